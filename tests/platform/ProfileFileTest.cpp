// The settings file as the user may leave it: damaged lines are left out before the toolkit's
// reader sees them, a write that cannot happen says why and leaves the file alone, and relative
// paths mean the folder the program started in.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/ProfileText.h"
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
      {"Name=\xc3\xa9t\xc3\xa9", true},  // UTF-8 in a value
      {"=oops", false},                 // no key: the reader asserts
      {"  = oops", false},
      {"just words", false},
      {"Key", false},
      {"[]", false},
      {"[unclosed", false},
      {"[Group] trailing", false},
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
  EXPECT_EQ(check.text, "[A]\nk=1\n[B]\nk=3\n[A]\n");
}

// A damaged file is read without the toolkit's assertion, and the bad lines are not written back.
TEST(Profile, ADamagedFileIsReadWithoutItsBadLines) {
  CScratchDir scratch;
  const std::string path = scratch / "Plandor.conf";
  WriteFileBytes(path, "[Settings]\n=oops\nAuthor=Me\n\x01\x02\xff\xfe garbage\n[Broken\nGrid=2\n");
  {
    CFileProfile profile(path);
    EXPECT_EQ(profile.GetDroppedLines(), (std::vector<unsigned>{2, 4, 5}));
    EXPECT_EQ(profile.GetProfileString("Settings", "Author", ""), "Me");
    EXPECT_EQ(profile.GetProfileInt("Settings", "Grid", 0), 2);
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
