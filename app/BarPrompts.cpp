#include "app/BarPrompts.h"

#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace {
// The window whose prompt the status line shows: one at a time in the whole program. Only that
// window takes its prompt away again, so a bar the pointer left late (its leave coming after the
// next bar's first motion) cannot take away the next bar's prompt.
wxWeakRef<wxWindow> g_prompting;

wxFrame* PromptFrame(wxWindow* bar) {
  wxWindow* top = wxGetTopLevelParent(bar);
  // A floating bar's frame has no status line: the frame that manages the bar has.
  if (auto* floating = dynamic_cast<wxAuiFloatingFrame*>(top))
    top = floating->GetOwnerManager() ? floating->GetOwnerManager()->GetManagedWindow() : nullptr;
  return dynamic_cast<wxFrame*>(top);
}

void ShowPrompt(wxWindow& from, const wxString& help) {
  wxFrame* frame = PromptFrame(&from);
  if (!frame || !frame->GetStatusBar()) return;
  g_prompting = &from;
  frame->DoGiveHelp(help, true);
}

void HidePrompt(wxWindow& from) {
  if (g_prompting.get() != &from) return;
  g_prompting = nullptr;
  if (wxFrame* frame = PromptFrame(&from); frame && frame->GetStatusBar())
    frame->DoGiveHelp(wxString(), false);
}

bool IsButton(const wxAuiToolBarItem* item) {
  return item && (item->GetKind() == wxITEM_NORMAL || item->GetKind() == wxITEM_CHECK ||
                  item->GetKind() == wxITEM_RADIO);
}
}  // namespace

void ShowToolBarPrompts(wxAuiToolBar& bar) {
  // The bar handles the pointer itself too (hot buttons, tool tips): every event goes on to it.
  auto follow = [&bar](wxMouseEvent& event) {
    event.Skip();
    const wxPoint p = event.GetPosition();
    // A button held down keeps the pointer's events while it is dragged off the bar.
    const wxAuiToolBarItem* item =
        bar.GetClientRect().Contains(p) ? bar.FindToolByPosition(p.x, p.y) : nullptr;
    if (IsButton(item))
      ShowPrompt(bar, item->GetLongHelp());
    else
      HidePrompt(bar);
  };
  bar.Bind(wxEVT_ENTER_WINDOW, follow);
  bar.Bind(wxEVT_MOTION, follow);
  bar.Bind(wxEVT_LEAVE_WINDOW, [&bar](wxMouseEvent& event) {
    event.Skip();
    HidePrompt(bar);
  });
}

void ShowButtonPrompt(wxWindow& button, std::function<wxString()> prompt) {
  button.Bind(wxEVT_ENTER_WINDOW, [&button, prompt](wxMouseEvent& event) {
    event.Skip();
    ShowPrompt(button, prompt());
  });
  button.Bind(wxEVT_LEAVE_WINDOW, [&button](wxMouseEvent& event) {
    event.Skip();
    HidePrompt(button);
  });
}
