// The GUI prompt: each kind of message box gets its buttons and icon, and each button its answer.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/defs.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "GuiTest.h"
#include "app/GtkDialogCancel.h"
#include "app/WxPrompt.h"

namespace {

TEST(WxPrompt, ButtonsAndIcons) {
  struct Case {
    PromptButtons buttons;
    PromptIcon icon;
    long style;
  } const cases[] = {
      {PromptButtons::Ok, PromptIcon::None, wxOK},
      {PromptButtons::OkCancel, PromptIcon::Exclamation, wxOK | wxCANCEL | wxICON_WARNING},
      {PromptButtons::YesNo, PromptIcon::Question, wxYES_NO | wxICON_QUESTION},
      {PromptButtons::YesNoCancel, PromptIcon::Stop, wxYES_NO | wxCANCEL | wxICON_ERROR},
      {PromptButtons::Ok, PromptIcon::Information, wxOK | wxICON_INFORMATION},
  };
  for (const Case& c : cases) EXPECT_EQ(CWxPrompt::MessageStyle(c.buttons, c.icon), c.style);
  EXPECT_EQ(CWxPrompt::AnswerOf(wxYES), PromptAnswer::Yes);
  EXPECT_EQ(CWxPrompt::AnswerOf(wxNO), PromptAnswer::No);
  EXPECT_EQ(CWxPrompt::AnswerOf(wxOK), PromptAnswer::Ok);
  EXPECT_EQ(CWxPrompt::AnswerOf(wxCANCEL), PromptAnswer::Cancel);
}

// Answers every modal dialog at once with the given id and records the message text.
class CAnswerHook : public wxModalDialogHook {
 public:
  explicit CAnswerHook(int answer) : m_answer(answer) { Register(); }
  ~CAnswerHook() override { Unregister(); }
  int Enter(wxDialog* dialog) override {
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
      text = box->GetMessage().utf8_string();
      style = box->GetMessageDialogStyle();
    }
    return m_answer;
  }
  void Exit(wxDialog*) override {}
  std::string text;
  long style = 0;

 private:
  int m_answer;
};

TEST(WxPrompt, AQuestionShowsItsTextAndReturnsTheButtonPressed) {
  REQUIRE_GUI();
  CWxPrompt prompt;
  {
    CAnswerHook hook(wxID_NO);
    EXPECT_EQ(prompt.Message("Create a new one now?", PromptButtons::YesNo, PromptIcon::Question, ""),
              PromptAnswer::No);
    EXPECT_EQ(hook.text, "Create a new one now?");
    EXPECT_TRUE(hook.style & wxYES_NO);
  }
  {
    CAnswerHook hook(wxID_YES);
    EXPECT_EQ(prompt.Message("Again?", PromptButtons::YesNo, PromptIcon::Question, ""), PromptAnswer::Yes);
  }
  prompt.BeginBusy();
  EXPECT_TRUE(wxIsBusy());
  prompt.EndBusy();
  EXPECT_FALSE(wxIsBusy());
}

// A box without a window to sit on (before the main window exists) asks for the screen's centre,
// not the corner where a window without a place goes. The box's place is read from the toolkit
// while it is shown (without a window manager, the place asked for is the place it gets), then
// the box is closed as its close button would.
TEST(WxPrompt, ABoxWithoutAParentIsCentredOnTheScreen) {
  REQUIRE_GUI();
  ASSERT_EQ(wxTheApp->GetTopWindow(), nullptr);
  using GetPair = void (*)(void*, int*, int*);
  auto position = reinterpret_cast<GetPair>(dlsym(RTLD_DEFAULT, "gtk_window_get_position"));
  auto size = reinterpret_cast<GetPair>(dlsym(RTLD_DEFAULT, "gtk_window_get_size"));
  ASSERT_TRUE(position && size);
  struct CPlaceHook : wxModalDialogHook {
    CPlaceHook() { Register(); }
    ~CPlaceHook() override { Unregister(); }
    int Enter(wxDialog* dialog) override {
      box = dialog;
      return wxID_NONE;  // shown as usual
    }
    void Exit(wxDialog*) override {}
    wxDialog* box = nullptr;
  } hook;
  wxPoint at(-1, -1);
  wxSize extent;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    void* widget = hook.box ? hook.box->GetHandle() : nullptr;
    if (!widget) return;  // not made yet: the next tick
    position(widget, &at.x, &at.y);
    size(widget, &extent.x, &extent.y);
    timer.Stop();
    CancelNativeDialog(widget);
  });
  timer.Start(50);
  CWxPrompt prompt;
  EXPECT_EQ(prompt.Message("Your current language file is either not compatible or was not found!",
                           PromptButtons::Ok, PromptIcon::Information, ""),
            PromptAnswer::Cancel);
  const wxSize screen = wxGetDisplaySize();
  ASSERT_GT(extent.x, 0);
  EXPECT_NEAR(at.x + extent.x / 2, screen.x / 2, 2) << at.x << " " << extent.x;
  EXPECT_NEAR(at.y + extent.y / 2, screen.y / 2, 2) << at.y << " " << extent.y;
}

}  // namespace
