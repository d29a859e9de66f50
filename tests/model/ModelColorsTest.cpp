#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "ModelText.h"
#include "config/ColorDlgState.h"
#include "config/ColorSource.h"
#include "config/ColorTable.h"
#include "model/ParseContext.h"
#include "model/QvFile.h"
#include "render/C3DStub.h"
#include "render/Dib.h"

namespace {

// Both process tables hold the built-in colours while a test runs.
class ModelColorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(m_savedDefault, theDefaultColors, sizeof m_savedDefault);
    std::memcpy(m_savedLDConfig, theLDConfigColors, sizeof m_savedLDConfig);
    BuildColorTable(BuiltinColors.data(), theLDConfigColors, kColorCount);
    std::memcpy(theDefaultColors, theLDConfigColors, sizeof m_savedDefault);
  }
  void TearDown() override {
    std::memcpy(theDefaultColors, m_savedDefault, sizeof m_savedDefault);
    std::memcpy(theLDConfigColors, m_savedLDConfig, sizeof m_savedLDConfig);
  }

 private:
  ColorEntry m_savedDefault[kColorCount];
  ColorEntry m_savedLDConfig[kColorCount];
};

TEST_F(ModelColorsTest, DefinitionGoesToTheFilesOwnTableAndIsWrittenBack) {
  auto file = LoadText("0 Title\n0 !COLOUR My Red CODE 100 VALUE #FF0000 EDGE 0\n0 CLEAR\n");
  ASSERT_EQ(file->GetCount(), 2u);
  EXPECT_FALSE(file->GetColorTable().IsShared());
  EXPECT_STREQ(file->GetColorTable().GetEntries()[100].name, "My Red");
  EXPECT_STREQ(theDefaultColors[100].name, "unused");  // no other model sees it
  EXPECT_EQ(WriteText(*file),
            "0 Title\n"
            "0 !COLOUR My Red CODE 100 VALUE #FF0000 EDGE 0 ALPHA 255\n" +
                std::string(kDefaultRotationLines) + "0 CLEAR\n0\n");
}

TEST_F(ModelColorsTest, FileOfCommentsOnlyKeepsItsColourDefinitions) {
  auto file = LoadText("0 Palette\n0 !COLOUR Sky CODE 200 VALUE #8899AA EDGE #112233 ALPHA 128\n");
  EXPECT_EQ(WriteText(*file),
            "0 Palette\n"
            "0 !COLOUR Sky CODE 200 VALUE #8899AA EDGE #112233 ALPHA 128\n" +
                std::string(kDefaultRotationLines) + "0\n");
}

TEST_F(ModelColorsTest, OldColourMetaCommand) {
  auto file = LoadText("0 COLOR 64 MyRed 0 255 0 0 255 255 0 0 255\n");
  EXPECT_EQ(file->GetCount(), 0u);
  const ColorEntry& e = file->GetColorTable().GetEntries()[64];
  EXPECT_STREQ(e.name, "MyRed");
  EXPECT_EQ(e.red, 255);
  EXPECT_EQ(e.alpha, 255);
}

TEST_F(ModelColorsTest, RefusedDefinitionsAreLineErrorsButCodesBeyondTheTableAreKept) {
  CQvFile file;
  ParseContext ctx;
  EXPECT_EQ(file.ParseLine(ctx, "0 !COLOUR Bad CODE 100 VALUE FF0000 EDGE 0", 0), 0);
  EXPECT_EQ(file.ParseLine(ctx, "0 COLOR 63 Low 0 255 0 0 255 255 0 0 255", 0), 0);
  EXPECT_EQ(file.ParseLine(ctx, "0 COLOUR 64 Short 0 1 2", 0), 0);
  EXPECT_EQ(file.GetCount(), 0u);
  const std::string modern = "0 !COLOUR Glitter_Trans_Clear CODE 10375 VALUE #FFFFFF EDGE #C3C3C3";
  EXPECT_EQ(file.ParseLine(ctx, modern, 0), 1);
  ASSERT_EQ(file.GetCount(), 1u);
  EXPECT_EQ(WriteElement(*file.GetAt(0)), modern + "\n");
}

// A number beyond the table that the model defines ("0 !COLOUR ... CODE 600") is what the model
// says everywhere: the panes draw it in its colour, the line list and the colour dialog name it
// with the model's name and show its colour. The line stays as it was read; a later line of the
// code wins; a number the model does not define stays grey "Custom Color"; a copy of the table
// (an undo snapshot's model) keeps it.
TEST_F(ModelColorsTest, ANumberBeyondTheTableThatTheModelDefinesIsDrawnAndNamedAsDefined) {
  CQvFile file;
  ParseContext ctx;
  const std::string lines[] = {"0 !COLOUR Old CODE 600 VALUE #FF0000 EDGE 0",
                               "0 !COLOUR Sea_Green CODE 600 VALUE #20C0A0 EDGE #104030",
                               "0 !COLOUR Direct CODE 33554432 VALUE #FF0000 EDGE 0",  // 0x2000000
                               "4 600 0 0 0 60 0 0 60 60 0 0 60 0", "2 601 0 0 0 1 1 1"};
  for (const std::string& line : lines) EXPECT_EQ(file.ParseLine(ctx, line, 0), 1) << line;
  ASSERT_EQ(file.GetCount(), 5u);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(WriteElement(*file.GetAt(i)), lines[i] + "\n");
  const CColorTable copy = file.GetColorTable();
  for (const CColorTable* table : {static_cast<const CColorTable*>(&file.GetColorTable()), &copy}) {
    const ColorEntry* defined = table->FindExtraColour(600);
    ASSERT_NE(defined, nullptr);
    EXPECT_STREQ(defined->name, "Sea_Green");
    EXPECT_EQ(table->FindExtraColour(0x2000000), nullptr);  // a direct colour, whatever a line says
    EXPECT_EQ(table->FindExtraColour(601), nullptr);
  }

  // The panes: the quad covers most of a 64 x 64 frame, model units as pixels from the top left.
  C3DStub r;
  ASSERT_EQ(r.Reset(64, 64, 0), 1);
  r.SetView(0, 0, 1);
  r.BeginFrame(64, 64);
  file.DrawTo3DStub(r, CVector3(), CMatrix3::Identity(), 16, -1, 0, 0, 1);
  const uint8_t* pixel = r.GetImage().GetRow(32) + 3 * 32;
  EXPECT_EQ((std::array<int, 3>{pixel[2], pixel[1], pixel[0]}), (std::array<int, 3>{0x20, 0xC0, 0xA0}));
  EXPECT_EQ(r.GetColorPair(601), (ColorPair{{127, 127, 127, 255}, {127, 127, 127, 255}}));
  // The edges of a part placed in the colour are its EDGE (#104030, opaque), not black.
  const ExtraColors* extra = file.GetColorTable().GetExtraColors();
  const ColorEntry* entries = file.GetColorTable().GetEntries();
  EXPECT_EQ(ResolveColorCode(kEdgeColor, 600, entries, extra), 0x2104030u);
  EXPECT_EQ(ResolveColorCode(kEdgeColor, 601, entries, extra), 0u);
  EXPECT_EQ(ResolveColorCode(kMainColor, 600, entries, extra), 600u);

  // The line list and the colour dialog, with the model's table the active one.
  CColorTable* active = &file.GetColorTable();
  SetColorTableSource([active] { return active; });
  ElementDescription quad, line;
  file.GetAt(3)->Describe(quad);
  file.GetAt(4)->Describe(line);
  EXPECT_EQ(quad.colorName, "Sea_Green");
  EXPECT_EQ(line.colorName, "Custom Color");
  CColorDlgState dialog;
  dialog.colour = 600;
  EXPECT_EQ(dialog.NameText(GetActiveTableEntries()), "Sea_Green");
  EXPECT_EQ(dialog.NumberText(), "600");
  ColorRGBA main{}, second{};
  GetActiveColorRGBA(600, main, second);
  EXPECT_EQ(main, (ColorRGBA{0x20, 0xC0, 0xA0, 255}));
  EXPECT_EQ(second, main);
  dialog.colour = 601;
  EXPECT_EQ(dialog.NameText(GetActiveTableEntries()), "Custom color");
  GetActiveColorRGBA(601, main, second);
  EXPECT_EQ(main, (ColorRGBA{127, 127, 127, 255}));
  SetColorTableSource(nullptr);
}

}  // namespace
