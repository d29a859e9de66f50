#pragma once
// The desktop's association of model files with the program: shared-mime-info types for ".ldr"
// and ".mpd" with the model files' icon, and a desktop entry with the program's icon that opens
// and prints them (app/FileTypeTexts.h), in the user's XDG data folder. The check looks
// in the user's folder first, then in the system's data folders, where an installed tree may
// have put them for the installed program.
#include <string>
#include <vector>

#include "app/FileTypeTexts.h"

struct FileTypePlaces {
  std::string dataHome;               // $XDG_DATA_HOME, else ~/.local/share
  std::vector<std::string> dataDirs;  // $XDG_DATA_DIRS, else /usr/local/share and /usr/share
  std::string programPath;            // the executable; empty when it cannot be read
  bool runUpdaters = true;            // update-mime-database and update-desktop-database
};

class CFileTypeRegistration {
 public:
  explicit CFileTypeRegistration(FileTypePlaces places) : m_places(std::move(places)) {}
  // The places of this user and this program.
  static FileTypePlaces DefaultPlaces();

  std::string MimeFilePath() const;     // <dataHome>/mime/packages/plandor.xml
  std::string DesktopFilePath() const;  // <dataHome>/applications/plandor.desktop
  // The icons of the program and of its model files, every size, in <dataHome>/icons/hicolor.
  std::vector<std::string> IconFilePaths() const;
  const FileTypePlaces& Places() const { return m_places; }

  // Each check logs its verdict; IsRegistered stops at the first that fails.
  bool CheckDesktopEntry() const;
  bool CheckExtension(const std::string& extension) const;
  bool IsRegistered() const;
  // Why a desktop entry cannot name the program's path (CheckDesktopPath), as a message; empty
  // when it can.
  std::string PathFaultText() const;
  // Writes the icons and both files (atomically) and refreshes the desktop's caches; false on a
  // write failure or a path the entry cannot name (nothing is written then).
  bool Register() const;
  // Removes both files and the icons from the user's folder; false when a file is still there.
  bool Unregister() const;

  // The texts written.
  std::string MimeText() const;
  std::string DesktopText() const;

 private:
  std::vector<std::string> SearchFolders() const;
  void RunUpdaters() const;
  FileTypePlaces m_places;
};

// The start-up check: 1 when there is nothing to report (disabled, registered, or the user
// declined), 0 when the registration could not be checked or written, or cannot name the program
// (then without a question).
int CheckFileTypeRegistration(int regFileTypes, const CFileTypeRegistration& registration);
