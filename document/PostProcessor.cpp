/*
 * Turns a post processor's template and an exported file's path into something to run: an argument
 * vector for a direct start, or a shell command line plus its positional parameters.
 * SplitExportPath feeds PlaceHolderValues, which gives the four values behind %0-%3. For a direct
 * start, SplitArguments cuts the template into words and ExpandTemplate fills in each word. For
 * the shell, ExpandShellTemplate rewrites each place holder into a ${1}..${4} reference, and
 * PostProcessorShellParameters supplies the matching values. ShellQuote protects the program name
 * and, through JoinArguments, each word of a line written to the log.
 */
#include "document/PostProcessor.h"

#include <cstring>

void SplitExportPath(const std::string& path, std::string& folder, std::string& name, std::string& extension) {
  // Example: "/tmp/a.b.step" gives folder "/tmp/", file "a.b.step", the last dot at 3, so name
  // "a.b" and extension "step"; a path with no '/' gets an empty folder.
  const size_t slash = path.rfind('/');
  folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = file.rfind('.');
  // A leading dot names a hidden file, not an extension.
  if (dot == std::string::npos || dot == 0) {
    name = file;
    extension.clear();
  } else {
    name = file.substr(0, dot);
    extension = file.substr(dot + 1);
  }
}

std::string ShellQuote(const std::string& text) {
  static const char* const kSafe =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-./+,:=@%";
  bool safe = !text.empty();
  for (char c : text)
    if (!std::strchr(kSafe, c) || c == '\0') safe = false;
  if (safe) return text;
  // Each embedded quote closes the quoted run, adds an escaped quote and reopens it: "it's"
  // becomes 'it'\''s'; the empty string is never safe, so it becomes ''.
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

std::vector<std::string> SplitArguments(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote)
        quote = 0;
      else if (c == '\\' && quote == '"' && i + 1 < text.size() && std::strchr("\"\\$`", text[i + 1]))
        word += text[++i];
      else
        word += c;
    } else if (c == ' ' || c == '\t' || c == '\n') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else if (c == '\'' || c == '"') {
      // Opening a quote starts a word even if it stays empty, so "" alone yields one empty
      // argument.
      quote = c;
      inWord = true;
    } else if (c == '\\' && i + 1 < text.size()) {
      word += text[++i];
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

namespace {

// The four values the place holders stand for; %4-%7 repeat %0-%3.
std::vector<std::string> PlaceHolderValues(const std::string& path) {
  std::string folder, name, extension;
  SplitExportPath(path, folder, name, extension);
  return {path, folder, name, folder + name};
}

}  // namespace

std::string ExpandTemplate(const std::string& text, const std::string& path) {
  const std::vector<std::string> values = PlaceHolderValues(path);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    // Example with path "/x/m.step": "%2.png" gives "m.png", "%5" gives values[1] "/x/", and "%%"
    // gives "%".
    const char c = text[++i];
    if (c >= '0' && c <= '7')
      out += values[(c - '0') % 4];
    else
      out += c;
  }
  return out;
}

// Each place holder becomes a reference to a positional parameter of the shell, written so that it
// is one word in whatever quotes the user put around it: the value itself never becomes command
// text, so nothing in a file name can run.
std::string ExpandShellTemplate(const std::string& text) {
  std::string out;
  char quote = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The place holder test runs before the quote tracking, so a '%' always consumes the character
    // after it, even a quote.
    if (c == '%' && i + 1 < text.size()) {
      const char next = text[++i];
      if (next >= '0' && next <= '7') {
        const std::string ref = "${" + std::to_string((next - '0') % 4 + 1) + "}";
        if (quote == '"')
          out += ref;
        else if (quote == '\'')
          out += "'\"" + ref + "\"'";
        else
          out += "\"" + ref + "\"";
      } else {
        out += next;
      }
      continue;
    }
    out += c;
    // An escaped character is copied with its backslash and never toggles the quote state, so \"
    // outside quotes does not open one.
    if (c == '\\' && quote != '\'' && i + 1 < text.size()) {
      out += text[++i];
    } else if (quote == 0 && (c == '\'' || c == '"')) {
      quote = c;
    } else if (quote == c) {
      quote = 0;
    }
  }
  return out;
}

std::string ExpandPostProcessorCommand(const std::string& program, const std::string& parameters) {
  return ShellQuote(program) + " " + ExpandShellTemplate(parameters);
}

std::vector<std::string> PostProcessorShellParameters(const std::string& path) { return PlaceHolderValues(path); }

std::vector<std::string> ExpandPostProcessorArguments(const std::string& program, const std::string& parameters,
                                                      const std::string& path) {
  std::vector<std::string> argv{program};
  for (const std::string& word : SplitArguments(parameters)) argv.push_back(ExpandTemplate(word, path));
  return argv;
}

std::string JoinArguments(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& word : argv) {
    if (!line.empty()) line += ' ';
    line += ShellQuote(word);
  }
  return line;
}
