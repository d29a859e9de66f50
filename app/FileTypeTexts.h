#pragma once
// What associates model files with the program on the desktop: a shared-mime-info package that
// declares the ".ldr" and ".mpd" types with the model files' icon, and a desktop entry with the
// program's icon that opens and prints them. The registration writes both into the user's data
// folder for the program as it runs; the install writes the same texts, made by a build tool from
// this code (GenFileTypes.cpp), into the installed tree for the installed program.
#include <string>

inline constexpr const char* kLdrMimeType = "application/x-ldraw";
inline constexpr const char* kMpdMimeType = "application/x-multi-part-ldraw";

// The places of both files below a data folder (~/.local/share, <prefix>/share).
inline constexpr const char* kMimePackageRelative = "mime/packages/plandor.xml";
inline constexpr const char* kDesktopEntryRelative = "applications/plandor.desktop";

std::string MimePackageText();
// The entry for the program at this absolute path.
std::string DesktopEntryText(const std::string& programPath);
