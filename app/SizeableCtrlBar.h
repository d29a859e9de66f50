#pragma once
// A dockable bar whose size is remembered rather than computed from its contents: one size while
// docked at the top or bottom, one at the left or right, one while floating, none below a minimum.
// Docking, floating and the sharing of a dock row are wxAUI's; this class keeps the sizes and
// hands AUI a pane description that follows them. The colour bar derives from it.
#include <wx/aui/framemanager.h>
#include <wx/panel.h>

#include <algorithm>
#include <string>

class CProfile;

struct BarSize {
  int cx = 200, cy = 200;
  bool operator==(const BarSize&) const = default;
};

// Every dimension raised to the minimum's.
BarSize ClampBarSize(BarSize size, BarSize minimum);

class CDvSizeableCtrlBar : public wxPanel {
 public:
  CDvSizeableCtrlBar() = default;
  // Creates the bar's window; the three remembered sizes all start as the default size.
  bool Create(wxWindow* parent, int id, const wxString& name, BarSize defaultSize, bool gripper);

  BarSize GetHorzSize() const { return ClampBarSize(m_horz, m_min); }
  BarSize GetVertSize() const { return ClampBarSize(m_vert, m_min); }
  BarSize GetFloatSize() const { return ClampBarSize(m_float, m_min); }
  void SetHorzSize(BarSize s) { m_horz = s; }
  void SetVertSize(BarSize s) { m_vert = s; }
  void SetMinimumSize(BarSize s) { m_min = s; }
  // A floating resize: the bar never floats smaller than its minimum.
  void SetFloatSize(BarSize s) { m_float = ClampBarSize(s, m_min); }
  // The length the docked bar takes along its row (the frame fits the rows to the window); the
  // managed pane takes it at once.
  void SetDockedLength(int length);

  // The pane that docks the bar (caption, gripper, sizes), to be added to the frame's manager.
  wxAuiPaneInfo MakePaneInfo(const wxString& paneName, const wxString& caption) const;
  // Adds the bar to the manager; from then on the bar follows where AUI puts it: docked at the
  // left or right it takes its vertical size, floating its floating size, else its horizontal
  // size (checked when the program is idle, as a dock or float by the user has no event).
  void AddToManager(wxAuiManager& aui, const wxAuiPaneInfo& pane);
  // Gives the managed pane the remembered size of the place it is at now; true when the pane
  // changed (the manager must update). The pane's floating size is that of the floating frame:
  // the bar's floating size plus the frame's caption, gripper and borders (measured once a
  // frame floats). A floating frame of another size is taken as the user's resize when
  // `userResized`, else given the bar's size again (once: a frame that stays is left so).
  bool FollowPlace(bool userResized = true);
  // FollowPlace, and when the pane changed the manager and a floating frame take it on.
  void UpdatePlace(bool userResized);
  // What the floating frame adds around the bar; a guess until a frame has floated.
  wxSize GetFloatDecoration() const { return m_decor; }

  // The bar's sizes in the profile section "<profileName>-SCBar-<id>"; values below the minimum
  // are raised to it when read.
  void LoadBarState(CProfile& profile, const std::string& profileName);
  void SaveBarState(CProfile& profile, const std::string& profileName) const;

 protected:
  // The floating size a user's resize ends in; a bar with fixed shapes picks one of them.
  virtual BarSize SnapFloatSize(BarSize wanted) const { return wanted; }

 private:
  enum class Place { Unknown, Horizontal, Vertical, Floating };
  static Place PlaceOf(const wxAuiPaneInfo& pane);
  BarSize SizeAt(Place place) const;
  // The floating frame around the bar: never so narrow that its close button covers the caption.
  wxSize FrameSizeOf(BarSize bar) const {
    return {std::max(bar.cx + m_decor.x, m_captionWidth), bar.cy + m_decor.y};
  }
  // Takes the decoration of the floating frame that now holds the bar; true when it changed.
  bool MeasureDecoration();
  void OnIdle(wxIdleEvent& event);
  void OnDoubleClick(wxMouseEvent& event);
  void OnGripperDoubleClick(wxMouseEvent& event);
  void FloatFromDock();

  wxAuiManager* m_aui = nullptr;
  Place m_place = Place::Unknown;
  BarSize m_horz, m_vert, m_float;
  BarSize m_min{33, 32};
  bool m_gripper = false;
  wxSize m_decor{0, 0};
  // The least width of a floating frame that shows the caption beside the close button.
  int m_captionWidth = 0;
  // The floating frame size the bar last gave the pane; any other size there is the user's.
  wxSize m_frameGiven = wxDefaultSize;
  // A frame size the bar answered once already: met again, the window manager keeps the frame
  // at it, and the bar takes it as it is rather than asking again and again.
  wxSize m_frameRefused = wxDefaultSize;
  bool m_userResized = false;
};
