#include "platform/Profile.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/sstream.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/ProfileText.h"
#include "platform/RegularFile.h"

namespace {
// Section and key names become paths of the config file: "/Section/Key".
wxString EntryPath(const std::string& section, const std::string& key) {
  return wxString::FromUTF8("/" + section + "/" + key);
}

std::unique_ptr<CProfile>& Current() {
  static std::unique_ptr<CProfile> profile;
  return profile;
}
}  // namespace

struct CFileProfile::Impl {
  // Read from the checked text, never from the file: the toolkit's reader has no file of its own
  // to write back, so only Flush writes, and nothing is written behind the program's back when
  // the object ends (possibly after the toolkit has shut down).
  std::unique_ptr<wxFileConfig> config;
  bool dirty = false;
  // A change that took leaves the profile to be written.
  bool Changed(bool done) {
    dirty = dirty || done;
    return done;
  }
};

CFileProfile::CFileProfile(const std::string& path)
    : m_impl(std::make_unique<Impl>()), m_path(AbsoluteFromStart(path)) {
  // A missing file is an empty profile, not an error. A file that cannot be read as a whole (a
  // FIFO would block the start, a device never end) is kept as it is: writing it would replace
  // settings that were never read, or block as well.
  std::string bytes;
  if (!ReadRegularFile(m_path, bytes, kMaxFileBytes)) {
    const int error = errno;
    bytes.clear();
    if (error != ENOENT && error != ENOTDIR)
      m_readError = error == EINVAL ? "it is not a regular file" : std::strerror(error);
  }
  ProfileTextCheck checked = CheckProfileText(bytes);
  m_droppedLines = std::move(checked.droppedLines);
  m_joinedLines = std::move(checked.joinedLines);
  m_cutLines = std::move(checked.cutLines);
  wxStringInputStream text(wxString::FromUTF8(checked.text));
  wxLogNull quiet;
  m_impl->config = std::make_unique<wxFileConfig>(text, wxConvUTF8);
  m_impl->config->SetExpandEnvVars(false);
}

CFileProfile::~CFileProfile() {
  // A write that failed has been reported already; this may run after the toolkit has ended.
  if (m_impl->dirty && m_lastError.empty()) Flush();
}

std::string CFileProfile::GetProfileString(const std::string& section, const std::string& key,
                                           const std::string& def) {
  wxString value;
  if (!m_impl->config->Read(EntryPath(section, key), &value)) return def;
  return value.ToStdString(wxConvUTF8);
}

int CFileProfile::GetProfileInt(const std::string& section, const std::string& key, int def) {
  long value = def;
  if (!m_impl->config->Read(EntryPath(section, key), &value)) return def;
  return static_cast<int>(value);
}

bool CFileProfile::WriteProfileString(const std::string& section, const std::string& key,
                                      const std::string& value) {
  return m_impl->Changed(m_impl->config->Write(EntryPath(section, key), wxString::FromUTF8(value)));
}

bool CFileProfile::WriteProfileInt(const std::string& section, const std::string& key, int value) {
  return m_impl->Changed(m_impl->config->Write(EntryPath(section, key), static_cast<long>(value)));
}

bool CFileProfile::HasEntry(const std::string& section, const std::string& key) {
  return m_impl->config->HasEntry(EntryPath(section, key));
}

std::vector<std::string> CFileProfile::GetKeys(const std::string& section) {
  std::vector<std::string> keys;
  wxString old = m_impl->config->GetPath();
  wxString groupPath = wxString::FromUTF8("/" + section);
  if (!m_impl->config->HasGroup(groupPath)) return keys;
  m_impl->config->SetPath(groupPath);
  wxString name;
  long index = 0;
  for (bool more = m_impl->config->GetFirstEntry(name, index); more;
       more = m_impl->config->GetNextEntry(name, index))
    keys.push_back(name.ToStdString(wxConvUTF8));
  m_impl->config->SetPath(old);
  return keys;
}

bool CFileProfile::DeleteKey(const std::string& section, const std::string& key) {
  return m_impl->Changed(m_impl->config->DeleteEntry(EntryPath(section, key), false));
}

bool CFileProfile::DeleteSection(const std::string& section) {
  return m_impl->Changed(m_impl->config->DeleteGroup(wxString::FromUTF8("/" + section)));
}

bool CFileProfile::Flush() {
  // The changes last for the run; the log said so at the start.
  if (!m_impl->dirty || !m_readError.empty()) return true;
  wxString text;
  wxStringOutputStream out(&text, wxConvUTF8);
  {
    wxLogNull quiet;
    if (!m_impl->config->Save(out, wxConvUTF8)) return Failed("the settings could not be prepared for writing");
  }
  // The user's settings are the user's alone: a new file is made for the user only.
  const mode_t old = umask(0077);
  CAtomicFile file;
  FILE* stream = file.Open(m_path);
  umask(old);
  if (!stream) return Failed(file);
  const std::string bytes = text.utf8_string();
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
  if (!file.Commit()) return Failed(file);
  m_impl->dirty = false;
  m_lastError.clear();
  return true;
}

bool CFileProfile::Failed(const CAtomicFile& file) {
  if (file.Reason() == CAtomicFile::Failure::ReadOnly) return Failed("the file is read-only");
  if (file.Reason() == CAtomicFile::Failure::NotRegular) return Failed("it is not a regular file");
  return Failed(file.Errno() ? std::strerror(file.Errno()) : "it cannot be written");
}

bool CFileProfile::Failed(const std::string& why) {
  m_lastError = why;
  return false;
}

CProfile& TheProfile() {
  if (!Current()) Current() = std::make_unique<CFileProfile>(GetDefaultProfilePath());
  return *Current();
}

void SetProfile(std::unique_ptr<CProfile> profile) { Current() = std::move(profile); }

std::string GetDefaultProfilePath() {
  // Without a home the settings last for the run only: a bare name would be written into whatever
  // folder is current, and opening a model changes into the model's folder.
  std::string folder = GetUserConfigDirectory();
  if (folder.empty()) folder = GetTempDirectory();
  return folder + "Plandor.conf";
}
