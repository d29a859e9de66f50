#pragma once
// The icons of the program and of its model files, built into the program from resources/icons:
// the main window takes them from here wherever the program runs from, and the file-type
// registration installs them for the desktop.
#include <span>

inline constexpr const char* kProgramIconName = "plandor";
inline constexpr const char* kDocumentIconName = "plandor-document";
// The edges of the PNG sizes, those of the desktop's icon theme.
inline constexpr int kProgramIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

struct IconFile {
  const char* name;  // kProgramIconName or kDocumentIconName
  int size;          // edge in pixels; 0 for the scalable drawing (SVG)
  std::span<const unsigned char> bytes;
};

// Every size of both icons, each with its scalable drawing.
std::span<const IconFile> ProgramIconFiles();
