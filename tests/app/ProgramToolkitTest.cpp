// The real program on a display of its own with a window manager, where the toolkit shows a window
// the way it does on a desktop (without one, GTK skips the steps a window manager brings). With
// GTK's criticals made fatal, the program starts, shows its window, switches to view mode and back,
// opens the help window and the file dialog, and ends when its window is closed; and a print from
// the command line runs and ends by itself. Each ends with status 0 and nothing on its standard
// error that the toolkit calls a warning or a critical.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GuiTest.h"
#include "ProgramSpawn.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "support/TestData.h"

namespace {

constexpr auto kWait = std::chrono::seconds(60);

// An X server with a window manager, for one test. Name() is empty when either did not start.
class CPrivateDisplay {
 public:
  explicit CPrivateDisplay(const CScratchDir& home) {
    // The server picks a free display and writes its number once it takes clients.
    const std::string number = home / "display";
    m_server = SpawnProgram(
        "/bin/sh", {"-c", "exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>'" + number + "'"},
        {}, {"", home / "server.err"});
    if (m_server <= 0 || !WaitForFileText(number, "\n", kWait)) return;
    std::string name = ":" + ReadFileBytes(number);
    name.pop_back();
    // The window manager runs its start-up command once it manages the display.
    const std::string ready = home / "wm-ready";
    m_manager = SpawnProgram(
        "/bin/sh",
        {"-c", "exec openbox --startup \"sh -c 'echo up > " + ready + "'\" >'" + home / "wm.out" + "'"},
        {{"DISPLAY", name}, {"HOME", home.Path()}, {"XDG_CONFIG_HOME", home / "wm"}}, {"", home / "wm.err"});
    if (m_manager > 0 && WaitForFileText(ready, "up", kWait)) m_name = name;
  }
  ~CPrivateDisplay() {
    for (pid_t pid : {m_manager, m_server})
      if (pid > 0) {
        kill(pid, SIGTERM);
        WaitForProgramStatus(pid, std::chrono::seconds(10));
      }
  }
  const std::string& Name() const { return m_name; }

 private:
  pid_t m_server = -1, m_manager = -1;
  std::string m_name;
};

class ProgramToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_GUI();
    m_program = BuiltProgramPath();
    if (m_program.empty()) GTEST_SKIP() << "plandor not built";
    for (const char* tool : {"Xvfb", "openbox", "xdotool"})
      if (RunShellCommand(std::string("command -v ") + tool + " >/dev/null") != 0)
        GTEST_SKIP() << tool << " is not installed";
    // A library of the test's own: the stud primitive makes it one, Parts.lst lists its brick.
    m_library = m_home / "library";
    MakeDirectories(m_library + "/p");
    MakeDirectories(m_library + "/parts");
    WriteFileBytes(m_library + "/p/stud.dat", "0 Stud\n");
    WriteFileBytes(m_library + "/parts/3001.dat", "0 Brick  2 x  4\n");
    WriteFileBytes(m_library + "/Parts.lst", "3001.dat       Brick  2 x  4\n");
    // The file-type question stays away.
    MakeDirectories(m_home / "config/Plandor");
    WriteFileBytes(ProfilePath(), "[Settings]\nRegFileTypes=0\n");
  }
  std::string ProfilePath() { return m_home / "config/Plandor/Plandor.conf"; }
  std::string Log() { return ReadFileBytes(m_home / "state/Plandor/Plandor.log"); }

  // A shown window of the program whose title matches.
  bool HasWindow(const std::string& title) {
    return RunShellCommand("DISPLAY=" + m_display + " xdotool search --all --pid " + std::to_string(m_pid) +
                           " --onlyvisible --name '" + title + "' >/dev/null 2>&1") == 0;
  }
  // Presses the key in the window (made active first) until `done` holds; false after the
  // timeout. A press may go to the splash window, which only closes at it: so it is pressed again.
  bool PressUntil(const std::string& title, const std::string& key, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + kWait;
    const std::string xdo = "DISPLAY=" + m_display + " timeout 10 xdotool ";
    while (std::chrono::steady_clock::now() < end) {
      RunShellCommand("w=$(" + xdo + "search --all --pid " + std::to_string(m_pid) +
                      " --onlyvisible --name '" + title + "' 2>/dev/null | head -1); [ -n \"$w\" ] && " +
                      xdo + "windowactivate --sync \"$w\" key " + key + " >/dev/null 2>&1");
      for (int i = 0; i < 20; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    return done();
  }

  // Starts the program on the display with GTK's criticals fatal, its standard error in a file.
  void Start(const std::vector<std::string>& args) {
    auto env = ProgramHomeEnvironment(m_home.Path(), m_library);
    env["DISPLAY"] = m_display;
    env["G_DEBUG"] = "fatal-criticals";
    m_pid = SpawnProgram(m_program, args, env, {"", ErrorsPath()});
  }
  std::string ErrorsPath() { return m_home / "stderr.txt"; }
  // What the toolkit calls a warning or a critical, on the program's standard error.
  void ExpectNoToolkitWarnings() {
    const std::string text = ReadFileBytes(ErrorsPath());
    for (const char* marker : {"Gtk-CRITICAL", "Gtk-WARNING", "Gdk-CRITICAL", "Gdk-WARNING", "GLib-CRITICAL",
                               "GLib-WARNING", "GLib-GObject-CRITICAL", "GLib-GObject-WARNING"})
      EXPECT_EQ(text.find(marker), std::string::npos) << marker << " in:\n" << text;
  }

  CScratchDir m_home;
  std::string m_program, m_library, m_display;
  pid_t m_pid = -1;
};

TEST_F(ProgramToolkitTest, StartsSwitchesModesOpensDialogsAndEndsWithoutToolkitWarnings) {
  CPrivateDisplay display(m_home);
  ASSERT_FALSE(display.Name().empty())
      << ReadFileBytes(m_home / "server.err") << ReadFileBytes(m_home / "wm.err");
  m_display = display.Name();
  Start({});
  ASSERT_GT(m_pid, 0);
  const std::string main = "^Untitled - Plandor$";
  const auto profileHas = [this](const char* text) {
    return [this, text] { return ReadFileBytes(ProfilePath()).find(text) != std::string::npos; };
  };
  const auto shown = [this](const char* title) { return [this, title] { return HasWindow(title); }; };
  const auto gone = [this](const char* title) { return [this, title] { return !HasWindow(title); }; };
  struct Step {
    const char* what;
    std::string window;
    const char* key;
    std::function<bool()> done;
  } steps[] = {
      // Leaving a mode saves its layout.
      {"view mode", main, "F2", profileHas("[EditModeStates]")},
      {"edit mode", main, "F3", profileHas("[ViewModeStates]")},
      {"help window", main, "F1", shown("^Plandor Help$")},
      {"help window closed", "^Plandor Help$", "alt+F4", gone("^Plandor Help$")},
      {"file dialog", main, "ctrl+o", shown("^Open File$")},
      {"file dialog cancelled", "^Open File$", "Escape", gone("^Open File$")},
      {"main window closed", main, "alt+F4", gone(main.c_str())},
  };
  // The wait for the window ends early when the program ends (a fatal critical) meanwhile.
  const auto running = [this] {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
  };
  bool started = false;
  const auto end = std::chrono::steady_clock::now() + kWait;
  while (!(started = HasWindow(main)) && running() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  bool allDone = started;
  for (const Step& step : steps) {
    if (!allDone) break;
    SCOPED_TRACE(step.what);
    allDone = PressUntil(step.window, step.key, step.done);
    EXPECT_TRUE(allDone);
  }
  if (!allDone) kill(m_pid, SIGTERM);
  const int status = WaitForProgramStatus(m_pid, kWait);
  EXPECT_TRUE(started) << ReadFileBytes(ErrorsPath());
  // A critical would have stopped the program with a trap.
  EXPECT_EQ(status, 0) << ReadFileBytes(ErrorsPath());
  ExpectNoToolkitWarnings();
  const std::string log = Log();
  EXPECT_NE(log.rfind("Plandor ends.\n"), std::string::npos) << log;
}

// A print from the command line into a PDF file: the main window, the splash and the progress
// window come up together, and the run ends by itself.
TEST_F(ProgramToolkitTest, ACommandLinePrintEndsWithoutToolkitWarnings) {
  CPrivateDisplay display(m_home);
  ASSERT_FALSE(display.Name().empty())
      << ReadFileBytes(m_home / "server.err") << ReadFileBytes(m_home / "wm.err");
  m_display = display.Name();
  const std::string model = m_home / "model.ldr";
  WriteFileBytes(model, "0 Model\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n");
  const std::string pdf = m_home / "model.pdf";
  Start({"-pt", model, pdf, "driver", "port"});
  ASSERT_GT(m_pid, 0);
  EXPECT_EQ(WaitForProgramStatus(m_pid, kWait), 0) << ReadFileBytes(ErrorsPath());
  EXPECT_TRUE(FileExists(pdf));
  ExpectNoToolkitWarnings();
}

}  // namespace
