// The command line's print flags in the real program: -pt with a ".pdf" target writes the
// building instructions into that file without any printer; -p and -pt with a printer hand a PDF
// to the print spooler's lp (here a stand-in script that keeps what it gets); without lp the run
// ends with status 1 and a log line, never waiting for a printer.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "PdfPages.h"
#include "ProgramSpawn.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "support/Sanitized.h"
#include "support/TestData.h"

namespace {

// Two models of two steps each: four pictures in all, and a parts list.
constexpr const char* kModel =
    "0 FILE main.ldr\n0 Main\n0 Name: main.ldr\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n0 STEP\n"
    "1 1 0 -24 0 1 0 0 0 1 0 0 0 1 sub.ldr\n0 STEP\n"
    "0 FILE sub.ldr\n0 Sub\n0 Name: sub.ldr\n1 2 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n0 STEP\n"
    "1 14 0 -24 0 1 0 0 0 1 0 0 0 1 3001.dat\n0 STEP\n";

size_t CountPages(const std::string& pdf) {
  size_t pages = 0;
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  return pages;
}

class ProgramPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_GUI();
    m_program = BuiltProgramPath();
    if (m_program.empty()) GTEST_SKIP() << "plandor not built";
    m_shared = TestLibraryDir();
    if (m_shared.empty()) GTEST_SKIP() << "no LDraw library (set LDRAWDIR or put it in ../shared/ldraw)";
    m_library = m_home / "library";
    LinkLibraryFolders(m_shared, m_library);
    WriteFileBytes(m_library + "/Parts.lst", "3001.dat       Brick  2 x  4\n");
    MakeDirectories(m_home / "config/Plandor");
    WriteFileBytes(m_home / "config/Plandor/Plandor.conf", "[Settings]\nRegFileTypes=0\nAutoPartUpgrade=0\n");
    m_model = m_home / "two models.mpd";
    WriteFileBytes(m_model, kModel);
    MakeDirectories(m_home / "bin");
  }
  void TearDown() override {
    UnlinkLibraryFolders(m_library);
  }

  // A stand-in for lp that records its arguments and keeps a copy of the file it is given.
  void InstallFakeLp() {
    const std::string script = m_home / "bin/lp";
    WriteFileBytes(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + (m_home / "lp-args") +
                               "\"\nfor a; do last=$a; done\ncp \"$last\" \"" + (m_home / "spooled.pdf") + "\"\n");
    chmod(script.c_str(), 0755);
  }

  // Runs the program to its end; its exit status, -1 when it had to be killed.
  int Run(const std::vector<std::string>& args, bool withLp, const SpawnPlace& place = {}) {
    std::map<std::string, std::string> changes = ProgramHomeEnvironment(m_home.Path(), m_library);
    changes["PATH"] = withLp ? (m_home / "bin") + ":/usr/bin:/bin" : m_home / "bin";
    const pid_t pid = SpawnProgram(m_program, args, changes, place);
    if (pid < 0) return -2;
    return WaitForProgramStatus(pid, std::chrono::seconds(90));
  }
  std::string Log() { return ReadFileBytes(m_home / "state/Plandor/Plandor.log"); }

  CScratchDir m_home;
  std::string m_program, m_shared, m_library, m_model;
};

TEST_F(ProgramPrintTest, PrintsToAPdfFileWithoutAPrinter) {
  const std::string target = m_home / "instructions.pdf";
  ASSERT_EQ(Run({"-pt", m_model, target, "driver", "port"}, false), 0) << Log();
  const std::string pdf = ReadFileBytes(target);
  ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u) << "no PDF written; log:\n" << Log();
  // Two models, each a page of pictures and a page of its parts list at the default settings.
  EXPECT_GE(CountPages(pdf), 2u);
  EXPECT_NE(Log().find("Start-up ended (exit status 0)"), std::string::npos) << Log();
}

TEST_F(ProgramPrintTest, HandsThePagesToTheSpoolerAndEndsWithItsOutcome) {
  InstallFakeLp();
  ASSERT_EQ(Run({"-pt", m_model, "Office Laser", "driver", "port"}, true), 0) << Log();
  const std::string args = ReadFileBytes(m_home / "lp-args");
  EXPECT_NE(args.find("-d\nOffice Laser\n"), std::string::npos) << args;
  EXPECT_NE(args.find("-t\ntwo models.mpd\n"), std::string::npos) << args;
  EXPECT_EQ(ReadFileBytes(m_home / "spooled.pdf").rfind("%PDF-", 0), 0u);
  // The temporary pages are gone once the spooler has them.
  const std::string spooled = args.substr(args.rfind('\n', args.size() - 2) + 1);
  EXPECT_FALSE(std::filesystem::exists(spooled.substr(0, spooled.size() - 1)));

  // -p prints on the default printer: no -d.
  ASSERT_EQ(Run({"-p", m_model}, true), 0) << Log();
  EXPECT_EQ(ReadFileBytes(m_home / "lp-args").find("-d\n"), std::string::npos);
}

TEST_F(ProgramPrintTest, WithoutASpoolerTheRunEndsWithAFailure) {
  const std::string errors = m_home / "stderr";
  EXPECT_EQ(Run({"-p", m_model}, false, {"", errors}), 1);
  EXPECT_NE(Log().find("The print spooler did not take the pages"), std::string::npos) << Log();
  // Whoever started the print learns why, also without the log.
  EXPECT_NE(ReadFileBytes(errors).find("cannot print '" + m_model + "': the print spooler did not take the pages"),
            std::string::npos)
      << ReadFileBytes(errors);
}

// Opening the model changes into its folder; the paths still mean the folder the print started in.
TEST_F(ProgramPrintTest, RelativePathsMeanTheFolderThePrintStartedIn) {
  const std::string start = m_home / "start";
  MakeDirectories(start);
  ASSERT_EQ(Run({"-pt", "../two models.mpd", "out.pdf", "driver", "port"}, false, {start, ""}), 0) << Log();
  EXPECT_EQ(ReadFileBytes(start + "/out.pdf").rfind("%PDF-", 0), 0u) << Log();
  EXPECT_FALSE(FileExists(m_home / "out.pdf"));

  // A target in a folder that is not there fails, and says so on standard error.
  const std::string errors = m_home / "stderr";
  EXPECT_EQ(Run({"-pt", "../two models.mpd", "no folder/out.pdf", "driver", "port"}, false, {start, errors}), 1);
  const std::string said = ReadFileBytes(errors);
  EXPECT_NE(said.find("two models.mpd': printing to '"), std::string::npos) << said;
  EXPECT_NE(said.find("start/no folder/out.pdf' failed"), std::string::npos) << said;
}

// A print of many steps, stopped by the end of the session while its progress window is up: the run
// ends normally (the print was not done: status 1) and leaves no temporary file beside the target.
TEST_F(ProgramPrintTest, AnInterruptedPrintEndsNormallyAndLeavesNoTemporaryFile) {
  if (RunShellCommand("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
  std::string model = "0 Many steps\n";
  for (int step = 0; step < 1000; ++step)
    model += "1 " + std::to_string(step % 16) + " 0 " + std::to_string(-24 * step) +
             " 0 1 0 0 0 1 0 0 0 1 3001.dat\n0 STEP\n";
  const std::string folder = m_home / "out";
  MakeDirectories(folder);
  WriteFileBytes(m_home / "many steps.ldr", model);
  const std::string errors = m_home / "stderr";
  std::map<std::string, std::string> changes = ProgramHomeEnvironment(m_home.Path(), m_library);
  const std::vector<std::string> args = {"-pt", m_home / "many steps.ldr", folder + "/steps.pdf", "driver",
                                         "port"};
  const pid_t pid = SpawnProgram(m_program, args, changes, {"", errors});
  ASSERT_GT(pid, 0);
  const bool printing = WaitForProgramWindow(pid, "^Progress$", std::chrono::seconds(60));
  kill(pid, SIGTERM);
  const int status = WaitForProgramStatus(pid, std::chrono::seconds(60));
  ASSERT_TRUE(printing) << Log();
  EXPECT_EQ(status, 1) << Log();
  EXPECT_NE(ReadFileBytes(errors).find("printing was cancelled"), std::string::npos) << ReadFileBytes(errors);
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_NE(entry.path().filename().string().back(), '~') << "left behind: " << entry.path();
  const std::string log = Log();
  EXPECT_EQ(log.substr(log.size() - std::min<size_t>(log.size(), 15)), "\nPlandor ends.\n") << log;
}

// Under an address-space limit the drawing threads that would leave the toolkit too little of it
// do not start: the pages are drawn on the threads there are, and the print is done.
TEST_F(ProgramPrintTest, DrawingThreadsThatCannotStartDoNotStopThePrint) {
  const std::string prlimit = "/usr/bin/prlimit";
  if (access(prlimit.c_str(), X_OK) != 0) GTEST_SKIP() << "prlimit is not installed";
  const std::string target = m_home / "limited.pdf";
  std::map<std::string, std::string> changes = ProgramHomeEnvironment(m_home.Path(), m_library);
  // Far more threads than the limit leaves room for, each with a stack of its own.
  changes["PLANDOR_RENDER_THREADS"] = "256";
  const std::string errors = m_home / "stderr";
  const std::vector<std::string> args = {"--as=1500000000", m_program, "-pt", m_model, target, "driver",
                                         "port"};
  const pid_t pid = SpawnProgram(prlimit, args, changes, {"", errors});
  ASSERT_GT(pid, 0);
  EXPECT_EQ(WaitForProgramStatus(pid, std::chrono::seconds(90)), 0) << ReadFileBytes(errors) << Log();
  EXPECT_EQ(ReadFileBytes(target).rfind("%PDF-", 0), 0u) << Log();
  EXPECT_NE(Log().find("WARNING: A thread could not start"), std::string::npos) << Log();
}

// A print that runs out of memory, at address-space limits from one where the program cannot start
// to one where it prints: each run ends either with the pages written (status 0) or as a failed
// job that says memory ran out (status 1), never with a signal; a file already at the target stays
// as it was after a failed run, and no temporary file is left beside it.
TEST_F(ProgramPrintTest, AMemoryLimitEndsThePrintAsAFailedJobNeverWithASignal) {
#ifdef PLANDOR_SANITIZED
  GTEST_SKIP() << "the sanitizers reserve the address space this test limits";
#else
  const std::string prlimit = "/usr/bin/prlimit";
  if (access(prlimit.c_str(), X_OK) != 0) GTEST_SKIP() << "prlimit is not installed";
  // Twelve steps: twelve pages of 2048 x 1536 pictures and a parts list.
  std::string model = "0 Twelve steps\n";
  for (int step = 0; step < 12; ++step)
    model += "1 " + std::to_string(step % 16) + " 0 " + std::to_string(-24 * step) +
             " 0 1 0 0 0 1 0 0 0 1 3001.dat\n0 STEP\n";
  WriteFileBytes(m_home / "twelve steps.ldr", model);
  WriteFileBytes(m_home / "config/Plandor/Plandor.conf",
                 "[Settings]\nRegFileTypes=0\nAutoPartUpgrade=0\nPrintHQ=1\nPrintSteps=1\n");
  const std::string folder = m_home / "out";
  MakeDirectories(folder);
  const std::string target = folder + "/steps.pdf";
  const std::string before = "%PDF-1.4 the instructions printed before\n";
  const std::string errors = m_home / "stderr";
  std::map<std::string, std::string> changes = ProgramHomeEnvironment(m_home.Path(), m_library);
  struct Limit {
    unsigned megabytes;
    int status;  // -2: either 0 or 1
  } limits[] = {{120, 1}, {250, 1}, {330, -2}, {380, -2}, {450, -2}, {550, -2}, {700, -2}, {900, -2}, {4000, 0}};
  std::set<size_t> pageCounts;  // of the files written
  for (const Limit& limit : limits) {
    SCOPED_TRACE(::testing::Message() << limit.megabytes << " MB");
    WriteFileBytes(target, before);
    const std::vector<std::string> args = {"--as=" + std::to_string(size_t{limit.megabytes} << 20), m_program,
                                           "-pt", m_home / "twelve steps.ldr", target, "driver", "port"};
    const pid_t pid = SpawnProgram(prlimit, args, changes, {"", errors});
    ASSERT_GT(pid, 0);
    const int status = WaitForProgramStatus(pid, std::chrono::seconds(120));
    const std::string said = ReadFileBytes(errors);
    ASSERT_TRUE(status == 0 || status == 1) << "status " << status << " (-1: a signal)\n" << said;
    if (limit.status >= 0) {
      EXPECT_EQ(status, limit.status) << said;
    }
    const std::string pdf = ReadFileBytes(target);
    if (status == 0) {
      EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
      EXPECT_TRUE(PdfCrossReferencesHold(pdf));
      pageCounts.insert(PdfPages(pdf).size());
    } else {
      EXPECT_NE(said.find("not enough memory"), std::string::npos) << said;
      EXPECT_EQ(pdf, before);
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      EXPECT_NE(entry.path().filename().string().back(), '~') << "left behind: " << entry.path();
  }
  // Every file written holds the whole job.
  EXPECT_EQ(pageCounts.size(), 1u);
  EXPECT_GE(*pageCounts.begin(), 7u);
#endif
}

}  // namespace
