// The model generator dialogs show what they build: the fractal landscape's surface at once and
// the built model after "Preview", the rotation model and the mosaic after generating; after each
// rebuild the dialog keeps a focus, so that its keys (Escape, Return, F1) go on working.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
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

// While the dialog runs: prepares it, puts the focus on control `focusId`, runs `act` (a rebuild
// behind a progress window) and notes where the focus is then.
struct FocusAfter {
  bool active = false;
  wxWindow* before = nullptr;
  wxWindow* after = nullptr;
};
FocusAfter RunWithFocusOn(wxDialog& dialog, const std::function<void()>& prepare, int focusId,
                          const std::function<void()>& act) {
  FocusAfter seen;
  dialog.CallAfter([&] {
    seen.active = MakeActive(dialog);
    if (prepare) prepare();
    dialog.FindWindow(focusId)->SetFocus();
    PumpEvents(20);
    seen.before = wxWindow::FindFocus();
    act();
    PumpEvents(50);
    seen.after = wxWindow::FindFocus();
    dialog.EndModal(wxID_CANCEL);
  });
  dialog.ShowModal();
  return seen;
}

void Click(wxDialog& dialog, int id) {
  wxWindow* control = dialog.FindWindow(id);
  ASSERT_NE(control, nullptr) << id;
  wxCommandEvent event(dynamic_cast<wxCheckBox*>(control) ? wxEVT_CHECKBOX : wxEVT_BUTTON, id);
  if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
    box->SetValue(!box->GetValue());
    event.SetInt(box->GetValue());
  }
  event.SetEventObject(control);
  control->ProcessWindowEvent(event);
}

// The progress window of a rebuild disables the dialog, and GTK drops the focus of a disabled
// window: afterwards the focus is back on the control that had it, or, when that one greyed
// itself out ("Preview"), on the dialog's first field.
TEST(ModelGeneratorDlgRealFocus, AfterARebuildTheFocusIsBackOnTheControlThatHadIt) {
  REQUIRE_GUI();
  CViewSettingsScope settings;
  CScriptedPrompt prompt;
  REQUIRE_LDRAW_LIBRARY(lib);
  CLibraryScope library{lib, 0};
  int changed = 0;
  ASSERT_EQ(thePartList.ScanDirectory(lib, "parts", false, changed), 1);
  CDib picture;
  ASSERT_TRUE(picture.Create(4, 4, true));
  const std::string path = ::testing::TempDir() + "mosaic-focus.bmp";
  ASSERT_TRUE(picture.SaveBmp(path)) << path;
  struct Case {
    const char* what;
    std::function<wxDialog*()> make;
    std::function<void(wxDialog&)> prepare;
    int focused;                          // the control that has the focus when the rebuild starts
    std::function<void(wxDialog&)> act;   // what starts the rebuild
    int expected;                         // the control that has the focus afterwards
  };
  auto rotationWithProfile = [] {
    auto* dialog = new CRotationGenDlg(nullptr, theDefaultColors);
    CRotationModel& model = dialog->GetModel();
    model.SetCell(model.GetRadius() - 1, model.GetHeight() - 1, 4);
    return dialog;
  };
  const Case cases[] = {
      {"rotation, Use plates", rotationWithProfile, nullptr, 1172, [](wxDialog& d) { Click(d, 1172); }, 1172},
      {"rotation, brick size", rotationWithProfile, nullptr, 1168,
       [](wxDialog& d) {
         wxCommandEvent event(wxEVT_CHOICE, 1168);
         event.SetEventObject(d.FindWindow(1168));
         d.FindWindow(1168)->ProcessWindowEvent(event);
       },
       1168},
      // A painted cell enables "Preview".
      {"rotation, Preview greys itself out", rotationWithProfile, [](wxDialog& d) { Click(d, 1365); }, 1369,
       [](wxDialog& d) { Click(d, 1369); }, 1365},
      {"mosaic, a picture chosen", [] { return new CMosaicGenDlg(nullptr, theDefaultColors); }, nullptr, 1182,
       [&path](wxDialog& d) { static_cast<CMosaicGenDlg&>(d).LoadPicture(path); }, 1182},
      // The fractal builds its first model as it opens; another option enables "Preview" again.
      {"fractal, Preview greys itself out", [] { return new CFractalGenDlg(nullptr); },
       [](wxDialog& d) {
         auto& fractal = static_cast<CFractalGenDlg&>(d);
         for (int i = 0; i < 100 && !fractal.IsBuilt(); ++i) PumpEvents(20);
         Click(d, 1172);
       },
       1179,
       [](wxDialog& d) { Click(d, 1179); }, 1176},
  };
  for (const Case& c : cases) {
    std::unique_ptr<wxDialog> dialog(c.make());
    dialog->Centre();  // as the program opens it
    const FocusAfter seen = RunWithFocusOn(
        *dialog, [&] { if (c.prepare) c.prepare(*dialog); }, c.focused, [&] { c.act(*dialog); });
    // Other windows on a shared display may hold the focus.
    if (!seen.active) GTEST_SKIP() << "the display gives no focus to the dialog";
    ASSERT_EQ(seen.before, dialog->FindWindow(c.focused)) << c.what;
    ASSERT_NE(seen.after, nullptr) << c.what;
    EXPECT_EQ(seen.after->GetId(), c.expected) << c.what;
  }
  std::remove(path.c_str());
}

}  // namespace
