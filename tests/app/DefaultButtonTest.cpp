// Return presses a dialog's default button (GTK hands the key to it from a field, a list or a
// choice), so every dialog with an OK button or one that stands for it (Save...) has it as its
// default; the table holds every dialog class of dialogs/, and a class the table lacks fails.
// After a choice made in a window that a button of the dialog opened, Return means OK.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "GuiTest.h"
#include "config/BuiltinColors.h"
#include "config/ColorTable.h"
#include "config/GroupListModel.h"
#include "config/IniFile.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/ArrowGeneratorDlg.h"
#include "dialogs/ColorDlg.h"
#include "dialogs/CommentDlg.h"
#include "dialogs/CustomColorDlg.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/DimensionsDlg.h"
#include "dialogs/DlgAddLSynth.h"
#include "dialogs/DlgAutosteps.h"
#include "dialogs/DlgBasePath.h"
#include "dialogs/DlgBfc.h"
#include "dialogs/DlgBgnd.h"
#include "dialogs/DlgBufExchg.h"
#include "dialogs/DlgEnterPosMat.h"
#include "dialogs/DlgGroupCfg.h"
#include "dialogs/DlgModelSequence.h"
#include "dialogs/DlgNewModel.h"
#include "dialogs/DlgPrimitive.h"
#include "dialogs/DlgRotModEditor.h"
#include "dialogs/DlgRotPoint.h"
#include "dialogs/DlgRotstep.h"
#include "dialogs/DlgSelGrpData.h"
#include "dialogs/DlgSelModel.h"
#include "dialogs/DlgSortParameters.h"
#include "dialogs/FractalGenDlg.h"
#include "dialogs/HoseGeneratorDlg.h"
#include "dialogs/MinifigDlg.h"
#include "dialogs/MosaicGenDlg.h"
#include "dialogs/MyPropertySheet.h"
#include "dialogs/NewCommentDlg.h"
#include "dialogs/PlateGeneratorDlg.h"
#include "dialogs/PropSheetExp.h"
#include "dialogs/RepPiecesDlg.h"
#include "dialogs/RotationGenDlg.h"
#include "dialogs/RubberBeltDlg.h"
#include "dialogs/SavePicDlg.h"
#include "dialogs/SearchPartDlg.h"
#include "dialogs/SelectPartDlg.h"
#include "dialogs/SpringDlg.h"
#include "dialogs/ZoomFactDlg.h"
#include "document/DocModel.h"
#include "platform/Profile.h"
#include "platform/Process.h"
#include "support/TestData.h"

namespace {

// The dialog classes a header of dialogs/ declares: every class whose base is a dialog, or a
// dialog class of dialogs/ itself (the generators' base).
std::set<std::string> DeclaredDialogClasses() {
  const std::regex declaration(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+))");
  std::map<std::string, std::string> bases;
  for (const auto& entry : std::filesystem::directory_iterator(TestFixture("../../dialogs"))) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator m(text.begin(), text.end(), declaration), end; m != end; ++m)
      bases[(*m)[1]] = (*m)[2];
  }
  std::set<std::string> dialogs;
  std::function<bool(const std::string&)> isDialog = [&](const std::string& name) {
    if (name == "wxDialog" || name == "wxPropertySheetDialog") return true;
    auto base = bases.find(name);
    return base != bases.end() && isDialog(base->second);
  };
  for (const auto& [name, base] : bases)
    if (isDialog(name)) dialogs.insert(name);
  return dialogs;
}

class DefaultButtonTest : public DocumentTest {
 protected:
  void SetUp() override {
    REQUIRE_GUI();
    SetProfile(std::make_unique<CFileProfile>(m_scratch / "Plandor.conf"));
    BuildColorTable(BuiltinColors.data(), m_colors, kColorCount);
    LoadDocument(doc, "0 Main\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 a.dat\n");
  }
  void TearDown() override { SetProfile(nullptr); }

  CScratchDir m_scratch;
  ColorEntry m_colors[kColorCount] = {};
};

// Every dialog: the button that stands for OK is the default one.
TEST_F(DefaultButtonTest, EveryDialogHasItsOkButtonAsTheDefault) {
  CIniFile ini("/nonexistent/Plandor.ini");  // the minifigure parts built in
  constexpr int kPartsListSave = 1356;       // the parts list's Save...: its dialog's OK
  struct Row {
    const char* className;
    int okId;
    std::function<wxDialog*()> make;
  };
  const Row rows[] = {
      {"CAboutDlg", wxID_OK, [] { return new CAboutDlg(nullptr, "1.0"); }},
      {"CArrowGenerator", wxID_OK, [] { return new CArrowGenerator(nullptr); }},
      {"CColorDlg", wxID_OK, [] { return new CColorDlg(nullptr); }},
      {"CCommentDlg", wxID_OK, [] { return new CCommentDlg(nullptr, nullptr); }},
      {"CCustomColorDlg", wxID_OK, [] { return new CCustomColorDlg(nullptr); }},
      {"CDimensionsDlg", wxID_OK, [] { return new CDimensionsDlg(nullptr, 1, 2, 3); }},
      {"CDlgAddLSynth", wxID_OK, [] { return new CDlgAddLSynth(nullptr, {"BAND"}); }},
      {"CDlgAutosteps", wxID_OK, [] { return new CDlgAutosteps(nullptr); }},
      {"CDlgBasePath", wxID_OK, [] { return new CDlgBasePath(nullptr); }},
      {"CDlgBfc", wxID_OK, [] { return new CDlgBfc(nullptr, BfcEdit{}); }},
      {"CDlgBgnd", wxID_OK, [] { return new CDlgBgnd(nullptr, ""); }},
      {"CDlgBufExchg", wxID_OK, [] { return new CDlgBufExchg(nullptr, BufExchgEdit{}); }},
      {"CDlgEnterPosMat", wxID_OK, [] { return new CDlgEnterPosMat(nullptr); }},
      {"CDlgGroupCfg", wxID_OK, [] { return new CDlgGroupCfg(nullptr, CGroupListModel()); }},
      {"CDlgModelSequence", wxID_OK,
       [] { return new CDlgModelSequence(nullptr, {ModelRow{"main.ldr", "Main"}}); }},
      {"CDlgNewModel", wxID_OK, [] { return new CDlgNewModel(nullptr); }},
      {"CDlgPrimitive", wxID_OK, [] { return new CDlgPrimitive(nullptr, PrimitiveEdit{}); }},
      {"CDlgRotModEditor", wxID_OK, [] { return new CDlgRotModEditor(nullptr, 10, 20); }},
      {"CDlgRotPoint", wxID_OK, [] { return new CDlgRotPoint(nullptr, RotationPointEdit{}); }},
      {"CDlgRotstep", wxID_OK, [] { return new CDlgRotstep(nullptr, RotStepEdit{}); }},
      {"CDlgSelGrpData", wxID_OK, [] { return new CDlgSelGrpData(nullptr, GroupEdit{}); }},
      {"CDlgSelModel", wxID_OK, [] { return new CDlgSelModel(nullptr, {ModelRow{"main.ldr", "Main"}}); }},
      {"CDlgSortParameters", wxID_OK, [] { return new CDlgSortParameters(nullptr); }},
      {"CFractalGenDlg", wxID_OK, [] { return new CFractalGenDlg(nullptr); }},
      {"CHoseGeneratorDlg", wxID_OK, [] { return new CHoseGeneratorDlg(nullptr); }},
      {"CMinifigDlg", wxID_OK, [&ini] { return new CMinifigDlg(nullptr, ini); }},
      {"CMosaicGenDlg", wxID_OK, [] { return new CMosaicGenDlg(nullptr, theDefaultColors); }},
      {"CMyPropertySheet", wxID_OK, [] { return new CMyPropertySheet(nullptr); }},
      {"CNewCommentDlg", wxID_OK, [] { return new CNewCommentDlg(nullptr, CommentEdit{}); }},
      {"CPlateGenerator", wxID_OK, [] { return new CPlateGenerator(nullptr); }},
      {"CPropSheetExp", wxID_OK,
       [] {
         ExportChoice choice;
         choice.modelNames = {"main.ldr"};
         choice.modelSteps = {2};
         return new CPropSheetExp(nullptr, choice);
       }},
      {"CRepPiecesDlg", kPartsListSave,
       [this] { return new CRepPiecesDlg(nullptr, doc.GetProject(), m_colors, host); }},
      {"CRotationGenDlg", wxID_OK, [] { return new CRotationGenDlg(nullptr, theDefaultColors); }},
      {"CrubberbeltDlg", wxID_OK, [] { return new CrubberbeltDlg(nullptr); }},
      {"CSavePicDlg", wxID_OK, [] { return new CSavePicDlg(nullptr, nullptr); }},
      {"CSearchPartDlg", wxID_OK, [] { return new CSearchPartDlg(nullptr); }},
      {"CSelectPartDlg", wxID_OK, [] { return new CSelectPartDlg(nullptr, 0); }},
      {"CSpring2datDlg", wxID_OK, [] { return new CSpring2datDlg(nullptr); }},
      {"CZoomFactDlg", wxID_OK, [] { return new CZoomFactDlg(nullptr); }},
  };
  // Dialogs without a button that stands for OK, and why.
  const std::map<std::string, const char*> without = {
      {"CGeneratorDlg", "the generators' base: each generator is in the table"},
      {"CHelpDialog", "a help window: Contents, Index, Back and Exit, none of them OK"},
      {"CProgressDlg", "a job's progress: Cancel alone, which Return must not press"},
  };

  std::set<std::string> listed;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.className);
    listed.insert(row.className);
    wxDialog* dialog = row.make();
    dialog->TransferDataToWindow();
    auto* ok = dynamic_cast<wxButton*>(dialog->FindWindow(row.okId));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(dialog->GetDefaultItem(), ok) << "'" << ok->GetLabel() << "' is not the default button";
    dialog->Destroy();
  }
  PumpEvents(20);
  const std::set<std::string> declared = DeclaredDialogClasses();
  for (const std::string& name : declared)
    EXPECT_TRUE(listed.count(name) || without.count(name)) << name << " is a dialog the table lacks";
  for (const std::string& name : listed) EXPECT_TRUE(declared.count(name)) << name << " is no dialog of dialogs/";
  for (const auto& [name, why] : without) EXPECT_TRUE(declared.count(name) && !listed.count(name)) << name << ": " << why;
}

// The tests that press real keys own the display's focus: they run alone (RUN_SERIAL by name).
class ChooserRealKeysTest : public DefaultButtonTest {};

// A choice made in a chooser that Browse... opened: GTK gives the focus back to Browse..., where
// Return would open the chooser again; OK takes it instead, and a real Return ends the dialog
// with OK.
TEST_F(ChooserRealKeysTest, AfterAChoiceReturnMeansOk) {
  if (RunShellCommand("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
  CScratchDir folder;
  std::filesystem::create_directories(folder / "parts");
  std::filesystem::create_directories(folder / "p");
  auto* dialog = new CDlgBasePath(nullptr);
  int chosen = 0;
  dialog->m_chooseFolder = [&](const std::string&, std::string& path) {
    path = folder.Path();
    ++chosen;
    return true;
  };
  wxWindow* browse = dialog->FindWindow(1182);
  wxWindow* ok = dialog->FindWindow(wxID_OK);
  int pressed = 0;
  dialog->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) { pressed = event.GetId(); }, wxID_OK);
  dialog->Show();
  ASSERT_TRUE(MakeActive(*dialog));
  browse->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == browse; }));
  RunShellCommand("xdotool key space");  // Browse... by the keys: the scripted chooser answers at once
  ASSERT_TRUE(PumpUntil([&] { return chosen == 1; }));
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == ok; }));
  EXPECT_EQ(dialog->GetDefaultItem(), ok);
  RunShellCommand("xdotool key Return");
  EXPECT_TRUE(PumpUntil([&] { return pressed == wxID_OK; })) << "Return pressed " << pressed;
  EXPECT_EQ(chosen, 1) << "Return opened the chooser again";
  dialog->Destroy();
  PumpEvents(20);
}

// A colour button of a settings page finds the sheet's OK; a greyed-out OK leaves the focus where
// it is.
TEST_F(ChooserRealKeysTest, APagesButtonFindsTheSheetsOk) {
  auto* sheet = new CMyPropertySheet(nullptr);
  sheet->Show();
  ASSERT_TRUE(MakeActive(*sheet));
  wxWindow* ok = sheet->FindWindow(wxID_OK);
  ASSERT_NE(ok, nullptr);
  wxWindow* button = nullptr;  // a button of the first page
  std::function<void(wxWindow*)> find = [&](wxWindow* w) {
    for (wxWindow* child : w->GetChildren()) {
      if (!button && dynamic_cast<wxButton*>(child) && child->GetId() != wxID_OK &&
          child->GetId() != wxID_CANCEL && child->IsShownOnScreen())
        button = child;
      find(child);
    }
  };
  find(sheet);
  ASSERT_NE(button, nullptr);
  button->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == button; }));
  ReturnMeansOk(*button);
  EXPECT_EQ(sheet->GetDefaultItem(), ok);
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == ok; }));

  ok->Disable();
  button->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == button; }));
  ReturnMeansOk(*button);
  PumpEvents(30);
  EXPECT_EQ(wxWindow::FindFocus(), button);
  sheet->Destroy();
  PumpEvents(20);
}

}  // namespace
