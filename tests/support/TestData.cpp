/*
 * Finds the test data folders and offers helpers for tests: the library and models folders come
 * back with a trailing slash or empty when absent, plus a self-removing scratch folder, whole-file
 * input and output, a locale switch, an address-space cap and .po quoting.
 */
#include "support/TestData.h"

#include <sys/resource.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {
std::string Slash(std::string p) {
  if (!p.empty() && p.back() != '/') p += '/';
  return p;
}
}  // namespace

std::string TestLibraryDir() {
  // LDRAWDIR counts only when it is set, non-empty and an existing directory; otherwise the shared
  // folder is resolved to its canonical path.
  if (const char* env = std::getenv("LDRAWDIR"); env && *env && fs::is_directory(env)) return Slash(env);
  std::string shared = std::string(PLANDOR_SHARED_DIR) + "/ldraw";
  return fs::is_directory(shared) ? Slash(fs::canonical(shared).string()) : std::string();
}

std::string TestModelsDir() {
  std::string shared = std::string(PLANDOR_SHARED_DIR) + "/ldraw-models";
  return fs::is_directory(shared) ? Slash(fs::canonical(shared).string()) : std::string();
}

std::string TestFixture(const std::string& relative) {
  return std::string(PLANDOR_TEST_SOURCE_DIR) + "/data/" + relative;
}

CScratchDir::CScratchDir() {
  std::string pattern = (fs::temp_directory_path() / "plandor-test-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place and creates the folder; if it fails, m_path stays empty
  // and the destructor removes nothing.
  if (mkdtemp(pattern.data())) m_path = Slash(pattern);
}

CScratchDir::~CScratchDir() {
  std::error_code ec;
  if (!m_path.empty()) {
    // Make everything writable again first, so that tests of read-only folders clean up.
    for (auto it = fs::recursive_directory_iterator(m_path, ec); !ec && it != fs::end(it); it.increment(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    // The root is made writable after its contents, and any errors are collected in ec rather than
    // thrown.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
  }
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  // The flush makes a failed write show up in the returned value.
  return static_cast<bool>(out.flush());
}

CGermanLocale::CGermanLocale() {
  m_ok = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

CGermanLocale::~CGermanLocale() { std::setlocale(LC_ALL, "C"); }

bool LimitAddressSpace(size_t room) {
  unsigned long pages = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return false;
  const bool read = std::fscanf(statm, "%lu", &pages) == 1;
  std::fclose(statm);
  if (!read || pages == 0) return false;
  rlimit limit{};
  // The first statm field is the current size in pages, so 50000 pages of 4096 bytes with room
  // 1048576 caps the process at 205848576 bytes.
  limit.rlim_cur = limit.rlim_max = pages * static_cast<size_t>(sysconf(_SC_PAGESIZE)) + room;
  return setrlimit(RLIMIT_AS, &limit) == 0;
}

std::string PoQuote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // Only newline, tab, double quote and backslash are escaped, so a"b becomes "a\"b".
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '"' || c == '\\') out += std::string("\\") + c;
    else out += c;
  }
  return out + "\"";
}
