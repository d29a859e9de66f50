#include "app/FileTypeTexts.h"

#include <utility>

#include "app/ProgramIcons.h"
#include "platform/CleanText.h"

namespace {
// A word of an Exec value with one of these goes in double quotes.
constexpr const char* kReservedInExec = " \t\n\"'\\><~|&;$*?#()`";
// Inside the quotes these take a backslash before them.
bool EscapedInQuotes(char c) { return c == '"' || c == '`' || c == '$' || c == '\\'; }

// The program's path as the first word of an Exec value, by three rules, innermost first: a path
// with blanks or characters a shell would read goes in double quotes, with EscapedInQuotes
// characters escaped inside them; a '%' is doubled, as a single one starts a field code; then,
// as in every value of the entry, each '\' is written twice (a '\' in the path becomes four).
std::string ExecWord(const std::string& path) {
  const bool quoted = path.find_first_of(kReservedInExec) != std::string::npos;
  std::string word = quoted ? "\"" : "";
  for (char c : path) {
    if (quoted && EscapedInQuotes(c)) word += '\\';
    word += c;
    if (c == '%') word += '%';
  }
  if (quoted) word += '"';
  std::string value;
  for (char c : word) value += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return value;
}
}  // namespace

DesktopPathFault CheckDesktopPath(std::string_view programPath) {
  if (IsCleanText(programPath, false)) return DesktopPathFault::None;
  // Text that is UTF-8 once the control characters are gone fails only for them.
  std::string rest;
  for (char c : programPath)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) rest += c;
  return IsCleanText(rest, false) ? DesktopPathFault::ControlCharacter : DesktopPathFault::NotUtf8;
}

std::string MimePackageText() {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
  for (auto [type, glob] : {std::pair{kLdrMimeType, "*.ldr"}, std::pair{kMpdMimeType, "*.mpd"}}) {
    text += std::string("  <mime-type type=\"") + type + "\">\n";
    text += "    <comment>Plandor Document</comment>\n";
    // The model files' own icon, also as the generic one: the toolkit looks every name up in the
    // desktop's theme before it tries the icon theme ours is installed in, so a generic name the
    // theme has (a text or an application file's) would always win over ours.
    text += std::string("    <icon name=\"") + kDocumentIconName + "\"/>\n";
    text += std::string("    <generic-icon name=\"") + kDocumentIconName + "\"/>\n";
    text += std::string("    <glob pattern=\"") + glob + "\"/>\n";
    text += "  </mime-type>\n";
  }
  return text + "</mime-info>\n";
}

std::string DesktopEntryText(const std::string& programPath) {
  const std::string program = ExecWord(programPath);
  // Print prints the file as the command line's p flag does, without asking for a printer.
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Plandor\n"
         "Comment=Plandor Document\n"
         "Icon=" + std::string(kProgramIconName) + "\n"
         "Exec=" + program + " %f\n"
         "Terminal=false\n"
         "Categories=Graphics;3DGraphics;\n"
         "MimeType=" + kLdrMimeType + ";" + kMpdMimeType + ";\n"
         "Actions=Print;\n"
         "\n"
         "[Desktop Action Print]\n"
         "Name=Print\n"
         "Exec=" + program + " -p %f\n";
}

std::string DesktopExecProgram(std::string_view exec) {
  // The rules of ExecWord undone, outermost first: the value's escapes, the doubled '%' (a
  // launcher reads the field codes before it splits the words), the quotes.
  std::string value;
  for (size_t i = 0; i < exec.size(); ++i) {
    if (exec[i] != '\\' || i + 1 == exec.size()) {
      value += exec[i];
      continue;
    }
    // \s \n \t \r \\; an escape the values do not know stays as it is.
    const char next = exec[++i];
    const size_t known = std::string_view("sntr\\").find(next);
    if (known == std::string_view::npos) value += '\\';
    value += known == std::string_view::npos ? next : " \n\t\r\\"[known];
  }
  std::string words;
  for (size_t i = 0; i < value.size(); ++i) {
    words += value[i];
    if (value[i] == '%' && i + 1 < value.size() && value[i + 1] == '%') ++i;
  }
  size_t i = words.find_first_not_of(' ');
  if (i == std::string::npos) return {};
  if (words[i] != '"') return words.substr(i, words.find(' ', i) - i);
  std::string program;
  for (++i; i < words.size() && words[i] != '"'; ++i) {
    if (words[i] == '\\' && i + 1 < words.size() && EscapedInQuotes(words[i + 1])) ++i;
    program += words[i];
  }
  return program;
}
