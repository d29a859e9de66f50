/*
 * Writes, checks and removes the desktop's association of model files with the program, all below
 * XDG data folders. DefaultPlaces reads the environment and /proc/self/exe, and every written path
 * derives from dataHome. The checks read the entry and the MIME package from the user's folder
 * first, then from the system folders, and the first folder holding a file decides. Register
 * validates the program path, then writes the icons, the MIME package and the desktop entry in
 * that order, touches the icon theme folder and runs the updaters. CheckFileTypeRegistration ties
 * this to start-up with a question to the user.
 */
#include "app/FileTypes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string_view>

#include "app/ProgramIcons.h"
#include "config/StringUtils.h"
#include "config/Tracer.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {
constexpr const char* kIconThemeRelative = "icons/hicolor";

// Where an icon file goes in the icon theme: the program's among the applications, the model
// files' among the file types, each size in its own folder, the drawing under "scalable".
std::string IconRelative(const IconFile& icon) {
  // A size of 0 marks the scalable drawing. Size 48 of the program's icon gives
  // "icons/hicolor/48x48/apps/<name>.png", and any other icon goes under "mimetypes".
  const std::string folder = icon.size == 0 ? std::string("scalable")
                                            : std::to_string(icon.size) + "x" + std::to_string(icon.size);
  const bool program = std::string_view(icon.name) == kProgramIconName;
  return std::string(kIconThemeRelative) + "/" + folder + (program ? "/apps/" : "/mimetypes/") + icon.name +
         (icon.size == 0 ? ".svg" : ".png");
}

// Trailing slashes are stripped, but a lone "/" is kept, so joining with "/" never doubles a
// slash: "/home/u/" becomes "/home/u".
std::string WithoutSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Desktop and type files are small; a FIFO or a device there must not hold up the start.
std::string ReadWholeFile(const std::string& path) {
  std::string text;
  // Reading is capped at 1 MiB (1u << 20). A failed read or a file that is not regular yields an
  // empty string, which the checks treat as absent and move on to the next folder.
  return ReadRegularFile(path, text, 1u << 20) ? text : std::string();
}

bool WriteWholeFile(const std::string& path, std::string_view text) {
  std::filesystem::path target(path);
  // Parent folders are created first, because the atomic file needs its folder to exist. The
  // result rests on Open and Commit, and a failure logs the file's FailureText.
  if (!MakeDirectories(target.parent_path().string())) return false;
  CAtomicFile file;
  FILE* f = file.Open(path);
  if (f) std::fwrite(text.data(), 1, text.size(), f);
  if (f && file.Commit()) return true;
  theTracer.Printf("ERROR: %s\n", file.FailureText().c_str());
  return false;
}

void LogCheck(const std::string& key, bool ok) {
  if (ok)
    theTracer.Printf("File type registration check: %s is registered.\n", key.c_str());
  else
    theTracer.Printf("File type registration check: %s not (properly) registered!\n", key.c_str());
}
}  // namespace

FileTypePlaces CFileTypeRegistration::DefaultPlaces() {
  FileTypePlaces places;
  // XDG_DATA_HOME is used only when it is absolute, else HOME/.local/share. When neither applies,
  // dataHome stays empty, and Register then writes nothing.
  if (const char* d = std::getenv("XDG_DATA_HOME"); d && *d == '/')
    places.dataHome = d;
  else if (const char* h = std::getenv("HOME"); h && *h)
    places.dataHome = std::string(h) + "/.local/share";
  std::string dirs = "/usr/local/share:/usr/share";
  if (const char* d = std::getenv("XDG_DATA_DIRS"); d && *d) dirs = d;
  std::stringstream list(dirs);
  // Empty and relative entries are dropped: "/a::b:/c" yields "/a" and "/c".
  for (std::string dir; std::getline(list, dir, ':');)
    if (!dir.empty() && dir[0] == '/') places.dataDirs.push_back(dir);
  std::error_code ec;
  // On error programPath stays empty, which CheckFileTypeRegistration reports as an internal
  // error.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) places.programPath = exe.string();
  return places;
}

std::string CFileTypeRegistration::MimeFilePath() const {
  return WithoutSlash(m_places.dataHome) + "/" + kMimePackageRelative;
}

std::string CFileTypeRegistration::DesktopFilePath() const {
  return WithoutSlash(m_places.dataHome) + "/" + kDesktopEntryRelative;
}

std::vector<std::string> CFileTypeRegistration::SearchFolders() const {
  std::vector<std::string> folders;
  // User folder first, then the system folders in listed order. Since the checks stop at the first
  // non-empty file, a user's file shadows the system's.
  if (!m_places.dataHome.empty()) folders.push_back(WithoutSlash(m_places.dataHome));
  for (const std::string& dir : m_places.dataDirs) folders.push_back(WithoutSlash(dir));
  return folders;
}

std::string CFileTypeRegistration::MimeText() const { return MimePackageText(); }

std::string CFileTypeRegistration::DesktopText() const { return DesktopEntryText(m_places.programPath); }

std::vector<std::string> CFileTypeRegistration::IconFilePaths() const {
  std::vector<std::string> paths;
  // The paths follow ProgramIconFiles' order, and Register pairs them with the icon bytes by
  // index.
  for (const IconFile& icon : ProgramIconFiles())
    paths.push_back(WithoutSlash(m_places.dataHome) + "/" + IconRelative(icon));
  return paths;
}

bool CFileTypeRegistration::CheckDesktopEntry() const {
  const std::string key = "plandor.desktop";
  for (const std::string& folder : SearchFolders()) {
    std::string text = ReadWholeFile(folder + "/" + kDesktopEntryRelative);
    if (text.empty()) continue;
    // The entry must start this program (the path may be followed by its arguments).
    std::istringstream lines(text);
    // An entry written before the program had an icon is renewed, so that the desktop shows it.
    bool execOk = false, iconOk = false, seenExec = false;
    for (std::string line; std::getline(lines, line);) {
      // Reading stops at the first group header other than [Desktop Entry], so the Exec of
      // [Desktop Action Print] is never compared. Only the first Exec= line counts.
      if (line.rfind("[", 0) == 0 && line.rfind("[Desktop Entry]", 0) != 0) break;  // an action's group
      TrimString(line);
      if (line == std::string("Icon=") + kProgramIconName) iconOk = true;
      if (line.rfind("Exec=", 0) != 0 || seenExec) continue;
      seenExec = true;
      // The value after the five characters of "Exec=" is unescaped and compared whole. The line
      // Exec="/opt/my app/plandor" %f yields /opt/my app/plandor, which must equal programPath.
      execOk = !m_places.programPath.empty() && DesktopExecProgram(line.substr(5)) == m_places.programPath;
    }
    const bool ok = execOk && iconOk;
    LogCheck(key, ok);
    // The first folder with a file decides, even when it fails; later folders are not tried.
    return ok;
  }
  theTracer.Printf("File type registration check: %s not registered!\n", key.c_str());
  return false;
}

bool CFileTypeRegistration::CheckExtension(const std::string& extension) const {
  // Any extension other than ".mpd", in any case, maps to the ldr type. ".LDR" gives the glob
  // "*.ldr", matched against the lowercased text.
  const std::string type = EqualsNoCase(extension, ".mpd") ? kMpdMimeType : kLdrMimeType;
  const std::string glob = "*" + ToLowerAscii(extension);
  for (const std::string& folder : SearchFolders()) {
    std::string text = ReadWholeFile(folder + "/" + kMimePackageRelative);
    if (text.empty()) continue;
    // The type must be declared with the extension's glob inside its own block.
    std::string lower = ToLowerAscii(text);
    size_t start = lower.find("<mime-type type=\"" + ToLowerAscii(type) + "\"");
    // A missing type block leaves end at npos, so ok is false. Otherwise the glob must appear
    // before that block's closing tag.
    size_t end = start == std::string::npos ? start : lower.find("</mime-type>", start);
    bool ok = end != std::string::npos &&
              lower.substr(start, end - start).find("pattern=\"" + glob + "\"") != std::string::npos;
    LogCheck(extension, ok);
    return ok;
  }
  theTracer.Printf("File type registration check: %s not registered!\n", extension.c_str());
  return false;
}

bool CFileTypeRegistration::IsRegistered() const {
  return CheckDesktopEntry() && CheckExtension(".ldr") && CheckExtension(".mpd");
}

std::string CFileTypeRegistration::PathFaultText() const {
  const std::string& path = m_places.programPath;
  switch (CheckDesktopPath(path)) {
    case DesktopPathFault::None:
      return {};
    case DesktopPathFault::ControlCharacter:
      return FillTextArgs(TranslateText("The file types are not registered: the program's path '%s' holds a "
                                        "line break or another control character, which a desktop entry "
                                        "cannot hold."),
                          {path});
    case DesktopPathFault::NotUtf8:
      return FillTextArgs(TranslateText("The file types are not registered: the program's path '%s' is not "
                                        "UTF-8 text, which a desktop entry needs."),
                          {path});
  }
  // Reached only for a value outside the three enumerators.
  return {};
}

bool CFileTypeRegistration::Register() const {
  // A path the entry cannot name is refused before anything is written.
  if (std::string fault = PathFaultText(); !fault.empty()) {
    theTracer.Printf("ERROR: %s\n", fault.c_str());
    return false;
  }
  // An empty dataHome or programPath makes ok false, so no file is written and the failure is
  // logged.
  bool ok = !m_places.dataHome.empty() && !m_places.programPath.empty();
  // The icons first: the desktop reads the entries as soon as they are there.
  const std::vector<std::string> iconPaths = IconFilePaths();
  const std::span<const IconFile> icons = ProgramIconFiles();
  // The loop stops at the first failed write, and icons already written stay.
  for (size_t i = 0; ok && i < icons.size(); ++i)
    ok = WriteWholeFile(iconPaths[i], std::string_view(reinterpret_cast<const char*>(icons[i].bytes.data()),
                                                       icons[i].bytes.size()));
  // Short-circuiting means a failed MIME package write leaves the desktop entry unwritten.
  ok = ok && WriteWholeFile(MimeFilePath(), MimeText()) && WriteWholeFile(DesktopFilePath(), DesktopText());
  if (!ok) {
    theTracer.Printf("ERROR: File type registration failed (no priviledge?)!\n");
    return false;
  }
  // A newer time on the theme's folder makes an icon cache there count as stale.
  ::utimensat(AT_FDCWD, (WithoutSlash(m_places.dataHome) + "/" + kIconThemeRelative).c_str(), nullptr, 0);
  RunUpdaters();
  return true;
}

bool CFileTypeRegistration::Unregister() const {
  std::error_code ec;
  // The error_code overloads keep missing files from throwing. The verdict comes afterwards from
  // whether the two files still exist, and the icons are left out of it.
  std::filesystem::remove(MimeFilePath(), ec);
  std::filesystem::remove(DesktopFilePath(), ec);
  for (const std::string& icon : IconFilePaths()) std::filesystem::remove(icon, ec);
  bool gone = !FileExists(MimeFilePath()) && !FileExists(DesktopFilePath());
  if (!gone) theTracer.Printf("ERROR: File type unregistration failed!\n");
  // The updaters run even when removal failed, so the caches reflect whatever is left.
  RunUpdaters();
  return gone;
}

void CFileTypeRegistration::RunUpdaters() const {
  if (!m_places.runUpdaters) return;
  // Best effort: desktops without these tools read the files directly.
  std::string home = WithoutSlash(m_places.dataHome);
  // A nonzero status is only logged and does not change the caller's result.
  if (RunProcess({"update-mime-database", home + "/mime"}) != 0)
    theTracer.Printf("INFO: update-mime-database did not run.\n");
  if (RunProcess({"update-desktop-database", home + "/applications"}) != 0)
    theTracer.Printf("INFO: update-desktop-database did not run.\n");
}

int CheckFileTypeRegistration(int regFileTypes, const CFileTypeRegistration& registration) {
  theTracer.Printf("\nFile type registration check\n");
  if (regFileTypes == 0) {
    theTracer.Printf("File type registration check: Disabled\n\n");
    // A zero regFileTypes disables the check and counts as nothing to report.
    return 1;
  }
  if (registration.Places().programPath.empty()) {
    theTracer.Printf("File type registration check: Internal error!\n");
    return 0;
  }
  if (std::string fault = registration.PathFaultText(); !fault.empty()) {
    theTracer.Printf("File type registration check: %s\n", fault.c_str());
    return 0;
  }
  if (registration.IsRegistered()) return 1;
  PromptAnswer answer = ShowMessageId(kStringAskRegister, PromptButtons::YesNo, PromptIcon::Question);
  // Yes or Ok counts as agreement. Any other answer skips registration and still returns 1, so a
  // decline is not an error.
  if (answer != PromptAnswer::Yes && answer != PromptAnswer::Ok) {
    theTracer.Printf("File type registration check: Registration skipped!\n\n");
    return 1;
  }
  theTracer.Printf("File type registration check: Registering now\n\n");
  return registration.Register() ? 1 : 0;
}
