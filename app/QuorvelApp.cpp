#include "app/QuorvelApp.h"

#include <wx/image.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>

#include "app/AppCommands.h"
#include "app/ColorBar.h"
#include "app/CommandMap.h"
#include "app/PartDragData.h"
#include "app/PrintCommands.h"
#include "app/DocumentCommands.h"
#include "app/DocumentHost.h"
#include "app/FileTypes.h"
#include "app/GtkActivateOnMap.h"
#include "app/HelpCommands.h"
#include "app/KeyState.h"
#include "app/MainFrame.h"
#include "app/RecentFileHistory.h"
#include "app/RecentFiles.h"
#include "app/RunSteps.h"
#include "app/SessionEnd.h"
#include "app/ProgramIconBundle.h"
#include "app/SplashWnd.h"
#include "app/StartUp.h"
#include "app/StartUpDialogs.h"
#include "app/SystemInfo.h"
#include "app/ToolkitEnvironment.h"
#include "app/WxDocumentPorts.h"
#include "app/WxElementEditor.h"
#include "app/WxPrompt.h"
#include "config/ColorSource.h"
#include "config/PartList.h"
#include "config/Settings.h"
#include "config/Tracer.h"
#include "dialogs/UiText.h"
#include "dialogs/WxModelDialogs.h"
#include "model/ElementEditor.h"
#include "document/QuorvelDoc.h"
#include "model/ModelShutdown.h"
#include "platform/EndRequest.h"
#include "platform/Numbers.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {

std::vector<std::string> Arguments(int argc, wxChar** argv) {
  // The bytes main() was given, when it kept them: a file name in another encoding still opens.
  if (!RawArguments().empty()) return RawArguments();
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(wxString(argv[i]).utf8_string());
  return args;
}

// Lets events run until the window manager has put the window on the screen, for a few seconds at
// most. A window the command line's request opens (the progress window of a print) is kept above
// the main window only when the manager had the main window first: the toolkit shows the main
// window only after an answer of the manager, which comes late on a busy machine.
void WaitUntilOnScreen(wxWindow& window) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!IsMappedByServer(window.GetHandle())) {
    if (std::chrono::steady_clock::now() > end) {
      theTracer.Printf("WARNING: The main window is not on the screen yet.\n");
      return;
    }
    wxTheApp->Yield(true);
    wxMilliSleep(5);
  }
}
}  // namespace

wxString MakeVersionTitle() { return wxString::FromUTF8(VersionTitleText()); }

int theStartUpExitCode = -1;

CQuorvelApp::CQuorvelApp() = default;
CQuorvelApp::~CQuorvelApp() {
  // A start-up that ended after the document was made never reaches OnExit.
  CloseDocument();
}

bool CQuorvelApp::OnInit() {
  try {
    return RunStartUp();
  } catch (const std::bad_alloc&) {
    // Such a run may have no one at the screen (a print from the command line).
    theTracer.Printf("\nERROR: Not enough memory!\n");
    std::fprintf(stderr, "Plandor: not enough memory.\n");
    return EndStartUp(1);
  }
}

bool CQuorvelApp::RunStartUp() {
  // The toolkit has opened the display: what it was started with is no longer needed.
  RestoreToolkitEnvironment();
  // 1-2. Version title and the log.
  m_versionTitle = MakeVersionTitle();
  SetAppName("Plandor");
  SetVendorName("Zebor");
  theTracer.Open("Plandor");
  theTracer.Printf("%s\n\n", m_versionTitle.utf8_str().data());
  // A session that ends (or a terminal's interrupt) ends the run the normal way, whenever it comes:
  // the start-up looks at its steps' ends, dialogs are answered, the main window is closed.
  m_sessionEnd = std::make_unique<CSessionEnd>([this] {
    CMainFrame* frame = Frame();
    return !frame || frame->Close();
  });
  // 3. System information.
  LogSystemInfo();
  if (IsEndRequested()) return EndStartUpOnRequest();
  // 4. The built-in colours, until the library's colour files replace them.
  m_prompt = std::make_unique<CWxPrompt>();
  SetPrompt(m_prompt.get());
  StartUpOptions options;
  options.partList = &m_library.partList;
  options.scanOrder = &m_library.scanOrder;
  options.chooseBasePath = AskForBasePath;
  options.fileTypes = CFileTypeRegistration::DefaultPlaces();
  m_progress = std::make_unique<CStartUpProgressDlg>();
  options.progress = m_progress.get();
  m_startUp = std::make_unique<CStartUp>(std::move(options));
  m_startUp->FillDefaultColors();
  // 5-8. Image handlers stand in for the platform's picture services; the first command-line
  // parse only decides on the splash window.
  wxInitAllImageHandlers();
  UseProgramIconAsDefault();
  std::vector<std::string> args = Arguments(argc, argv);
  CSplashWnd::EnableSplashScreen(ParseCommandLine(args).showSplash);
  // 9. The private drag-and-drop format.
  m_clipboardFormat = PartDragFormat();
  // 10. The profile and the recent-file list of 10.
  CProfile& profile = TheProfile();
  LogProfileCheck(profile);
  m_history = std::make_unique<CRecentFileHistory>(kRecentFileCount);
  std::vector<std::string> recent = LoadRecentFiles(profile);
  for (auto it = recent.rbegin(); it != recent.rend(); ++it) m_history->AddFileToHistory(wxString::FromUTF8(*it));
  // 11. The settings: language packs, the library base folder (asked for when unusable), colours.
  if (!m_startUp->LoadSettings()) return EndStartUp(m_startUp->ExitCode());
  // The splash window and the about box show the version title in the chosen language.
  m_versionTitle = MakeVersionTitle();
  CSplashWnd::SetVersionTitle(m_versionTitle);
  if (IsEndRequested()) return EndStartUpOnRequest();
  // 12. The cache of pre-rendered part images.
  m_startUp->CreateCacheHeap();
  // 13. The scan order of library folders from Plandor.ini.
  m_startUp->LoadScanOrder();
  if (IsEndRequested()) return EndStartUpOnRequest();
  // 14. The one document of the run; its file and model dialogs are the desktop's.
  m_document = std::make_unique<CQuorvelDoc>(m_library);
  // The colour dialogs and the colour bar show the document's table (the application's, not a
  // command map's: those can outlive a test's document).
  SetColorTableSource([this] { return m_document ? m_document->GetColorTable() : nullptr; });
  // A table replaced or redefined from a generator's colour dialog is part of the model, as after
  // the Color... command: saved with it and drawn anew everywhere (the colour bar included).
  SetColorTableChangedHandler([this] {
    if (!m_document) return;
    m_document->SetModifiedFlag(1);
    m_document->UpdateAllViews(HINT_FULL);
    m_document->SendModelChanged();
  });
  m_host = std::make_unique<CWxDocumentHost>(*m_document, m_history.get());
  m_document->SetHost(m_host.get());
  m_ports = std::make_unique<CWxDocumentPorts>();
  m_ports->SetColorTableChanged([this] {
    if (CMainFrame* frame = Frame())
      if (auto* bar = dynamic_cast<CColorBar*>(frame->GetColorBar())) bar->RefreshButtons();
  });
  m_document->SetPorts(m_ports.get());
  // The element dialogs that Modify, Group and the adding commands open.
  m_elementEditor = std::make_unique<CWxElementEditor>([this]() -> wxWindow* { return Frame(); }, m_library);
  SetElementEditor(m_elementEditor.get());
  m_modelDialogs = std::make_unique<CWxModelDialogs>([this]() -> wxWindow* { return Frame(); }, m_library);
  SetModelDialogs(m_modelDialogs.get());
  // 15. The desktop's file types, when RegFileTypes is on (a run that is only to register or
  // unregister them never comes here: main() carries it out without the toolkit).
  m_startUp->CheckFileTypes();
  if (IsEndRequested()) return EndStartUpOnRequest();
  // 16. The command line proper.
  m_commandLine = ParseCommandLine(args);
  MakePathsAbsolute(m_commandLine);
  LogCommandLine(m_commandLine);
  // 17. Parts.lst, or the offer to build it, then the shown folders of the scan order.
  if (!m_startUp->LoadPartList()) return EndStartUp(m_startUp->ExitCode());
  theTracer.Printf("Part list: %u parts, %u models\n", m_library.partList.GetCount(kLibraryParts),
                   m_library.partList.GetCount(kLibraryModels));
  if (IsEndRequested()) return EndStartUpOnRequest();
  // 18. The main window and File New, shown before the command line's request is carried out.
  auto* frame = new CMainFrame(m_history.get(), m_library);
  m_frame = frame;
  m_host->SetFrame(frame);
  SetTopWindow(frame);
  m_documentCommands = MakeDocumentCommands(*m_document, m_history.get());
  m_appCommands = MakeApplicationCommands(m_versionTitle);
  frame->Router().SetDocumentTarget(m_documentCommands.get());
  frame->Router().SetApplicationTarget(m_appCommands.get());
  frame->AttachDocument(m_document.get());
  m_document->OnNewDocument();
  // The views' first update, as for every new document the frame shows.
  m_document->UpdateAllViews(HINT_FULL);
  m_host->UpdateFrameTitle();
  frame->Show();
  // The first pane has the focus, so the keys work before anything was clicked.
  frame->GetViewPane(0, 0)->SetFocus();
  // The splash window came up while the frame was made; keep it above the frame just shown.
  if (CSplashWnd* splash = CSplashWnd::Current()) splash->Raise();
  WaitUntilOnScreen(*frame);
  frame->Update();
  if (!ProcessShellCommand(m_commandLine)) return EndStartUp(1);
  if (m_endAfterShellCommand) return EndStartUp(0);
  // 19. Files dropped from the desktop.
  frame->DragAcceptFiles(true);
  // From here on an end request closes the main window, which saves the layout and the profile.
  m_sessionEnd->SetStarted();
  return true;
}

bool CQuorvelApp::ProcessShellCommand(const CCommandLineInfo& info) {
  using Shell = CCommandLineInfo::Shell;
  switch (info.shellCommand) {
    case Shell::New:
      return true;
    case Shell::Open:
      switch (OpenDocumentFile(m_document.get(), info.fileName, true)) {
        case OpenResult::Opened:
        case OpenResult::Cancelled:
          return true;
        case OpenResult::Failed:
          // The document has told why; as for any failed shell command, the start-up ends.
          return false;
      }
      return true;
    case Shell::Register:
    case Shell::Unregister:
      // Carried out by main() before the toolkit starts (app/RegistrationRun.h).
      return true;
    case Shell::Print:
    case Shell::PrintTo: {
      // Print and end: the file is opened without the save question (nothing is open yet), printed
      // without the print dialog, and the run ends with the outcome as its exit status.
      m_endAfterShellCommand = true;
      std::string why = "the file cannot be opened";
      bool printed = OpenDocumentFile(m_document.get(), info.fileName, false) == OpenResult::Opened;
      if (printed && IsEndRequested()) {
        printed = false;
        why = "the run was asked to end";
      }
      const std::string printer = info.shellCommand == Shell::PrintTo ? info.printerName : std::string();
      if (printed) printed = PrintWithoutDialog(*m_document, printer, why);
      // Whoever started the print from a shell or a script learns why it failed.
      if (!printed) std::fprintf(stderr, "Plandor: cannot print '%s': %s.\n", info.fileName.c_str(), why.c_str());
      return printed;
    }
    case Shell::Dde:
      // Accepted; the features behind them come with printing and the file-type registration.
      theTracer.Printf("INFO: Command-line request '%s' is not available yet.\n",
                       ShellCommandName(info.shellCommand));
      return true;
  }
  return true;
}

bool CQuorvelApp::EndStartUp(int exitCode) {
  theTracer.Printf("\nStart-up ended (exit status %d).\n", exitCode);
  // The main window may exist already (a command-line request failed): it goes without asking.
  if (CMainFrame* frame = Frame()) frame->Destroy();
  // Such a run may have no one at the screen (a print from the command line): a failure to save
  // goes to standard error.
  SetPrompt(nullptr);
  SaveSettingsAtExit();
  theTracer.Printf("\nPlandor ends.\n");
  theTracer.Close();
  m_sessionEnd.reset();
  theStartUpExitCode = exitCode;
  return false;
}

bool CQuorvelApp::EndStartUpOnRequest() {
  theTracer.Printf("\nINFO: Plandor is asked to end: the start-up stops here.\n");
  return EndStartUp(0);
}

void CQuorvelApp::LogSystemInfo() {
  theTracer.Printf("%s", FormatOsInfo(QueryOsInfo()).c_str());
  theTracer.Printf("%s", FormatMemoryInfo(QueryMemoryInfo()).c_str());
  theTracer.Printf("%s", FormatDesktopInfo(QueryDesktopInfo()).c_str());
}

CMainFrame* CQuorvelApp::Frame() const { return static_cast<CMainFrame*>(m_frame.get()); }

void CQuorvelApp::CloseDocument() {
  if (!m_document) return;
  // Views and commands that outlive the document must not reach it any more.
  if (CMainFrame* frame = Frame()) {
    frame->AttachDocument(nullptr);
    frame->Router().SetDocumentTarget(nullptr);
  }
  SetModelDialogs(nullptr);
  SetElementEditor(nullptr);
  SetColorTableSource(nullptr);
  SetColorTableChangedHandler(nullptr);
  ShutdownModelState([this] {
    m_document->SetPorts(nullptr);
    m_document->SetHost(nullptr);
    m_host.reset();
    m_document.reset();
  });
  m_modelDialogs.reset();
  m_elementEditor.reset();
  m_ports.reset();
}

int CQuorvelApp::OnExit() {
  // The frame saved its layout when it closed; the recent files and the profile follow here.
  if (m_history) {
    std::vector<std::string> files;
    for (size_t i = 0; i < m_history->GetCount(); ++i) files.push_back(m_history->GetHistoryFile(i).utf8_string());
    SaveRecentFiles(TheProfile(), files);
  }
  // Written once, here, while the toolkit still runs and can tell the user of a failure; nothing
  // writes the settings again when the process ends.
  SaveSettingsAtExit();
  CloseDocument();
  theTracer.Printf("\nPlandor ends.\n");
  theTracer.Close();
  SetPrompt(nullptr);
  m_sessionEnd.reset();
  return wxApp::OnExit();
}

int CQuorvelApp::FilterEvent(wxEvent& event) {
  wxEventType type = event.GetEventType();
  if ((type == wxEVT_KEY_DOWN || type == wxEVT_KEY_UP) &&
      static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_TAB)
    SetTabKeyDown(type == wxEVT_KEY_DOWN);
  if (CSplashWnd::PreTranslateAppMessage(event)) return Event_Processed;
  if (FilterHelpEvent(event)) return Event_Processed;
  return wxApp::FilterEvent(event);
}
