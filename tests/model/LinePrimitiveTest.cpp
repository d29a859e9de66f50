/*
 * Checks the four drawing primitives, built from line types 2 to 5, as they parse and write text
 * lines, move, rotate and transform vertices, compute bounding and screen boxes, describe
 * themselves and clone. Most tests parse a line to set colour and vertices, call one method, then
 * compare vertices or the written text. Tests that change shared state hold a SettingsSnapshot
 * while they change theSettings, or reset the colour table source and the active colours source
 * before they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "ElementTestUtil.h"
#include "config/ColorSource.h"
#include "config/Settings.h"
#include "model/ElementEnvironment.h"
#include "model/ElementFactory.h"
#include "model/QvFivePart.h"
#include "model/SelectionGroup.h"
#include "support/SettingsSnapshot.h"

namespace {

// Maps line types 2, 3 and 4 to line, triangle and quad, and any other number to a conditional
// line. All four convert to CQvLinePart, so the tests use only the shared interface.
std::unique_ptr<CQvLinePart> MakePrimitive(int lineType) {
  switch (lineType) {
    case 2:
      return std::make_unique<CQvLinePart>();
    case 3:
      return std::make_unique<CQvTrianglePart>();
    case 4:
      return std::make_unique<CQvQuadPart>();
    default:
      return std::make_unique<CQvFivePart>();
  }
}

// EXPECT_DOUBLE_EQ allows a difference of a few units in the last place. `what` is streamed into
// each failure message so that a table row can be told apart.
void ExpectVertex(const CVector3& v, double x, double y, double z, const char* what = "") {
  EXPECT_DOUBLE_EQ(v.x, x) << what;
  EXPECT_DOUBLE_EQ(v.y, y) << what;
  EXPECT_DOUBLE_EQ(v.z, z) << what;
}

TEST(LinePrimitive, NewElementsHaveTheirTypeFlagsAndNoColour) {
  const ElementType types[] = {ElementType::Line, ElementType::Triangle, ElementType::Quad,
                               ElementType::CondLine};
  // t runs over the line types, and types[t - 2] is the matching element type, so t = 2 expects
  // Line.
  for (int t = 2; t <= 5; ++t) {
    auto p = MakePrimitive(t);
    EXPECT_EQ(p->GetType(), types[t - 2]);
    EXPECT_EQ(p->LineType(), t);
    // -1 is the unset colour that the parse table writes back as 4294967295.
    EXPECT_EQ(p->GetColor(), -1);
    EXPECT_TRUE(p->movable && p->stepContent);
    EXPECT_FALSE(p->stepBoundary);
    EXPECT_EQ(p->CanEdit(), 1);
    // All four slots start at the origin, including those a line or triangle never uses.
    for (int i = 0; i < 4; ++i) ExpectVertex(p->GetVertex(i), 0, 0, 0);
  }
}

TEST(LinePrimitive, FactoryMakesEachClass) {
  const ElementClass kinds[] = {ElementClass::Line,     ElementClass::Triangle, ElementClass::Quad,
                                ElementClass::CondLine, ElementClass::Step,     ElementClass::RotateCmd};
  // codes[i] is the type code expected for kinds[i]. For example, Step gives 1 and RotateCmd gives
  // 10.
  const uint16_t codes[] = {4, 5, 6, 7, 1, 10};
  for (int i = 0; i < 6; ++i) {
    auto e = CElementFactory::Create(kinds[i]);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetTypeCode(), codes[i]);
  }
}

// Lines read and written back. An empty "written" means the line must be refused.
struct ParseCase {
  const char* line;
  // The colour expected after a successful parse. It is 0 in refused rows, where it is not
  // checked.
  ColorNumber color;
  // The exact text Write must produce, with a single '\n' even when the input ended in "\r\n".
  const char* written;
};

TEST(LinePrimitive, ParseAndWriteTable) {
  const ParseCase cases[] = {
      {"2 4 0 0 0 10 0 0", 4, "2 4 0 0 0 10 0 0\n"},
      {"2 24 1.5 -2.25 3 -4 5e-07 6\r\n", 24, "2 24 1.5 -2.25 3 -4 0.0000005 6\n"},
      {"  2\t4   0 0 0 10 0 0  ", 4, "2 4 0 0 0 10 0 0\n"},
      // Hexadecimal colours, with and without the prefix, are written back in decimal.
      {"2 0x2FF0000 1 2 3 4 5 6", 0x2FF0000, "2 50266112 1 2 3 4 5 6\n"},
      {"2 0X2ff0000 1 2 3 4 5 6", 0x2FF0000, "2 50266112 1 2 3 4 5 6\n"},
      {"2 2FF0000 1 2 3 4 5 6", 0x2FF0000, "2 50266112 1 2 3 4 5 6\n"},
      // Colour numbers are 32-bit: the unset colour keeps its written form.
      {"2 4294967295 0 0 0 1 1 1", -1, "2 4294967295 0 0 0 1 1 1\n"},
      {"2 -1 0 0 0 1 1 1", -1, "2 4294967295 0 0 0 1 1 1\n"},
      // Text after the last number is ignored.
      {"2 4 0 0 0 10 0 0 extra words 7", 4, "2 4 0 0 0 10 0 0\n"},
      {"3 16 1 2 3 4 5 6 7 8 9", 16, "3 16 1 2 3 4 5 6 7 8 9\n"},
      {"3 16 1 2 3 4 5 6 7 8 9 10", 16, "3 16 1 2 3 4 5 6 7 8 9\n"},
      {"4 1 1 2 3 4 5 6 7 8 9 10 11 12", 1, "4 1 1 2 3 4 5 6 7 8 9 10 11 12\n"},
      {"5 24 1 2 3 4 5 6 7 8 9 10 11 12", 24, "5 24 1 2 3 4 5 6 7 8 9 10 11 12\n"},
      {"5 24 0.1 0.2 0.3 1e+07 1e-05 123456789 0 0 0 0 0 0", 24,
       "5 24 0.1 0.2 0.3 10000000 0.00001 123456789 0 0 0 0 0 0\n"},
      // Malformed lines.
      {"2 4 0 0 0 10 0", 0, ""},               // too few numbers
      {"2 4", 0, ""},                          // no coordinates
      {"2", 0, ""},                            // no colour
      {"3 4 1 2 3 4 5 6 7 8", 0, ""},          // triangle one short
      {"4 4 1 2 3 4 5 6 7 8 9 10 11", 0, ""},  // quadrilateral one short
      {"5 4 1 2 3 4 5 6 7 8 9 10 11", 0, ""},  // conditional line one short
      {"2 red 0 0 0 10 0 0", 0, ""},           // colour is no number
      {"2 99999999999 0 0 0 10 0 0", 0, ""},   // colour beyond 32 bits
      {"2 0x1FFFFFFFF 0 0 0 10 0 0", 0, ""},   // hex colour beyond 32 bits
      {"2 -3000000000 0 0 0 10 0 0", 0, ""},   // below the 32-bit range
      {"2 4 0 0 0 nan 0 0", 0, ""},            // not finite
      {"2 4 0 0 0 inf 0 0", 0, ""},
      {"2 4 0 0 0 1e999 0 0", 0, ""},
      {"2 4 0 0 x 10 0 0", 0, ""},
      {"x 4 0 0 0 10 0 0", 0, ""},
  };
  for (const ParseCase& c : cases) {
    // The first character after blanks and tabs gives the type. "  2\t4 …" gives 2, and "x 4 …"
    // gives 'x' - '0', which is outside 2..5, so a line is built and must refuse the row.
    const int type = c.line[strspn(c.line, " \t")] - '0';
    auto p = MakePrimitive(type >= 2 && type <= 5 ? type : 2);
    // An empty expected text marks a row that Parse must refuse.
    if (!*c.written) {
      EXPECT_THROW(p->Parse(c.line), CParseError) << c.line;
      // A refused line leaves the element as it was.
      EXPECT_EQ(p->GetColor(), -1) << c.line;
      for (int i = 0; i < 4; ++i) ExpectVertex(p->GetVertex(i), 0, 0, 0, c.line);
      continue;
    }
    // Parse returns 1 on success. ASSERT stops this test at the first failing row.
    ASSERT_EQ(p->Parse(c.line), 1) << c.line;
    EXPECT_EQ(p->GetColor(), c.color) << c.line;
    EXPECT_EQ(WrittenText(*p), c.written) << c.line;
  }
}

TEST(LinePrimitive, ParseReadsVerticesInOrder) {
  CQvFivePart p;
  // Twelve numbers after the colour fill slots 0 to 3 three at a time, in x, y, z order.
  p.Parse("5 24 1 2 3 4 5 6 7 8 9 10 11 12");
  ExpectVertex(p.GetVertex(0), 1, 2, 3);
  ExpectVertex(p.GetVertex(1), 4, 5, 6);
  ExpectVertex(p.GetVertex(2), 7, 8, 9);
  ExpectVertex(p.GetVertex(3), 10, 11, 12);
}

TEST(LinePrimitive, HiddenGhostTriangleIsOneLineWithBothPrefixes) {
  CQvTrianglePart t;
  t.Parse("3 4 1 0 0 0 1 0 0 0 1");
  t.ghost = true;
  t.hidden = true;
  CArrayTextHandler out;
  // Write returns 1 on success, and both prefixes arrive in a single output line: the ghost prefix
  // first, then the hide prefix.
  EXPECT_EQ(t.Write(out), 1);
  ASSERT_EQ(out.GetLines().size(), 1u);
  EXPECT_EQ(out.GetLines()[0], "0 GHOST 0 TOLVO HIDE 3 4 1 0 0 0 1 0 0 0 1\n");

  CQvLinePart hiddenOnly;
  hiddenOnly.Parse("2 4 0 0 0 1 1 1");
  hiddenOnly.hidden = true;
  // Without ghost only the hide prefix is written.
  EXPECT_EQ(WrittenText(hiddenOnly), "0 TOLVO HIDE 2 4 0 0 0 1 1 1\n");
}

TEST(LinePrimitive, GroupMemberWritesItsGroupLineFirst) {
  // group is declared before line, so it is destroyed after the element that points to it.
  CSelectionGroup group("Hose 1");
  CQvLinePart line;
  line.Parse("2 24 0 0 0 1 0 0");
  line.SetGroup(&group);
  // The group line is "0 TOLVO BTG" followed by the group's name, written as a separate line ahead
  // of the element.
  EXPECT_EQ(WrittenText(line), "0 TOLVO BTG Hose 1\n2 24 0 0 0 1 0 0\n");
}

TEST(LinePrimitive, WriteStopsAtTheFirstFailedWrite) {
  CQvQuadPart q;
  q.Parse("4 1 0 0 0 1 0 0 1 1 0 0 1 0");
  q.ghost = true;
  // Two writes: the ghost prefix, then the line.
  for (int failFrom = 1; failFrom <= 2; ++failFrom) {
    // The handler fails its failFrom-th write. writes counts the failed write too, so it must end
    // equal to failFrom.
    CFailingTextHandler out(failFrom);
    EXPECT_EQ(q.Write(out), 0) << failFrom;
    EXPECT_EQ(out.writes, failFrom) << "no write after the failed one";
  }
  // A limit of 3 lies past the two writes, so neither write fails and the full text is kept.
  CFailingTextHandler fine(3);
  EXPECT_EQ(q.Write(fine), 1);
  EXPECT_EQ(fine.written, "0 GHOST 4 1 0 0 0 1 0 0 1 1 0 0 1 0\n");
}

TEST(LinePrimitive, MoveModes) {
  // Mode 2 sets every slot, also those a line does not use.
  CQvLinePart line;
  line.Parse("2 4 1 1 1 2 2 2");
  // The set mode takes the delta (5, 6, 7) as the new position and ignores the grid (1, 1, 1).
  line.Move(5, 6, 7, kMoveSet, 1, 1, 1);
  for (int i = 0; i < 4; ++i) ExpectVertex(line.GetVertex(i), 5, 6, 7);

  // Mode 3 adds the delta to the vertices in use only.
  CQvTrianglePart tri;
  tri.Parse("3 4 0 0 0 10 0 0 0 10 0");
  // The add mode ignores the grid (5, 5, 5). Slot 3 stays at the origin because a triangle uses
  // three slots.
  tri.Move(1, 2, 3, kMoveAdd, 5, 5, 5);
  ExpectVertex(tri.GetVertex(0), 1, 2, 3);
  ExpectVertex(tri.GetVertex(1), 11, 2, 3);
  ExpectVertex(tri.GetVertex(2), 1, 12, 3);
  ExpectVertex(tri.GetVertex(3), 0, 0, 0);

  // Modes 0 and 1 add delta times grid step.
  CQvFivePart cond;
  cond.Parse("5 24 0 0 0 1 0 0 0 1 0 0 0 1");
  // The step is delta times grid: (1·2, −1·3, 2·4) = (2, −3, 8). So (1, 0, 0) moves to (3, −3, 8).
  cond.Move(1, -1, 2, kMoveGridAlt, 2, 3, 4);
  ExpectVertex(cond.GetVertex(0), 2, -3, 8);
  ExpectVertex(cond.GetVertex(1), 3, -3, 8);
  ExpectVertex(cond.GetVertex(2), 2, -2, 8);
  ExpectVertex(cond.GetVertex(3), 2, -3, 9);

  // Any other mode moves nothing.
  CQvLinePart still;
  still.Parse("2 4 1 2 3 4 5 6");
  // 7 is no known mode, so both vertices keep their parsed values.
  still.Move(9, 9, 9, 7, 1, 1, 1);
  ExpectVertex(still.GetVertex(0), 1, 2, 3);
  ExpectVertex(still.GetVertex(1), 4, 5, 6);
}

TEST(LinePrimitive, MoveWithoutGridTakesTheCurrentGridAndCleansNearZero) {
  SettingsSnapshot settings;
  // Grid type 1 with kMoveGrid takes MidStep (20, 8, 24). The delta (1, −1, 0) moves x by +20 and
  // y by −8.
  theSettings.GridType = 1;
  theSettings.DefStep.Set(1, 1, 1);
  theSettings.MidStep.Set(20, 8, 24);
  theSettings.OffStep.Set(2, 2, 2);
  CQvLinePart line;
  line.Parse("2 4 -19.999995 0 0 10 0 0");
  line.Move(1, -1, 0, kMoveGrid, 0, 0, 0);
  CQvLinePart fine;
  // Switching to type 2 after the first move leaves the line's result as it was. The unparsed
  // `fine` starts at the origin, and OffStep (2, 2, 2) times (1, −1, 3) gives (2, −2, 6).
  theSettings.GridType = 2;
  fine.Move(1, -1, 3, kMoveGridAlt, 0, 0, 0);
  ExpectVertex(fine.GetVertex(0), 2, -2, 6);
  // -19.999995 + 20 = 0.000005 lies within 0.00001 of 0 and becomes exactly 0.
  EXPECT_EQ(line.GetVertex(0).x, 0.0);
  ExpectVertex(line.GetVertex(0), 0, -8, 0);
  ExpectVertex(line.GetVertex(1), 30, -8, 0);
}

TEST(LinePrimitive, MoveVertexAddsToOneSlotWithoutCleaning) {
  CQvLinePart line;
  // 0.000001 stays as given, even though it lies inside the 0.00001 band that Move and Rotate
  // clean to zero.
  line.MoveVertex(3, 1, 2, 0.000001);  // slot 4 of a line: allowed
  ExpectVertex(line.GetVertex(3), 1, 2, 0.000001);
  // Indices 4 and −1 are outside slots 0 to 3 and change nothing. Slot 3 keeps its earlier move,
  // so only slots 0 to 2 are checked.
  line.MoveVertex(4, 1, 1, 1);
  line.MoveVertex(-1, 1, 1, 1);
  for (int i = 0; i < 3; ++i) ExpectVertex(line.GetVertex(i), 0, 0, 0);
}

// 90 degrees about y, written out: x goes to -z, z goes to x.
const CMatrix3 kQuarterY(0, 0, 1, 0, 1, 0, -1, 0, 0);

TEST(LinePrimitive, RotatingAConditionalLineTurnsItsControlPoints) {
  CQvFivePart cond;
  cond.Parse("5 24 20 0 0 10 0 0 10 5 10 30 0 0");
  // Worked example: vertex 0 (20, 0, 0) minus the centre is (10, 0, 0). The matrix maps (x, y, z)
  // to (z, y, −x), giving (0, 0, −10), and adding the centre back gives (10, 0, −10).
  cond.Rotate(kQuarterY, CVector3(10, 0, 0), kRotateAboutCenter);
  // v -> c + M (v - c)
  ExpectVertex(cond.GetVertex(0), 10, 0, -10);
  ExpectVertex(cond.GetVertex(1), 10, 0, 0);
  ExpectVertex(cond.GetVertex(2), 20, 5, 0);
  ExpectVertex(cond.GetVertex(3), 10, 0, -20);

  CQvFivePart origin;
  origin.Parse("5 24 20 0 0 10 0 0 10 5 10 30 0 0");
  // This mode applies the matrix alone and ignores the centre: (10, 5, 10) goes to (10, 5, −10).
  origin.Rotate(kQuarterY, CVector3(10, 0, 0), kRotateSetOrientation);
  ExpectVertex(origin.GetVertex(0), 0, 0, -20);
  ExpectVertex(origin.GetVertex(2), 10, 5, -10);
  ExpectVertex(origin.GetVertex(3), 0, 0, -30);
}

TEST(LinePrimitive, RotateCleansTinyCoordinatesAndIgnoresOtherModes) {
  CQvLinePart line;
  line.Parse("2 4 0 5 0 0 -5 0");
  const CMatrix3 skew(1, 1e-7, 0, 0, 1, 0, 0, 0, 1);
  // The skew's first row adds 1e-7·y to x. With y = ±5, x becomes ±5e-7, which is cleaned to
  // exactly 0.
  line.Rotate(skew, CVector3(), kRotateSetOrientation);
  EXPECT_EQ(line.GetVertex(0).x, 0.0);  // 5e-7 is cleaned
  EXPECT_EQ(line.GetVertex(1).x, 0.0);
  // Mode 2 is no rotation mode, so the vertex stays at (0, 5, 0).
  line.Rotate(kQuarterY, CVector3(), 2);
  ExpectVertex(line.GetVertex(0), 0, 5, 0);
}

TEST(LinePrimitive, ApplyTransformMapsEveryVertexInUse) {
  CQvQuadPart quad;
  quad.Parse("4 1 1 0 0 0 0 1 2 0 0 0 3 0");
  const CVector3 t(10, -24, 0);
  // Each vertex maps to M·v + t. For example, (0, 3, 0) maps to (0, 3, 0) + (10, −24, 0) = (10,
  // −21, 0).
  quad.ApplyTransform(kQuarterY, t);
  ExpectVertex(quad.GetVertex(0), 10, -24, -1);
  ExpectVertex(quad.GetVertex(1), 11, -24, 0);
  ExpectVertex(quad.GetVertex(2), 10, -24, -2);
  ExpectVertex(quad.GetVertex(3), 10, -21, 0);

  CQvLinePart line;
  line.Move(1, 1, 1, kMoveSet, 1, 1, 1);  // slots 3 and 4 hold (1, 1, 1) too
  // Each vertex is scaled by 2 and then shifted by (0, 0, 1), so (1, 1, 1) becomes (2, 2, 3). Only
  // the two slots a line uses are changed.
  line.TransformVertices(CMatrix3(2, 0, 0, 0, 2, 0, 0, 0, 2), CVector3(0, 0, 1));
  ExpectVertex(line.GetVertex(0), 2, 2, 3);
  ExpectVertex(line.GetVertex(1), 2, 2, 3);
  ExpectVertex(line.GetVertex(2), 1, 1, 1);  // not in use by a line
}

TEST(LinePrimitive, BoundingBoxCountsControlPointsOnlyWithFlagZero) {
  CQvFivePart cond;
  cond.Parse("5 24 0 0 0 10 0 0 5 -30 0 5 0 40");
  const CVector3 t(1, 1, 1);
  const CMatrix3 id = CMatrix3::Identity();

  // The box starts inverted at ±1e30, so the first point extended in sets both corners.
  CVector3 lo(1e30, 1e30, 1e30), hi(-1e30, -1e30, -1e30);
  // With flag 1 only the two endpoints count, and each is shifted by t: (0, 0, 0) and (10, 0, 0)
  // give x from 1 to 11.
  cond.ExtendBoundingBox(t, id, lo, hi, 1);
  ExpectVertex(lo, 1, 1, 1);
  ExpectVertex(hi, 11, 1, 1);

  lo.Set(1e30, 1e30, 1e30);
  hi.Set(-1e30, -1e30, -1e30);
  // With flag 0 the control points (5, −30, 0) and (5, 0, 40) widen y down to −29 and z up to 41.
  cond.ExtendBoundingBox(t, id, lo, hi, 0);
  ExpectVertex(lo, 1, -29, 1);
  ExpectVertex(hi, 11, 1, 41);

  cond.hidden = true;
  CVector3 lo2(5, 5, 5), hi2(6, 6, 6);
  // A hidden element leaves an existing box untouched, even with flag 0.
  cond.ExtendBoundingBox(t, id, lo2, hi2, 0);
  ExpectVertex(lo2, 5, 5, 5);
  ExpectVertex(hi2, 6, 6, 6);
}

TEST(LinePrimitive, BoundingBoxOfATriangleUnderAPlacement) {
  CQvTrianglePart tri;
  tri.Parse("3 4 1 0 0 0 2 0 0 0 3");
  CVector3 lo(1e30, 1e30, 1e30), hi(-1e30, -1e30, -1e30);
  // The placement matrix is applied first and the offset (0, 10, 0) added after.
  tri.ExtendBoundingBox(CVector3(0, 10, 0), kQuarterY, lo, hi, 1);
  // M maps the corners to (0,0,-1), (0,2,0), (3,0,0); then +10 on y.
  ExpectVertex(lo, 0, 10, -1);
  ExpectVertex(hi, 3, 12, 0);
}

TEST(LinePrimitive, ScreenExtentTruncatesAndUsesTheOutlineOnly) {
  const CMatrix3 view = CMatrix3::Identity();
  CQvTrianglePart tri;
  tri.Parse("3 4 1.7 -2.9 0 10.2 3.5 0 -4.6 8 0");
  ScreenPoint pt;
  ScreenRect r;
  // Coordinates are truncated toward zero: −4.6 gives −4 and −2.9 gives −2. pt is the middle of
  // the truncated box, (−4 + 10) / 2 = 3, not 2.8 from the raw values.
  tri.GetScreenExtent(pt, r, view);
  EXPECT_EQ(r.left, -4);
  EXPECT_EQ(r.top, -2);
  EXPECT_EQ(r.right, 10);
  EXPECT_EQ(r.bottom, 8);
  EXPECT_EQ(pt.x, 3);
  EXPECT_EQ(pt.y, 3);

  // The control points of a conditional line do not count.
  CQvFivePart cond;
  // The control points at ±500 would widen the box far beyond the outline if they counted.
  cond.Parse("5 24 0 0 0 10 20 0 500 500 0 -500 -500 0");
  cond.GetScreenExtent(pt, r, view);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 10);
  EXPECT_EQ(r.bottom, 20);
  EXPECT_EQ(pt.x, 5);
  EXPECT_EQ(pt.y, 10);
}

TEST(LinePrimitive, ScreenExtentOfHugeCoordinatesStaysDefined) {
  CQvLinePart line;
  line.Parse("2 4 -1e300 0 0 1e300 1e20 0");
  ScreenPoint pt;
  ScreenRect r;
  // The ends lie far outside the int range. The test only bounds the box's sides, and the midpoint
  // of the two extremes still comes out 0.
  line.GetScreenExtent(pt, r, CMatrix3::Identity());
  EXPECT_LT(r.left, -100000000);
  EXPECT_GT(r.right, 100000000);
  EXPECT_GT(r.bottom, 100000000);
  EXPECT_EQ(pt.x, 0);
}

TEST(LinePrimitive, ScreenExtentIgnoresTheViewTranslation) {
  // Only the first two rows of the 3x3 view are used; a view that swaps x and y swaps the box.
  const CMatrix3 swap(0, 1, 0, 1, 0, 0, 0, 0, 1);
  CQvLinePart line;
  line.Parse("2 4 1 5 9 3 7 -9");
  ScreenPoint pt;
  ScreenRect r;
  // The swap matrix sends the point's y to screen x and its x to screen y, so (1, 5) and (3, 7)
  // span x 5..7 and y 1..3. The z values ±9 do not matter.
  line.GetScreenExtent(pt, r, swap);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.right, 7);
  EXPECT_EQ(r.top, 1);
  EXPECT_EQ(r.bottom, 3);
}

TEST(LinePrimitive, VertexHandleIsAFiveByFiveSquare) {
  CQvQuadPart quad;
  quad.Parse("4 1 0 0 0 1 0 0 1 1 0 30.9 -40.2 7");
  ScreenPoint pt;
  ScreenRect r;
  // Vertex 3 truncates to (30, −40), and the square reaches 2 pixels on each side: 28..32 and
  // −42..−38.
  quad.GetVertexScreenRect(3, pt, r, CMatrix3::Identity());
  EXPECT_EQ(pt.x, 30);
  EXPECT_EQ(pt.y, -40);
  EXPECT_EQ(r.left, 28);
  EXPECT_EQ(r.top, -42);
  EXPECT_EQ(r.right, 32);
  EXPECT_EQ(r.bottom, -38);
  // Index 4 is past the last slot. The handle then sits at x 0, with the square from −2 to 2.
  quad.GetVertexScreenRect(4, pt, r, CMatrix3::Identity());
  EXPECT_EQ(pt.x, 0);
  EXPECT_EQ(r.left, -2);
  EXPECT_EQ(r.bottom, 2);
}

TEST(LinePrimitive, CenterIsTheMiddleOfTheOutlineBox) {
  CQvTrianglePart tri;
  tri.Parse("3 4 0 0 0 10 -4 0 2 6 8");
  // The outline box spans x 0..10, y −4..6 and z 0..8, so its middle is (5, 1, 4).
  const CVector3 c = tri.GetCenter();
  ExpectVertex(c, 5, 1, 4);

  CQvFivePart cond;
  cond.Parse("5 24 0 0 0 10 0 0 100 100 100 -100 -100 -100");
  // Only the two endpoints count, so the control points at ±100 leave the centre at (5, 0, 0).
  ExpectVertex(cond.GetCenter(), 5, 0, 0);
}

const ColorEntry* NamedTable() {
  // The table is static and zero-initialised, so every entry but 4 and 511 has an empty name. Each
  // call writes the same two names again.
  static ColorEntry table[kColorCount] = {};
  std::strcpy(table[4].name, "Red");
  std::strcpy(table[511].name, "Last Dither");
  return table;
}

// Without a source of its own, an element names its colour from the table the program shows: the
// active model's, with the model's own definitions.
TEST(LinePrimitive, DescribeNamesTheActiveModelsOwnColour) {
  CColorTable model;
  // ParseLDConfigColour returns 1 once the model's table holds code 100 with the name My_Red.
  ASSERT_EQ(model.ParseLDConfigColour("0 !COLOUR My_Red CODE 100 VALUE #AA0000 EDGE 0"), 1);
  SetColorTableSource([&model] { return &model; });
  auto p = MakePrimitive(2);
  p->Parse("2 100 0 0 0 10 0 0");
  ElementDescription d;
  EXPECT_EQ(p->Describe(d), 1);
  SetColorTableSource(nullptr);
  EXPECT_EQ(d.colorName, "My_Red");
}

TEST(LinePrimitive, DescribeTable) {
  // The previous source is kept and put back at the end of the test.
  ActiveColorsSource old = SetActiveColorsSource(&NamedTable);
  struct Case {
    const char* line;
    bool hidden, ghost;
    const char* color;
    const char* position;
    const char* text;
    uint32_t flags;
  };
  // typeFlags is 4 to 7 for the line type, ghost adds 0x4000 and hidden adds 0x1000: 0x5004 =
  // 0x4000 | 0x1000 | 4. Colour 512 and colour −1 have no name in the table and read "Custom
  // Color".
  const Case cases[] = {
      {"2 4 0 0 0 10 0 0", false, false, "Red", "(0,0,0) (10,0,0)", "Line", 4},
      {"3 511 1 2 3 4 5 6 7.5 8 9", false, false, "Last Dither", "(1,2,3) (4,5,6) (7.5,8,9)", "Triangle", 5},
      {"4 512 1 2 3 4 5 6 7 8 9 10 11 12", false, false, "Custom Color", "(1,2,3) (4,5,6) (7,8,9) (10,11,12)",
       "Quadrilateral", 6},
      {"5 -1 1 2 3 4 5 6 7 8 9 10 11 12", false, true, "Custom Color", "(1,2,3) (4,5,6) (7,8,9) (10,11,12)",
       "Optional-Line", 0x4007},
      {"2 4 0 0 0 10 0 0", true, true, "Red", "(0,0,0) (10,0,0)", "Hidden", 0x5004},
  };
  for (const Case& c : cases) {
    auto p = MakePrimitive(c.line[0] - '0');
    p->Parse(c.line);
    p->hidden = c.hidden;
    p->ghost = c.ghost;
    ElementDescription d;
    // Preset values that Describe must leave as they are.
    d.matrix = "untouched";
    d.partKey = 77;
    EXPECT_EQ(p->Describe(d), 1);
    EXPECT_EQ(d.colorName, c.color) << c.line;
    EXPECT_EQ(d.position, c.position) << c.line;
    EXPECT_EQ(d.text, c.text) << c.line;
    EXPECT_EQ(d.typeFlags, c.flags) << c.line;
    EXPECT_EQ(d.matrix, "untouched");
    EXPECT_EQ(d.partKey, 77);
  }
  SetActiveColorsSource(old);
}

TEST(LinePrimitive, CloneCopiesColourFlagsAndVertices) {
  CQvLinePart line;
  line.Parse("2 4 1 2 3 4 5 6");
  line.MoveVertex(2, 7, 7, 7);  // slot 3, which a line does not use
  line.ghost = true;
  line.selected = true;
  auto c = line.Clone();
  auto* copy = dynamic_cast<CQvLinePart*>(c.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetType(), ElementType::Line);
  EXPECT_EQ(copy->GetColor(), 4);
  EXPECT_TRUE(copy->ghost);
  // Selection is not copied, while ghost is.
  EXPECT_FALSE(copy->selected);
  ExpectVertex(copy->GetVertex(1), 4, 5, 6);
  ExpectVertex(copy->GetVertex(2), 0, 0, 0);  // a line copies two vertices

  for (int t = 3; t <= 5; ++t) {
    auto p = MakePrimitive(t);
    p->Parse(t == 3 ? "3 1 1 2 3 4 5 6 7 8 9" : "4 1 1 2 3 4 5 6 7 8 9 10 11 12");
    auto copyOf = p->Clone();
    auto* q = dynamic_cast<CQvLinePart*>(copyOf.get());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->GetType(), p->GetType());
    // Equal written text means the colour and every vertex the type writes were copied.
    EXPECT_EQ(WrittenText(*q), WrittenText(*p));
  }
}

TEST(LinePrimitive, SetVerticesFromSinglePrecision) {
  CQvQuadPart quad;
  // Twelve floats fill the quad's four slots. A line takes six floats and a triangle nine.
  quad.SetVertices({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0.1f});
  // Single precision, kept as the float's shortest text: 0.1f becomes 0.1, which is written as "0.1".
  EXPECT_EQ(quad.GetVertex(3).z, 0.1);
  // Narrowing back gives 0.1f, so the stored double still round-trips to the original float.
  EXPECT_EQ(static_cast<float>(quad.GetVertex(3).z), 0.1f);
  ExpectVertex(quad.GetVertex(3), 10, 11, 0.1);
  CQvLinePart line;
  line.SetVertices({1, 2, 3, 4, 5, 6});
  ExpectVertex(line.GetVertex(1), 4, 5, 6);
  CQvTrianglePart tri;
  tri.SetVertices({1, 2, 3, 4, 5, 6, 7, 8, 9});
  ExpectVertex(tri.GetVertex(2), 7, 8, 9);
}

}  // namespace
