/*
 * Gets a desktop entry's verdict from the external desktop-file-validate tool and splits Exec
 * values into launcher words without the program's own code. DesktopFileReport runs the tool
 * through SpawnAndPoll and reads back the log it wrote. ExecWords works in three passes: it first
 * undoes the backslash escapes, then splits the value into plain or double-quoted words, then
 * resolves the '%' codes in each word.
 */
#include "DesktopEntryCheck.h"

#include <cerrno>
#include <sstream>

#include "platform/Process.h"
#include "support/TestData.h"

std::optional<std::string> DesktopFileReport(const std::string& path) {
  CScratchDir scratch;
  ProcessOptions options;
  options.logPath = scratch / "validate.log";
  const ProcessResult result = SpawnAndPoll({"desktop-file-validate", path}, options);
  // Only a tool that could not be started because it is missing gives nullopt, so a caller can
  // skip instead of failing.
  if (result.end == ProcessResult::End::NotStarted && result.error == ENOENT) return std::nullopt;
  std::string report = ReadFileBytes(options.logPath);
  // A failing run that wrote nothing still yields a non-empty report.
  if (result.Code() != 0 && report.empty()) report = "exit status " + std::to_string(result.Code());
  return report;
}

std::vector<std::string> ExecValues(const std::string& entry) {
  std::vector<std::string> values;
  std::istringstream lines(entry);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("Exec=", 0) == 0) values.push_back(line.substr(5));
  return values;
}

std::optional<std::vector<std::string>> ExecWords(std::string_view exec) {
  std::string value;
  for (size_t i = 0; i < exec.size(); ++i) {
    if (exec[i] != '\\') {
      value += exec[i];
      continue;
    }
    // A trailing backslash has nothing left to escape, so the value is refused.
    if (++i == exec.size()) return std::nullopt;
    switch (exec[i]) {
      case 's':
        value += ' ';
        break;
      case 'n':
        value += '\n';
        break;
      case 't':
        value += '\t';
        break;
      case 'r':
        value += '\r';
        break;
      case '\\':
        value += '\\';
        break;
      default:
        return std::nullopt;
    }
  }
  // This check runs after unescaping, so an escaped \n, \t or \r makes the value fail here too.
  for (char c : value)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;

  const std::string_view reserved = "\t\n\"'\\><~|&;$*?#()`";
  std::vector<std::string> words;
  for (size_t i = 0; i < value.size();) {
    if (value[i] == ' ') {
      ++i;
      continue;
    }
    std::string word;
    if (value[i] == '"') {
      for (++i;; ++i) {
        if (i == value.size()) return std::nullopt;
        if (value[i] == '"') break;
        if (value[i] == '\\') {
          if (++i == value.size() || std::string_view("\"`$\\").find(value[i]) == std::string_view::npos)
            return std::nullopt;
        }
        word += value[i];
      }
      ++i;
      // Text glued to a closing quote, as in "a"b, is refused.
      if (i < value.size() && value[i] != ' ') return std::nullopt;  // the quotes hold the whole word
    } else {
      for (; i < value.size() && value[i] != ' '; ++i) {
        if (reserved.find(value[i]) != std::string_view::npos) return std::nullopt;
        word += value[i];
      }
    }
    words.push_back(word);
  }

  for (std::string& word : words) {
    // A lone field code such as "%f" is kept as it stands.
    if (word.size() == 2 && word[0] == '%' &&
        std::string_view("fFuUick").find(word[1]) != std::string_view::npos)
      continue;
    std::string plain;
    for (size_t i = 0; i < word.size(); ++i) {
      // For "a%%b" the index steps past the second '%', so one '%' is kept; "a%" and "x%f" are
      // refused.
      if (word[i] == '%' && (i + 1 == word.size() || word[++i] != '%')) return std::nullopt;
      plain += word[i];
    }
    word = plain;
  }
  return words;
}
