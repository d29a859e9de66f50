/*
 * Picks a picture, lets the user set the mosaic options, builds the mosaic into m_target and shows
 * the result. LoadPicture checks and reads the file, fits it to the largest mosaic and calls
 * Generate. Generate pushes the current control values into m_builder and builds through a sink
 * under a progress window. m_changed marks that the options differ from the last build; Preview
 * clears it and OK rebuilds first if it is set. Nothing is generated until a picture is loaded.
 */
#include "dialogs/MosaicGenDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "config/DllContainer.h"
#include "config/Settings.h"
#include "dialogs/BmpView.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/GeneratorProgress.h"
#include "dialogs/ModelPreview.h"
#include "dialogs/UiText.h"
#include "model/GeneratorSink.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"
#include "platform/StringTable.h"
#include "render/PictureLoader.h"
#include "resources/StringIds.h"

namespace {
// Side length of both the picture view and the model view.
constexpr int kViewSide = 200;
// The builder receives only the selected index into this list.
const wxString kSizes[] = {"1 x 1", "1 x 2", "2 x 2", "4 x 2"};
// The labels are marked for translation and translated when the choice is filled.
const char* const kModes[] = {N_("None"), N_("Fake"), N_("Real")};
}  // namespace

CMosaicGenDlg::CMosaicGenDlg(wxWindow* parent, const ColorEntry* colors)
    : wxDialog(parent, 171, wxString::FromUTF8(LoadResString(kStringMosaicCaption))), m_colors(colors) {
  auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
  // The field is read-only: only LoadPicture writes the path.
  m_path = new wxTextCtrl(this, 1181, "", wxDefaultPosition, wxSize(280, -1), wxTE_READONLY);
  pathRow->Add(m_path, 1, wxRIGHT, 6);
  pathRow->Add(new wxButton(this, 1182, Tr("Browse...")));
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  grid->Add(new wxStaticText(this, wxID_ANY, Tr("Maximum brick size:")), 0, wxALIGN_CENTER_VERTICAL);
  m_size = new wxChoice(this, 1168, wxDefaultPosition, wxDefaultSize, 4, kSizes);
  m_size->SetSelection(0);
  grid->Add(m_size);
  grid->Add(new wxStaticText(this, wxID_ANY, Tr("Height:")), 0, wxALIGN_CENTER_VERTICAL);
  // Ranges from 0 to kMaxHeight and starts at 5. Generate gives the progress window height + 1
  // steps.
  m_height = new wxSlider(this, 1178, 5, 0, CMosaicBuilder::kMaxHeight, wxDefaultPosition, wxSize(160, -1),
                          wxSL_HORIZONTAL | wxSL_LABELS);
  grid->Add(m_height);
  grid->Add(new wxStaticText(this, wxID_ANY, Tr("Color:")), 0, wxALIGN_CENTER_VERTICAL);
  const wxString modes[] = {Tr(kModes[0]), Tr(kModes[1]), Tr(kModes[2])};
  m_mode = new wxChoice(this, 1190, wxDefaultPosition, wxDefaultSize, 3, modes);
  m_mode->SetSelection(2);
  grid->Add(m_mode);
  m_plates = new wxCheckBox(this, 1172, Tr("Use plates"));
  m_view = new CBmpView(this, 1184, wxSize(kViewSide, kViewSide));
  m_modelView = new CModelPreview(this, 1185, wxSize(kViewSide, kViewSide));
  // The preview always shows m_target, which Generate refills and LoadPicture empties.
  m_modelView->SetModel(&m_target);
  auto* views = new wxBoxSizer(wxHORIZONTAL);
  views->Add(m_view, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 8);
  views->Add(m_modelView, 1, wxEXPAND);
  m_count = new wxStaticText(this, wxID_ANY, "");
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  m_preview = new wxButton(this, 1121, Tr("Preview"));
  // The button stays off until a picture is loaded and an option changes.
  m_preview->Disable();
  buttons->Add(m_preview);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_OK, Tr("OK")), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, Tr("Cancel")));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(pathRow, 0, wxALL | wxEXPAND, 8);
  top->Add(grid, 0, wxLEFT | wxRIGHT, 8);
  top->Add(m_plates, 0, wxALL, 8);
  top->Add(views, 1, wxALL | wxEXPAND, 8);
  top->Add(m_count, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
  top->Add(buttons, 0, wxALL | wxEXPAND, 8);
  SetSizerAndFit(top);
  // Return means OK wherever the focus is, as in every other dialog.
  wxStaticCast(FindWindow(wxID_OK), wxButton)->SetDefault();
  CentreOnParent();

  Bind(wxEVT_BUTTON, &CMosaicGenDlg::OnBrowse, this, 1182);
  // Preview rebuilds at once with the current options.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Generate(); }, 1121);
  Bind(wxEVT_BUTTON, &CMosaicGenDlg::OnOK, this, wxID_OK);
  m_plates->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnChanged(); });
  m_size->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnChanged(); });
  m_mode->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnChanged(); });
  // Fires once a slider change is finished, not at each step of a drag.
  m_height->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent&) { OnChanged(); });
}

void CMosaicGenDlg::ReadControls() {
  // The options are read only here, so a change counts only from the next Generate.
  m_builder.SetOptions({m_plates->GetValue(), m_size->GetSelection(), m_height->GetValue(), m_mode->GetSelection()});
}

void CMosaicGenDlg::OnChanged() {
  // Without a path there is nothing to preview. m_changed is still set because OnOK checks it.
  m_preview->Enable(!m_path->GetValue().empty());
  m_changed = true;
}

void CMosaicGenDlg::OnBrowse(wxCommandEvent&) {
  wxFileDialog dialog(this, wxString::FromUTF8(LoadResString(kStringOpenPictureTitle)), "", "",
                      Tr("All images|*.jpg;*.JPG;*.jpeg;*.JPEG;*.bmp;*.BMP;*.gif;*.GIF|Bitmap Files (*.bmp)|*.bmp;*.BMP|"
                         "Jpeg files (*.jpg)|*.jpg;*.JPG;*.jpeg;*.JPEG|Gif files (*.gif)|*.gif;*.GIF|All files (*.*)|*"),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  // Cancelling the file dialog leaves the loaded picture and model as they were.
  if (dialog.ShowModal() != wxID_OK) return;
  if (LoadPicture(dialog.GetPath().utf8_string())) ReturnMeansOk(*this);
}

bool CMosaicGenDlg::LoadPicture(const std::string& path) {
  // The path shows even when loading fails, and the reset below then leaves no picture behind it.
  m_path->SetValue(wxString::FromUTF8(path));
  m_view->SetPicture(nullptr);
  m_picture.reset();
  // The model of an earlier picture goes with it: OK inserts nothing until a picture is loaded.
  m_target.RemoveAll();
  m_modelView->Invalidate();
  m_count->SetLabel(wxString());
  m_changed = false;
  std::unique_ptr<CDib> picture;
  if (IsReadableFile(path)) {  // the image library opens whatever it is given
    // The image library container lives only for this load.
    CDllContainer dll;
    picture = ::LoadPicture(dll, path);
  }
  if (!picture) {
    ShowMessageId(kStringInvalidImage, PromptButtons::Ok, PromptIcon::Exclamation);
    return false;
  }
  // Scaled down to fit CMosaicBuilder::kMaxSide. A null result is reported as lack of memory.
  m_picture = CMosaicBuilder::FitPicture(*picture, CMosaicBuilder::kMaxSide);
  if (!m_picture) {
    ShowMessageId(kStringOutOfMemory, PromptButtons::Ok, PromptIcon::Stop);
    return false;
  }
  m_view->SetPicture(m_picture.get());
  return Generate();
}

bool CMosaicGenDlg::Generate() {
  // Without a loaded picture, Generate does nothing and reports failure.
  if (m_path->GetValue().empty() || !m_picture) return false;
  wxBusyCursor wait;
  ReadControls();
  CModelGeneratorSink sink(m_target);
  CMosaicBuilder::Result result;
  {
    // The progress window is closed at the end of this scope, before any message box or label
    // change.
    CGeneratorProgress progress(this, m_builder.GetOptions().height + 1);
    result = m_builder.Generate(*m_picture, m_colors, sink, progress.Callback());
  }
  // Only lack of memory gets a message; any other result other than kDone just counts as failure.
  if (result == CMosaicBuilder::kOutOfMemory) ShowMessageId(kStringOutOfMemory, PromptButtons::Ok, PromptIcon::Stop);
  // The label shows the picture's size in studs and the placed part count, even after a failed
  // build.
  m_count->SetLabel(wxString::Format(Tr("%d x %d studs, %d parts"), m_picture->GetWidth(), m_picture->GetHeight(),
                                     m_builder.GetPlacedCount()));
  const bool ok = result == CMosaicBuilder::kDone;
  if (ok) {
    // A successful build resets the view to the default matrix. Preview then stays off until the
    // next option change.
    m_modelView->SetAngles(0, 0, 0);
    m_modelView->SetView(theDefaultViewMatrix, theDefaultViewMatrix);
    m_preview->Disable();
    m_changed = false;
  } else {
    // The target was emptied: an old picture would show a model that is gone.
    m_modelView->Invalidate();
  }
  // The progress window, or "Preview" greying itself out, may take the dialog's focus.
  m_focus.Keep();
  return ok;
}

void CMosaicGenDlg::OnOK(wxCommandEvent&) {
  // Without a picture there is nothing to build: the target stays empty.
  if (m_picture && m_changed && !Generate()) return;
  // Reached when there is no picture, the options are unchanged, or the rebuild succeeded. A
  // failed rebuild keeps the dialog open.
  EndModal(wxID_OK);
}
