// The model generator dialogs show what they build: the fractal landscape's surface at once and
// the built model after "Preview", the rotation model and the mosaic after generating.
#include <gtest/gtest.h>

#include <cstdio>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "GuiTest.h"
#include "PreviewPicture.h"
#include "ViewTestSupport.h"
#include "config/PartList.h"
#include "dialogs/BmpView.h"
#include "dialogs/FractalGenDlg.h"
#include "dialogs/ModelPreview.h"
#include "dialogs/MosaicGenDlg.h"
#include "dialogs/RotModEdit.h"
#include "dialogs/RotationGenDlg.h"
#include "render/Dib.h"
#include "support/ScriptedPrompt.h"
#include "support/TestData.h"
#include "tests/model/LibraryScope.h"

namespace {

// The model preview shows the target in the default view, from identity or from that view.
void ExpectShown(const CModelPreview& view, const CMatrix3& base) {
  EXPECT_GT(DrawnPixels(view), 0);
  EXPECT_EQ(view.State().GetBaseMatrix().m, base.m);
  EXPECT_EQ(view.State().GetCurrentMatrix().m, theDefaultViewMatrix.m);
}

TEST(ModelGeneratorDlg, FractalShowsItsLandscapeAtOnceAndTheModelAfterBuilding) {
  REQUIRE_GUI();
  CViewSettingsScope settings;
  CFractalGenDlg dialog(nullptr);
  ExpectShown(*dialog.GetLandscapeView(), CMatrix3::Identity());
  EXPECT_FALSE(dialog.GetModelView()->State().IsRendered()) << "nothing built yet";
  const std::vector<uint8_t> first = PictureBytes(*dialog.GetLandscapeView());
  dialog.ComputeLandscape(12345);
  EXPECT_GT(DrawnPixels(*dialog.GetLandscapeView()), 0);
  EXPECT_NE(PictureBytes(*dialog.GetLandscapeView()), first) << "a new landscape is drawn";

  REQUIRE_LDRAW_LIBRARY(lib);
  CLibraryScope library{lib, 0};
  int changed = 0;
  ASSERT_EQ(thePartList.ScanDirectory(lib, "parts", false, changed), 1);
  ASSERT_TRUE(dialog.BuildModel());
  ExpectShown(*dialog.GetModelView(), CMatrix3::Identity());
}

// The model of the first landscape is there as the dialog opens, without "Preview".
TEST(ModelGeneratorDlg, FractalBuildsItsModelAsItOpens) {
  REQUIRE_GUI();
  CViewSettingsScope settings;
  REQUIRE_LDRAW_LIBRARY(lib);
  CLibraryScope library{lib, 0};
  int changed = 0;
  ASSERT_EQ(thePartList.ScanDirectory(lib, "parts", false, changed), 1);
  CFractalGenDlg dialog(nullptr);
  dialog.InitDialog();
  PumpEvents(100);
  EXPECT_TRUE(dialog.IsBuilt());
  EXPECT_GT(dialog.GetTarget().GetCount(), 0u);
  ExpectShown(*dialog.GetModelView(), CMatrix3::Identity());
}

TEST(ModelGeneratorDlg, RotationModelShowsTheGeneratedModel) {
  REQUIRE_GUI();
  CViewSettingsScope settings;
  CRotationGenDlg dialog(nullptr, theDefaultColors);
  EXPECT_FALSE(dialog.GetModelView()->State().IsRendered());
  REQUIRE_LDRAW_LIBRARY(lib);
  CLibraryScope library{lib, 0};
  int changed = 0;
  ASSERT_EQ(thePartList.ScanDirectory(lib, "parts", false, changed), 1);
  CRotationModel& model = dialog.GetModel();
  for (int c = 0; c < model.GetRadius(); ++c) model.SetCell(c, model.GetHeight() - 1, 4);
  ASSERT_TRUE(dialog.Generate());
  ExpectShown(*dialog.GetModelView(), CMatrix3::Identity());
}

// Every colour number is painted with its two pixels: a direct colour (beyond the table) solid, a
// dithered one as a checkerboard with its main pixel where x + y is odd.
TEST(ModelGeneratorDlg, RotationEditorPaintsEveryColourWithItsTwoPixels) {
  REQUIRE_GUI();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "editor");
  CRotationModel model;
  model.Resize(4, 4);
  auto* editor = new CRotModEdit(frame, 1365, model, theDefaultColors);
  editor->SetSize(300, 320);
  const wxSize size = editor->GetClientSize();
  model.SetCell(0, 0, 0x2FF0000);  // direct red
  model.SetCell(1, 0, 0x4F000F0);  // dithered: green main pixel, red second pixel
  model.SetCell(2, 0, 4);          // a table colour
  wxBitmap bitmap(size);
  {
    wxMemoryDC dc(bitmap);
    editor->Draw(dc);
  }
  const wxImage image = bitmap.ConvertToImage();
  const RotEditLayout l = ComputeRotEditLayout(size.x, size.y, 4, 4, 20, 24);
  auto pixel = [&image](int x, int y) { return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)); };
  const int y = l.RowTop(0, 4) + 5;
  const int red = l.ColumnLeft(0, 4) + 5;
  EXPECT_EQ(pixel(red, y), wxColour(255, 0, 0));
  EXPECT_EQ(pixel(red + 1, y), wxColour(255, 0, 0));
  const int dithered = l.ColumnLeft(1, 4) + 5;
  const int odd = dithered + ((dithered + y) % 2 == 0 ? 1 : 0);
  EXPECT_EQ(pixel(odd, y), wxColour(0, 255, 0));
  EXPECT_EQ(pixel(odd + 1, y), wxColour(255, 0, 0));
  const ColorEntry& e = theDefaultColors[4];
  EXPECT_EQ(pixel(l.ColumnLeft(2, 4) + 5, y), wxColour(e.red, e.green, e.blue));
  frame->Destroy();
}

TEST(ModelGeneratorDlg, MosaicShowsTheGeneratedModel) {
  REQUIRE_GUI();
  CViewSettingsScope settings;
  CScriptedPrompt prompt;
  REQUIRE_LDRAW_LIBRARY(lib);
  CLibraryScope library{lib, 0};
  int changed = 0;
  ASSERT_EQ(thePartList.ScanDirectory(lib, "parts", false, changed), 1);
  // A small picture, dark on the left and light on the right.
  CDib picture;
  ASSERT_TRUE(picture.Create(8, 8, true));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      for (int b = 0; b < 3; ++b) picture.GetRow(y)[x * 3 + b] = static_cast<uint8_t>(x * 32);
  const std::string path = ::testing::TempDir() + "mosaic-preview.bmp";
  ASSERT_TRUE(picture.SaveBmp(path)) << path;
  CMosaicGenDlg dialog(nullptr, theDefaultColors);
  EXPECT_FALSE(dialog.GetModelView()->State().IsRendered());
  EXPECT_EQ(dialog.GetPictureView()->GetPicture(), nullptr);
  ASSERT_TRUE(dialog.LoadPicture(path));
  ExpectShown(*dialog.GetModelView(), theDefaultViewMatrix);
  EXPECT_NE(dialog.GetPictureView()->GetPicture(), nullptr);
  EXPECT_GT(dialog.GetTarget().GetCount(), 0u);
  // A file that is no picture: the message, and the model of the earlier picture is gone, so
  // that OK inserts nothing.
  const std::string bad = ::testing::TempDir() + "mosaic-not-a-picture.bmp";
  std::FILE* f = std::fopen(bad.c_str(), "wb");
  ASSERT_TRUE(f);
  std::fputs("not a picture at all", f);
  std::fclose(f);
  EXPECT_FALSE(dialog.LoadPicture(bad));
  EXPECT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(dialog.GetPictureView()->GetPicture(), nullptr);
  EXPECT_EQ(dialog.GetTarget().GetCount(), 0u);
  EXPECT_FALSE(dialog.GetModelView()->State().IsRendered());
  std::remove(bad.c_str());
  std::remove(path.c_str());
}


}  // namespace
