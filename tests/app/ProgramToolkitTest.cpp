// The real program on a display of its own with a window manager, where the toolkit shows a window
// the way it does on a desktop (without one, GTK skips the steps a window manager brings). With
// GTK's criticals made fatal, the program starts, shows its window, switches to view mode and back,
// opens the help window and the file dialog, and ends when its window is closed; and a print from
// the command line runs and ends by itself. Each ends with status 0 and nothing on its standard
// error that the toolkit calls a warning or a critical. Under the window manager, every print
// preview comes up as the active window, which Escape closes, and pages with the keys after its own
// Print button; and the progress window of a print from the command line is never under the splash
// window nor under the main window, on a busy machine too.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "GuiTest.h"
#include "ProgramSpawn.h"
#include "XProbes.h"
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

  // The shown windows of the program whose title matches. A window that goes while xdotool searches
  // (a menu closing, a dialog coming up) ends the search with an X error, as if nothing matched:
  // the search is made again then, or a window still there would pass for gone.
  std::vector<std::string> ShownWindows(const std::string& title) {
    const std::string found = m_home / "found.txt", errors = m_home / "found.err";
    const std::string search = "DISPLAY=" + m_display + " timeout 10 xdotool search --all --pid " +
                               std::to_string(m_pid) + " --onlyvisible --name '" + title + "' >'" + found +
                               "' 2>'" + errors + "'";
    const auto end = std::chrono::steady_clock::now() + kWait;
    for (;;) {
      const int status = RunShellCommand(search);
      if (status == 0 || (status == 1 && ReadFileBytes(errors).empty()) || std::chrono::steady_clock::now() >= end)
        break;
    }
    std::vector<std::string> windows;
    std::istringstream lines(ReadFileBytes(found));
    for (std::string window; lines >> window;) windows.push_back(window);
    return windows;
  }
  bool HasWindow(const std::string& title) { return !ShownWindows(title).empty(); }
  // Presses the key in the window (made active first) until `done` holds; false after the
  // timeout. A press may go to the splash window, which only closes at it: so it is pressed again.
  bool PressUntil(const std::string& title, const std::string& key, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + kWait;
    const std::string xdo = "DISPLAY=" + m_display + " timeout 10 xdotool ";
    while (std::chrono::steady_clock::now() < end) {
      if (const std::vector<std::string> windows = ShownWindows(title); !windows.empty())
        RunShellCommand(xdo + "windowactivate --sync " + windows.front() + " key " + key + " >/dev/null 2>&1");
      for (int i = 0; i < 20; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    return done();
  }

  // A menu of the program is open (its window has the toolkit's name, as a tool tip's has).
  bool HasOpenMenu() {
    for (const std::string& window : ShownWindows("^plandor$"))
      if (RunShellCommand("DISPLAY=" + m_display + " timeout 10 xprop -id " + window +
                          " _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q POPUP_MENU") == 0)
        return true;
    return false;
  }
  // Waits until `done` holds; false after the timeout. `done` is not asked again once it held: what
  // it saw may change the next moment, and a check that keeps what it saw keeps the moment that held.
  static bool WaitFor(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + kWait;
    for (;;) {
      if (done()) return true;
      if (std::chrono::steady_clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  // Presses the key in whichever window has the keys now, without making any window active.
  void Press(const std::string& key) {
    RunShellCommand("DISPLAY=" + m_display + " timeout 10 xdotool key " + key + " >/dev/null 2>&1");
  }
  // The window manager's active window is titled `title`.
  bool IsActive(const std::string& title) {
    return RunShellCommand("[ \"$(DISPLAY=" + m_display +
                           " timeout 10 xdotool getactivewindow getwindowname 2>/dev/null)\" = '" + title +
                           "' ]") == 0;
  }

  // Starts the program on the display with GTK's criticals fatal, its standard error in a file.
  void Start(const std::vector<std::string>& args, const std::map<std::string, std::string>& more = {}) {
    auto env = ProgramHomeEnvironment(m_home.Path(), m_library);
    env.insert(more.begin(), more.end());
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

// Every print preview, the second and third as well as the first, and the first after another
// window of the program (the help window, the Save Image(s) file chooser) was opened and closed,
// is the active window with nothing clicked, and Escape pressed into it closes it. After its own
// Print dialog, opened with Return or with a click on its Print button and cancelled with Cancel
// or Escape, it is the active window again, Ctrl+Page Down turns to the second page and Ctrl+End to
// the last, though the focus stays on the button that was clicked.
TEST_F(ProgramToolkitTest, EveryPrintPreviewIsTheActiveWindowAndEscapeClosesIt) {
  CPrivateDisplay display(m_home);
  ASSERT_FALSE(display.Name().empty())
      << ReadFileBytes(m_home / "server.err") << ReadFileBytes(m_home / "wm.err");
  m_display = display.Name();
  const std::string model = m_home / "model.ldr";
  // A few steps, a few pages.
  std::string steps = "0 Model\n";
  for (int step = 0; step < 5; ++step)
    steps += "1 " + std::to_string(step + 1) + " 0 " + std::to_string(-24 * step) +
             " 0 1 0 0 0 1 0 0 0 1 3001.dat\n0 STEP\n";
  WriteFileBytes(model, steps);
  // The toolkit's own Print dialog in English, where Alt+C is its Cancel button.
  Start({model}, {{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", ""}});
  ASSERT_GT(m_pid, 0);
  const std::string main = "^model.ldr - Plandor$";
  const auto shown = [this](const std::string& title) { return [this, title] { return HasWindow(title); }; };
  const auto gone = [this](const std::string& title) { return [this, title] { return !HasWindow(title); }; };
  ASSERT_TRUE(WaitFor(shown(main))) << ReadFileBytes(ErrorsPath());
  // A key closes the splash window and goes no further.
  ASSERT_TRUE(PressUntil(main, "shift", gone("^Plandor$")));
  const std::string preview = "^Print Preview$", help = "^Plandor Help$", options = "^Save Image\\(s\\) Options$",
                    chooser = "^Save Image\\(s\\)$";
  const struct {
    const char* what;
    std::function<void()> before;
  } openings[] = {
      {"first", [] {}},
      {"second", [] {}},
      {"third", [] {}},
      {"after the help window",
       [&] {
         ASSERT_TRUE(PressUntil(main, "F1", shown(help)));
         ASSERT_TRUE(PressUntil(help, "alt+F4", gone(help)));
       }},
      {"after the file chooser",
       [&] {
         ASSERT_TRUE(PressUntil(main, "ctrl+shift+s", shown(options)));
         ASSERT_TRUE(PressUntil(options, "Return", shown(chooser)));
         // Cancel in the file chooser ends the command, its options window with it.
         ASSERT_TRUE(PressUntil(chooser, "Escape", [&] { return !HasWindow(chooser) && !HasWindow(options); }));
       }},
  };
  for (const auto& opening : openings) {
    SCOPED_TRACE(opening.what);
    opening.before();
    ASSERT_FALSE(HasFailure());
    // File > Print Preview with the keys, from the main window.
    ASSERT_TRUE(PressUntil(main, "alt+f", [this] { return HasOpenMenu(); }));
    Press("w");
    ASSERT_TRUE(WaitFor(shown(preview)));
    EXPECT_TRUE(WaitFor([&] { return IsActive("Print Preview"); })) << "the preview is not the active window";
    Press("Escape");
    ASSERT_TRUE(WaitFor(gone(preview))) << "Escape left the preview open";
  }
  // The preview's own Print dialog (Return), cancelled: the preview is the active window again.
  ASSERT_TRUE(PressUntil(main, "alt+f", [this] { return HasOpenMenu(); }));
  Press("w");
  ASSERT_TRUE(WaitFor(shown(preview)));
  ASSERT_TRUE(WaitFor([&] { return IsActive("Print Preview"); }));
  const std::string print = "^Print$";
  ASSERT_TRUE(PressUntil(preview, "Return", shown(print)));
  ASSERT_TRUE(PressUntil(print, "Escape", gone(print)));
  EXPECT_TRUE(WaitFor([&] { return IsActive("Print Preview"); })) << "the preview is not the active window";
  Press("Escape");
  ASSERT_TRUE(WaitFor(gone(preview))) << "Escape left the preview open";

  // The status line of the preview ("Page 2 of 4"), as the pixels of its window's bottom rows, once
  // its text is written (dark pixels). Only rows within the status line: the frame of the page just
  // above it is dark as well, and would pass for a text before the first page is drawn and writes it.
  const auto statusLine = [this] {
    std::vector<std::uint32_t> rows = WindowRows(m_display, "Print Preview", -20, 18);
    const bool written = std::any_of(rows.begin(), rows.end(), [](std::uint32_t pixel) {
      return (pixel >> 16) < 0x60 && ((pixel >> 8) & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60;
    });
    return written ? rows : std::vector<std::uint32_t>();
  };
  const auto opened = [&] {
    if (!PressUntil(main, "alt+f", [this] { return HasOpenMenu(); })) return false;
    Press("w");
    return WaitFor(shown(preview)) && WaitFor([&] { return IsActive("Print Preview"); });
  };
  const auto shows = [&](const std::vector<std::uint32_t>& page) {
    return WaitFor([&] { return statusLine() == page; });
  };
  // The status line once it differs from `before` and stays so for a moment (the window may still
  // be laid out anew as it comes up); empty when it does not.
  const auto settled = [&](const std::vector<std::uint32_t>& before) {
    std::vector<std::uint32_t> now;
    WaitFor([&] {
      std::vector<std::uint32_t> seen = statusLine();
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      now = statusLine();
      return !now.empty() && now != before && now == seen;
    });
    return now;
  };
  // What the first, second and last page show, paged with the keys on the page.
  ASSERT_TRUE(opened());
  const std::vector<std::uint32_t> first = settled({});
  ASSERT_FALSE(first.empty());
  Press("ctrl+Next");
  const std::vector<std::uint32_t> second = settled(first);
  ASSERT_FALSE(second.empty());
  Press("ctrl+End");
  const std::vector<std::uint32_t> last = settled(second);
  ASSERT_FALSE(last.empty());
  ASSERT_NE(last, first);
  Press("Escape");
  ASSERT_TRUE(WaitFor(gone(preview)));
  for (const char* cancel : {"alt+c", "Escape"}) {
    SCOPED_TRACE(cancel);
    ASSERT_TRUE(opened());
    ASSERT_TRUE(shows(first)) << "the status line has " << statusLine().size() << " pixels, " << first.size()
                              << " at first";
    // A click on the Print button at the left end of the bar leaves the focus on that button.
    const std::vector<std::string> previews = ShownWindows(preview);
    ASSERT_FALSE(previews.empty());
    RunShellCommand("DISPLAY=" + m_display + " timeout 10 xdotool mousemove --window " + previews.front() +
                    " 28 23 click 1");
    ASSERT_TRUE(WaitFor(shown(print)));
    ASSERT_TRUE(PressUntil(print, cancel, gone(print)));
    EXPECT_TRUE(WaitFor([&] { return IsActive("Print Preview"); })) << "the preview is not the active window";
    Press("ctrl+Next");
    EXPECT_TRUE(shows(second)) << "Ctrl+Page Down did not turn to the second page";
    Press("ctrl+End");
    EXPECT_TRUE(shows(last)) << "Ctrl+End did not turn to the last page";
    Press("Escape");
    ASSERT_TRUE(WaitFor(gone(preview))) << "Escape left the preview open";
  }
  ASSERT_TRUE(PressUntil(main, "alt+F4", gone(main)));
  EXPECT_EQ(WaitForProgramStatus(m_pid, kWait), 0) << ReadFileBytes(ErrorsPath());
  ExpectNoToolkitWarnings();
}

// Processors kept busy by loops of the test's own while it lives, as on a loaded machine, where the
// program's windows reach the window manager late and in any order.
class CBusyLoops {
 public:
  explicit CBusyLoops(int count) {
    for (int i = 0; i < count; ++i)
      m_loops.push_back(SpawnProgram("/bin/sh", {"-c", "while :; do :; done"}, {}));
  }
  ~CBusyLoops() {
    for (pid_t pid : m_loops)
      if (pid > 0) {
        kill(pid, SIGKILL);
        WaitForProgramStatus(pid, kWait);
      }
  }
  CBusyLoops(const CBusyLoops&) = delete;
  CBusyLoops& operator=(const CBusyLoops&) = delete;

 private:
  std::vector<pid_t> m_loops;
};

// A print from the command line into a PDF file, with the processors busy: the main window, the
// splash and the progress window come up together, and the run ends by itself. The window
// manager's stacking order, at every change of it, has the progress window above the splash window
// and above the main window, from its first placing on to its end. The splash goes at its time
// (2 s after it came), which a busy machine can reach before the progress window: then no order
// has both, and the progress window is checked against the main window alone.
TEST_F(ProgramToolkitTest, ACommandLinePrintEndsWithoutToolkitWarnings) {
  CPrivateDisplay display(m_home);
  ASSERT_FALSE(display.Name().empty())
      << ReadFileBytes(m_home / "server.err") << ReadFileBytes(m_home / "wm.err");
  m_display = display.Name();
  CStackingSpy spy(m_display);
  ASSERT_TRUE(spy.Started());
  ASSERT_TRUE(WaitFor([&] { return !spy.Record().empty(); }));  // the order before the program starts
  const std::string model = m_home / "model.ldr";
  // Pages enough for the progress window to outlive the splash.
  std::string steps = "0 Model\n";
  for (int step = 0; step < 120; ++step)
    steps += "1 4 0 " + std::to_string(-24 * step) + " 0 1 0 0 0 1 0 0 0 1 3001.dat\n0 STEP\n";
  WriteFileBytes(model, steps);
  const std::string pdf = m_home / "model.pdf";
  // The latest order has the window.
  const auto shows = [&](const char* title) {
    const auto record = spy.Record();
    const auto last = std::find_if(record.rbegin(), record.rend(),
                                   [](const CStackingSpy::Order& order) { return order.request.empty(); });
    return last != record.rend() &&
           std::find(last->titles.begin(), last->titles.end(), title) != last->titles.end();
  };
  {
    CBusyLoops busy(4);
    Start({"-pt", model, pdf, "driver", "port"});
    ASSERT_GT(m_pid, 0);
    // The splash goes at its time, or at a key press: pressed (into whichever window has the keys,
    // nothing made active) once the progress window is up, it has the splash withdrawn while the
    // pages are printed, however fast the machine prints them.
    if (WaitFor([&] { return shows("Progress"); }))
      for (int i = 0; i < 100 && shows("Plandor") && shows("Progress"); ++i) {
        Press("shift");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
    EXPECT_EQ(WaitForProgramStatus(m_pid, kWait), 0) << ReadFileBytes(ErrorsPath());
  }
  // The record is whole once it has the empty order that follows the program's last window.
  EXPECT_TRUE(WaitFor([&] {
    const auto record = spy.Record();
    return record.size() > 1 && record.back().titles.empty();
  })) << DescribeRecord(spy.Record());
  spy.Stop();
  EXPECT_TRUE(FileExists(pdf));
  ExpectNoToolkitWarnings();
  const auto record = spy.Record();
  const auto isMain = [](const std::string& title) {
    return title.size() > 10 && title.compare(title.size() - 10, 10, " - Plandor") == 0;
  };
  const auto is = [](const char* wanted) {
    return [wanted](const std::string& title) { return title == wanted; };
  };
  // Where the record first has an entry of the kind (an order: "") with such a window.
  const auto first = [&](const std::string& request, const std::function<bool(const std::string&)>& window) {
    return std::find_if(record.begin(), record.end(),
                        [&](const CStackingSpy::Order& order) {
                          return order.request == request &&
                                 std::any_of(order.titles.begin(), order.titles.end(), window);
                        }) -
           record.begin();
  };
  // The main window is on the screen before the progress window comes: the manager keeps a window
  // above the one it belongs to only when it had that one first. The progress window leaves the top
  // layer only once the splash is withdrawn, or the manager puts it under the splash meanwhile.
  EXPECT_LT(first("", isMain), first("", is("Progress"))) << DescribeRecord(record);
  if (const auto lowered = first("lowered", is("Progress")); lowered < std::ssize(record)) {
    EXPECT_LT(first("withdrawn", is("Plandor")), lowered) << DescribeRecord(record);
  }
  // The window manager lists a window it takes in at the bottom first, before it places and shows
  // it: the orders after that one count.
  int withoutSplash = 0, withMain = 0, underSplash = 0, underMain = 0;
  bool placed = false;
  for (const auto& order : record) {
    const auto& titles = order.titles;
    const auto progress = std::find(titles.begin(), titles.end(), "Progress");
    if (!order.request.empty() || progress == titles.end() || !std::exchange(placed, true)) continue;
    const auto splash = std::find(titles.begin(), titles.end(), "Plandor");
    const auto main = std::find_if(titles.begin(), titles.end(), isMain);
    if (splash != titles.end())
      underSplash += progress < splash;
    else
      ++withoutSplash;
    if (main != titles.end()) {
      ++withMain;
      underMain += progress < main;
    }
  }
  EXPECT_EQ(underSplash, 0) << "orders with the progress window under the splash in\n"
                            << DescribeRecord(record);
  EXPECT_EQ(underMain, 0) << "orders with the progress window under the main window in\n"
                          << DescribeRecord(record);
  // The progress window was there after the splash, and with the main window. Whether it came while
  // the splash was still there is up to the machine's speed: the splash is not kept for it.
  EXPECT_GT(withoutSplash, 0) << DescribeRecord(record);
  EXPECT_GT(withMain, 0) << DescribeRecord(record);
}

}  // namespace
