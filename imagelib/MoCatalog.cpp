/*
 * Turns the bytes of a gettext .mo catalogue into a map from message id to translation, refusing
 * any catalogue whose tables or strings reach past the data. ReadFile reads a regular file through
 * ReadRegularInput under the same size cap and hands the bytes to Parse, which fills the map that
 * Find reads. Both clear the map first, so it is empty after any failure.
 */
#include "imagelib/MoCatalog.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "imagelib/RegularInput.h"

namespace tolvo {
namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;
// Catalogues larger than this are not language packs.
constexpr size_t kMaxBytes = 64u << 20;

// Reads the 32-bit word at byte `at`, least significant byte first, or most significant first when
// swap is set; the caller must have checked that four bytes exist there.
uint32_t Word(const std::string& b, size_t at, bool swap) {
  auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
  return swap ? u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3) : u(3) << 24 | u(2) << 16 | u(1) << 8 | u(0);
}

}  // namespace

bool CMoCatalog::Parse(const std::string& bytes, std::string* why) {
  m_messages.clear();
  auto refuse = [&](const std::string& reason) {
    m_messages.clear();
    if (why) *why = reason;
    return false;
  };
  if (bytes.size() > kMaxBytes) return refuse("larger than 64 MB");
  if (bytes.empty()) return refuse("empty");
  if (bytes.size() < 4) return refuse("truncated");
  bool swap = false;
  uint32_t magic = Word(bytes, 0, false);
  // kMagicSwapped is kMagic with its bytes reversed, so reading it means the catalogue was written
  // in the other byte order.
  if (magic == kMagicSwapped) swap = true;
  else if (magic != kMagic) return refuse("wrong magic number");
  if (bytes.size() < 20) return refuse("truncated");
  if ((Word(bytes, 4, swap) >> 16) > 1) return refuse("unknown revision");
  uint64_t count = Word(bytes, 8, swap);
  uint64_t idTable = Word(bytes, 12, swap);
  uint64_t textTable = Word(bytes, 16, swap);
  // In 64 bits, count * 8 cannot overflow; for example, count 3 with idTable 28 needs at least 52
  // bytes.
  if (idTable + count * 8 > bytes.size() || textTable + count * 8 > bytes.size()) return refuse("truncated");
  // A string is (length, offset); its terminating zero must lie inside the data too.
  auto str = [&](uint64_t entry, std::string& out) {
    uint64_t len = Word(bytes, entry, swap);
    uint64_t off = Word(bytes, entry + 4, swap);
    // Requires the byte at off + len, where the string's terminator sits, to lie inside the data.
    if (off + len >= bytes.size()) return false;
    out.assign(bytes, off, len);
    return true;
  };
  std::string id, text;
  for (uint64_t i = 0; i < count; ++i) {
    if (!str(idTable + i * 8, id) || !str(textTable + i * 8, text)) return refuse("truncated");
    if (id.empty()) continue;  // the catalogue's header entry
    // Plural entries hold "singular\0plural": the singular names the message.
    id.resize(id.find('\0') == std::string::npos ? id.size() : id.find('\0'));
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    // emplace keeps the first translation when an id appears twice.
    m_messages.emplace(id, text);
  }
  return true;
}

bool CMoCatalog::ReadFile(const std::string& path, std::string* why) {
  m_messages.clear();
  std::string bytes;
  if (!ReadRegularInput(path, bytes, kMaxBytes)) {
    // errno is saved at once; EINVAL and EISDIR are how OpenRegularInput reports a non-regular
    // file.
    const int error = errno;
    if (why) {
      if (error == EINVAL || error == EISDIR)
        *why = "is not a regular file";
      else
        *why = std::string("cannot be read (") + (error == EFBIG ? "larger than 64 MB" : std::strerror(error)) + ")";
    }
    return false;
  }
  std::string reason;
  if (Parse(bytes, &reason)) return true;
  if (why) *why = "is not a message catalogue (" + reason + ")";
  return false;
}

const std::string* CMoCatalog::Find(const std::string& id) const {
  auto it = m_messages.find(id);
  return it == m_messages.end() ? nullptr : &it->second;
}

}  // namespace tolvo
