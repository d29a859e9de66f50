// The desktop's file-type registration, in a temporary data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DesktopEntryCheck.h"
#include "app/FileTypes.h"
#include "app/StartUp.h"
#include "config/Settings.h"
#include "config/Tracer.h"
#include "platform/Folders.h"
#include "support/LogCaptureScope.h"
#include "support/ScriptedPrompt.h"
#include "support/TestData.h"

namespace {

class FileTypesTest : public ::testing::Test {
 protected:
  FileTypePlaces Places(const std::string& program = "/opt/plandor/bin/plandor") {
    FileTypePlaces places;
    places.dataHome = m_home / "data";
    places.dataDirs = {m_home / "system"};
    places.programPath = program;
    places.runUpdaters = false;
    return places;
  }
  CScratchDir m_home;
  CScriptedPrompt m_prompt;
};

TEST_F(FileTypesTest, RegisterWritesTheMimeTypesAndTheDesktopEntry) {
  CFileTypeRegistration reg(Places());
  EXPECT_FALSE(reg.IsRegistered());
  ASSERT_TRUE(reg.Register());
  std::string mime = ReadFileBytes(m_home / "data/mime/packages/plandor.xml");
  EXPECT_NE(mime.find("<glob pattern=\"*.ldr\"/>"), std::string::npos);
  EXPECT_NE(mime.find("<glob pattern=\"*.mpd\"/>"), std::string::npos);
  std::string desktop = ReadFileBytes(m_home / "data/applications/plandor.desktop");
  EXPECT_NE(desktop.find("Exec=/opt/plandor/bin/plandor %f\n"), std::string::npos);
  EXPECT_NE(desktop.find("MimeType=application/x-ldraw;application/x-multi-part-ldraw;"), std::string::npos);
  EXPECT_TRUE(reg.IsRegistered());
}

// The desktop shows the program's icon for the entry and the model files' icon for both types, and
// offers Print, which prints as the p flag does.
TEST_F(FileTypesTest, TheEntryAndTheTypesNameTheirIconsAndTheEntryOffersPrint) {
  CFileTypeRegistration reg(Places());
  ASSERT_TRUE(reg.Register());
  const std::string desktop = ReadFileBytes(reg.DesktopFilePath());
  const size_t action = desktop.find("\n[Desktop Action Print]\n");
  ASSERT_NE(action, std::string::npos) << desktop;
  const std::string main = desktop.substr(0, action), print = desktop.substr(action);
  EXPECT_NE(main.find("\nIcon=plandor\n"), std::string::npos) << desktop;
  EXPECT_NE(main.find("\nActions=Print;\n"), std::string::npos) << desktop;
  EXPECT_NE(print.find("\nName=Print\n"), std::string::npos) << desktop;
  EXPECT_NE(print.find("\nExec=/opt/plandor/bin/plandor -p %f\n"), std::string::npos) << desktop;
  const std::string mime = ReadFileBytes(reg.MimeFilePath());
  for (const char* type : {kLdrMimeType, kMpdMimeType}) {
    const size_t start = mime.find(std::string("<mime-type type=\"") + type + "\">");
    ASSERT_NE(start, std::string::npos) << type;
    const std::string block = mime.substr(start, mime.find("</mime-type>", start) - start);
    EXPECT_NE(block.find("<icon name=\"plandor-document\"/>"), std::string::npos) << block;
    // Also the generic one: a generic name the desktop's own theme has would be shown instead.
    EXPECT_NE(block.find("<generic-icon name=\"plandor-document\"/>"), std::string::npos) << block;
  }
}

// Both icons land in the user's icon theme, each PNG in the folder of its own size, the drawings
// under "scalable"; unregistering takes them away again.
TEST_F(FileTypesTest, RegisterInstallsBothIconsInEverySizeOfTheTheme) {
  CFileTypeRegistration reg(Places());
  ASSERT_TRUE(reg.Register());
  const std::string theme = m_home / "data/icons/hicolor/";
  std::vector<std::string> expected;
  for (const char* folder : {"apps/plandor", "mimetypes/plandor-document"}) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
      const std::string path = theme + std::to_string(size) + "x" + std::to_string(size) + "/" + folder + ".png";
      expected.push_back(path);
      const std::string png = ReadFileBytes(path);
      ASSERT_GE(png.size(), 24u) << path;
      EXPECT_EQ(png.substr(1, 3), "PNG") << path;
      // The header's width and height (big-endian, after the signature and the chunk's head).
      const auto word = [&png](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
      };
      EXPECT_EQ(word(16), size) << path;
      EXPECT_EQ(word(20), size) << path;
    }
    const std::string svg = theme + "scalable/" + folder + ".svg";
    expected.push_back(svg);
    EXPECT_NE(ReadFileBytes(svg).find("<svg "), std::string::npos) << svg;
  }
  std::vector<std::string> paths = reg.IconFilePaths();
  std::sort(paths.begin(), paths.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(paths, expected);
  ASSERT_TRUE(reg.Unregister());
  for (const std::string& path : expected) EXPECT_FALSE(FileExists(path)) << path;
}

// An entry written before the program had an icon is renewed at the next check.
TEST_F(FileTypesTest, AnEntryWithoutTheIconIsNotProperlyRegistered) {
  CFileTypeRegistration reg(Places());
  ASSERT_TRUE(reg.Register());
  std::string desktop = ReadFileBytes(reg.DesktopFilePath());
  desktop.erase(desktop.find("Icon=plandor\n"), std::string("Icon=plandor\n").size());
  ASSERT_TRUE(WriteFileBytes(reg.DesktopFilePath(), desktop));
  EXPECT_FALSE(reg.CheckDesktopEntry());
  // An icon named only in an action's group is not the entry's.
  ASSERT_TRUE(WriteFileBytes(reg.DesktopFilePath(), desktop + "Icon=plandor\n"));
  EXPECT_FALSE(reg.CheckDesktopEntry());
  ASSERT_TRUE(reg.Register());
  EXPECT_TRUE(reg.CheckDesktopEntry());
}

TEST_F(FileTypesTest, AProgramPathWithBlanksIsQuotedAndStillRecognised) {
  CFileTypeRegistration reg(Places("/home/a b/plandor"));
  ASSERT_TRUE(reg.Register());
  EXPECT_NE(ReadFileBytes(reg.DesktopFilePath()).find("Exec=\"/home/a b/plandor\" %f"), std::string::npos);
  EXPECT_NE(ReadFileBytes(reg.DesktopFilePath()).find("Exec=\"/home/a b/plandor\" -p %f"), std::string::npos);
  EXPECT_TRUE(reg.IsRegistered());
}

// Folder names that a shell, the launcher's quoting or its field codes would read as their own:
// the entry must still be valid and start exactly this program, and the check must know it again.
TEST_F(FileTypesTest, AwkwardFolderNamesGiveAValidEntryThatStartsThisProgram) {
  const std::vector<std::string> folders = {
      "a b",    "p100%x",       "%%f",         "%f",      "100%",      "back\\slash", "end\\",
      "two\\\\", "say \"hi\"",   "it's",        "$HOME",   "`id`",      "$(id)",        "a;b",
      "a&b",    "#1",           "~user",       "a|b",     "<in>>out",  "*?[]",         "a=b",
      "  ",     "Grüße æøå 日本", "\\\"%%$`'\\", "-p",      "a\\ b"};
  bool validated = true;
  for (size_t i = 0; i < folders.size(); ++i) {
    const std::string program = "/opt/" + folders[i] + "/bin/plandor";
    SCOPED_TRACE(program);
    FileTypePlaces places = Places(program);
    places.dataHome = m_home / ("data" + std::to_string(i));
    CFileTypeRegistration reg(places);
    ASSERT_TRUE(reg.Register());
    const std::string entry = ReadFileBytes(reg.DesktopFilePath());
    const std::vector<std::string> execs = ExecValues(entry);
    ASSERT_EQ(execs.size(), 2u) << entry;
    EXPECT_EQ(ExecWords(execs[0]), (std::vector<std::string>{program, "%f"})) << execs[0];
    EXPECT_EQ(ExecWords(execs[1]), (std::vector<std::string>{program, "-p", "%f"})) << execs[1];
    EXPECT_TRUE(reg.IsRegistered());
    const std::optional<std::string> report = DesktopFileReport(reg.DesktopFilePath());
    validated = report.has_value();
    if (report) {
      EXPECT_EQ(*report, "") << entry;
    }
  }
  if (!validated) GTEST_SKIP() << "desktop-file-validate is not installed (desktop-file-utils)";
}

// An entry's values are UTF-8 text without control characters: a folder named with a line break
// or a tab, or in another encoding, cannot be named. The registration says so and writes nothing,
// and the start-up check fails without asking first.
TEST_F(FileTypesTest, APathNoEntryCanNameIsRefusedWithItsReason) {
  struct Case {
    std::string folder;
    DesktopPathFault fault;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"line\nbreak", DesktopPathFault::ControlCharacter, "holds a line break"},
      {"tab\there", DesktopPathFault::ControlCharacter, "holds a line break"},
      {"bell\a", DesktopPathFault::ControlCharacter, "holds a line break"},
      {"del\x7f", DesktopPathFault::ControlCharacter, "holds a line break"},
      {"latin-1 caf\xe9", DesktopPathFault::NotUtf8, "is not UTF-8 text"},
      {"cut \xc3", DesktopPathFault::NotUtf8, "is not UTF-8 text"},
      {"overlong \xc0\xaf", DesktopPathFault::NotUtf8, "is not UTF-8 text"},
      {"surrogate \xed\xa0\x80", DesktopPathFault::NotUtf8, "is not UTF-8 text"},
      {"both\n\xff", DesktopPathFault::NotUtf8, "is not UTF-8 text"},
  };
  CLogCaptureScope log("Plandor");
  for (const Case& c : cases) {
    const std::string program = "/opt/" + c.folder + "/bin/plandor";
    SCOPED_TRACE(program);
    EXPECT_EQ(CheckDesktopPath(program), c.fault);
    CFileTypeRegistration reg(Places(program));
    EXPECT_NE(reg.PathFaultText().find(c.reason), std::string::npos) << reg.PathFaultText();
    EXPECT_NE(reg.PathFaultText().find(program), std::string::npos) << reg.PathFaultText();
    EXPECT_FALSE(reg.Register());
    EXPECT_FALSE(IsDirectory(m_home / "data"));
    EXPECT_NE(log.Text().find("ERROR: " + reg.PathFaultText() + "\n"), std::string::npos) << log.Text();
    EXPECT_EQ(CheckFileTypeRegistration(1, reg), 0);
    EXPECT_TRUE(m_prompt.shown.empty());
    EXPECT_FALSE(IsDirectory(m_home / "data"));
  }
}

TEST_F(FileTypesTest, AnEntryOfAnotherProgramIsNotOurs) {
  ASSERT_TRUE(CFileTypeRegistration(Places("/old/place/plandor")).Register());
  CFileTypeRegistration moved(Places("/new/place/plandor"));
  EXPECT_FALSE(moved.CheckDesktopEntry());
  // A path that merely starts like ours names another program.
  ASSERT_TRUE(CFileTypeRegistration(Places("/opt/plandor/bin/plandor-old")).Register());
  EXPECT_FALSE(CFileTypeRegistration(Places()).CheckDesktopEntry());
}

TEST_F(FileTypesTest, SystemWideFilesCountWhenTheUserHasNone) {
  FileTypePlaces system = Places();
  system.dataHome = m_home / "system";
  ASSERT_TRUE(CFileTypeRegistration(system).Register());
  EXPECT_TRUE(CFileTypeRegistration(Places()).IsRegistered());
}

TEST_F(FileTypesTest, ExtensionsCompareWithoutCaseAndNeedTheirOwnType) {
  CFileTypeRegistration reg(Places());
  ASSERT_TRUE(reg.Register());
  EXPECT_TRUE(reg.CheckExtension(".LDR"));
  // An .mpd glob filed under the .ldr type does not register .mpd.
  WriteFileBytes(reg.MimeFilePath(),
                 "<mime-info>\n<mime-type type=\"application/x-ldraw\">\n<glob pattern=\"*.ldr\"/>\n"
                 "<glob pattern=\"*.mpd\"/>\n</mime-type>\n</mime-info>\n");
  EXPECT_TRUE(reg.CheckExtension(".ldr"));
  EXPECT_FALSE(reg.CheckExtension(".mpd"));
}

TEST_F(FileTypesTest, UnregisterRemovesBothFiles) {
  CFileTypeRegistration reg(Places());
  ASSERT_TRUE(reg.Register());
  EXPECT_TRUE(reg.Unregister());
  EXPECT_FALSE(FileExists(reg.MimeFilePath()));
  EXPECT_FALSE(FileExists(reg.DesktopFilePath()));
  EXPECT_FALSE(reg.IsRegistered());
  EXPECT_TRUE(reg.Unregister());  // nothing there is no failure
}

TEST_F(FileTypesTest, DisabledCheckTouchesNothing) {
  CFileTypeRegistration reg(Places());
  EXPECT_EQ(CheckFileTypeRegistration(0, reg), 1);
  EXPECT_TRUE(m_prompt.shown.empty());
  EXPECT_FALSE(IsDirectory(m_home / "data"));
}

TEST_F(FileTypesTest, DecliningTheQuestionWritesNothing) {
  CFileTypeRegistration reg(Places());
  m_prompt.Answer(PromptAnswer::No);
  EXPECT_EQ(CheckFileTypeRegistration(1, reg), 1);
  ASSERT_EQ(m_prompt.shown.size(), 1u);
  EXPECT_EQ(m_prompt.shown[0].text, "Plandor is not (properly) registered for it's file types. Register it now?");
  EXPECT_EQ(m_prompt.shown[0].buttons, PromptButtons::YesNo);
  EXPECT_FALSE(FileExists(reg.DesktopFilePath()));
}

TEST_F(FileTypesTest, YesRegistersAndTheNextCheckIsQuiet) {
  CFileTypeRegistration reg(Places());
  m_prompt.Answer(PromptAnswer::Yes);
  EXPECT_EQ(CheckFileTypeRegistration(1, reg), 1);
  EXPECT_TRUE(reg.IsRegistered());
  m_prompt.shown.clear();
  EXPECT_EQ(CheckFileTypeRegistration(1, reg), 1);
  EXPECT_TRUE(m_prompt.shown.empty());
}

TEST_F(FileTypesTest, UnknownProgramPathOrUnwritableFolderFails) {
  EXPECT_EQ(CheckFileTypeRegistration(1, CFileTypeRegistration(Places(""))), 0);
  // The data folder is a file: nothing can be written below it.
  FileTypePlaces blocked = Places();
  WriteFileBytes(m_home / "blocked", "x");
  blocked.dataHome = m_home / "blocked";
  m_prompt.Answer(PromptAnswer::Yes);
  EXPECT_EQ(CheckFileTypeRegistration(1, CFileTypeRegistration(blocked)), 0);
}

// A failed registration turns the check off (kept with the settings) and says why; a declined one
// keeps it on, so the question comes again at the next start.
TEST_F(FileTypesTest, StartUpTurnsTheCheckOffOnlyAfterAFailure) {
  CSettings settings;
  StartUpOptions options;
  options.settings = &settings;
  options.fileTypes = Places();
  WriteFileBytes(m_home / "blocked", "x");
  options.fileTypes.dataHome = m_home / "blocked";
  settings.RegFileTypes = 1;
  {
    CStartUp startUp(std::move(options));
    m_prompt.Answer(PromptAnswer::No);
    startUp.CheckFileTypes();
    EXPECT_EQ(settings.RegFileTypes, 1);
    m_prompt.Answer(PromptAnswer::Yes);
    startUp.CheckFileTypes();
    EXPECT_EQ(settings.RegFileTypes, 0);
  }
  ASSERT_EQ(m_prompt.shown.size(), 3u);
  EXPECT_EQ(m_prompt.shown[2].text, "Cannot register file types!\nMaybe you do not have enough rights!");
  EXPECT_EQ(m_prompt.shown[2].icon, PromptIcon::Stop);
}

}  // namespace
