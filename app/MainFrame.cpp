#include "app/MainFrame.h"

#include <wx/accel.h>
#include <wx/aui/floatpane.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>
#include <wx/utils.h>

#include <algorithm>
#include <utility>

#include "app/BarPlacement.h"
#include "app/BarTable.h"
#include "app/ColorBar.h"
#include "app/BaseFolderChange.h"
#include "app/CommandKeys.h"
#include "app/CommandTable.h"
#include "app/DocumentCommands.h"
#include "app/DocumentHost.h"
#include "app/EditCommands.h"
#include "app/GtkFirstSize.h"
#include "app/LineListView.h"
#include "app/MenuHelp.h"
#include "app/PaneGrid.h"
#include "app/PartTreeCommands.h"
#include "app/PartTreeView.h"
#include "app/PanePlaceholder.h"
#include "app/PartFormView.h"
#include "app/PrivateEvents.h"
#include "app/ProgramIconBundle.h"
#include "app/QuorvelView.h"
#include "app/RecentFileHistory.h"
#include "app/SettingsCommand.h"
#include "app/SizeableCtrlBar.h"
#include "app/SplashWnd.h"
#include "app/StartUpDialogs.h"
#include "app/StatusBar.h"
#include "config/PartList.h"
#include "config/ScanOrder.h"
#include "config/Settings.h"
#include "dialogs/UiText.h"
#include "document/QuorvelDoc.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

CMainFrame* theMainFrame = nullptr;

namespace {
constexpr int kDefaultSettings = 32870;
constexpr int kDefaultGroups = 32975;
// How long the window manager's placement of a newly shown window may take between two steps.
constexpr int kPlacementSettleMs = 250;
// The key-state indicators of the status line.
const std::pair<wxKeyCode, const char*> kKeyIndicators[3] = {
    {WXK_CAPITAL, N_("CAP")}, {WXK_NUMLOCK, N_("NUM")}, {WXK_SCROLL, N_("SCRL")}};

// The menu text with its accelerator. The keys that a text field needs (letters, arrows, Page keys,
// Delete) are not shown: GTK would make a shown accelerator act even in a text field. The frame's
// key hook runs every key of the table, shown or not.
wxString MenuLabel(const CommandInfo& c) {
  wxString label = Tr(c.text);
  ParsedAccelerator key;
  wxAcceleratorEntry entry;
  if (*c.accel && ParseAccelerator(c.accel, key) && !IsViewOnlyAccelerator(key) &&
      MakeAcceleratorEntry(c.accel, c.id, entry))
    label += "\t" + entry.ToString();
  return label;
}

}  // namespace

CMainFrame::CMainFrame(CRecentFileHistory* history, const CLibraryContext& library)
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(LoadResString(kStringAppTitle)), wxDefaultPosition,
              wxSize(1024, 768),
              wxDEFAULT_FRAME_STYLE, "MainFrame"),
      m_history(history),
      m_library(library),
      m_placementTimer(this),
      m_keyTimer(this) {
  theMainFrame = this;
  SetIcons(ProgramIconBundle());
  m_aui.SetManagedWindow(this);
  CreateClientArea();
  SetSizeFinal(false);
  CreateBars();
  wxStatusBar* status = CreateStatusBar(4);
  int widths[4] = {-1, 45, 45, 45};
  // The key indicators' fields take the width of their text in the chosen language.
  for (int i = 0; i < 3; ++i)
    widths[i + 1] = std::max(widths[i + 1], status->GetTextExtent(Tr(kKeyIndicators[i].second)).x + 16);
  status->SetStatusWidths(4, widths);
  SetStatusText(wxString::FromUTF8(LoadResString(kStringReady)));
  CreateMenus();
  RegisterCommands();
  CSplashWnd::ShowSplashScreen(this);
  m_aui.Update();
  m_defaultPerspective = m_aui.SavePerspective();
  m_normalRect = {GetPosition().x, GetPosition().y, GetPosition().x + GetSize().x,
                  GetPosition().y + GetSize().y};
  LoadLayout(m_editMode);

  Bind(wxEVT_MENU, &CMainFrame::OnCommand, this);
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUI, this);
  Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
  Bind(wxEVT_CHILD_FOCUS, &CMainFrame::OnChildFocus, this);
  Bind(EVT_PLANDOR_VIEW_ACTIVATED, &CMainFrame::OnViewActivated, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  Bind(wxEVT_CONTEXT_MENU, &CMainFrame::OnContextMenu, this);
  ShowMenuItemHelp(*this);
  // The Edit menu's Paste follows the clipboard, which is asked again as any menu opens.
  Bind(wxEVT_MENU_OPEN, [](wxMenuEvent& event) {
    RefreshClipboardText();
    event.Skip();
  });
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    if (event.IsShown()) m_placementTimer.StartOnce(kPlacementSettleMs);
    event.Skip();
  });
  Bind(wxEVT_SIZE, &CMainFrame::OnSizeOrMove, this);
  Bind(wxEVT_MOVE, &CMainFrame::OnSizeOrMove, this);
  Bind(wxEVT_TIMER, &CMainFrame::OnKeyStateTimer, this, m_keyTimer.GetId());
  Bind(wxEVT_TIMER, &CMainFrame::OnPlacementTimer, this, m_placementTimer.GetId());
  Bind(wxEVT_DROP_FILES, &CMainFrame::OnDropFiles, this);
  Bind(wxEVT_IDLE, &CMainFrame::OnBarsIdle, this);
  m_keyTimer.Start(300);
}

CMainFrame::~CMainFrame() {
  m_keyTimer.Stop();
  m_placementTimer.Stop();
  // The history outlives the frame: it must forget the menu that goes with it.
  if (m_history) m_history->ForgetMenu();
  m_aui.UnInit();
  if (theMainFrame == this) theMainFrame = nullptr;
}

bool CMainFrame::Show(bool show) {
  if (show && !IsShown()) GiveWindowItsSizeBeforeShow(GetHandle());
  return wxFrame::Show(show);
}

wxStatusBar* CMainFrame::OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name) {
  auto* status = new CStatusBar(this, id, style, name);
  status->SetFieldsCount(number);
  return status;
}

void CMainFrame::SetStatusText(const wxString& text, int number) {
  auto* status = dynamic_cast<CStatusBar*>(GetStatusBar());
  if (number == 0 && status)
    status->SetText(text);
  else
    wxFrame::SetStatusText(text, number);
}

// The menus (through wx's highlight and close events) and the bars (BarPrompts.h) come here.
void CMainFrame::DoGiveHelp(const wxString& text, bool show) {
  if (auto* status = dynamic_cast<CStatusBar*>(GetStatusBar())) status->GiveHelp(text, show);
}

void CMainFrame::CreateClientArea() {
  const long style = wxSP_LIVE_UPDATE | wxSP_3D;
  m_main = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, "MainSplitter");
  m_left = new wxSplitterWindow(m_main, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, "LeftSplitter");
  m_right = new wxSplitterWindow(m_main, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, "RightSplitter");
  for (wxSplitterWindow* s : {m_main, m_left, m_right}) s->SetMinimumPaneSize(CPaneGrid::kMinPane);
  // The views of the part library, the model's lines and the 3-D panes replace these placeholders.
  m_partTree = new CPartTreeView(m_left, "PartTree", m_library);
  m_partTree->SetSize(100, 200);
  m_partBrowser = new CPartFormView(m_left, m_library);
  static_cast<CPartTreeView*>(m_partTree)->SetBrowser(m_partBrowser);
  m_lineList = new CLineListView(m_right, "LineList");
  m_grid = new CPaneGrid(m_right);
  for (int i = 0; i < 4; ++i) {
    m_views[i] = new CQuorvelView(m_grid, i, wxString::Format("View3D_%d", i));
    m_grid->SetPane(i / 2, i % 2, m_views[i]);
    m_views[i]->SetDrawGroup(&m_drawGroup);
    m_drawGroup.Add(&m_views[i]->State());
  }
  // The windows that hear the frame's broadcasts (models, settings, part list, Find).
  for (wxWindow* w : {m_partTree, m_partBrowser}) AddEventView(w);
  for (CQuorvelView* view : m_views) AddEventView(view);
  // The panes are the first links of the command chain; pane 0 until another is used.
  m_router.SetDefaultView(m_views[0]);
  m_router.SetFrameTarget(&m_frameCommands);
  m_left->SplitHorizontally(m_partTree, m_partBrowser, 200);
  m_right->SplitHorizontally(m_lineList, m_grid, 150);
  m_main->SplitVertically(m_left, m_right, 200);
  m_aui.AddPane(m_main, wxAuiPaneInfo().Name("Client").CenterPane().PaneBorder(false));
  // A splitter squeezed while the window is small (at start-up, before it gets its stored size)
  // pulls its sash in and says so; the wanted position is asked for again, and comes back when the
  // splitter grows. Only a sash the user drags changes what is wanted.
  const std::array<wxSplitterWindow*, 3> splitters{m_main, m_left, m_right};
  for (size_t i = 0; i < splitters.size(); ++i) {
    splitters[i]->Bind(wxEVT_SPLITTER_SASH_POS_CHANGING, [this, i](wxSplitterEvent& event) {
      m_sashDragged[i] = true;
      event.Skip();
    });
    splitters[i]->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, [this, i](wxSplitterEvent& event) {
      if (m_sashDragged[i]) {
        m_wantedSash[i] = event.GetSashPosition();
        m_sashDragged[i] = false;
      } else if (m_wantedSash[i] >= 0 && event.GetSashPosition() != m_wantedSash[i]) {
        CallAfter([this] { KeepWantedSashes(); });
      }
      event.Skip();
    });
  }
}

void CMainFrame::KeepWantedSashes() {
  const std::array<wxSplitterWindow*, 3> splitters{m_main, m_left, m_right};
  for (size_t i = 0; i < splitters.size(); ++i)
    // The splitter keeps a position it cannot show yet and applies it when it has the room.
    if (m_wantedSash[i] >= 0 && splitters[i]->GetSashPosition() != m_wantedSash[i])
      splitters[i]->SetSashPosition(m_wantedSash[i]);
}

wxMenu* CMainFrame::MakeBarsMenu() const {
  auto* menu = new wxMenu;
  for (const CommandInfo& c : CommandTable()) {
    if (std::string(c.menuPath) != "&View|&Toolbars") continue;
    if (c.id == 0)
      menu->AppendSeparator();
    else
      menu->AppendCheckItem(ToWxId(c.id), Tr(c.text), Tr(c.status));
  }
  return menu;
}

void CMainFrame::CreateMenus() {
  auto* bar = new wxMenuBar;
  std::map<std::string, wxMenu*> menus;
  wxMenu* recentMenu = nullptr;
  size_t recentAt = 0;
  // The menu of a path, made (and hung into its parent) on first use.
  std::function<wxMenu*(const std::string&)> menuOf = [&](const std::string& path) -> wxMenu* {
    if (auto it = menus.find(path); it != menus.end()) return it->second;
    auto* menu = new wxMenu;
    menus[path] = menu;
    size_t bar_ = path.rfind('|');
    if (bar_ == std::string::npos)
      bar->Append(menu, wxString::FromUTF8(MenuPathName(path.c_str())));
    else
      menuOf(path.substr(0, bar_))->AppendSubMenu(menu, wxString::FromUTF8(MenuPathName(path.c_str())));
    return menu;
  };
  for (const CommandInfo& c : CommandTable()) {
    if (!*c.menuPath) continue;
    wxMenu* menu = menuOf(c.menuPath);
    if (c.id == 0) {
      menu->AppendSeparator();
    } else if (c.id == cmd::kFileMru) {
      // The recent files go here, before the item that follows (the separator above Exit).
      recentMenu = menu;
      recentAt = menu->GetMenuItemCount();
    } else {
      menu->Append(ToWxId(c.id), MenuLabel(c), Tr(c.status),
                   c.kind == CommandKind::Check ? wxITEM_CHECK : wxITEM_NORMAL);
    }
  }
  SetMenuBar(bar);
  if (m_history && recentMenu)
    m_history->ShowInMenu(recentMenu, recentAt < recentMenu->GetMenuItemCount()
                                          ? recentMenu->FindItemByPosition(recentAt)
                                          : nullptr);
}

void CMainFrame::RegisterCommand(int id, CCommandMap::Handler handler, CCommandMap::Rule rule) {
  m_frameCommands.Set(id, std::move(handler), std::move(rule));
}

void CMainFrame::RegisterCommands() {
  auto always = CCommandMap::Always;
  // Find and Find Again belong to the part tree, whichever pane has the focus.
  RegisterCommand(cmd::kFind, [this] { m_broadcast.SendCommand(cmd::kFind); }, always);
  // Find Again goes on from the last part found, so it waits for a search that found one.
  RegisterCommand(cmd::kFindAgain, [this] { m_broadcast.SendCommand(cmd::kFindAgain); }, [this] {
    auto* tree = dynamic_cast<CPartTreeView*>(m_partTree);
    return tree ? tree->QueryCommand(cmd::kFindAgain) : CommandState{false, false};
  });
  InstallSettingsSheet(*this);
  RegisterCommand(cmd::kSettings, [this] { RunSettingsCommand(*this); }, always);
  RegisterCommand(kDefaultSettings, [this] { RestoreDefaultSettings(); }, always);
  RegisterCommand(kDefaultGroups, [this] { RestoreDefaultGroups(); }, always);
  BindPartTreeCommands(*this);

  const auto& bars = BarTable();
  for (size_t i = 0; i < bars.size() && i < m_bars.size(); ++i) {
    wxString name = bars[i].logName;
    RegisterCommand(
        bars[i].toggleId,
        [this, name] {
          wxAuiPaneInfo& pane = m_aui.GetPane(name);
          if (!pane.IsOk()) return;
          pane.Show(!pane.IsShown());
          m_aui.Update();
        },
        [this, name] {
          wxAuiPaneInfo& pane = m_aui.GetPane(name);
          return CommandState{pane.IsOk(), pane.IsOk() && pane.IsShown()};
        });
  }
  RegisterCommand(
      cmd::kStatusBar,
      [this] {
        if (wxStatusBar* s = GetStatusBar()) {
          s->Show(!s->IsShown());
          SendSizeEvent();
        }
      },
      [this] { return CommandState{true, GetStatusBar() && GetStatusBar()->IsShown()}; });

  // The zoom presets go to the four 3-D panes as 0x8002; only edit mode zooms.
  for (int id = cmd::kZoomFirst; id <= cmd::kZoomLast; ++id) {
    long percent = ZoomPresetPercent(id);
    RegisterCommand(
        id,
        [this, percent] {
          for (wxWindow* view : m_views) {
            auto* event = new CPrivateMessageEvent(MakePrivateEvent(msg::kSetZoom, 0, percent));
            wxQueueEvent(view->GetEventHandler(), event);
          }
        },
        [this] { return CommandState{m_editMode == 1, false}; });
  }
  // F6 and Shift+F6 take the focus round the four 3-D panes, on from the active one.
  const std::pair<int, size_t> panes[] = {{cmd::kNextPane, 1}, {cmd::kPreviousPane, 3}};
  for (const auto& [id, step] : panes)
    RegisterCommand(
        id,
        [this, step = step] {
          size_t i = 0;
          while (i < m_views.size() && m_views[i] != m_router.GetActiveView()) ++i;
          m_views[(i % m_views.size() + step) % m_views.size()]->SetFocus();
        },
        always);
  // The recent files cannot be opened before the document exists: they show disabled (no rule).
}

void CMainFrame::OnCommand(wxCommandEvent& event) {
  // A command of the table stops here even when it is disabled right now (a tool bar or a menu
  // that was not updated yet); others (a dialog's buttons) go on.
  int id = FromWxId(event.GetId());
  if (m_router.Run(id) == CCommandRouter::Outcome::NotHandled && !FindCommand(id)) event.Skip();
}

void CMainFrame::OnUpdateUI(wxUpdateUIEvent& event) {
  int id = FromWxId(event.GetId());
  ICommandTarget* target = m_router.FindTarget(id);
  const CommandInfo* c = FindCommand(id);
  // Commands of the table that nothing handles yet show disabled.
  if (!target && !c) {
    event.Skip();
    return;
  }
  CommandState state = target ? target->QueryCommand(id) : CommandState{};
  event.Enable(state.enabled);
  if ((c && c->kind == CommandKind::Check) || event.IsCheckable()) event.Check(state.checked);
}

// Every key of the command table runs its command through the chain, whichever window of the
// frame has the focus: a 3-D pane, the line list, the part tree, a bar. A text field keeps the
// keys it needs for typing, and a window of its own that sends its keys up here (the open list
// of the model box, the print preview) keeps them all. A disabled command's key stops here too.
void CMainFrame::OnCharHook(wxKeyEvent& event) {
  int id = CommandOfKey(event);
  wxWindow* focus = FindFocus();
  wxWindow* top = focus ? wxGetTopLevelParent(focus) : this;
  const bool ours = top == this || dynamic_cast<wxAuiFloatingFrame*>(top);
  if (!id || !ours || (dynamic_cast<wxTextEntry*>(focus) && TextFieldKeepsKey(event))) {
    event.Skip();
    return;
  }
  m_router.Run(id);
}

void CMainFrame::OnChildFocus(wxChildFocusEvent& event) {
  // The focused window or the nearest view around it becomes the active view.
  for (wxWindow* w = event.GetWindow(); w && w != this; w = w->GetParent())
    if (dynamic_cast<ICommandTarget*>(w)) {
      m_router.SetActiveView(w);
      break;
    }
  event.Skip();
}

void CMainFrame::FocusActivePane() {
  if (wxWindow* view = m_router.GetActiveView()) view->SetFocus();
}

void CMainFrame::OnViewActivated(wxCommandEvent& event) {
  m_router.SetActiveView(dynamic_cast<wxWindow*>(event.GetEventObject()));
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  // Cancel in the save question keeps the program running.
  if (event.CanVeto() && !QueryDiscardDocument(m_document)) {
    event.Veto();
    return;
  }
  SaveLayout(m_editMode);
  event.Skip();
}

void CMainFrame::OnContextMenu(wxContextMenuEvent& event) {
  std::unique_ptr<wxMenu> menu(MakeBarsMenu());
  wxPoint p = event.GetPosition();
  // A request from the keyboard opens the menu near the client area's corner.
  p = p == wxDefaultPosition ? wxPoint(5, 5) : ScreenToClient(p);
  PopupMenu(menu.get(), p);
}

void CMainFrame::OnSizeOrMove(wxEvent& event) {
  // While the window manager places the window (right after the first showing, or after a layout
  // asked for another placement) the moves and sizes come as a burst, some of them of passing
  // sizes (a few pixels, the restored size of a window being maximised); the placement settles
  // once the burst is over.
  if (!m_sizeFinal && IsShown()) m_placementTimer.StartOnce(kPlacementSettleMs);
  // The placement to restore is the normal one, never the maximised or minimised rectangle.
  if (m_sizeFinal && IsShown() && !IsMaximized() && !IsIconized() && !IsFullScreen()) {
    wxRect r = GetRect();
    m_normalRect = {r.x, r.y, r.x + r.width, r.y + r.height};
  }
  event.Skip();
}

void CMainFrame::OnPlacementTimer(wxTimerEvent&) {
  if (!m_floatingToShow.empty()) {
    ShowBars(m_aui, std::exchange(m_floatingToShow, {}));
    m_aui.Update();
  }
  // At the first showing the window manager may have put the window elsewhere: the stored
  // placement is applied again, and settles in its turn.
  std::optional<LayoutRect> wanted = std::exchange(m_placementToKeep, std::nullopt);
  if (wanted && !IsMaximized() && !IsIconized() && !IsFullScreen() &&
      GetRect() != wxRect(wanted->left, wanted->top, wanted->Width(), wanted->Height())) {
    SetSize(wanted->left, wanted->top, wanted->Width(), wanted->Height());
    m_placementTimer.StartOnce(kPlacementSettleMs);
    return;
  }
  if (std::exchange(m_maximiseWhenPlaced, false)) {
    Maximize(true);
    m_placementTimer.StartOnce(kPlacementSettleMs);
    return;
  }
  SetSizeFinal(true);
}

void CMainFrame::SetSizeFinal(bool final) {
  m_sizeFinal = final;
  for (CQuorvelView* view : m_views) view->State().SetSizeFinal(final);
  if (!final) {
    // A shown window settles like a newly shown one (the showing starts the wait otherwise).
    if (IsShown()) m_placementTimer.StartOnce(kPlacementSettleMs);
    return;
  }
  if (!IsMaximized() && !IsIconized() && !IsFullScreen()) {
    wxRect r = GetRect();
    m_normalRect = {r.x, r.y, r.x + r.width, r.y + r.height};
  }
  FitBarsIntoView();
}

void CMainFrame::OnKeyStateTimer(wxTimerEvent&) {
  wxStatusBar* status = GetStatusBar();
  if (!status) return;
  for (int i = 0; i < 3; ++i) {
    wxString text = wxGetKeyState(kKeyIndicators[i].first) ? Tr(kKeyIndicators[i].second) : wxString();
    if (status->GetStatusText(i + 1) != text) status->SetStatusText(text, i + 1);
  }
}

void CMainFrame::OnDropFiles(wxDropFilesEvent& event) {
  // One document at a time: the first file is opened, after the save question.
  if (event.GetNumberOfFiles() < 1) return;
  OpenDocumentFile(m_document, event.GetFiles()[0].utf8_string(), true);
}

void CMainFrame::AddEventView(wxWindow* window) { m_broadcast.Add(window); }

void CMainFrame::RestoreDefaultSettings() {
  if (ShowMessageId(kStringRestoreDefaults, PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes) return;
  theSettings.SetDefaults(1);
  TheProfile().Flush();
  NotifyViews(false, msg::kSettingsChanged, 0, 0);
  if (m_document) m_document->UpdateAllViews(HINT_SETTINGS);
}

void CMainFrame::RestoreDefaultGroups() {
  m_library.partList.ResetGroups();
  NotifyViews(true, msg::kGroupsChanged, 0, 0);
}

long CMainFrame::NotifyViews(bool post, unsigned message, long wParam, long lParam) {
  if (post) {
    m_broadcast.Post(message, wParam, lParam);
    return 0;
  }
  return m_broadcast.Send(message, wParam, lParam);
}

void CMainFrame::SetEditMode(int mode) {
  if (mode == m_editMode) return;
  // The views keep still while the splitters move.
  if (m_document) m_document->UpdateAllViews(HINT_SUSPEND);
  SaveLayout(m_editMode);
  LoadLayout(mode);
  m_editMode = mode;
}

wxWindow* CMainFrame::GetViewPane(int row, int column) const { return m_views[row * 2 + column]; }

void CMainFrame::AttachDocument(CQuorvelDoc* doc) {
  m_document = doc;
  if (auto* bar = dynamic_cast<CColorBar*>(m_colorBar)) bar->SetDocument(doc);
  for (CQuorvelView* view : m_views) view->SetDocument(doc);
  // After the panes: the group draws what an update left them to draw once they all took it.
  m_drawGroup.SetDocument(doc);
  m_drawGroup.DrawPending();
  static_cast<CLineListView*>(m_lineList)->SetDocument(doc);
}

wxWindow* CMainFrame::GetColorBar() const { return m_colorBar; }

void CMainFrame::OnSettingsApplied(int result, const std::string& oldBase, const std::string& oldSavePath,
                                   std::function<bool()> saveModified) {
  if (result == 1) {
    if (m_document) m_document->UpdateAllViews(HINT_SETTINGS);
    NotifyViews(false, msg::kSettingsChanged, 0, 0);
    return;
  }
  if (result != 2) return;
  CStartUpProgressDlg progress;
  BaseFolderChangeHooks hooks;
  hooks.send = [this](unsigned message) { NotifyViews(false, message, 0, 0); };
  hooks.saveModified = saveModified ? std::move(saveModified) : std::function<bool()>([doc = m_document] { return QueryDiscardDocument(doc); });
  if (CQuorvelDoc* doc = m_document) {
    hooks.updateViews = [doc](long hint) { doc->UpdateAllViews(static_cast<uint32_t>(hint)); };
    hooks.newDocument = [doc] { doc->OnNewDocument(); };
  }
  hooks.progress = &progress;
  ApplyBaseFolderChange(oldBase, oldSavePath, theSettings, m_library, hooks);
}
