#include "app/PrintCommands.h"

#include <wx/anybutton.h>
#include <wx/app.h>
#include <wx/cmndata.h>
#include <wx/printdlg.h>
#include <wx/print.h>
#include <wx/textctrl.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/CommandLine.h"
#include "app/CommandMap.h"
#include "app/GtkActivateOnMap.h"
#include "app/GtkFirstSize.h"
#include "app/PdfPrinter.h"
#include "app/ProgramIconBundle.h"
#include "app/QuorvelPrintout.h"
#include "config/Tracer.h"
#include "dialogs/UiText.h"
#include "document/PrintJob.h"
#include "document/QuorvelDoc.h"
#include "platform/Process.h"
#include "platform/Prompt.h"
#include "resources/StringIds.h"

namespace {
namespace id {
constexpr int kPrint = 57607;
constexpr int kPrintPreview = 57609;
constexpr int kPrintSetup = 57606;
}  // namespace id

wxPrintData& ThePrintData() {
  static wxPrintData data;
  return data;
}

wxWindow* Parent() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

// "Print to File" offers the model's own name with ".pdf" beside it.
void OfferFileName(const CQuorvelDoc& doc) {
  const std::string& path = doc.GetPathName();
  if (path.empty()) return;
  const std::string::size_type dot = path.rfind('.');
  const std::string::size_type slash = path.rfind('/');
  const std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
  ThePrintData().SetFilename(wxString::FromUTF8(base + ".pdf"));
}

void Print(CQuorvelDoc& doc) {
  if (!CPrintJob::CanPrint(doc)) return;
  OfferFileName(doc);
  wxPrintDialogData dialogData(ThePrintData());
  wxPrinter printer(&dialogData);
  CQuorvelPrintout printout(doc);
  printout.ShowProgress();
  printout.FailWithoutMemory();
  const bool printed = printer.Print(Parent(), &printout, true);
  if (printout.RanOutOfMemory()) {
    theTracer.Printf("ERROR: Printing failed: not enough memory.\n");
    ShowMessageId(kStringOutOfMemory, PromptButtons::Ok, PromptIcon::Stop);
  } else if (printed) {
    ThePrintData() = printer.GetPrintDialogData().GetPrintData();
    if (printout.PictureFailed()) ShowMessageId(kStringPrintPicturesMissing, PromptButtons::Ok, PromptIcon::Exclamation);
  } else if (wxPrinter::GetLastError() == wxPRINTER_ERROR) {
    theTracer.Printf("ERROR: Printing failed.\n");
  }
}

// The preview's Print button runs the print dialog over it. When the dialog goes, the window
// manager may make the main window the active one, leaving the preview open without the keys
// (Escape would not close it): the preview asks to be the active window again.
class CPreviewPrinting : public wxPrintPreview {
 public:
  using wxPrintPreview::wxPrintPreview;
  bool Print(bool interactive) override {
    const bool printed = wxPrintPreview::Print(interactive);
    if (wxFrame* frame = GetFrame(); frame && frame->IsShown()) ActivateNow(frame->GetHandle());
    return printed;
  }
};

// The preview's keys work wherever its focus is: its page takes them by itself, but after a click on
// a button of its bar (Print, whose dialog leaves the focus there) the keys would go to that button.
// Return and Space stay with a focused button or the page number field, which act on them.
void TakeKeysAnywhereIn(wxPreviewFrame& frame) {
  frame.Bind(wxEVT_CHAR_HOOK, [&frame](wxKeyEvent& event) {
    wxPreviewControlBar* bar = frame.GetControlBar();
    const int key = event.GetKeyCode();
    if (bar && event.GetModifiers() == wxMOD_CONTROL) {
      switch (key) {
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_PAGEDOWN:
          bar->OnNext();
          return;
        case WXK_PAGEUP:
        case WXK_NUMPAD_PAGEUP:
          bar->OnPrevious();
          return;
        case WXK_HOME:
        case WXK_NUMPAD_HOME:
          bar->OnFirst();
          return;
        case WXK_END:
        case WXK_NUMPAD_END:
          bar->OnLast();
          return;
        default:
          break;
      }
    }
    wxWindow* focus = wxWindow::FindFocus();
    const bool takesReturn = wxDynamicCast(focus, wxAnyButton) || wxDynamicCast(focus, wxTextCtrl);
    if (bar && (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !takesReturn) {
      bar->OnPrint();
      return;
    }
    event.Skip();  // Escape closes the preview (the toolkit's own handler)
  });
}

void Preview(CQuorvelDoc& doc) {
  if (!CPrintJob::CanPrint(doc)) return;
  wxPrintDialogData dialogData(ThePrintData());
  // The preview owns both printouts: one for the screen, one for its Print button.
  auto* printing = new CQuorvelPrintout(doc);
  printing->ShowProgress();
  auto* preview = new CPreviewPrinting(new CQuorvelPrintout(doc), printing, &dialogData);
  if (!preview->IsOk()) {
    delete preview;
    theTracer.Printf("ERROR: The print preview could not be made.\n");
    return;
  }
  auto* frame = new wxPreviewFrame(preview, Parent(), Tr("Print Preview"), wxDefaultPosition, wxSize(800, 700));
  // A frame of its own, not a dialog: it does not take the main window's icon by itself.
  frame->SetIcons(ProgramIconBundle());
  frame->Centre(wxBOTH);
  frame->InitializeWithModality(wxPreviewFrame_AppModal);
  TakeKeysAnywhereIn(*frame);
  // Shown while the main window is active, the preview would stay behind its focus and take no
  // key (Escape closes it) until clicked: it asks to be the active window once it is on the screen.
  ActivateWhenMapped(frame->GetHandle());
  // Its bar of buttons would first be laid out in the toolkit's placeholder of a pixel or two.
  GiveWindowItsSizeBeforeShow(frame->GetHandle());
  frame->Show();
  // The keys go to the page, whose Ctrl+Page and Ctrl+Home/End keys page through the preview; the
  // toolkit would give them to the first button of the bar.
  preview->GetCanvas()->SetFocus();
}

void PageSetup() {
  wxPageSetupDialogData data(ThePrintData());
  wxPageSetupDialog dialog(Parent(), &data);
  if (dialog.ShowModal() == wxID_OK) ThePrintData() = dialog.GetPageSetupDialogData().GetPrintData();
}
}  // namespace

void BindPrintCommands(CCommandMap& commands, CQuorvelDoc& doc) {
  auto canPrint = [&doc] { return EnabledIf(CPrintJob::CanPrint(doc)); };
  commands.Set(id::kPrint, [&doc] { Print(doc); }, canPrint);
  commands.Set(id::kPrintPreview, [&doc] { Preview(doc); }, canPrint);
  commands.Set(id::kPrintSetup, [] { PageSetup(); }, CCommandMap::Always);
}

bool PrintWithoutDialog(CQuorvelDoc& doc, const std::string& printer, std::string& why) {
  if (!CPrintJob::CanPrint(doc)) {
    theTracer.Printf("WARNING: Nothing to print!\n");
    why = "nothing to print";
    return false;
  }
  const bool toFile = IsPdfTarget(printer);
  // A printer gets the pages as a PDF through the print spooler's lp, which every CUPS system
  // has; the toolkit's own printing cannot print without its dialog when no printer answers.
  std::string folder;
  std::string target = printer;
  if (!toFile) {
    char pattern[] = "/tmp/plandor-print-XXXXXX";
    if (!mkdtemp(pattern)) {
      theTracer.Printf("ERROR: Printing failed: no temporary folder.\n");
      why = "no temporary folder";
      return false;
    }
    folder = pattern;
    target = folder + "/pages.pdf";
  }
  CQuorvelPrintout printout(doc);
  printout.ShowProgress();
  printout.FailWithoutMemory();
  std::string error;
  bool ok = PrintToPdf(printout, ThePrintData(), target, error);
  if (ok && printout.PictureFailed()) theTracer.Printf("WARNING: Some pictures are missing from the printout.\n");
  if (printout.WasCancelled()) {
    // A file keeps the pages printed before Cancel; a printer gets none of them.
    theTracer.Printf("INFO: Printing was cancelled.\n");
    why = "printing was cancelled";
    ok = false;
  } else if (!ok) {
    theTracer.Printf("ERROR: Printing to '%s' failed: %s.\n", target.c_str(), error.c_str());
    why = "printing to '" + target + "' failed: " + error;
  }
  if (ok && !toFile) {
    std::vector<std::string> argv = {"lp"};
    if (!printer.empty()) argv.insert(argv.end(), {"-d", printer});
    argv.insert(argv.end(), {"-t", doc.GetTitle(), "--", target});
    const ProcessResult result = SpawnAndPoll(argv);
    ok = result.Exited() && result.exitCode == 0;
    if (!ok) {
      const std::string lp = result.end == ProcessResult::End::NotStarted ? std::strerror(result.error)
                                                                          : std::to_string(result.Code());
      theTracer.Printf("ERROR: The print spooler did not take the pages (lp: %s).\n", lp.c_str());
      why = "the print spooler did not take the pages (lp: " + lp + ")";
    }
  }
  if (!folder.empty()) {
    std::remove(target.c_str());
    rmdir(folder.c_str());
  }
  return ok;
}
