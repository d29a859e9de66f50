// Writing a model file back as LDraw text, in the format the reader reads.
#include "model/QvCommentPart.h"
#include "model/QvFile.h"
#include "model/SelectionGroup.h"
#include "model/TextHandler.h"
#include "model/LineText.h"

namespace {
// Comments lead a file (its description and header); a line kept word for word stands for a line
// of another kind and ends the header like that line would. A group that writes no line ends
// nothing either (else the header would move when the file is read back).
bool EndsHeader(const CQvPart& e) {
  if (e.GetType() == ElementType::Group) return static_cast<const CSelectionGroup&>(e).WritesLine();
  return e.GetType() != ElementType::Comment ||
         static_cast<const CQvCommentPart&>(e).GetKind() == kCommentVerbatim;
}
}  // namespace

// The file's own colour definitions, then its rotation points.
int CQvFile::WriteHeader(CTextHandler& out) {
  std::vector<std::string> definitions;
  m_colors.WriteColourDefinitions(definitions);
  for (const std::string& line : definitions)
    if (!out.WriteString(line)) return 0;
  return m_rotationPoints.WriteMeta(out);
}

int CQvFile::WriteTo(CTextHandler& out) {
  bool headerWritten = false;
  for (auto& e : m_elements) {
    if (!headerWritten && EndsHeader(*e)) {
      if (!WriteHeader(out)) return 0;
      headerWritten = true;
    }
    if (!WriteElement(*e, out)) return 0;
  }
  // A file of comments only still keeps its colours and rotation points.
  if (!headerWritten && !WriteHeader(out)) return 0;
  return out.WriteString("0\n");
}

int CQvFile::WriteElement(CQvPart& element, CTextHandler& out) {
  const std::string& read = element.GetReadText();
  if (read.empty()) return element.Write(out);
  if (element.ContentDigest() != element.GetReadDigest()) return element.Write(out);
  // Line by line: a snapshot keeps one line per write.
  const size_t first = read.find('\n');
  if (first + 1 >= read.size()) return out.WriteString(read);
  for (size_t start = 0; start < read.size();) {
    size_t end = read.find('\n', start);
    end = end == std::string::npos ? read.size() : end + 1;
    if (!out.WriteString(read.substr(start, end - start))) return 0;
    start = end;
  }
  return 1;
}

uint64_t CQvFile::ContentDigest() const {
  CDigest digest;
  digest.Add(m_name);
  CStringTextHandler header;
  if (const_cast<CQvFile*>(this)->WriteHeader(header)) digest.Add(header.Text());
  const uint64_t count = m_elements.size();
  digest.Add(&count, sizeof count);
  for (const auto& e : m_elements) {
    const uint64_t element[2] = {static_cast<uint64_t>(e->GetTypeCode()), e->ContentDigest()};
    digest.Add(element, sizeof element);
  }
  return digest.Value();
}

int CQvFile::Transfer(CTextHandler& handler, int read, const std::string& path) {
  return read ? ReadFrom(handler, path) : WriteTo(handler);
}
