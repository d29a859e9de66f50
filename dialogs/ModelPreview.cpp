/*
 * Turns window events into calls on CModelPreviewState and paints what the renderer produced.
 * Preview asks the state to render into the renderer's image and converts that image to m_picture.
 * A left press that the state accepts takes the mouse, and motion re-renders without a refit.
 * Button up or a lost capture ends the drag with a refit and queues wxEVT_MODEL_PREVIEW_VIEW to
 * the parent. m_picture is dropped whenever the model changes or the view is invalidated, so a
 * stale image is never painted.
 */
#include "dialogs/ModelPreview.h"

#include <wx/arrstr.h>
#include <wx/dcclient.h>

#include "dialogs/DibBitmap.h"

wxDEFINE_EVENT(wxEVT_MODEL_PREVIEW_VIEW, wxCommandEvent);

CModelPreview::CModelPreview(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxWindow(parent, id, wxDefaultPosition, size, wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE,
               "ModelPreview") {
  SetMinSize(size);
  Bind(wxEVT_PAINT, &CModelPreview::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CModelPreview::OnLeftDown, this);
  Bind(wxEVT_MOTION, &CModelPreview::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CModelPreview::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CModelPreview::OnCaptureLost, this);
}

CModelPreview::~CModelPreview() {
  // Releasing a capture left over from an unfinished drag keeps it from outliving the window.
  if (HasCapture()) ReleaseMouse();
}

void CModelPreview::SetModel(CQvFile* model) {
  m_state.SetModel(model);
  m_picture = wxBitmap();
}

void CModelPreview::SetView(const CMatrix3& base, const CMatrix3& current) {
  m_state.SetView(base, current);
  Preview(true);
}

void CModelPreview::SetPerspective(bool on) {
  m_state.SetPerspective(on);
  Preview(true);
}

void CModelPreview::Preview(bool refit) {
  const wxSize size = GetClientSize();
  // When Render reports no new image, the old picture and the screen stay unchanged.
  if (!m_state.Render(m_renderer, size.x, size.y, refit)) return;
  // A blank state yields an invalid bitmap, which OnPaint skips.
  m_picture = m_state.IsBlank() ? wxBitmap() : DibToBitmap(m_renderer.GetImage());
  m_renderer.ClearImageDirty();
  // The background is not erased because OnPaint clears the area itself.
  Refresh(false);
}

void CModelPreview::Invalidate() {
  m_state.Invalidate();
  m_picture = wxBitmap();
  Refresh();
}

void CModelPreview::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // Not rendered: the area looks as the dialog behind it.
  if (!m_state.IsRendered() && m_hint.empty()) {
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    return;
  }
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (m_picture.IsOk() && m_state.IsRendered()) dc.DrawBitmap(m_picture, 0, 0);
  if (m_hint.empty()) return;
  dc.SetTextForeground(wxColour(160, 0, 0));
  dc.SetFont(GetFont());
  // Wrapped by words to the window's width, centred.
  const int width = GetClientSize().x - 16;
  wxString wrapped, line;
  // Greedy wrap: a word joins the line unless the line is nonempty and the result would be too
  // wide. If "no model" fits and "no model loaded" does not, "loaded" starts the next line. A
  // single word wider than the window stays alone on its line.
  for (const wxString& word : wxSplit(m_hint, ' ')) {
    const wxString next = line.empty() ? word : line + " " + word;
    if (!line.empty() && dc.GetTextExtent(next).x > width) {
      wrapped += line + "\n";
      line = word;
    } else {
      line = next;
    }
  }
  wrapped += line;
  dc.DrawLabel(wrapped, wxRect(GetClientSize()).Deflate(8), wxALIGN_CENTER);
}

void CModelPreview::SetHint(const wxString& hint) {
  if (hint == m_hint) return;
  m_hint = hint;
  Refresh();
}

void CModelPreview::OnLeftDown(wxMouseEvent& event) {
  if (!m_state.ButtonDown(event.GetX(), event.GetY())) {
    event.Skip();
    return;
  }
  // A window that is not on screen cannot take the mouse (GTK refuses).
  if (!HasCapture() && IsShownOnScreen()) CaptureMouse();
  Preview(false);
}

void CModelPreview::OnMotion(wxMouseEvent& event) {
  const wxSize size = GetClientSize();
  // During a drag the view turns without a refit; the refit comes once, in EndDrag.
  if (m_state.MouseMove(event.GetX(), event.GetY(), event.ShiftDown(), size.x, size.y)) Preview(false);
}

void CModelPreview::OnLeftUp(wxMouseEvent& event) {
  // The mouse is freed before the state is asked, so the capture ends even when no drag was
  // running.
  if (HasCapture()) ReleaseMouse();
  if (!m_state.ButtonUp()) {
    event.Skip();
    return;
  }
  EndDrag();
}

void CModelPreview::OnCaptureLost(wxMouseCaptureLostEvent&) {
  if (m_state.CaptureLost()) EndDrag();
}

void CModelPreview::EndDrag() {
  Preview(true);
  // The event is queued rather than sent, so the parent reads GetView after this handler returns.
  // The control's id lets the parent tell several previews apart.
  auto* notice = new wxCommandEvent(wxEVT_MODEL_PREVIEW_VIEW, GetId());
  notice->SetEventObject(this);
  wxQueueEvent(GetParent(), notice);
}
