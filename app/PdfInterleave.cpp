/*
 * Joins several PDF files into one whose pages alternate between them: page p comes from file p
 * modulo the file count. Parse indexes each file's objects by offset from its single
 * cross-reference table and finds its catalogue, page tree and page list. InterleavePdfPages then
 * gives each kept object a new consecutive number in per-file maps, copies it with Renumber
 * rewriting the references in its dictionary, and appends a new page tree, catalogue,
 * cross-reference table and trailer. Any file that does not parse, or any reference without a new
 * number, makes it return false.
 */
#include "app/PdfInterleave.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

namespace {

// One file as cairo lays it out: objects one after the other, then the cross-reference table.
struct PdfFile {
  // Points into the caller's string, which must outlive the parsed file.
  const std::string* bytes = nullptr;
  // Only objects marked in use, sorted by offset after parsing.
  std::vector<std::pair<size_t, int>> objects;  // (offset, number) in file order
  // Each object ends where the next begins, or at the cross-reference table for the last.
  std::map<int, size_t> ends;                   // number -> end of the object's bytes
  // Object numbers of the catalogue, information dictionary and page tree; 0 when absent.
  int root = 0, info = 0, pages = 0;
  // The page tree's direct kids, in page order.
  std::vector<int> kids;
};

// White space and the PDF delimiter characters end a token.
bool IsDelimiter(char c) { return std::isspace(static_cast<unsigned char>(c)) || std::strchr("()<>[]{}/%", c); }

// The number at `at` (digits only); advances past it.
std::optional<long> ReadNumber(const std::string& s, size_t& at) {
  const size_t start = at;
  while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) ++at;
  // No digit leaves at unchanged; more than 12 digits fail so the value stays within strtol's
  // range.
  if (at == start || at - start > 12) return std::nullopt;
  return std::strtol(s.c_str() + start, nullptr, 10);
}

void SkipSpace(const std::string& s, size_t& at) {
  while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
}

// The object number of the reference "n 0 R" that follows key in text; 0 when there is none.
int ReferenceAfter(const std::string& text, const std::string& key) {
  // Only the first occurrence of the key counts, and only its number is read: "/Root 5 0 R" gives
  // 5.
  size_t at = text.find(key);
  if (at == std::string::npos) return 0;
  at += key.size();
  SkipSpace(text, at);
  const std::optional<long> number = ReadNumber(text, at);
  return number ? static_cast<int>(*number) : 0;
}

// Where the object's dictionary ends and its stream begins (the object's end without a stream).
size_t HeadEnd(const std::string& object) {
  for (size_t at = object.find("stream"); at != std::string::npos; at = object.find("stream", at + 6)) {
    // "endstream" does not count, since the keyword must follow a line break or '>' and be
    // followed by a line break.
    const bool starts = at > 0 && (object[at - 1] == '\n' || object[at - 1] == '\r' || object[at - 1] == '>');
    if (starts && at + 6 < object.size() && (object[at + 6] == '\n' || object[at + 6] == '\r')) return at;
  }
  return object.size();
}

// The text runs to the next object's offset, so it includes endobj and any white space after it.
std::string ObjectText(const PdfFile& file, size_t index) {
  const size_t begin = file.objects[index].first;
  return file.bytes->substr(begin, file.ends.at(file.objects[index].second) - begin);
}

bool Parse(const std::string& bytes, PdfFile& file) {
  file.bytes = &bytes;
  // The last "startxref" holds the offset of the cross-reference table, which must lie before it
  // and begin with "xref".
  const size_t mark = bytes.rfind("startxref");
  if (mark == std::string::npos) return false;
  size_t at = mark + 9;
  SkipSpace(bytes, at);
  const std::optional<long> xref = ReadNumber(bytes, at);
  if (!xref || static_cast<size_t>(*xref) >= mark || bytes.compare(static_cast<size_t>(*xref), 4, "xref") != 0)
    return false;
  at = static_cast<size_t>(*xref) + 4;
  SkipSpace(bytes, at);
  const std::optional<long> first = ReadNumber(bytes, at);
  SkipSpace(bytes, at);
  const std::optional<long> count = ReadNumber(bytes, at);
  // Only one subsection starting at object 0 is accepted; then entry n describes object n.
  if (!first || !count || *first != 0) return false;
  for (long n = 0; n < *count; ++n) {
    SkipSpace(bytes, at);
    const std::optional<long> offset = ReadNumber(bytes, at);
    SkipSpace(bytes, at);
    const std::optional<long> generation = ReadNumber(bytes, at);
    SkipSpace(bytes, at);
    if (!offset || !generation || at >= bytes.size()) return false;
    // Entries marked 'n' are kept with their offset; free entries are passed over.
    if (bytes[at++] == 'n') file.objects.emplace_back(static_cast<size_t>(*offset), static_cast<int>(n));
  }
  std::sort(file.objects.begin(), file.objects.end());
  for (size_t i = 0; i < file.objects.size(); ++i) {
    const size_t begin = file.objects[i].first;
    // An object ends at the next offset, or at the cross-reference table for the last one.
    const size_t end = i + 1 < file.objects.size() ? file.objects[i + 1].first : static_cast<size_t>(*xref);
    const std::string header = std::to_string(file.objects[i].second) + " 0 obj";
    // Each object must start with its own "n 0 obj" header, so generation 0 is assumed.
    if (begin >= end || bytes.compare(begin, header.size(), header) != 0) return false;
    file.ends[file.objects[i].second] = end;
  }
  // The trailer text lies after the table's last entry and before startxref.
  const std::string trailer = bytes.substr(at, mark - at);
  file.root = ReferenceAfter(trailer, "/Root");
  file.info = ReferenceAfter(trailer, "/Info");
  const auto indexOf = [&](int number) {
    for (size_t i = 0; i < file.objects.size(); ++i)
      if (file.objects[i].second == number) return i;
    return file.objects.size();
  };
  const size_t root = indexOf(file.root);
  if (root == file.objects.size()) return false;
  file.pages = ReferenceAfter(ObjectText(file, root), "/Pages");
  const size_t pages = indexOf(file.pages);
  if (pages == file.objects.size()) return false;
  const std::string tree = ObjectText(file, pages);
  // Only the kids listed in the top page tree are read, each as "n g R".
  size_t kid = tree.find("/Kids");
  if (kid == std::string::npos || (kid = tree.find('[', kid)) == std::string::npos) return false;
  const size_t close = tree.find(']', kid);
  if (close == std::string::npos) return false;
  for (at = kid + 1;;) {
    SkipSpace(tree, at);
    if (at >= close) break;
    const std::optional<long> number = ReadNumber(tree, at);
    SkipSpace(tree, at);
    const std::optional<long> generation = ReadNumber(tree, at);
    SkipSpace(tree, at);
    if (!number || !generation || tree[at++] != 'R') return false;
    file.kids.push_back(static_cast<int>(*number));
  }
  return true;
}

// The object's dictionary with every reference "n g R" renumbered (literal strings left alone);
// false when a reference has no new number.
bool Renumber(const std::string& head, const std::map<int, int>& numbers, std::string& out) {
  for (size_t at = 0; at < head.size();) {
    const char c = head[at];
    if (c == '%') {  // a comment, to the end of its line
      const size_t end = std::min(head.find('\n', at), head.size());
      out.append(head, at, end - at);
      at = end;
      continue;
    }
    if (c == '(') {  // a literal string, with balanced or escaped parentheses
      int depth = 0;
      const size_t start = at;
      for (; at < head.size(); ++at) {
        if (head[at] == '\\') {
          ++at;
        } else if (head[at] == '(') {
          ++depth;
        } else if (head[at] == ')' && --depth == 0) {
          ++at;
          break;
        }
      }
      out.append(head, start, at - start);
      continue;
    }
    // A number counts only at the start of a token: "/Length 42" is copied as it is, while
    // "/Parent 3 0 R" with 3 mapped to 12 becomes "/Parent 12 0 R".
    if (std::isdigit(static_cast<unsigned char>(c)) && (at == 0 || IsDelimiter(head[at - 1]))) {
      size_t end = at;
      const std::optional<long> number = ReadNumber(head, end);
      size_t next = end;
      SkipSpace(head, next);
      // White space must separate the number from the generation and the generation from R.
      const std::optional<long> generation = next > end ? ReadNumber(head, next) : std::nullopt;
      size_t r = next;
      SkipSpace(head, r);
      if (number && generation && r > next && r < head.size() && head[r] == 'R' &&
          (r + 1 == head.size() || IsDelimiter(head[r + 1]))) {
        const auto found = numbers.find(static_cast<int>(*number));
        // A reference to an object with no new number, such as a skipped catalogue, fails the
        // whole join.
        if (found == numbers.end()) return false;
        out += std::to_string(found->second) + " 0 R";
        at = r + 1;
        continue;
      }
      out.append(head, at, end - at);
      at = end;
      continue;
    }
    out += c;
    ++at;
  }
  return true;
}

}  // namespace

bool InterleavePdfPages(const std::vector<std::string>& files, size_t pages, std::string& joined) {
  // A single file is returned unchanged, whatever the page count.
  if (files.size() == 1) {
    joined = files.front();
    return true;
  }
  std::vector<PdfFile> parsed(files.size());
  for (size_t k = 0; k < files.size(); ++k) {
    if (!Parse(files[k], parsed[k])) return false;
    // Pages dealt out in turn: the first files have one page more than the rest, or as many.
    const size_t dealt = (pages + files.size() - 1 - k) / files.size();
    // With 5 pages and 2 files, file 0 gets (5 + 1) / 2 = 3 pages and file 1 gets 5 / 2 = 2. A
    // file dealt none may still hold one page, which is left out of the new tree.
    if (dealt == 0 && parsed[k].kids.size() == 1) parsed[k].kids.clear();
    if (parsed[k].kids.size() != dealt) return false;
  }
  if (parsed.front().objects.empty()) return false;

  // New numbers: every object in file order, but the files' catalogues, page trees and the
  // information dictionaries after the first file's.
  std::vector<std::map<int, int>> numbers(files.size());
  int next = 1;
  for (size_t k = 0; k < files.size(); ++k)
    for (const auto& object : parsed[k].objects) {
      const int n = object.second;
      // Every file's catalogue and page tree, and the information dictionaries of all files but
      // the first, are replaced by the new ones and get no number.
      if (n == parsed[k].root || n == parsed[k].pages || (k > 0 && n == parsed[k].info)) continue;
      numbers[k][n] = next++;
    }
  // With two files of six objects each, file 0 keeps 4 (numbers 1-4) and file 1 keeps 3 (5-7), so
  // the tree is 8, the catalogue 9 and next becomes 10.
  const int tree = next++, catalogue = next++;
  // Mapping each file's page tree to the new one makes every page's parent reference point at it.
  for (size_t k = 0; k < files.size(); ++k) numbers[k][parsed[k].pages] = tree;

  // The bytes before the first file's first object, its header, open the result.
  joined = files.front().substr(0, parsed.front().objects.front().first);
  std::vector<size_t> offsets(static_cast<size_t>(next), 0);
  for (size_t k = 0; k < files.size(); ++k) {
    const PdfFile& file = parsed[k];
    for (size_t i = 0; i < file.objects.size(); ++i) {
      const int n = file.objects[i].second;
      if (n == file.pages || n == file.root || (k > 0 && n == file.info)) continue;
      const std::string object = ObjectText(file, i);
      const std::string header = std::to_string(n) + " 0 obj";
      const size_t headEnd = HeadEnd(object);
      offsets[static_cast<size_t>(numbers[k][n])] = joined.size();
      joined += std::to_string(numbers[k][n]) + " 0 obj";
      // The old header is dropped and the rest of the dictionary renumbered; stream bytes after it
      // are copied unchanged.
      if (!Renumber(object.substr(header.size(), headEnd - header.size()), numbers[k], joined)) return false;
      joined.append(object, headEnd, std::string::npos);
    }
  }
  offsets[static_cast<size_t>(tree)] = joined.size();
  joined += std::to_string(tree) + " 0 obj\n<< /Type /Pages\n   /Kids [";
  for (size_t p = 0; p < pages; ++p) {
    const size_t k = p % files.size();
    // Page p is kid p / n of file p % n: with 2 files, page 3 is the second page of file 1.
    joined += " " + std::to_string(numbers[k][parsed[k].kids[p / files.size()]]) + " 0 R";
  }
  joined += " ]\n   /Count " + std::to_string(pages) + "\n>>\nendobj\n";
  offsets[static_cast<size_t>(catalogue)] = joined.size();
  joined += std::to_string(catalogue) + " 0 obj\n<< /Type /Catalog\n   /Pages " + std::to_string(tree) +
            " 0 R\n>>\nendobj\n";

  const size_t xref = joined.size();
  // Entry 0 is the free head of the list; each later entry is exactly 20 bytes, with a 10-digit
  // offset and generation 00000.
  joined += "xref\n0 " + std::to_string(next) + "\n0000000000 65535 f \n";
  char entry[32];
  for (int n = 1; n < next; ++n) {
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets[static_cast<size_t>(n)]);
    joined += entry;
  }
  joined += "trailer\n<< /Size " + std::to_string(next) + "\n   /Root " + std::to_string(catalogue) + " 0 R\n";
  // Only the first file's information dictionary is kept, under its new number.
  if (parsed.front().info) {
    const auto info = numbers.front().find(parsed.front().info);
    if (info == numbers.front().end()) return false;
    joined += "   /Info " + std::to_string(info->second) + " 0 R\n";
  }
  joined += ">>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return true;
}
