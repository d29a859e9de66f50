#include "app/WxClipboardPort.h"

#include <dlfcn.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <chrono>

namespace {
// An owner that takes longer than this to say what it holds counts as holding no text.
constexpr std::chrono::milliseconds kAnswerTimeLimit{500};

CClipboardTextState::Clock::time_point Now() { return CClipboardTextState::Clock::now(); }

// wxWidgets 3.2 has no event for a change of the clipboard's owner, nor a way to ask without
// waiting that reports every answer: the few GTK functions needed are taken from the running
// process (the toolkit has loaded GTK), which needs no GTK headers to build. GTK keeps these
// signatures stable.
using GdkAtom = void*;
using TargetsReceived = void (*)(void* clipboard, GdkAtom* atoms, int count, void* data);
struct GtkFunctions {
  void* (*clipboardGet)(GdkAtom selection) = nullptr;
  unsigned long (*signalConnect)(void* instance, const char* signal, void (*handler)(), void* data,
                                 void* destroy, int flags) = nullptr;
  void (*requestTargets)(void* clipboard, TargetsReceived callback, void* data) = nullptr;
  int (*targetsIncludeText)(GdkAtom* atoms, int count) = nullptr;

  bool Load() {
    clipboardGet = reinterpret_cast<decltype(clipboardGet)>(dlsym(RTLD_DEFAULT, "gtk_clipboard_get"));
    signalConnect = reinterpret_cast<decltype(signalConnect)>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
    requestTargets = reinterpret_cast<decltype(requestTargets)>(dlsym(RTLD_DEFAULT, "gtk_clipboard_request_targets"));
    targetsIncludeText =
        reinterpret_cast<decltype(targetsIncludeText)>(dlsym(RTLD_DEFAULT, "gtk_targets_include_text"));
    return clipboardGet && signalConnect && requestTargets && targetsIncludeText;
  }
};

GtkFunctions& Gtk() {
  static GtkFunctions functions;
  return functions;
}

// GDK_SELECTION_CLIPBOARD, the selection wxClipboard uses.
const GdkAtom kClipboardSelection = reinterpret_cast<GdkAtom>(69);

struct TargetsRequest {
  CWxClipboardPort* port;
  unsigned serial;
};

// The toolkit's own check, which waits for the owner: only where GTK's functions are missing.
bool WaitForTextCheck() {
  if (!wxTheClipboard->Open()) return false;
  const bool has = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT);
  wxTheClipboard->Close();
  return has;
}
}  // namespace

CWxClipboardPort::CWxClipboardPort() : m_state(kAnswerTimeLimit) {
  if (!wxTheApp || !Gtk().Load()) return;
  m_clipboard = Gtk().clipboardGet(kClipboardSelection);
  if (!m_clipboard) return;
  Gtk().signalConnect(m_clipboard, "owner-change", reinterpret_cast<void (*)()>(&CWxClipboardPort::OnOwnerChange),
                      this, nullptr, 0);
  // What the clipboard held before the program started.
  Refresh();
}

bool CWxClipboardPort::PutText(const std::string& text) {
  if (!wxTheClipboard->Open()) return false;
  const bool put = wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
  wxTheClipboard->Close();
  if (put) m_state.TextPut();
  return put;
}

bool CWxClipboardPort::GetText(std::string& text) {
  if (m_clipboard && !m_state.MayRead(Now())) return false;
  if (!wxTheClipboard->Open()) return false;
  bool got = false;
  if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
    wxTextDataObject data;
    got = wxTheClipboard->GetData(data);
    if (got) text = data.GetText().utf8_string();
  }
  wxTheClipboard->Close();
  return got;
}

bool CWxClipboardPort::HasText() {
  if (!m_clipboard) return WaitForTextCheck();
  Send(m_state.RequestDue(Now()));
  return m_state.HasText(Now());
}

void CWxClipboardPort::Refresh() {
  if (m_clipboard) Send(m_state.Changed(Now()));
}

void CWxClipboardPort::Send(std::optional<unsigned> serial) {
  if (!serial) return;
  Gtk().requestTargets(m_clipboard, &CWxClipboardPort::OnTargets, new TargetsRequest{this, *serial});
}

void CWxClipboardPort::OnAnswer(unsigned serial, bool hasText) {
  Send(m_state.Answered(serial, hasText, Now()));
  // The enable rules run again at the next idle time, which the answer alone would not bring.
  wxWakeUpIdle();
}

void CWxClipboardPort::OnOwnerChange(void*, void*, void* self) { static_cast<CWxClipboardPort*>(self)->Refresh(); }

void CWxClipboardPort::OnTargets(void*, void** atoms, int count, void* data) {
  auto* request = static_cast<TargetsRequest*>(data);
  // No targets: the owner did not answer in GTK's own time, or holds nothing.
  const bool hasText = atoms && count > 0 && Gtk().targetsIncludeText(atoms, count) != 0;
  request->port->OnAnswer(request->serial, hasText);
  delete request;
}
