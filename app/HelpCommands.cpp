/*
 * Opens the help window and works out which page fits what the user is looking at. One help dialog
 * is kept through a weak reference, and WinHelp makes it or reuses it. HelpIdOfWindow turns a
 * window and a screen point into a page id. FilterHelpEvent handles context mode, which the
 * context-help command or Shift+F1 starts: the cursor becomes a question mark until the next
 * click, which names the page, or until Escape. It also handles F1 in dialogs, and returns true
 * for each event it has used up.
 */
#include "app/HelpCommands.h"

#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/bookctrl.h>
#include <wx/cursor.h>
#include <wx/propdlg.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "app/CommandMap.h"
#include "app/CommandTable.h"
#include "app/MainFrame.h"
#include "config/HelpPages.h"
#include "config/HelpTopics.h"
#include "config/Settings.h"
#include "dialogs/HelpDialog.h"

namespace {

constexpr int kContextHelp = 57669;
constexpr int kHelpF1 = 57670;

// Reads as null once the dialog is destroyed, and WinHelp then makes a new one.
wxWeakRef<CHelpDialog> theHelpWindow;
// True from the start of context help until the next mouse button press or Escape; FilterHelpEvent
// checks it first.
bool theContextMode = false;
// Filled by SetHelpRoots; while it is empty, DefaultHelpRoots is used.
std::vector<std::string> theHelpRoots;

CHelpPages CurrentHelpPages() {
  return CHelpPages(theHelpRoots.empty() ? DefaultHelpRoots() : theHelpRoots,
                    GetHelpLanguage(theSettings.LanguageList, theSettings.LanguageIndex));
}

// The page of the main window: the mode it is in.
uint32_t MainWindowHelpId() {
  // Without a main frame, mode 1 is assumed, which gives the edit mode's page.
  int mode = theMainFrame ? theMainFrame->GetEditMode() : 1;
  return kHelpIdCommand + static_cast<uint32_t>(mode == 0 ? cmd::kViewMode : cmd::kEditMode);
}

void StartContextMode() {
  theContextMode = true;
  // wxSetCursor sets the cursor for the whole program, so it stays the question arrow until
  // EndContextMode resets it with wxNullCursor.
  wxSetCursor(wxCursor(wxCURSOR_QUESTION_ARROW));
}

void EndContextMode() {
  theContextMode = false;
  wxSetCursor(wxNullCursor);
}

}  // namespace

void SetHelpRoots(std::vector<std::string> roots) { theHelpRoots = std::move(roots); }

CHelpDialog* GetHelpWindow() { return theHelpWindow.get(); }

bool InContextHelpMode() { return theContextMode; }

void WinHelp(uint32_t helpId, int command, bool modal) {
  if (!theHelpWindow) {
    // A quit request with no help window makes none.
    if (command == kHelpQuit) return;
    // The main frame when there is one, else the application's top window, else no parent at all.
    wxWindow* parent = theMainFrame ? static_cast<wxWindow*>(theMainFrame)
                       : wxTheApp   ? wxTheApp->GetTopWindow()
                                    : nullptr;
    theHelpWindow = new CHelpDialog(parent, CurrentHelpPages());
  } else {
    // The language may have changed since the window was made.
    CHelpPages pages = CurrentHelpPages();
    // Only a change of folder replaces the pages, as after a switch of help language; the same
    // folder leaves them alone.
    if (pages.GetFolder() != theHelpWindow->GetPages().GetFolder()) theHelpWindow->SetPages(std::move(pages));
  }
  if (modal)
    theHelpWindow->ShowHelpModal(helpId, command);
  else
    theHelpWindow->ShowHelp(helpId, command);
}

uint32_t HelpIdOfWindow(wxWindow* window, const wxPoint& screenPoint) {
  // Inside a dialog: the dialog's page (its controls' ids are its own, not commands).
  wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
  // A property sheet gives the page of the tab on show, so each tab can have its own page. With no
  // page on show, the next line uses the sheet's own id.
  if (auto* sheet = dynamic_cast<wxPropertySheetDialog*>(top))
    if (wxWindow* page = sheet->GetBookCtrl() ? sheet->GetBookCtrl()->GetCurrentPage() : nullptr)
      return kHelpIdDialog + static_cast<uint32_t>(page->GetId());
  if (dynamic_cast<wxDialog*>(top)) return kHelpIdDialog + static_cast<uint32_t>(top->GetId());
  // Climbs from the clicked window up to its top-level window, not including it; the first tool
  // under the point, or the first window id that has a help topic, decides the page.
  for (wxWindow* w = window; w && !w->IsTopLevel(); w = w->GetParent()) {
    if (auto* aui = dynamic_cast<wxAuiToolBar*>(w)) {
      // Tools are not windows, so the tool is found from the screen point converted into the bar's
      // own coordinates.
      wxPoint p = aui->ScreenToClient(screenPoint);
      if (wxAuiToolBarItem* tool = aui->FindToolByPosition(p.x, p.y))
        if (tool->GetId() > 0) return kHelpIdCommand + static_cast<uint32_t>(FromWxId(tool->GetId()));
    }
    if (auto* bar = dynamic_cast<wxToolBar*>(w)) {
      wxPoint p = bar->ScreenToClient(screenPoint);
      if (wxToolBarToolBase* tool = bar->FindToolForPosition(p.x, p.y))
        if (tool->GetId() > 0) return kHelpIdCommand + static_cast<uint32_t>(FromWxId(tool->GetId()));
    }
    // A button or slot of the main window that runs a command (the colour bar's slots).
    int id = w->GetId();
    // Only ids that have a help topic count, so an ordinary control is passed over and its parent
    // is tried.
    if (id > 0 && FindHelpTopic(kHelpIdCommand + static_cast<uint32_t>(FromWxId(id))))
      return kHelpIdCommand + static_cast<uint32_t>(FromWxId(id));
  }
  // Nothing matched, so the page of the main window's current mode is given.
  return MainWindowHelpId();
}

void BindHelpCommands(CCommandMap& commands) {
  commands.Set(
      cmd::kHelpTopics, [] { WinHelp(0, kHelpContents); }, CCommandMap::Always);
  commands.Set(
      kHelpF1,
      [] {
        // The focused window together with the pointer's position picks the page, so a toolbar
        // tool under the pointer names it; with no focus, the main window's page is given.
        wxWindow* focus = wxWindow::FindFocus();
        WinHelp(focus ? HelpIdOfWindow(focus, wxGetMousePosition()) : MainWindowHelpId(), kHelpContext);
      },
      CCommandMap::Always);
  commands.Set(
      kContextHelp,
      [] { StartContextMode(); },
      CCommandMap::Always);
}

bool FilterHelpEvent(wxEvent& event) {
  wxEventType type = event.GetEventType();
  if (theContextMode) {
    // Any button ends the mode, but only a left click outside the help window asks for a page; the
    // other buttons just cancel it.
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN) {
      auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
      EndContextMode();
      // A click in the help window itself asks for nothing.
      if (type != wxEVT_LEFT_DOWN || !window || wxGetTopLevelParent(window) == theHelpWindow.get())
        return true;
      auto& mouse = static_cast<wxMouseEvent&>(event);
      // A modal dialog's modality would keep the help window from taking input.
      auto* dialog = dynamic_cast<wxDialog*>(wxGetTopLevelParent(window));
      // The event's position is in the clicked window's client coordinates, and the toolbar lookup
      // needs screen coordinates.
      WinHelp(HelpIdOfWindow(window, window->ClientToScreen(mouse.GetPosition())), kHelpContext,
              dialog && dialog->IsModal());
      // Consumed, so the clicked control does not act on the click as well.
      return true;
    }
    if (type == wxEVT_CHAR_HOOK && static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE) {
      EndContextMode();
      return true;
    }
    // Button releases during the mode go on to their windows untouched.
    if (type == wxEVT_LEFT_UP || type == wxEVT_RIGHT_UP || type == wxEVT_MIDDLE_UP) return false;
  }
  // F1 in a dialog: the dialog's page; Shift+F1: the page of what is clicked next (the main
  // window's keys are commands of their own).
  if (type == wxEVT_CHAR_HOOK) {
    auto& key = static_cast<wxKeyEvent&>(event);
    // Exactly Shift: Ctrl+Shift+F1 or Alt+F1 fail this and, since they have modifiers, are left to
    // others.
    const bool shift = key.GetModifiers() == wxMOD_SHIFT;
    if (key.GetKeyCode() != WXK_F1 || (key.HasAnyModifiers() && !shift)) return false;
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    auto* dialog = dynamic_cast<wxDialog*>(top);
    // F1 outside a dialog, or in the help window itself, is left to go on.
    if (!dialog || top == theHelpWindow.get()) return false;
    if (shift)
      StartContextMode();
    else
      WinHelp(HelpIdOfWindow(window, wxGetMousePosition()), kHelpContext, dialog->IsModal());
    return true;
  }
  // Every other event goes on to its window.
  return false;
}
