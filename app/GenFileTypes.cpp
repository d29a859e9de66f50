// Install tool: writes the desktop entry and the MIME package of the installed program, with the
// texts the program's own registration writes (FileTypeTexts.cpp), so that the two cannot differ.
//
// usage: genfiletypes program folder
//   program  the installed program's absolute path, which the entry starts; a path the entry
//            cannot name (CheckDesktopPath) ends the tool with status 1 and the reason
//   folder   the data folder to write into (applications/ and mime/packages/ below it)
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/FileTypeTexts.h"

namespace {
bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (out) return true;
  std::cerr << "genfiletypes: cannot write " << path.string() << "\n";
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || argv[1][0] != '/') {
    std::cerr << "usage: genfiletypes /absolute/path/of/program folder\n";
    return 2;
  }
  const std::filesystem::path folder = argv[2];
  // A prefix the entry cannot name fails the install: a broken entry would install silently.
  if (const DesktopPathFault fault = CheckDesktopPath(argv[1]); fault != DesktopPathFault::None) {
    std::cerr << "genfiletypes: a desktop entry cannot name the program " << argv[1] << ": its path "
              << (fault == DesktopPathFault::NotUtf8 ? "is not UTF-8 text"
                                                     : "holds a line break or another control character")
              << "; install into another prefix.\n";
    return 1;
  }
  const bool ok = WriteText(folder / kDesktopEntryRelative, DesktopEntryText(argv[1])) &&
                  WriteText(folder / kMimePackageRelative, MimePackageText());
  return ok ? 0 : 1;
}
