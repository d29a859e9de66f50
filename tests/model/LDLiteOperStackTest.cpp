/*
 * Tests a stack of LDLite transforms. ROTATE and SCALE push a matrix, TRANSLATE pushes an offset
 * and TRANSFORM pushes both, while an END argument pops. The matrix and offset in force map a
 * point as M p + offset. Named points and matrices are kept apart from the stacks and are replaced
 * by name regardless of case. Each command returns 1 when taken and 0 when refused.
 */
#include <gtest/gtest.h>

#include "model/LDLiteOperStack.h"
#include "model/QvLinePart.h"

namespace {

// what is printed with a failure so a table row can be identified.
void ExpectNear(const CVector3& v, double x, double y, double z, const char* what = "") {
  EXPECT_NEAR(v.x, x, 1e-9) << what;
  EXPECT_NEAR(v.y, y, 1e-9) << what;
  EXPECT_NEAR(v.z, z, 1e-9) << what;
}

// Where the stack in force maps a point.
CVector3 Map(const CLDLiteOperStack& s, const CVector3& p) { return s.GetMatrix() * p + s.GetOffset(); }

TEST(LDLite, EmptyStackIsTheIdentity) {
  CLDLiteOperStack s;
  // IsActive reports 0 while both stacks are empty.
  EXPECT_EQ(s.IsActive(), 0);
  EXPECT_EQ(s.GetMatrix().m, CMatrix3::Identity().m);
  ExpectNear(s.GetOffset(), 0, 0, 0);
}

// One command at a time on a fresh stack: is it taken, and where does (1, 2, 3) go afterwards?
struct CommandCase {
  const char* command;
  const char* text;
  int taken;
  CVector3 image;  // of (1, 2, 3)
};

// Any unlisted command name falls through to DefineMatrix, which serves the MATRIX rows.
int RunCommand(CLDLiteOperStack& s, const std::string& command, const char* text) {
  if (command == "ROTATE") return s.Rotate(text);
  if (command == "TRANSLATE") return s.Translate(text);
  if (command == "TRANSFORM") return s.Transform(text);
  if (command == "SCALE") return s.Scale(text);
  if (command == "POINT") return s.DefinePoint(text);
  return s.DefineMatrix(text);
}

TEST(LDLite, CommandTable) {
  // Each row gives the command, its text, the expected return and the image of (1, 2, 3); refused
  // rows keep (1, 2, 3). For TRANSFORM the first three numbers are the offset and the next nine
  // the matrix by rows. So (1, 2, 3) goes to (1, -2, 6) + (10, 20, 30) = (11, 18, 36).
  const CommandCase cases[] = {
      // 90 degrees about y: (x, y, z) -> (z, y, -x).
      {"ROTATE", "90 0 1 0", 1, {3, 2, -1}},
      {"ROTATE", "90 0 2 0 trailing", 1, {3, 2, -1}},  // the axis need not be a unit vector
      {"ROTATE", "90 0 1", 0, {1, 2, 3}},
      {"ROTATE", "end", 0, {1, 2, 3}},  // nothing to pop
      {"TRANSLATE", "0 -24 0", 1, {1, -22, 3}},
      {"TRANSLATE", "0 -24", 0, {1, 2, 3}},
      {"TRANSLATE", "END", 0, {1, 2, 3}},
      {"TRANSFORM", "10 20 30 1 0 0 0 -1 0 0 0 2", 1, {11, 18, 36}},
      {"TRANSFORM", "10 20 30 1 0 0 0 -1 0 0 0", 0, {1, 2, 3}},
      {"TRANSFORM", "end", 0, {1, 2, 3}},
      {"SCALE", "2", 1, {2, 4, 6}},
      {"SCALE", "x", 0, {1, 2, 3}},
      {"SCALE", "", 0, {1, 2, 3}},
      {"SCALE", "End", 0, {1, 2, 3}},
      {"POINT", "p1 1 2 3", 1, {1, 2, 3}},
      {"POINT", "p1 1 2", 0, {1, 2, 3}},
      {"POINT", "", 0, {1, 2, 3}},
      {"MATRIX", "m 1 0 0 0 1 0 0 0 1", 1, {1, 2, 3}},
      {"MATRIX", "m 1 0 0 0 1 0 0 0", 0, {1, 2, 3}},
      {"TRANSLATE", "nan 0 0", 0, {1, 2, 3}},
  };
  // A fresh stack per case, so no push carries into the next case.
  for (const CommandCase& c : cases) {
    CLDLiteOperStack s;
    const std::string what = std::string(c.command) + " " + c.text;
    EXPECT_EQ(RunCommand(s, c.command, c.text), c.taken) << what;
    ExpectNear(Map(s, CVector3(1, 2, 3)), c.image.x, c.image.y, c.image.z, what.c_str());
  }
}

TEST(LDLite, TranslationMovesAFollowingPrimitiveAndEndRestores) {
  CLDLiteOperStack s;
  ASSERT_EQ(s.Translate("0 -24 0"), 1);
  CQvLinePart line;
  line.Parse("2 24 10 0 0 0 0 0");
  ASSERT_EQ(s.IsActive(), 1);
  // Parse takes no stack, so the transform in force is applied to the line explicitly.
  line.ApplyTransform(s.GetMatrix(), s.GetOffset());
  ExpectNear(line.GetVertex(0), 10, -24, 0);
  ExpectNear(line.GetVertex(1), 0, -24, 0);
  // END pops the single offset, and the stack is inactive again.
  EXPECT_EQ(s.Translate("END"), 1);
  EXPECT_EQ(s.IsActive(), 0);
}

TEST(LDLite, RotationThenTranslationPushesTheRotatedOffset) {
  CLDLiteOperStack s;
  ASSERT_EQ(s.Rotate("90 0 1 0"), 1);
  ASSERT_EQ(s.Translate("10 0 0"), 1);
  // R (10, 0, 0) = (0, 0, -10); a point p maps to R p + R (10, 0, 0).
  ExpectNear(s.GetOffset(), 0, 0, -10);
  ExpectNear(Map(s, CVector3(1, 0, 0)), 0, 0, -11);
}

TEST(LDLite, TransformPushesItsOffsetUnderTheTransformInForce) {
  CLDLiteOperStack s;
  ASSERT_EQ(s.Scale("2"), 1);
  ASSERT_EQ(s.Transform("1 0 0 0 -1 0 1 0 0 0 0 1"), 1);
  // The offset (1, 0, 0) is pushed through the scale in force: 2 · (1, 0, 0) = (2, 0, 0).
  ExpectNear(s.GetOffset(), 2, 0, 0);
  // Matrix 2 * (x -> -y, y -> x): (1, 2, 3) -> (-4, 2, 6), plus the offset.
  ExpectNear(Map(s, CVector3(1, 2, 3)), -2, 2, 6);
  // END pops both the matrix and the offset this TRANSFORM pushed, leaving only the scale: (2, 4,
  // 6).
  EXPECT_EQ(s.Transform("END"), 1);
  ExpectNear(Map(s, CVector3(1, 2, 3)), 2, 4, 6);
}

TEST(LDLite, NestedEndsUndoInReverseOrderEachOnItsOwnStack) {
  CLDLiteOperStack s;
  ASSERT_EQ(s.Translate("5 0 0"), 1);
  ASSERT_EQ(s.Scale("2"), 1);
  ASSERT_EQ(s.Rotate("90 0 1 0"), 1);
  // A point maps as p → S R p + (5, 0, 0). R takes (1, 0, 0) to (0, 0, -1), the scale doubles it,
  // and the offset adds 5 in x.
  ExpectNear(Map(s, CVector3(1, 0, 0)), 5, 0, -2);
  // SCALE END pops the matrix stack: here the rotation, the last matrix pushed.
  EXPECT_EQ(s.Scale("end"), 1);
  ExpectNear(Map(s, CVector3(1, 0, 0)), 7, 0, 0);
  // ROTATE END now pops the scale, leaving only the offset: (1, 0, 0) + (5, 0, 0).
  EXPECT_EQ(s.Rotate("END"), 1);
  ExpectNear(Map(s, CVector3(1, 0, 0)), 6, 0, 0);
  EXPECT_EQ(s.Rotate("END"), 0);  // the matrix stack is empty; the offset stays
  // The offset stack is popped by a TRANSLATE call; after it nothing is active.
  EXPECT_EQ(s.Translate("APPEND"), 1);
  EXPECT_EQ(s.IsActive(), 0);
}

TEST(LDLite, TransformEndWithOnlyARotationPopsItAndIsNotTaken) {
  CLDLiteOperStack s;
  ASSERT_EQ(s.Rotate("45 1 0 0"), 1);
  // TRANSFORM END pops the rotation it finds, yet returns 0.
  EXPECT_EQ(s.Transform("END"), 0);
  EXPECT_EQ(s.GetMatrixCount(), 0u);
  EXPECT_EQ(s.IsActive(), 0);

  ASSERT_EQ(s.Translate("1 1 1"), 1);
  // The same holds with only an offset on its stack: the offset is popped and the call returns 0.
  EXPECT_EQ(s.Transform("end"), 0);
  EXPECT_EQ(s.GetOffsetCount(), 0u);
}

TEST(LDLite, ScaleDoublesAPrimitive) {
  CLDLiteOperStack s;
  ASSERT_EQ(s.Scale("2"), 1);
  CQvLinePart line;
  line.Parse("2 4 1 2 3 -4 5 -6");
  line.ApplyTransform(s.GetMatrix(), s.GetOffset());
  // Scale 2 doubles both vertices: (1, 2, 3) → (2, 4, 6) and (-4, 5, -6) → (-8, 10, -12).
  ExpectNear(line.GetVertex(0), 2, 4, 6);
  ExpectNear(line.GetVertex(1), -8, 10, -12);
}

// Single precision, widened without the float's noise: 0.123456789 is read as the float
// 0.12345679, and 0.1 as 0.1 itself.
TEST(LDLite, NumbersAreSinglePrecision) {
  CLDLiteOperStack s;
  ASSERT_EQ(s.Translate("0.123456789 -24.1 0.1"), 1);
  // These are compared with no tolerance, so -24.1 and 0.1 must come back as exactly the doubles
  // of those decimals.
  EXPECT_EQ(s.GetOffset().x, 0.12345679);
  EXPECT_EQ(s.GetOffset().y, -24.1);
  EXPECT_EQ(s.GetOffset().z, 0.1);
}

TEST(LDLite, NamedPointsAreReplacedByName) {
  CLDLiteOperStack s;
  ASSERT_EQ(s.DefinePoint("corner 1 2 3"), 1);
  ASSERT_EQ(s.DefinePoint("other 0 0 0"), 1);
  // Names compare without case and are stored upper-case, so CORNER replaces corner at index 0
  // instead of adding a third point.
  ASSERT_EQ(s.DefinePoint("CORNER 4 5 6"), 1);
  ASSERT_EQ(s.GetPoints().size(), 2u);
  EXPECT_EQ(s.GetPoints()[0].name, "CORNER");
  EXPECT_EQ(s.GetPoints()[0].x, 4);
  EXPECT_EQ(s.GetPoints()[0].z, 6);
  // Defining points changes no transform.
  EXPECT_EQ(s.IsActive(), 0);

  ASSERT_EQ(s.DefineMatrix("turn 0 1 0 -1 0 0 0 0 1"), 1);
  ASSERT_EQ(s.DefineMatrix("Turn 1 0 0 0 1 0 0 0 1"), 1);
  ASSERT_EQ(s.GetMatrices().size(), 1u);
  // m[1] = 0 and m[8] = 1 come from the second, identity definition, so Turn replaced turn.
  EXPECT_EQ(s.GetMatrices()[0].m[1], 0);
  EXPECT_EQ(s.GetMatrices()[0].m[8], 1);
  EXPECT_EQ(s.IsActive(), 0);
}

TEST(LDLite, LongNamesAreKeptWhole) {
  CLDLiteOperStack s;
  // A 2000-character name is stored whole, upper-cased.
  const std::string name(2000, 'q');
  ASSERT_EQ(s.DefinePoint(name + " 1 2 3"), 1);
  EXPECT_EQ(s.GetPoints()[0].name, std::string(2000, 'Q'));
}

TEST(LDLite, ResetForgetsEverything) {
  CLDLiteOperStack s;
  s.Translate("1 2 3");
  s.Rotate("90 1 0 0");
  s.DefinePoint("a 1 1 1");
  // Reset clears both stacks and the named points, so the END that follows finds nothing to pop.
  s.Reset();
  EXPECT_EQ(s.IsActive(), 0);
  EXPECT_TRUE(s.GetPoints().empty());
  EXPECT_EQ(s.Rotate("END"), 0);
}

}  // namespace
