#pragma once
// The language scan's cache: one group ("Dornveld/Tolvo/LangDlls") in a small text file of its own
// in the user's config folder. Lines outside the group are kept as they are. The file is replaced as
// the library writes every file (OutputFile.h). A file there that cannot be read (not a regular file,
// unreadable, unreasonably large) is left as it is: the scan then runs without the cache and does
// not write it.
//
// Each pack has up to two lines, both read back by Read exactly as Write wrote them:
//   <title>=<Y|N> <size> <time stamp> <version>
//     the verdict, in the form every earlier version reads; a pack refused before its version was
//     known gets "-" as its version (a line with nothing there, as earlier versions wrote it, is
//     read as such a pack too);
//   <title>/log=<size> <time stamp> <text>
//     what the check logged about the pack that a later start repeats (why it is refused, the
//     translations it leaves unused), with line ends escaped. A title never holds '/', so earlier
//     versions take the line for an unknown pack and keep it; the size and time stamp tell whether
//     it still belongs to the verdict line, which such a version may have rewritten.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tolvo {

class CLangCache {
 public:
  struct Entry {
    bool usable = false;
    unsigned long size = 0;
    std::string timeStamp;
    std::string version;              // empty: the pack was refused before its version was known
    std::optional<std::string> said;  // none: nothing stored, or not for this size and time stamp
  };
  enum class Lookup { None, Invalid, Found };

  // The file in $XDG_CONFIG_HOME/Plandor/ (or ~/.config/Plandor/); empty without a home.
  static std::string DefaultPath();

  explicit CLangCache(std::string path) : m_path(std::move(path)) {}
  // Reads the file; a missing file is an empty cache. False, with the reason in LoadError, when the
  // file is there but cannot be read; Save then writes nothing.
  bool Load();
  const std::string& LoadError() const { return m_loadError; }

  Lookup Read(const std::string& title, Entry& entry) const;
  // Writes the verdict line; the log line too when the entry has one (a text too long to keep is
  // dropped, so that the pack is checked again rather than repeated in part).
  void Write(const std::string& title, const Entry& entry);

  // The raw value stored under a key; empty when there is none (or it is unreasonably long).
  std::string Get(const std::string& key) const;
  void Set(const std::string& key, const std::string& value);
  // False when the file could not be written (the reason in `why`, empty when there is no config
  // folder or the file could not be read); the old file then stays.
  bool Save(std::string& why) const;

 private:
  std::optional<std::string> Find(const std::string& key, size_t limit) const;

  std::string m_path;
  std::string m_loadError;
  std::vector<std::string> m_otherLines;  // everything outside our group
  std::map<std::string, std::string> m_values;
};

}  // namespace tolvo
