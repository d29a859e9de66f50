// The language-pack scan over catalogues built with msgfmt: compatible, old version, missing
// message, versions differing in letter case, the cache and its invalidation, and a verdict with its
// reason for every pack found.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <vector>

#include "config/DllContainer.h"
#include "support/TestData.h"

namespace {

const std::vector<std::string> kRequired = {"Open", "Save", "Line one\nLine two", "Page %lu of %lu"};

class LangScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    std::filesystem::create_directories(scratch / "packs");
  }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

  std::string Packs() const { return scratch / "packs/"; }
  std::string LogPath() const { return scratch / "scan.log"; }
  std::string Log() const { return ReadFileBytes(LogPath()); }
  std::string CacheFile() const { return scratch / "config/Plandor/Tolvo.conf"; }

  // Builds packs/tolvolang<name>.mo with msgfmt; an empty version leaves the version entry out.
  // Each id is translated as "[id]" unless `texts` gives its translation.
  void MakePack(const std::string& name, const std::string& version, const std::vector<std::string>& ids,
                const std::map<std::string, std::string>& texts = {}) {
    std::string po = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    if (!version.empty()) po += "msgid " + PoQuote(kTolvoVersionMsgId) + "\nmsgstr " + PoQuote(version) + "\n\n";
    for (const std::string& id : ids) {
      const auto text = texts.find(id);
      po += "msgid " + PoQuote(id) + "\nmsgstr " + PoQuote(text == texts.end() ? "[" + id + "]" : text->second) + "\n\n";
    }
    std::string poPath = scratch / (name + ".po");
    ASSERT_TRUE(WriteFileBytes(poPath, po));
    std::string mo = Packs() + "tolvolang" + name + ".mo";
    std::string command = "msgfmt -o '" + mo + "' '" + poPath + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // Runs the scan; the names it returns.
  std::vector<std::string> Scan(int* result = nullptr, const std::string& version = "V1.4",
                                const std::vector<std::string>& required = kRequired) {
    std::vector<const char*> ids;
    for (const std::string& id : required) ids.push_back(id.c_str());
    TolvoStringList list{};
    int r = ScanCheckLangDlls(&list, Packs().c_str(), version.c_str(), ids.data(), uint32_t(ids.size()), LogPath().c_str());
    if (result) *result = r;
    std::vector<std::string> names(list.items, list.items + list.count);
    EXPECT_EQ(FreeStringList(&list), 1);
    EXPECT_EQ(list.items, nullptr);
    return names;
  }

  // Gives the pack another time stamp, as an update would.
  void Touch(const std::string& name, time_t when) {
    std::string path = Packs() + "tolvolang" + name + ".mo";
    timeval times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimes(path.c_str(), times), 0);
  }

  // The size and time stamp the cache keeps for a pack.
  std::string SizeAndStamp(const std::string& name) const {
    struct stat st {};
    EXPECT_EQ(::stat((Packs() + "tolvolang" + name + ".mo").c_str(), &st), 0);
    std::tm local{};
    char stamp[32] = "";
    ::localtime_r(&st.st_mtime, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    return std::to_string(st.st_size) + " " + stamp;
  }

  CScratchDir scratch;
};

using Names = std::vector<std::string>;

TEST_F(LangScanTest, NoPacksGivesEnglishAloneAndZero) {
  int result = -1;
  EXPECT_EQ(Scan(&result), (Names{"English"}));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Log(), "Scanning directory '" + Packs() + "' for language dlls\n");
}

TEST_F(LangScanTest, CompatibleOldAndIncompletePacksAreSortedOut) {
  MakePack("German", "V1.4", kRequired);
  MakePack("French", "V1.3", kRequired);
  MakePack("Dutch", "V1.4", {"Open", "Line one\nLine two"});
  std::vector<std::string> more = kRequired;
  more.push_back("Extra");
  MakePack("Danish", "V1.4", more);
  MakePack("Swedish", "V1.4", {"OPEN", "Save", "Line one\nLine two"});  // ids compare exactly
  int result = 0;
  EXPECT_EQ(Scan(&result), (Names{"English", "Danish", "German"}));
  EXPECT_EQ(result, 1);
  std::string log = Log();
  EXPECT_NE(log.find("Prepare checking dll 'tolvolangGerman' ... \n"), std::string::npos);
  EXPECT_NE(log.find("Found new dll 'tolvolangGerman' ... checking later ...\n"), std::string::npos);
  EXPECT_NE(log.find("Dll 'tolvolangGerman' passed compatibility test.\n"), std::string::npos);
  EXPECT_NE(log.find("Dll 'tolvolangDanish' passed compatibility test.\n"), std::string::npos);
  EXPECT_NE(log.find("Version of Dll 'tolvolangFrench' doesn't match ==> ignoring!\n"), std::string::npos);
  EXPECT_NE(log.find("Dll 'tolvolangDutch' failed compatibility test!\nMissing resources in 'tolvolangDutch':\n"
                     "Type : msgid, Name : Save, Lang: 0\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Dll 'tolvolangSwedish' failed compatibility test!\n"), std::string::npos);
}

// Its cache line carries "-" for the version it lacks, reads back, and the next start repeats why.
TEST_F(LangScanTest, APackWithoutVersionIsIgnoredAtEveryStartWithItsReason) {
  MakePack("Italian", "", kRequired);
  EXPECT_EQ(Scan(), (Names{"English"}));
  EXPECT_NE(Log().find("Dll 'tolvolangItalian' is missing version information ==> ignoring!\n"), std::string::npos);
  EXPECT_NE(ReadFileBytes(CacheFile()).find("tolvolangItalian=N " + SizeAndStamp("Italian") + " -\n"),
            std::string::npos)
      << ReadFileBytes(CacheFile());
  std::filesystem::remove(LogPath());
  EXPECT_EQ(Scan(), (Names{"English"}));
  EXPECT_EQ(Log().find("invalid registry information"), std::string::npos) << Log();
  EXPECT_NE(Log().find("Dll 'tolvolangItalian' is well known.\n"
                       "Dll 'tolvolangItalian' is missing version information ==> ignoring!\n"),
            std::string::npos)
      << Log();
}

TEST_F(LangScanTest, AVersionDifferingOnlyInCaseIsAcceptedByTheCheckAndByTheCache) {
  MakePack("German", "v1.4", kRequired);
  EXPECT_EQ(Scan(), (Names{"English", "German"}));
  EXPECT_NE(Log().find("passed compatibility test"), std::string::npos);
  // The next start decides from the cache, which holds the pack's own spelling.
  EXPECT_EQ(Scan(), (Names{"English", "German"}));
  EXPECT_NE(Log().find("Dll 'tolvolangGerman' is well known.\n"), std::string::npos) << Log();
  EXPECT_NE(ReadFileBytes(CacheFile()).find(" v1.4\n"), std::string::npos);
}

TEST_F(LangScanTest, TheCacheDecidesWhileSizeAndTimeStayTheSame) {
  MakePack("German", "V1.4", kRequired);
  Touch("German", 1700000000);
  EXPECT_EQ(Scan(), (Names{"English", "German"}));
  std::string cache = ReadFileBytes(CacheFile());
  uintmax_t size = std::filesystem::file_size(Packs() + "tolvolangGerman.mo");
  EXPECT_NE(cache.find("[Dornveld/Tolvo/LangDlls]\ntolvolangGerman=Y " + std::to_string(size) + " "), std::string::npos)
      << cache;
  // Same size and time, different bytes: the cache still decides (the pack is not read).
  std::string path = Packs() + "tolvolangGerman.mo";
  ASSERT_TRUE(WriteFileBytes(path, std::string(size, 'x')));
  Touch("German", 1700000000);
  EXPECT_EQ(Scan(), (Names{"English", "German"}));
  EXPECT_NE(Log().find("Dll 'tolvolangGerman' is well known.\n"), std::string::npos);
  // A new time stamp makes the scan read it again, and now it is broken.
  Touch("German", 1700000100);
  EXPECT_EQ(Scan(), (Names{"English"}));
  EXPECT_NE(Log().find("Dll 'tolvolangGerman' has been changed ... checking later ...\n"), std::string::npos);
}

TEST_F(LangScanTest, ACachedVerdictForAnotherRequiredVersionIsIgnored) {
  MakePack("German", "V1.4", kRequired);
  EXPECT_EQ(Scan(), (Names{"English", "German"}));
  EXPECT_EQ(Scan(nullptr, "V1.5"), (Names{"English"}));
  EXPECT_NE(Log().find("Version of Dll 'tolvolangGerman' doesn't match ==> ignoring!\n"), std::string::npos);
  // The refusal for the other version does not replace the verdict kept for this one.
  std::filesystem::remove(LogPath());
  EXPECT_EQ(Scan(), (Names{"English", "German"}));
  EXPECT_EQ(Log().find("Dll 'tolvolangGerman' is well known.\n"), Log().find("Dll "));
}

TEST_F(LangScanTest, OtherContentOfTheCacheFileIsKept) {
  std::filesystem::create_directories(scratch / "config/Plandor");
  ASSERT_TRUE(WriteFileBytes(CacheFile(), "[Other]\nkey=value\n[Dornveld/Tolvo/LangDlls]\ntolvolangGone=N 1 2 V1.4\n"));
  MakePack("German", "V1.4", kRequired);
  Scan();
  std::string cache = ReadFileBytes(CacheFile());
  EXPECT_EQ(cache.rfind("[Other]\nkey=value\n", 0), 0u) << cache;
  EXPECT_NE(cache.find("tolvolangGone=N 1 2 V1.4\n"), std::string::npos);  // never deleted
  EXPECT_NE(cache.find("tolvolangGerman=Y "), std::string::npos);
}

// A cache that is no regular file (a FIFO, a link to a device) is neither read nor written: the
// scan checks every pack, says so in the log and leaves the file as it is. In a child, so that a
// read that blocks or never ends fails the test instead of stopping it.
TEST_F(LangScanTest, ACacheThatIsNotARegularFileIsLeftAsItIs) {
  MakePack("German", "V1.4", kRequired);
  std::filesystem::create_directories(scratch / "config/Plandor");
  for (const char* kind : {"fifo", "device"}) {
    SCOPED_TRACE(kind);
    std::filesystem::remove(CacheFile());
    if (std::string(kind) == "fifo")
      ASSERT_EQ(::mkfifo(CacheFile().c_str(), 0600), 0);
    else
      std::filesystem::create_symlink("/dev/zero", CacheFile());
    EXPECT_EXIT(
        {
          ::alarm(20);
          std::_Exit(Scan() == Names{"English", "German"} ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_NE(Log().find("WARNING: The language cache '" + CacheFile() +
                         "' cannot be read (not a regular file): every dll is checked, the file is left as it is.\n"),
              std::string::npos)
        << Log();
    EXPECT_EQ(std::filesystem::symlink_status(CacheFile()).type(),
              std::string(kind) == "fifo" ? std::filesystem::file_type::fifo : std::filesystem::file_type::symlink);
  }
}

TEST_F(LangScanTest, DamagedCataloguesAreUnusable) {
  ASSERT_TRUE(WriteFileBytes(Packs() + "tolvolangBroken.mo", std::string("\xde\x12\x04\x95\0\0\0\0\xff\xff\xff\x7f", 12) + std::string(20, '\0')));
  EXPECT_EQ(Scan(), (Names{"English"}));
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Every pack found gets one verdict that says why it is refused, or that it passed; a pack that
// passes names each translation left unused for its printf conversions. So does every later start:
// a verdict the cache keeps is logged as well known, followed by the words of the check. The scans
// run in a child, so that a pack the scan would wait on (a FIFO) fails the test instead of stopping it.
TEST_F(LangScanTest, EveryPackGetsOneVerdictWithItsReasonAtEveryStart) {
  MakePack("Good", "V1.4", kRequired);
  const std::string good = ReadFileBytes(Packs() + "tolvolangGood.mo");
  auto write = [this](const char* name, const std::string& bytes) {
    ASSERT_TRUE(WriteFileBytes(Packs() + "tolvolang" + name + ".mo", bytes));
  };
  const std::string unused = "translation not used, its printf conversions differ from the English text: ";
  auto known = [](const char* name) { return std::string("Dll 'tolvolang") + name + "' is well known.\n"; };
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string verdict;  // with what follows it
    bool cached;          // the cache keeps a line for it
    std::string later;    // what the next start logs for it; empty: the verdict once more
  };
  const std::string truncated = "Dll 'tolvolangCut' is not a message catalogue (truncated) ==> ignoring!\n";
  const std::string magic = "Dll 'tolvolangMagic' is not a message catalogue (wrong magic number) ==> ignoring!\n";
  const std::string empty = "Dll 'tolvolangEmpty' is not a message catalogue (empty) ==> ignoring!\n";
  const std::string bare = "Dll 'tolvolangBare' is missing version information ==> ignoring!\n";
  const std::string shortOf = "Dll 'tolvolangShort' failed compatibility test!\nMissing resources in 'tolvolangShort':\n"
                              "Type : msgid, Name : Save, Lang: 0\nType : msgid, Name : Page %lu of %lu, Lang: 0\n";
  const std::string formats = "Dll 'tolvolangFormats': " + unused + "Save\nDll 'tolvolangFormats': " + unused +
                              "Page %lu of %lu\n";
  const std::vector<Case> cases = {
      {"Good", [] {}, "Dll 'tolvolangGood' passed compatibility test.\n", true, known("Good")},
      {"Cut", [&] { write("Cut", good.substr(0, good.size() / 2)); }, truncated, true, known("Cut") + truncated},
      {"Magic", [&] { write("Magic", std::string(4, '\0') + good.substr(4)); }, magic, true, known("Magic") + magic},
      {"Empty", [&] { write("Empty", ""); }, empty, true, known("Empty") + empty},
      {"Pipe", [this] { ASSERT_EQ(::mkfifo((Packs() + "tolvolangPipe.mo").c_str(), 0600), 0); },
       "Dll 'tolvolangPipe' is not a regular file ==> ignoring!\n", false, ""},
      {"Folder", [this] { std::filesystem::create_directory(Packs() + "tolvolangFolder.mo"); },
       "Dll 'tolvolangFolder' is not a regular file ==> ignoring!\n", false, ""},
      {"Gone", [this] { std::filesystem::create_symlink(Packs() + "nowhere", Packs() + "tolvolangGone.mo"); },
       "Dll 'tolvolangGone' cannot be read (No such file or directory) ==> ignoring!\n", false, ""},
      // Its cached version tells the next start why, as it always did.
      {"Old", [this] { MakePack("Old", "V1.3", kRequired); }, "Version of Dll 'tolvolangOld' doesn't match ==> ignoring!\n",
       true, ""},
      {"Bare", [this] { MakePack("Bare", "", kRequired); }, bare, true, known("Bare") + bare},
      {"Short", [this] { MakePack("Short", "V1.4", {"Open", "Line one\nLine two"}); }, shortOf, true,
       known("Short") + shortOf},
      {"Formats", [this] { MakePack("Formats", "V1.4", kRequired, {{"Page %lu of %lu", "Seite %s von %lu"}, {"Save", "100%"}}); },
       "Dll 'tolvolangFormats' passed compatibility test.\n" + formats, true, known("Formats") + formats},
  };
  for (const Case& c : cases) c.make();
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    std::filesystem::remove(LogPath());
    EXPECT_EXIT(
        {
          ::alarm(20);
          std::_Exit(Scan() == Names{"English", "Formats", "Good"} ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    const std::string log = Log();
    for (const Case& c : cases) {
      const std::string title = std::string("'tolvolang") + c.name + "'";
      EXPECT_EQ(Count(log, "Prepare checking dll " + title + " ... \n"), 1u) << c.name;
      // Every start says why: the check at the first, the cache at the next, without reading the
      // pack (which by then holds other bytes of the same size and time).
      const std::string verdict = start == 2 && !c.later.empty() ? c.later : c.verdict;
      EXPECT_EQ(Count(log, verdict), 1u) << c.name << "\n" << log;
      EXPECT_EQ(Count(log, known(c.name)), verdict.rfind(known(c.name), 0) == 0 ? 1u : 0u) << c.name << "\n" << log;
    }
    EXPECT_EQ(Count(log, "Missing resources in "), 1u) << log;
    EXPECT_EQ(Count(log, "translation not used"), 2u) << log;
    EXPECT_EQ(Count(log, "invalid registry information"), 0u) << log;
    EXPECT_EQ(Count(log, "checking later"), start == 1 ? cases.size() - 3 : 0u) << log;

    if (start == 2) break;
    // The same size and time stamp with other bytes: only a scan that reads the pack sees them.
    for (const Case& c : cases) {
      if (!c.cached) continue;
      const std::string path = Packs() + "tolvolang" + c.name + ".mo";
      struct stat st {};
      ASSERT_EQ(::stat(path.c_str(), &st), 0);
      ASSERT_TRUE(WriteFileBytes(path, std::string(size_t(st.st_size), 'x')));
      Touch(c.name, st.st_mtime);
    }
  }
  // What is not a regular file has no size or time to keep; every other verdict line has the
  // four parts every version reads.
  const std::string cache = ReadFileBytes(CacheFile());
  for (const char* name : {"Pipe", "Folder", "Gone"}) EXPECT_EQ(cache.find(name), std::string::npos) << cache;
  for (const Case& c : cases) {
    if (!c.cached) continue;
    const std::regex line(std::string("\n") + "tolvolang" + c.name + "=[YN] " + SizeAndStamp(c.name) + " [^ \n]+\n");
    EXPECT_TRUE(std::regex_search(cache, line)) << c.name << "\n" << cache;
  }
  EXPECT_NE(cache.find("tolvolangCut=N "), std::string::npos) << cache;
}

// Lines an earlier version wrote read back: a refused pack without a version ("N size stamp "), a
// verdict without its words, words that belong to another size and time stamp. The pack is checked
// once more to find the words, then the next start has them.
TEST_F(LangScanTest, CacheLinesOfAnEarlierVersionAreReadAndCompleted) {
  MakePack("Bare", "", kRequired);
  MakePack("Formats", "V1.4", kRequired, {{"Save", "100%"}});
  MakePack("Short", "V1.4", {"Open", "Save", "Line one\nLine two"});
  std::filesystem::create_directories(scratch / "config/Plandor");
  ASSERT_TRUE(WriteFileBytes(CacheFile(), "[Dornveld/Tolvo/LangDlls]\n"
                                          "tolvolangBare=N " + SizeAndStamp("Bare") + " \n"
                                          "tolvolangFormats=Y " + SizeAndStamp("Formats") + " V1.4\n"
                                          "tolvolangShort=N " + SizeAndStamp("Short") + " V1.4\n"
                                          "tolvolangShort/log=1 20000101000000 Dll 'tolvolangShort' passed.\\n\n"));
  const std::vector<std::string> verdicts = {
      "Dll 'tolvolangBare' is missing version information ==> ignoring!\n",
      "Dll 'tolvolangFormats': translation not used, its printf conversions differ from the English text: Save\n",
      "Dll 'tolvolangShort' failed compatibility test!\nMissing resources in 'tolvolangShort':\n"
      "Type : msgid, Name : Page %lu of %lu, Lang: 0\n"};
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    std::filesystem::remove(LogPath());
    EXPECT_EQ(Scan(), (Names{"English", "Formats"}));
    const std::string log = Log();
    EXPECT_EQ(Count(log, "invalid registry information"), 0u) << log;
    for (const char* name : {"Bare", "Formats", "Short"}) {
      const std::string title = std::string("'tolvolang") + name + "'";
      EXPECT_EQ(Count(log, "Found dll " + title + " without the reasons of its verdict ... checking later ...\n"),
                start == 1 ? 1u : 0u)
          << log;
      EXPECT_EQ(Count(log, "Dll " + title + " is well known.\n"), start == 2 ? 1u : 0u) << log;
    }
    for (const std::string& verdict : verdicts) EXPECT_EQ(Count(log, verdict), 1u) << verdict << "\n" << log;
  }
}

// A pack that lacks more texts than the cache keeps words for is checked at every start, so that the
// log still names all it lacks.
TEST_F(LangScanTest, AVerdictTooLongToKeepIsCheckedAgain) {
  std::vector<std::string> required;
  for (int i = 0; i < 200; ++i) required.push_back("A text of the program that the pack leaves out, number " + std::to_string(i));
  MakePack("Sparse", "V1.4", {});
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    std::filesystem::remove(LogPath());
    EXPECT_EQ(Scan(nullptr, "V1.4", required), (Names{"English"}));
    const std::string log = Log();
    EXPECT_EQ(Count(log, "Dll 'tolvolangSparse' failed compatibility test!\n"), 1u) << log;
    EXPECT_EQ(Count(log, "Type : msgid, Name : A text of the program"), 200u);
    EXPECT_EQ(Count(log, "invalid registry information"), 0u) << log;
    EXPECT_EQ(Count(log, "Found dll 'tolvolangSparse' without the reasons of its verdict ... checking later ...\n"),
              start == 2 ? 1u : 0u)
        << log;
  }
  const std::string cache = ReadFileBytes(CacheFile());
  EXPECT_NE(cache.find("tolvolangSparse=N " + SizeAndStamp("Sparse") + " V1.4\n"), std::string::npos) << cache;
  EXPECT_EQ(cache.find("tolvolangSparse/"), std::string::npos);
}

TEST_F(LangScanTest, TheProgramReachesTheScanThroughTheBinding) {
  MakePack("German", "V1.4", kRequired);
  const char* bin = std::getenv("PLANDOR_BIN_DIR");
  CDllContainer dll(std::string(bin ? bin : ".") + "/libtolvo.so");
  TolvoStringList list{};
  EXPECT_EQ(dll.ScanCheckLangDlls(&list, Packs(), "V1.4", kRequired, LogPath()), 1);
  ASSERT_EQ(list.count, 2u);
  EXPECT_STREQ(list.items[1], "German");
  EXPECT_EQ(dll.FreeStringList(&list), 1);
  EXPECT_EQ(list.count, 0u);
}

}  // namespace
