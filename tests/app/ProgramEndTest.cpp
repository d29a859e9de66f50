// The real program asked to end (a session's end: SIGTERM; a terminal's interrupt: SIGINT) at any
// moment of its start-up: the run ends normally, with status 0 and a log that ends "Plandor ends.".
// A dialog open at that moment is answered as its close button would.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>

#include "GuiTest.h"
#include "ProgramSpawn.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "support/TestData.h"

namespace {

constexpr auto kWait = std::chrono::seconds(60);

class ProgramEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_GUI();
    m_program = BuiltProgramPath();
    if (m_program.empty()) GTEST_SKIP() << "plandor not built";
    const std::string shared = TestLibraryDir();
    if (shared.empty()) GTEST_SKIP() << "no LDraw library (set LDRAWDIR or put it in ../shared/ldraw)";
    if (RunShellCommand("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
    m_library = m_home / "library";
    LinkLibraryFolders(shared, m_library);
    MakeDirectories(m_home / "config/Plandor");
    WriteFileBytes(m_home / "config/Plandor/Plandor.conf", "[Settings]\nRegFileTypes=0\nAutoPartUpgrade=0\n");
  }
  void TearDown() override {
    if (!m_library.empty()) UnlinkLibraryFolders(m_library);
  }
  std::string LogPath() { return m_home / "state/Plandor/Plandor.log"; }

  CScratchDir m_home;
  std::string m_program, m_library;
};

TEST_F(ProgramEndTest, AnEndRequestAtAnyMomentOfTheStartUpEndsTheRunNormally) {
  struct Case {
    const char* moment;
    bool partList;        // Parts.lst there (else the start-up asks whether to build it)
    const char* logText;  // waited for in the log, or
    const char* window;   // a window of the program, by its title
    int signal;
  } cases[] = {
      {"the log was just opened", true, "Plandor Version ", nullptr, SIGTERM},
      {"the part-list question is open", false, nullptr, "^Plandor$", SIGINT},
      {"the part list is loaded", true, "Part list:", nullptr, SIGTERM},
      {"the main window is shown", true, nullptr, "Untitled - Plandor$", SIGTERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    unlink(LogPath().c_str());
    unlink((m_library + "/Parts.lst").c_str());
    if (c.partList) {
      WriteFileBytes(m_library + "/Parts.lst", "3001.dat       Brick  2 x  4\n");
    }
    const pid_t pid = SpawnProgram(m_program, {}, ProgramHomeEnvironment(m_home.Path(), m_library));
    ASSERT_GT(pid, 0);
    const bool reached =
        c.logText ? WaitForFileText(LogPath(), c.logText, kWait) : WaitForProgramWindow(pid, c.window, kWait);
    kill(pid, c.signal);
    const int status = WaitForProgramStatus(pid, kWait);
    const std::string log = ReadFileBytes(LogPath());
    ASSERT_TRUE(reached) << log;
    EXPECT_EQ(status, 0) << log;
    const std::string end = "\nPlandor ends.\n";
    EXPECT_TRUE(log.size() >= end.size() && log.compare(log.size() - end.size(), end.size(), end) == 0)
        << log;
    // The question was closed, not answered Yes: nothing was built.
    if (!c.partList) {
      EXPECT_FALSE(FileExists(m_library + "/Parts.lst"));
    }
  }
}

}  // namespace
