// The settings file at the real program's start and end: a file that cannot be written is
// reported when the program ends, which then ends normally; a damaged file is checked before the
// toolkit reads it, and its bad lines are left out.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "GuiTest.h"
#include "ProgramSpawn.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "support/TestData.h"

namespace {

constexpr const char* kSettings = "[Settings]\nRegFileTypes=0\nAutoPartUpgrade=0\n";

class ProgramSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_GUI();
    m_program = BuiltProgramPath();
    if (m_program.empty()) GTEST_SKIP() << "plandor not built";
    const std::string shared = TestLibraryDir();
    if (shared.empty()) GTEST_SKIP() << "no LDraw library (set LDRAWDIR or put it in ../shared/ldraw)";
    m_library = m_home / "library";
    LinkLibraryFolders(shared, m_library);
    WriteFileBytes(m_library + "/Parts.lst", "3001.dat       Brick  2 x  4\n");
    MakeDirectories(m_home / "config/Plandor");
    m_settings = m_home / "config/Plandor/Plandor.conf";
  }
  void TearDown() override {
    if (!m_library.empty()) UnlinkLibraryFolders(m_library);
  }
  std::string Log() { return ReadFileBytes(m_home / "state/Plandor/Plandor.log"); }

  // Starts the program, waits for its main window, and closes it the way a session does. Message
  // boxes that come up meanwhile are answered with Return; `boxes` counts the presses. Questions
  // at the start (the file types, on default settings) are answered when `duringStart` is set. The
  // exit status, or -1 when the program died or did not end.
  int StartAndClose(int& boxes, bool duringStart = false) {
    boxes = 0;
    // Without the splash window, whose title is that of the boxes.
    const pid_t pid =
        SpawnProgram(m_program, {"-Embedding"}, ProgramHomeEnvironment(m_home.Path(), m_library));
    if (pid < 0) return -1;
    // Only this program's boxes (titled "Plandor"): other GUI tests share the display.
    const std::string answerBox = "w=$(xdotool search --all --pid " + std::to_string(pid) +
                                  " --onlyvisible --name '^Plandor$' 2>/dev/null | head -1); "
                                  "[ -n \"$w\" ] && xdotool windowfocus --sync \"$w\" key Return >/dev/null 2>&1";
    // The session's end closes the main window, which reports what cannot be saved.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!WaitForProgramWindow(pid, "Untitled - Plandor$", std::chrono::milliseconds(300)) &&
           std::chrono::steady_clock::now() < end)
      if (duringStart && RunShellCommand(answerBox) == 0) ++boxes;
    kill(pid, SIGTERM);
    end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
      int raw = 0;
      if (waitpid(pid, &raw, WNOHANG) == pid) return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      if (RunShellCommand(answerBox) == 0) ++boxes;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
  }

  CScratchDir m_home;
  std::string m_program, m_library, m_settings;
};

// No write bits: never replaced, also for root, to whom every folder is writable.
TEST_F(ProgramSettingsTest, SettingsThatCannotBeWrittenAreReportedAndTheRunEndsNormally) {
  if (RunShellCommand("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
  WriteFileBytes(m_settings, kSettings);
  ASSERT_EQ(chmod(m_settings.c_str(), 0444), 0);
  int boxes = 0;
  EXPECT_EQ(StartAndClose(boxes), 0) << Log();
  const std::string log = Log();
  EXPECT_NE(log.find("ERROR: The settings could not be saved to '" + m_settings + "': the file is read-only."),
            std::string::npos)
      << log;
  EXPECT_GE(boxes, 1) << "the user was not told";
  EXPECT_NE(log.find("\nPlandor ends.\n"), std::string::npos) << log;
  EXPECT_EQ(ReadFileBytes(m_settings), kSettings);
}

TEST_F(ProgramSettingsTest, ADamagedSettingsFileIsCheckedBeforeTheStart) {
  WriteFileBytes(m_settings, std::string(kSettings) + "=oops\n\x01\x02\xff garbage\nAuthor=Me\n");
  int boxes = 0;
  // An assertion box would keep the program from ending.
  EXPECT_EQ(StartAndClose(boxes), 0) << Log();
  EXPECT_EQ(boxes, 0);
  const std::string log = Log();
  for (const char* line : {"', line 4: not a setting, left out.", "', line 5: not a setting, left out."})
    EXPECT_NE(log.find("WARNING: Settings file '" + m_settings + line), std::string::npos) << log;
  const std::string saved = ReadFileBytes(m_settings);
  EXPECT_EQ(saved.find("oops"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("garbage"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Author=Me"), std::string::npos) << saved;
}

// Edited by hand: the group given twice and a key of one escaped blank make the toolkit's reader
// assert (a box that keeps the program from ending), and a header with text after it must not
// move its settings into the group before it.
TEST_F(ProgramSettingsTest, ASettingsFileEditedByHandStartsWithoutABoxAndKeepsItsGroups) {
  WriteFileBytes(m_settings, std::string(kSettings) + "\\ =1\n[Edit Mode] old\nMode=1\n[Settings]\nAuthor=Me\n");
  int boxes = 0;
  EXPECT_EQ(StartAndClose(boxes), 0) << Log();
  EXPECT_EQ(boxes, 0);
  const std::string log = Log();
  for (const char* line : {"', line 4: not a setting, left out.",
                           "', line 5: text after the group's header left out.",
                           "', line 7: the group was given before; its settings are read with the first."})
    EXPECT_NE(log.find("WARNING: Settings file '" + m_settings + line), std::string::npos) << log;
  const std::string saved = ReadFileBytes(m_settings);
  EXPECT_EQ(saved.find("[Settings]"), saved.rfind("[Settings]")) << saved;
  EXPECT_NE(saved.find("Author=Me"), std::string::npos) << saved;
  EXPECT_NE(saved.find("[Edit Mode]\nMode=1\n"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("\\ ="), std::string::npos) << saved;
}

// A FIFO would block the start for good, a device never end: the program starts on its defaults,
// says so in the log and leaves the file as it is.
TEST_F(ProgramSettingsTest, ASettingsFileThatIsNotARegularFileIsLeftAsItIs) {
  if (RunShellCommand("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFO" : "link to /dev/zero");
    std::remove(m_settings.c_str());
    std::remove((m_home / "state/Plandor/Plandor.log").c_str());
    if (fifo)
      ASSERT_EQ(mkfifo(m_settings.c_str(), 0600), 0);
    else
      ASSERT_EQ(symlink("/dev/zero", m_settings.c_str()), 0);
    int boxes = 0;
    EXPECT_EQ(StartAndClose(boxes, true), 0) << Log();
    const std::string log = Log();
    EXPECT_NE(log.find("WARNING: Settings file '" + m_settings +
                       "' cannot be read (it is not a regular file): the program starts on its defaults and "
                       "leaves the file as it is."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("\nPlandor ends.\n"), std::string::npos) << log;
    struct stat st {};
    ASSERT_EQ(lstat(m_settings.c_str(), &st), 0);
    EXPECT_TRUE(fifo ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode));
  }
}

}  // namespace
