// Install tool: writes the desktop entry and the MIME package of the installed program, with the
// texts the program's own registration writes (FileTypeTexts.cpp), so that the two cannot differ.
//
// usage: genfiletypes program folder
//   program  the installed program's absolute path, which the entry starts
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
  const bool ok = WriteText(folder / kDesktopEntryRelative, DesktopEntryText(argv[1])) &&
                  WriteText(folder / kMimePackageRelative, MimePackageText());
  return ok ? 0 : 1;
}
