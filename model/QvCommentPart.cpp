/*
 * Keeps a type 0 line that no command turns into an element. Parsing fills the text, and one line
 * builder serves both writing and normal export, so a saved line and an exported line are the
 * same. Editing goes through the comment dialog and may switch the kind between plain and WRITE.
 * Describing, collecting and cloning all work from the same text and kind.
 */
#include "model/QvCommentPart.h"

#include "model/ElementEditor.h"
#include "model/LineText.h"
#include "model/TextHandler.h"
#include "platform/Prompt.h"
#include "resources/StringIds.h"

CQvCommentPart::CQvCommentPart(std::string text, uint16_t kind)
    : CQvPart(ElementType::Comment), m_text(std::move(text)), m_kind(kind) {}

int CQvCommentPart::Parse(const std::string& line) {
  // Only plain comments take their text from the line; the other kinds keep the text they were
  // made with, and still report success.
  if (m_kind != kCommentPlain) return 1;
  // For "0   hello", substr(2) is "  hello" and SkipWhite leaves "hello"; a line of two characters
  // or fewer, such as "0 ", gives empty text.
  m_text = line.size() > 2 ? std::string(SkipWhite(std::string_view(line).substr(2))) : std::string();
  return 1;
}

std::string CQvCommentPart::LineText() const {
  switch (m_kind) {
    case kCommentWrite:
      return "0 WRITE " + m_text + "\n";
    case kCommentEmptyLine:
      return "\n";
    case kCommentVerbatim: {
      std::string line;
      if (ghost) line += "0 GHOST ";
      if (hidden) line += "0 TOLVO HIDE ";
      return line + m_text + "\n";
    }
    default:
      return "0 " + m_text + "\n";
  }
}

int CQvCommentPart::Write(CTextHandler& out) {
  if (!CQvPart::Write(out)) return 0;
  return out.WriteString(LineText());
}

int CQvCommentPart::Export(ExportContext& ctx, const CVector3&, const CMatrix3&, ColorNumber) {
  // Only a normal export with an output receives the line; other formats skip it and still report
  // success.
  if (ctx.format != ExportFormat::Normal || !ctx.output) return 1;
  return ctx.output->WriteString(LineText());
}

void CQvCommentPart::CollectComments(std::vector<std::string>& list, uint32_t flags) {
  // Plain comments are listed only when flag value 1 is set; every other kind is listed whatever
  // the flags.
  if (m_kind != kCommentPlain || (flags & 1)) list.push_back(m_text);
}

int CQvCommentPart::Edit(CQvFile&) {
  // The dialog's text field would cut a longer line: such a line is only ever kept whole.
  if (m_text.size() > kMaxEditableCommentLength) {
    ShowMessageId(kStringLineTooLongToEdit, PromptButtons::Ok, PromptIcon::Exclamation,
                  static_cast<unsigned long>(m_text.size()), static_cast<unsigned long>(kMaxEditableCommentLength));
    return 0;
  }
  const bool oldStyle = m_kind == kCommentPlain;
  CommentEdit data{m_text, oldStyle};
  if (!TheElementEditor().EditComment(data)) return 0;
  if (data.text == m_text && data.oldStyle == oldStyle) return 0;  // OK without a change changes nothing
  m_text = std::move(data.text);
  // A line of no known kind whose text alone was changed is still written as the user typed it.
  if (m_kind != kCommentVerbatim || data.oldStyle != oldStyle)
    m_kind = data.oldStyle ? kCommentPlain : kCommentWrite;
  return 1;
}

int CQvCommentPart::Describe(ElementDescription& out) const {
  DescribeFlags(out);
  if (m_kind == kCommentVerbatim) out.typeFlags |= kDescribeUnknown;
  out.text = m_text;
  return 1;
}

std::unique_ptr<CQvPart> CQvCommentPart::Clone() const {
  auto clone = std::make_unique<CQvCommentPart>(m_text, m_kind);
  CopyBase(*clone);
  return clone;
}
