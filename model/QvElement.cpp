/*
 * Implements a placed sub-file reference: a colour, a position and a 3x3 matrix, with a file
 * shared through the file cache. DropFile hands that use back before another file is taken and
 * when the element dies. Parsing and SetFileByName fill the name and the file; writing, exporting
 * and the digest format the same placement. Drawing, picking, measuring and exporting compose the
 * placement with the caller's transform and recurse into the file, each guarded by a nesting level
 * so a deep or looping chain stops. Moving rounds the result, and the moved-part upgrade follows
 * "~Moved to" stubs to their target.
 */
#include "model/QvElement.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <unordered_set>

#include "config/ColorTable.h"
#include "config/PartList.h"
#include "config/Settings.h"
#include "config/StringUtils.h"
#include "config/Tracer.h"
#include "model/ElementEditor.h"
#include "model/ElementEnvironment.h"
#include "model/FileCache.h"
#include "model/LibraryLoader.h"
#include "model/LineColor.h"
#include "model/LineText.h"
#include "model/NestingDepth.h"
#include "model/ParseContext.h"
#include "model/QvCommentPart.h"
#include "model/QvFile.h"
#include "model/TextHandler.h"
#include "platform/Numbers.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "render/C3DStub.h"
#include "resources/StringIds.h"

namespace {

// Written and described when the reference has neither a name of its own nor a file.
constexpr const char* kUnknownName = "Unknown";
// Longer "~Moved to" chains than this are taken as loops.
constexpr int kMaxMovedChain = 16;

// Half away from zero, to n decimals.
double RoundTo(double v, int decimals) {
  // Example: RoundTo(-1.25, 1) gives scale 10 and trunc(12.5 + 0.5) / 10 = 1.3, then the sign
  // back: -1.3.
  const double scale = std::pow(10.0, decimals);
  const double r = std::trunc(std::fabs(v) * scale + 0.5) / scale;
  return v < 0 ? -r : r;
}

CVector3 RoundTo(const CVector3& v, int decimals) {
  return {RoundTo(v.x, decimals), RoundTo(v.y, decimals), RoundTo(v.z, decimals)};
}

CVector3 Abs(const CVector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool SkippedInSubFiles(const CQvPart& e) {
  // Ghost lines and the clear and buffer-exchange commands are left out when a referenced file is
  // flattened for export.
  return e.ghost || e.GetType() == ElementType::Clear || e.GetType() == ElementType::BufExchg;
}

// The name a "~Moved to" stub points to, empty when the file is none.
std::string MovedTarget(const CQvFile* file) {
  // A file counts as a stub only when its first element is a plain comment whose first two words
  // are "~moved" and "to", case ignored; the third word is the target, with no extension added.
  if (!file || file->GetCount() == 0) return {};
  const CQvPart* first = file->GetAt(0);
  if (first->GetType() != ElementType::Comment) return {};
  const auto* comment = static_cast<const CQvCommentPart*>(first);
  if (comment->GetKind() != kCommentPlain) return {};
  CTokenReader reader(comment->GetText());
  if (!EqualsNoCase(reader.NextWord(), "~moved") || !EqualsNoCase(reader.NextWord(), "to")) return {};
  return std::string(reader.NextWord());
}

// Maps a point by the first two rows of the view, truncated to whole pixels.
ScreenPoint ToScreen(const CMatrix3& view, const CVector3& p) {
  const CVector3 s = view * p;
  // Clamped before the cast so that a far-away point cannot overflow the 32-bit coordinate.
  return {static_cast<int32_t>(std::clamp(s.x, -2e9, 2e9)), static_cast<int32_t>(std::clamp(s.y, -2e9, 2e9))};
}

// The twelve edges of the file's extent box, as lines: the quick view of a referenced file.
void DrawExtentBox(C3DStub& renderer, const CQvFile& file, uint32_t color, PickId pickId) {
  static constexpr int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                        {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  CVector3 corner[8];
  // The corners go through the renderer's current transform, which Draw has already multiplied by
  // this element's placement.
  for (int i = 0; i < 8; ++i) renderer.TransformPoint(corner[i], file.GetCorner(i), 0);
  for (const auto& e : kEdges) renderer.DrawLine(color, corner[e[0]], corner[e[1]], pickId);
}

}  // namespace

CQvElement::CQvElement() : CQvPart(ElementType::Reference) {
  movable = true;
  stepContent = true;
}

CQvElement::~CQvElement() { DropFile(); }

void CQvElement::DropFile() {
  // The use is handed back by part key; m_notRegular is cleared too, because it belongs to the
  // lookup that is being dropped.
  if (m_file) ReleaseCachedFile(m_file->partKey);
  m_file = nullptr;
  m_notRegular = false;
}

void CQvElement::ReleaseFileKeepingName() {
  // Keeps the file's name when the line gave none, so the element still writes the same name after
  // losing its file.
  if (m_name.empty() && m_file) m_name = m_file->GetName();
  DropFile();
}

std::string CQvElement::GetFileName() const {
  // The name as this line spelled it: the cache shares one file between spellings that differ in
  // case, but a model is written back as it was read.
  if (!m_name.empty()) return m_name;
  return m_file ? m_file->GetName() : std::string(kUnknownName);
}

bool CQvElement::IsFileMissing() const { return !m_file || m_file->missing; }

bool CQvElement::IsFileNotRegular() const { return m_file ? m_file->notRegular : m_notRegular; }

// An empty context: no self-name test is made and no model folder is passed to the lookup.
int CQvElement::Parse(const std::string& line) { return ParseIn(ParseContext{}, line); }

int CQvElement::ParseIn(const ParseContext& ctx, const std::string& line) {
  CTokenReader reader(line);
  int32_t lineType = 0;
  // Every failure throws CParseError before SetColor, so a line that fails leaves the element
  // exactly as it was.
  if (!reader.NextInt32(lineType)) throw CParseError("the line type is not a number");
  ColorNumber color = kColorUnset;
  if (!ParseLineColor(reader.NextWord(), color))
    throw CParseError("the colour is missing or not a 32-bit number");
  // Three position numbers, then the nine matrix entries in the order the line gives them.
  double v[12];
  for (double& d : v)
    if (!reader.NextDouble(d)) throw CParseError("too few numbers for a sub-file reference");
  std::string name(reader.Rest());
  TrimWhitespace(name);
  if (name.empty()) throw CParseError("the sub-file name is missing");
  SetColor(color);
  m_position.Set(v[0], v[1], v[2]);
  m_matrix = CMatrix3(v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
  // Compared without case, so "Model.ldr" placing "model.ldr" is still the model itself; the 0
  // returned is the same result as a name that was not found.
  if (!ctx.selfName.empty() && EqualsNoCase(name, ctx.selfName)) {
    // The model places itself: no file on disk or in the library is the one meant. The reference
    // keeps its name and stays without a file.
    DropFile();
    m_name = name;
    theTracer.Printf("ERROR: The model %s includes itself!\n", ctx.selfName.c_str());
    if (ctx.reportSelf && theSettings.ShowWarnings)
      ShowMessageId(kStringIncludesItself, PromptButtons::Ok, PromptIcon::Stop, ctx.selfName.c_str());
    return 0;
  }
  return SetFileByName(name, ctx.modelFolder);
}

int CQvElement::SetFileByName(const std::string& name, const std::string& modelFolder) {
  DropFile();
  m_name = name;
  // The lookup fills m_notRegular, which IsFileNotRegular reads while no file is held.
  m_file = theFileCache.GetFileByName(name, modelFolder, &m_notRegular);
  return m_file ? 1 : 0;
}

std::string CQvElement::FormatPlacement(uint32_t color, const CVector3& p, const CMatrix3& m) const {
  // The colour is written unsigned, so a negative colour number comes out as its 32-bit unsigned
  // value.
  std::string text = "1 " + FormatU32(color);
  text.reserve(160);
  for (double d : {p.x, p.y, p.z}) {
    text += ' ';
    text += FormatReal(d);
  }
  for (int i = 0; i < 9; ++i) {
    text += ' ';
    text += FormatReal(m.m[i]);
  }
  return text;
}

uint64_t CQvElement::ContentDigest() const {
  // Position and matrix enter as raw bytes, and the name enters as it would be written, so a
  // different spelling of the same file gives a different digest.
  CDigest digest;
  DigestBase(digest);
  digest.Add(&m_position, sizeof m_position).Add(&m_matrix, sizeof m_matrix);
  return digest.Add(GetFileName()).Value();
}

int CQvElement::Write(CTextHandler& out) {
  if (!CQvPart::Write(out)) return 0;
  std::string text;
  // The ghost and hide prefixes share one line with the placement.
  if (ghost) text += "0 GHOST ";
  if (hidden) text += "0 TOLVO HIDE ";
  text += FormatPlacement(static_cast<uint32_t>(GetColor()), m_position, m_matrix);
  text += ' ';
  text += GetFileName();
  text += '\n';
  return out.WriteString(std::move(text));
}

void CQvElement::Move(double dx, double dy, double dz, int mode, double, double, double) {
  if (!m_file) return;
  const CVector3 delta(dx, dy, dz);
  switch (mode) {
    // The step is turned by the element's matrix and made positive: with step (20,8,10) and a
    // quarter turn about Y that swaps x and z, dx = 1 moves 10 in x. The result is rounded to
    // whole units.
    case kMoveGrid: {
      // The grid step is taken along the element's own axes.
      const CVector3 step = Abs(m_matrix * GetCurrentGridStep());
      m_position = RoundTo(m_position + CVector3(dx * step.x, dy * step.y, dz * step.z), 0);
      break;
    }
    // The plain grid step, not turned with the part; six decimals keep fractional steps.
    case kMoveGridAlt: {
      const CVector3 step = GetCurrentGridStep();
      m_position = RoundTo(m_position + CVector3(dx * step.x, dy * step.y, dz * step.z), 6);
      break;
    }
    // Here delta is the new position itself, not an offset.
    case kMoveSet:
      m_position = RoundTo(delta, 6);
      break;
    case kMoveAdd:
      m_position = RoundTo(m_position + delta, 3);
      break;
    // Any other mode moves nothing and only rounds the position to whole units: 3.5 becomes 4 and
    // -3.5 becomes -4.
    default:
      m_position = RoundTo(m_position, 0);
      break;
  }
}

void CQvElement::Rotate(CMatrix3 matrix, const CVector3& center, int mode) {
  if (!m_file) return;
  // The position turns round center and is rounded to three decimals, and the matrix is multiplied
  // from the left. Setting the orientation replaces only the matrix; any other mode leaves both
  // alone apart from the Clean below.
  if (mode == kRotateAboutCenter) {
    m_position = RoundTo(center + matrix * (m_position - center), 3);
    m_matrix = matrix * m_matrix;
  } else if (mode == kRotateSetOrientation) {
    m_matrix = matrix;
  }
  m_matrix.Clean();
}

void CQvElement::ApplyTransform(const CMatrix3& matrix, const CVector3& offset) {
  // Unlike Move and Rotate, nothing is rounded here, and the transform is applied even when no
  // file is held.
  m_matrix = matrix * m_matrix;
  m_position = matrix * m_position + offset;
}

int CQvElement::Pick(const CMatrix4DStack& stack, const CVector3& point, double& depth, int nearest) {
  if (!m_file || hidden) return 0;
  CNestingLevel level;
  if (level.TooDeep()) return 0;
  // The walk pushes the placement and pops it again: the caller's stack is as it was afterwards.
  auto& s = const_cast<CMatrix4DStack&>(stack);
  if (!s.PushMultiply(CMatrix4D::FromPlacement(m_matrix, m_position))) return 0;
  double d = 0;
  // A point outside the placed box cannot meet anything inside it: no walk through the file.
  const int32_t px = static_cast<int32_t>(point.x), py = static_cast<int32_t>(point.y);
  const int hit =
      m_file->BoxIntersectsRect(s, ScreenRect{px, py, px, py}) && m_file->PickElements(s, point, d, nearest);
  s.Pop();
  // depth is written only on a hit, so a miss leaves the caller's nearest depth as it was.
  if (hit) depth = d;
  return hit;
}

// The box of the referenced file is the test: a rubber band meets a part when it meets its box.
int CQvElement::IntersectsRect(const CMatrix4DStack& stack, const ScreenRect& rect) {
  if (!m_file || hidden) return 0;
  auto& s = const_cast<CMatrix4DStack&>(stack);
  if (!s.PushMultiply(CMatrix4D::FromPlacement(m_matrix, m_position))) return 0;
  const int hit = m_file->BoxIntersectsRect(s, rect);
  s.Pop();
  return hit;
}

int CQvElement::Edit(CQvFile&) {
  const std::string current = GetFileName();
  uint32_t handle = thePartList.FindByName(current, kAllCategories);
  // listed is decided before the dialog: when the old name was not in the list, the handle the
  // dialog returns is ignored and the current name is looked up again.
  const bool listed = handle != 0;
  if (!TheElementEditor().ChoosePart(handle)) return 0;
  const char* chosen = listed ? thePartList.GetFileName(handle) : nullptr;
  SetFileByName(chosen ? std::string(chosen) : current);
  return 2;
}

int CQvElement::Export(ExportContext& ctx, const CVector3& offset, const CMatrix3& matrix,
                       ColorNumber parentColor) {
  const ColorEntry* entries = ctx.colorEntries ? ctx.colorEntries : theDefaultColors;
  const auto own = static_cast<uint32_t>(GetColor());
  const uint32_t resolved = ResolveColorCode(own, static_cast<uint32_t>(parentColor), entries);
  const CVector3 placedPosition = matrix * m_position + offset;
  const CMatrix3 placedMatrix = matrix * m_matrix;
  // A reference to a model of the same document (that category and a nonzero key) is flattened
  // even in a normal export; any other reference becomes one line there.
  const bool subModel =
      m_file && CPartList::GetCategory(m_file->partKey) == kDocumentModels && m_file->partKey != 0;
  if (ctx.format == ExportFormat::Normal && !subModel) {
    // A reference whose file is missing is still written, under its own name.
    if (!ctx.output) return 0;
    // keepColors writes the element's own colour code; otherwise it writes the code resolved
    // against the parent.
    std::string text = FormatPlacement(ctx.keepColors ? own : resolved, placedPosition, placedMatrix);
    return ctx.output->WriteString(text + " " + GetFileName() + "\n");
  }
  if (!m_file) return 1;
  CNestingLevel level;
  if (level.TooDeep()) return 1;  // as deep as drawing goes, and no deeper
  // Flattened: the file's elements under the placement, in its own colours.
  const ColorEntry* saved = ctx.colorEntries;
  int result = 1;
  for (size_t i = 0; i < m_file->GetCount() && result; ++i) {
    CQvPart* e = m_file->GetAt(i);
    // The file's elements use its own colour table; the caller's table is restored after the loop,
    // which also ends early on the first failing element.
    ctx.colorEntries = m_file->GetColorTable().GetEntries();
    if (SkippedInSubFiles(*e)) continue;
    // The file's elements resolve their parent-relative colours against this reference's resolved
    // colour.
    result = e->Export(ctx, placedPosition, placedMatrix, static_cast<ColorNumber>(resolved));
  }
  ctx.colorEntries = saved;
  return result;
}

int CQvElement::Describe(ElementDescription& out) const {
  // Unsigned: a negative number read from a file names no table entry.
  out.colorName = ActiveColorName(static_cast<uint32_t>(GetColor()));
  out.position = StrPrintf("%.3f,%.3f,%.3f", m_position.x, m_position.y, m_position.z);
  const auto& m = m_matrix.m;
  out.matrix = StrPrintf("%.3f,%.3f,%.3f %.3f,%.3f,%.3f %.3f,%.3f,%.3f", m[0], m[1], m[2], m[3], m[4], m[5],
                         m[6], m[7], m[8]);
  out.text.clear();
  if (IsFileMissing()) {
    // Says what the log said of the name.
    out.text = IsFileNotRegular() ? LoadResString(kStringSubFileNotRegularText) : std::string("FILE NOT FOUND!");
    out.typeFlags = GetTypeCode() | kDescribeNoFile;
    // Without a file, the part key comes from the part list by name, 0 when the name is not
    // listed.
    out.partKey = static_cast<int32_t>(m_file ? m_file->partKey
                                              : thePartList.FindByName(GetFileName(), kAllCategories));
    return 1;
  }
  DescribeFlags(out);
  out.partKey = static_cast<int32_t>(m_file->partKey);
  return 1;
}

std::unique_ptr<CQvPart> CQvElement::Clone() const {
  auto clone = std::make_unique<CQvElement>();
  CopyBase(*clone);
  clone->m_position = m_position;
  clone->m_matrix = m_matrix;
  clone->m_name = m_name;
  clone->m_notRegular = m_notRegular;
  // One more use of the same cached file; a missing file is not looked up again.
  if (m_file && theFileCache.Find(m_file->partKey) >= 0)
    clone->m_file = theFileCache.GetFile(m_file->partKey);
  return clone;
}

void CQvElement::GetScreenExtent(ScreenPoint& point, ScreenRect& rect, const CMatrix3& view) {
  if (!m_file) return;
  const CMatrix3 placed = view * m_matrix;
  const CVector3 origin = view * m_position;
  // The screen point is the file's centre, placed and viewed, then truncated to pixels.
  point = ToScreen(CMatrix3::Identity(), origin + placed * m_file->GetCenter());
  // Starts inverted, so the first corner sets all four sides.
  rect = {32000, 32000, -32000, -32000};
  const CVector3 half = m_file->GetSize() * 0.5;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the minus or plus half along x, y and z, which gives the eight
    // corners of the box.
    const CVector3 corner = m_file->GetCenter() + CVector3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                                           i & 4 ? half.z : -half.z);
    const ScreenPoint p = ToScreen(CMatrix3::Identity(), origin + placed * corner);
    rect.left = std::min(rect.left, p.x);
    rect.top = std::min(rect.top, p.y);
    rect.right = std::max(rect.right, p.x);
    rect.bottom = std::max(rect.bottom, p.y);
  }
}

int CQvElement::GetRotationCenter(CVector3& center) {
  if (!m_file) return 0;
  center = m_file->GetCenter();
  return 1;
}

CVector3 CQvElement::GetPartRotationPoint() const {
  if (!m_file) return CVector3();
  // The file's rotation point for index -1, turned by the element's matrix but not moved by its
  // position.
  return m_matrix * m_file->GetRotationPoints().GetPoint(-1);
}

void CQvElement::CollectComments(std::vector<std::string>& list, uint32_t flags) {
  // Flag value 2 asks for comments inside referenced files; they are collected with the same
  // flags, so deeper references descend too.
  if (!(flags & 2) || !m_file) return;
  CNestingLevel level;
  if (level.TooDeep()) return;
  for (size_t i = 0; i < m_file->GetCount(); ++i) m_file->GetAt(i)->CollectComments(list, flags);
}

void CQvElement::ExtendBoundingBox(const CVector3& offset, const CMatrix3& matrix, CVector3& min,
                                   CVector3& max, int noCache) {
  if (hidden || !m_file) return;
  CNestingLevel level;
  if (level.TooDeep()) return;
  // The placement is composed with the caller's: the offset plus the matrix times the position,
  // and the matrix times the element's matrix.
  m_file->ExtendBoundingBox(matrix * m_position + offset, matrix * m_matrix, min, max, noCache);
}

void CQvElement::CollectExtentPoints(const CMatrix3& matrix, const CVector3& offset, std::vector<CVector3>& out) {
  if (hidden || !m_file) return;
  m_file->CollectExtentPoints(matrix * m_matrix, matrix * m_position + offset, out);
}

void CQvElement::Draw(C3DStub& renderer, PickId pickId, const DrawContext& ctx) {
  if (hidden || !m_file) return;
  CNestingLevel level;
  if (level.TooDeep()) return;
  CMatrix4DStack& stack = renderer.GetMatrixStack();
  if (!stack.PushMultiply(CMatrix4D::FromPlacement(m_matrix, m_position))) return;
  const ColorEntry* entries = ctx.colorEntries ? ctx.colorEntries : theDefaultColors;
  const uint32_t color =
      ResolveColorCode(static_cast<uint32_t>(GetColor()), static_cast<uint32_t>(ctx.parentColor), entries,
                       renderer.GetExtraColors());
  // Bounding-box mode draws the twelve box edges in the resolved colour instead of the file's
  // elements.
  if (renderer.GetBoundingBoxMode()) {
    DrawExtentBox(renderer, *m_file, color, pickId);
  } else {
    DrawContext inner = ctx;
    // The resolved colour becomes the parent colour of the file's elements.
    inner.parentColor = static_cast<ColorNumber>(color);
    m_file->DrawParts(renderer, pickId, inner);
  }
  // Popped on both branches, matching the push above, so the renderer's stack is as it was before.
  stack.Pop();
}

void CQvElement::ReleaseModelRef(const CQvFile* model) {
  if (!m_file) return;
  // With a model given, only a reference to that model is dropped; with null, every reference to a
  // document model is dropped. The name is kept, so the line still writes the same name.
  const bool drop = model ? m_file == model : CPartList::GetCategory(m_file->partKey) == kDocumentModels;
  if (!drop) return;
  if (m_name.empty()) m_name = m_file->GetName();
  DropFile();
}

int CQvElement::SetPart(const std::string& name, const CVector3& point, int snap) {
  SetColor(0);
  const int found = SetFileByName(name);
  const CVector3 grid = GetCurrentGridStep();
  // When the name is not found or snap is asked for, the point itself is snapped to the grid.
  // Otherwise the box's minimum corner goes to the point: with centre (0,-12,0), size (40,24,20)
  // and point (100,0,50), the minimum is (-20,-24,-10) and the position becomes (120,24,60),
  // truncated toward zero.
  if (!found || snap) {
    m_position = point;
    m_position.Snap(grid.x, grid.y, grid.z);
    return found;
  }
  const CVector3 corner = point - (m_file->GetCenter() - m_file->GetSize() * 0.5);
  m_position.Set(std::trunc(corner.x), std::trunc(corner.y), std::trunc(corner.z));
  return 1;
}

void CQvElement::SnapToGrid() {
  // The same step as the grid mode of Move: taken along the element's own axes and made positive.
  const CVector3 step = Abs(m_matrix * GetCurrentGridStep());
  m_position.Snap(step.x, step.y, step.z);
}

int CQvElement::UpgradeMovedPart(int checkOnly) {
  std::string target = MovedTarget(m_file);
  // With checkOnly, the result only tells whether the current file is a stub.
  if (checkOnly) return target.empty() ? 0 : 1;
  std::unordered_set<const CQvFile*> seen;
  // Each hop replaces the file with its target, which may itself be a stub; the loop ends at the
  // first file that is none.
  for (int hops = 0; !target.empty(); ++hops) {
    // A stub that leads back to itself would otherwise be followed for ever.
    if (hops >= kMaxMovedChain || !seen.insert(m_file).second) return 0;
    CQvFile* next = nullptr;
    std::string nextName;
    // .dat is tried before .ldr; the first name that is a document model, or is found as a file,
    // and then loads is the one taken.
    for (const char* ext : {".dat", ".ldr"}) {
      nextName = target + ext;
      // Only a file that exists: a not-found stand-in must not stop the search at ".dat".
      bool library = false;
      const bool subModel =
          CPartList::GetCategory(thePartList.FindByName(nextName, kAllCategories)) == kDocumentModels;
      if (!subModel && FindSubFile(nextName, {}, library).empty()) continue;
      if ((next = theFileCache.GetFileByName(nextName))) break;
    }
    // When neither extension loads, the element keeps the file it holds at this hop; hops already
    // made stay done even though 0 is returned.
    if (!next) return 0;
    DropFile();
    m_file = next;
    // From here on the element writes the target's name with the extension that was found.
    m_name = nextName;
    target = MovedTarget(m_file);
  }
  return 1;
}
