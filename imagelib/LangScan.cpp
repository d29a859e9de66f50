// The language-pack scan: which "tolvolang<Name>.mo" catalogues in the program folder carry the
// required version and translate every message the program needs. Verdicts are cached per pack
// (size, time stamp, version, and what the check said) so that unchanged packs are not read again at
// every start, while every start still logs why each pack is refused.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "imagelib/LangCache.h"
#include "imagelib/MoCatalog.h"
#include "imagelib/PrintfConversions.h"
#include "imagelib/Tolvo.h"

namespace tolvo {
namespace {

constexpr const char* kPrefix = "tolvolang";
constexpr size_t kPrefixLength = 9;
constexpr const char* kSuffix = ".mo";
constexpr size_t kMaxVersion = 19;

struct LangPack {
  std::string title;  // file name without ".mo"
  std::string version;
  unsigned long size = 0;
  std::string timeStamp;
  bool usable = false;
  bool settled = false;
  // Why a file found by its name is refused before it is read (no regular file, no status); such
  // a file has no size or time stamp to cache and is neither looked up nor stored.
  std::string refusal;
  // What the check logged about the pack that a later start repeats from the cache: the whole
  // verdict of a refused pack, the unused translations of one that passed. None when the verdict
  // came from the cache's version comparison, which leaves the cached lines as they are.
  std::optional<std::string> said;
};

// Appends to the program's log while the scan runs; silent when the log cannot be opened.
class CScanLog {
 public:
  explicit CScanLog(const char* path) {
    if (!path || !*path) return;
    int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 && !(m_file = ::fdopen(fd, "a"))) ::close(fd);
  }
  ~CScanLog() { Close(); }
  void Close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
  }
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    if (!m_file) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(m_file, format, args);
    va_end(args);
    std::fflush(m_file);
  }
  void Write(const std::string& text) { Printf("%s", text.c_str()); }

 private:
  FILE* m_file = nullptr;
};

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(length > 0 ? size_t(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

bool SameVersion(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// A title becomes a cache key and a list entry: keep to names that can be both.
bool PlainName(const std::string& name) {
  for (unsigned char c : name)
    if (c < 0x20 || c == '=' || c == '[' || c == 0x7F) return false;
  return true;
}

std::vector<LangPack> FindPacks(const std::string& dir) {
  std::vector<LangPack> packs;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return packs;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    size_t suffix = std::strlen(kSuffix);
    if (name.size() <= kPrefixLength + suffix || name.compare(0, kPrefixLength, kPrefix) != 0 ||
        name.compare(name.size() - suffix, suffix, kSuffix) != 0 || !PlainName(name))
      continue;
    LangPack pack;
    pack.title = name.substr(0, name.size() - suffix);
    struct stat st {};
    if (::stat((dir + name).c_str(), &st) != 0) {
      pack.refusal = std::string("cannot be read (") + std::strerror(errno) + ")";
      packs.push_back(pack);
      continue;
    }
    if (!S_ISREG(st.st_mode)) {
      pack.refusal = "is not a regular file";
      packs.push_back(pack);
      continue;
    }
    pack.size = static_cast<unsigned long>(st.st_size);
    std::tm local{};
    time_t mtime = st.st_mtime;
    char stamp[32] = "";
    if (::localtime_r(&mtime, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    pack.timeStamp = stamp;
    packs.push_back(pack);
  }
  ::closedir(d);
  // Directory order differs between file systems: the list is sorted to be the same everywhere.
  std::sort(packs.begin(), packs.end(), [](const LangPack& a, const LangPack& b) { return a.title < b.title; });
  return packs;
}

// A cached verdict decides while the pack's size and time stamp are those of the cache and it was
// reached under the required version; the log then repeats what the check said about the pack,
// so that every start names why a pack is refused and which translations it leaves unused. A
// verdict whose words the cache lacks (kept by an earlier version, or too long to keep) is checked
// again.
void CheckCache(std::vector<LangPack>& packs, const CLangCache& cache, const std::string& required, CScanLog& log) {
  for (LangPack& pack : packs) {
    if (!pack.refusal.empty()) continue;
    const char* title = pack.title.c_str();
    CLangCache::Entry entry;
    const CLangCache::Lookup lookup = cache.Read(pack.title, entry);
    if (lookup == CLangCache::Lookup::None) {
      log.Printf("Found new dll '%s' ... checking later ...\n", title);
    } else if (lookup == CLangCache::Lookup::Invalid) {
      log.Printf("Found dll '%s' with invalid registry information ... checking later ...\n", title);
    } else if (entry.size != pack.size || entry.timeStamp != pack.timeStamp) {
      log.Printf("Dll '%s' has been changed ... checking later ...\n", title);
    } else if ((entry.usable || !entry.version.empty()) && !SameVersion(entry.version, required)) {
      // The same comparison as the check itself: letter case does not count. A pack refused before
      // its version was read has none to compare, and its reason is another.
      log.Printf("Version of Dll '%s' doesn't match ==> ignoring!\n", title);
      pack.version = entry.version;
      pack.settled = true;
    } else if (!entry.said) {
      log.Printf("Found dll '%s' without the reasons of its verdict ... checking later ...\n", title);
    } else {
      log.Printf("Dll '%s' is well known.\n", title);
      log.Write(*entry.said);
      pack.usable = entry.usable;
      pack.version = entry.version;
      pack.said = entry.said;
      pack.settled = true;
    }
  }
}

// Message ids may hold line ends: log them escaped, one entry per line.
std::string LogText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else out += c;
  }
  return out;
}

// Every pack read gets one verdict line: why it is refused (not readable, no catalogue, no version,
// another version, the required ids it lacks) or that it passed. A pack that passes may still hold
// translations the program leaves unused because their printf conversions differ from the English
// text: each is named once after the verdict.
void CheckPack(LangPack& pack, const std::string& dir, const std::string& required,
               const std::vector<std::string>& requiredIds, CScanLog& log) {
  pack.settled = true;
  const char* title = pack.title.c_str();
  auto refuse = [&](std::string text) {
    log.Write(text);
    pack.said = std::move(text);
  };
  CMoCatalog catalogue;
  std::string why = pack.refusal;
  if (why.empty() && !catalogue.ReadFile(dir + pack.title + kSuffix, &why) && why.empty()) why = "cannot be read";
  if (!why.empty()) return refuse(Format("Dll '%s' %s ==> ignoring!\n", title, why.c_str()));
  const std::string* version = catalogue.Find(kTolvoVersionMsgId);
  if (!version || version->empty()) return refuse(Format("Dll '%s' is missing version information ==> ignoring!\n", title));
  // Short, single-line version text: it goes into the cache line.
  std::string v = version->substr(0, kMaxVersion);
  v.resize(std::find_if(v.begin(), v.end(), [](unsigned char c) { return c < 0x20; }) - v.begin());
  pack.version = v;
  if (!SameVersion(v, required)) return refuse(Format("Version of Dll '%s' doesn't match ==> ignoring!\n", title));
  // An empty translation is none: the program shows the English text for it.
  std::vector<const std::string*> missing, unused;
  std::set<std::string> seen;
  for (const std::string& id : requiredIds) {
    if (!seen.insert(id).second) continue;
    const std::string* text = catalogue.Find(id);
    if (!text || text->empty())
      missing.push_back(&id);
    else if (PrintfConversions(*text) != PrintfConversions(id))
      unused.push_back(&id);
  }
  if (!missing.empty()) {
    std::string text = Format("Dll '%s' failed compatibility test!\n", title);
    text += Format("Missing resources in '%s':\n", title);
    for (const std::string* id : missing)
      text += Format("Type : %s, Name : %s, Lang: %u\n", "msgid", LogText(*id).c_str(), 0u);
    return refuse(text);
  }
  log.Printf("Dll '%s' passed compatibility test.\n", title);
  std::string notes;
  for (const std::string* id : unused)
    notes += Format("Dll '%s': translation not used, its printf conversions differ from the English text: %s\n", title,
                    LogText(*id).c_str());
  log.Write(notes);
  pack.said = notes;
  pack.usable = true;
}

void ClearList(TolvoStringList* list) {
  for (uint32_t i = 0; list->items && i < list->count; ++i) std::free(list->items[i]);
  std::free(list->items);
  list->items = nullptr;
  list->count = 0;
}

bool AddToList(TolvoStringList* list, const std::string& text) {
  auto* items = static_cast<char**>(std::realloc(list->items, (list->count + 1) * sizeof(char*)));
  if (!items) return false;
  list->items = items;
  char* copy = ::strdup(text.c_str());
  if (!copy) return false;
  list->items[list->count++] = copy;
  return true;
}

}  // namespace
}  // namespace tolvo

using namespace tolvo;

int FreeStringList(TolvoStringList* list) {
  if (list) ClearList(list);
  return 1;
}

namespace tolvo {
namespace {

int Scan(TolvoStringList* list, const char* directory, const char* requiredVersion,
         const char* const* requiredIds, uint32_t requiredIdCount, const char* logPath) {
  ClearList(list);
  if (!AddToList(list, "English")) return 0;
  std::string dir = directory ? directory : "";
  if (!dir.empty() && dir.back() != '/') dir += '/';
  std::string required = requiredVersion ? requiredVersion : "";
  std::vector<std::string> ids;
  for (uint32_t i = 0; requiredIds && i < requiredIdCount; ++i)
    if (requiredIds[i]) ids.emplace_back(requiredIds[i]);

  CScanLog log(logPath);
  log.Printf("Scanning directory '%s' for language dlls\n", dir.c_str());
  std::vector<LangPack> packs = FindPacks(dir);
  if (packs.empty()) return 0;
  for (const LangPack& pack : packs) log.Printf("Prepare checking dll '%s' ... \n", pack.title.c_str());

  CLangCache cache(CLangCache::DefaultPath());
  if (!cache.Load())
    log.Printf("WARNING: The language cache '%s' cannot be read (%s): every dll is checked, the file is left "
               "as it is.\n",
               CLangCache::DefaultPath().c_str(), cache.LoadError().c_str());
  CheckCache(packs, cache, required, log);
  for (LangPack& pack : packs)
    if (!pack.settled) CheckPack(pack, dir, required, ids, log);

  for (const LangPack& pack : packs) {
    if (!pack.settled) continue;
    if (pack.usable && !AddToList(list, pack.title.substr(kPrefixLength))) return 0;
    // A verdict taken from the cached version alone keeps its line: another program version that
    // requires that version finds it as it was.
    if (!pack.refusal.empty() || !pack.said) continue;
    cache.Write(pack.title, {pack.usable, pack.size, pack.timeStamp, pack.version, pack.said});
  }
  std::string why;
  if (!cache.Save(why) && !why.empty())
    log.Printf("WARNING: The language cache '%s' cannot be written: %s\n", CLangCache::DefaultPath().c_str(),
               why.c_str());
  log.Close();
  return 1;
}

}  // namespace
}  // namespace tolvo

int ScanCheckLangDlls(TolvoStringList* list, const char* directory, const char* requiredVersion,
                      const char* const* requiredIds, uint32_t requiredIdCount, const char* logPath) {
  if (!list) return 0;
  try {
    return Scan(list, directory, requiredVersion, requiredIds, requiredIdCount, logPath);
  } catch (...) {
    return 0;  // out of memory: nothing may leave the library as an exception
  }
}
