// The installed tree: `cmake --install` into a scratch prefix gives a program that runs from there,
// finds its library in the private library folder and a language pack in the data folder without
// LD_LIBRARY_PATH, and comes with the desktop entry and MIME package its own registration writes
// for it. The uninstall takes all of it away again.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopEntryCheck.h"
#include "GuiTest.h"
#include "ProgramSpawn.h"
#include "app/FileTypeTexts.h"
#include "config/LanguagePack.h"
#include "imagelib/Tolvo.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "support/TestData.h"

namespace {

namespace fs = std::filesystem;

// The component every install rule of the project belongs to: installing it alone writes its own
// manifest, so the build's install_manifest.txt (the uninstall's list of a real install) stays.
constexpr const char* kComponent = "plandor";

// A usable pack ("tolvolang<name>.mo" in the folder): every required text translated as itself.
bool MakePack(const std::string& folder, const std::string& name) {
  std::string po = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
  po += "msgid " + PoQuote(kTolvoVersionMsgId) + "\nmsgstr \"V1.4\"\n\n";
  for (const std::string& id : RequiredLanguageIds()) po += "msgid " + PoQuote(id) + "\nmsgstr " + PoQuote(id) + "\n\n";
  const std::string source = folder + name + ".po";
  const bool made = WriteFileBytes(source, po) &&
                    RunProcess({"msgfmt", "-o", folder + "tolvolang" + name + ".mo", source}) == 0;
  fs::remove(source);
  return made;
}

// Runs cmake with the arguments; its output goes to the log, which a failure shows.
bool RunCMake(const std::vector<std::string>& args, const std::string& log) {
  std::vector<std::string> argv{PLANDOR_CMAKE_COMMAND};
  argv.insert(argv.end(), args.begin(), args.end());
  ProcessOptions options;
  options.logPath = log;
  return SpawnAndPoll(argv, options).Code() == 0;
}

// Every regular file below the folder, relative to it.
std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (!it->is_directory()) files.push_back(fs::relative(it->path(), folder).string());
  return files;
}

// CMake wraps its messages: the words count, not the line ends.
std::string Words(const std::string& text) {
  std::string words;
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c)))
      words += c;
    else if (!words.empty() && words.back() != ' ')
      words += ' ';
  }
  return words;
}

// Everything below the folder, folders included, relative to it, in order.
std::set<std::string> EntriesBelow(const std::string& folder) {
  std::set<std::string> entries;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    entries.insert(fs::relative(it->path(), folder).string());
  return entries;
}

// The lines of a manifest, exactly as written.
std::vector<std::string> ManifestLines(const std::string& path) {
  std::vector<std::string> lines;
  std::stringstream text(ReadFileBytes(path));
  for (std::string line; std::getline(text, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

TEST(ProgramInstall, TheInstalledProgramRunsFromItsPrefixAndTheUninstallTakesItAway) {
  REQUIRE_GUI();
  if (BuiltProgramPath().empty()) GTEST_SKIP() << "plandor not built";
  CScratchDir scratch;
  // A blank and a '%' in the prefix: the desktop entry must quote the program's path and double
  // the '%', which would otherwise start a field code.
  const std::string prefix = fs::canonical(scratch.Path()).string() + "/pre fix 100%x";
  const std::string cmakeLog = scratch / "cmake.log";
  ASSERT_TRUE(RunCMake({"--install", PLANDOR_BUILD_DIR, "--prefix", prefix, "--component", kComponent}, cmakeLog))
      << ReadFileBytes(cmakeLog);

  for (const char* file : {"bin/plandor", "lib/plandor/libtolvo.so", "share/plandor/tolvolang.pot",
                           "share/plandor/Help/English/Plandor.htm", "share/applications/plandor.desktop",
                           "share/mime/packages/plandor.xml", "share/icons/hicolor/48x48/apps/plandor.png",
                           "share/icons/hicolor/scalable/mimetypes/plandor-document.svg"})
    EXPECT_TRUE(FileExists(prefix + "/" + file)) << file;
  // Nothing beside the program: the library it loads can only be the installed one.
  EXPECT_FALSE(FileExists(prefix + "/bin/libtolvo.so"));
  const std::string desktop = ReadFileBytes(prefix + "/share/applications/plandor.desktop");
  const std::vector<std::string> execs = ExecValues(desktop);
  ASSERT_FALSE(execs.empty()) << desktop;
  EXPECT_EQ(ExecWords(execs[0]), (std::vector<std::string>{prefix + "/bin/plandor", "%f"})) << desktop;
  if (const std::optional<std::string> report =
          DesktopFileReport(prefix + "/share/applications/plandor.desktop")) {
    EXPECT_EQ(*report, "") << desktop;
  }

  const std::string data = prefix + "/share/plandor/";
  ASSERT_TRUE(MakePack(data, "Installed"));
  CScratchDir home;
  const std::string library = home / "library";
  MakeDirectories(library + "/p");
  MakeDirectories(library + "/parts");
  WriteFileBytes(library + "/p/stud.dat", "0 Stud\n");
  WriteFileBytes(library + "/parts/3001.dat", "0 Brick  2 x  4\n");
  auto environment = ProgramHomeEnvironment(home.Path(), library);
  environment["LD_LIBRARY_PATH"] = "";
  // Registering is a run that ends by itself, after the settings have loaded the library and the
  // packs; it writes the entry for the program as the program sees itself.
  const pid_t pid = SpawnProgram(prefix + "/bin/plandor", {"-register"}, environment, {home.Path(), {}});
  ASSERT_GT(pid, 0);
  ASSERT_EQ(WaitForProgramStatus(pid, std::chrono::seconds(60)), 0);

  // The scan's lines are the library's own: it was loaded (and only lib/plandor holds it), and it
  // looked into the installed data folder after the program's and passed the pack found there.
  const std::string log = ReadFileBytes(home / "state/Plandor/Plandor.log");
  for (const std::string& line : {"Scanning directory '" + prefix + "/bin/' for language dlls\n",
                                  "Scanning directory '" + data + "' for language dlls\n",
                                  std::string("Dll 'tolvolangInstalled' passed compatibility test.\n")})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  EXPECT_EQ(ReadFileBytes(home / "data/" + kDesktopEntryRelative), desktop);
  EXPECT_EQ(ReadFileBytes(home / "data/" + kMimePackageRelative),
            ReadFileBytes(prefix + "/share/" + kMimePackageRelative));

  // A pack of the user's own is no installed file; without it the data folder goes too.
  fs::remove(data + "tolvolangInstalled.mo");
  const std::string manifest = std::string(PLANDOR_BUILD_DIR) + "/install_manifest_" + kComponent + ".txt";
  ASSERT_TRUE(RunCMake({"-DMANIFEST=" + manifest, "-P", PLANDOR_SOURCE_DIR "/cmake/Uninstall.cmake"}, cmakeLog))
      << ReadFileBytes(cmakeLog);
  EXPECT_FALSE(IsDirectory(prefix + "/lib/plandor"));
  EXPECT_FALSE(IsDirectory(data));
  // Left are only the desktop's caches, made again without the program's types.
  for (const std::string& file : FilesBelow(prefix))
    EXPECT_TRUE((file.rfind("share/mime/", 0) == 0 && file.find("packages/") == std::string::npos) ||
                file == "share/applications/mimeinfo.cache")
        << file;
}

// A prefix that no desktop entry can name (a line break in it) fails the install with the reason,
// before anything is put down.
TEST(ProgramInstall, APrefixTheDesktopEntryCannotNameFailsTheInstallBeforeAnythingIsPutDown) {
  CScratchDir scratch;
  const std::string prefix = fs::canonical(scratch.Path()).string() + "/line\nbreak";
  const std::string cmakeLog = scratch / "cmake.log";
  EXPECT_FALSE(
      RunCMake({"--install", PLANDOR_BUILD_DIR, "--prefix", prefix, "--component", kComponent}, cmakeLog));
  const std::string log = Words(ReadFileBytes(cmakeLog));
  EXPECT_NE(log.find("The desktop entry of the installed program could not be made"), std::string::npos)
      << log;
  EXPECT_NE(log.find("holds a line break or another control character"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(prefix)) << log;
}

}  // namespace

namespace {

// The uninstall removes exactly the files the install put down, whatever the prefix's name holds:
// a prefix is not cut at a blank or a byte that is not ASCII, and no piece of it is taken for a
// path of its own (a cut of "<scratch>/ü<scratch>/victim" would name another install's files). A
// prefix whose files CMake's list cannot name (a ';') or CMake cannot install into (a backslash) is
// refused before anything is put down. Files beside each prefix, at the names such cuts would
// give, stay as they are, and so does a language pack the user added to the data folder.
TEST(ProgramInstall, TheUninstallRemovesExactlyTheInstalledFilesWhateverThePrefixHolds) {
  if (BuiltProgramPath().empty()) GTEST_SKIP() << "plandor not built";
  struct Case {
    const char* name;
    std::string prefix;  // below the case's scratch folder, whose path stands for each '@'
    std::vector<std::string> beside;  // files of their own, below the scratch folder
    const char* refusal;  // the reason of a refused install, else null
  } cases[] = {
      {"a blank", "pre fix", {"pre", "fix"}, nullptr},
      {"letters that are not ASCII", "é ü", {"é", "ü"}, nullptr},
      {"a user's own folder", "home/jürgen/.local", {"home/j", "home/rgen"}, nullptr},
      {"another install named by a cut", "ü@/victim", {"victim/bin/plandor", "victim/lib/plandor/libtolvo.so"},
       nullptr},
      {"a per cent sign", "100%x", {"100"}, nullptr},
      {"quotes", "\"q\" 'q'", {"\"q\""}, nullptr},
      {"glob characters", "p[1]*?", {"p1"}, nullptr},
      {"a semicolon", "a;b", {"a", "b"}, "its path holds a ';'"},
      {"a backslash", "back\\slash", {"back", "slash"}, "its path holds a backslash"},
  };
  const std::string manifest = std::string(PLANDOR_BUILD_DIR) + "/install_manifest_" + kComponent + ".txt";
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    CScratchDir scratch;
    const std::string root = fs::canonical(scratch.Path()).string();
    const std::string cmakeLog = root + "/cmake.log";
    if (const size_t at = c.prefix.find('@'); at != std::string::npos) c.prefix.replace(at, 1, root);
    for (const std::string& file : c.beside) {
      MakeDirectories(fs::path(root + "/" + file).parent_path().string());
      WriteFileBytes(root + "/" + file, "not the program's: " + file);
    }
    const std::string prefix = root + "/" + c.prefix;
    std::set<std::string> before = EntriesBelow(root);
    const bool installed =
        RunCMake({"--install", PLANDOR_BUILD_DIR, "--prefix", prefix, "--component", kComponent}, cmakeLog);
    const std::string log = ReadFileBytes(cmakeLog);
    if (c.refusal) {
      EXPECT_FALSE(installed) << log;
      EXPECT_NE(Words(log).find(c.refusal), std::string::npos) << log;
      EXPECT_NE(Words(log).find("Nothing was installed."), std::string::npos) << log;
      std::set<std::string> after = EntriesBelow(root);
      after.erase("cmake.log");
      EXPECT_EQ(after, before) << log;
      continue;
    }
    ASSERT_TRUE(installed) << log;
    const std::vector<std::string> listed = ManifestLines(manifest);
    EXPECT_GE(listed.size(), 30u);
    EXPECT_TRUE(FileExists(prefix + "/bin/plandor"));
    for (const std::string& file : listed) {
      EXPECT_EQ(file.rfind(prefix + "/", 0), 0u) << file;
      EXPECT_TRUE(FileExists(file)) << file;
    }
    WriteFileBytes(prefix + "/share/plandor/tolvolangOwn.mo", "the user's own pack");

    fs::remove(cmakeLog);
    EXPECT_TRUE(RunCMake({"-DMANIFEST=" + manifest, "-P", PLANDOR_SOURCE_DIR "/cmake/Uninstall.cmake"}, cmakeLog))
        << ReadFileBytes(cmakeLog);
    for (const std::string& file : listed) EXPECT_FALSE(FileExists(file)) << file;
    for (const std::string& file : FilesBelow(prefix))
      EXPECT_TRUE(file == "share/plandor/tolvolangOwn.mo" ||
                  (file.rfind("share/mime/", 0) == 0 && file.find("packages/") == std::string::npos) ||
                  file == "share/applications/mimeinfo.cache")
          << file;
    EXPECT_FALSE(IsDirectory(prefix + "/lib/plandor"));
    EXPECT_EQ(ReadFileBytes(prefix + "/share/plandor/tolvolangOwn.mo"), "the user's own pack");
    for (const std::string& file : c.beside)
      EXPECT_EQ(ReadFileBytes(root + "/" + file), "not the program's: " + file) << file;
    // Nothing outside the prefix and the folders leading to it went or came.
    const auto inPrefix = [&](const std::string& entry) {
      return entry.rfind(c.prefix, 0) == 0 || c.prefix.rfind(entry + "/", 0) == 0;
    };
    std::set<std::string> after = EntriesBelow(root);
    after.erase("cmake.log");
    std::erase_if(after, inPrefix);
    std::erase_if(before, inPrefix);
    EXPECT_EQ(after, before);
  }
}

// The uninstall of a manifest it cannot carry out whole: lines are taken as written (a ';', a '['
// or a letter that is not ASCII is part of the name), a line that is no absolute path and a folder
// at a listed name are left alone and named, and the uninstall ends with a failure status.
TEST(ProgramInstall, TheUninstallNamesWhatItCannotRemoveAndFails) {
  CScratchDir scratch;
  const std::string root = fs::canonical(scratch.Path()).string();
  MakeDirectories(root + "/folder");
  for (const char* file : {"x;y", "x", "y", "[z]", "z", "ä", "folder/keep", "relative"})
    WriteFileBytes(root + "/" + file, file);
  const std::string manifest = root + "/manifest.txt";
  WriteFileBytes(manifest, root + "/x;y\n" + root + "/[z]\n" + root + "/ä\nrelative\n" + root + "/folder\n" + root +
                               "/gone");
  const std::string cmakeLog = root + "/cmake.log";
  EXPECT_FALSE(RunCMake({"-DMANIFEST=" + manifest, "-P", PLANDOR_SOURCE_DIR "/cmake/Uninstall.cmake"}, cmakeLog));
  const std::string log = Words(ReadFileBytes(cmakeLog));
  EXPECT_NE(log.find("The uninstall is not complete."), std::string::npos) << log;
  EXPECT_NE(log.find("that are no absolute path, left alone: relative"), std::string::npos) << log;
  EXPECT_NE(log.find("Installed files that could not be removed: " + root + "/folder (a folder)"), std::string::npos)
      << log;
  for (const char* gone : {"x;y", "[z]", "ä"}) EXPECT_FALSE(FileExists(root + "/" + gone)) << gone;
  for (const char* kept : {"x", "y", "z", "relative", "folder/keep"}) EXPECT_TRUE(FileExists(root + "/" + kept)) << kept;
}

}  // namespace
