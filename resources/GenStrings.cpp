// Build tool: turns strings.txt (lines "id<TAB>Name<TAB>text", text with C escapes, '#' comments)
// into a C++ source holding the table sorted by id, and a header naming every id once
// (kString<Name>), so that no source file declares a string id of its own.
#include <iostream>
#include <string>
#include <vector>

#include "StringsFile.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: genstrings strings.txt out.cpp out.h\n";
    return 2;
  }
  std::vector<StringsRow> rows;
  std::string error;
  if (!ReadStringsFile(argv[1], rows, error)) {
    std::cerr << "genstrings: " << error << "\n";
    return 1;
  }
  std::string out = "// Generated from resources/strings.txt: do not edit.\n#include <cstddef>\n"
                    "struct StringTableEntry { unsigned id; const char* text; };\n"
                    "extern const StringTableEntry kStringTable[];\n"
                    "extern const std::size_t kStringTableSize;\n"
                    "const StringTableEntry kStringTable[] = {\n";
  for (const StringsRow& row : rows) out += "  {" + std::to_string(row.id) + "u, \"" + row.text + "\"},\n";
  out += "  {0u, nullptr}};\nconst std::size_t kStringTableSize = " + std::to_string(rows.size()) + ";\n";
  std::string header = "// Generated from resources/strings.txt: do not edit. The ids of the string table.\n"
                       "#pragma once\n\n";
  for (const StringsRow& row : rows)
    header += "inline constexpr unsigned kString" + row.name + " = " + std::to_string(row.id) + "u;\n";
  return WriteIfChanged(argv[2], out) && WriteIfChanged(argv[3], header) ? 0 : 1;
}
