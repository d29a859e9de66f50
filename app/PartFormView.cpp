/*
 * Lays out a group selector, a part grid and two scroll bars in one panel and keeps them in step
 * with two shared values: m_group, the 1-based group shown (0 for none), and m_first, the 1-based
 * first part shown. A choice, a group-bar move or a posted message changes these and then calls
 * UpdateScrollBars, which sets both bars and hands the pair to the grid. A part-bar move sets the
 * grid directly. OnSize lays the controls out through PlaceControls and sets m_layoutFailed when
 * the panel is too small; while it is set, the grid is not told of new groups.
 */
#include "app/PartFormView.h"

#include <wx/choice.h>
#include <wx/scrolbar.h>

#include <algorithm>

#include "app/PrivateEvents.h"
#include "app/StaticPart.h"
#include "config/PartGroup.h"
#include "config/PartList.h"

namespace {
// A client area narrower or lower than this many pixels marks the layout as failed without trying
// to place anything.
constexpr int kMinSize = 20;
}

CPartFormView::CPartFormView(wxWindow* parent, const CLibraryContext& library)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "PartBrowser"), m_library(library) {
  m_groups = new wxChoice(this, 1109);
  m_grid = new CStaticPart(this, m_library);
  m_partBar = new wxScrollBar(this, 1117, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
  m_groupBar = new wxScrollBar(this, 1116, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
  // The part bar's page equals the grid's cell count, so the bars are recomputed whenever the grid
  // reports a size switch.
  m_grid->SetSizeSwitchedHandler([this] { UpdateScrollBars(); });
  Bind(wxEVT_SIZE, &CPartFormView::OnSize, this);
  m_groups->Bind(wxEVT_CHOICE, &CPartFormView::OnChoice, this);
  // All part-bar events go to one handler, which tells them apart by their type; the group bar
  // below only reports finished moves.
  m_partBar->Bind(wxEVT_SCROLL_CHANGED, &CPartFormView::OnPartScroll, this);
  m_partBar->Bind(wxEVT_SCROLL_LINEUP, &CPartFormView::OnPartScroll, this);
  m_partBar->Bind(wxEVT_SCROLL_LINEDOWN, &CPartFormView::OnPartScroll, this);
  m_partBar->Bind(wxEVT_SCROLL_PAGEUP, &CPartFormView::OnPartScroll, this);
  m_partBar->Bind(wxEVT_SCROLL_PAGEDOWN, &CPartFormView::OnPartScroll, this);
  m_partBar->Bind(wxEVT_SCROLL_THUMBRELEASE, &CPartFormView::OnPartScroll, this);
  m_partBar->Bind(wxEVT_SCROLL_TOP, &CPartFormView::OnPartScroll, this);
  m_partBar->Bind(wxEVT_SCROLL_BOTTOM, &CPartFormView::OnPartScroll, this);
  m_groupBar->Bind(wxEVT_SCROLL_CHANGED, &CPartFormView::OnGroupScroll, this);
  // Private messages posted to this panel, for example by the part tree, arrive through
  // OnPrivateMessage.
  for (const auto& type : {EVT_PLANDOR_SHOW_GROUP, EVT_PLANDOR_GROUPS_CHANGED, EVT_PLANDOR_FAVORITES_CHANGED,
                           EVT_PLANDOR_MODEL_CHANGED, EVT_PLANDOR_SETTINGS_CHANGED, EVT_PLANDOR_PART_LIST_INVALID})
    Bind(type, &CPartFormView::OnPrivateMessage, this);
}

int CPartFormView::GroupCount() const { return static_cast<int>(m_library.partList.GetGroupCount()); }

// Group 1 is list group 0; with no group chosen (m_group 0), or no member list, the count is 0.
int CPartFormView::PartCount() const {
  const std::vector<PartHandle>* members =
      m_group > 0 ? m_library.partList.GetGroupMembers(static_cast<unsigned>(m_group - 1)) : nullptr;
  return members ? static_cast<int>(members->size()) : 0;
}

// Item i of the choice is list group i, which is group i + 1 here, so the selection index and
// m_group differ by one.
void CPartFormView::FillGroups() {
  wxArrayString names;
  for (unsigned i = 0; i < m_library.partList.GetGroupCount(); ++i)
    names.Add(wxString::FromUTF8(ShownGroupName(*m_library.partList.GetGroup(i))));
  m_groups->Set(names);
}

// Requests for groups outside 1..GroupCount() are ignored, as is any request while the layout has
// failed; a first part below 1 is raised to 1, so ShowGroup(3, 0) shows group 3 from its first
// part.
void CPartFormView::ShowGroup(int group, int first) {
  if (m_layoutFailed || group < 1 || group > GroupCount()) return;
  m_group = group;
  m_first = std::max(first, 1);
  UpdateScrollBars();
}

// Selector on top, grid below it with a 2-pixel gap, part bar right of the grid, group bar under
// it. For a 300 x 400 client with 17-pixel bars and a 25-pixel selector, the grid is 281 x 354 at
// y = 27 and the group bar sits at y = 382.
void CPartFormView::PlaceControls() {
  const wxSize client = GetClientSize();
  const int barWidth = m_partBar->GetBestSize().x;
  const int barHeight = m_groupBar->GetBestSize().y;
  const int comboHeight = m_groups->GetBestSize().y;
  const int gridWidth = client.x - barWidth - 2;
  const int gridHeight = client.y - barHeight - comboHeight - 4;
  // With no room for the grid, the controls keep their old places and only the failure flag
  // changes.
  if (gridWidth <= 0 || gridHeight <= 0) {
    m_layoutFailed = true;
    return;
  }
  m_groups->SetSize(0, 0, gridWidth, comboHeight);
  m_grid->SetSize(0, comboHeight + 2, gridWidth, gridHeight);
  m_partBar->SetSize(gridWidth + 1, comboHeight + 1, barWidth, gridHeight);
  m_groupBar->SetSize(0, comboHeight + gridHeight + 3, gridWidth, barHeight);
  m_layoutFailed = false;
}

// Needs a chosen group. The group bar has one position per group; the part bar has one per part, a
// page of the grid's cell count (at least 1) and a position clamped to the last part. With 50
// parts, 12 cells and m_first 60, the position becomes 49, the range 50 and the page 12.
void CPartFormView::UpdateScrollBars() {
  if (m_group < 1) return;
  m_groups->SetSelection(m_group - 1);
  m_groupBar->SetScrollbar(m_group - 1, 1, GroupCount(), 1);
  const int parts = PartCount();
  const int page = static_cast<int>(std::max(m_grid->GetCellCount(), 1u));
  m_partBar->SetScrollbar(std::clamp(m_first - 1, 0, std::max(parts - 1, 0)), page, std::max(parts, 1), page);
  if (!m_layoutFailed) m_grid->SetGroup(m_group, m_first);
}

void CPartFormView::OnSize(wxSizeEvent& event) {
  const wxSize client = GetClientSize();
  // Returning here without Skip leaves the event unpassed, and the failure flag keeps the grid
  // from being fed until a usable size arrives.
  if (client.x < kMinSize || client.y < kMinSize) {
    m_layoutFailed = true;
    return;
  }
  PlaceControls();
  if (m_layoutFailed) return;
  // A count that differs from the part list's, such as an empty selector before the first sizing,
  // refills the names.
  if (m_groups->GetCount() != m_library.partList.GetGroupCount()) FillGroups();
  // With groups present but none chosen, the first group is shown from its first part.
  if (m_group == 0 && GroupCount() > 0) {
    m_group = 1;
    m_first = 1;
  }
  UpdateScrollBars();
  event.Skip();
}

void CPartFormView::OnChoice(wxCommandEvent&) {
  // A selection of -1 (nothing chosen) gives m_group 0, which UpdateScrollBars ignores.
  m_group = m_groups->GetSelection() + 1;
  m_first = 1;
  UpdateScrollBars();
}

void CPartFormView::OnPartScroll(wxScrollEvent& event) {
  // The bar moves by whole rows on the arrows and by the page otherwise; the toolkit computes the
  // position for pages and the thumb, a row step is made here.
  const int columns = std::max(m_grid->GetColumns(), 1);
  // Positions are 0-based part indexes. With 4 columns and m_first 9, the position is 8; a line up
  // moves it to 4, so m_first becomes 5, and steps past either end are clamped to 0 or the last
  // part.
  const int maximum = std::max(PartCount() - 1, 0);
  int position = m_first - 1;
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_SCROLL_LINEUP)
    position -= columns;
  else if (type == wxEVT_SCROLL_LINEDOWN)
    position += columns;
  else if (type == wxEVT_SCROLL_TOP)
    position = 0;
  else if (type == wxEVT_SCROLL_BOTTOM)
    position = maximum;
  else
    position = event.GetPosition();
  position = std::clamp(position, 0, maximum);
  // An unchanged position, for example a line up at the top, neither moves the thumb nor redraws
  // the grid.
  if (position == m_first - 1) return;
  m_first = position + 1;
  // The thumb is set by hand because the row steps above are computed here, not by the toolkit.
  m_partBar->SetThumbPosition(position);
  if (!m_layoutFailed) m_grid->SetGroup(m_group, m_first);
}

void CPartFormView::OnGroupScroll(wxScrollEvent& event) {
  // Bar position 0 is group 1; the result stays within 1..GroupCount(), and at least 1 when there
  // are no groups.
  const int group = std::clamp(event.GetPosition() + 1, 1, std::max(GroupCount(), 1));
  if (group == m_group) return;
  m_group = group;
  m_first = 1;
  UpdateScrollBars();
}

void CPartFormView::OnPrivateMessage(CPrivateMessageEvent& event) {
  switch (event.GetMessage()) {
    case msg::kShowGroup:
      // Group 0 leaves the grid, the bars and the list as they are.
      if (!m_layoutFailed && event.GetWParam() > 0)
        ShowGroup(static_cast<int>(event.GetWParam()), static_cast<int>(event.GetLParam()));
      break;
    case msg::kGroupsChanged:
      m_grid->Clear();
      FillGroups();
      // Zeroing first means that, if ShowGroup refuses (failed layout or no groups), no group from
      // the old list stays chosen.
      m_group = 0;
      ShowGroup(1, 1);
      break;
    case msg::kFavoritesChanged:
      // The next-to-last group holds the favourites, so the grid is repainted only while it shows
      // them.
      if (m_group == GroupCount() - 1) m_grid->Refresh();
      break;
    case msg::kModelChanged:
      m_grid->ForgetDocumentPictures();
      // The last group holds the document's models; their pictures are dropped and the grid is
      // repainted only while that group is shown.
      if (m_group == GroupCount()) m_grid->Refresh();
      event.Skip();  // not consumed: the other windows hear it too
      break;
    case msg::kSettingsChanged:
      m_grid->ForgetPictures();
      m_grid->Refresh();
      event.Skip();
      break;
    case msg::kPartListInvalid:
      // The grid is emptied and both values zeroed until a later message or sizing chooses a group
      // again; this message is consumed.
      m_grid->Clear();
      m_group = 0;
      m_first = 0;
      break;
    default: event.Skip(); break;
  }
}
