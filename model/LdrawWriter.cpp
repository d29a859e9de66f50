// Writing a model file back as LDraw text, in the format the reader reads.
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/LineText.h"
#include "model/QvCommentPart.h"
#include "model/QvFile.h"
#include "model/SelectionGroup.h"
#include "model/TextHandler.h"
#include "platform/Numbers.h"

namespace {

// Line by line: a snapshot keeps one line per write.
int WriteLines(const std::string& text, CTextHandler& out) {
  const size_t first = text.find('\n');
  if (first + 1 >= text.size()) return out.WriteString(text);
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    if (!out.WriteString(text.substr(start, end - start))) return 0;
    start = end;
  }
  return 1;
}

// A changed line written with the numbers it was read with where they did not change: a number
// whose text as read would be written as the number now is (only the way it is spelled differs:
// "1.0", "1e1", or more digits than the writer writes) keeps that text. A line whose words do not
// match the line read one for one is written as it is now.
std::string KeepNumbersAsRead(std::string written, std::string_view read) {
  CTokenReader now(written), before(read);
  std::string merged;
  size_t done = 0;  // written[0, done) is in merged
  for (;;) {
    const std::string_view word = now.NextWord(), old = before.NextWord();
    if (word.empty() || old.empty()) {
      if (!word.empty() || !old.empty()) return written;
      break;
    }
    if (word == old) continue;
    double value = 0;
    char text[kRealTextSize];
    if (!ParseDouble(old, value) || std::string_view(text, FormatRealTo(value, text)) != word) continue;
    const size_t at = static_cast<size_t>(word.data() - written.data());
    merged.append(written, done, at - done).append(old);
    done = at + word.size();
  }
  if (done == 0) return written;
  return merged.append(written, done, std::string::npos);
}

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
  // The definition lines kept, by the element they stand before.
  std::unordered_map<const CQvPart*, std::vector<const DefinitionLine*>> definitions;
  for (const DefinitionLine& d : m_definitionLines) definitions[d.before].push_back(&d);
  auto writeDefinitions = [&](const CQvPart* before) {
    const auto it = definitions.find(before);
    if (it == definitions.end()) return 1;
    for (const DefinitionLine* d : it->second)
      if (m_colors.IsAsRead(d->code) && !WriteLines(d->text, out)) return 0;
    definitions.erase(it);
    return 1;
  };
  bool headerWritten = false;
  for (auto& e : m_elements) {
    if (!definitions.empty() && !writeDefinitions(e.get())) return 0;
    if (!headerWritten && EndsHeader(*e)) {
      if (!WriteHeader(out)) return 0;
      headerWritten = true;
    }
    if (!WriteElement(*e, out)) return 0;
  }
  // Those after the last element; then any whose element is no longer in the list (an element
  // that goes passes its lines on, so there should be none), so that no line is ever lost.
  if (!writeDefinitions(nullptr)) return 0;
  for (const DefinitionLine& d : m_definitionLines)
    if (definitions.count(d.before) && m_colors.IsAsRead(d.code) && !WriteLines(d.text, out)) return 0;
  // A file of comments only still keeps its colours and rotation points.
  if (!headerWritten && !WriteHeader(out)) return 0;
  return out.WriteString("0\n");
}

int CQvFile::WriteElement(CQvPart& element, CTextHandler& out) {
  const std::string& read = element.GetReadText();
  if (read.empty()) return element.Write(out);
  if (element.ContentDigest() != element.GetReadDigest()) {
    if (!element.IsLineOrPart()) return element.Write(out);
    CStringTextHandler text;
    if (!element.Write(text)) return 0;
    return WriteLines(KeepNumbersAsRead(std::move(text.Text()), read), out);
  }
  return WriteLines(read, out);
}

uint64_t CQvFile::ContentDigest() const {
  CDigest digest;
  digest.Add(m_name);
  CStringTextHandler header;
  if (const_cast<CQvFile*>(this)->WriteHeader(header)) digest.Add(header.Text());
  // Where a definition line stands changes only with the elements.
  for (const DefinitionLine& d : m_definitionLines) {
    const uint8_t asRead = m_colors.IsAsRead(d.code) ? 1 : 0;
    digest.Add(d.text).Add(&asRead, 1);
  }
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
