// What the user did not change stays as it was: a model opened and saved comes back byte for byte,
// line ends included, except the lines the writer adds (the "0" that ends every model, the
// rotation-point lines, a generated part's geometry, the "0 Name:" comment of a single model,
// which takes the file's name); changed lines are written in plain decimals.
#include <filesystem>
#include <vector>

#include "FileCommandsFixture.h"
#include "config/StringUtils.h"
#include "model/LineText.h"

namespace {

// The lines of a text, each with its line end.
std::vector<std::string> RawLines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string Trimmed(const std::string& line) { return std::string(TrimWhitespace(std::string_view(line))); }

// Lines that the reader takes into the model's tables and the writer writes of its own, where it
// writes them: the bare "0" after every model, the rotation points and the colour definitions
// before the first line that is no comment.
bool WriterLine(const std::string& line) {
  std::string t = Trimmed(line);
  for (const char* prefix : {"0 GHOST ", "0 TOLVO HIDE "})
    if (t.starts_with(prefix)) t.erase(0, std::string_view(prefix).size());
  return t == "0" || t.starts_with("0 ROTATION ") || t.starts_with("0 !COLOUR ") || t.starts_with("0 COLOUR ") ||
         t.starts_with("0 COLOR ");
}

// The "0 Name:" comment of a single model takes the name of the file it is saved as.
bool NameLines(const std::string& a, const std::string& b) {
  return a.starts_with("0 Name: ") && b.starts_with("0 Name: ");
}

// Empty when saved holds every line of source byte for byte, else the first difference.
std::string FirstDifference(const std::string& source, const std::string& saved) {
  const std::vector<std::string> a = RawLines(source), b = RawLines(saved);
  size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && (a[i] == b[j] || NameLines(a[i], b[j]))) {
      ++i, ++j;
    } else if (j < b.size() && WriterLine(b[j])) {
      ++j;
    } else if (i < a.size() && WriterLine(a[i])) {
      ++i;
    } else if (i + 1 == a.size() && j < b.size() && !a[i].ends_with('\n') && b[j].starts_with(a[i])) {
      ++i, ++j;  // the last line of a text without a line end gets one
    } else {
      return "source line " + std::to_string(i + 1) + ": [" + (i < a.size() ? a[i] : "(none)") + "]\nsaved line " +
             std::to_string(j + 1) + ": [" + (j < b.size() ? b[j] : "(none)") + "]";
    }
  }
  return {};
}

// Each case the writer once changed: a 10-digit number, small numbers, lines the reader does not
// understand, empty lines, CR LF line ends.
const char kFixture[] =
    "0 Every case\r\n"
    "0 Name: keep.ldr\r\n"
    "\r\n"
    "0 ROTATION CENTER 0 0 0 1 \"Custom\" \r\n"  // the writer's own lines, where it writes them
    "0 ROTATION CONFIG 0 0\r\n"
    "1 16 1002.140845 -24 0.000033 1 0 0 0 1 -0.000001 0 0 1 brick.dat\r\n"
    "1 4 0.0 -8.000 1e1 1 0 0 0 1 0 0 0 1 brick.dat   \r\n"
    "hello\r\n"
    "1 16 0 0\r\n"
    "2 4 0 0 0 10\r\n"
    "2 4 0 0 0 nan 0 0\r\n"
    "2 4 0 0 0 inf 0 0\r\n"
    "2 99999999999 0 0 0 10 0 0\r\n"
    "0 GHOST hello\r\n"
    "2 24 0 0 0 1.2345678901 0 0\r\n"
    "0 TOLVO BTG Wheels\r\n"
    "1 2 10 0 0 1 0 0 0 1 0 0 0 1 brick.dat\r\n"
    "0 GROUP 1 Wheels\r\n"
    "0 STEP\r\n"
    "0\r\n";

class SaveUnchangedTest : public FileCommandsFixture {};

TEST_F(SaveUnchangedTest, EveryCaseComesBackByteForByte) {
  theSettings.ShowWarnings = 0;
  const std::string path = OpenFixture(kFixture);
  EXPECT_EQ(Save(path), kFixture);
  // The same with LF line ends: each file keeps its own.
  std::string lf = kFixture;
  for (size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.erase(p, 1);
  const std::string lfPath = OpenFixture(lf, "keep2.ldr");
  std::string expected = lf;
  expected.replace(expected.find("keep.ldr"), 8, "keep2.ldr");  // the name comment takes the title
  EXPECT_EQ(Save(lfPath), expected);
}

TEST_F(SaveUnchangedTest, LinesThatCannotBeReadAreElementsReportedOnce) {
  theSettings.ShowWarnings = 1;
  prompt.answers.push_back(PromptAnswer::Yes);
  const std::string path = OpenFixture(kFixture);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_NE(prompt.shown[0].text.find("line 9"), std::string::npos) << prompt.shown[0].text;
  CQvFile* model = doc.GetActiveModel();
  std::vector<std::string> unknown;
  for (size_t i = 0; i < model->GetCount(); ++i) {
    const CQvPart* e = model->GetAt(i);
    if (e->GetType() != ElementType::Comment) continue;
    const auto* c = static_cast<const CQvCommentPart*>(e);
    if (c->GetKind() != kCommentVerbatim) continue;
    unknown.push_back(c->GetText());
    ElementDescription d;
    c->Describe(d);
    EXPECT_TRUE(d.typeFlags & kDescribeUnknown) << c->GetText();  // listed as unknown
  }
  const std::vector<std::string> expected = {"hello",          "1 16 0 0",         "2 4 0 0 0 10",
                                             "2 4 0 0 0 nan 0 0", "2 4 0 0 0 inf 0 0", "2 99999999999 0 0 0 10 0 0",
                                             "hello"};
  EXPECT_EQ(unknown, expected);
  EXPECT_EQ(Save(path), kFixture);
}

// A changed line keeps the text of every number that did not change (a 10-digit one, "0.0",
// "1e1"); a number that changed is written in plain decimals; the other lines stay as they were.
TEST_F(SaveUnchangedTest, AChangedElementKeepsTheNumbersThatDidNotChange) {
  theSettings.ShowWarnings = 0;
  const std::string path = OpenFixture(kFixture);
  CQvFile* model = doc.GetActiveModel();
  std::vector<CQvElement*> parts;
  for (size_t i = 0; i < model->GetCount(); ++i)
    if (model->GetAt(i)->GetType() == ElementType::Reference) parts.push_back(static_cast<CQvElement*>(model->GetAt(i)));
  ASSERT_GE(parts.size(), 2u);
  parts[0]->SetColor(2);
  parts[1]->Move(0.25, 0, 0, kMoveAdd, 0, 0, 0);
  std::string expected = kFixture;
  const auto replace = [&expected](const std::string& from, const std::string& to) {
    ASSERT_NE(expected.find(from), std::string::npos) << from;
    expected.replace(expected.find(from), from.size(), to);
  };
  replace("1 16 1002.140845 -24 0.000033 1 0 0 0 1 -0.000001 0 0 1 brick.dat\r\n",
          "1 2 1002.140845 -24 0.000033 1 0 0 0 1 -0.000001 0 0 1 brick.dat\r\n");
  replace("1 4 0.0 -8.000 1e1 1 0 0 0 1 0 0 0 1 brick.dat   \r\n", "1 4 0.25 -8.000 1e1 1 0 0 0 1 0 0 0 1 brick.dat\r\n");
  EXPECT_EQ(Save(path), expected);
}

TEST_F(SaveUnchangedTest, UndoKeepsTheLinesAsRead) {
  theSettings.ShowWarnings = 0;
  const std::string path = OpenFixture(kFixture);
  Change("a change");
  doc.OnEditUndo();
  EXPECT_EQ(Save(path), kFixture);
}

// The plate writes its geometry between skip markers; saved again and again, the file stays the
// same, and an empty line that an earlier save left in the block goes.
TEST_F(SaveUnchangedTest, APlateDoesNotGrowWhenSavedAgain) {
  const std::string plateLine = "0 TOLVO PLATE 2 0 40 0 1 0 0 0 1 0 0 0 1  6 4 8\n";
  const std::string path = OpenFixture("0 Plate\n" + plateLine + "0 TOLVO SKIP_BEGIN\n0 BFC CERTIFY CCW\n\n\n"
                                       "0 TOLVO SKIP_END\n0\n");
  const std::string first = Save(path);
  EXPECT_EQ(first.find("\n\n"), std::string::npos) << first;
  EXPECT_NE(first.find("0 TOLVO SKIP_BEGIN\n0 BFC CERTIFY CCW\n"), std::string::npos) << first;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(Save(path), first) << "save " << i + 2;
  }
}

// Every shared model and every model of the tests' own corpus, opened and saved without a change.
TEST_F(SaveUnchangedTest, EveryModelComesBackByteForByte) {
  theSettings.ShowWarnings = 0;
  CLibraryScope realLibrary{TestLibraryDir(), 0};
  std::vector<std::filesystem::path> files;
  for (const std::string& folder : {TestModelsDir(), TestFixture("../fuzz/corpus/reader")}) {
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string ext = ToLowerAscii(entry.path().extension().string());
      if (entry.is_regular_file() && (ext == ".ldr" || ext == ".mpd" || ext == ".dat")) files.push_back(entry.path());
    }
  }
  if (files.empty()) GTEST_SKIP() << "no models: neither the shared models nor the test corpus were found";
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    ASSERT_TRUE(doc.OnOpenDocument(file.string()));
    const std::string target = dir / file.filename().string();
    doc.SetPathName(target, false);
    ASSERT_EQ(doc.OnFileSave(), 1);
    std::string original = ReadFileBytes(file.string());
    if (original.find('\0') != std::string::npos) continue;  // no text: a line ends at a NUL byte
    EXPECT_EQ(FirstDifference(original, ReadFileBytes(target)), "");
  }
  doc.OnNewDocument();
}

}  // namespace
