#include "app/BarPrompts.h"

#include <wx/aui/aui.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "app/GtkToolTips.h"
#include "app/StatusBar.h"

namespace {
// The prompt for a point of a prompting window's client area; none off its buttons.
using PromptAt = std::function<std::optional<wxString>(const wxPoint&)>;

struct Source {
  wxWindow* window;
  PromptAt at;
};
// Every prompting window, for as long as it lives.
std::vector<Source> g_sources;

// The window whose prompt the status line shows: one at a time in the whole program. Only that
// window takes its prompt away again, so a bar the pointer left late (its leave coming after the
// next bar's first motion) cannot take away the next bar's prompt.
wxWeakRef<wxWindow> g_prompting;

const Source* SourceOf(const wxWindow* window) {
  auto it = std::find_if(g_sources.begin(), g_sources.end(), [window](const Source& s) { return s.window == window; });
  return it == g_sources.end() ? nullptr : &*it;
}

wxFrame* PromptFrame(wxWindow* bar) {
  wxWindow* top = wxGetTopLevelParent(bar);
  // A floating bar's frame has no status line: the frame that manages the bar has.
  if (auto* floating = dynamic_cast<wxAuiFloatingFrame*>(top))
    top = floating->GetOwnerManager() ? floating->GetOwnerManager()->GetManagedWindow() : nullptr;
  return dynamic_cast<wxFrame*>(top);
}

// A modal window holds the pointer: no window behind it prompts.
bool ModalShown() {
  return std::any_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), [](wxWindow* w) {
    auto* dialog = dynamic_cast<wxDialog*>(w);
    return dialog && dialog->IsModal();
  });
}

// The prompt of the window for where the pointer really is now, asked of the X server: the
// window's enter and leave do not tell when a modal window or a grab held the pointer meanwhile.
std::optional<wxString> PromptUnderPointer(const Source& s, const wxPoint& screen) {
  if (!s.window->IsShownOnScreen()) return std::nullopt;
  return s.at(s.window->ScreenToClient(screen));
}

// When the pointer was last found on the prompting window's button (a round trip to the X
// server): a burst of the program's texts asks once.
std::chrono::steady_clock::time_point g_heldAt;

// Asked by the status line as the program writes its text over a prompt.
bool PromptHolds() {
  const Source* s = SourceOf(g_prompting.get());
  const auto now = std::chrono::steady_clock::now();
  if (s && now - g_heldAt < std::chrono::milliseconds(50)) return true;
  if (s && !ModalShown() && PromptUnderPointer(*s, wxGetMousePosition())) {
    g_heldAt = now;
    return true;
  }
  g_prompting = nullptr;
  return false;
}

void FollowActivation(wxWindow* top);

void ShowPrompt(wxWindow& from, const wxString& help) {
  wxFrame* frame = PromptFrame(&from);
  if (!frame || !frame->GetStatusBar()) return;
  g_prompting = &from;
  g_heldAt = {};
  FollowActivation(wxGetTopLevelParent(&from));
  if (auto* status = dynamic_cast<CStatusBar*>(frame->GetStatusBar()))
    status->ShowHelp(help, PromptHolds);
  else
    frame->DoGiveHelp(help, true);
}

void HidePrompt(wxWindow& from) {
  if (g_prompting.get() != &from) return;
  g_prompting = nullptr;
  wxFrame* frame = PromptFrame(&from);
  if (!frame || !frame->GetStatusBar()) return;
  if (auto* status = dynamic_cast<CStatusBar*>(frame->GetStatusBar()))
    status->HideHelp();
  else
    frame->DoGiveHelp(wxString(), false);
}

void HideAnyPrompt() {
  if (wxWindow* w = g_prompting.get()) HidePrompt(*w);
}

// The window's prompt for a point of its client area.
void Follow(wxWindow& window, const wxPoint& point) {
  const Source* s = SourceOf(&window);
  std::optional<wxString> help = s ? s->at(point) : std::nullopt;
  if (help)
    ShowPrompt(window, *help);
  else
    HidePrompt(window);
}

// When the program has the pointer again: the prompt of the button it is on, or none.
void Recheck() {
  if (ModalShown()) return;
  const wxPoint screen = wxGetMousePosition();
  for (const Source& s : g_sources)
    if (std::optional<wxString> help = PromptUnderPointer(s, screen)) {
      ShowPrompt(*s.window, *help);
      return;
    }
  HideAnyPrompt();
}

// A top-level window that is no longer the active one has lost the pointer to another (a dialog
// of its own, another program); once active again, it looks where the pointer is.
void FollowActivation(wxWindow* top) {
  static std::vector<wxWeakRef<wxWindow>> followed;
  std::erase_if(followed, [](const wxWeakRef<wxWindow>& w) { return !w; });
  if (!top || std::any_of(followed.begin(), followed.end(), [top](const auto& w) { return w.get() == top; }))
    return;
  followed.emplace_back(top);
  top->Bind(wxEVT_ACTIVATE, [top](wxActivateEvent& event) {
    event.Skip();
    if (event.GetActive())
      Recheck();
    else if (wxWindow* w = g_prompting.get(); w && wxGetTopLevelParent(w) == top)
      HidePrompt(*w);
  });
}

// Every modal dialog takes the pointer from the windows behind it: their leave never comes, and
// their tool tips would stay over the dialog.
class CModalWatch : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* dialog) override {
    HideAnyPrompt();
    m_modal.emplace_back(dialog);
    KeepToolTipsTo(dialog->GetHandle());
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override {
    std::erase_if(m_modal, [dialog](const wxWeakRef<wxDialog>& d) { return !d || d.get() == dialog; });
    KeepToolTipsTo(m_modal.empty() ? nullptr : m_modal.back()->GetHandle());
    Recheck();
  }

 private:
  std::vector<wxWeakRef<wxDialog>> m_modal;  // the modal dialogs running, the latest last
};

void AddSource(wxWindow& window, PromptAt at) {
  // Watches as long as wx keeps modal hooks: wx forgets them all at its clean-up.
  [[maybe_unused]] static CModalWatch* const watch = [] {
    auto* hook = new CModalWatch;
    hook->Register();
    return hook;
  }();
  g_sources.push_back({&window, std::move(at)});
  window.Bind(wxEVT_DESTROY, [&window](wxWindowDestroyEvent& event) {
    event.Skip();
    std::erase_if(g_sources, [&window](const Source& s) { return s.window == &window; });
  });
}

bool IsButton(const wxAuiToolBarItem* item) {
  return item && (item->GetKind() == wxITEM_NORMAL || item->GetKind() == wxITEM_CHECK ||
                  item->GetKind() == wxITEM_RADIO);
}
}  // namespace

void ShowToolBarPrompts(wxAuiToolBar& bar) {
  AddSource(bar, [&bar](const wxPoint& p) -> std::optional<wxString> {
    const wxAuiToolBarItem* item = bar.GetClientRect().Contains(p) ? bar.FindToolByPosition(p.x, p.y) : nullptr;
    if (!IsButton(item)) return std::nullopt;
    return item->GetLongHelp();
  });
  // The bar handles the pointer itself too (hot buttons, tool tips): every event goes on to it.
  // A button held down keeps the pointer's events while it is dragged off the bar.
  auto follow = [&bar](wxMouseEvent& event) {
    event.Skip();
    Follow(bar, event.GetPosition());
  };
  bar.Bind(wxEVT_ENTER_WINDOW, follow);
  bar.Bind(wxEVT_MOTION, follow);
  bar.Bind(wxEVT_LEAVE_WINDOW, [&bar](wxMouseEvent& event) {
    event.Skip();
    HidePrompt(bar);
  });
}

void ShowButtonPrompt(wxWindow& button, std::function<wxString()> prompt) {
  AddSource(button, [&button, prompt](const wxPoint& p) -> std::optional<wxString> {
    if (!wxRect(button.GetSize()).Contains(p)) return std::nullopt;
    return prompt();
  });
  auto follow = [&button](wxMouseEvent& event) {
    event.Skip();
    Follow(button, event.GetPosition());
  };
  for (const auto& type : {wxEVT_ENTER_WINDOW, wxEVT_MOTION, wxEVT_LEAVE_WINDOW}) button.Bind(type, follow);
  // A disabled button gets no pointer events at all: its parent sees the pointer leave onto it
  // and come back from it.
  if (wxWindow* parent = button.GetParent())
    for (const auto& type : {wxEVT_ENTER_WINDOW, wxEVT_MOTION, wxEVT_LEAVE_WINDOW})
      parent->Bind(type, [weak = wxWeakRef<wxWindow>(&button)](wxMouseEvent& event) {
        event.Skip();
        if (wxWindow* b = weak.get()) Follow(*b, event.GetPosition() - b->GetPosition());
      });
}
