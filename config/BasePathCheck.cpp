/*
 * Checks that a folder typed as the parts library's base holds a usable library, and turns each
 * outcome into a status code with a message for every code. CheckBasePath expands a leading home
 * marker and trims trailing slashes. It then asks the path resolver for the P and Parts folders
 * and the stud primitive, and writes the normalised folder out only when every test passes.
 */
#include "config/BasePathCheck.h"

#include <cstdio>
#include <cstdlib>

#include "config/PathResolver.h"
#include "platform/Folders.h"
#include "platform/RegularFile.h"
#include "platform/StringTable.h"

int CheckBasePath(const std::string& path, std::string* normalised) {
  std::string folder = path;
  // A leading "~" is the home folder, as typed in a shell.
  const char* home = std::getenv("HOME");
  // Only "~" or "~/..." is expanded, never "~name". With HOME "/home/u/" and "~/ldraw/", base
  // becomes "/home/u" and rest "/ldraw/", giving "/home/u/ldraw/" before the trim below.
  if ((folder == "~" || folder.rfind("~/", 0) == 0) && home && *home) {
    std::string base = home, rest = folder.substr(1);
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // A HOME of "/" turns "~/x" into "/x" rather than "//x", while a bare "~" stays "/".
    folder = (base == "/" && !rest.empty()) ? rest : base + rest;
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // Only absolute folders pass, so a "~" left unexpanded for lack of HOME fails here.
  if (folder.empty() || folder[0] != '/') return kBasePathInvalidInput;
  // The listings may predate a library that was just unpacked or chosen.
  CPathResolver resolver;
  std::string p = resolver.Resolve(folder, "P");
  std::string parts = resolver.Resolve(folder, "Parts");
  if (p.empty() || parts.empty() || !IsDirectory(p) || !IsDirectory(parts)) return kBasePathNoFolders;
  std::string stud = resolver.Resolve(folder, "P\\Stud.dat");
  if (!IsReadableFile(stud)) return kBasePathNoLibrary;
  if (normalised) *normalised = folder;
  return kBasePathOk;
}

const char* BasePathStatusText(int code) {
  switch (code) {
    case kBasePathOk: return N_("OK!");
    case kBasePathInvalidInput: return N_("Invalid input (possibly drive missing)!");
    case kBasePathNoFolders: return N_("Invalid path (no Parts and/or P dir found)!");
    case kBasePathNoLibrary: return N_("LDraw/LEdit package not installed!");
    default: return N_("Unknown status (error)!");
  }
}
