// The parts list: rows per part and colour (and per step and model), the columns of each mode,
// sorting as text, and the two file layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

#include "DocModel.h"
#include "config/BuiltinColors.h"
#include "config/ColorTable.h"
#include "document/PartsReport.h"
#include "tests/support/TestData.h"

namespace {

// Two library parts of our own, scanned into the part list; everything else is "UNKNOWN".
class PartsReportTest : public DocumentTest {
 protected:
  // The parts folder has to exist before the two part files are written into it, and the shared
  // part list is cleared before the scan so that entries left by an earlier test cannot change the
  // rows. The scan gives the two parts the descriptions taken from their first lines.
  void SetUp() override {
    ASSERT_EQ(mkdir((lib / "parts").c_str(), 0700), 0);
    ASSERT_TRUE(WriteFileBytes(lib / "parts/3001.dat", "0 Brick  2 x  4\n"));
    ASSERT_TRUE(WriteFileBytes(lib / "parts/3005.dat", "0 Brick  1 x  1\n"));
    // The colour table turns a colour number into the name in the Color column, so 4 reads "Red"
    // and 1 reads "Blue" in the expected rows.
    BuildColorTable(BuiltinColors.data(), colors, kColorCount);
    thePartList.Clear();
    int changed = 0;
    ASSERT_EQ(thePartList.ScanDirectory(lib.Path(), "parts", false, changed), 1);
  }
  // Filling a report can add entries to the shared part list, such as the one for nosuch.dat, so
  // the list is cleared again afterwards.
  void TearDown() override { thePartList.Clear(); }

  // Each row keeps a cell for every column id, and this picks only the report's current columns,
  // in order. With all three flags off the mode is 1 and the columns are {3, 4, 5, 6}, so a row
  // reads count, colour, part number, name.
  std::vector<std::vector<std::string>> Cells(const CPartsReport& filled) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : filled.Rows()) {
      std::vector<std::string> cells;
      for (int column : filled.Columns()) cells.push_back(row.cells[static_cast<size_t>(column)]);
      rows.push_back(cells);
    }
    return rows;
  }

  CScratchDir lib;
  CPartsReport report;
  ColorEntry colors[kColorCount] = {};
};

using Table = std::vector<std::vector<std::string>>;

// Step 1: two red 2 x 4, a blue 1 x 1; step 2: a 1 x 1 in a colour above 511, an unknown part,
// and a ghost that is never counted.
const char kTwoSteps[] =
    "0 Tower\n"
    "1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n"
    "1 4 0 -24 0 1 0 0 0 1 0 0 0 1 3001.DAT\n"
    "1 1 0 -48 0 1 0 0 0 1 0 0 0 1 3005.dat\n"
    "0 STEP\n"
    "1 600 0 -72 0 1 0 0 0 1 0 0 0 1 3005.dat\n"
    "1 4 0 -96 0 1 0 0 0 1 0 0 0 1 nosuch.dat\n"
    "0 GHOST 1 4 0 -120 0 1 0 0 0 1 0 0 0 1 3001.dat\n";

// Each mode bit adds a column to mode 0's {3, 5, 6}: bit 1 adds 4 and bit 2 adds 2, and 7 adds 1
// on top of mode 3. The three options never give mode 0: all off gives 1, so the colour column is
// there by default.
TEST_F(PartsReportTest, ColumnsOfEachMode) {
  using V = std::vector<int>;
  EXPECT_EQ(CPartsReport::ColumnsOf(0), (V{3, 5, 6}));
  EXPECT_EQ(CPartsReport::ColumnsOf(1), (V{3, 4, 5, 6}));
  EXPECT_EQ(CPartsReport::ColumnsOf(2), (V{2, 3, 5, 6}));
  EXPECT_EQ(CPartsReport::ColumnsOf(3), (V{2, 3, 4, 5, 6}));
  EXPECT_EQ(CPartsReport::ColumnsOf(7), (V{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(CPartsReport::Mode({false, false, false}), 1);
  EXPECT_EQ(CPartsReport::Mode({true, true, true}), 6);
  EXPECT_STREQ(CPartsReport::ColumnName(5), "Part no.");
}

// The total of 5 is the three parts of step 1 plus the two counted in step 2. 3001.dat and
// 3001.DAT fall into one row with a count of 2, and colour 600 is named "Custom".
TEST_F(PartsReportTest, CountsPerPartAndColourWithCustomAndUnknown) {
  LoadDocument(doc, kTwoSteps);
  report.Fill(doc.GetProject(), {}, colors);
  // The part list's order (by description), then colour; the ghost is not counted. A missing
  // file sits in the list as an extra entry without a description.
  EXPECT_EQ(Cells(report), (Table{{"1", "Blue", "3005.dat", "Brick  1 x  1"},
                                  {"1", "Custom", "3005.dat", "Brick  1 x  1"},
                                  {"2", "Red", "3001.dat", "Brick  2 x  4"},
                                  {"1", "Red", "nosuch.dat", ""}}));
  EXPECT_EQ(report.Total(), 5u);

  // With the step flag, rows are grouped by step first and the colour column goes. The two
  // 3005.dat rows stay apart because they lie in different steps.
  report.Fill(doc.GetProject(), {true, true, false}, colors);
  EXPECT_EQ(Cells(report), (Table{{"1", "1", "3005.dat", "Brick  1 x  1"},
                                  {"1", "2", "3001.dat", "Brick  2 x  4"},
                                  {"2", "1", "3005.dat", "Brick  1 x  1"},
                                  {"2", "1", "nosuch.dat", ""}}));
}

// A type 2 line places no part, so it gives no row.
TEST_F(PartsReportTest, AModelWithoutPartsGivesNoRowsAndTotalZero) {
  LoadDocument(doc, "0 Empty\n2 24 0 0 0 1 1 1\n");
  report.Fill(doc.GetProject(), {}, colors);
  EXPECT_TRUE(report.Rows().empty());
  EXPECT_EQ(report.Total(), 0u);
}

// Counts are sorted as strings, so "10" comes before "9" because '1' is less than '9'. By part
// name, "Brick  1 x  1" comes before "Brick  2 x  4".
TEST_F(PartsReportTest, SortingComparesTextSoTenComesBeforeNine) {
  std::string text = "0 Many\n";
  for (int i = 0; i < 10; ++i) text += "1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n";
  for (int i = 0; i < 9; ++i) text += "1 1 0 0 0 1 0 0 0 1 0 0 0 1 3005.dat\n";
  LoadDocument(doc, text);
  report.Fill(doc.GetProject(), {}, colors);
  report.SortBy(CPartsReport::kCount);
  ASSERT_EQ(report.Rows().size(), 2u);
  EXPECT_EQ(report.Rows()[0].cells[CPartsReport::kCount], "10");
  EXPECT_EQ(report.Rows()[1].cells[CPartsReport::kCount], "9");
  report.SortBy(CPartsReport::kPartName);
  EXPECT_EQ(report.Rows()[0].cells[CPartsReport::kPartNo], "3005.dat");
}

// In the fixed layout the count is right-aligned in five characters and the colour and part number
// are padded to 11 and 13. The tab layout has no padding but keeps the same 79-dash line.
TEST_F(PartsReportTest, FixedWidthAndTabSeparatedFiles) {
  LoadDocument(doc, "0 Tower\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n");
  report.Fill(doc.GetProject(), {}, colors);
  const std::string dashes(79, '-');
  EXPECT_EQ(report.Format(doc.GetProject(), false),
            "  No. Color      Part no.     Part name\n" + dashes +
                "\n"
                "    1 Red        3001.dat     Brick  2 x  4\n");
  EXPECT_EQ(report.Format(doc.GetProject(), true),
            "No.\tColor\tPart no.\tPart name\n" + dashes + "\n1\tRed\t3001.dat\tBrick  2 x  4\n");
  // Only the extension of the last path part counts, in any case. So "/a.csv/parts" and a bare
  // "csv" are not tab-separated.
  for (auto [path, tabs] : std::vector<std::pair<std::string, bool>>{
           {"/a/parts.CSV", true}, {"parts.csv", true}, {"parts.txt", false}, {"/a.csv/parts", false}, {"csv", false}})
    EXPECT_EQ(CPartsReport::IsTabSeparated(path), tabs) << path;
}

// Each section is "Model: description (file name)", then the header, its rows and a blank line.
// The total of 4 is the main model's brick, the placed wing and the wing's two bricks.
TEST_F(PartsReportTest, WithSubmodelsEachModelHasItsSection) {
  LoadDocument(doc,
               "0 FILE main.ldr\n0 Main\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n1 16 0 0 0 1 0 0 0 1 0 0 0 1 wing.ldr\n"
               "0 FILE wing.ldr\n0 Wing\n1 1 0 0 0 1 0 0 0 1 0 0 0 1 3005.dat\n1 1 0 0 0 1 0 0 0 1 0 0 0 1 3005.dat\n");
  report.Fill(doc.GetProject(), {false, true, true}, colors);
  ASSERT_EQ(report.GetMode(), 4);
  const std::string dashes(79, '-');
  const std::string header = "  No. Part no.     Part name\n" + dashes + "\n";
  const std::string text = report.Format(doc.GetProject(), false);
  EXPECT_EQ(text.substr(0, text.find("Model: Wing")),
            "Model: Main (main.ldr)\n" + header + "    1 3001.dat     Brick  2 x  4\n" +
                "    1 wing.ldr     Wing\n\n")
      << text;
  EXPECT_NE(text.find("Model: Wing (wing.ldr)\n" + header + "    2 3005.dat     Brick  1 x  1\n\n"), std::string::npos)
      << text;
  EXPECT_EQ(report.Total(), 4u) << "the placed sub-model counts as a part of the main model";
}

// Sections are kept apart by file name, so two models that are both described as "Same" keep their
// own rows in both layouts.
TEST_F(PartsReportTest, WithSubmodelsModelsOfOneDescriptionKeepTheirOwnRows) {
  LoadDocument(doc,
               "0 FILE a.ldr\n0 Same\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n"
               "0 FILE b.ldr\n0 Same\n1 1 0 0 0 1 0 0 0 1 0 0 0 1 3005.dat\n"
               "1 1 0 0 0 1 0 0 0 1 0 0 0 1 3005.dat\n");
  report.Fill(doc.GetProject(), {false, true, true}, colors);
  const std::string header = "  No. Part no.     Part name\n" + std::string(79, '-') + "\n";
  for (bool tabs : {false, true}) {
    const std::string text = report.Format(doc.GetProject(), tabs);
    const std::string head = tabs ? "No.\tPart no.\tPart name\n" + std::string(79, '-') + "\n" : header;
    const std::string a = tabs ? "1\t3001.dat\tBrick  2 x  4\n" : "    1 3001.dat     Brick  2 x  4\n";
    const std::string b = tabs ? "2\t3005.dat\tBrick  1 x  1\n" : "    2 3005.dat     Brick  1 x  1\n";
    EXPECT_EQ(text, "Model: Same (a.ldr)\n" + head + a + "\n" + "Model: Same (b.ldr)\n" + head + b + "\n")
        << text;
  }
}

// Generated parts are listed under their kind, with the colour number that follows it, and the
// ghost spring is not counted. The rows are sorted here because their order is not part of what is
// checked.
TEST_F(PartsReportTest, GeneratedPartsAreListedByTheirKind) {
  LoadDocument(doc,
               "0 Belts\n"
               "0 TOLVO RUBBER_BELT 0 0 0 0 1 0 0 0 1 0 0 0 1 100 20 40 10 5 16 1\n"
               "0 TOLVO RUBBER_BELT 0 0 -40 0 1 0 0 0 1 0 0 0 1 80 20 40 10 5 16 1\n"
               "0 TOLVO SPRING 4 0 0 0 1 0 0 0 1 0 0 0 1 20 1 10 2 1 1\n"
               "0 GHOST 0 TOLVO SPRING 4 0 0 0 1 0 0 0 1 0 0 0 1 20 1 10 2 1 1\n");
  // The count of 5 covers every line of the model, including the description and the ghost.
  ASSERT_EQ(doc.GetProject().GetCurrentFile()->GetCount(), 5u);
  // The first pass adds part-list entries for the two kinds, and the second must give the same two
  // rows.
  for (int pass = 0; pass < 2; ++pass) {  // the second count finds the entries the first made
    report.Fill(doc.GetProject(), {}, colors);
    Table rows = Cells(report);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (Table{{"1", "Red", "SPRING", "Spring"}, {"2", "Black", "RUBBER_BELT", "Rubber belt"}}));
  }
}

}  // namespace
