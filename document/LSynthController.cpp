/*
 * Reads the [LSYNTH] section of an ini file to find the LSynth folder and its named commands. It
 * checks that the lsynthcp executable under that folder can be run, inserts a chosen command as
 * comment parts into a model, and runs that executable on an input and an output file. Every
 * method shares one process-wide LSynthState. Once the configuration has been read and found
 * unavailable, AddSynthBlock and Run only show the configuration message and return 0, until
 * ResetState clears the state. Answering No to that message silences it until ResetState.
 */
#include "document/LSynthController.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "config/IniFile.h"
#include "config/Tracer.h"
#include "model/QvCommentPart.h"
#include "model/QvFile.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/Prompt.h"
#include "resources/StringIds.h"

namespace {

// Process-wide, as at program start.
struct LSynthState {
  // Set by the first of IsAvailable, AddSynthBlock or Run; from then on IsAvailable returns the
  // cached `available` instead of reading again.
  bool configRead = false;
  // Cleared on every failure path; set true only by IsAvailable or Run once the executable passes
  // the access check.
  bool available = false;
  bool showMessage = true;
  // Once true, Run skips the access check on later calls.
  bool executableFound = false;
  // The %Path value, cleared before each read; empty means the path is not defined.
  std::string folder;
  // Empty makes ReadSection use a default-constructed CIniFile.
  std::string iniPath;
  std::string iniName;  // the ini file last read, as the log names it
  // Called by AddSynthBlock with the command names; a negative or out-of-range index inserts
  // nothing, and so does an unset chooser.
  CLSynthController::Chooser chooser;
};

// A function-local static: created on first use and shared by every method here.
LSynthState& State() {
  static LSynthState state;
  return state;
}

// Empty or all-whitespace input gives an empty string; "  a b \r" gives "a b".
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Case-insensitive prefix test: text shorter than the prefix fails, so "%PATH=x" and "%path =x"
// match "%Path" but "%Pa" does not.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= text.size() || std::toupper(static_cast<unsigned char>(text[i])) !=
                                std::toupper(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

// Any line beginning with "%Path" in any case counts, whatever follows it.
bool IsPathLine(const std::string& line) { return StartsWithNoCase(line, "%Path"); }

// The lines of [LSYNTH]; false when the section is missing or empty.
bool ReadSection(std::vector<std::string>& lines) {
  CIniFile ini = State().iniPath.empty() ? CIniFile() : CIniFile(State().iniPath);
  // Recorded before the section is searched, so the error messages name the file even when the
  // section is missing.
  State().iniName = ini.GetName();
  const int count = ini.FindSection("LSYNTH");
  std::string line;
  // Reads at most the count FindSection reports, stopping early when NextLine fails.
  for (int i = 0; i < count && ini.NextLine(line); ++i) lines.push_back(line);
  return !lines.empty();
}

const char* IniName() { return State().iniName.c_str(); }

// The text after the first '=', trimmed, with one leading and one trailing quote dropped: `%Path =
// "/opt/ls"` gives /opt/ls. A line without '=' gives an empty value, which ReadPath reports as an
// undefined path.
std::string PathValue(const std::string& line) {
  const size_t equal = line.find('=');
  std::string value = Trim(equal == std::string::npos ? std::string() : line.substr(equal + 1));
  if (!value.empty() && value.front() == '"') value.erase(0, 1);
  if (!value.empty() && value.back() == '"') value.pop_back();
  return value;
}

}  // namespace

CLSynthController::~CLSynthController() = default;

void CLSynthController::SetChooser(Chooser chooser) { State().chooser = std::move(chooser); }
void CLSynthController::SetIniPath(const std::string& path) { State().iniPath = path; }

// The chooser, the ini path and the last ini name are kept.
void CLSynthController::ResetState() {
  LSynthState& s = State();
  s.configRead = s.available = s.executableFound = false;
  s.showMessage = true;
  s.folder.clear();
}

// "/opt/ls" and "/opt/ls/" both give "/opt/ls/bin/lsynthcp".
std::string CLSynthController::ExecutablePath(const std::string& folder) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + "bin/lsynthcp";
}

int CLSynthController::ClassifyLine(const std::string& text) { return CQvFile::ClassifyLSynthLine(text); }

// Answering Yes keeps the message for later failures; No suppresses it until ResetState.
void CLSynthController::ShowConfigurationMessage() {
  if (!State().showMessage) return;
  if (ShowMessageId(kStringLSynthConfigMissing, PromptButtons::YesNo, PromptIcon::Stop) == PromptAnswer::No)
    State().showMessage = false;
}

// Returns true without setting `available`; the caller decides that after checking the executable.
bool CLSynthController::ReadPath(bool showMessage) {
  LSynthState& s = State();
  std::vector<std::string> lines;
  if (!ReadSection(lines)) {
    theTracer.Printf("ERROR: Section %s not found in %s!\n", "LSYNTH", IniName());
    if (showMessage) ShowConfigurationMessage();
    s.available = false;
    return false;
  }
  // Cleared so that the folder of an earlier read does not survive a section without a %Path line;
  // only the first %Path line is used.
  s.folder.clear();
  for (const std::string& line : lines)
    if (IsPathLine(line)) {
      s.folder = PathValue(line);
      break;
    }
  if (s.folder.empty()) {
    theTracer.Printf("ERROR: Path to LSynth not defined in %s!\n", IniName());
    if (showMessage) ShowConfigurationMessage();
    s.available = false;
    return false;
  }
  return true;
}

// The first call reads the path without a message and tests it for execute permission. Later calls
// return the cached answer until ResetState, even if the ini file or the executable changes.
int CLSynthController::IsAvailable() {
  LSynthState& s = State();
  if (s.configRead) return s.available ? 1 : 0;
  s.configRead = true;
  if (!ReadPath(false)) return 0;
  s.executableFound = ::access(ExecutablePath(s.folder).c_str(), X_OK) == 0;
  if (!s.executableFound) theTracer.Printf("ERROR: LSynth not found at path defined in %s!\n", IniName());
  s.available = s.executableFound;
  return s.available ? 1 : 0;
}

// Appends to `commands`. Each non-%Path line is split at its first '=', so "Name = text" gives
// name "Name" and command "text". Lines without '=' or with an empty side are logged and skipped.
// The result is true even when none is valid; AddSynthBlock checks for that.
bool CLSynthController::ReadCommands(std::vector<LSynthCommand>& commands) {
  std::vector<std::string> lines;
  if (!ReadSection(lines)) {
    theTracer.Printf("ERROR: Section %s not found in %s!\n", "LSYNTH", IniName());
    return false;
  }
  for (const std::string& line : lines) {
    if (IsPathLine(line)) continue;
    const size_t equal = line.find('=');
    LSynthCommand c;
    if (equal != std::string::npos) {
      c.name = Trim(line.substr(0, equal));
      c.command = Trim(line.substr(equal + 1));
    }
    if (c.name.empty() || c.command.empty()) {
      theTracer.Printf("ERROR: Bad definition in LSYNTH section of %s!\n", IniName());
      continue;
    }
    commands.push_back(c);
  }
  return true;
}

// Needs only the commands of the section, not the executable.
int CLSynthController::AddSynthBlock(CQvFile& model) {
  LSynthState& s = State();
  if (s.configRead && !s.available) {
    ShowConfigurationMessage();
    return 0;
  }
  s.configRead = true;
  std::vector<LSynthCommand> commands;
  if (!ReadCommands(commands)) {
    ShowConfigurationMessage();
    s.available = false;
    return 0;
  }
  if (commands.empty()) {
    theTracer.Printf("ERROR: No commands in LSYNTH section of %s!\n", IniName());
    ShowConfigurationMessage();
    s.available = false;
    return 0;
  }
  std::vector<std::string> names;
  for (const LSynthCommand& c : commands) names.push_back(c.name);
  const int chosen = s.chooser ? s.chooser(names) : -1;
  // Cancelling or a bad index returns 0 without touching the availability state.
  if (chosen < 0 || static_cast<size_t>(chosen) >= commands.size()) return 0;

  const std::string& command = commands[static_cast<size_t>(chosen)].command;
  auto insert = [&model](const std::string& text) {
    const size_t index = model.Insert(std::make_unique<CQvCommentPart>(text), -1, 1);
    // Each inserted part becomes the only selection.
    model.SelectOnly(static_cast<int32_t>(index));
  };
  insert(command);
  std::string upper = command;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // rfind at position 0 is a prefix test on the upper-cased copy. A command starting with "begin"
  // in any case is inserted alone; any other command is followed by SYNTH SHOW and SYNTH END,
  // giving three parts.
  if (upper.rfind("BEGIN", 0) != 0) {
    insert("SYNTH SHOW");
    insert("SYNTH END");
  }
  return 1;
}

// Rereads the path on every call, showing the message on failure. Returns 1 only when the process
// returns 0.
int CLSynthController::Run(const std::string& input, const std::string& output) {
  LSynthState& s = State();
  if (s.configRead && !s.available) {
    ShowConfigurationMessage();
    return 0;
  }
  s.configRead = true;
  if (!ReadPath(true)) return 0;
  const std::string program = ExecutablePath(s.folder);
  // A check passed earlier by IsAvailable or Run is not repeated, even if the folder read just now
  // differs.
  if (!s.executableFound) {
    s.executableFound = ::access(program.c_str(), X_OK) == 0;
    if (!s.executableFound) {
      theTracer.Printf("ERROR: LSynth not found at path defined in %s!\n", IniName());
      theTracer.Printf("       The path checked was '%s'.\n", program.c_str());
      ShowConfigurationMessage();
      s.available = false;
      return 0;
    }
    s.available = true;
  }
  return RunProcess({program, input, output}) == 0 ? 1 : 0;
}
