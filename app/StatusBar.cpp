#include "app/StatusBar.h"

#include <wx/frame.h>
#include <wx/utils.h>

#include <utility>

CStatusBar::CStatusBar(wxWindow* parent, wxWindowID id, long style, const wxString& name)
    : wxStatusBar(parent, id, style, name) {}

// The status bar repaints itself at once when its text changes: an unchanged text is not set.
void CStatusBar::Show0(const wxString& text) {
  if (GetStatusText(0) != text) SetStatusText(text, 0);
}

void CStatusBar::SetText(const wxString& text) {
  // A help whose button lost the pointer unseen (a modal window or a grab took the pointer's
  // leave) goes as soon as the program has something to say: the new text takes the line.
  if (m_helpShown && m_holds && !m_holds()) {
    m_helpShown = false;
    m_holds = nullptr;
  }
  if (m_helpShown)
    m_text = text;
  else
    Show0(text);
}

wxString CStatusBar::GetText() const { return m_helpShown ? m_text : GetStatusText(0); }

void CStatusBar::ShowHelp(const wxString& help, std::function<bool()> holds) {
  // From one item or button to the next the program's text stays the one under the first.
  if (!m_helpShown) m_text = GetStatusText(0);
  m_helpShown = true;
  m_holds = std::move(holds);
  Show0(help);
}

void CStatusBar::HideHelp() {
  if (!m_helpShown) return;
  m_helpShown = false;
  m_holds = nullptr;
  Show0(m_text);
}

namespace {
wxStatusBar* StatusBarOf(wxWindow* inside) {
  auto* frame = dynamic_cast<wxFrame*>(inside ? wxGetTopLevelParent(inside) : nullptr);
  return frame ? frame->GetStatusBar() : nullptr;
}
}  // namespace

void SetStatusLineText(wxWindow* inside, const wxString& text) {
  wxStatusBar* status = StatusBarOf(inside);
  if (auto* ours = dynamic_cast<CStatusBar*>(status))
    ours->SetText(text);
  else if (status && status->GetStatusText(0) != text)
    status->SetStatusText(text, 0);
}

wxString GetStatusLineText(wxWindow* inside) {
  wxStatusBar* status = StatusBarOf(inside);
  if (auto* ours = dynamic_cast<CStatusBar*>(status)) return ours->GetText();
  return status ? status->GetStatusText(0) : wxString();
}
