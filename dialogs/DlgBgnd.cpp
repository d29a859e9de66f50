/*
 * Picks the picture file for a background and previews it. FindBackgroundFile turns a name into
 * one that opens by trying three places in turn: the name itself, its file part alone, then that
 * part under the base path's Bitmap folder through the resolver. LoadPreview uses it, writes a
 * resolved name back into m_fileName and the text field, and reads the file into m_picture for the
 * preview. Previews reload when data goes to the window, on Return in the name field and after
 * Browse. TransferDataFromWindow only copies the typed text back.
 */
#include "dialogs/DlgBgnd.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <memory>

#include "config/PathResolver.h"
#include "config/Settings.h"
#include "dialogs/BmpView.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/UiText.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {
constexpr int kDialogId = 183;
constexpr int kPreviewId = 1121;
constexpr int kNameId = 1181;
constexpr int kBrowseId = 1182;

// Deleter for unique_ptr, so an early return in LoadPreview still closes the file; unique_ptr does
// not call it for a null pointer.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;
}  // namespace

std::string FindBackgroundFile(const std::string& name, const std::string& basePath, CPathResolver& resolver) {
  // An empty name yields empty without touching the file system.
  if (name.empty()) return {};
  if (IsReadableFile(name)) return name;
  const size_t slash = name.find_last_of("\\/");
  const std::string filePart = slash == std::string::npos ? name : name.substr(slash + 1);
  // A name ending in a separator, e.g. "pics/", has no file part and yields empty.
  if (filePart.empty()) return {};
  if (IsReadableFile(filePart)) return filePart;
  // Without a base path the library lookup is skipped.
  if (basePath.empty()) return {};
  // For "x.bmp" this asks the resolver for "Bitmap/x.bmp" under basePath.
  std::string inLibrary = resolver.Resolve(basePath, "Bitmap/" + filePart);
  return IsReadableFile(inLibrary) ? inLibrary : std::string();
}

CDlgBgnd::CDlgBgnd(wxWindow* parent, const std::string& fileName, const CLibraryContext& library)
    : wxDialog(parent, kDialogId, Tr("Background Image"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "DlgBgnd"),
      m_fileName(fileName),
      m_resolver(library.pathResolver) {
  m_preview = new CBmpView(this, kPreviewId, wxSize(240, 180));
  m_name = new wxTextCtrl(this, kNameId, wxEmptyString, wxDefaultPosition, wxSize(300, -1), wxTE_PROCESS_ENTER,
                          wxDefaultValidator, "FileName");
  auto* browse = new wxButton(this, kBrowseId, Tr("&Browse..."), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "Browse");
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(m_name, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(browse, 0, wxALIGN_CENTER_VERTICAL);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_preview, 1, wxALL | wxEXPAND, 10);
  top->Add(row, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
  top->Add(CreateStdButtons(this, wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
  SetSizerAndFit(top);
  browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
  // wxTE_PROCESS_ENTER on the field makes Return send this event. The typed text becomes
  // m_fileName and is loaded, possibly being replaced by the resolved name.
  m_name->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
    m_fileName = m_name->GetValue().utf8_string();
    LoadPreview();
  });
  CentreOnParent();
}

bool CDlgBgnd::TransferDataToWindow() {
  // ChangeValue raises no text event. LoadPreview may then rewrite the field with the resolved
  // name.
  m_name->ChangeValue(wxString::FromUTF8(m_fileName));
  LoadPreview();
  return true;
}

bool CDlgBgnd::TransferDataFromWindow() {
  m_fileName = m_name->GetValue().utf8_string();
  return true;
}

bool CDlgBgnd::LoadPreview() {
  // The preview is detached before the picture is freed, so it never draws a freed picture. On
  // every failure below it stays empty.
  m_preview->SetPicture(nullptr);
  m_picture.Free();
  if (m_fileName.empty()) return false;
  const std::string found = FindBackgroundFile(m_fileName, theSettings.BasePath, m_resolver);
  if (found.empty()) {
    ShowMessage(LoadResString(kStringCannotOpen), PromptButtons::Ok, PromptIcon::Exclamation);
    return false;
  }
  // The name that actually opened replaces the typed one, so OK stores a name that resolves
  // directly.
  if (found != m_fileName) {
    m_fileName = found;
    m_name->ChangeValue(wxString::FromUTF8(found));
  }
  File file(OpenRegularFile(found, "rb"));
  // A file that opens but does not read as a picture is freed again, so no partly read data is
  // kept.
  if (!file || !m_picture.ReadFromFile(file.get())) {
    m_picture.Free();
    ShowMessage(LoadResString(kStringInvalidImage), PromptButtons::Ok, PromptIcon::Exclamation);
    return false;
  }
  m_preview->SetPicture(&m_picture);
  return true;
}

void CDlgBgnd::OnBrowse() {
  // GTK's filter patterns heed letter case.
  wxFileDialog dialog(this, Tr("Open Picture"), wxEmptyString, wxEmptyString, Tr("Bitmap Files (*.bmp)|*.bmp;*.BMP;*.Bmp"),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  m_fileName = dialog.GetPath().utf8_string();
  m_name->ChangeValue(wxString::FromUTF8(m_fileName));
  // ReturnMeansOk is called only when the chosen file loaded.
  if (LoadPreview()) ReturnMeansOk(*this);
}
