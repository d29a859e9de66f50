#pragma once
// Reading back the PDF files cairo and the PDF writer make, for the tests: each page in page-tree
// order with its content stream and its pictures (inflated), and a check of the cross-reference
// table. Only the plain layout these files have is understood.
#include <wx/mstream.h>
#include <wx/zstream.h>

#include <cstdlib>
#include <string>
#include <vector>

struct PdfPage {
  std::string contents;             // the drawing operators
  std::vector<std::string> images;  // the pixels of each picture the page uses
  bool operator==(const PdfPage&) const = default;
};

// The text of object n, from "n 0 obj" to "endobj"; empty when there is none.
inline std::string PdfObject(const std::string& pdf, int n) {
  const std::string header = std::to_string(n) + " 0 obj";
  size_t at = pdf.find("\n" + header);
  if (at == std::string::npos) return {};
  ++at;
  const size_t end = pdf.find("endobj", at);
  return end == std::string::npos ? std::string() : pdf.substr(at, end - at);
}

// The object number of the reference after key in text; 0 when there is none.
inline int PdfReference(const std::string& text, const std::string& key) {
  const size_t at = text.find(key);
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + key.size());
}

// Every "n 0 R" of text, in order.
inline std::vector<int> PdfReferences(const std::string& text) {
  std::vector<int> numbers;
  for (size_t at = text.find(" 0 R"); at != std::string::npos; at = text.find(" 0 R", at + 4)) {
    size_t start = at;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
    numbers.push_back(std::atoi(text.c_str() + start));
  }
  return numbers;
}

// The stream of object n, inflated when it is packed.
inline std::string PdfStream(const std::string& pdf, int n) {
  const std::string object = PdfObject(pdf, n);
  const size_t start = object.find("stream\n");
  const size_t end = object.rfind("endstream");
  if (start == std::string::npos || end == std::string::npos) return {};
  std::string bytes = object.substr(start + 7, end - start - 7);
  if (object.find("/FlateDecode") > start) return bytes;
  wxMemoryInputStream in(bytes.data(), bytes.size());
  wxZlibInputStream unpacked(in, wxZLIB_ZLIB);
  std::string out;
  char buffer[4096];
  while (unpacked.Read(buffer, sizeof buffer).LastRead() > 0) out.append(buffer, unpacked.LastRead());
  return out;
}

// The pages in the order of the page tree; empty when the catalogue or the tree is missing.
inline std::vector<PdfPage> PdfPages(const std::string& pdf) {
  std::vector<PdfPage> pages;
  const size_t trailer = pdf.rfind("trailer");
  if (trailer == std::string::npos) return pages;
  const std::string catalogue = PdfObject(pdf, PdfReference(pdf.substr(trailer), "/Root"));
  const std::string tree = PdfObject(pdf, PdfReference(catalogue, "/Pages"));
  const size_t kids = tree.find("/Kids");
  if (kids == std::string::npos) return pages;
  for (int kid : PdfReferences(tree.substr(kids, tree.find(']', kids) - kids))) {
    const std::string page = PdfObject(pdf, kid);
    PdfPage read;
    read.contents = PdfStream(pdf, PdfReference(page, "/Contents"));
    const std::string resources = PdfObject(pdf, PdfReference(page, "/Resources"));
    const size_t xobjects = resources.find("/XObject");
    if (xobjects != std::string::npos) {
      // Each "/name n 0 R": the picture's name in the contents is its object's, which differs
      // between files; it is called by its place among the page's pictures instead.
      const std::string entries = resources.substr(xobjects + 8, resources.find(">>", xobjects) - xobjects - 8);
      for (size_t at = entries.find('/'); at != std::string::npos; at = entries.find('/', at + 1)) {
        const size_t end = entries.find(' ', at);
        const std::string name = entries.substr(at, end - at) + " ";
        const std::string place = "/picture" + std::to_string(read.images.size()) + " ";
        for (size_t use = read.contents.find(name); use != std::string::npos;
             use = read.contents.find(name, use + place.size()))
          read.contents.replace(use, name.size(), place);
        read.images.push_back(PdfStream(pdf, std::atoi(entries.c_str() + end + 1)));
      }
    }
    pages.push_back(read);
  }
  return pages;
}

// Whether every in-use entry of the cross-reference table points at its object.
inline bool PdfCrossReferencesHold(const std::string& pdf) {
  const size_t mark = pdf.rfind("startxref");
  if (mark == std::string::npos) return false;
  const size_t xref = static_cast<size_t>(std::atol(pdf.c_str() + mark + 9));
  if (pdf.compare(xref, 5, "xref\n") != 0) return false;
  size_t at = pdf.find('\n', xref + 5) + 1;  // after "0 N"
  const int count = std::atoi(pdf.c_str() + pdf.find(' ', xref + 5) + 1);
  for (int n = 0; n < count; ++n, at += 20) {
    if (pdf.compare(at + 17, 1, "n") != 0) continue;
    const size_t offset = static_cast<size_t>(std::atol(pdf.c_str() + at));
    if (pdf.compare(offset, std::to_string(n).size() + 6, std::to_string(n) + " 0 obj") != 0) return false;
  }
  return count > 0;
}
