// The colour windows under a display: the colour dialog and the custom colour dialog open on
// their values, OK hands back what was chosen and Cancel changes nothing; the colour bar recolours
// the selection in edit mode only.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <memory>
#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstring>

#include "GuiTest.h"
#include "app/ColorBar.h"
#include "app/DocumentHost.h"
#include "config/ColorBarLayout.h"
#include "config/ColorSource.h"
#include "config/ColorTable.h"
#include "config/IniFile.h"
#include "dialogs/ArrowGeneratorDlg.h"
#include "dialogs/ColorButton.h"
#include "dialogs/ColorDlg.h"
#include "dialogs/CustomColorDlg.h"
#include "dialogs/HSVBox.h"
#include "dialogs/MinifigDlg.h"
#include "dialogs/RotModEdit.h"
#include "dialogs/RotationGenDlg.h"
#include "dialogs/SettingsValidators.h"
#include "document/DocModel.h"
#include "support/ScriptedPrompt.h"

namespace {

std::string Name(const ColorEntry& e) { return std::string(e.name, strnlen(e.name, sizeof(e.name))); }

class ColorDialogsTest : public DocumentTest {
 protected:
  void SetUp() override {
    std::memcpy(saved, theDefaultColors, sizeof(saved));
    BuildColorTable(BuiltinColors.data(), theLDConfigColors, kColorCount);
    std::memcpy(theDefaultColors, theLDConfigColors, sizeof(theDefaultColors));
    ColorDlgSortTab = 0;
  }
  void TearDown() override {
    SetColorTableSource(nullptr);
    std::memcpy(theDefaultColors, saved, sizeof(saved));
    ColorDlgSortTab = 1;
  }
  static std::string Text(wxWindow& dialog, int id) {
    return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id))->GetValue().utf8_string();
  }
  static void SetText(wxWindow& dialog, int id, const std::string& text) {
    dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id))->ChangeValue(wxString::FromUTF8(text));
  }
  static void Press(wxWindow& dialog, int id) {
    wxWindow* button = dialog.FindWindow(id);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
  }
  // The focus leaves an edit: the dialog applies it once the event has run.
  static void LoseFocus(wxWindow& dialog, int id) {
    wxFocusEvent lost(wxEVT_KILL_FOCUS, id);
    dialog.FindWindow(id)->ProcessWindowEvent(lost);
    static_cast<wxEvtHandler&>(dialog).ProcessPendingEvents();
  }
  static CColorButton* Swatch(wxWindow& dialog, int i) {
    return dynamic_cast<CColorButton*>(dialog.FindWindow(CColorDlg::kFirstSwatch + i));
  }
  ColorEntry saved[kColorCount];
};

TEST_F(ColorDialogsTest, ColorDlgShowsTheColourAndOkHandsBackTheClickedSwatch) {
  REQUIRE_GUI();
  CColorDlg dialog(nullptr);
  dialog.state.colour = 4;
  std::string name, number, title;
  bool defineEnabled = true;
  dialog.CallAfter([&] {
    name = Text(dialog, CColorDlg::kNameEdit);
    number = Text(dialog, CColorDlg::kNumberEdit);
    title = dialog.GetTitle().utf8_string();
    defineEnabled = dialog.FindWindow(CColorDlg::kDefine)->IsEnabled();
    Swatch(dialog, 9)->OnLeftDown();
    Swatch(dialog, 9)->OnLeftUp();
    Press(dialog, wxID_OK);
  });
  EXPECT_EQ(dialog.ShowModal(), wxID_OK);
  EXPECT_EQ(name, Name(theDefaultColors[4]));
  EXPECT_EQ(number, "4");
  EXPECT_EQ(title, "Select Color: - 0-31");
  EXPECT_FALSE(defineEnabled);
  EXPECT_EQ(dialog.state.colour, 9u);
  EXPECT_EQ(dialog.state.paletteChanged, 0);
}

TEST_F(ColorDialogsTest, SettingsColourCancelChangesNothingAndRestrictsTo31) {
  REQUIRE_GUI();
  unsigned colour = 40;
  // The settings button opens the dialog on its value; a restricted value above 31 shows 15.
  std::string number;
  auto cancel = [&] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<CColorDlg*>(w)) {
        number = Text(*d, CColorDlg::kNumberEdit);
        Swatch(*d, 3)->OnLeftDown();
        Press(*d, wxID_CANCEL);
      }
  };
  wxTheApp->CallAfter(cancel);
  EXPECT_FALSE(AskColorNumber(nullptr, colour, 31));
  EXPECT_EQ(colour, 40u);
  EXPECT_EQ(number, "15");
}

using ColorDialogsRealFocusTest = ColorDialogsTest;  // needs the keyboard focus of the display: runs alone

// Restricted, the controls that come first are greyed out: the number field takes the focus, so
// Escape and F1 work as the dialog opens.
TEST_F(ColorDialogsRealFocusTest, RestrictedDialogOpensWithTheFocusInItsNumberField) {
  REQUIRE_GUI();
  unsigned colour = 15;
  wxWindow* focus = nullptr;
  wxWindow* number = nullptr;
  bool active = false;
  wxTheApp->CallAfter([&] {
    PumpEvents(50);
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<CColorDlg*>(w)) {
        active = MakeActive(*d);
        focus = wxWindow::FindFocus();
        number = d->FindWindow(CColorDlg::kNumberEdit);
        Press(*d, wxID_CANCEL);
      }
  });
  EXPECT_FALSE(AskColorNumber(nullptr, colour, 31));
  ASSERT_NE(number, nullptr);
  // Other windows on a shared display may hold the focus.
  if (!active) GTEST_SKIP() << "the display gives no focus to the dialog";
  EXPECT_EQ(focus, number);
}

// A settings swatch is a button for the keyboard too: Space and Return send its command, other
// keys go on; a plain swatch takes neither the focus nor the keys.
TEST_F(ColorDialogsTest, KeyboardSwatchSendsItsCommandOnSpaceAndReturn) {
  REQUIRE_GUI();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "swatches");
  auto* keyed = new CColorButton(frame, 1150, wxSize(120, 30));
  keyed->TakeFocusFromKeyboard();
  auto* plain = new CColorButton(frame, 1151, wxSize(30, 30));
  int commands = 0;
  frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++commands; });
  struct Case {
    CColorButton* swatch;
    int key;
    int sent;
  };
  const Case cases[] = {{keyed, WXK_SPACE, 1},  {keyed, WXK_RETURN, 1}, {keyed, WXK_NUMPAD_ENTER, 1},
                        {keyed, 'A', 0},        {keyed, WXK_TAB, 0},    {plain, WXK_SPACE, 0}};
  for (const Case& c : cases) {
    commands = 0;
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = c.key;
    key.SetEventObject(c.swatch);
    c.swatch->ProcessWindowEvent(key);
    EXPECT_EQ(commands, c.sent) << c.swatch->GetId() << " key " << c.key;
  }
  EXPECT_TRUE(keyed->AcceptsFocusFromKeyboard());
  EXPECT_FALSE(plain->AcceptsFocusFromKeyboard());
  frame->Destroy();
}

using ColorDialogsRealKeysTest = ColorDialogsTest;  // presses keys of the X server: runs alone

// Return in the number field is a key of the X server here, not a call: OK is the default
// button, so Return takes the typed number and closes; a mistyped number beeps and the dialog
// stays open on the colour it had.
TEST_F(ColorDialogsRealKeysTest, ReturnInTheNumberFieldTakesTheTypedNumber) {
  REQUIRE_GUI();
  struct Case {
    const char* typed;
    bool closes;
    uint32_t colour;
  };
  const Case cases[] = {{"26", true, 26}, {"0x2FF0000", true, 0x2FF0000}, {"abc", false, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CColorDlg dialog(nullptr);
    dialog.state.colour = 4;
    dialog.Centre();
    bool active = false, stillOpen = false;
    std::string shownAgain;
    prompt.beeps = 0;
    dialog.CallAfter([&] {
      active = MakeActive(dialog);
      auto* number = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CColorDlg::kNumberEdit));
      number->SetFocus();
      number->ChangeValue(c.typed);
      PumpEvents(20);
      wxUIActionSimulator().Char(WXK_RETURN);
      for (int i = 0; i < 25 && dialog.IsModal(); ++i) PumpEvents(20);
      stillOpen = dialog.IsModal();
      if (stillOpen) {
        shownAgain = number->GetValue().utf8_string();
        Press(dialog, wxID_CANCEL);
      }
    });
    const int result = dialog.ShowModal();
    if (!active) GTEST_SKIP() << "the display gives no focus to the dialog";
    EXPECT_EQ(stillOpen, !c.closes);
    EXPECT_EQ(result, c.closes ? wxID_OK : wxID_CANCEL);
    EXPECT_EQ(dialog.state.colour, c.colour);
    if (!c.closes) {
      EXPECT_EQ(prompt.beeps, 1);
      EXPECT_EQ(shownAgain, "4");
    }
  }
}

TEST_F(ColorDialogsTest, TypedNumbersAreTakenOrRefused) {
  REQUIRE_GUI();
  CColorDlg dialog(nullptr);
  dialog.state.colour = 4;
  dialog.InitDialog();
  SetText(dialog, CColorDlg::kNumberEdit, "0x1A");
  ASSERT_TRUE(dialog.TransferDataFromWindow());
  EXPECT_EQ(dialog.state.colour, 26u);
  SetText(dialog, CColorDlg::kNumberEdit, "abc");
  EXPECT_FALSE(dialog.TransferDataFromWindow());
  EXPECT_EQ(Text(dialog, CColorDlg::kNumberEdit), "26");
  SetText(dialog, CColorDlg::kNumberEdit, "134217727");
  dialog.OnNumberEdit();
  EXPECT_EQ(Text(dialog, CColorDlg::kNumberEdit), "0x07FFFFFF");
  EXPECT_EQ(Text(dialog, CColorDlg::kNameEdit), "Custom color");
}

// A number shows its swatch and name while it is typed; the text is left as typed until the
// field is left, and a part-typed number changes nothing.
TEST_F(ColorDialogsTest, TypingANumberShowsItsColourAtOnce) {
  REQUIRE_GUI();
  CColorDlg dialog(nullptr);
  dialog.state.colour = 4;
  dialog.InitDialog();
  auto* number = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CColorDlg::kNumberEdit));
  auto* swatch = dynamic_cast<CColorButton*>(dialog.FindWindow(CColorDlg::kSelected));
  ASSERT_TRUE(number && swatch);
  struct Case {
    const char* typed;
    uint32_t shown;
  };
  const Case cases[] = {{"1", 1}, {"14", 14}, {"0x", 14}, {"0x1A", 26}, {"0x2FF0000", 0x2FF0000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    number->SetValue(c.typed);  // as typed: a text event
    EXPECT_EQ(swatch->GetColor(), c.shown);
    EXPECT_EQ(Text(dialog, CColorDlg::kNumberEdit), c.typed);
    const std::string name = c.shown < kColorCount ? Name(theLDConfigColors[c.shown]) : "Custom color";
    EXPECT_EQ(Text(dialog, CColorDlg::kNameEdit), name);
  }
}

// A number from 512 up that the active model defines ("0 !COLOUR Sea_Green CODE 600 ...") is shown
// as the panes draw it: its swatch in the defined colour, the model's name and its number as the
// line writes it. A number the model does not define stays "Custom color" in grey.
TEST_F(ColorDialogsTest, ANumberTheModelDefinesBeyondTheTableShowsItsColourAndName) {
  REQUIRE_GUI();
  CColorTable table;
  ASSERT_EQ(table.DefineExtraColour("0 !COLOUR Sea_Green CODE 600 VALUE #20C0A0 EDGE 0"), 1);
  SetColorTableSource([&table] { return &table; });
  CColorDlg dialog(nullptr);
  dialog.state.colour = 600;
  dialog.InitDialog();
  auto* number = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CColorDlg::kNumberEdit));
  auto* swatch = dynamic_cast<CColorButton*>(dialog.FindWindow(CColorDlg::kSelected));
  ASSERT_TRUE(number && swatch);
  EXPECT_EQ(Text(dialog, CColorDlg::kNameEdit), "Sea_Green");
  EXPECT_EQ(Text(dialog, CColorDlg::kNumberEdit), "600");
  EXPECT_EQ(swatch->GetSwatchColour(), wxColour(0x20, 0xC0, 0xA0));
  number->SetValue("601");
  dialog.OnNumberEdit();
  EXPECT_EQ(Text(dialog, CColorDlg::kNameEdit), "Custom color");
  EXPECT_EQ(Text(dialog, CColorDlg::kNumberEdit), "0x00000259");
  EXPECT_EQ(swatch->GetSwatchColour(), wxColour(127, 127, 127));
  number->SetValue("600");
  ASSERT_TRUE(dialog.TransferDataFromWindow());
  EXPECT_EQ(dialog.state.colour, 600u);
}

// A number typed key by key whose prefixes read but which ends out of range: the swatch follows
// the typing, but leaving the field or OK beeps and gives back the colour from before the typing.
TEST_F(ColorDialogsTest, AnOutOfRangeNumberLeavesTheColourAsItWas) {
  REQUIRE_GUI();
  struct Case {
    uint32_t start;
    int restricted;
    const char* typed;
    const char* shownAgain;
  };
  const Case cases[] = {{0x7FFFFFF, 0, "134217728", "0x07FFFFFF"}, {15, 1, "32", "15"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    for (bool byOk : {false, true}) {
      CColorDlg dialog(nullptr);
      dialog.state.colour = c.start;
      dialog.state.restricted = c.restricted;
      dialog.InitDialog();
      auto* number = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CColorDlg::kNumberEdit));
      auto* swatch = dynamic_cast<CColorButton*>(dialog.FindWindow(CColorDlg::kSelected));
      number->Clear();
      std::string typed = c.typed;
      for (size_t n = 1; n <= typed.size(); ++n) number->SetValue(typed.substr(0, n));
      EXPECT_NE(swatch->GetColor(), c.start);  // a prefix that read is shown
      EXPECT_EQ(dialog.state.colour, c.start);
      prompt.beeps = 0;
      if (byOk) {
        EXPECT_FALSE(dialog.TransferDataFromWindow());
      } else {
        dialog.OnNumberEdit();
      }
      EXPECT_EQ(prompt.beeps, 1);
      EXPECT_EQ(dialog.state.colour, c.start);
      EXPECT_EQ(swatch->GetColor(), c.start);
      EXPECT_EQ(Text(dialog, CColorDlg::kNumberEdit), c.shownAgain);
    }
  }
}

// A component out of range is reported once, though the message box takes the focus from the
// next edit and gives it back to the bad one: never a message inside another. (The test display is
// shared with other tests, whose windows may take the focus too: each such leave is a report of
// its own, after the first one ended.)
TEST_F(ColorDialogsTest, CustomDialogReportsAComponentOutOfRangeOnce) {
  REQUIRE_GUI();
  struct CFocusTakingPrompt : CScriptedPrompt {
    std::function<void()> whileShown;
    int depth = 0, deepest = 0;
    PromptAnswer Message(const std::string& text, PromptButtons buttons, PromptIcon icon,
                         const std::string& caption) override {
      deepest = std::max(deepest, ++depth);
      PromptAnswer answer = CScriptedPrompt::Message(text, buttons, icon, caption);
      if (auto run = whileShown) run();
      --depth;
      return answer;
    }
  } focusPrompt;
  CCustomColorDlg dialog(nullptr);
  dialog.state.customMode = 1;
  dialog.state.colour = 0x2808080;
  auto loseFocus = [&dialog](int id) {
    wxFocusEvent lost(wxEVT_KILL_FOCUS, id);
    dialog.FindWindow(id)->ProcessWindowEvent(lost);
    PumpEvents(20);
  };
  // The message box's own event loop runs what the focus change queued.
  focusPrompt.whileShown = [&] {
    focusPrompt.whileShown = nullptr;
    wxFocusEvent lost(wxEVT_KILL_FOCUS, CCustomColorDlg::kMainG);
    dialog.FindWindow(CCustomColorDlg::kMainG)->ProcessWindowEvent(lost);
    static_cast<wxEvtHandler&>(dialog).ProcessPendingEvents();
  };
  size_t shownAfterTab = 0, shownAfterSecondTab = 0;
  dialog.CallAfter([&] {
    SetText(dialog, CCustomColorDlg::kMainR, "300");
    loseFocus(CCustomColorDlg::kMainR);
    shownAfterTab = focusPrompt.shown.size();
    // Left again still wrong: reported again, once.
    loseFocus(CCustomColorDlg::kMainR);
    shownAfterSecondTab = focusPrompt.shown.size();
    Press(dialog, wxID_CANCEL);
  });
  dialog.ShowModal();
  EXPECT_EQ(focusPrompt.deepest, 1);
  EXPECT_GE(shownAfterTab, 1u);
  // Left again still wrong: reported again.
  EXPECT_GT(shownAfterSecondTab, shownAfterTab);
  ASSERT_FALSE(focusPrompt.shown.empty());
  EXPECT_NE(focusPrompt.shown[0].text.find("255"), std::string::npos) << focusPrompt.shown[0].text;
}

// Each edit is bound to its own channel: a typed R, G or B changes that channel of its colour
// and no other. An edit the focus only passes through converts nothing: the HSV round trip would
// rewrite the typed channels (R 255, G 10, B 0 comes back from H, S, V with G 5).
TEST_F(ColorDialogsTest, CustomDialogKeepsEveryTypedChannel) {
  REQUIRE_GUI();
  using Id = CCustomColorDlg;
  // A dithered pair, both colours editable: main 0x321 is (0x33, 0x22, 0x11), edge 0x654 is
  // (0x66, 0x55, 0x44).
  const int channels[6] = {Id::kMainR, Id::kMainG, Id::kMainB, Id::kEdgeR, Id::kEdgeG, Id::kEdgeB};
  const int before[6] = {0x33, 0x22, 0x11, 0x66, 0x55, 0x44};
  for (int typed = 0; typed < 6; ++typed) {
    CCustomColorDlg dialog(nullptr);
    dialog.state.customMode = 1;
    dialog.state.colour = 0x4654321;
    std::string shown[6];
    dialog.CallAfter([&] {
      SetText(dialog, channels[typed], "255");
      LoseFocus(dialog, channels[typed]);
      for (int i = 0; i < 6; ++i) shown[i] = Text(dialog, channels[i]);
      Press(dialog, wxID_CANCEL);
    });
    dialog.ShowModal();
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(shown[i], std::to_string(i == typed ? 255 : before[i])) << "typed into " << typed << ", read " << i;
  }
  // Typed 255 into R of (200, 10, 0), then the focus passes through H, S and V untouched.
  CCustomColorDlg dialog(nullptr);
  dialog.state.customMode = 1;
  dialog.state.colour = 0x2C80A00;
  std::string rgb;
  dialog.CallAfter([&] {
    SetText(dialog, Id::kMainR, "255");
    for (int id : {Id::kMainR, Id::kMainH, Id::kMainS, Id::kMainV}) LoseFocus(dialog, id);
    rgb = Text(dialog, Id::kMainR) + " " + Text(dialog, Id::kMainG) + " " + Text(dialog, Id::kMainB);
    Press(dialog, wxID_OK);
  });
  ASSERT_EQ(dialog.ShowModal(), wxID_OK);
  EXPECT_EQ(rgb, "255 10 0");
  EXPECT_EQ(dialog.state.colour, 0x2FF0A00u);
}

// Return (a key of the X server) in a component edit applies what was typed and closes, as OK.
TEST_F(ColorDialogsRealKeysTest, ReturnInTheCustomDialogTakesTheTypedComponent) {
  REQUIRE_GUI();
  CCustomColorDlg dialog(nullptr);
  dialog.state.customMode = 1;
  dialog.state.colour = 0x2C80A00;
  dialog.Centre();
  bool active = false;
  dialog.CallAfter([&] {
    active = MakeActive(dialog);
    dialog.FindWindow(CCustomColorDlg::kMainR)->SetFocus();
    SetText(dialog, CCustomColorDlg::kMainR, "255");
    PumpEvents(20);
    wxUIActionSimulator().Char(WXK_RETURN);
    for (int i = 0; i < 25 && dialog.IsModal(); ++i) PumpEvents(20);
    if (dialog.IsModal()) Press(dialog, wxID_CANCEL);
  });
  const int result = dialog.ShowModal();
  if (!active) GTEST_SKIP() << "the display gives no focus to the dialog";
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(dialog.state.colour, 0x2FF0A00u);
}

TEST_F(ColorDialogsTest, LoadDefaultColorsCountsEvenAfterCancel) {
  REQUIRE_GUI();
  CColorTable table;
  table.LoadLDConfigCopy();
  SetColorTableSource([&table] { return &table; });
  prompt.Answer(PromptAnswer::Yes);
  CColorDlg dialog(nullptr);
  dialog.state.colour = 4;
  dialog.InitDialog();
  dialog.OnTableButton(CColorDlg::kLoadDefault);
  EXPECT_TRUE(table.IsShared());
  EXPECT_EQ(dialog.state.paletteChanged, 1);
}

TEST_F(ColorDialogsTest, CustomDialogOpensOnADitheredColourAndOkBuildsTheEditedOne) {
  REQUIRE_GUI();
  CCustomColorDlg dialog(nullptr);
  dialog.state.customMode = 1;
  dialog.state.colour = 0x600FF80;
  std::string r, g, b, edgeB;
  int mode = -1;
  bool nameEnabled = true;
  dialog.CallAfter([&] {
    r = Text(dialog, CCustomColorDlg::kMainR);
    g = Text(dialog, CCustomColorDlg::kMainG);
    b = Text(dialog, CCustomColorDlg::kMainB);
    edgeB = Text(dialog, CCustomColorDlg::kEdgeB);
    mode = dynamic_cast<wxChoice*>(dialog.FindWindow(CCustomColorDlg::kModeList))->GetSelection();
    nameEnabled = dialog.FindWindow(CCustomColorDlg::kNameEdit)->IsEnabled();
    SetText(dialog, CCustomColorDlg::kMainR, "0");
    Press(dialog, wxID_OK);
  });
  EXPECT_EQ(dialog.ShowModal(), wxID_OK);
  EXPECT_EQ(r + " " + g + " " + b, "255 136 0");
  EXPECT_EQ(edgeB, "255");
  EXPECT_EQ(mode, 1);
  EXPECT_FALSE(nameEnabled);
  EXPECT_EQ(dialog.state.colour, 0x600F080u);
}

TEST_F(ColorDialogsTest, DefineWritesTheSlotOnOkAndNothingOnCancel) {
  REQUIRE_GUI();
  CColorTable table;
  SetColorTableSource([&table] { return &table; });
  for (bool ok : {false, true}) {
    CCustomColorDlg dialog(nullptr);
    dialog.state.colour = 100;
    std::string name;
    dialog.CallAfter([&] {
      name = Text(dialog, CCustomColorDlg::kNameEdit);
      SetText(dialog, CCustomColorDlg::kNameEdit, "Sky");
      SetText(dialog, CCustomColorDlg::kMainR, "10");
      Press(dialog, ok ? wxID_OK : wxID_CANCEL);
    });
    EXPECT_EQ(dialog.ShowModal(), ok ? wxID_OK : wxID_CANCEL);
    EXPECT_EQ(name, Name(theLDConfigColors[100]));
    EXPECT_EQ(table.IsShared(), !ok);
    EXPECT_EQ(dialog.Defined(), ok);
  }
  EXPECT_EQ(Name(table.GetEntries()[100]), "Sky");
  EXPECT_EQ(table.GetEntries()[100].red, 10);
  EXPECT_EQ(Name(theDefaultColors[100]), Name(theLDConfigColors[100]));
}

TEST_F(ColorDialogsTest, ReleasingTheHueFieldSetsTheMainColour) {
  REQUIRE_GUI();
  CCustomColorDlg dialog(nullptr);
  dialog.state.customMode = 1;
  dialog.state.colour = 0x2808080;
  dialog.InitDialog();
  auto* field = dynamic_cast<CHSVBox*>(dialog.FindWindow(CCustomColorDlg::kMainField));
  wxSize size = field->GetClientSize();
  field->Release(size.x - 1, 0);  // hue 255, saturation 255
  EXPECT_EQ(Text(dialog, CCustomColorDlg::kMainH), "255");
  EXPECT_EQ(Text(dialog, CCustomColorDlg::kMainS), "255");
  EXPECT_EQ(Text(dialog, CCustomColorDlg::kMainV), "128");
  RgbValue rgb = HsvToRgb(255, 255, 128);
  EXPECT_EQ(Text(dialog, CCustomColorDlg::kMainR), std::to_string(rgb.red));
  EXPECT_EQ(dialog.state.colour, 0x2000000u + (rgb.red << 16) + (rgb.green << 8) + rgb.blue);
}

// Define... on colour 100 redefines the slot in the model's table and reports the change; on
// colour 40 it is not offered, since nothing would be stored.
TEST_F(ColorDialogsTest, DefineFromTheColourDialogReportsAChangedPalette) {
  REQUIRE_GUI();
  CColorTable table;
  SetColorTableSource([&table] { return &table; });
  CColorDlg dialog(nullptr);
  dialog.state.colour = 100;
  dialog.InitDialog();
  EXPECT_TRUE(dialog.FindWindow(CColorDlg::kDefine)->IsEnabled());
  wxTheApp->CallAfter([&] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<CCustomColorDlg*>(w)) {
        SetText(*d, CCustomColorDlg::kMainG, "200");
        Press(*d, wxID_OK);
      }
  });
  dialog.OnDefine();
  EXPECT_EQ(dialog.state.paletteChanged, 1);
  EXPECT_FALSE(table.IsShared());
  EXPECT_EQ(table.GetEntries()[100].green, 200);
  EXPECT_EQ(dialog.state.colour, 100u);
  SetText(dialog, CColorDlg::kNumberEdit, "40");
  dialog.OnNumberEdit();
  EXPECT_FALSE(dialog.FindWindow(CColorDlg::kDefine)->IsEnabled());
}

// The generators open the colour dialog as it is: the palette buttons work. A table replaced
// from there is reported to the program (which redraws and marks the model changed), also after
// Cancel, and the dialog that asked paints through the new table: the rotation editor kept the
// entries of a private table that "Load default colors" frees.
TEST_F(ColorDialogsTest, GeneratorColourDialogsOfferThePaletteButtons) {
  REQUIRE_GUI();
  int reported = 0;
  SetColorTableChangedHandler([&reported] { ++reported; });
  CIniFile noIni("");
  struct Case {
    const char* what;
    std::function<wxDialog*()> make;
    int button;
  };
  const Case cases[] = {
      {"rotation", [] { return new CRotationGenDlg(nullptr, GetActiveTableEntries()); }, 1368},
      {"arrow", [] { return new CArrowGenerator(nullptr); }, 1427},
      {"minifig", [&noIni] { return new CMinifigDlg(nullptr, noIni); }, kMinifigFirstColorButton},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CColorTable table;
    table.MakePrivate();
    table.GetEntries()[100].red = 1;  // not the default table's colour 100
    SetColorTableSource([&table] { return &table; });
    std::unique_ptr<wxDialog> dialog(c.make());
    if (auto* rotation = dynamic_cast<CRotationGenDlg*>(dialog.get())) {
      CRotationModel& model = rotation->GetModel();
      model.SetCell(model.GetRadius() - 1, model.GetHeight() - 1, 100);
    }
    bool editable = false;
    reported = 0;
    prompt.Answer(PromptAnswer::Yes);
    wxTheApp->CallAfter([&] {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* colours = dynamic_cast<CColorDlg*>(w)) {
          editable = colours->FindWindow(CColorDlg::kLoadDefault)->IsEnabled() &&
                     colours->FindWindow(CColorDlg::kLoadLDConfig)->IsEnabled() &&
                     colours->FindWindow(CColorDlg::kSaveDefault)->IsEnabled();
          Press(*colours, CColorDlg::kLoadDefault);
          Press(*colours, wxID_CANCEL);
        }
    });
    Press(*dialog, c.button);
    EXPECT_TRUE(editable);
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(table.IsShared());
    if (auto* editor = dynamic_cast<CRotModEdit*>(dialog->FindWindow(1365))) {
      editor->SetSize(300, 320);
      wxBitmap bitmap(editor->GetClientSize());
      {
        wxMemoryDC dc(bitmap);
        editor->Draw(dc);
      }
      const wxImage image = bitmap.ConvertToImage();
      const RotEditLayout l = ComputeRotEditLayout(300, 320, 5, 5, 20, 24);
      const int x = l.ColumnLeft(4, 5) + 3, y = l.RowTop(4, 5) + 3;
      EXPECT_EQ(image.GetRed(x, y), theDefaultColors[100].red);
    }
  }
  SetColorTableChangedHandler(nullptr);
}

class ColorBarTest : public ColorDialogsTest {
 protected:
  void SetUp() override {
    ColorDialogsTest::SetUp();
    LoadDocument(doc, "2 24 0 0 0 10 0 0\n2 24 0 0 0 0 10 0\n");
    for (int i = 0; i < 16; ++i) theSettings.ColorBarColors[i] = i;
    theSettings.ColorBarColors[5] = 300;
  }
  void TearDown() override {
    ColorDialogsTest::TearDown();
  }
  SettingsSnapshot m_barSettings;
};

TEST_F(ColorBarTest, ASwatchRecoloursTheSelectionInEditModeOnly) {
  REQUIRE_GUI();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bar", wxDefaultPosition, wxSize(500, 100));
  auto* bar = new CColorBar();
  bar->SetDocument(&doc);
  ASSERT_TRUE(bar->Create(frame, 116, "ColorBar", {385, 26}, false));
  frame->Show();
  PumpEvents(50);
  EXPECT_EQ(bar->GetButtonPrompt(CColorBar::kFirstSwatchId + 5), "Custom color");
  EXPECT_EQ(bar->GetButtonPrompt(CColorBar::kFirstSwatchId + 4), Name(theDefaultColors[4]));
  EXPECT_EQ(bar->GetButtonPrompt(1080), "");
  EXPECT_EQ(bar->GetSwatch(4)->GetName(), "CBut_4");

  Model().SelectOnly(1);
  bar->GetSwatch(4)->OnLeftDown();
  EXPECT_TRUE(bar->GetSwatch(4)->IsPressed());
  bar->GetSwatch(4)->OnLeftUp();
  EXPECT_EQ(Model().GetAt(1)->GetColor(), 4);
  EXPECT_EQ(Model().GetAt(0)->GetColor(), 24);

  // Nothing selected: the colour becomes the default of new parts.
  Model().SelectOnly(-1);
  bar->GetSwatch(2)->OnLeftDown();
  bar->GetSwatch(2)->OnLeftUp();
  EXPECT_EQ(theSettings.DefaultColor, 2u);

  // In view mode a click does nothing, not even the pressed look.
  doc.OnViewMode();
  Model().SelectOnly(0);
  bar->GetSwatch(7)->OnLeftDown();
  EXPECT_FALSE(bar->GetSwatch(7)->IsPressed());
  EXPECT_EQ(Model().GetAt(0)->GetColor(), 24);
  frame->Destroy();
  PumpEvents(20);
}

TEST_F(ColorBarTest, TheLayoutFollowsTheBarsHeight) {
  REQUIRE_GUI();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bar", wxDefaultPosition, wxSize(500, 500));
  auto* bar = new CColorBar();
  bar->SetDocument(&doc);
  ASSERT_TRUE(bar->Create(frame, 116, "ColorBar", {385, 26}, false));
  frame->Show();
  bar->SetSize(0, 0, 90, 120);
  PumpEvents(50);
  EXPECT_EQ(bar->GetSwatch(15)->GetPosition(), wxPoint(60, 60));
  // The More button, as wide as its caption, is centred below the four columns.
  EXPECT_EQ(bar->GetMoreButton()->GetPosition(), wxPoint(45 - CColorBar::MoreWidth() / 2, 80));
  bar->SetSize(0, 0, 30, 400);
  PumpEvents(50);
  EXPECT_EQ(bar->GetMoreButton()->GetLabel(), "M");
  frame->Destroy();
  PumpEvents(20);
}

// Docked at a side the bar is one column with "M" below it; floating it is two columns.
TEST_F(ColorBarTest, DockedAtASideTheBarIsOneColumn) {
  REQUIRE_GUI();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bar", wxDefaultPosition, wxSize(800, 600));
  {
    wxAuiManager aui(frame);
    auto* bar = new CColorBar();
    bar->SetDocument(&doc);
    ASSERT_TRUE(bar->Create(frame, 116, "ColorBar", {46, 189}, true));
    bar->SetHorzSize({385, 32});
    bar->AddToManager(aui, bar->MakePaneInfo("Colorbar", "Colorbar").Left());
    frame->Show();
    aui.Update();
    PumpEvents(100);
    bar->FollowPlace();
    aui.Update();
    PumpEvents(100);
    EXPECT_EQ(aui.GetPane(bar).best_size, wxSize(27, 360));
    EXPECT_EQ(bar->GetSwatch(15)->GetPosition(), wxPoint(0, 300));
    EXPECT_EQ(bar->GetMoreButton()->GetLabel(), "M");
    // Floating, a resize ends in one of the bar's shapes: made 120 high, four rows of four.
    wxAuiPaneInfo& pane = aui.GetPane(bar);
    pane.Float();
    aui.Update();
    PumpEvents(50);
    bar->FollowPlace();
    // The shapes' widths follow the More button's caption (46, 86 and 385 for the least width).
    const auto shapes = ColorBarShapes(CColorBar::MoreWidth());
    EXPECT_EQ(bar->GetFloatSize(), (BarSize{shapes[1].width, 189}));
    wxSize decor = bar->GetFloatDecoration();
    pane.FloatingSize(wxSize(60, 120) + decor);
    bar->FollowPlace();
    EXPECT_EQ(bar->GetFloatSize(), (BarSize{shapes[2].width, 110}));
    pane.FloatingSize(wxSize(420, 110) + decor);
    bar->FollowPlace();
    EXPECT_EQ(bar->GetFloatSize(), (BarSize{shapes[3].width, 26}));
    aui.UnInit();
  }
  frame->Destroy();
  PumpEvents(20);
}

// Every swatch of the bar lies whole inside the bar, and the bar whole inside its floating frame.
void ExpectWholeSwatches(CColorBar& bar, const char* when) {
  wxRect client(bar.GetClientSize());
  for (int i = 0; i < 16; ++i)
    EXPECT_TRUE(client.Contains(bar.GetSwatch(i)->GetRect())) << when << ": swatch " << i << " of " << client.width;
  wxWindow* frame = bar.GetParent();
  EXPECT_TRUE(wxRect(frame->GetClientSize()).Contains(bar.GetRect())) << when;
}

// Floating, the frame's caption, gripper and borders come on top of the bar's own size, so all
// its swatch columns show whole: at the first float, after the user resized the frame (it snaps
// to a shape), after a resize the bar did not ask for, and after docking and floating again.
// Each time the sizes settle: no size events once the frame has its size.
TEST_F(ColorBarTest, AFloatingBarShowsWholeSwatchColumnsAndSettles) {
  REQUIRE_GUI();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bar", wxDefaultPosition, wxSize(800, 600));
  {
    wxAuiManager aui(frame);
    auto* bar = new CColorBar();
    bar->SetDocument(&doc);
    ASSERT_TRUE(bar->Create(frame, 116, "ColorBar", {46, 189}, true));
    bar->SetHorzSize({385, 32});
    bar->AddToManager(aui, bar->MakePaneInfo("Colorbar", "Colorbar"));
    int sizeEvents = 0;
    bar->Bind(wxEVT_SIZE, [&sizeEvents](wxSizeEvent& event) {
      ++sizeEvents;
      event.Skip();
    });
    frame->Show();
    aui.Update();
    PumpEvents(150);
    wxAuiPaneInfo& pane = aui.GetPane(bar);
    auto settle = [&](const char* when) {
      sizeEvents = 0;
      PumpEvents(400);
      EXPECT_LT(sizeEvents, 20) << when;
      sizeEvents = 0;
      PumpEvents(300);
      EXPECT_EQ(sizeEvents, 0) << when << ": still resizing";
    };

    pane.Float();
    aui.Update();
    settle("floated");
    ASSERT_NE(pane.frame, nullptr);
    // Two columns; the frame is wide enough for its caption beside the close button, and the bar
    // fills it.
    EXPECT_EQ(bar->GetSize().y, 189);
    EXPECT_GE(bar->GetSize().x, 46);
    EXPECT_LT(bar->GetSize().x, 86);
    EXPECT_EQ(pane.frame->GetSize(), bar->GetSize() + bar->GetFloatDecoration());
    ExpectWholeSwatches(*bar, "floated");

    // The user widens the frame by 45 pixels: four columns.
    pane.FloatingSize(pane.frame->GetSize() + wxSize(45, 0));
    bar->UpdatePlace(true);
    settle("widened");
    EXPECT_EQ(bar->GetFloatSize(), (BarSize{86, 110}));
    EXPECT_EQ(bar->GetSize(), wxSize(86, 110));
    ExpectWholeSwatches(*bar, "widened");

    // A size the bar did not ask for is answered with the bar's own.
    pane.frame->SetSize(300, 60);
    settle("resized from outside");
    EXPECT_EQ(bar->GetSize(), wxSize(86, 110));
    ExpectWholeSwatches(*bar, "resized from outside");

    pane.Top().Dock();
    aui.Update();
    settle("docked");
    EXPECT_EQ(bar->GetSize(), wxSize(385, 32));
    // A double click on the docked bar floats it.
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetEventObject(bar);
    bar->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(pane.IsFloating());
    settle("floated again");
    ASSERT_NE(pane.frame, nullptr);
    EXPECT_EQ(bar->GetSize(), wxSize(86, 110));
    ExpectWholeSwatches(*bar, "floated again");
    aui.UnInit();
  }
  frame->Destroy();
  PumpEvents(20);
}

}  // namespace
