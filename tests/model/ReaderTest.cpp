/*
 * Tests the model line reader and writer: single lines through ParseLine, whole texts through text
 * handlers with their log lines and prompts, and the write-back with its rotation header and
 * closing "0". Further tests cover a failed write at any point, groups built from BTG lines, skip
 * blocks after generated parts, and the refusal of a file that includes itself. Some tests swap an
 * element creator in CElementFactory and restore the one that Register returned before their
 * asserts, so later tests see the usual classes. ReaderLogTest adds a scripted prompt to the log
 * capture; the plain Reader, Writer and Groups tests need neither.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ModelText.h"
#include "config/PathResolver.h"
#include "config/Tracer.h"
#include "model/ElementFactory.h"
#include "model/ModelLineReader.h"
#include "model/QvBfc.h"
#include "model/QvCommentPart.h"
#include "model/QvFile.h"
#include "model/SelectionGroup.h"
#include "support/ScriptedPrompt.h"
#include "support/LogCapture.h"
#include "support/TestData.h"

namespace {

constexpr uint16_t kNoType = 0;  // the class may be added later: the type is not checked

// Expectation for one ParseLine call; when elements is 0, type and written are not checked.
struct LineCase {
  const char* line;
  int ok;               // ParseLine's result
  size_t elements;      // elements made
  uint16_t type;        // type code of the element, kNoType: any
  const char* written;  // what the element writes back
};

// One line each, as the reader hands it over (trimmed). Expected texts are the line syntax the
// reader and the element classes define.
const LineCase kLines[] = {
    {"0 Name: 3001.dat", 1, 1, 2, "0 Name: 3001.dat\n"},
    {"0    several blanks", 1, 1, 2, "0 several blanks\n"},
    {"0\tTab", 1, 1, 2, "0 Tab\n"},
    {"0 WRITE hello there", 1, 1, 2, "0 WRITE hello there\n"},
    {"0", 1, 1, 2, "0 \n"},
    {"0 \t ", 1, 0, 0, ""},
    {"Hello world", 1, 1, 2, "Hello world\n"},  // no LDraw line: kept as read
    {"# not ldraw", 1, 1, 2, "# not ldraw\n"},
    {"7 1 2 3", 0, 0, 0, ""},
    {"6", 0, 0, 0, ""},
    {"9 x", 0, 0, 0, ""},
    {"0x", 0, 0, 0, ""},
    {"12 16 0 0 0", 0, 0, 0, ""},
    {"0 BFC CERTIFY CCW", 1, 1, 13, "0 BFC CERTIFY CCW\n"},
    {"0 BFC CERTIFY CW", 1, 1, 13, "0 BFC CERTIFY CW\n"},
    {"0 BFC CCW", 1, 1, 13, "0 BFC CCW\n"},
    {"0 BFC certify ccw", 1, 1, 13, "0 BFC certify ccw\n"},
    {"0 BFC NOCERTIFY CLIP", 1, 1, 13, "0 BFC NOCERTIFY CLIP\n"},
    {"0 BFC INVERTNEXT", 1, 1, 13, "0 BFC INVERTNEXT\n"},
    {"0 BFC NOCLIP", 1, 1, 13, "0 BFC NOCLIP\n"},
    {"0 BFC CLIP CW INVERTNEXT", 1, 1, 13, "0 BFC CLIP CW INVERTNEXT\n"},
    {"0 BFC NOWIND", 1, 1, 13, "0 BFC NOWIND\n"},
    {"0 BFC CCW   CERTIFY", 1, 1, 13, "0 BFC CCW CERTIFY\n"},
    {"0 BFC CW CCW", 0, 0, 0, ""},
    {"0 BFC INVERTNEXT INVERTNEXT", 0, 0, 0, ""},
    {"0 BFC CLIP NOCLIP", 0, 0, 0, ""},
    {"0 BFC SOMETIMES", 0, 0, 0, ""},
    {"0 BACKGROUND \"my picture.bmp\"", 1, 1, 12, "0 BACKGROUND \"my picture.bmp\"\n"},
    {"0 BACKGROUND my picture.bmp", 1, 1, 12, "0 BACKGROUND \"my\"\n"},
    {"0 BACKGROUND \"open ended", 1, 1, 12, "0 BACKGROUND \"open ended\"\n"},
    {"0 BACKGROUND", 1, 1, 12, "0 BACKGROUND \"\"\n"},
    {"0 BACKGROUNDS", 1, 1, 2, "0 BACKGROUNDS\n"},
    {"0 BACKGROUND sky\"blue.bmp", 1, 1, 12, "0 BACKGROUND sky\"blue.bmp\n"},
    {"0 CLEAR", 1, 1, 14, "0 CLEAR\n"},
    {"0 CLEAR now", 1, 1, 14, "0 CLEAR\n"},
    {"0 CLEARX", 1, 1, 2, "0 CLEARX\n"},
    {"0 BUFEXCHG A STORE", 1, 1, 15, "0 BUFEXCHG A STORE\n"},
    {"0 BUFEXCHG z RETRIEVE", 1, 1, 15, "0 BUFEXCHG Z RETRIEVE\n"},
    {"0 BUFEXCHG A store", 0, 0, 0, ""},
    {"0 BUFEXCHG 1 STORE", 0, 0, 0, ""},
    {"0 BUFEXCHG A", 0, 0, 0, ""},
    {"0 BUFEXCHG AB STORE", 0, 0, 0, ""},
    {"0 GROUP 2 Wheels", 1, 1, 256, "0 GROUP 2 Wheels\n"},  // no member here: kept as read
    {"0 GROUP 0 Wheels", 0, 0, 0, ""},
    {"0 GROUP Wheels", 0, 0, 0, ""},
    {"0 GROUP 99999999999999 Wheels", 0, 0, 0, ""},
    {"0 ROTATION CENTER 1 2 3 0 \"P\"", 1, 0, 0, ""},
    {"0 ROTATION AXIS 1 0 0", 1, 0, 0, ""},
    {"0 ROTATION SPIN", 0, 0, 0, ""},
    {"0 ROTATION CENTER 1 2 \"too few\"", 0, 0, 0, ""},
    {"0 ROTATION CONFIG 7 1", 0, 0, 0, ""},
    {"0 TOLVO BTG Hose 1", 1, 0, 0, ""},
    {"0 TOLVO BTG", 0, 0, 0, ""},
    {"0 TOLVO BTG  ", 0, 0, 0, ""},
    {"0 TOLVO", 1, 1, 2, "0 TOLVO\n"},
    {"0 TOLVO UNKNOWN_THING 1 2", 1, 0, 0, ""},
    {"0 TOLVO HIDE", 1, 0, 0, ""},
    {"0 TOLVO HIDE 0 BFC CERTIFY", 1, 1, 13, "0 BFC CERTIFY\n"},
    {"0 GHOST 0 CLEAR", 1, 1, 14, "0 CLEAR\n"},
    {"0 GHOST    0 CLEAR", 1, 1, 14, "0 CLEAR\n"},
    {"0 GHOST 7", 0, 0, 0, ""},
    // Lines of classes that other parts of the model bring; the text stays the same either way.
    {"0 STEP", 1, 1, kNoType, "0 STEP\n"},
    {"1 16 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat", 1, 1, kNoType, "1 16 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n"},
    {"2 24 0 0 0 1 1 1", 1, 1, kNoType, "2 24 0 0 0 1 1 1\n"},
    {"3 4 0 0 0 1 0 0 0 1 0", 1, 1, kNoType, "3 4 0 0 0 1 0 0 0 1 0\n"},
    {"4 4 0 0 0 1 0 0 1 1 0 0 1 0", 1, 1, kNoType, "4 4 0 0 0 1 0 0 1 1 0 0 1 0\n"},
    {"5 24 0 0 0 1 0 0 0 1 0 0 0 1", 1, 1, kNoType, "5 24 0 0 0 1 0 0 0 1 0 0 0 1\n"},
    {"0 GHOST 1 16 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat", 1, 1, kNoType,
     "0 GHOST 1 16 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n"},
    {"0 TOLVO HIDE 2 24 0 0 0 1 1 1", 1, 1, kNoType, "0 TOLVO HIDE 2 24 0 0 0 1 1 1\n"},
};

// Each line goes to a fresh file and context. The table fixes several rules. A keyword counts only
// as a whole word: BACKGROUNDS and CLEARX get code 2, as plain comments do. A blank-only comment
// makes no element, while a bare 0 is written as "0 ". An unquoted BACKGROUND keeps only its first
// word. GHOST and TOLVO HIDE are dropped from the meta lines they wrap but kept on drawing lines.
TEST(Reader, MetaCommandTable) {
  for (const LineCase& c : kLines) {
    CQvFile file;
    ParseContext ctx;
    std::string line = c.line;
    EXPECT_EQ(file.ParseLine(ctx, line, 0), c.ok) << c.line;
    ASSERT_EQ(file.GetCount(), c.elements) << c.line;
    // A case that makes no element has nothing to write back.
    if (c.elements == 0) continue;
    if (c.type != kNoType) {
      EXPECT_EQ(file.GetAt(0)->GetTypeCode(), c.type) << c.line;
    }
    EXPECT_EQ(WriteElement(*file.GetAt(0)), c.written) << c.line;
  }
}

TEST(Reader, GhostAndHideSetTheirFlags) {
  CQvFile file;
  ParseContext ctx;
  // Both prefixes on one line, with extra blanks, set both flags on the single element made.
  ASSERT_EQ(file.ParseLine(ctx, "0 GHOST   0 TOLVO HIDE 0 BFC CERTIFY", 0), 1);
  ASSERT_EQ(file.GetCount(), 1u);
  EXPECT_TRUE(file.GetAt(0)->ghost);
  EXPECT_TRUE(file.GetAt(0)->hidden);
}

TEST(Reader, HideHidesOnlyTheElementItsOwnLineMade) {
  // The second to fourth lines wrap commands that make no element; their hide must not fall back
  // on the first comment.
  auto file = LoadText(
      "0 first comment\n"
      "0 TOLVO HIDE 0 ROTATION CENTER 1 2 3 1 \"x\"\n"
      "0 TOLVO HIDE 0 TOLVO BTG Wheels\n"
      "0 TOLVO HIDE Not an LDraw line\n"
      "0 TOLVO HIDE 0 TOLVO UNKNOWN_COMMAND\n");
  ASSERT_GE(file->GetCount(), 1u);
  EXPECT_FALSE(file->GetAt(0)->hidden);
  // The line that is no LDraw line is an element of its own, the only one hidden, written back
  // as it was read.
  size_t hidden = 0;
  for (size_t i = 0; i < file->GetCount(); ++i) {
    if (!file->GetAt(i)->hidden) continue;
    ++hidden;
    EXPECT_EQ(WriteElement(*file->GetAt(i)), "0 TOLVO HIDE Not an LDraw line\n");
  }
  EXPECT_EQ(hidden, 1u);
}

TEST(Reader, HideOnAnEmptyListHidesNothing) {
  CQvFile file;
  ParseContext ctx;
  // ROTATION AXIS makes nothing, so the hide has nothing to mark; ParseLine still returns 1 and
  // the file stays empty.
  EXPECT_EQ(file.ParseLine(ctx, "0 TOLVO HIDE 0 ROTATION AXIS", 0), 1);
  EXPECT_EQ(file.GetCount(), 0u);
  EXPECT_EQ(file.ParseLine(ctx, "0 TOLVO HIDE x", 0), 1);
  ASSERT_EQ(file.GetCount(), 1u);  // the unknown line itself, kept
  EXPECT_EQ(WriteElement(*file.GetAt(0)), "0 TOLVO HIDE x\n");
}

TEST(Reader, ByteOrderMarkIsNotPartOfTheFirstLine) {
  // The three bytes before the title are the UTF-8 byte order mark; they must not reach the
  // description.
  auto file = LoadText(
      "\xEF\xBB\xBF"
      "0 My model\n0 BFC CERTIFY CCW\n");
  ASSERT_EQ(file->GetCount(), 2u);
  EXPECT_EQ(file->GetDescription(), "My model");
  // The same through an in-memory source.
  CArrayTextHandler in;
  in.WriteString(
      "\xEF\xBB\xBF"
      "0 My model\n");
  CQvFile again;
  ASSERT_EQ(again.ReadFrom(in, "mem.ldr", 0), 1);
  EXPECT_EQ(again.GetDescription(), "My model");
}

TEST(Reader, CrlfLinesReadLikeLfLines) {
  // Carriage returns are dropped, so the written text has bare newlines, with the rotation header
  // after the title.
  auto file = LoadText("0 Title\r\n0 BFC CERTIFY CW\r\n0 BUFEXCHG B STORE\r\n");
  EXPECT_EQ(WriteText(*file),
            std::string("0 Title\n") + kDefaultRotationLines + "0 BFC CERTIFY CW\n0 BUFEXCHG B STORE\n0\n");
}

// The scripted prompt records each message instead of showing it; the log capture gives the logged
// lines.
class ReaderLogTest : public CLogCaptureTest {
 protected:
  CScriptedPrompt prompt;
};

// A line longer than the handler's pieces is read whole: nothing is lost, and its tail never reads
// as a line of its own (here it would be a complete type 1 line).
TEST_F(ReaderLogTest, LongLineIsReadWholeWithoutASpuriousElement) {
  // "0 " plus 508 letters is 510 characters; a reader that cut the line there would find a
  // complete reference in the rest.
  const std::string longLine = "0 " + std::string(508, 'a') + "1 16 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat";
  // A 3000-character name, far longer than those pieces, must still give one reference element.
  const std::string longName(3000, 'n');
  const std::string longReference = "1 4 0 0 0 1 0 0 0 1 0 0 0 1 " + longName + ".dat";
  CQvFile file;
  // Warnings are on (third argument 1), and still no line error may be logged.
  ASSERT_EQ(ReadText(file, "0 first\n" + longLine + "\n" + longReference + "\n0 BFC CERTIFY CCW\n", 1), 1);
  ASSERT_EQ(file.GetCount(), 4u);
  EXPECT_EQ(WriteElement(*file.GetAt(1)), longLine + "\n");
  EXPECT_EQ(file.GetAt(2)->GetType(), ElementType::Reference);
  EXPECT_EQ(WriteElement(*file.GetAt(3)), "0 BFC CERTIFY CCW\n");
  EXPECT_EQ(Log().find("ERROR: In file"), std::string::npos) << Log();
  EXPECT_NE(WriteText(file).find(longReference + "\n"), std::string::npos);
}

// Beyond the bound a line is no model line, but it is kept and written back as read, and the
// user learns which line of which file it is.
TEST_F(ReaderLogTest, LineBeyondTheBoundIsKeptAsReadAndReported) {
  // The name alone is kMaxModelLineLength characters, so the whole line exceeds the bound.
  const std::string huge = "1 4 0 0 0 1 0 0 0 1 0 0 0 1 " + std::string(kMaxModelLineLength, 'x') + ".dat";
  const std::string text = "0 first\n" + huge + "\n0 STEP\n" + huge + "\n";
  CQvFile file;
  ASSERT_EQ(ReadText(file, text, 1, "big.ldr"), 1);
  ASSERT_EQ(file.GetCount(), 4u);
  EXPECT_TRUE(WriteElement(*file.GetAt(1)) == huge + "\n");
  EXPECT_TRUE(WriteElement(*file.GetAt(3)) == huge + "\n");
  // Two lines are too long but only one prompt is shown; the log names both, the second and the
  // fourth line.
  ASSERT_EQ(prompt.shown.size(), 1u) << "one message per file";
  EXPECT_EQ(prompt.shown[0].text, "Line 2 of big.ldr is longer than 65536 characters.\n"
                                  "It is kept and written back as it is, but not read as a model line.");
  EXPECT_NE(Log().find("big.ldr line 2 is longer"), std::string::npos) << Log();
  EXPECT_NE(Log().find("big.ldr line 4 is longer"), std::string::npos) << Log();
  // Read again, the written text is the same text.
  const std::string written = WriteText(file);
  CQvFile again;
  // Read again with warnings off and its groups resolved, the text must write back unchanged.
  ASSERT_EQ(ReadText(again, written, 0, "big.ldr"), 1);
  again.ResolveGroups();
  EXPECT_TRUE(WriteText(again) == written);
}

TEST_F(ReaderLogTest, LineOfExactly510CharactersIsWhole) {
  std::string line = "0 " + std::string(508, 'b');
  CQvFile file;
  // Three 510-character lines end with CRLF, LF and nothing; the last is still read, and none
  // exceeds the bound, so no prompt appears.
  ASSERT_EQ(ReadText(file, line + "\r\n" + line + "\n" + line, 1), 1);
  EXPECT_EQ(file.GetCount(), 3u);
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(WriteElement(*file.GetAt(2)), line + "\n");
}

TEST_F(ReaderLogTest, WithWarningsOffEveryBadLineIsLoggedAndReadingGoesOn) {
  CQvFile file;
  ASSERT_EQ(ReadText(file, "7 x\n0 ok\n\n8 y\n0 BFC CW CCW\n0 end\n", 0), 1);
  EXPECT_EQ(file.GetCount(), 5u);  // the bad lines are kept as they were
  EXPECT_EQ(WriteElement(*file.GetAt(3)), "0 BFC CW CCW\n");
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(Log(),
            "ERROR: In file test.ldr at line 1!\n"
            "ERROR: In file test.ldr at line 4!\n"
            "ERROR: In file test.ldr at line 5!\n");
}

TEST_F(ReaderLogTest, FirstBadLineAsksOnceYesGoesOn) {
  prompt.Answer(PromptAnswer::Yes);
  CQvFile file;
  // Two bad lines but one question: after Yes the rest is read without asking again.
  EXPECT_EQ(ReadText(file, "0 a\n7 x\n0 b\n8 y\n0 c\n", 1), 1);
  EXPECT_EQ(file.GetCount(), 5u);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Exclamation);
}

TEST_F(ReaderLogTest, NoStopsLoadingAndKeepsWhatWasRead) {
  prompt.Answer(PromptAnswer::No);
  CQvFile file;
  // Answering No at the first bad line makes ReadText return 0. The two lines before it and the
  // bad line itself stay, and the file is no longer listed as in progress.
  EXPECT_EQ(ReadText(file, "0 a\n0 b\n7 x\n0 c\n", 1), 0);
  EXPECT_EQ(file.GetCount(), 3u);  // the bad line too
  EXPECT_TRUE(theFilesInProgress.empty());
}

TEST(Reader, MalformedRotationCenterKeepsTheDefaultPoint) {
  CQvFile file;
  // The CENTER line has too few numbers and is dropped, so only the default point remains.
  ReadText(file, "0 ROTATION CENTER 1 2 \"broken\"\n0 ROTATION CONFIG 0 0\n");
  ASSERT_EQ(file.GetRotationPoints().GetPoints().size(), 1u);
  EXPECT_EQ(file.GetRotationPoints().GetPoints()[0].name, "Custom");
  EXPECT_EQ(file.GetRotationPoints().IsPointMovable(), 1);
}

TEST(Reader, RotationLinesReplaceTheDefaultAndAreWrittenBack) {
  const std::string text =
      "0 Shuttle\n"
      "0 ROTATION CENTER 0 0 0 1 \"Custom\"\n"
      "0 ROTATION CENTER 10 -8.5 20 0 \"Hinge point\" \n"
      "0 ROTATION CONFIG 2 1\n"
      "0 BFC CERTIFY CCW\n";
  // The CENTER lines read replace the default point, and each is written back with a blank after
  // its quoted name.
  auto file = LoadText(text);
  EXPECT_EQ(file->GetRotationPoints().mode, 5);
  EXPECT_EQ(WriteText(*file),
            "0 Shuttle\n"
            "0 ROTATION CENTER 0 0 0 1 \"Custom\" \n"
            "0 ROTATION CENTER 10 -8.5 20 0 \"Hinge point\" \n"
            "0 ROTATION CONFIG 2 1\n"
            "0 BFC CERTIFY CCW\n"
            "0\n");
}

TEST(Writer, HeaderGoesBeforeTheFirstElementThatIsNoComment) {
  // The header goes after the leading title and Name comments and before CLEAR, the first element
  // that is no comment; the comment after CLEAR stays after it.
  auto file = LoadText("0 Title\n0 Name: a.ldr\n0 CLEAR\n0 After\n");
  EXPECT_EQ(WriteText(*file),
            std::string("0 Title\n0 Name: a.ldr\n") + kDefaultRotationLines + "0 CLEAR\n0 After\n0\n");
}

TEST(Writer, FileOfCommentsOnlyStillGetsItsRotationPoints) {
  auto file = LoadText("0 Only a comment\n0 ROTATION CENTER 5 6 7 1 \"Mine\"\n");
  // With no element that is no comment, the header comes last, and the missing CONFIG line is
  // added as 0 0. An empty file writes only the default header and the closing 0.
  EXPECT_EQ(WriteText(*file),
            "0 Only a comment\n0 ROTATION CENTER 5 6 7 1 \"Mine\" \n0 ROTATION CONFIG 0 0\n0\n");
  CQvFile empty;
  EXPECT_EQ(WriteText(empty), std::string(kDefaultRotationLines) + "0\n");
}

TEST(Reader, TrailingZeroIsDroppedAfterTheReadAndWrittenOnce) {
  // The text's final "0" is dropped after the read and one closing "0" is written. The inner bare
  // "0" stays an element and is written as "0 ".
  auto file = LoadText("0 Title\n0\n0 BFC CERTIFY CCW\n0\n");
  ASSERT_EQ(file->GetCount(), 3u);  // the inner "0" stays
  EXPECT_EQ(WriteText(*file),
            std::string("0 Title\n0 \n") + kDefaultRotationLines + "0 BFC CERTIFY CCW\n0\n");
}

// A sink that fails from the nth write on.
class CFailingSink : public CTextHandler {
 public:
  // Reading never gives a line; only WriteString can fail.
  explicit CFailingSink(int okWrites) : CTextHandler(1), m_left(okWrites) {}
  bool ReadLine(std::string&, size_t) override { return false; }
  void Rewind() override {}
  // With okWrites 2, the first two calls see 2 and 1 and succeed; the third sees 0 and fails, as
  // does every call after it.
  int WriteString(const std::string&) override { return m_left-- > 0 ? 1 : 0; }
  int Close() override { return 1; }
  int OpenForWrite(const std::string&) override { return 1; }

 private:
  int m_left;
};

TEST(Writer, ReportsAFailedWriteWhereverItHappens) {
  auto file = LoadText("0 Title\n0 BFC CERTIFY CCW\n0 CLEAR\n");
  CArrayTextHandler all;
  ASSERT_EQ(file->WriteTo(all), 1);
  // The lines a full write stores are taken as its number of WriteString calls. When each of them
  // fails in turn, WriteTo must return 0; with all of them allowed, it returns 1.
  int writes = static_cast<int>(all.GetLines().size());
  for (int ok = 0; ok < writes; ++ok) {
    CFailingSink sink(ok);
    EXPECT_EQ(file->WriteTo(sink), 0) << "failing at write " << ok;
  }
  CFailingSink enough(writes);
  EXPECT_EQ(file->WriteTo(enough), 1);
}

TEST(Writer, FullDeviceIsAFailedWrite) {
  // Writing to /dev/full fails with no space left; an unbuffered stream makes the failure show on
  // the write itself, not at a later flush.
  FILE* full = std::fopen("/dev/full", "w");
  if (!full) GTEST_SKIP() << "no /dev/full";
  std::setvbuf(full, nullptr, _IONBF, 0);
  auto file = LoadText("0 Title\n");
  {
    // The handler's scope ends before fclose.
    CFileTextHandler out(full);
    EXPECT_EQ(file->WriteTo(out), 0);
  }
  std::fclose(full);
}

TEST(Writer, SavingThroughTheFileSinkReplacesTheFileOnlyOnSuccess) {
  CScratchDir dir;
  std::string path = dir / "model.ldr";
  ASSERT_TRUE(WriteFileBytes(path, "old"));
  auto file = LoadText("0 New\n");
  CFileTextHandler out;
  ASSERT_EQ(out.OpenForWrite(path), 1);
  ASSERT_EQ(file->WriteTo(out), 1);
  // The target keeps its old bytes until Close succeeds; only then is the new text there.
  EXPECT_EQ(ReadFileBytes(path), "old");  // not before the close
  ASSERT_EQ(out.Close(), 1);
  EXPECT_EQ(ReadFileBytes(path), std::string("0 New\n") + kDefaultRotationLines + "0\n");
}

TEST(Groups, MembersJoinTheirGroupAndAreWrittenWithTheirNames) {
  const std::string text =
      "0 Title\n"
      "0 TOLVO BTG Hose 1/2\n"
      "0 BFC CERTIFY CCW\n"
      "0 TOLVO BTG Hose 1/2\n"
      "0 CLEAR\n"
      "0 GROUP 2 Hose 1/2\n";
  auto file = LoadText(text);
  // BTG lines make no element, so six lines give the title, BFC, CLEAR and the group. Each BTG
  // names the group of the element after it and is written back before that member.
  ASSERT_EQ(file->GetCount(), 4u);
  auto* group = dynamic_cast<CSelectionGroup*>(file->GetAt(3));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetName(), "Hose 1/2");
  ASSERT_EQ(group->GetMembers().size(), 2u);
  EXPECT_EQ(group->GetMembers()[0], file->GetAt(1));
  EXPECT_EQ(file->GetAt(2)->GetGroup(), group);
  EXPECT_EQ(WriteText(*file), "0 Title\n" + std::string(kDefaultRotationLines) +
                                  "0 TOLVO BTG Hose 1/2\n0 BFC CERTIFY CCW\n"
                                  "0 TOLVO BTG Hose 1/2\n0 CLEAR\n0 GROUP 2 Hose 1/2\n0\n");
}

TEST(Groups, TwoGroupsOfOneNameFillTheFirstAndTheSecondIsKeptEmpty) {
  // The first GROUP G takes the CLEAR tagged G, and the second group of the same name gets
  // nothing. The CLEAR tagged Nobody joins no group but keeps its BTG line when written.
  auto file = LoadText("0 GROUP 1 G\n0 TOLVO BTG G\n0 CLEAR\n0 GROUP 1 G\n0 TOLVO BTG Nobody\n0 CLEAR\n");
  auto* first = dynamic_cast<CSelectionGroup*>(file->GetAt(0));
  auto* second = dynamic_cast<CSelectionGroup*>(file->GetAt(2));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->GetMembers().size(), 1u);
  EXPECT_TRUE(second->GetMembers().empty());
  EXPECT_EQ(file->GetAt(3)->GetGroup(), nullptr);  // its name matches no group
  EXPECT_EQ(WriteText(*file), std::string(kDefaultRotationLines) +
                                  "0 GROUP 1 G\n0 TOLVO BTG G\n0 CLEAR\n0 GROUP 1 G\n0 TOLVO BTG Nobody\n0 CLEAR\n0\n");
}

TEST(Groups, AGroupNeverJoinsAnotherGroup) {
  auto file = LoadText("0 TOLVO BTG Outer\n0 GROUP 1 Inner\n0 TOLVO BTG Outer\n0 CLEAR\n0 GROUP 1 Outer\n");
  auto* inner = dynamic_cast<CSelectionGroup*>(file->GetAt(0));
  ASSERT_NE(inner, nullptr);
  // Inner is tagged as a member of Outer, yet its group stays itself.
  EXPECT_EQ(inner->GetGroup(), inner);
  file->SelectAll();  // must not loop or break the selection
  EXPECT_EQ(file->GetSelectedCount(), file->GetCount());
}

// A stand-in generated part: its line is kept, the geometry after it is made again.
class CFakeSpring : public CQvPart {
 public:
  CFakeSpring() : CQvPart(ElementType::Spring) {}
  // Keeps the whole line and refuses any line that contains bad, so a failed generated part can be
  // tested.
  int Parse(const std::string& line) override {
    m_text = line;
    return line.find("bad") == std::string::npos ? 1 : 0;
  }
  // Writes the base line, then the kept text after 0 TOLVO, then an empty skip block: the layout
  // that reading must skip.
  int Write(CTextHandler& out) override {
    return CQvPart::Write(out) && out.WriteString("0 TOLVO " + m_text + "\n") &&
           out.WriteString("0 TOLVO SKIP_BEGIN\n0 TOLVO SKIP_END\n");
  }
  int Describe(ElementDescription& out) const override {
    DescribeFlags(out);
    return 1;
  }
  std::unique_ptr<CQvPart> Clone() const override { return nullptr; }

 private:
  std::string m_text;
};

TEST(Reader, SkipBlockIsIgnoredWhenGeneratedPartsAreBuilt) {
  // Register returns the previous creator, which is put back before the asserts so that no failed
  // assert leaves this class in the factory.
  ElementCreator old = CElementFactory::Register(ElementClass::Spring,
                                                 [] { return std::unique_ptr<CQvPart>(new CFakeSpring); });
  // The block after the spring ends at the first SKIP_END, so the BFC line, the inner SKIP_BEGIN
  // and the bad 7 line are all dropped. What remains is the spring and CLEAR.
  auto file = LoadText(
      "0 TOLVO SPRING 1 2 3\n0 TOLVO SKIP_BEGIN\n0 BFC CERTIFY\n0 TOLVO SKIP_BEGIN\n7 junk\n"
      "0 TOLVO SKIP_END\n0 CLEAR\n");
  CQvFile bad;
  ParseContext ctx;
  // A spring line that its class refuses makes ParseLine return 0.
  EXPECT_EQ(bad.ParseLine(ctx, "0 TOLVO SPRING bad", 0), 0);
  CElementFactory::Register(ElementClass::Spring, old);
  ASSERT_EQ(file->GetCount(), 2u);
  EXPECT_EQ(file->GetAt(0)->GetTypeCode(), 101);
  EXPECT_EQ(file->GetAt(1)->GetTypeCode(), 14);
}

TEST(Reader, LinesOfClassesNotBuiltAreKeptWordForWord) {
  // Meta commands this program has no class for are comments: read and written back with every
  // word, blank, tab and quote between the first word and the end of the line as they were.
  const std::string metas =
      "0 !FANCYTOOL SETTING alpha  beta\tgamma\n"
      "0 FANCYTOOL PATH \"C:\\My Models\\x.ldr\"   7 -0.50 1e3\n"
      "0 !FANCYTOOL\n";
  auto file = LoadText("0 Title\n" + metas + "2 24 0 0 0 1 1 1\n");
  ASSERT_EQ(file->GetCount(), 5u);
  // The title and the three foreign meta lines are comments, so the header is written after them
  // and before the drawing line.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(file->GetAt(i)->GetType(), ElementType::Comment) << i;
  EXPECT_EQ(WriteText(*file),
            "0 Title\n" + metas + std::string(kDefaultRotationLines) + "2 24 0 0 0 1 1 1\n0\n");
}

// A reference that reads the file it names, as the library loader does for sub-files.
std::string theNestedFolder;
class CReadingReference : public CQvPart {
 public:
  CReadingReference() : CQvPart(ElementType::Reference) {}
  int Parse(const std::string& line) override {
    // The name is the last word. With no blank, rfind gives npos, and npos + 1 wraps to 0, so the
    // whole line is the name.
    std::string name = line.substr(line.rfind(' ') + 1);
    CFileTextHandler in;
    if (!in.Open(thePathResolver.Resolve(theNestedFolder, name), "r")) return 0;
    m_file = std::make_unique<CQvFile>();
    // The named file is read with warnings off into its own file, and that read's result is
    // returned; m_read stays -1 if the file could not be opened.
    m_read = m_file->ReadFrom(in, theNestedFolder + name, 0);
    return m_read;
  }
  int Describe(ElementDescription& out) const override {
    DescribeFlags(out);
    return 1;
  }
  std::unique_ptr<CQvPart> Clone() const override { return nullptr; }
  std::unique_ptr<CQvFile> m_file;
  int m_read = -1;
};

TEST(Reader, FileThatIncludesItselfIsRefusedAndTheOuterReadGoesOn) {
  // The temporary folder's listing, kept from before this test's folder was made, as an earlier
  // test leaves it.
  thePathResolver.ResolvePath("", std::filesystem::temp_directory_path().string() + "/none");
  CScratchDir dir;
  CScriptedPrompt prompt;
  theNestedFolder = dir.Path();
  // The file names itself in other letter cases: the guard knows it is the same file.
  ASSERT_TRUE(
      WriteFileBytes(dir / "self.dat", "0 Self\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 SELF.DAT\n0 BFC CERTIFY CCW\n"));
  // From here on, every type 1 line reads its file, so self.dat reaches itself through its
  // SELF.DAT reference.
  ElementCreator old = CElementFactory::Register(
      ElementClass::Reference, [] { return std::unique_ptr<CQvPart>(new CReadingReference); });
  CQvFile outer;
  CFileTextHandler in;
  ASSERT_EQ(in.Open(dir / "self.dat", "r"), 1);
  // The outer read succeeds. The nested read is refused, shows one Stop message even with warnings
  // off, and leaves its file empty.
  EXPECT_EQ(outer.ReadFrom(in, dir / "self.dat", 0), 1);
  CElementFactory::Register(ElementClass::Reference, old);
  ASSERT_EQ(outer.GetCount(), 3u);
  auto* ref = static_cast<CReadingReference*>(outer.GetAt(1));
  ASSERT_NE(ref->m_file, nullptr);
  EXPECT_EQ(ref->m_read, 0);  // the nested read of the same file is refused
  EXPECT_EQ(ref->m_file->GetCount(), 0u);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_NE(prompt.shown[0].text.find("ERROR: Recursion of "), std::string::npos);
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Stop);
  EXPECT_TRUE(theFilesInProgress.empty());
}

}  // namespace

namespace {
TEST(Writer, GroupWithoutMembersIsKeptAndDoesNotMoveTheHeader) {
  // A GROUP is no comment, so the header goes before it; read back, the written text is the same
  // text.
  auto file = LoadText("0 GROUP 1 Empty\n0 a comment\n0 CLEAR\n");
  const std::string expected = std::string(kDefaultRotationLines) + "0 GROUP 1 Empty\n0 a comment\n0 CLEAR\n0\n";
  EXPECT_EQ(WriteText(*file), expected);
  EXPECT_EQ(WriteText(*LoadText(expected)), expected);
}

// Another editor marks the members of a group with its own meta line: the group has no member
// here, and every line of it comes back as it was read. A group whose members were all taken out
// in the editor writes nothing.
TEST(Writer, GroupOfAnotherEditorKeepsEveryLine) {
  // OTHERED BTG lines are plain comments here, so Wheels gets no member and the extra blanks in
  // its GROUP line are kept.
  const std::string text =
      "0 Title\n0 OTHERED BTG Wheels\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 missing.dat\n"
      "0 OTHERED BTG Wheels\n1 4 20 0 0 1 0 0 0 1 0 0 0 1 missing.dat\n0 GROUP  2   Wheels\n";
  CScriptedPrompt prompt;
  auto file = LoadText(text);
  const std::string written = WriteText(*file);
  EXPECT_NE(written.find("0 OTHERED BTG Wheels\n1 4 20 0 0 1 0 0 0 1 0 0 0 1 missing.dat\n0 GROUP  2   Wheels\n0\n"),
            std::string::npos)
      << written;
  // Reading the written text again gives the same text.
  EXPECT_EQ(WriteText(*LoadText(written)), written);

  auto own = LoadText("0 TOLVO BTG A\n0 CLEAR\n0 GROUP 1 A\n0 STEP\n");
  // BTG makes no element, so index 0 is CLEAR, the group's only member; with it removed, neither
  // the group nor its BTG line is written.
  own->RemoveAt(0);
  EXPECT_EQ(WriteText(*own), std::string(kDefaultRotationLines) + "0 STEP\n0\n");
}
}  // namespace
