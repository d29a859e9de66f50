// The project of several models: its text, the set of models, the recursion check, export and
// undo snapshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "config/Settings.h"
#include "model/CopyBuffer.h"
#include "model/ModelLineReader.h"
#include "model/MpdFile.h"
#include "model/QvCommentPart.h"
#include "model/QvElement.h"
#include "model/QvFile.h"
#include "model/TextHandler.h"
#include "render/Dib.h"
#include "tests/model/RecordingRenderer.h"
#include "tests/model/LibraryScope.h"
#include "tests/model/ModelText.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/SettingsSnapshot.h"
#include "tests/support/TestData.h"

namespace {

// Writes the whole project under the name "test.mpd" into an in-memory handler and returns the
// joined text; a WriteTo result other than 1 fails the test but the text is still returned.
std::string WriteProject(CMpdFile& project) {
  CArrayTextHandler out;
  EXPECT_EQ(project.WriteTo(out, "test.mpd"), 1);
  return Joined(out);
}

// Collects the type-1 lines of a model in file order, so index 0 is the first placement; a model
// with none gives an empty vector.
std::vector<CQvElement*> References(const CQvFile& model) {
  std::vector<CQvElement*> refs;
  for (size_t i = 0; i < model.GetCount(); ++i)
    if (model.GetAt(i)->GetType() == ElementType::Reference) refs.push_back(static_cast<CQvElement*>(model.GetAt(i)));
  return refs;
}

// Head of a type-1 line in colour 4 at the origin with the identity matrix; the trailing space
// lets a test append the placed name, e.g. kPlace + "wheel" gives "1 4 0 0 0 1 0 0 0 1 0 0 0 1
// wheel".
const char kPlace[] = "1 4 0 0 0 1 0 0 0 1 0 0 0 1 ";

class MpdFileTest : public ::testing::Test {
 protected:
  // Library scope with an empty folder and 0 for every test of this fixture; tests that count
  // shown prompts open a second scope named warnings with 1.
  CLibraryScope library{"", 0};
};

TEST_F(MpdFileTest, OneModelIsPlainTextAndSeveralAreSections) {
  CMpdFile project;
  project.GetCurrentFile()->SetName("main");
  project.GetCurrentFile()->Append(std::make_unique<CQvCommentPart>("hello"));
  const std::string one = WriteProject(project);
  EXPECT_EQ(one.find("0 FILE"), std::string::npos);
  EXPECT_TRUE(one.ends_with("0\n"));

  const std::string second = "part";
  // AddModel returns 1 and makes the new model current, which is why GetCurrentFile now names
  // "part.ldr".
  ASSERT_EQ(project.AddModel(&second, nullptr), 1);
  EXPECT_EQ(project.GetCurrentFile()->GetName(), "part.ldr");  // typed names get ".ldr"
  const std::string two = WriteProject(project);
  // rfind at position 0 checks that the text starts with the first section, so the name "main" is
  // written as "main.ldr".
  EXPECT_EQ(two.rfind("0 FILE main.ldr\n", 0), 0u) << two;
  EXPECT_NE(two.find("0 FILE part.ldr\n"), std::string::npos);
  // The second model's own "0", then the line that closes the project.
  EXPECT_TRUE(two.ends_with("0\n0\n")) << two;
}

TEST_F(MpdFileTest, LeadingLinesBelongToTheFirstModelNamedByTheFirstSection) {
  CMpdFile project;
  // The leading comment comes before any "0 FILE" line and still joins model a; the final "0"
  // closes the project.
  ASSERT_EQ(LoadProjectText(project, "0 leading\n0 FILE a.ldr\n0 in a\n0\n0 FILE b.ldr\n0 in b\n0\n0\n"), 1);
  ASSERT_EQ(project.GetModelCount(), 2u);
  CQvFile* a = project.GetModel(0);
  EXPECT_EQ(a->GetName(), "a.ldr");
  // The "0" that ends a section is not kept as an element, so a holds just its two comments.
  ASSERT_EQ(a->GetCount(), 2u);
  EXPECT_EQ(static_cast<CQvCommentPart*>(a->GetAt(0))->GetText(), "leading");
  EXPECT_EQ(static_cast<CQvCommentPart*>(a->GetAt(1))->GetText(), "in a");
  // The closing "0" belongs to no model: b keeps only its comment.
  EXPECT_EQ(project.GetModel(1)->GetCount(), 1u);
  // After loading, the first model is the current one.
  EXPECT_EQ(project.GetCurrentFile(), a);
}

TEST_F(MpdFileTest, SectionNamesAreKeptAsReadAndStillResolve) {
  CMpdFile project;
  // Model x.mpd places "wheel" with no extension; the section named "wheel" must match it exactly
  // as read.
  const std::string text = std::string("0 FILE x.mpd\n") + kPlace + "wheel\n0\n0 FILE wheel\n0 a wheel\n0\n0\n";
  ASSERT_EQ(LoadProjectText(project, text), 1);
  ASSERT_EQ(project.GetModelCount(), 2u);
  EXPECT_EQ(project.GetModel(0)->GetName(), "x.mpd");
  EXPECT_EQ(project.GetModel(1)->GetName(), "wheel");
  auto refs = References(*project.GetModel(0));
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_EQ(refs[0]->GetFile(), project.GetModel(1));
  const std::string out = WriteProject(project);
  EXPECT_NE(out.find("0 FILE x.mpd\n"), std::string::npos);
  EXPECT_NE(out.find("0 FILE wheel\n"), std::string::npos);
  // Unlike names typed through AddModel, names read from "0 FILE" lines get no ".ldr" added on
  // writing.
  EXPECT_EQ(out.find(".ldr"), std::string::npos) << out;
}

TEST_F(MpdFileTest, EmptyLinesOfAProjectAreKept) {
  CMpdFile project;
  // The empty line is kept as an element of its own, so the model counts 3 elements, not 2.
  ASSERT_EQ(LoadProjectText(project, "0 a\n\n0 b\n"), 1);
  EXPECT_EQ(project.GetCurrentFile()->GetCount(), 3u);
  EXPECT_NE(WriteProject(project).find("0 a\n\n0 b\n"), std::string::npos);
}

TEST_F(MpdFileTest, LineNumbersOfErrorsCountOverTheWholeText) {
  CLibraryScope warnings{"", 1};
  CScriptedPrompt prompt;
  prompt.Answer(PromptAnswer::Yes);
  CMpdFile project;
  // Line 6 is the bad one: line 1 of the second section would be 2.
  ASSERT_EQ(LoadProjectText(project, "0 FILE a.ldr\n0 x\n0\n0 FILE b.ldr\n\n1 4 0 0\n0\n0\n", "p.mpd"), 1);
  ASSERT_EQ(prompt.shown.size(), 1u);
  // The message names the file and counts lines from the start of the text, not of the section.
  EXPECT_NE(prompt.shown[0].text.find("p.mpd at line 6"), std::string::npos) << prompt.shown[0].text;
  EXPECT_EQ(project.GetLineErrorCount(), 1u);
}

// No line of a project is lost: a long line is read whole, one beyond the bound is kept as read
// (never taken for a "0 FILE" line) and reported with its file and line.
TEST_F(MpdFileTest, LongLinesAreKeptWholeAndReportedBeyondTheBound) {
  CLibraryScope warnings{"", 1};
  CScriptedPrompt prompt;
  CMpdFile project;
  // A 2000-character comment is below the bound and must come back unchanged.
  const std::string comment = "0 " + std::string(2000, 'c');
  // "0 FILE " plus kMaxModelLineLength letters is 7 characters over the bound, so it must not
  // start a third model.
  const std::string huge = "0 FILE " + std::string(kMaxModelLineLength, 'h');
  const std::string text = "0 FILE a.ldr\n" + comment + "\n0\n0 FILE b.ldr\n" + huge + "\n0 b\n0\n0\n";
  ASSERT_EQ(LoadProjectText(project, text, "long.mpd"), 1);
  EXPECT_EQ(project.GetModelNames(), (std::vector<std::string>{"a.ldr", "b.ldr"}));
  // The overlong line counts as no line error; it is reported through the prompt instead.
  EXPECT_EQ(project.GetLineErrorCount(), 0u);
  ASSERT_EQ(prompt.shown.size(), 1u);
  // Lines of the text: "0 FILE a.ldr" is 1, the comment 2, "0" 3, "0 FILE b.ldr" 4, so the huge
  // line is 5.
  EXPECT_NE(prompt.shown[0].text.find("Line 5 of long.mpd is longer than 65536"), std::string::npos)
      << prompt.shown[0].text;
  const std::string out = WriteProject(project);
  // The writer adds kDefaultRotationLines to each section; comparing with == inside EXPECT_TRUE
  // keeps a failure from printing the long text.
  EXPECT_TRUE(out == "0 FILE a.ldr\n" + comment + "\n" + kDefaultRotationLines + "0\n0 FILE b.ldr\n" +
                         kDefaultRotationLines + huge + "\n0 b\n0\n0\n");
  CMpdFile again;
  // Reading the written text again and writing it must give the same text, so the kept long line
  // stays stable.
  ASSERT_EQ(LoadProjectText(again, out, "long.mpd"), 1);
  EXPECT_TRUE(WriteProject(again) == out);
}

// Renaming a model renames every line that places it, in any letter case and in every model
// (itself and the copy buffer included), so the saved project still holds what it placed.
TEST_F(MpdFileTest, RenamingAModelRenamesTheLinesThatPlaceIt) {
  CScriptedPrompt prompt;
  CMpdFile project;
  // main places wall by two spellings and roof; wall names itself in a "0 Name:" comment; roof
  // places wall once more and also "wallpaper.ldr", whose name only starts with "wall".
  const std::string text = std::string("0 FILE main.ldr\n") + kPlace + "wall.ldr\n" + kPlace + "WALL.LDR\n" + kPlace +
                           "roof.ldr\n0\n0 FILE wall.ldr\n0 Wall\n0 Name: wall.ldr\n0\n0 FILE roof.ldr\n" + kPlace +
                           "Wall.ldr\n" + kPlace + "wallpaper.ldr\n0\n0\n";
  ASSERT_EQ(LoadProjectText(project, text), 1);
  CCopyBuffer::Clear();
  // The copy buffer holds a clone of main's first placement of wall, so renaming must reach it
  // too.
  CCopyBuffer::Add(References(*project.GetModel(0))[0]->Clone());
  // ActivateModel and RemoveModel take numbers counted from 1, so 2 is wall; GetCurrentIndex
  // counts from 0.
  ASSERT_EQ(project.ActivateModel(2), 1);
  // The new name "brick" is given ".ldr", as the names list below shows.
  ASSERT_EQ(project.SetModelInfo("brick", "A brick"), 1);
  EXPECT_EQ(project.GetModelNames(), (std::vector<std::string>{"main.ldr", "brick.ldr", "roof.ldr"}));
  const std::string out = WriteProject(project);
  EXPECT_EQ(out.find("wall.ldr"), std::string::npos) << out;
  EXPECT_EQ(out.find("WALL.LDR"), std::string::npos) << out;
  // Only whole names are matched, so "wallpaper.ldr" keeps its name.
  EXPECT_NE(out.find("wallpaper.ldr"), std::string::npos) << "another name is left alone";
  EXPECT_NE(out.find("0 Name: brick.ldr\n"), std::string::npos) << out;
  // GetNext(1) returns the buffered clone; dynamic_cast yields null if it is not an element.
  auto* copied = dynamic_cast<CQvElement*>(CCopyBuffer::GetNext(1));
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetFileName(), "brick.ldr");
  CCopyBuffer::Clear();
  for (CQvElement* ref : References(*project.GetModel(0))) EXPECT_NE(ref->GetFileName(), "wall.ldr");
  // Read back, every renamed line places the model again.
  CMpdFile again;
  ASSERT_EQ(LoadProjectText(again, out), 1);
  CQvFile* brick = again.GetModel(1);
  auto main = References(*again.GetModel(0));
  // main's first two lines placed wall under two spellings and now both point at brick; the third
  // still places roof.
  ASSERT_EQ(main.size(), 3u);
  EXPECT_EQ(main[0]->GetFile(), brick);
  EXPECT_EQ(main[1]->GetFile(), brick);
  EXPECT_EQ(References(*again.GetModel(2))[0]->GetFile(), brick);
}

// A background picture beside a project is found in the project's folder (not in the process's
// current folder), in every model and in a snapshot restored by Undo.
TEST_F(MpdFileTest, BackgroundPictureIsFoundBesideTheProject) {
  CScratchDir dir;
  CDib sky;
  // A 4 x 2 picture saved only in the scratch folder, so it can be found only through the model
  // folder.
  ASSERT_EQ(sky.Create(4, 2, true), 1);
  ASSERT_EQ(sky.SaveBmp(dir / "sky.bmp"), 1);
  CScriptedPrompt prompt;
  CMpdFile project;
  // The folder is set before loading so that both sections see it.
  project.SetModelFolder(dir.Path());
  const std::string model = "0 BACKGROUND sky.bmp\n2 24 0 0 0 1 0 0\n0 STEP\n0\n";
  ASSERT_EQ(LoadProjectText(project, "0 FILE a.ldr\n" + model + "0 FILE b.ldr\n" + model + "0\n"), 1);
  // Draws every step of a model into a recording renderer and returns the background name the
  // model took while drawing its "0 BACKGROUND" line.
  auto drawSteps = [](CQvFile& file) {
    CRecordingRenderer r;
    r.Reset(8, 8, 0);
    r.BeginFrame(8, 8);
    file.DrawTo3DStub(r, CVector3(), CMatrix3::Identity(), 16, file.CountSteps(), 0, 0, 0);
    return file.backgroundName;
  };
  EXPECT_EQ(drawSteps(*project.GetModel(0)), "sky.bmp");
  EXPECT_EQ(drawSteps(*project.GetModel(1)), "sky.bmp");
  // SaveUndo and LoadUndo rebuild the models; the restored second model must still find the
  // picture.
  project.LoadUndo(project.SaveUndo().get());
  EXPECT_EQ(drawSteps(*project.GetModel(1)), "sky.bmp");
}

TEST_F(MpdFileTest, ACycleDisablesOnlyTheClosingReferenceAndKeepsItsName) {
  CScriptedPrompt prompt;
  CMpdFile project;
  // a places b and c, b places a again, so b's line closes the cycle a -> b -> a; c is a leaf.
  const std::string text = std::string("0 FILE a.ldr\n") + kPlace + "b.ldr\n" + kPlace + "c.ldr\n0\n" +
                           "0 FILE b.ldr\n" + kPlace + "a.ldr\n0\n" + "0 FILE c.ldr\n0 leaf\n0\n0\n";
  ASSERT_EQ(LoadProjectText(project, text), 1);
  CQvFile *a = project.GetModel(0), *b = project.GetModel(1), *c = project.GetModel(2);
  auto refsA = References(*a);
  auto refsB = References(*b);
  ASSERT_EQ(refsA.size(), 2u);
  ASSERT_EQ(refsB.size(), 1u);
  EXPECT_EQ(refsA[0]->GetFile(), b);
  EXPECT_EQ(refsA[1]->GetFile(), c);
  EXPECT_EQ(refsB[0]->GetFile(), nullptr);  // closes the cycle: not drawn
  EXPECT_EQ(refsB[0]->GetFileName(), "a.ldr");
  // With the closing line left without a model, the project reports no recursion.
  EXPECT_EQ(project.HasRecursion(), 0);
  const std::string out = WriteProject(project);
  const std::string bSection = out.substr(out.find("0 FILE b.ldr\n"));
  // The disabled line is still written with the name it was read with.
  EXPECT_NE(bSection.find(std::string(kPlace) + "a.ldr\n"), std::string::npos) << out;
  CMpdFile again;
  ASSERT_EQ(LoadProjectText(again, out), 1);
  EXPECT_EQ(WriteProject(again), out);
}

TEST_F(MpdFileTest, RemovingAModelReleasesTheCopyBuffersReferences) {
  CScriptedPrompt prompt;
  // Answers Yes to the question shown when other models place the one being removed.
  prompt.Answer(PromptAnswer::Yes);
  CMpdFile project;
  ASSERT_EQ(LoadProjectText(project,
                            std::string("0 FILE a.ldr\n") + kPlace + "b.ldr\n0\n0 FILE b.ldr\n0 b\n0\n0\n"),
            1);
  auto refs = References(*project.GetModel(0));
  ASSERT_EQ(refs.size(), 1u);
  CCopyBuffer::Clear();
  ASSERT_EQ(CCopyBuffer::Add(refs[0]->Clone()), 1);
  auto* held = static_cast<CQvElement*>(CCopyBuffer::GetNext(1));
  ASSERT_EQ(held->GetFile(), project.GetModel(1));
  // Removes b, the second model, while the copy buffer still holds a line placing it.
  ASSERT_EQ(project.RemoveModel(2), 1);
  EXPECT_EQ(prompt.shown.size(), 1u);  // "Other submodels are referencing the model..."
  // The buffered clone and main's own line both lose their model but keep the name "b.ldr".
  EXPECT_EQ(held->GetFile(), nullptr);
  EXPECT_EQ(held->GetFileName(), "b.ldr");
  EXPECT_EQ(refs[0]->GetFile(), nullptr);
  CCopyBuffer::Clear();
}

TEST_F(MpdFileTest, RemoveAndActivateFollowTheirRules) {
  CScriptedPrompt prompt;
  CMpdFile project;
  // A project always keeps at least one model, so removing its only model returns 0.
  EXPECT_EQ(project.RemoveModel(1), 0);  // the last model stays
  const std::string b = "b", c = "c";
  project.AddModel(&b, nullptr);
  project.AddModel(&c, nullptr);
  // A number beyond the count still returns 1 and makes the first model current.
  EXPECT_EQ(project.ActivateModel(7), 1);  // beyond the count: the first model
  EXPECT_EQ(project.GetCurrentIndex(), 0);
  project.ActivateModel(2);
  // Removing the current model b makes the first model current.
  ASSERT_EQ(project.RemoveModel(2), 1);  // the current one: the first becomes current
  EXPECT_EQ(project.GetCurrentIndex(), 0);
  // The first model was never named, so its name is empty; b is gone and c remains.
  EXPECT_EQ(project.GetModelNames(), (std::vector<std::string>{"", "c.ldr"}));
}

TEST_F(MpdFileTest, ExportStaysInsideTheFolderAndNeverOverwritesByCase) {
  CScriptedPrompt prompt;
  CScratchDir dir;
  const std::string out = dir.Path() + "out";
  std::filesystem::create_directories(out);
  CMpdFile project;
  // Two names reach outside the folder and two differ only by case.
  const std::string text = "0 FILE ../evil.ldr\n0 e\n0\n0 FILE /tmp/abs.ldr\n0 a\n0\n"
                           "0 FILE Wheel.ldr\n0 W\n0\n0 FILE wheel.ldr\n0 w\n0\n0\n";
  ASSERT_EQ(LoadProjectText(project, text), 1);
  project.ExportModels(out);
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(out)) {
    (void)e;
    ++files;
  }
  // Four models give four files, so the two names that differ by case do not overwrite each other.
  EXPECT_EQ(files, 4u);
  // "../evil.ldr" must not be written into the folder above the export folder.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "evil.ldr"));
  EXPECT_TRUE(std::filesystem::exists(out + "/Wheel.ldr"));
  // Wheel.ldr holds the first of the two wheel models, whose only comment is "W".
  EXPECT_NE(ReadFileBytes(out + "/Wheel.ldr").find("0 W\n"), std::string::npos);
  // Parent steps are dropped ("../../x.ldr" -> "x.ldr"), an absolute path loses its leading slash
  // and joins its parts with "_" ("/abs/y.ldr" -> "abs_y.ldr"), and ".." alone leaves nothing.
  EXPECT_EQ(CMpdFile::SafeExportName("../../x.ldr"), "x.ldr");
  EXPECT_EQ(CMpdFile::SafeExportName("/abs/y.ldr"), "abs_y.ldr");
  EXPECT_EQ(CMpdFile::SafeExportName(".."), "");
}

TEST_F(MpdFileTest, UndoOfOneModelKeepsItsName) {
  CMpdFile project;
  ASSERT_EQ(LoadProjectText(project, "0 FILE only.mpd\n0 c\n0\n"), 1);
  ASSERT_EQ(project.GetModelCount(), 1u);
  auto snapshot = project.SaveUndo();
  ASSERT_TRUE(snapshot);
  // The first line of a snapshot is the current model's index from 0, here the only model.
  EXPECT_EQ(snapshot->GetLines()[0], "0\n");
  const std::string before = WriteProject(project);
  // Empties the model so that only LoadUndo can bring back its content and its name.
  project.GetCurrentFile()->RemoveAll();
  project.LoadUndo(snapshot.get());
  EXPECT_EQ(project.GetCurrentFile()->GetName(), "only.mpd");
  EXPECT_EQ(WriteProject(project), before);
}

TEST_F(MpdFileTest, UndoRestoresTheCurrentModel) {
  CMpdFile project;
  ASSERT_EQ(LoadProjectText(project, "0 FILE a\n0\n0 FILE b\n0 x\n0\n0 FILE c\n0\n0\n"), 1);
  project.ActivateModel(2);
  auto snapshot = project.SaveUndo();
  ASSERT_TRUE(snapshot);
  // ActivateModel(2) made b current, so the snapshot starts with its index 1.
  EXPECT_EQ(snapshot->GetLines()[0], "1\n");
  const std::string before = WriteProject(project);
  project.ActivateModel(1);
  project.LoadUndo(snapshot.get());
  EXPECT_EQ(project.GetCurrentIndex(), 1);
  EXPECT_EQ(WriteProject(project), before);

  CArrayTextHandler stale;
  stale.WriteString("9\n");
  for (const char* line : {"0 FILE a\n", "0\n", "0 FILE b\n", "0\n", "0\n"}) stale.WriteString(line);
  // A hand-built snapshot whose index 9 is beyond its two models: the count is taken from its
  // sections and the first model becomes current.
  project.LoadUndo(&stale);
  EXPECT_EQ(project.GetModelCount(), 2u);
  EXPECT_EQ(project.GetCurrentIndex(), 0);
}

// The models an undo replaces can be kept: whole, placing each other as before, while the
// restored models are the ones found by name; letting go of them later leaves the restored
// project as it is.
TEST_F(MpdFileTest, UndoCanKeepTheModelsItReplaces) {
  CMpdFile project;
  ASSERT_EQ(LoadProjectText(project, std::string("0 FILE main.ldr\n") + kPlace + "wheel.ldr\n0\n0 FILE wheel.ldr\n0 W\n0\n0\n"),
            1);
  auto snapshot = project.SaveUndo();
  ASSERT_TRUE(snapshot);
  const std::string before = WriteProject(project);
  project.GetModel(0)->Append(std::make_unique<CQvCommentPart>("later"));
  const CQvFile* oldMain = project.GetModel(0);
  const CQvFile* oldWheel = project.GetModel(1);

  // Returns the project as it was before the undo, holding the very model objects it had.
  std::unique_ptr<CMpdFile> old = project.LoadUndoKeepingOld(snapshot.get());
  ASSERT_TRUE(old);
  ASSERT_EQ(old->GetModelCount(), 2u);
  EXPECT_EQ(old->GetModel(0), oldMain);
  EXPECT_EQ(old->GetModel(1), oldWheel);
  EXPECT_EQ(oldMain->GetAt(oldMain->GetCount() - 1)->GetType(), ElementType::Comment);
  // The old models still place each other, so old main's line points at old wheel, not at a
  // restored one.
  EXPECT_EQ(References(*oldMain).at(0)->GetFile(), oldWheel);

  ASSERT_EQ(project.GetModelCount(), 2u);
  EXPECT_NE(project.GetModel(1), oldWheel);
  // The restored main lacks the comment appended after the snapshot, one element fewer.
  EXPECT_EQ(project.GetModel(0)->GetCount() + 1, oldMain->GetCount());
  EXPECT_EQ(References(*project.GetModel(0)).at(0)->GetFile(), project.GetModel(1));
  EXPECT_EQ(WriteProject(project), before);
  // Destroying the old project must leave the restored models and their links unchanged.
  old.reset();
  EXPECT_EQ(References(*project.GetModel(0)).at(0)->GetFile(), project.GetModel(1));
  EXPECT_EQ(WriteProject(project), before);
  // A null snapshot restores nothing and returns an empty pointer.
  EXPECT_FALSE(project.LoadUndoKeepingOld(nullptr));
}

// With the digests taken with the snapshot, an undo reads again only the models that are no
// longer what the snapshot holds, and those that place them; the others go on as the very same
// models. main places sub and wheel, sub places wheel, other stands alone. The edits are made
// without a snapshot of their own, so the digests must find them.
TEST_F(MpdFileTest, UndoKeepsTheModelsStillAsTheSnapshotHoldsThem) {
  // main places sub and wheel, sub places wheel, other stands alone.
  const std::string text = std::string("0 FILE main.ldr\n") + kPlace + "sub.ldr\n" + kPlace + "wheel.ldr\n0\n" +
                           "0 FILE sub.ldr\n0 S\n" + kPlace + "wheel.ldr\n0\n" + "0 FILE wheel.ldr\n0 W\n0\n" +
                           "0 FILE other.ldr\n0 O\n0\n0\n";
  struct Case {
    const char* what;
    std::function<void(CMpdFile&)> change;
    bool withDigests;
    // For each model, in order: whether after the undo the project still holds the same object as
    // before.
    std::vector<bool> kept;  // main, sub, wheel, other
  };
  const Case cases[] = {
      {"main changed", [](CMpdFile& p) { p.GetModel(0)->Append(std::make_unique<CQvCommentPart>("later")); }, true,
       {false, true, true, true}},
      {"wheel changed: the models placing it are read again",
       [](CMpdFile& p) { p.GetModel(2)->Append(std::make_unique<CQvCommentPart>("later")); }, true,
       {false, false, false, true}},
      {"only a selection", [](CMpdFile& p) { p.GetModel(1)->SelectOnly(0); }, true, {true, true, true, true}},
      {"other renamed", [](CMpdFile& p) { p.GetModel(3)->SetLoadedName("renamed.ldr"); }, true,
       {true, true, true, false}},
      {"no digests", [](CMpdFile& p) { p.GetModel(0)->Append(std::make_unique<CQvCommentPart>("later")); }, false,
       {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMpdFile project;
    ASSERT_EQ(LoadProjectText(project, text), 1);
    auto snapshot = project.SaveUndo();
    ASSERT_TRUE(snapshot);
    // Taken right after the snapshot, one digest per model in project order.
    const std::vector<uint64_t> digests = project.GetModelDigests();
    const std::string before = WriteProject(project);
    c.change(project);
    std::vector<const CQvFile*> was;
    // Pointers to the models as they are before the undo, to tell kept ones from reloaded ones.
    for (size_t i = 0; i < 4; ++i) was.push_back(project.GetModel(i));

    std::unique_ptr<CMpdFile> old = project.LoadUndoKeepingOld(snapshot.get(), c.withDigests ? &digests : nullptr);
    ASSERT_TRUE(old);
    ASSERT_EQ(project.GetModelCount(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(project.GetModel(i) == was[i], c.kept[i]) << "model " << i;
      // The old project lists every pre-undo model at its place, so a kept model shows in both
      // projects at once.
      EXPECT_EQ(old->GetModel(i), was[i]) << "the old project shows model " << i << " at its place";
      // The undo leaves no model with a selection, kept or not.
      EXPECT_EQ(project.GetModel(i)->GetSelectedCount(), 0u);
    }
    // True only when every type-1 line of every model points at one of the project's current
    // models; a line with no model or one pointing at an old model gives false.
    const auto placesRestored = [&project] {
      for (size_t i = 0; i < project.GetModelCount(); ++i)
        for (CQvElement* ref : References(*project.GetModel(i))) {
          bool found = false;
          for (size_t k = 0; k < project.GetModelCount(); ++k) found = found || ref->GetFile() == project.GetModel(k);
          if (!found) return false;
        }
      return true;
    };
    EXPECT_TRUE(placesRestored());
    EXPECT_EQ(WriteProject(project), before);
    // The old project goes; the kept models and their references stay.
    old.reset();
    EXPECT_TRUE(placesRestored());
    EXPECT_EQ(WriteProject(project), before);
    // After the undo main is again exactly what the snapshot held, so its digest matches the one
    // taken then.
    EXPECT_EQ(project.GetModel(0)->ContentDigest(), digests[0]);
  }
}

TEST_F(MpdFileTest, ARefusedImportSaysWhy) {
  CScriptedPrompt prompt;
  CScratchDir dir;
  WriteFileBytes(dir.Path() + "multi.mpd", "0 FILE a.ldr\n0 x\n0\n");
  WriteFileBytes(dir.Path() + "plain.ldr", "0 plain\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 a.ldr\n");
  CMpdFile project;
  const std::string a = "a";
  project.GetCurrentFile()->SetName(a);
  // A file with "0 FILE" sections is refused with 0, the model count stays 1, and the prompt names
  // the file.
  EXPECT_EQ(project.ImportModel(dir.Path() + "multi.mpd", "multi.mpd"), 0);
  EXPECT_EQ(project.GetModelCount(), 1u);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_NE(prompt.shown[0].text.find("multi.mpd"), std::string::npos);
  // A plain file becomes a new model and the current one, at index 1.
  ASSERT_EQ(project.ImportModel(dir.Path() + "plain.ldr", "plain.ldr"), 1);
  EXPECT_EQ(project.GetModelCount(), 2u);
  EXPECT_EQ(project.GetCurrentIndex(), 1);
  auto refs = References(*project.GetCurrentFile());
  ASSERT_EQ(refs.size(), 1u);
  // Its line placing "a.ldr" resolves to the first model, set as "a".
  EXPECT_EQ(refs[0]->GetFile(), project.GetModel(0));
}

TEST_F(MpdFileTest, ReorderPutsModelsInTheGivenOrder) {
  CMpdFile project;
  ASSERT_EQ(LoadProjectText(project, "0 FILE a\n0\n0 FILE b\n0\n0 FILE c\n0\n0\n"), 1);
  // Each entry is the old index for that position, so {2, 0, 1} puts c first, then a, then b.
  EXPECT_EQ(project.Reorder({2, 0, 1}), 1);
  EXPECT_EQ(project.GetModelNames(), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(project.GetCurrentIndex(), 0);
  // A list naming one model twice is refused with 0.
  EXPECT_EQ(project.Reorder({0, 0, 1}), 0);
}

// Many sections: every name is registered once the names are known, so references to models that
// come later in the text resolve, and a snapshot restores the same project.
TEST_F(MpdFileTest, ManyModelsPlacedByNameResolveToTheirSections) {
  constexpr int kModels = 300;
  std::string text = "0 FILE main.ldr\n";
  // main places Sub1 to Sub299, written in mixed case, before any section exists.
  for (int i = 1; i < kModels; ++i) text += std::string(kPlace) + "Sub" + std::to_string(i) + ".ldr\n";
  text += "0\n";
  for (int i = 1; i < kModels; ++i) {
    text += "0 FILE sub" + std::to_string(i) + ".ldr\n";
    // Each subN but the last places the next one in capitals, a section that comes later in the
    // text.
    if (i + 1 < kModels) text += std::string(kPlace) + "SUB" + std::to_string(i + 1) + ".LDR\n";
    text += "0\n";
  }
  text += "0\n";
  CMpdFile project;
  ASSERT_EQ(LoadProjectText(project, text), 1);
  ASSERT_EQ(project.GetModelCount(), static_cast<size_t>(kModels));
  // Checks that main's i-th line points at model i and that model i places model i + 1, for a
  // project and for its restored copy.
  auto check = [&](const CMpdFile& p) {
    const std::vector<CQvElement*> refs = References(*p.GetModel(0));
    ASSERT_EQ(refs.size(), static_cast<size_t>(kModels - 1));
    for (int i = 1; i < kModels; ++i) {
      EXPECT_EQ(refs[static_cast<size_t>(i - 1)]->GetFile(), p.GetModel(static_cast<size_t>(i)));
      if (i + 1 < kModels)
        EXPECT_EQ(References(*p.GetModel(static_cast<size_t>(i))).at(0)->GetFile(), p.GetModel(static_cast<size_t>(i + 1)));
    }
  };
  check(project);
  auto snapshot = project.SaveUndo();
  ASSERT_TRUE(snapshot);
  // Restoring from the snapshot rebuilds all 300 models and their links by name.
  project.LoadUndo(snapshot.get());
  ASSERT_EQ(project.GetModelCount(), static_cast<size_t>(kModels));
  check(project);
}

// Every shared model: read, written, read again as the same project, and restored from a snapshot.
TEST(MpdFileRealModels, RoundTripAndSnapshot) {
  REQUIRE_LDRAW_MODELS(models);
  const std::string lib = TestLibraryDir();
  CLibraryScope library{lib, 0};
  size_t seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(models)) {
    const std::string path = entry.path().string();
    // Only .mpd and .ldr files are read; every other entry of the folder is skipped.
    if (!path.ends_with(".mpd") && !path.ends_with(".ldr")) continue;
    SCOPED_TRACE(path);
    ++seen;
    CMpdFile project;
    CFileTextHandler in;
    ASSERT_EQ(in.Open(path, "r"), 1);
    ASSERT_EQ(project.LoadFromText(in, path), 1);
    EXPECT_EQ(project.GetLineErrorCount(), 0u);
    for (size_t m = 0; m < project.GetModelCount(); ++m)
      for (CQvElement* ref : References(*project.GetModel(m))) {
        // With no library folder, lines placing library parts stay without a model and are
        // skipped.
        if (lib.empty() && !ref->GetFile()) continue;
        EXPECT_FALSE(ref->IsFileMissing() && !lib.empty()) << ref->GetFileName();
        EXPECT_NE(ref->GetFile(), nullptr) << ref->GetFileName();
      }
    const std::string first = WriteProject(project);
    CMpdFile again;
    ASSERT_EQ(LoadProjectText(again, first, path), 1);
    EXPECT_EQ(again.GetLineErrorCount(), 0u);
    EXPECT_EQ(again.GetModelCount(), project.GetModelCount());
    EXPECT_EQ(again.GetModelNames(), project.GetModelNames());
    EXPECT_EQ(WriteProject(again), first);
    auto snapshot = again.SaveUndo();
    ASSERT_TRUE(snapshot);
    again.LoadUndo(snapshot.get());
    EXPECT_EQ(WriteProject(again), first);
    // The test set's file whose path holds "1621-1" must read as 13 models.
    if (path.find("1621-1") != std::string::npos) {
      EXPECT_EQ(project.GetModelCount(), 13u);
    }
  }
  // At least 7 model files must have been read, so an emptied folder fails the test.
  EXPECT_GE(seen, 7u);
}

}  // namespace

namespace {

// Steps of all models: a model with steps counts one more page when APVT is on; even rounds the
// running count up after each model.
TEST_F(MpdFileTest, CountAllStepsAddsThePreviewPageAndRoundsToEven) {
  CMpdFile project;
  const std::string line = "2 4 0 0 0 1 1 1\n";
  // a has two steps split by "0 STEP", b only a comment, c one line; a and b end at the next "0
  // FILE" without their own "0".
  ASSERT_EQ(LoadProjectText(project, "0 FILE a.ldr\n" + line + "0 STEP\n" + line +
                                         "0 FILE b.ldr\n0 nothing\n" + "0 FILE c.ldr\n" + line + "0\n"),
            1);
  ASSERT_EQ(project.GetModelCount(), 3u);
  EXPECT_EQ(project.GetModel(0)->CountSteps(), 2);
  EXPECT_EQ(project.GetModel(1)->CountSteps(), 0);
  EXPECT_EQ(project.GetModel(2)->CountSteps(), 1);
  // Keeps the process settings so that changing APVT here is undone when the test ends.
  SettingsSnapshot settings;
  theSettings.APVT = 1;
  EXPECT_EQ(project.CountAllSteps(0), 5);  // (2 + 1) + 0 + (1 + 1)
  EXPECT_EQ(project.CountAllSteps(1), 6);  // 3 -> 4, 4, 6
  theSettings.APVT = 0;
  EXPECT_EQ(project.CountAllSteps(0), 3);
  EXPECT_EQ(project.CountAllSteps(1), 4);  // 2, 2, 3 -> 4
}

}  // namespace
