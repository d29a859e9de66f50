#include "app/FileTypeTexts.h"

#include <utility>

#include "app/ProgramIcons.h"

namespace {
// Desktop-entry quoting: a path with blanks or reserved characters goes in double quotes.
std::string QuoteExec(const std::string& path) {
  if (path.find_first_of(" \t\n\"'\\><~|&;$*?#()`") == std::string::npos) return path;
  std::string quoted = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}
}  // namespace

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
  const std::string program = QuoteExec(programPath);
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
