#include "app/SizeableCtrlBar.h"

#include <wx/aui/dockart.h>
#include <wx/aui/floatpane.h>
#include <wx/utils.h>

#include <algorithm>
#include <utility>

#include "platform/Numbers.h"
#include "platform/Profile.h"

namespace {
// What a floating frame's title bar needs besides the caption: the room before it and the close
// button after it.
constexpr int kCaptionMargins = 32;
}  // namespace

BarSize ClampBarSize(BarSize size, BarSize minimum) {
  return {std::max(size.cx, minimum.cx), std::max(size.cy, minimum.cy)};
}

bool CDvSizeableCtrlBar::Create(wxWindow* parent, int id, const wxString& name, BarSize defaultSize,
                                bool gripper) {
  m_horz = m_vert = m_float = defaultSize;
  m_gripper = gripper;
  return wxPanel::Create(parent, id, wxDefaultPosition, wxSize(defaultSize.cx, defaultSize.cy),
                         wxTAB_TRAVERSAL | wxCLIP_CHILDREN, name);
}

wxAuiPaneInfo CDvSizeableCtrlBar::MakePaneInfo(const wxString& paneName,
                                               const wxString& caption) const {
  BarSize h = GetHorzSize(), f = GetFloatSize();
  // No minimum for AUI: a fixed pane with one is stretched along its dock row instead of keeping
  // its size (the sizes are never below the minimum anyway).
  return wxAuiPaneInfo()
      .Name(paneName)
      .Caption(caption)
      .ToolbarPane()
      .Top()
      .Gripper(m_gripper)
      .Dockable(true)
      .Floatable(true)
      .BestSize(wxSize(h.cx, h.cy))
      .FloatingSize(wxSize(f.cx, f.cy));
}

void CDvSizeableCtrlBar::AddToManager(wxAuiManager& aui, const wxAuiPaneInfo& pane) {
  m_aui = &aui;
  m_place = Place::Unknown;
  // Until a frame floats, the frame is taken to add only the gripper.
  int gripper = m_gripper && aui.GetArtProvider() ? aui.GetArtProvider()->GetMetric(wxAUI_DOCKART_GRIPPER_SIZE) : 0;
  m_decor = wxSize(gripper, 0);
  m_frameGiven = m_frameRefused = wxDefaultSize;
  // The floating frame writes its caption in the small font, beside its close button.
  int captionWidth = 0;
  GetTextExtent(pane.caption, &captionWidth, nullptr, nullptr, nullptr, wxSMALL_FONT);
  m_captionWidth = pane.caption.empty() ? 0 : captionWidth + kCaptionMargins;
  wxAuiPaneInfo added = pane;
  BarSize f = GetFloatSize();
  added.FloatingSize(FrameSizeOf(f));
  aui.AddPane(this, added);
  Bind(wxEVT_IDLE, &CDvSizeableCtrlBar::OnIdle, this);
  // A double click on the docked bar or on its gripper (drawn by the manager on the frame) floats it.
  Bind(wxEVT_LEFT_DCLICK, &CDvSizeableCtrlBar::OnDoubleClick, this);
  if (wxWindow* managed = aui.GetManagedWindow())
    managed->Bind(wxEVT_LEFT_DCLICK, &CDvSizeableCtrlBar::OnGripperDoubleClick, this);
}

void CDvSizeableCtrlBar::OnDoubleClick(wxMouseEvent& event) {
  event.Skip();
  FloatFromDock();
}

void CDvSizeableCtrlBar::OnGripperDoubleClick(wxMouseEvent& event) {
  event.Skip();
  if (!m_aui || !m_gripper || GetParent() != m_aui->GetManagedWindow() || !m_aui->GetArtProvider()) return;
  if (event.GetEventObject() != m_aui->GetManagedWindow()) return;
  int gripper = m_aui->GetArtProvider()->GetMetric(wxAUI_DOCKART_GRIPPER_SIZE);
  wxRect r = GetRect();
  wxRect grip(r.x - gripper - 2, r.y, gripper + 2, r.height);
  if (grip.Contains(event.GetPosition())) FloatFromDock();
}

void CDvSizeableCtrlBar::FloatFromDock() {
  if (!m_aui) return;
  wxAuiPaneInfo& pane = m_aui->GetPane(this);
  if (!pane.IsOk() || pane.IsFloating() || !pane.IsFloatable()) return;
  // The frame opens where the bar was.
  pane.FloatingPosition(ClientToScreen(wxPoint(0, 0))).Float();
  m_aui->Update();
}

CDvSizeableCtrlBar::Place CDvSizeableCtrlBar::PlaceOf(const wxAuiPaneInfo& pane) {
  if (pane.IsFloating()) return Place::Floating;
  bool side = pane.dock_direction == wxAUI_DOCK_LEFT || pane.dock_direction == wxAUI_DOCK_RIGHT;
  if (side) return Place::Vertical;
  return Place::Horizontal;
}

bool CDvSizeableCtrlBar::MeasureDecoration() {
  auto* frame = dynamic_cast<wxAuiFloatingFrame*>(GetParent());
  if (!frame) return false;
  // The window manager's caption and borders, and the gripper the frame draws beside the bar.
  wxSize decor = frame->GetSize() - frame->GetClientSize();
  const wxAuiPaneInfo& inner = frame->GetAuiManager().GetPane(this);
  if (inner.IsOk() && inner.HasGripper() && frame->GetAuiManager().GetArtProvider()) {
    int gripper = frame->GetAuiManager().GetArtProvider()->GetMetric(wxAUI_DOCKART_GRIPPER_SIZE);
    (inner.HasGripperTop() ? decor.y : decor.x) += gripper;
  }
  if (decor.x < 0 || decor.y < 0 || decor == m_decor) return false;
  m_decor = decor;
  return true;
}

bool CDvSizeableCtrlBar::FollowPlace(bool userResized) {
  if (!m_aui) return false;
  wxAuiPaneInfo& pane = m_aui->GetPane(this);
  if (!pane.IsOk()) return false;
  Place place = PlaceOf(pane);
  bool wasFloating = m_place == Place::Floating;
  m_place = place;
  if (place == Place::Floating) MeasureDecoration();
  bool keepFrame = false;
  if (place == Place::Floating && wasFloating && pane.floating_size != wxDefaultSize &&
      pane.floating_size != m_frameGiven) {
    if (userResized) {
      // The user resized the floating frame: the bar takes the shape nearest to what the frame
      // now holds, and keeps it for the next float.
      SetFloatSize(SnapFloatSize({pane.floating_size.x - m_decor.x, pane.floating_size.y - m_decor.y}));
      m_frameRefused = wxDefaultSize;
    } else if (pane.floating_size == m_frameRefused) {
      keepFrame = true;
      m_frameGiven = pane.floating_size;
    } else {
      // A late answer to an earlier request, or the window manager's own idea: ask once more.
      m_frameRefused = pane.floating_size;
    }
  }
  BarSize want = SizeAt(place);
  bool changed = false;
  if (pane.best_size != wxSize(want.cx, want.cy)) {
    pane.BestSize(want.cx, want.cy);
    changed = true;
  }
  wxSize frameSize = FrameSizeOf(GetFloatSize());
  if (pane.floating_size == frameSize) m_frameRefused = wxDefaultSize;
  if (!keepFrame) {
    if (pane.floating_size != frameSize) {
      pane.FloatingSize(frameSize);
      changed = true;
    }
    m_frameGiven = frameSize;
  }
  // The user changes the bar's shape only while it floats.
  if (pane.IsResizable() != (place == Place::Floating)) {
    pane.Resizable(place == Place::Floating);
    changed = true;
  }
  if (changed) {
    // AUI made the size of the last place the least size of the bar's window; the bar's own
    // minimum holds instead.
    SetMinSize(wxSize(m_min.cx, m_min.cy));
  }
  return changed;
}

void CDvSizeableCtrlBar::SetDockedLength(int length) {
  if (!m_aui) return;
  wxAuiPaneInfo& pane = m_aui->GetPane(this);
  if (!pane.IsOk() || pane.IsFloating()) return;
  (PlaceOf(pane) == Place::Vertical ? m_vert.cy : m_horz.cx) = length;
  FollowPlace(false);
}

BarSize CDvSizeableCtrlBar::SizeAt(Place place) const {
  return place == Place::Vertical ? GetVertSize() : place == Place::Floating ? GetFloatSize() : GetHorzSize();
}

void CDvSizeableCtrlBar::OnIdle(wxIdleEvent& event) {
  event.Skip();
  if (!m_aui) return;
  // Never in the middle of the user's drag: the pane settles when the button is up. A floating
  // frame that changes size meanwhile is the user's resize.
  if (wxGetMouseState().ButtonIsDown(wxMOUSE_BTN_ANY)) {
    const wxAuiPaneInfo& pane = m_aui->GetPane(this);
    if (pane.IsOk() && pane.IsFloating() && m_place == Place::Floating && pane.floating_size != m_frameGiven)
      m_userResized = true;
    return;
  }
  UpdatePlace(std::exchange(m_userResized, false));
}

void CDvSizeableCtrlBar::UpdatePlace(bool userResized) {
  if (!m_aui) return;
  Place before = m_place;
  if (!FollowPlace(userResized)) return;
  // The floating frame lays the bar out with its own copy of the pane, made when it floated; it
  // took the bar's least size of the dock (its docked length) as its own least size, which
  // would hold the frame wide: both give way before the frame takes its size.
  wxAuiPaneInfo& now = m_aui->GetPane(this);
  auto* floating = dynamic_cast<wxAuiFloatingFrame*>(now.frame);
  if (floating) {
    wxAuiPaneInfo& inner = floating->GetAuiManager().GetPane(this);
    if (inner.IsOk()) inner.BestSize(now.best_size).MinSize(wxDefaultSize);
    floating->SetMinSize(wxDefaultSize);
    // The toolkit keeps a window at least as large as its children: shrink the bar first.
    SetSize(now.best_size);
  }
  m_aui->Update();
  // A dock row that took the bar while it was still resizable kept the bar's floating height;
  // now that the row holds only fixed bars, the next update measures it again.
  if (before == Place::Floating && m_place != Place::Floating) m_aui->Update();
  if (floating && floating == now.frame) {
    floating->SetSize(now.floating_size);
    floating->GetAuiManager().Update();
  }
}

void CDvSizeableCtrlBar::LoadBarState(CProfile& profile, const std::string& profileName) {
  std::string section = StrPrintf("%s-SCBar-%d", profileName.c_str(), GetId());
  auto read = [&](const char* key, int current, int minimum) {
    return std::max(profile.GetProfileInt(section, key, current), minimum);
  };
  m_horz.cx = read("sizeHorzCX", m_horz.cx, m_min.cx);
  m_horz.cy = read("sizeHorzCY", m_horz.cy, m_min.cy);
  m_vert.cx = read("sizeVertCX", m_vert.cx, m_min.cx);
  m_vert.cy = read("sizeVertCY", m_vert.cy, m_min.cy);
  m_float.cx = read("sizeFloatCX", m_float.cx, m_min.cx);
  m_float.cy = read("sizeFloatCY", m_float.cy, m_min.cy);
}

void CDvSizeableCtrlBar::SaveBarState(CProfile& profile, const std::string& profileName) const {
  std::string section = StrPrintf("%s-SCBar-%d", profileName.c_str(), GetId());
  profile.WriteProfileInt(section, "sizeHorzCX", m_horz.cx);
  profile.WriteProfileInt(section, "sizeHorzCY", m_horz.cy);
  profile.WriteProfileInt(section, "sizeVertCX", m_vert.cx);
  profile.WriteProfileInt(section, "sizeVertCY", m_vert.cy);
  profile.WriteProfileInt(section, "sizeFloatCX", m_float.cx);
  profile.WriteProfileInt(section, "sizeFloatCY", m_float.cy);
}
