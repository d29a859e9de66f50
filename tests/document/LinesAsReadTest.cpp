// What a model file holds comes back as it means: lines placed by LDLite transforms stay where they
// are drawn, an undo restores a model whole without a question, a dialog closed without a change
// changes no line, colour definitions keep every word, and a byte-order mark stays.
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

}  // namespace
