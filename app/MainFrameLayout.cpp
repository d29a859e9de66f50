// The main frame's bars and the layout it keeps per mode: creating and docking the bars, saving
// and restoring the window placement, the splitters and the bars, and keeping every bar in view.
#include <wx/aui/auibar.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/utils.h>

#include <utility>

#include "app/BarPlacement.h"
#include "app/BarPrompts.h"
#include "app/BarTable.h"
#include "app/ColorBar.h"
#include "app/CommandIcons.h"
#include "app/CommandTable.h"
#include "app/MainFrame.h"
#include "app/PaneGrid.h"
#include "config/ColorBarLayout.h"
#include "config/Tracer.h"
#include "dialogs/UiText.h"
#include "platform/Profile.h"

namespace {
constexpr int kColorBarId = 116;
// The colour bar's least length along a dock row: its one-row shape, the sixteen colour slots and
// the More button (as wide as its caption); down a side, its one-column shape.
int ColorBarLength() { return ColorBarShapes(CColorBar::MoreWidth()).back().width; }
BarSize ColorBarLeast() { return {ColorBarLength(), ColorBarShapes().front().height}; }
constexpr const char* kBarStateKey = "BarState";
const char* SectionOf(int mode) { return mode ? CMainFrame::kEditSection : CMainFrame::kViewSection; }
wxString StripMnemonic(const char* text) { return wxMenuItem::GetLabelText(Tr(text)); }
}  // namespace

void CMainFrame::CreateBars() {
  const auto& bars = BarTable();
  std::vector<wxAuiPaneInfo> panes;
  std::vector<int> lengths;
  size_t colorIndex = bars.size();
  for (size_t i = 0; i < bars.size(); ++i) {
    const BarInfo& bar = bars[i];
    wxString caption = wxString::FromUTF8(BarCaption(i));
    if (bar.id == kColorBarId) {
      auto* colorBar = new CColorBar();
      m_colorBar = colorBar;
      if (!colorBar->Create(this, kColorBarId, "ColorBar", BarSize{46, 189}, true)) {
        theTracer.Printf("Failed to create color-bar!\n");
        continue;
      }
      AddEventView(m_colorBar);
      colorIndex = m_bars.size();
      m_bars.push_back(m_colorBar);
      panes.push_back(m_colorBar->MakePaneInfo(bar.logName, caption));
      lengths.push_back(ColorBarLength());
      continue;
    }
    auto* tb = new wxAuiToolBar(this, bar.id, wxDefaultPosition, wxDefaultSize,
                                wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER);
    tb->SetName(bar.logName);
    tb->SetToolBitmapSize(wxSize(16, 16));
    // Close-set buttons: the nine bars fit two rows of the default window.
    tb->SetToolBorderPadding(2);
    tb->SetToolPacking(1);
    for (int id : bar.buttons) {
      if (id == 0) {
        tb->AddSeparator();
        continue;
      }
      const CommandInfo* c = FindCommand(id);
      wxString text = c ? StripMnemonic(c->text) : wxString::Format("%d", id);
      wxString help = c ? Tr(c->status) : wxString();
      wxItemKind kind = c && c->kind == CommandKind::Check ? wxITEM_CHECK : wxITEM_NORMAL;
      // The tip says what the button does, as the status line does: a bare menu text such as "Y ->"
      // names neither the direction nor the sense of a move.
      tb->AddTool(ToWxId(id), text, GetCommandBitmap(id), wxNullBitmap, kind, help.empty() ? text : help, help,
                  nullptr);
    }
    tb->Realize();
    ShowToolBarPrompts(*tb);
    m_bars.push_back(tb);
    panes.push_back(wxAuiPaneInfo()
                        .Name(bar.logName)
                        .Caption(caption)
                        .ToolbarPane()
                        .Top()
                        .LeftDockable(true)
                        .RightDockable(true));
    lengths.push_back(tb->GetBestSize().x);
  }
  // The bars fill the rows at the top; the colour bar stretches over what a row has left.
  BarRows plan = PlanBarRows(lengths, colorIndex, GetClientSize().x, ColorBarLength());
  for (size_t i = 0; i < m_bars.size(); ++i) {
    panes[i].Row(plan.places[i].row).Position(plan.places[i].position);
    if (i == colorIndex) {
      m_colorBar->SetHorzSize(BarSize{plan.sizeableLength, 32});
      m_colorBar->AddToManager(m_aui, panes[i].BestSize(plan.sizeableLength, 32));
    } else {
      m_aui.AddPane(m_bars[i], panes[i]);
    }
  }
}

SplitterSizes CMainFrame::GetSplitterSizes() const {
  wxSize main = m_main->GetClientSize(), left = m_left->GetClientSize(), right = m_right->GetClientSize();
  return {m_main->GetSashPosition(), main.y, left.x, m_left->GetSashPosition(),
          right.x,                   m_right->GetSashPosition(), m_grid->GetPane(0, 0)->GetSize().x,
          m_grid->GetPane(0, 0)->GetSize().y};
}

std::vector<LayoutRect> CMainFrame::ScreenWorkAreas() {
  std::vector<LayoutRect> areas;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
    wxRect r = wxDisplay(i).GetClientArea();
    areas.push_back({r.x, r.y, r.x + r.width, r.y + r.height});
  }
  return areas;
}

void CMainFrame::SaveLayout(int mode) {
  CProfile& profile = TheProfile();
  const char* section = SectionOf(mode);
  ShowBars(m_aui, std::exchange(m_floatingToShow, {}));
  profile.WriteProfileString(section, kBarStateKey, m_aui.SavePerspective().utf8_string());
  WindowPlacement p;
  const bool maximised = IsMaximized() || m_maximiseWhenPlaced;
  p.flags = maximised ? WindowPlacement::kRestoreToMaximized : 0;
  p.showCmd = IsIconized() ? WindowPlacement::kShowMinimized
                           : maximised ? WindowPlacement::kShowMaximized : WindowPlacement::kShowNormal;
  p.normal = m_normalRect;
  profile.WriteProfileString(section, "WindowPos", FormatWindowPos(p));
  profile.WriteProfileString(section, "SplitterPos", FormatSplitterPos(GetSplitterSizes()));
  profile.Flush();
}

void CMainFrame::ApplyDefaultSplit() {
  // First start: four equal panes, and a tree about 100 pixels shorter than the 3-D area.
  m_grid->SetColumnWidth(-1);
  m_grid->SetRowHeight(-1);
  int area = m_grid->GetSize().y;
  m_left->SetSashPosition(std::max(20, area - 100));
}

void CMainFrame::ApplyPlacement(const LayoutRect& r, bool maximise) {
  const wxRect normal(r.left, r.top, r.Width(), r.Height());
  m_normalRect = r;
  if (!IsShown()) {
    SetSize(normal);
    // The window manager may place a newly shown window elsewhere: the placement is applied again
    // once it settles. Maximised before it is first shown, the window would come back from the
    // window manager at the few pixels it is first mapped at: it is maximised once it is placed.
    m_placementToKeep = r;
    m_maximiseWhenPlaced = maximise;
    return;
  }
  // A maximised window that stays so is left alone: restoring it only to maximise it again
  // would show it at passing sizes.
  if (maximise == IsMaximized() && (maximise || GetRect() == normal)) return;
  if (IsMaximized()) {
    // A size set while the window is still maximised comes out larger once it is restored: it is
    // set when the restored window has settled.
    Maximize(false);
    m_placementToKeep = r;
  } else {
    if (GetRect() != normal) SetSize(normal);
    if (maximise) Maximize(true);
  }
  // The window's new size is known once the window manager has carried it out.
  SetSizeFinal(false);
}

void CMainFrame::LoadLayout(int mode) {
  CProfile& profile = TheProfile();
  const char* section = SectionOf(mode);
  Freeze();
  if (auto p = ParseWindowPos(profile.GetProfileString(section, "WindowPos", ""));
      p && !IsMinimizedShowCmd(p->showCmd)) {
    // A placement saved on a screen that is gone is pulled back onto one that is there.
    LayoutRect r = ClampRectToScreens(p->normal, ScreenWorkAreas());
    ApplyPlacement(r, p->showCmd == WindowPlacement::kShowMaximized ||
                          (p->flags & WindowPlacement::kRestoreToMaximized));
  }
  m_aui.Update();
  if (auto s = ParseSplitterPos(profile.GetProfileString(section, "SplitterPos", ""))) {
    const SplitterSizes& v = *s;
    m_wantedSash = {v[0], v[3], v[5]};
    KeepWantedSashes();
    m_grid->SetColumnWidth(v[6]);
    m_grid->SetRowHeight(v[7]);
    m_firstLayout = false;
  } else {
    m_wantedSash = {-1, -1, -1};
  }
  if (m_firstLayout) {
    m_firstLayout = false;
    ApplyDefaultSplit();
  }
  std::string bars = profile.GetProfileString(section, kBarStateKey, "");
  if (!bars.empty() && !IsSaneBarState(bars)) {
    theTracer.Printf("WARNING: The bar layout saved in [%s] is damaged: the default layout is used.\n", section);
    bars.clear();
  }
  if (bars.empty() || !m_aui.LoadPerspective(wxString::FromUTF8(bars), false))
    m_aui.LoadPerspective(m_defaultPerspective, false);
  if (!IsShown()) m_floatingToShow = HideFloatingBars(m_aui);
  FitBarsIntoView();
  Thaw();
  Refresh();
}

void CMainFrame::FitBarsIntoView() {
  KeepFloatingBarsOnScreens(m_aui, ScreenWorkAreas());
  // Rows fitted into a width the window does not have would stay split for good (the layout is
  // saved so): the bars wait until the size is final.
  if (!m_sizeFinal) {
    m_aui.Update();
    m_barsKey.clear();
    return;
  }
  bool fitted = FitDockedBars(m_aui, m_colorBar, ColorBarLeast());
  m_aui.Update();
  // A row that took the resizable bar while it floated is measured again now that it is fixed.
  if (fitted) m_aui.Update();
  m_barsKey = DockedBarsKey(m_aui);
}

void CMainFrame::OnBarsIdle(wxIdleEvent& event) {
  event.Skip();
  // Not while the user drags a bar: it is fitted where it is dropped.
  if (m_sizeFinal && IsShown() && !wxGetMouseState().ButtonIsDown(wxMOUSE_BTN_ANY) &&
      DockedBarsKey(m_aui) != m_barsKey)
    FitBarsIntoView();
}
