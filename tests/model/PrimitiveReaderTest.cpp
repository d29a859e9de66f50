/*
 * Checks how model text is read into primitive, step and LDLite transform elements and how those
 * elements write themselves back, and how the element dialog edits primitives and rotation steps.
 * Each table case is read on its own by RunTable, with warnings off, into a fresh file. The test
 * then compares the elements' written text and only the log lines that this read added. Other
 * tests read whole texts, a real project file and a text that leaves a transform open. The dialog
 * is replaced by a scripted editor that is set with SetElementEditor before Edit and cleared after
 * it.
 */
#include <gtest/gtest.h>

#include "LibraryScope.h"

#include "ModelText.h"
#include "config/Tracer.h"
#include "model/ElementEditor.h"
#include "model/QvFivePart.h"
#include "model/QvRotateCmd.h"
#include "support/ScriptedPrompt.h"
#include "support/LogCapture.h"
#include "support/TestData.h"

namespace {

// Reads with warnings off and the log open, so every line error shows as a log line.
class PrimitiveReaderTest : public CLogCaptureTest {
 protected:
  // What the elements read write back, one after the other.
  static std::string Elements(CQvFile& file) {
    // Writes the elements back in file order with WriteElement and joins the results, so a text
    // that makes no element gives "", as the POINT and MATRIX case expects.
    std::string text;
    for (size_t i = 0; i < file.GetCount(); ++i) text += WriteElement(*file.GetAt(i));
    return text;
  }
  // Each text read on its own: the elements it makes and the line errors it logs.
  template <size_t N>
  void RunTable(const struct ReadCase (&cases)[N]);

  // Records the prompts and beeps instead of showing them; EditingARotationStep counts the beeps.
  CScriptedPrompt prompt;
};

// One text read on its own; the log expected is only what this read adds.
struct ReadCase {
  const char* text;
  const char* elements;  // written back by the elements read (a bad line is kept as it was)
  const char* log;       // line errors
};

// ReadText names the text test.ldr, and the reported lines count from 1 within that text.
const char kError1[] = "ERROR: In file test.ldr at line 1!\n";
const char kError2[] = "ERROR: In file test.ldr at line 2!\n";

// The hex colour comes back in decimal: 0x2FF0000 = 2·16^6 + 15·16^5 + 15·16^4 = 33554432 +
// 15728640 + 983040 = 50266112. Words after a triangle's nine coordinates are dropped with no
// error. Each of these is a line error that keeps the line as read: too few coordinates, a colour
// above 4294967295, or a nan coordinate. In the last case the error is on the second line, so the
// count follows the lines of the text.
const ReadCase kPrimitiveLines[] = {
    {"2 4 0 0 0 10 0 0", "2 4 0 0 0 10 0 0\n", ""},
    {"2 0x2FF0000 1 2 3 4 5 6", "2 50266112 1 2 3 4 5 6\n", ""},
    {"3 4 1 2 3 4 5 6 7 8 9 trailing junk", "3 4 1 2 3 4 5 6 7 8 9\n", ""},
    {"4 16 0 0 0 1 0 0 1 1 0 0 1 0", "4 16 0 0 0 1 0 0 1 1 0 0 1 0\n", ""},
    {"5 24 0 0 0 1 0 0 0 1 0 0 -1 0", "5 24 0 0 0 1 0 0 0 1 0 0 -1 0\n", ""},
    // The prefixes as Write puts them before a line.
    {"0 GHOST 3 4 1 0 0 0 1 0 0 0 1", "0 GHOST 3 4 1 0 0 0 1 0 0 0 1\n", ""},
    {"0 TOLVO HIDE 2 24 0 0 0 1 0 0", "0 TOLVO HIDE 2 24 0 0 0 1 0 0\n", ""},
    {"0 GHOST 0 TOLVO HIDE 4 1 0 0 0 1 0 0 1 1 0 0 1 0", "0 GHOST 0 TOLVO HIDE 4 1 0 0 0 1 0 0 1 1 0 0 1 0\n",
     ""},
    // Malformed lines are line errors and never come back as "2 4294967295 0 0 ...".
    {"2 4 0 0 0 10 0", "2 4 0 0 0 10 0\n", kError1},
    {"0 GHOST 2 4 0 0", "0 GHOST 2 4 0 0\n", kError1},
    {"0 TOLVO HIDE 5 24 0 0 0 1 0 0 0 1 0 0 -1", "0 TOLVO HIDE 5 24 0 0 0 1 0 0 0 1 0 0 -1\n", kError1},
    {"2 99999999999 0 0 0 1 1 1", "2 99999999999 0 0 0 1 1 1\n", kError1},
    {"3 4 1 2 3 4 5 6 7 8 nan", "3 4 1 2 3 4 5 6 7 8 nan\n", kError1},
    {"2 4 0 0 0 1 0 0\n4 16 0 0 0", "2 4 0 0 0 1 0 0\n4 16 0 0 0\n", kError2},
};

// Without a mode word, ROTSTEP is written with REL, and abs or end in lower case come back in
// upper case. The table also fixes that ABSOLUTE is written as ADD and that a trailing APPEND is
// written as END. With only two angles, ROTSTEP logs "Invalid file format" before the line error.
const ReadCase kStepLines[] = {
    {"0 STEP", "0 STEP\n", ""},
    // Ghost steps keep their flag through a save.
    {"0 GHOST 0 STEP", "0 GHOST 0 STEP\n", ""},
    {"0 GHOST 0 ROTSTEP 1 2 3 ABS", "0 GHOST 0 ROTSTEP 1 2 3 ABS\n", ""},
    {"0 GHOST 0 ROTSTEP END", "0 GHOST 0 ROTSTEP END\n", ""},
    {"0 ROTSTEP 0 0 180 REL", "0 ROTSTEP 0 0 180 REL\n", ""},
    {"0 ROTSTEP 0 90 0", "0 ROTSTEP 0 90 0 REL\n", ""},
    {"0 ROTSTEP 0 90 0 abs", "0 ROTSTEP 0 90 0 ABS\n", ""},
    {"0 ROTSTEP 1 2 3 ABSOLUTE", "0 ROTSTEP 1 2 3 ADD\n", ""},
    {"0 ROTSTEP 1.5 -2 0.1 ADD", "0 ROTSTEP 1.5 -2 0.1 ADD\n", ""},
    {"0 ROTSTEP END", "0 ROTSTEP END\n", ""},
    {"0 ROTSTEP end", "0 ROTSTEP END\n", ""},
    {"0 ROTSTEP 10 20 30 APPEND", "0 ROTSTEP END\n", ""},
    {"0 ROTSTEP 1 2", "0 ROTSTEP 1 2\n", "ERROR: Invalid file format!\nERROR: In file test.ldr at line 1!\n"},
    // A ROTATE that is no LDLite command is a rotation step.
    {"0 ROTATE END", "0 ROTSTEP END\n", ""},
    {"0 ROTATE 0 90 0", "0 ROTSTEP 0 90 0 REL\n", ""},
};

// TRANSLATE, SCALE and TRANSFORM make no element; they change the lines that follow until the
// matching END. The blocks nest, so the three lines in the nesting case land at (1,2,0), then
// (1,0,0), then unchanged. The TRANSFORM rows (0,-1,0), (1,0,0) and (0,0,1) turn (1,1,0) into
// (-1,1,0). Each of these is an error that keeps its line: an END with no open block, too few
// numbers, or a TRANSFORM END after a ROTATE block.
const ReadCase kLDLiteLines[] = {
    {"0 TRANSLATE 0 -24 0\n2 4 10 0 0 0 0 0\n0 TRANSLATE END\n2 4 10 0 0 0 0 0",
     "2 4 10 -24 0 0 -24 0\n2 4 10 0 0 0 0 0\n", ""},
    {"0 SCALE 2\n4 16 1 0 0 0 1 0 0 0 1 1 1 1\n0 SCALE END", "4 16 2 0 0 0 2 0 0 0 2 2 2 2\n", ""},
    {"0 TRANSFORM 10 20 30 1 0 0 0 1 0 0 0 1\n2 4 0 0 0 1 1 1\n0 TRANSFORM END", "2 4 10 20 30 11 21 31\n",
     ""},
    {"0 TRANSFORM 0 0 0 0 -1 0 1 0 0 0 0 1\n5 24 1 0 0 0 1 0 1 1 0 0 0 1", "5 24 0 1 0 -1 0 0 -1 1 0 0 0 1\n",
     ""},
    // Steps and comments are not transformed; ghost and hidden lines are.
    {"0 TRANSLATE 5 5 5\n0 STEP\n0 GHOST 2 4 0 0 0 1 1 1\n0 TOLVO HIDE 2 4 0 0 0 1 1 1",
     "0 STEP\n0 GHOST 2 4 5 5 5 6 6 6\n0 TOLVO HIDE 2 4 5 5 5 6 6 6\n", ""},
    {"0 TRANSLATE 1 0 0\n0 TRANSLATE 0 2 0\n2 4 0 0 0 0 0 0\n0 TRANSLATE END\n2 4 0 0 0 0 0 0\n"
     "0 TRANSLATE END\n2 4 0 0 0 0 0 0",
     "2 4 1 2 0 1 2 0\n2 4 1 0 0 1 0 0\n2 4 0 0 0 0 0 0\n", ""},
    {"0 POINT corner 1 2 3\n0 POINT corner 4 5 6\n0 MATRIX m 1 0 0 0 1 0 0 0 1", "", ""},
    {"0 TRANSLATE END", "0 TRANSLATE END\n", kError1},
    {"0 TRANSLATE 1 2", "0 TRANSLATE 1 2\n", kError1},
    {"0 TRANSFORM END", "0 TRANSFORM END\n", kError1},
    {"0 ROTATE 45 1 0 0\n0 TRANSFORM END", "0 TRANSFORM END\n", kError2},
    {"0 SCALE", "0 SCALE\n", kError1},
    {"0 POINT a 1 2", "0 POINT a 1 2\n", kError1},
    {"0 MATRIX m 1 2 3", "0 MATRIX m 1 2 3\n", kError1},
};

// Saves the log before each read so that only the tail this read added is compared. A newline is
// added to every text, and a failed read stops the whole table at that case.
template <size_t N>
void PrimitiveReaderTest::RunTable(const ReadCase (&cases)[N]) {
  for (const ReadCase& c : cases) {
    const std::string before = Log();
    CQvFile file;
    ASSERT_EQ(ReadText(file, std::string(c.text) + "\n", 0), 1) << c.text;
    EXPECT_EQ(Elements(file), c.elements) << c.text;
    EXPECT_EQ(Log().substr(before.size()), c.log) << c.text;
  }
}

TEST_F(PrimitiveReaderTest, PrimitiveLines) { RunTable(kPrimitiveLines); }

TEST_F(PrimitiveReaderTest, StepLines) { RunTable(kStepLines); }

TEST_F(PrimitiveReaderTest, LDLiteCommands) { RunTable(kLDLiteLines); }

// ROTATE with an angle and an axis is an LDLite rotation block, unlike the three-angle ROTATE that
// the step table reads as a rotation step.
TEST_F(PrimitiveReaderTest, LDLiteRotationTurnsALineLikeAPlacement) {
  CQvFile file;
  ASSERT_EQ(ReadText(file, "0 ROTATE 90 0 1 0\n2 4 10 0 0 0 0 5\n0 ROTATE END\n", 0), 1);
  ASSERT_EQ(file.GetCount(), 1u);
  auto* line = dynamic_cast<CQvLinePart*>(file.GetAt(0));
  ASSERT_NE(line, nullptr);
  // 90 degrees about y: (x, y, z) -> (z, y, -x).
  EXPECT_NEAR(line->GetVertex(0).x, 0, 1e-12);
  EXPECT_NEAR(line->GetVertex(0).z, -10, 1e-12);
  EXPECT_NEAR(line->GetVertex(1).x, 5, 1e-12);
  EXPECT_NEAR(line->GetVertex(1).z, 0, 1e-12);
}

// The first text leaves its TRANSLATE open; the second read must still start without an offset.
TEST_F(PrimitiveReaderTest, TransformsDoNotCarryIntoTheNextRead) {
  CQvFile first, second;
  ASSERT_EQ(ReadText(first, "0 TRANSLATE 1 1 1\n2 4 0 0 0 0 0 0\n", 0), 1);
  ASSERT_EQ(ReadText(second, "2 4 0 0 0 0 0 0\n", 0), 1);
  EXPECT_EQ(Elements(first), "2 4 1 1 1 1 1 1\n");
  EXPECT_EQ(Elements(second), "2 4 0 0 0 0 0 0\n");
}

TEST_F(PrimitiveReaderTest, ModelRoundTripKeepsEveryPrimitive) {
  const std::string body =
      "0 GHOST 2 24 0 0 0 10 0 0\n"
      "3 16 0 0 0 10 0 0 0 10 0\n"
      "0 STEP\n"
      "0 TOLVO HIDE 4 0x2FF0000 0 0 0 1 0 0 1 1 0 0 1 0\n"
      "0 ROTSTEP 0 0 180 REL\n"
      "5 24 0 0 0 1 0 0 0 1 0 0 -1 0\n"
      "0 ROTSTEP END\n";
  // The rotation header goes after the title and before the ghost line, which is the first element
  // that is no comment, and one closing "0" is added.
  auto file = LoadText("0 Title\n" + body);
  std::string expected = body;
  // The colour is written in decimal, so the expected text swaps the nine characters of the hex
  // form for 50266112.
  expected.replace(expected.find("0x2FF0000"), 9, "50266112");
  EXPECT_EQ(WriteText(*file), "0 Title\n" + std::string(kDefaultRotationLines) + expected + "0\n");
  EXPECT_EQ(Log(), "");
}

// Needs the model and library data; the project file is read as a single file, with its name given
// for the log.
TEST_F(PrimitiveReaderTest, RealModelRotationStepsRoundTrip) {
  REQUIRE_LDRAW_MODELS(models);
  REQUIRE_LDRAW_LIBRARY(lib);
  // Read as one file, the project's own sub-models are not found (that is the project reader's
  // work); its library parts are, and no line may be an error.
  CLibraryScope library(lib, 0);
  const std::string text = ReadFileBytes(models + "/889-1-RadarTruck.mpd");
  ASSERT_FALSE(text.empty());
  CQvFile file;
  ASSERT_EQ(ReadText(file, text, 0, "889-1-RadarTruck.mpd"), 1);
  // Counts rotation-step starts, ends and plain steps among the elements read.
  int starts = 0, ends = 0, steps = 0;
  for (size_t i = 0; i < file.GetCount(); ++i) {
    const CQvPart* e = file.GetAt(i);
    starts += e->GetType() == ElementType::RotStep;
    ends += e->GetType() == ElementType::RotStepEnd;
    steps += e->GetType() == ElementType::Step;
  }
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_GT(steps, 0);
  // Both rotation-step lines must come back in their written form.
  const std::string written = WriteText(file);
  EXPECT_NE(written.find("\n0 ROTSTEP 0 0 180 REL\n"), std::string::npos);
  EXPECT_NE(written.find("\n0 ROTSTEP END\n"), std::string::npos);
  // Any " at line " in the log would mean a line error somewhere in the model.
  EXPECT_EQ(Log().find(" at line "), std::string::npos) << Log();
}

// A scripted primitive and rotation-step dialog.
class CScriptedEditor : public IElementEditor {
 public:
  bool EditComment(CommentEdit&) override { return false; }
  bool EditBfc(BfcEdit&) override { return false; }
  bool EditBackground(std::string&) override { return false; }
  bool EditBufExchg(BufExchgEdit&) override { return false; }
  bool EditGroup(GroupEdit&) override { return false; }
  // Keeps a copy of what the dialog was given. With ok false it returns false, as a cancelled
  // dialog does, and leaves the data unchanged; otherwise it sets the first x to 1.5.
  bool EditPrimitive(PrimitiveEdit& data) override {
    seen = data;
    if (!ok) return false;
    data.x[0] = 1.5f;
    return true;
  }
  // When accepted, it sets angleX to 90 and mode to 1, which the step then writes as ABS.
  bool EditRotStep(RotStepEdit& data) override {
    rot = data;
    if (!ok) return false;
    data.angleX = 90;
    data.mode = 1;
    return true;
  }
  bool ok = true;
  PrimitiveEdit seen;
  RotStepEdit rot;
};

TEST_F(PrimitiveReaderTest, EditingAQuadroundsEveryCoordinateToSinglePrecision) {
  CScriptedEditor editor;
  SetElementEditor(&editor);
  CQvFile file;
  CQvQuadPart quad;
  quad.Parse("4 16 0 0 0 0.1 0 0 1 1 0 0 1 0.3");
  // Edit returns 2 for an accepted quad edit; the caption and vertex count show what the dialog
  // was asked to show.
  EXPECT_EQ(quad.Edit(file), 2);
  EXPECT_EQ(editor.seen.caption, "Quad Vertices");
  EXPECT_EQ(editor.seen.vertexCount, 4);
  EXPECT_EQ(quad.GetVertex(0).x, 1.5);
  // Single precision, as the float's shortest text: no noise digits reach the saved line.
  EXPECT_EQ(static_cast<float>(quad.GetVertex(1).x), 0.1f);
  EXPECT_EQ(quad.GetVertex(1).x, 0.1);
  EXPECT_EQ(quad.GetVertex(3).z, 0.3);
  EXPECT_EQ(WriteElement(quad), "4 16 1.5 0 0 0.1 0 0 1 1 0 0 1 0.3\n");

  CQvFivePart cond;
  cond.Parse("5 24 0 0 0 1 0 0 0 1 0 0 -1 0");
  editor.ok = false;
  // A cancelled edit returns 0 and leaves the conditional line's vertices as they were.
  EXPECT_EQ(cond.Edit(file), 0);
  EXPECT_EQ(editor.seen.caption, "Conditional Line Vertices");
  EXPECT_EQ(editor.seen.vertexCount, 5);
  EXPECT_EQ(cond.GetVertex(1).x, 1);
  SetElementEditor(nullptr);
}

TEST_F(PrimitiveReaderTest, EditingARotationStep) {
  CScriptedEditor editor;
  SetElementEditor(&editor);
  CQvFile file;
  // Starts as 0 0 180 REL; the editor makes it 90 0 180 ABS.
  CQvRotateCmd cmd("0 0 180 REL");
  EXPECT_EQ(cmd.Edit(file), 1);
  EXPECT_EQ(editor.rot.angleZ, 180);
  EXPECT_EQ(editor.rot.model, &file);
  EXPECT_EQ(WriteElement(cmd), "0 ROTSTEP 90 0 180 ABS\n");
  // With 90 degrees about x added, the z axis leaves the z direction, so its z component is 0.
  EXPECT_NEAR((cmd.GetMatrix() * CVector3(0, 0, 1)).z, 0, 1e-12);

  CQvRotateCmd end("END");
  // An END step has nothing to edit: Edit returns 0 and the prompt beeps once.
  EXPECT_EQ(end.Edit(file), 0);
  EXPECT_EQ(prompt.beeps, 1);
  SetElementEditor(nullptr);
}

}  // namespace
