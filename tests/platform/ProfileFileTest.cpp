// The settings file as the user may leave it: damaged lines are left out before the toolkit's
// reader sees them, a write that cannot happen says why and leaves the file alone, and relative
// paths mean the folder the program started in.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/ProfileText.h"
#include "support/Sanitized.h"
#include "support/TestData.h"

namespace {

TEST(ProfileText, KeepsWhatTheReaderTakesAndLeavesOutTheRest) {
  struct Case {
    std::string line;
    bool kept;
  };
  const Case cases[] = {
      {"", true},
      {"   ", true},
      {"; a comment", true},
      {"# a comment", true},
      {"[Edit Mode]", true},
      {"[Settings] ; comment", true},
      {"Author=A. Builder", true},
      {"Grid = -3", true},
      {"Empty=", true},
      {"Key\\ with\\ blanks=1", true},
      {"Key with blanks = 1", true},  // the reader takes blanks inside a key
      {"Escaped\\=sign=1", true},
      {"Name=\xc3\xa9t\xc3\xa9", true},  // UTF-8 in a value
      {"=oops", false},                 // no key: the reader asserts
      {"  = oops", false},
      {"\\ =1", false},  // a key of one escaped blank, which the reader trims away: it asserts
      {"\\\t=1", false},
      {"\\=1", false},
      {"Path/Key=1", false},  // read back as a key of another group
      {"!Fixed=1", false},    // a key the program could not change
      {"just words", false},
      {"Key", false},
      {"Key\\=1", false},  // the only '=' is escaped
      {"Bad\x01Key=1", false},
      {std::string("Nul\0=1", 6), false},
      {"Latin1=\xe9t\xe9", false},  // not UTF-8
      {"Overlong=\xc0\xaf", false},
      {"Cut=\xe2\x82", false},
  };
  for (const Case& c : cases) {
    ProfileTextCheck check = CheckProfileText("[S]\n" + c.line + "\nLast=1\n");
    EXPECT_EQ(check.droppedLines, c.kept ? std::vector<unsigned>{} : std::vector<unsigned>{2}) << c.line;
    EXPECT_EQ(check.text, c.kept ? "[S]\n" + c.line + "\nLast=1\n" : "[S]\nLast=1\n") << c.line;
  }
}

TEST(ProfileText, SecondKeyOfASectionAndCarriageReturns) {
  ProfileTextCheck check = CheckProfileText("[A]\r\nk=1\r\nk=2\r\n[B]\nk=3\n[A]\nk=4\nbinary\xff\xfe");
  EXPECT_EQ(check.droppedLines, (std::vector<unsigned>{3, 7, 8}));
  EXPECT_EQ(check.joinedLines, std::vector<unsigned>{6});
  EXPECT_EQ(check.text, "[A]\nk=1\n[B]\nk=3\n");
}

// Whatever the headers, every setting stays in the group it was written under, and the reader
// sees each group once: a group given again (in any letter case or path form) is joined to the
// first, a header with text after it is read as that header, and the settings under a header that
// names no group go with it.
TEST(ProfileText, EverySettingStaysInItsGroupAndEachGroupIsGivenOnce) {
  struct Case {
    const char* what;
    std::string file, text;
    std::vector<unsigned> dropped, joined, cut;
  };
  const Case cases[] = {
      {"a group given twice", "[Settings]\nA=1\n[Other]\nX=1\n[Settings]\nB=2\nA=3\n",
       "[Settings]\nA=1\nB=2\n[Other]\nX=1\n", {7}, {5}, {}},
      {"the same group in other forms", "[Settings]\nA=1\n[settings]\nB=2\n[/Settings/]\nC=3\n[Other/../Settings]\nD=4\n",
       "[Settings]\nA=1\nB=2\nC=3\nD=4\n", {}, {3, 5, 7}, {}},
      {"a key in another letter case", "[S]\nAuthor=Me\nauthor=You\n", "[S]\nAuthor=Me\n", {3}, {}, {}},
      {"a key the reader trims to one given before", "[S]\nA=1\nA\\ =2\n", "[S]\nA=1\n", {3}, {}, {}},
      {"a nested group and its parent", "[A/B]\nk=1\n[A]\nj=1\n[A/B]\nm=1\n", "[A/B]\nk=1\nm=1\n[A]\nj=1\n", {}, {5}, {}},
      {"text after a header", "[Settings]\nA=1\n[Other] old\nB=2\n", "[Settings]\nA=1\n[Other]\nB=2\n", {}, {}, {3}},
      {"a comment after a header", "[Other] ; note\nB=2\n", "[Other] ; note\nB=2\n", {}, {}, {}},
      {"settings before any header", "Top=1\n[S]\nA=1\n[S]\nTop=2\n", "Top=1\n[S]\nA=1\nTop=2\n", {}, {4}, {}},
      {"an unclosed header", "[Settings]\nA=1\n[Broken\n; about B\n\nB=2\n[Other]\nC=3\n",
       "[Settings]\nA=1\n[Other]\nC=3\n", {3, 4, 6}, {}, {}},
      {"headers naming no group", "[S]\nA=1\n[]\nB=2\n[/]\nC=3\n[..]\nD=4\n", "[S]\nA=1\n", {3, 4, 5, 6, 7, 8}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileTextCheck check = CheckProfileText(c.file);
    EXPECT_EQ(check.text, c.text);
    EXPECT_EQ(check.droppedLines, c.dropped);
    EXPECT_EQ(check.joinedLines, c.joined);
    EXPECT_EQ(check.cutLines, c.cut);
  }
}

// A damaged file is read without the toolkit's assertion, and the bad lines are not written back.
// The setting under the broken header is not taken into the group before it.
TEST(Profile, ADamagedFileIsReadWithoutItsBadLines) {
  CScratchDir scratch;
  const std::string path = scratch / "Plandor.conf";
  WriteFileBytes(path, "[Settings]\n=oops\nAuthor=Me\n\x01\x02\xff\xfe garbage\n[Broken\nGrid=2\n");
  {
    CFileProfile profile(path);
    EXPECT_EQ(profile.GetDroppedLines(), (std::vector<unsigned>{2, 4, 5, 6}));
    EXPECT_EQ(profile.GetProfileString("Settings", "Author", ""), "Me");
    EXPECT_EQ(profile.GetProfileInt("Settings", "Grid", 0), 0);
    EXPECT_TRUE(profile.WriteProfileInt("Settings", "Grid", 5));
    EXPECT_TRUE(profile.Flush()) << profile.GetLastError();
  }
  const std::string text = ReadFileBytes(path);
  EXPECT_EQ(text.find("oops"), std::string::npos) << text;
  EXPECT_EQ(text.find("garbage"), std::string::npos) << text;
  EXPECT_NE(text.find("Author=Me"), std::string::npos) << text;
  EXPECT_NE(text.find("Grid=5"), std::string::npos) << text;
  EXPECT_TRUE(CFileProfile(path).GetDroppedLines().empty());
}

// A file edited by hand: a group given twice (in another letter case too), a key of one escaped
// blank and a header with text after it. The toolkit's reader asserts on the first two at every
// start (the message goes to standard error here); no setting changes its group, also not at the
// next save.
TEST(Profile, AFileEditedByHandKeepsEverySettingInItsGroupWithoutAnAssertion) {
  CScratchDir scratch;
  const std::string path = scratch / "Plandor.conf";
  WriteFileBytes(path,
                 "[Settings]\nAuthor=Me\n[Other]\nX=1\n[settings]\nGrid=2\n\\ =1\n[Edit Mode] old\nMode=3\n"
                 "[Settings]\nAuthor=You\n");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "as edited" : "as saved");
    ::testing::internal::CaptureStderr();
    {
      CFileProfile profile(path);
      const std::string complaints = ::testing::internal::GetCapturedStderr();
      EXPECT_EQ(complaints.find("assert"), std::string::npos) << complaints;
      EXPECT_EQ(profile.GetProfileString("Settings", "Author", ""), "Me");
      EXPECT_EQ(profile.GetProfileInt("Settings", "Grid", 0), 2);
      EXPECT_EQ(profile.GetProfileInt("Other", "X", 0), 1);
      EXPECT_EQ(profile.GetProfileInt("Edit Mode", "Mode", 0), 3);
      EXPECT_FALSE(profile.HasEntry("Other", "Mode"));
      if (round == 0) {
        EXPECT_EQ(profile.GetKeys("Settings"), (std::vector<std::string>{"Author", "Grid"}));
        EXPECT_EQ(profile.GetDroppedLines(), (std::vector<unsigned>{7, 11}));
        EXPECT_EQ(profile.GetJoinedLines(), (std::vector<unsigned>{5, 10}));
        EXPECT_EQ(profile.GetCutLines(), std::vector<unsigned>{8});
      } else {
        EXPECT_EQ(profile.GetKeys("Settings"), (std::vector<std::string>{"Author", "Grid", "Saved"}));
        EXPECT_TRUE(profile.GetDroppedLines().empty());
        EXPECT_TRUE(profile.GetJoinedLines().empty());
        EXPECT_TRUE(profile.GetCutLines().empty());
      }
      EXPECT_TRUE(profile.WriteProfileInt("Settings", "Saved", round));
      EXPECT_TRUE(profile.Flush()) << profile.GetLastError();
    }
  }
}

// In a child, so that a read that blocks or never ends fails the test instead of stopping it: a
// settings file that is not a regular file, or is too large, is not read and never written.
[[noreturn]] void OpenAndSave(const std::string& path) {
  ::alarm(20);
#ifndef PLANDOR_SANITIZED  // the sanitizer reserves more address space than the limit
  rlimit memory{};
  memory.rlim_cur = memory.rlim_max = rlim_t{2} << 30;
  ::setrlimit(RLIMIT_AS, &memory);
#endif
  {
    CFileProfile profile(path);
    if (profile.GetReadError().empty()) std::_Exit(2);
    if (!profile.GetKeys("Settings").empty()) std::_Exit(3);
    profile.WriteProfileInt("Settings", "Grid", 7);
    if (profile.GetProfileInt("Settings", "Grid", 0) != 7) std::_Exit(4);  // for the run
    if (!profile.Flush()) std::_Exit(5);
  }
  std::_Exit(0);
}

TEST(Profile, AFileThatCannotBeReadIsLeftAsItIs) {
  CScratchDir scratch;
  const std::string fifo = scratch / "fifo.conf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", scratch / "zero.conf");
  std::filesystem::create_directory(scratch / "folder.conf");
  const std::string big = scratch / "big.conf";
  WriteFileBytes(big, "[Settings]\nGrid=1\n");
  std::filesystem::resize_file(big, CFileProfile::kMaxFileBytes + 1);
  for (const std::string& path : {fifo, scratch / "zero.conf", scratch / "folder.conf", big}) {
    SCOPED_TRACE(path);
    EXPECT_EXIT(OpenAndSave(path), ::testing::ExitedWithCode(0), "");
  }
  struct stat st {};
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_TRUE(std::filesystem::is_symlink(scratch / "zero.conf"));
  EXPECT_TRUE(std::filesystem::is_directory(scratch / "folder.conf"));
  EXPECT_EQ(std::filesystem::file_size(big), CFileProfile::kMaxFileBytes + 1);
  EXPECT_EQ(ReadFileBytes(big).rfind("[Settings]\nGrid=1\n", 0), 0u);
  // A missing file (or folder) is no error: the profile is written at the first save.
  CFileProfile missing(scratch / "new/Plandor.conf");
  EXPECT_TRUE(missing.GetReadError().empty());
  CFileProfile fresh(scratch / "Plandor.conf");
  EXPECT_TRUE(fresh.GetReadError().empty());
  EXPECT_TRUE(fresh.WriteProfileInt("Settings", "Grid", 7));
  EXPECT_TRUE(fresh.Flush());
  EXPECT_EQ(ReadFileBytes(scratch / "Plandor.conf"), "[Settings]\nGrid=7\n");
}

// Also for root, who may write into any folder: a settings file without write bits is never
// replaced, and a folder that is a file cannot take one.
TEST(Profile, AWriteThatCannotHappenSaysWhyAndLeavesTheFile) {
  CScratchDir scratch;
  const std::string readOnly = scratch / "read-only.conf";
  WriteFileBytes(readOnly, "[Settings]\nGrid=1\n");
  ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
  WriteFileBytes(scratch / "a file", "not a folder");
  for (const std::string& path : {readOnly, scratch / "a file/Plandor.conf"}) {
    CFileProfile profile(path);
    EXPECT_TRUE(profile.Flush()) << "nothing to write yet";
    EXPECT_TRUE(profile.WriteProfileInt("Settings", "Grid", 7));
    EXPECT_FALSE(profile.Flush()) << path;
    EXPECT_FALSE(profile.GetLastError().empty()) << path;
  }
  EXPECT_EQ(ReadFileBytes(readOnly), "[Settings]\nGrid=1\n");
}

TEST(Profile, AnUnchangedProfileWritesNoFile) {
  CScratchDir scratch;
  { CFileProfile profile(scratch / "none.conf"); }
  EXPECT_FALSE(FileExists(scratch / "none.conf"));
}

// Opening a model changes the current folder; the profile and the per-user folders stay where the
// program started, also with a relative home.
TEST(Profile, RelativePathsMeanTheFolderTheProgramStartedIn) {
  const std::string start = GetStartDirectory();
  ASSERT_FALSE(start.empty());
  CScratchDir home, elsewhere;
  const std::string relativeHome = std::filesystem::relative(home.Path(), start).string();
  const char* oldHome = std::getenv("HOME");
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string keptHome = oldHome ? oldHome : "", keptConfig = oldConfig ? oldConfig : "";
  setenv("HOME", relativeHome.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere.Path());
  const std::string config = GetUserConfigDirectory();
  const std::string profilePath = CFileProfile("relative.conf").GetPath();
  std::filesystem::current_path(cwd);
  oldHome ? setenv("HOME", keptHome.c_str(), 1) : unsetenv("HOME");
  if (oldConfig) setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);

  ASSERT_FALSE(config.empty());
  EXPECT_EQ(config.front(), '/') << config;
  EXPECT_TRUE(std::filesystem::equivalent(config, home / ".config/Plandor")) << config;
  EXPECT_EQ(profilePath, start + "relative.conf");
}

}  // namespace
