#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "GuiTest.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/ProgressDlg.h"
#include "dialogs/ZoomFactDlg.h"
#include "support/ScriptedPrompt.h"

namespace {

TEST(ProgressDlg, PercentText) {
  struct Case {
    int pos, lower, upper;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, 100, "0%"},    {42, 0, 100, "42%"},  {100, 0, 100, "100%"}, {150, 0, 100, "50%"},
      {200, 0, 100, "0%"},  {5, 0, 10, "50%"},    {10, 0, 10, "100%"},   {15, 10, 20, "50%"},
      {1, 0, 3, "33%"},     {7, 7, 7, "0%"},      {0, 0, 1, "0%"},       {1, 0, 1, "100%"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProgressPercentText(c.pos, c.lower, c.upper), c.text) << c.pos << " in " << c.lower << ".." << c.upper;
}

// The field exchanges the zoom factor itself (screen pixels per model unit), from 0.0001 to 1000
// inclusive: every zoom a pane reaches can be typed. What is refused shows the range.
TEST(ZoomFactDlg, TakesAFactorFromATenThousandthToAThousand) {
  REQUIRE_GUI();
  CScriptedPrompt prompt;
  const std::pair<const char*, double> cases[] = {
      {"1000", 1000.0}, {"0.0001", 0.0001}, {"6.75", 6.75},  {" 2.5 ", 2.5},  {"1e2", 100.0},
      {"0.00005", -1},  {"1001", -1},       {"0", -1},       {"-1", -1},     {"", -1},
      {"abc", -1},      {"1,5", -1},        {"75%", -1},     {"nan", -1}};
  for (auto [text, factor] : cases) {
    CZoomFactDlg dlg(nullptr);
    dlg.m_zoomFactor = 3.0;
    ASSERT_TRUE(dlg.TransferDataToWindow());
    auto* edit = dynamic_cast<wxTextCtrl*>(dlg.FindWindow("ZoomFactor"));
    ASSERT_NE(edit, nullptr);
    edit->ChangeValue(text);
    const size_t messages = prompt.shown.size();
    EXPECT_EQ(dlg.TransferDataFromWindow(), factor > 0) << text;
    EXPECT_EQ(dlg.m_zoomFactor, factor > 0 ? factor : 3.0) << text;
    EXPECT_EQ(prompt.shown.size(), messages + (factor > 0 ? 0 : 1)) << text;
  }
  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_NE(prompt.shown.back().text.find("1000"), std::string::npos) << prompt.shown.back().text;
}

// The field shows the factor as it is, and a field left as it was filled hands back exactly the
// zoom it was given, also one its 15 digits do not hold (Zoom Out's two thirds) and one beyond the
// range that a preset may set.
TEST(ZoomFactDlg, ShowsTheFactorAndKeepsAnUntouchedOneExactly) {
  REQUIRE_GUI();
  const std::pair<double, const char*> cases[] = {
      {1.0, "1"},   {6.75, "6.75"},  {2.0 / 3.0, "0.666666666666667"}, {0.001, "0.001"},
      {1000, "1000"}, {4.0 / 1.5 / 1.5 / 1.5, "1.18518518518519"},    {1500, "1500"}};
  for (auto [factor, text] : cases) {
    CZoomFactDlg dlg(nullptr);
    dlg.m_zoomFactor = factor;
    ASSERT_TRUE(dlg.TransferDataToWindow());
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dlg.FindWindow(1108))->GetValue(), text) << factor;
    ASSERT_TRUE(dlg.TransferDataFromWindow()) << factor;
    EXPECT_EQ(dlg.m_zoomFactor, factor) << text;
  }
}

TEST(ProgressDlg, DisablesItsOwnerAndCancelOnlySetsTheFlag) {
  REQUIRE_GUI();
  auto* owner = new wxFrame(nullptr, wxID_ANY, "owner");
  owner->Show();
  {
    auto* dlg = new CProgressDlg();
    ASSERT_TRUE(dlg->Create(owner));
    EXPECT_FALSE(owner->IsEnabled());
    EXPECT_EQ(dlg->GetTitle(), "Progress");
    EXPECT_EQ(dlg->GetPercentText(), " 0 %");
    dlg->SetRange(0, 10);
    dlg->SetStep(3);
    EXPECT_EQ(dlg->StepIt(), 0);
    EXPECT_EQ(dlg->GetPercentText(), "30%");
    dlg->SetPos(10);
    EXPECT_EQ(dlg->GetPercentText(), "100%");
    EXPECT_FALSE(dlg->CheckCancel());
    wxCommandEvent press(wxEVT_BUTTON, wxID_CANCEL);
    dlg->OnCancel(press);
    dlg->OnCancel(press);
    EXPECT_TRUE(dlg->CheckCancel());
    EXPECT_TRUE(dlg->IsShown());  // the caller decides when the window goes
    delete dlg;
  }
  EXPECT_TRUE(owner->IsEnabled());
  owner->Destroy();
  PumpEvents(20);
}

TEST(ProgressDlg, CallsLetWaitingEventsRunAndTheButtonCancels) {
  REQUIRE_GUI();
  auto* owner = new wxFrame(nullptr, wxID_ANY, "owner");
  owner->Show();
  auto* dlg = new CProgressDlg();
  ASSERT_TRUE(dlg->Create(owner));
  int ran = 0;
  owner->CallAfter([&] { ++ran; });
  EXPECT_FALSE(dlg->CheckCancel());
  EXPECT_EQ(ran, 1);
  owner->CallAfter([&] { ++ran; });
  dlg->SetPos(50);
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(dlg->GetPercentText(), "50%");
  // A click on Cancel as the button sends it.
  wxWindow* cancel = dlg->FindWindow(wxID_CANCEL);
  ASSERT_NE(cancel, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
  click.SetEventObject(cancel);
  cancel->GetEventHandler()->ProcessEvent(click);
  EXPECT_TRUE(dlg->CheckCancel());
  delete dlg;
  EXPECT_TRUE(owner->IsEnabled());
  owner->Destroy();
  PumpEvents(20);
}

TEST(ProgressDlg, OwnerDisabledBeforeStaysDisabled) {
  REQUIRE_GUI();
  auto* owner = new wxFrame(nullptr, wxID_ANY, "owner");
  owner->Show();
  owner->Enable(false);
  auto* dlg = new CProgressDlg(0);
  ASSERT_TRUE(dlg->Create(owner));
  delete dlg;
  EXPECT_FALSE(owner->IsEnabled());
  owner->Destroy();
  PumpEvents(20);
}

TEST(ZoomFactDlg, DefaultButtonAndTransfer) {
  REQUIRE_GUI();
  CZoomFactDlg dlg(nullptr);
  dlg.m_zoomFactor = 2.5;
  ASSERT_TRUE(dlg.TransferDataToWindow());
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dlg.FindWindow(1108))->GetValue(), "2.5");
  ASSERT_TRUE(dlg.TransferDataFromWindow());
  EXPECT_EQ(dlg.m_zoomFactor, 2.5);
  wxCommandEvent press(wxEVT_BUTTON, 1156);
  press.SetEventObject(dlg.FindWindow(1156));
  dlg.FindWindow(1156)->GetEventHandler()->ProcessEvent(press);
  EXPECT_EQ(dlg.m_zoomFactor, 1.0);
  EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dlg.FindWindow(1108))->GetValue(), "1");
  ASSERT_TRUE(dlg.TransferDataFromWindow());
  EXPECT_EQ(dlg.m_zoomFactor, 1.0);
  // The label names the range the field takes (the bounds TakesAFactorFromATenThousandthToAThousand
  // checks), not a percentage it does not take.
  bool labelled = false;
  for (wxWindow* child : dlg.GetChildren())
    if (auto* text = dynamic_cast<wxStaticText*>(child))
      labelled |= text->GetLabel() == "Zoom factor 0.0001 to 1000 (1 = 100%):";
  EXPECT_TRUE(labelled);
}

// Return in the factor field ends the dialog as OK does: GTK hands the key to the dialog's
// default button, which must be OK.
TEST(ZoomFactDlg, ReturnInTheFieldPressesOk) {
  REQUIRE_GUI();
  CZoomFactDlg dlg(nullptr);
  ASSERT_NE(dlg.FindWindow(wxID_OK), nullptr);
  EXPECT_EQ(dlg.GetDefaultItem(), dlg.FindWindow(wxID_OK));
}

TEST(AboutDlg, ShowsTheVersionTitle) {
  REQUIRE_GUI();
  CAboutDlg dlg(nullptr, "Plandor Version 9.9");
  wxWindow* text = dlg.FindWindow(1238);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetLabel(), "Plandor Version 9.9");
  EXPECT_EQ(dlg.GetTitle(), "About Plandor");
}

}  // namespace
