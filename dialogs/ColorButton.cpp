/*
 * Owner-drawn colour swatch. Painting and the caption ink both come from GetSwatchColour, which
 * looks the number up in the active table on every call. Mouse presses split by mode: with a bar
 * owner set they go to the owner, and only while it allows editing; without one, a left press
 * sends wxEVT_BUTTON. m_pressed swaps the frame's light and dark and shifts the caption by one
 * pixel. TakeFocusFromKeyboard adds key and focus handling once.
 */
#include "dialogs/ColorButton.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "config/ColorSource.h"
#include "config/ColorTable.h"

CColorButton::CColorButton(wxWindow* parent, int id, const wxSize& size, const wxString& name)
    : wxControl(parent, id, wxDefaultPosition, size, wxBORDER_NONE, wxDefaultValidator, name),
      m_size(size) {
  // wxAutoBufferedPaintDC needs the paint background style; the whole client area is painted in
  // OnPaint.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetMinSize(size);
  Bind(wxEVT_PAINT, &CColorButton::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { OnLeftDown(); });
  // A double click is handled as a second press, so each quick click acts.
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { OnLeftDown(); });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { OnLeftUp(); });
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) { OnRightDown(); });
}

void CColorButton::SetColor(uint32_t color) {
  m_color = color;
  Refresh();
}

void CColorButton::SetColorBarMode(IColorBarOwner* owner) { m_bar = owner; }

void CColorButton::SetCaption(const wxString& caption) {
  if (caption == m_caption) return;
  m_caption = caption;
  Refresh();
}

void CColorButton::TakeFocusFromKeyboard() {
  if (m_takesFocus) return;
  m_takesFocus = true;
  Bind(wxEVT_KEY_DOWN, &CColorButton::OnKeyDown, this);
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) { Refresh(); event.Skip(); });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) { Refresh(); event.Skip(); });
}

wxColour CColorButton::GetSwatchColour() const {
  ColorRGBA main{}, second{};
  // Only the main colour is shown; the second one is not used here.
  GetActiveColorRGBA(m_color, main, second);
  return wxColour(main.red, main.green, main.blue);
}

void CColorButton::OnLeftDown() {
  if (m_bar) {
    // When the bar refuses, the swatch is not marked pressed either.
    if (!m_bar->CanEditColors()) return;
    m_bar->OnSwatchPicked(*this);
  } else {
    if (m_takesFocus) SetFocus();
    SendCommand();
    // A command that ran a modal dialog took the release with it: the swatch is not left sunken.
    if (!wxGetMouseState().LeftIsDown()) {
      Refresh();
      return;
    }
  }
  m_pressed = 1;
  Refresh();
}

void CColorButton::SendCommand() {
  wxCommandEvent event(wxEVT_BUTTON, GetId());
  event.SetEventObject(this);
  ProcessWindowEvent(event);
}

void CColorButton::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  // Other keys are skipped on to default handling, so Tab navigation keeps working.
  if (key != WXK_SPACE && key != WXK_RETURN && key != WXK_NUMPAD_ENTER) {
    event.Skip();
    return;
  }
  SendCommand();
}

void CColorButton::OnLeftUp() {
  // This mirrors OnLeftDown, which never set the press in this case.
  if (m_bar && !m_bar->CanEditColors()) return;
  m_pressed = 0;
  Refresh();
}

void CColorButton::OnRightDown() {
  if (m_bar && m_bar->CanEditColors()) m_bar->OnSwatchChoose(*this);
}

void CColorButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  DrawSwatch(dc);
}

void CColorButton::DrawSwatch(wxDC& dc) {
  wxSize size = GetClientSize();
  int w = size.x, h = size.y;
  // Below 4 pixels the inner rectangles would get sizes of zero or less.
  if (w < 4 || h < 4) return;
  wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
  wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  if (m_pressed) std::swap(light, dark);
  // The 3-D frame: top and left in one colour, bottom and right in the other.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(dark));
  dc.DrawRectangle(0, 0, w, h);
  dc.SetBrush(wxBrush(light));
  // For a 30 x 30 swatch: dark fills 30 x 30, light 29 x 29 from the origin, leaving a dark strip
  // at the bottom and right; the face is 28 x 28 at (1, 1) and the colour 25 x 25 at (2, 2).
  dc.DrawRectangle(0, 0, w - 1, h - 1);
  dc.SetBrush(wxBrush(face));
  dc.DrawRectangle(1, 1, w - 2, h - 2);
  dc.SetBrush(wxBrush(GetSwatchColour()));
  dc.DrawRectangle(2, 2, w - 5, h - 5);
  DrawCaption(dc);
}

void CColorButton::DrawCaption(wxDC& dc) {
  const wxSize size = GetClientSize();
  // Dark ink on light colours, white on dark ones, by the colour's brightness.
  const wxColour colour = GetSwatchColour();
  // Weights of 3, 6 and 1 sum to 10, so the maximum is 2550 and the threshold is about half.
  // Yellow (255, 255, 0) gives 2295 and black ink; pure blue gives 255 and white ink.
  const wxColour ink = colour.Red() * 3 + colour.Green() * 6 + colour.Blue() > 1280 ? *wxBLACK : *wxWHITE;
  if (!m_caption.empty()) {
    dc.SetFont(GetFont());
    dc.SetTextForeground(ink);
    const wxSize text = dc.GetTextExtent(m_caption);
    const int offset = m_pressed ? 1 : 0;
    dc.DrawText(m_caption, (size.x - text.x) / 2 + offset, (size.y - text.y) / 2 + offset);
  }
  if (m_takesFocus && HasFocus()) {
    dc.SetPen(wxPen(ink, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The dotted focus rectangle sits 4 pixels inside the frame, over the colour.
    dc.DrawRectangle(4, 4, size.x - 9, size.y - 9);
  }
}
