#pragma once
// What associates model files with the program on the desktop: a shared-mime-info package that
// declares the ".ldr" and ".mpd" types with the model files' icon, and a desktop entry with the
// program's icon that opens and prints them. The registration writes both into the user's data
// folder for the program as it runs; the install writes the same texts, made by a build tool from
// this code (GenFileTypes.cpp), into the installed tree for the installed program.
//
// The program's path is the only text of the entry that is not ours (the MIME package names none),
// so it alone is escaped; a path that an entry cannot hold is refused before anything is written.
#include <string>
#include <string_view>

inline constexpr const char* kLdrMimeType = "application/x-ldraw";
inline constexpr const char* kMpdMimeType = "application/x-multi-part-ldraw";

// The places of both files below a data folder (~/.local/share, <prefix>/share).
inline constexpr const char* kMimePackageRelative = "mime/packages/plandor.xml";
inline constexpr const char* kDesktopEntryRelative = "applications/plandor.desktop";

// Why a desktop entry cannot name a program path. An entry's values are UTF-8 text without control
// characters: a folder named with a line break or a tab, or in another encoding, cannot be written.
enum class DesktopPathFault { None, ControlCharacter, NotUtf8 };
DesktopPathFault CheckDesktopPath(std::string_view programPath);

std::string MimePackageText();
// The entry for the program at this absolute path, which CheckDesktopPath passes.
std::string DesktopEntryText(const std::string& programPath);
// The program that an entry's Exec value starts (its first word), every escape undone: those of
// the entry's values, the doubled '%' and the quotes.
std::string DesktopExecProgram(std::string_view exec);
