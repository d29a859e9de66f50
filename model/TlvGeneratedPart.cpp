/*
 * A part whose geometry is generated from parameters into a file it owns, not taken from the
 * part-file cache. Parse reads the colour, the placement and the parameters, then Rebuild
 * regenerates the geometry. Write saves the parameter line, followed by the generated geometry
 * between SKIP_BEGIN and SKIP_END lines. Export places that geometry inside an enclosing export.
 * The keyword, the parameters and the geometry come from Keyword, ParseParams, FormatParams,
 * EditParams and BuildGeometry.
 */
#include "model/TlvGeneratedPart.h"

#include <cmath>

#include "config/ColorTable.h"
#include "config/PartList.h"
#include "model/LineColor.h"
#include "model/TextHandler.h"
#include "platform/Numbers.h"

CTlvGeneratedPart::CTlvGeneratedPart(ElementType type) : m_generated(std::make_unique<CGeneratorFile>()) {
  SetType(type);
  SetColor(16);
  // m_file only refers to the file that m_generated owns, which is why the destructor clears
  // m_file.
  m_file = m_generated.get();
}

CTlvGeneratedPart::~CTlvGeneratedPart() {
  // The file is not in the part-file cache: the reference must not release it there.
  m_file = nullptr;
}

void CTlvGeneratedPart::Rebuild() {
  // The old geometry is removed first, so a rebuild never adds to it, and the extent is computed
  // only once the new elements exist.
  m_generated->RemoveAll();
  BuildGeometry(*m_generated);
  m_generated->UpdateExtent();
}

// Each packer puts a space before its value, so packed values can be appended one after another to
// a line.
std::string CTlvGeneratedPart::PackReal(double v) { return " " + FormatReal(v); }

std::string CTlvGeneratedPart::PackInt(int32_t v) { return StrPrintf(" %ld", static_cast<long>(v)); }

std::string CTlvGeneratedPart::PackUInt(uint32_t v) {
  return StrPrintf(" %lu", static_cast<unsigned long>(v));
}

void CTlvGeneratedPart::CopyPlacement(CTlvGeneratedPart& clone) const {
  CopyBase(clone);
  clone.m_position = m_position;
  clone.m_matrix = m_matrix;
}

int CTlvGeneratedPart::Parse(const std::string& text) {
  CTokenReader reader(text);
  reader.NextWord();  // the keyword the reader dispatched on
  ColorNumber color = kColorUnset;
  if (!ParseLineColor(reader.NextWord(), color)) return 0;
  double v[12];
  // Twelve numbers: the position, then the nine matrix entries in the order CMatrix3 takes them.
  // Any number that is non-finite or larger in size than kMaxGeneratorLength refuses the line.
  for (double& d : v)
    if (!reader.NextDouble(d) || !std::isfinite(d) || std::fabs(d) > kMaxGeneratorLength) return 0;
  if (!ParseParams(reader)) return 0;
  // Nothing is changed until the colour, all twelve numbers and the parameters have been read, so
  // a refused line leaves the part as it was.
  SetColor(color);
  m_position.Set(v[0], v[1], v[2]);
  m_matrix = CMatrix3(v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
  Rebuild();
  return 1;
}

int CTlvGeneratedPart::Write(CTextHandler& out) {
  if (!CQvPart::Write(out)) return 0;
  std::string text;
  // Both flags come back through the reader's prefixes: without them a ghost or hidden part
  // would be read back as an ordinary one.
  if (ghost) text += "0 GHOST ";
  if (hidden) text += "0 TOLVO HIDE ";
  text += StrPrintf("0 TOLVO %s %lu", Keyword(), static_cast<unsigned long>(static_cast<uint32_t>(GetColor())));
  for (double d : {m_position.x, m_position.y, m_position.z}) text += " " + FormatReal(d);
  for (double d : m_matrix.m) text += " " + FormatReal(d);
  text += FormatParams() + "\n";
  // One line per write: a handler that keeps lines reads each write back as one line.
  if (!out.WriteString(text) || !out.WriteString("0 TOLVO SKIP_BEGIN\n")) return 0;
  // The generated geometry follows between the SKIP lines, placed by this part's position and
  // matrix and coloured from its colour. Ghost, Clear and BufExchg elements are left out.
  ExportContext ctx;
  ctx.output = &out;
  ctx.format = ExportFormat::Normal;
  for (size_t i = 0; i < m_generated->GetCount(); ++i) {
    CQvPart* e = m_generated->GetAt(i);
    if (e->ghost || e->GetType() == ElementType::Clear || e->GetType() == ElementType::BufExchg) continue;
    if (!e->Export(ctx, m_position, m_matrix, GetColor())) return 0;
  }
  return out.WriteString("0 TOLVO SKIP_END\n");
}

int CTlvGeneratedPart::Export(ExportContext& ctx, const CVector3& offset, const CMatrix3& matrix,
                              ColorNumber parentColor) {
  const ColorEntry* entries = ctx.colorEntries ? ctx.colorEntries : theDefaultColors;
  const uint32_t resolved =
      ResolveColorCode(static_cast<uint32_t>(GetColor()), static_cast<uint32_t>(parentColor), entries);
  // The placement is composed with the parent's. With an identity matrix, offset (10,0,0) and
  // m_position (1,2,3), the children are placed from (11,2,3).
  const CVector3 placedPosition = matrix * m_position + offset;
  const CMatrix3 placedMatrix = matrix * m_matrix;
  const ColorEntry* saved = ctx.colorEntries;
  // The children resolve colours against the generated file's own table. The caller's table is put
  // back after the loop, also when a failing element stopped it.
  ctx.colorEntries = m_generated->GetColorTable().GetEntries();
  int result = 1;
  for (size_t i = 0; i < m_generated->GetCount() && result; ++i) {
    CQvPart* e = m_generated->GetAt(i);
    if (e->ghost || e->GetType() == ElementType::Clear || e->GetType() == ElementType::BufExchg) continue;
    result = e->Export(ctx, placedPosition, placedMatrix, static_cast<ColorNumber>(resolved));
  }
  ctx.colorEntries = saved;
  return result;
}

int CTlvGeneratedPart::Describe(ElementDescription& out) const {
  CQvElement::Describe(out);
  out.partKey = 0;
  out.text = hidden ? "Hidden" : Text();
  out.typeFlags = GetTypeCode();
  if (hidden) out.typeFlags |= kDescribeHidden;
  if (ghost) out.typeFlags |= kDescribeGhost;
  return 1;
}

int CTlvGeneratedPart::Edit(CQvFile&) {
  if (!EditParams()) return 0;
  Rebuild();
  // 2 after an accepted edit and rebuild; 0 when EditParams refuses, and the geometry stays as it
  // was.
  return 2;
}

std::string CTlvGeneratedPart::UsageName() const {
  const std::string name = Keyword();
  // A keyword unknown to the part list is added to it as an extra entry, with Text() as its
  // description.
  if (!thePartList.FindByName(name, kAllCategories)) thePartList.AddExtraEntry(name, Text());
  return name;
}
