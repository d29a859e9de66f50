// What a model file holds comes back as it means: lines placed by LDLite transforms stay where they
// are drawn and are written without float noise, an undo restores a model whole without a
// question, a dialog closed without a change changes no line, colour definitions keep every word
// and their places, a byte-order mark stays, and a file is written with one line end.
#include "EditCommandsFixture.h"
#include "FileCommandsFixture.h"
#include "model/ModelLineReader.h"
#include "model/QvElement.h"

namespace {

class LinesAsReadTest : public FileCommandsFixture {
 protected:
  // The positions of the references of the active model, in order.
  std::vector<CVector3> Positions() {
    std::vector<CVector3> positions;
    CQvFile* model = doc.GetActiveModel();
    for (size_t i = 0; i < model->GetCount(); ++i)
      if (model->GetAt(i)->GetType() == ElementType::Reference)
        positions.push_back(static_cast<CQvElement*>(model->GetAt(i))->GetPosition());
    return positions;
  }
  edit_test::CEditEditor editor;  // the comment dialog of Modify
};

void ExpectNear(const std::vector<CVector3>& got, const std::vector<CVector3>& expected, const std::string& when) {
  ASSERT_EQ(got.size(), expected.size()) << when;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, expected[i].x, 1e-4) << when << ", part " << i;
    EXPECT_NEAR(got[i].y, expected[i].y, 1e-4) << when << ", part " << i;
    EXPECT_NEAR(got[i].z, expected[i].z, 1e-4) << when << ", part " << i;
  }
}

// Each transform command, nested and closed by END: the parts stand where the transforms put them
// after a save and a new open, after an undo, and in a model imported into a project.
TEST_F(LinesAsReadTest, PartsPlacedByTransformsStayWhereTheyAre) {
  theSettings.ShowWarnings = 0;
  const std::string text =
      "0 Transforms\n"
      "0 TRANSLATE 0 -24 0\n"
      "1 4 10 0 0 1 0 0 0 1 0 0 0 1 brick.dat\n"
      "0 ROTATE 90 0 1 0\n"
      "1 4 10 0 0 1 0 0 0 1 0 0 0 1 brick.dat\n"
      "0 SCALE 2\n"
      "1 4 10 0 0 1 0 0 0 1 0 0 0 1 brick.dat\n"
      "0 SCALE END\n"
      "0 ROTATE END\n"
      "0 TRANSLATE END\n"
      "0 TRANSFORM 5 0 0 1 0 0 0 1 0 0 0 1\n"
      "1 4 10 0 0 1 0 0 0 1 0 0 0 1 brick.dat\n"
      "0 TRANSFORM END\n"
      "1 4 10 0 0 1 0 0 0 1 0 0 0 1 brick.dat\n"
      "0\n";
  // Rotating (10, 0, 0) by 90 degrees about y gives (0, 0, -10); scaled by two, (0, 0, -20).
  const std::vector<CVector3> expected = {
      {10, -24, 0}, {0, -24, -10}, {0, -24, -20}, {15, 0, 0}, {10, 0, 0}};
  const std::string path = OpenFixture(text);
  ExpectNear(Positions(), expected, "as opened");

  const std::string saved = Save(path);
  EXPECT_EQ(saved.find("TRANSLATE"), std::string::npos) << saved;  // the transforms are applied
  ASSERT_TRUE(doc.OnOpenDocument(path));
  ExpectNear(Positions(), expected, "saved and opened again");

  ASSERT_TRUE(doc.OnOpenDocument(OpenFixture(text, "again.ldr")));
  Change("a change");
  doc.OnEditUndo();
  ExpectNear(Positions(), expected, "after an undo");

  host.files.push_back(Write("imported.ldr", text));
  doc.OnImportModel();
  ASSERT_EQ(doc.GetProject().GetModelCount(), 2u);
  ExpectNear(Positions(), expected, "imported");
  const std::string project = Write("project.mpd", ProjectText());
  ASSERT_TRUE(doc.OnOpenDocument(project));
  doc.ActivateModel(1);
  ExpectNear(Positions(), expected, "imported, saved and opened again");
}

// Lines the reader could not take are kept; an undo brings them back without a question, and an
// answer that would stop the read is never asked for.
TEST_F(LinesAsReadTest, UndoNeverAsksAboutKeptLines) {
  theSettings.ShowWarnings = 1;
  const std::string overlong = "0 " + std::string(kMaxModelLineLength + 10, 'x');
  const std::string text = "0 Kept lines\n" + std::string(kDefaultRotationLines) +
                           "1 4 0 0 0 1 0 0 0 1 0 0 0 1 brick.dat\n"
                           "7 4 0 0 0\n"
                           "hello world\n"
                           "1 16 0 0\n"
                           "0 BFC UNKNOWN\n" +
                           overlong + "\n"
                           "0 TRANSLATE END\n"
                           "2 24 0 0 0 10 0 0\n"
                           "0\n";
  prompt.answers.assign(2, PromptAnswer::Yes);  // the open asks once and tells of the long line
  const std::string path = OpenFixture(text);
  const std::string asOpened = ProjectText();
  prompt.shown.clear();
  prompt.answers.assign(20, PromptAnswer::No);
  for (int i = 0; i < 10; ++i) Change("edit " + std::to_string(i));
  for (int i = 0; i < 10; ++i) doc.OnEditUndo();
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  EXPECT_EQ(ProjectText(), asOpened);
  const std::string saved = Save(path);
  EXPECT_TRUE(saved == text) << "the saved file differs from the file opened";
  for (const std::string line : {"7 4 0 0 0\n", "hello world\n", "1 16 0 0\n", "2 24 0 0 0 10 0 0\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line;
  EXPECT_NE(saved.find(overlong), std::string::npos);
}

// Modify, then OK without a change: the line stays as it was read, and the model unchanged.
TEST_F(LinesAsReadTest, OkWithoutAChangeChangesNothing) {
  theSettings.ShowWarnings = 0;
  const std::string text =
      "0 Comments\n" + std::string(kDefaultRotationLines) + "hello world\n0 a comment\n0 WRITE a message\n0\n";
  const std::string path = OpenFixture(text);
  CQvFile* model = doc.GetActiveModel();
  for (int32_t index : {1, 2, 3}) {  // the rotation lines are no elements
    SCOPED_TRACE(index);
    CQvCommentPart* c = static_cast<CQvCommentPart*>(model->GetAt(static_cast<size_t>(index)));
    editor.comments.push_back(c->GetText());
    model->Select(index);
    EXPECT_EQ(doc.EditSelectedElement(), 0);
    EXPECT_FALSE(doc.IsModified());
    model->ClearSelection();
  }
  EXPECT_EQ(Save(path), text);
  // A changed line of no known kind is written as typed.
  editor.comments.push_back("hello there");
  model->Select(1);
  EXPECT_EQ(doc.EditSelectedElement(), 1);
  EXPECT_NE(Save(path).find("\nhello there\n"), std::string::npos);
}

// A line longer than the dialog's text field is not offered for editing there, and never cut.
TEST_F(LinesAsReadTest, ALineTooLongForTheDialogIsNotEditedThere) {
  theSettings.ShowWarnings = 0;
  const std::string longComment = "0 " + std::string(kMaxEditableCommentLength + 1, 'c');
  const std::string text = "0 Long\n" + std::string(kDefaultRotationLines) + longComment + "\n0\n";
  const std::string path = OpenFixture(text);
  editor.comments.push_back("cut");
  doc.GetActiveModel()->Select(1);
  prompt.answers.push_back(PromptAnswer::Ok);
  EXPECT_EQ(doc.EditSelectedElement(), 0);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_NE(prompt.shown[0].text.find("cannot be changed here"), std::string::npos) << prompt.shown[0].text;
  EXPECT_EQ(editor.comments.size(), 1u);  // the dialog was not opened
  EXPECT_TRUE(Save(path) == text) << "the saved file differs from the file opened";
}

// Colour definitions read from a model are written back with every word, codes below 64 included;
// one changed afterwards is written from the table.
TEST_F(LinesAsReadTest, ColourDefinitionsKeepTheirWords) {
  theSettings.ShowWarnings = 0;
  const std::string definitions =
      "0 !COLOUR Chrome_Gold CODE 334 VALUE #BBA53D EDGE #BBB23D CHROME\n"
      "0 !COLOUR Rubber_Black CODE 256 VALUE #212121 EDGE #595959 RUBBER\n"
      "0 !COLOUR Glow CODE 294 VALUE #BDC6AD EDGE #A4A4A4 ALPHA 250 LUMINANCE 15\n"
      "0 !COLOUR Glitter CODE 114 VALUE #DF6695 EDGE #9A2A66 ALPHA 128 MATERIAL GLITTER VALUE #923978 "
      "FRACTION 0.17 VFRACTION 0.2 SIZE 1\n"
      "0 !COLOUR Main_Colour CODE 16 VALUE #7F7F7F EDGE #333333\n"
      "0 !COLOUR My_Red CODE 4 VALUE #C91A09 EDGE #333333   \n";
  const std::string text = "0 Colours\n" + definitions + kDefaultRotationLines + "1 4 0 0 0 1 0 0 0 1 0 0 0 1 brick.dat\n0\n";
  const std::string path = OpenFixture(text);
  EXPECT_EQ(Save(path), text);
  Change("a change");
  doc.OnEditUndo();
  EXPECT_EQ(Save(path), text);

  ColorEntry& glow = doc.GetActiveModel()->GetColorTable().GetEntries()[294];
  glow.red = 1;
  const std::string saved = Save(path);
  EXPECT_EQ(saved.find("LUMINANCE"), std::string::npos) << saved;
  EXPECT_NE(saved.find("0 !COLOUR Glow CODE 294 VALUE #01C6AD"), std::string::npos) << saved;
  EXPECT_NE(saved.find("CHROME\n"), std::string::npos) << saved;
}

TEST_F(LinesAsReadTest, AByteOrderMarkIsKept) {
  theSettings.ShowWarnings = 0;
  const std::string text = "\xEF\xBB\xBF" "0 Marked\n" + std::string(kDefaultRotationLines) + "1 4 0 0 0 1 0 0 0 1 0 0 0 1 brick.dat\n0\n";
  const std::string path = OpenFixture(text);
  EXPECT_EQ(Save(path), text);
  // A new model has none, and a model opened after a marked one keeps its own.
  const std::string plain = "0 Plain\n" + std::string(kDefaultRotationLines) + "1 4 0 0 0 1 0 0 0 1 0 0 0 1 brick.dat\n0\n";
  const std::string plainPath = OpenFixture(plain, "plain.ldr");
  EXPECT_EQ(Save(plainPath), plain);
}

// The text with every line end made CR LF.
std::string WithCrlf(std::string text) {
  for (size_t p = 0; (p = text.find('\n', p)) != std::string::npos; p += 2) text.insert(p, "\r");
  return text;
}

// A model imported into a project, and so its lines kept as read, takes the project's line end:
// the file is written with one line end, when opened and saved, after a move and after its undo.
TEST_F(LinesAsReadTest, AFileIsWrittenWithOneLineEnd) {
  theSettings.ShowWarnings = 0;
  const std::string rotation = kDefaultRotationLines;
  const std::string project = "0 Project\n0 Name: keep.ldr\n" + rotation + "1 4 0 0 0 1 0 0 0 1 0 0 0 1 brick.dat\n0\n";
  const std::string imported = "0 Imported\n0 Name: imported.ldr\n" + rotation +
                               "1 1 10 -8 0 1 0 0 0 1 0 0 0 1 brick.dat\n0 STEP\n0\n";
  const std::string joined = "0 FILE keep.ldr\n" + project + "0 FILE imported.ldr\n" + imported + "0\n";
  for (const bool crlfProject : {false, true}) {
    SCOPED_TRACE(crlfProject ? "CR LF project, LF model" : "LF project, CR LF model");
    const auto ends = [crlfProject](const std::string& text) { return crlfProject ? WithCrlf(text) : text; };
    OpenFixture(ends(project));
    host.files.push_back(Write("imported.ldr", crlfProject ? imported : WithCrlf(imported)));
    doc.OnImportModel();
    ASSERT_EQ(doc.GetProject().GetModelCount(), 2u);
    const std::string path = dir / (crlfProject ? "crlf.mpd" : "lf.mpd");
    host.files.push_back(path);  // a project of two models is saved under a name of its own
    EXPECT_EQ(Save(path), ends(joined));
    CQvFile* model = doc.GetActiveModel();
    model->SelectOnly(2);
    ASSERT_EQ(doc.MoveSelection(0, -24, 0), 1);
    std::string moved = joined;
    moved.replace(moved.find("1 1 10 -8 0"), 11, "1 1 10 -32 0");
    EXPECT_EQ(Save(path), ends(moved));
    doc.OnEditUndo();
    EXPECT_EQ(Save(path), ends(joined));
  }
}

// Colour definitions of codes below 512 and above, the older form, a code defined twice, lines
// between parts and after the last one: each is written as read in its place, also after a move
// and its undo; the later definition of a code governs its colour. A code changed since is
// written once, by the model's table, and its lines as read are not.
TEST_F(LinesAsReadTest, ColourDefinitionsStayInTheirPlaces) {
  theSettings.ShowWarnings = 0;
  const std::string text =
      "0 Colours\n"
      "0 !COLOUR Red_One CODE 100 VALUE #FF0000 EDGE 0\n"
      "0 !COLOUR Glitter CODE 10375 VALUE #FFFFFF EDGE #C3C3C3\n"
      "0 Name: keep.ldr\n"
      "0 !COLOUR Green CODE 101 VALUE #00FF00 EDGE 0\n"
      "0 !COLOUR Red_Two CODE 100 VALUE #AA0000 EDGE 0 ALPHA 255\n"
      "0 !COLOUR Big CODE 600 VALUE #123456 EDGE 0\n" +
      std::string(kDefaultRotationLines) +
      "1 100 0 0 0 1 0 0 0 1 0 0 0 1 brick.dat\n"
      "0 COLOR 64 Old 0 255 0 0 255 255 0 0 255\n"
      "0 !COLOUR Late CODE 102 VALUE #0000FF EDGE 0\n"
      "1 101 20 0 0 1 0 0 0 1 0 0 0 1 brick.dat\n"
      "0 !COLOUR After CODE 103 VALUE #0000FF EDGE 0\n"
      "0\n";
  const std::string path = OpenFixture(text);
  EXPECT_EQ(Save(path), text);
  const ColorEntry* colors = doc.GetActiveModel()->GetColorTable().GetEntries();
  EXPECT_EQ(std::string(colors[100].name), "Red_Two");
  EXPECT_EQ(colors[100].red, 0xAA);

  CQvFile* model = doc.GetActiveModel();
  for (size_t i = 0; i < model->GetCount(); ++i)
    if (model->GetAt(i)->GetType() == ElementType::Reference) model->Select(static_cast<int32_t>(i));
  ASSERT_EQ(doc.MoveSelection(5, 0, 0), 1);
  const std::string moved = Save(path);
  EXPECT_NE(moved.find("1 100 5 0 0 1 0 0 0 1 0 0 0 1 brick.dat\n0 COLOR 64 Old"), std::string::npos) << moved;
  doc.OnEditUndo();
  EXPECT_EQ(Save(path), text);

  doc.GetActiveModel()->GetColorTable().GetEntries()[100].red = 1;
  const std::string changed = Save(path);
  EXPECT_EQ(changed.find("Red_One"), std::string::npos) << changed;
  EXPECT_EQ(changed.find("VALUE #AA0000"), std::string::npos) << changed;
  const std::string written = "0 !COLOUR Red_Two CODE 100 VALUE #010000 EDGE 0 ALPHA 255\n";
  EXPECT_NE(changed.find(written + kDefaultRotationLines), std::string::npos) << changed;
  std::string others = text;
  for (const char* gone : {"0 !COLOUR Red_One CODE 100 VALUE #FF0000 EDGE 0\n",
                           "0 !COLOUR Red_Two CODE 100 VALUE #AA0000 EDGE 0 ALPHA 255\n"})
    others.erase(others.find(gone), std::string_view(gone).size());
  others.insert(others.find(kDefaultRotationLines), written);
  EXPECT_EQ(changed, others);
}

// Numbers a transform computed are written as the shortest texts of their floats: no noise
// digits such as -24.1000004, no "-0". Turned by 30 degrees about y, (10, 0.3, 0) is
// (10 cos 30, 0.3, -10 sin 30), and the matrix diag(1, 1, -1) is (cos 30, 0, -sin 30; 0, 1, 0;
// -sin 30, 0, -cos 30): 10 cos 30 = 8.66025403784... is the float 8.66025448, written 8.6602545,
// and cos 30 the float 0.866025388, written 0.8660254.
TEST_F(LinesAsReadTest, TransformedNumbersHaveNoFloatNoise) {
  theSettings.ShowWarnings = 0;
  const std::string rotation = kDefaultRotationLines;
  const std::string path = OpenFixture("0 Lifted\n0 Name: keep.ldr\n" + rotation +
                                       "0 TRANSLATE 0 -24.1 0\n1 4 10 0 0 1 0 0 0 1 0 0 0 1 brick.dat\n"
                                       "0 ROTATE 30 0 1 0\n1 4 10 0.3 0 1 0 0 0 1 0 0 0 -1 brick.dat\n0 ROTATE END\n"
                                       "0 TRANSLATE END\n0\n");
  EXPECT_EQ(Save(path), "0 Lifted\n0 Name: keep.ldr\n" + rotation +
                            "1 4 10 -24.1 0 1 0 0 0 1 0 0 0 1 brick.dat\n"
                            "1 4 8.6602545 -23.8 -5 0.8660254 0 -0.5 0 1 0 -0.5 0 -0.8660254 brick.dat\n0\n");
}

}  // namespace
