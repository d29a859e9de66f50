#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "platform/Folders.h"

namespace {
using Shell = CCommandLineInfo::Shell;

struct Case {
  std::vector<std::string> args;
  Shell shell;
  std::string file;
  bool splash;
  size_t unknown;
  bool error;
};

TEST(CommandLine, Table) {
  const Case cases[] = {
      {{}, Shell::New, "", true, 0, false},
      {{"a.ldr"}, Shell::Open, "a.ldr", true, 0, false},
      // An absolute path is a file, never a flag.
      {{"/home/u/a.ldr"}, Shell::Open, "/home/u/a.ldr", true, 0, false},
      {{"-p", "a.ldr"}, Shell::Print, "a.ldr", true, 0, false},
      {{"-P", "/m/a.mpd"}, Shell::Print, "/m/a.mpd", true, 0, false},
      {{"-pt", "a.ldr", "prn", "drv", "port"}, Shell::PrintTo, "a.ldr", true, 0, false},
      {{"-pt", "a.ldr", "prn"}, Shell::PrintTo, "a.ldr", true, 0, true},
      {{"-p"}, Shell::Print, "", true, 0, true},
      {{"-Embedding"}, Shell::New, "", false, 0, false},
      {{"--automation", "a.ldr"}, Shell::Open, "a.ldr", false, 0, false},
      {{"-register"}, Shell::Register, "", true, 0, false},
      {{"-Regserver"}, Shell::Register, "", true, 0, false},
      {{"-unregister"}, Shell::Unregister, "", true, 0, false},
      {{"-UNREGSERVER"}, Shell::Unregister, "", true, 0, false},
      {{"-dde"}, Shell::Dde, "", true, 0, false},
      {{"-x", "a.ldr", "--verbose"}, Shell::Open, "a.ldr", true, 2, false},
      // "--" ends the flags: a file named like a flag can still be opened.
      {{"--", "-odd.ldr"}, Shell::Open, "-odd.ldr", true, 0, false},
      // A lone "-" is not a flag.
      {{"-"}, Shell::Open, "-", true, 0, false},
  };
  for (const Case& c : cases) {
    std::string label;
    for (const auto& a : c.args) label += a + " ";
    CCommandLineInfo info = ParseCommandLine(c.args);
    EXPECT_EQ(info.shellCommand, c.shell) << label;
    EXPECT_EQ(info.fileName, c.file) << label;
    EXPECT_EQ(info.showSplash, c.splash) << label;
    EXPECT_EQ(info.unknownFlags.size(), c.unknown) << label;
    EXPECT_EQ(!info.error.empty(), c.error) << label;
  }
}

TEST(CommandLine, PrintToKeepsPrinterDriverAndPort) {
  CCommandLineInfo info = ParseCommandLine({"-pt", "m.ldr", "Laser 1", "drv", "lp0"});
  EXPECT_EQ(info.printerName, "Laser 1");
  EXPECT_EQ(info.driverName, "drv");
  EXPECT_EQ(info.portName, "lp0");
}

TEST(CommandLine, SecondFileIsKeptAsExtraArgument) {
  CCommandLineInfo info = ParseCommandLine({"a.ldr", "b.ldr"});
  EXPECT_EQ(info.fileName, "a.ldr");
  EXPECT_EQ(info.extraArguments, (std::vector<std::string>{"b.ldr"}));
  EXPECT_STREQ(ShellCommandName(info.shellCommand), "open");
}
}  // namespace

// A file name in another encoding than UTF-8 reaches the parser byte for byte, as main() got it.
TEST(CommandLine, AFileNameThatIsNotUtf8IsKeptAsItsBytes) {
  char program[] = "plandor", flag[] = "-p", name[] = "tr\xe9" "ck.mpd";
  char* argv[] = {program, flag, name};
  KeepRawArguments(3, argv);
  ASSERT_EQ(RawArguments(), (std::vector<std::string>{"-p", "tr\xe9" "ck.mpd"}));
  EXPECT_EQ(ParseCommandLine(RawArguments()).fileName, "tr\xe9" "ck.mpd");
  KeepRawArguments(1, argv);
  EXPECT_TRUE(RawArguments().empty());
}

namespace {
// Opening the model changes the current folder: the command line's paths are fixed before.
TEST(CommandLine, PathsBecomeAbsoluteBelowTheStartFolder) {
  const std::string start = GetStartDirectory();
  CCommandLineInfo info = ParseCommandLine({"-pt", "models/a.mpd", "out/Pages.PDF", "drv", "port"});
  MakePathsAbsolute(info);
  EXPECT_EQ(info.fileName, start + "models/a.mpd");
  EXPECT_EQ(info.printerName, start + "out/Pages.PDF");
  // A printer's name is no path; an absolute path stays as it is.
  info = ParseCommandLine({"-pt", "/m/a.ldr", "Office Laser", "drv", "port"});
  MakePathsAbsolute(info);
  EXPECT_EQ(info.fileName, "/m/a.ldr");
  EXPECT_EQ(info.printerName, "Office Laser");
  info = ParseCommandLine({});
  MakePathsAbsolute(info);
  EXPECT_EQ(info.fileName, "");
  for (const auto& [printer, pdf] : std::vector<std::pair<std::string, bool>>{
           {"a.pdf", true}, {"A.Pdf", true}, {".pdf", false}, {"pdf", false}, {"Laser", false}, {"x.pdfs", false}})
    EXPECT_EQ(IsPdfTarget(printer), pdf) << printer;
}
}  // namespace
