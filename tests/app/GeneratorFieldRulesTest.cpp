// The generator dialogs' field rules as a user meets them: a field that breaks its range or a rule
// between fields turns red, the preview says why it draws nothing, and OK stays open with a
// message naming the field and the rule. A generated part read from a file opens on its own values
// through the element editor and is written back unchanged when OK is pressed as it is.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <functional>

#include "GuiTest.h"
#include "app/WxElementEditor.h"
#include "dialogs/ArrowGeneratorDlg.h"
#include "dialogs/ColorButton.h"
#include "dialogs/DlgRotModEditor.h"
#include "dialogs/EditCheckCtrl.h"
#include "dialogs/HoseGeneratorDlg.h"
#include "dialogs/ModelPreview.h"
#include "dialogs/PlateGeneratorDlg.h"
#include "dialogs/RotationGenDlg.h"
#include "dialogs/RubberBeltDlg.h"
#include "dialogs/SpringDlg.h"
#include "model/QvFile.h"
#include "model/TextHandler.h"
#include "model/TlvArrow.h"
#include "model/TlvHose.h"
#include "model/TlvPlate.h"
#include "model/TlvRubberBelt.h"
#include "model/TlvSpring.h"
#include "support/ScriptedPrompt.h"

namespace {

void Press(wxWindow& dialog, int id) {
  wxWindow* button = dialog.FindWindow(id);
  ASSERT_NE(button, nullptr);
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->ProcessWindowEvent(event);
}

void WhenOpen(int dialogId, std::function<void(wxDialog&)> action) {
  wxTheApp->CallAfter([dialogId, action] {
    auto* dialog = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(dialogId));
    ASSERT_NE(dialog, nullptr);
    action(*dialog);
  });
}

struct RuleCase {
  const char* what;
  int dialogId, field;
  const char* typed;
  const char* message;  // what OK says
  bool hint;            // whether the preview says it too (a malformed number is drawn from its prefix)
  std::function<int()> run;
};

int Spring() { return CSpring2datDlg(nullptr).ShowModal(); }
int Belt() { return CrubberbeltDlg(nullptr).ShowModal(); }
int Hose() { return CHoseGeneratorDlg(nullptr).ShowModal(); }
int Arrow() { return CArrowGenerator(nullptr).ShowModal(); }
int Plate() { return CPlateGenerator(nullptr).ShowModal(); }

TEST(GeneratorFieldRules, ABrokenRuleIsRedSaidByThePreviewAndNamedByOk) {
  REQUIRE_GUI();
  const RuleCase cases[] = {
      {"arrow W1 below W2", 233, 1366, "3", "Wide (W1) must not be smaller than Wide (W2).", true, Arrow},
      {"arrow W2 zero", 233, 1025, "0", "Wide (W2) must be greater than 0.", true, Arrow},
      {"arrow X distance against the slope", 233, 1417, "30",
       "X Distance is too long for the slope of the pointer (Wide (W1), Wide (W2), Length (L1)).", true, Arrow},
      {"arrow L2 of a straight indicator", 233, 1022, "0", "Length (L2) must be greater than 0.", true, Arrow},
      {"spring revolutions", 231, 1001, "100000000", "Revolutions (R) must lie between -1000 and 1000.", true,
       Spring},
      {"spring rings", 231, 1008, "-1", "Top (T) must lie between 0 and 100.", true, Spring},
      {"spring letter", 231, 1000, "x", "Total Height (H) must be a number.", false, Spring},
      {"plate height", 236, 1178, "6", "Height (H) must be a multiple of 4.", true, Plate},
      {"plate width", 236, 1366, "0", "Width (W) must lie between 1 and 128.", true, Plate},
      {"plate fraction", 236, 1416, "2.5", "Length (L) must be a whole number.", false, Plate},
      {"belt wheel inside the other", 102, 1003, "200",
       "X distance puts one wheel inside the other: the distance of the centres must exceed |R2 - R1|.", true,
       Belt},
      {"belt precision", 102, 1015, "0", "Precision must lie between 1 and 1000.", true, Belt},
      {"hose steps", 232, 1014, "5000", "Number of steps must lie between 0 and 1000.", true, Hose},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    CScriptedPrompt prompt;
    WhenOpen(c.dialogId, [&](wxDialog& d) {
      auto* field = dynamic_cast<CEditCheckCtrl*>(d.FindWindow(c.field));
      auto* preview = dynamic_cast<CModelPreview*>(d.FindWindow(1121));
      ASSERT_NE(field, nullptr);
      ASSERT_NE(preview, nullptr);
      EXPECT_FALSE(field->IsShownInvalid()) << "white on its default";
      EXPECT_TRUE(preview->GetHint().empty());
      field->SetValue(c.typed);
      EXPECT_TRUE(field->IsShownInvalid()) << "red";
      const std::string hint = preview->GetHint().utf8_string();
      if (c.hint) {
        EXPECT_EQ(hint + ".", c.message);
      } else {
        EXPECT_EQ(hint, "");
      }
      Press(d, wxID_OK);
      EXPECT_TRUE(d.IsShown()) << "OK refused";
      // Without a library the plate's primitives are reported missing too; the refusal comes last.
      ASSERT_FALSE(prompt.shown.empty());
      EXPECT_EQ(prompt.shown.back().text, c.message);
      Press(d, wxID_CANCEL);
    });
    EXPECT_EQ(c.run(), wxID_CANCEL);
  }
}

// Putting the field right turns it white and draws the part again.
TEST(GeneratorFieldRules, AFieldPutRightIsWhiteAndDrawnAgain) {
  REQUIRE_GUI();
  CArrowGenerator arrow(nullptr);
  arrow.TransferDataToWindow();
  auto* w1 = dynamic_cast<CEditCheckCtrl*>(arrow.FindWindow(1366));
  auto* w2 = dynamic_cast<CEditCheckCtrl*>(arrow.FindWindow(1025));
  w1->SetValue("3");
  EXPECT_TRUE(w1->IsShownInvalid());
  EXPECT_TRUE(w2->IsShownInvalid()) << "the other side of the rule";
  EXPECT_EQ(arrow.m_file.GetCount(), 0u) << "nothing drawn from a broken set";
  w1->SetValue("8");
  EXPECT_FALSE(w1->IsShownInvalid());
  EXPECT_FALSE(w2->IsShownInvalid());
  EXPECT_GT(arrow.m_file.GetCount(), 0u);
  EXPECT_TRUE(arrow.GetPreview()->GetHint().empty());
}

TEST(GeneratorFieldRules, ArrowColoursAreSwatches) {
  REQUIRE_GUI();
  CArrowGenerator arrow(nullptr);
  arrow.m_params.pointerColor = 4;
  arrow.m_params.indicatorColor = 14;
  arrow.TransferDataToWindow();
  auto* pointer = dynamic_cast<CColorButton*>(arrow.FindWindow(1427));
  auto* indicator = dynamic_cast<CColorButton*>(arrow.FindWindow(1428));
  ASSERT_NE(pointer, nullptr);
  ASSERT_NE(indicator, nullptr);
  EXPECT_EQ(pointer->GetColor(), 4u);
  EXPECT_EQ(indicator->GetColor(), 14u);
}

std::string Written(CQvPart& e) {
  CArrayTextHandler out;
  e.Write(out);
  std::string s;
  for (const std::string& line : out.GetLines()) s += line;
  return s;
}

wxWindow* NoParent() { return nullptr; }

// Each kind read from a line opens on the line's values (a plate of height 3 included, which the
// dialog would not offer for a new plate), and OK as it is hands back the very same values: the
// element is not changed, so the file is not marked modified, and it writes the same text again.
TEST(GeneratorFieldRules, APartReadFromAFileIsModifiedOnItsOwnValues) {
  REQUIRE_GUI();
  CWxElementEditor editor{NoParent};
  SetElementEditor(&editor);
  CScriptedPrompt prompt;
  struct Case {
    const char* line;  // after "0 TOLVO "
    int dialogId, field;
    const char* shown;
    std::function<std::unique_ptr<CQvPart>()> make;
  };
  const Case cases[] = {
      {"SPRING 16 0 0 0 1 0 0 0 1 0 0 0 1 30 2.5 12 1.5 2 0", 231, 1001, "2.5",
       [] { return std::make_unique<CTlvSpring>(); }},
      {"RUBBER_BELT 4 0 0 0 1 0 0 0 1 0 0 0 1 100 20 40 10 5 16 1", 102, 1003, "10",
       [] { return std::make_unique<CTlvRubberBelt>(); }},
      {"FLEXHOSE 16 0 0 0 1 0 0 0 1 0 0 0 1  -37 -78 150  120 30 -1 -60 -61 240 30 100 0 5 756.dat 754.DAT 1", 232,
       1014, "5", [] { return std::make_unique<CTlvHose>(); }},
      {"ARROW 2 0 0 0 1 0 0 0 1 0 0 0 1  10 4 12 40  3 30 0 2  4 14", 233, 1416, "12",
       [] { return std::make_unique<CTlvArrow>(); }},
      {"PLATE 16 0 0 0 1 0 0 0 1 0 0 0 1  7 5 3", 236, 1178, "3", [] { return std::make_unique<CTlvPlate>(); }},
  };
  CQvFile owner;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::unique_ptr<CQvPart> part = c.make();
    ASSERT_TRUE(part->Parse(c.line));
    const std::string before = Written(*part);
    WhenOpen(c.dialogId, [&](wxDialog& d) {
      auto* field = dynamic_cast<wxTextCtrl*>(d.FindWindow(c.field));
      ASSERT_NE(field, nullptr);
      EXPECT_EQ(field->GetValue().utf8_string(), c.shown);
      auto* preview = dynamic_cast<CModelPreview*>(d.FindWindow(1121));
      EXPECT_TRUE(preview->GetHint().empty()) << preview->GetHint();
      EXPECT_GT(preview->State().GetModel()->GetCount(), 0u) << "drawn";
      Press(d, wxID_OK);
    });
    EXPECT_EQ(part->Edit(owner), 0) << "OK on the element's own values changes nothing";
    // Without a library the belt's and plate's primitives may be reported missing; nothing is refused.
    for (const CScriptedPrompt::Shown& shown : prompt.shown) EXPECT_EQ(shown.text.find(" must "), std::string::npos);
    prompt.shown.clear();
    EXPECT_EQ(Written(*part), before);
  }
  SetElementEditor(nullptr);
}

}  // namespace

namespace {

// The rotation model's colour is a swatch too, on the editor's first colour.
TEST(GeneratorFieldRules, RotationModelColourIsASwatch) {
  REQUIRE_GUI();
  CRotationGenDlg dialog(nullptr, theDefaultColors);
  auto* color = dynamic_cast<CColorButton*>(dialog.FindWindow(1368));
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(color->GetColor(), 15u);
}

}  // namespace

namespace {

// Radius and height are asked in one dialog; a value outside the editor's range keeps it open.
TEST(GeneratorFieldRules, RotationModelSizeIsOneDialog) {
  REQUIRE_GUI();
  CScriptedPrompt prompt;
  CDlgRotModEditor size(nullptr, 5, 5);
  WhenOpen(221, [&](wxDialog& d) {
    EXPECT_EQ(d.GetTitle(), "Size Rotation Model");
    auto* radius = dynamic_cast<wxTextCtrl*>(d.FindWindow(1366));
    auto* height = dynamic_cast<wxTextCtrl*>(d.FindWindow(1178));
    ASSERT_NE(radius, nullptr);
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(radius->GetValue(), "5");
    radius->SetValue("30");
    height->SetValue("12");
    Press(d, wxID_OK);
    EXPECT_TRUE(d.IsShown()) << "30 is beyond the largest radius";
    EXPECT_EQ(prompt.shown.size(), 1u);
    radius->SetValue("8");
    Press(d, wxID_OK);
  });
  ASSERT_EQ(size.ShowModal(), wxID_OK);
  EXPECT_EQ(size.m_radius, 8);
  EXPECT_EQ(size.m_height, 12);
}

}  // namespace
