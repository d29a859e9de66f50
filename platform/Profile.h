#pragma once
// The program's profile: sections of named string and integer values kept per user (a
// wxFileConfig file in the XDG config folder, "Plandor.conf"). Tests give a profile of their own.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CProfile {
 public:
  virtual ~CProfile() = default;
  virtual std::string GetProfileString(const std::string& section, const std::string& key,
                                       const std::string& def) = 0;
  virtual int GetProfileInt(const std::string& section, const std::string& key, int def) = 0;
  virtual bool WriteProfileString(const std::string& section, const std::string& key,
                                  const std::string& value) = 0;
  virtual bool WriteProfileInt(const std::string& section, const std::string& key, int value) = 0;
  virtual bool HasEntry(const std::string& section, const std::string& key) = 0;
  // The value names of a section, in the order they were written.
  virtual std::vector<std::string> GetKeys(const std::string& section) = 0;
  virtual bool DeleteKey(const std::string& section, const std::string& key) = 0;
  virtual bool DeleteSection(const std::string& section) = 0;
  // Writes pending changes to disk; false when that failed.
  virtual bool Flush() = 0;
};

class CAtomicFile;

// A profile kept in a file, whose path is made absolute once, where the program started. The file
// is checked before it is read (see ProfileText.h); Flush writes pending changes atomically, and
// so does the destructor when changes are still pending and no write has failed. A file that is
// there but cannot be read (not a regular file, unreadable, unreasonably large) is never written:
// the profile starts empty and its changes last for the run.
class CFileProfile : public CProfile {
 public:
  explicit CFileProfile(const std::string& path);
  ~CFileProfile() override;
  std::string GetProfileString(const std::string& section, const std::string& key,
                               const std::string& def) override;
  int GetProfileInt(const std::string& section, const std::string& key, int def) override;
  bool WriteProfileString(const std::string& section, const std::string& key,
                          const std::string& value) override;
  bool WriteProfileInt(const std::string& section, const std::string& key, int value) override;
  bool HasEntry(const std::string& section, const std::string& key) override;
  std::vector<std::string> GetKeys(const std::string& section) override;
  bool DeleteKey(const std::string& section, const std::string& key) override;
  bool DeleteSection(const std::string& section) override;
  bool Flush() override;
  const std::string& GetPath() const { return m_path; }
  // The numbers of the file's lines that the check left out, joined to an earlier group or cut
  // short (ProfileText.h), for the log.
  const std::vector<unsigned>& GetDroppedLines() const { return m_droppedLines; }
  const std::vector<unsigned>& GetJoinedLines() const { return m_joinedLines; }
  const std::vector<unsigned>& GetCutLines() const { return m_cutLines; }
  // Why the file was not read; empty when it was read or is not there.
  const std::string& GetReadError() const { return m_readError; }
  // The most a settings file may hold.
  static constexpr size_t kMaxFileBytes = 16u << 20;
  // Why the last Flush failed; empty after one that worked.
  const std::string& GetLastError() const { return m_lastError; }

 private:
  bool Failed(const CAtomicFile& file);
  bool Failed(const std::string& why);

  struct Impl;
  std::unique_ptr<Impl> m_impl;
  std::string m_path;
  std::vector<unsigned> m_droppedLines, m_joinedLines, m_cutLines;
  std::string m_readError;
  std::string m_lastError;
};

// The profile in force. Until one is set, the user's file in the config folder is used.
CProfile& TheProfile();
void SetProfile(std::unique_ptr<CProfile> profile);
// The user's profile file: GetUserConfigDirectory() + "Plandor.conf", or in the program's
// private temporary folder when there is no user folder (no home).
std::string GetDefaultProfilePath();
