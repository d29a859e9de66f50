/*
 * Turns the program's argument list into a CCommandLineInfo. ParseCommandLine walks the words once
 * and sorts each one into the file name, the extra arguments, a known flag with the words it
 * takes, or the unknown flags. KeepRawArguments stores argv in a file-level vector that
 * RawArguments hands out, and MakePathsAbsolute works on an already parsed result.
 */
#include "app/CommandLine.h"

#include "config/StringUtils.h"
#include "platform/Folders.h"

namespace {
// "-x" and "--x" are flags; "-" alone names a file (or standard input, for tools that read it).
bool IsFlag(const std::string& arg, std::string& name) {
  // "-" alone is too short to be a flag, so it stays a file name; "-x" and "--x" both give the
  // name "x".
  if (arg.size() < 2 || arg[0] != '-') return false;
  name = arg.substr(arg[1] == '-' ? 2 : 1);
  // "--" alone leaves an empty name and so is no flag; ParseCommandLine catches it before calling
  // this, as the end of the flags.
  return !name.empty();
}
}  // namespace

CCommandLineInfo ParseCommandLine(const std::vector<std::string>& args) {
  CCommandLineInfo info;
  bool flagsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string name;
    if (!flagsEnded && arg == "--") {
      flagsEnded = true;
      continue;
    }
    // After "--", even a word like "-x" is taken as a file name.
    if (flagsEnded || !IsFlag(arg, name)) {
      if (info.fileName.empty()) {
        info.fileName = arg;
        // A plain file name turns the default New into Open, but a -p or -pt seen earlier keeps
        // its own command.
        if (info.shellCommand == CCommandLineInfo::Shell::New)
          info.shellCommand = CCommandLineInfo::Shell::Open;
      } else {
        info.extraArguments.push_back(arg);
      }
      continue;
    }
    // A flag's arguments are the words that follow it; "-pt" takes four.
    auto take = [&](std::string& into) {
      // The next word is taken whatever it looks like, so "-p -x" prints a file named "-x". At the
      // end of the line the flag sets an error instead, and a later error replaces an earlier one.
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    if (EqualsNoCase(name, "p")) {
      info.shellCommand = CCommandLineInfo::Shell::Print;
      // This overwrites a plain file name seen earlier: "a.ldr -p b.ldr" prints b.ldr.
      if (!take(info.fileName)) info.error = "-p needs a file name";
    } else if (EqualsNoCase(name, "pt")) {
      info.shellCommand = CCommandLineInfo::Shell::PrintTo;
      if (!take(info.fileName) || !take(info.printerName) || !take(info.driverName) ||
          !take(info.portName))
        info.error = "-pt needs a file name, a printer, a driver and a port";
    } else if (EqualsNoCase(name, "dde")) {
      info.shellCommand = CCommandLineInfo::Shell::Dde;
    } else if (EqualsNoCase(name, "Embedding")) {
      info.runEmbedded = true;
      info.showSplash = false;
    } else if (EqualsNoCase(name, "Automation")) {
      info.runAutomated = true;
      info.showSplash = false;
    } else if (EqualsNoCase(name, "Register") || EqualsNoCase(name, "Regserver")) {
      info.shellCommand = CCommandLineInfo::Shell::Register;
    } else if (EqualsNoCase(name, "Unregister") || EqualsNoCase(name, "Unregserver")) {
      info.shellCommand = CCommandLineInfo::Shell::Unregister;
    } else {
      info.unknownFlags.push_back(arg);
    }
  }
  return info;
}

const char* ShellCommandName(CCommandLineInfo::Shell shell) {
  switch (shell) {
    case CCommandLineInfo::Shell::New: return "new";
    case CCommandLineInfo::Shell::Open: return "open";
    case CCommandLineInfo::Shell::Print: return "print";
    case CCommandLineInfo::Shell::PrintTo: return "printto";
    case CCommandLineInfo::Shell::Dde: return "dde";
    case CCommandLineInfo::Shell::Register: return "register";
    case CCommandLineInfo::Shell::Unregister: return "unregister";
  }
  return "?";
}

namespace {
std::vector<std::string> theRawArguments;
}

void KeepRawArguments(int argc, char** argv) {
  // Clearing first makes a second call replace the list; argv[0], the program name, is skipped.
  theRawArguments.clear();
  for (int i = 1; i < argc; ++i) theRawArguments.emplace_back(argv[i]);
}

const std::vector<std::string>& RawArguments() { return theRawArguments; }

bool IsPdfTarget(const std::string& printer) {
  // The name must be longer than ".pdf" itself, so ".pdf" alone stays a printer, while "Out.PDF"
  // counts as a PDF target.
  return printer.size() > 4 && EqualsNoCase(std::string_view(printer).substr(printer.size() - 4), ".pdf");
}

void MakePathsAbsolute(CCommandLineInfo& info) {
  info.fileName = AbsoluteFromStart(info.fileName);
  if (info.shellCommand == CCommandLineInfo::Shell::PrintTo && IsPdfTarget(info.printerName))
    info.printerName = AbsoluteFromStart(info.printerName);
}
