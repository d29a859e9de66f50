/*
 * Gives the defaults of the element contract: an operation a class does not override does nothing
 * or returns 0, except that Export and Parse return 1 and Edit beeps. Alongside these are helpers
 * the element classes share: type classification, copying the common fields to a clone, the hidden
 * and ghost description, the group-member line written before an element, and a content digest
 * built from the written text or from the fields that produce it.
 */
#include "model/QvPart.h"

#include "model/LineText.h"
#include "model/SelectionGroup.h"
#include "model/TextHandler.h"
#include "platform/Prompt.h"

void CQvPart::Move(double, double, double, int, double, double, double) {}
int CQvPart::Pick(const CMatrix4DStack&, const CVector3&, double&, int) { return 0; }
int CQvPart::IntersectsRect(const CMatrix4DStack&, const ScreenRect&) { return 0; }
int CQvPart::CanEdit() const { return 0; }

int CQvPart::Edit(CQvFile&) {
  ThePrompt().Beep();
  return 0;
}

void CQvPart::MoveVertex(int, double, double, double) {}

int CQvPart::Write(CTextHandler& out) {
  // A group member writes its group line first; the group element itself, whose m_group points to
  // itself, writes nothing here. Example: a member of group "Wheel" writes "0 TOLVO BTG Wheel" and
  // a newline.
  if (m_group && static_cast<const CQvPart*>(m_group) != this)
    return TextHandlerPrintf(out, "0 TOLVO BTG %s\n", m_group->GetName().c_str());
  // A member line naming a group this file does not have is kept as it was read.
  if (!m_group && !m_pendingGroupName.empty())
    return TextHandlerPrintf(out, "0 TOLVO BTG %s\n", m_pendingGroupName.c_str());
  return 1;
}

// Returns 1 so that an element without export output does not stop the export.
int CQvPart::Export(ExportContext&, const CVector3&, const CMatrix3&, ColorNumber) { return 1; }
void CQvPart::Rotate(CMatrix3, const CVector3&, int) {}
void CQvPart::ApplyTransform(const CMatrix3&, const CVector3&) {}
void CQvPart::TransformVertices(const CMatrix3&, const CVector3&) {}
void CQvPart::GetScreenExtent(ScreenPoint&, ScreenRect&, const CMatrix3&) {}
int CQvPart::GetRotationCenter(CVector3&) { return 0; }
int CQvPart::Parse(const std::string&) { return 1; }
void CQvPart::CollectComments(std::vector<std::string>&, uint32_t) {}
void CQvPart::ExtendBoundingBox(const CVector3&, const CMatrix3&, CVector3&, CVector3&, int) {}
void CQvPart::CollectExtentPoints(const CMatrix3&, const CVector3&, std::vector<CVector3>&) {}
void CQvPart::Draw(C3DStub&, PickId, const DrawContext&) {}
void CQvPart::ReleaseModelRef(const CQvFile*) {}

bool CQvPart::IsLinePrimitive() const {
  uint16_t t = GetTypeCode();
  return t >= ToCode(ElementType::Line) && t <= ToCode(ElementType::CondLine);
}

bool CQvPart::IsPartLike() const {
  switch (m_type) {
    case ElementType::Reference:
    case ElementType::RubberBelt:
    case ElementType::Spring:
    case ElementType::Hose:
      return true;
    default:
      return false;
  }
}

// selected and m_group are reset rather than copied, so a clone starts outside the selection and
// outside any group; read text and pending group name are not copied and stay empty.
void CQvPart::CopyBase(CQvPart& clone) const {
  clone.m_type = m_type;
  clone.m_color = m_color;
  clone.ghost = ghost;
  clone.stepBoundary = stepBoundary;
  clone.hidden = hidden;
  clone.movable = movable;
  clone.stepContent = stepContent;
  clone.selected = false;
  clone.m_group = nullptr;
}

void CQvPart::DescribeFlags(ElementDescription& out) const {
  out.typeFlags = GetTypeCode();
  if (hidden) {
    out.typeFlags |= kDescribeHidden;
    out.text = "Hidden";
  }
  if (ghost) {
    out.typeFlags |= kDescribeGhost;
    // An element that is both hidden and ghost shows "Hidden & Ghost".
    out.text = out.text.empty() ? "Ghost" : out.text + " & Ghost";
  }
}

uint64_t CQvPart::ContentDigest() const {
  // The handler is thread_local and cleared on each call, so repeated digests reuse one buffer per
  // thread. Write is reached through const_cast because it is not const. A failed write gives 0.
  thread_local CStringTextHandler written;
  written.Text().clear();
  if (!const_cast<CQvPart*>(this)->Write(written)) return 0;
  return TextDigest(written.Text());
}

void CQvPart::DigestBase(CDigest& digest) const {
  std::string_view group;
  if (m_group && static_cast<const CQvPart*>(m_group) != this)
    group = m_group->GetName();
  else if (!m_group)
    group = m_pendingGroupName;
  // Digests the same group name that Write puts into the member line, so a change of group changes
  // the digest. Ghost is bit 0 of the flags byte and hidden is bit 1.
  const unsigned char flags = static_cast<unsigned char>((ghost ? 1 : 0) | (hidden ? 2 : 0));
  const uint16_t type = GetTypeCode();
  digest.Add(group).Add(&flags, 1).Add(&type, sizeof type).Add(&m_color, sizeof m_color);
}
