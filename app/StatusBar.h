#pragma once
// The main frame's status line. Pane 0 carries the program's own text (the pointer's coordinates,
// the step count, a part's name) and, for as long as the pointer is on a menu item or a bar
// button, that item's help over it. The program's text never overwrites a help that shows: what
// it writes meanwhile is kept and comes back when the help goes, so the line is given back as the
// program left it. A help may come with a check of whether it still holds (the pointer is still on
// its button): the program's next text asks it, and the help goes at once when it no longer does.
#include <wx/statusbr.h>

#include <functional>

class CStatusBar : public wxStatusBar {
 public:
  CStatusBar(wxWindow* parent, wxWindowID id, long style, const wxString& name);

  // The program's text of pane 0: shown at once, or kept until the help goes.
  void SetText(const wxString& text);
  wxString GetText() const;
  // Shows a help over the program's text (an empty help shows an empty line, as an item
  // without help does). `holds`, when given, is asked as the program writes its text.
  void ShowHelp(const wxString& help, std::function<bool()> holds = {});
  // The program's text again; nothing when no help shows.
  void HideHelp();
  // A frame's help request (wxFrame::DoGiveHelp): shows the help or takes it away.
  void GiveHelp(const wxString& help, bool show) { show ? ShowHelp(help) : HideHelp(); }
  bool IsHelpShown() const { return m_helpShown; }

 private:
  void Show0(const wxString& text);

  bool m_helpShown = false;
  wxString m_text;  // the program's text while a help shows
  std::function<bool()> m_holds;
};

// Pane 0 of the status line of the frame `inside` belongs to (nothing when it has none): the
// program's text, under a help that may show.
void SetStatusLineText(wxWindow* inside, const wxString& text);
wxString GetStatusLineText(wxWindow* inside);
