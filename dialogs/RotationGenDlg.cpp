/*
 * Runs the rotation model dialog. The profile editor edits the dialog's own m_model by reference,
 * and m_modelView shows m_target, which Generate rebuilds from m_model. Preview is enabled
 * whenever the editor reports a change and disabled after a build that finishes, so an enabled
 * Preview means edits not yet built. The size choice, plates box, Clear and Size... rebuild at
 * once. OK first builds any pending edits and closes only if that build finishes.
 */
#include "dialogs/RotationGenDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "config/ColorSource.h"
#include "config/Settings.h"
#include "dialogs/ColorButton.h"
#include "dialogs/ColorDlg.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/DlgRotModEditor.h"
#include "dialogs/GeneratorProgress.h"
#include "dialogs/ModelPreview.h"
#include "dialogs/RotModEdit.h"
#include "dialogs/UiText.h"
#include "model/GeneratorSink.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {
// The selected index, not the text, is passed to the generator as the maximum brick size.
const wxString kSizes[] = {"1 x 1", "1 x 2", "2 x 2", "4 x 2"};
}

CRotationGenDlg::CRotationGenDlg(wxWindow* parent, const ColorEntry* colors)
    : wxDialog(parent, 219, wxString::FromUTF8(LoadResString(kStringRotationCaption)), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  // 1365 is the id whose change events enable Preview below.
  m_editor = new CRotModEdit(this, 1365, m_model, colors);
  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(new wxStaticText(this, wxID_ANY, Tr("Color:")));
  m_color = new CColorButton(this, 1368, wxSize(40, 22));
  // 15 matches the editor's starting colour, so the button and the editor agree before any choice
  // is made.
  m_color->SetColor(15);
  side->Add(m_color, 0, wxBOTTOM, 6);
  side->Add(new wxStaticText(this, wxID_ANY, Tr("Maximum brick size:")));
  m_size = new wxChoice(this, 1168, wxDefaultPosition, wxDefaultSize, 4, kSizes);
  m_size->SetSelection(0);
  side->Add(m_size, 0, wxBOTTOM, 6);
  m_plates = new wxCheckBox(this, 1172, Tr("Use plates"));
  m_grid = new wxCheckBox(this, 1367, Tr("Grid"));
  m_grid->SetValue(true);
  side->Add(m_plates, 0, wxBOTTOM, 4);
  side->Add(m_grid, 0, wxBOTTOM, 8);
  m_preview = new wxButton(this, 1369, Tr("Preview"));
  // Starts disabled because nothing has been edited yet.
  m_preview->Disable();
  side->Add(m_preview, 0, wxEXPAND | wxBOTTOM, 4);
  side->Add(new wxButton(this, 1313, Tr("Clear")), 0, wxEXPAND | wxBOTTOM, 4);
  side->Add(new wxButton(this, 1370, Tr("Size...")), 0, wxEXPAND | wxBOTTOM, 4);
  m_count = new wxStaticText(this, wxID_ANY, "");
  side->Add(m_count, 0, wxBOTTOM, 8);
  side->AddStretchSpacer();
  side->Add(new wxButton(this, wxID_OK, Tr("OK")), 0, wxEXPAND | wxBOTTOM, 4);
  side->Add(new wxButton(this, wxID_CANCEL, Tr("Cancel")), 0, wxEXPAND);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(side, 0, wxALL | wxEXPAND, 8);
  top->Add(m_editor, 1, wxTOP | wxRIGHT | wxBOTTOM | wxEXPAND, 10);
  m_modelView = new CModelPreview(this, 1121, wxSize(240, 240));
  m_modelView->SetModel(&m_target);
  top->Add(m_modelView, 1, wxTOP | wxRIGHT | wxBOTTOM | wxEXPAND, 10);
  // The fitted size is then overridden by the minimum and starting sizes below.
  SetSizerAndFit(top);
  // Return means OK wherever the focus is, as in every other dialog.
  wxStaticCast(FindWindow(wxID_OK), wxButton)->SetDefault();
  SetMinSize(wxSize(660, 416));
  SetSize(wxSize(740, 460));

  // The editor's row height is updated before building, so the cells drawn (8 or 24 per row) match
  // the plates setting that is built.
  auto regenerate = [this](wxCommandEvent&) {
    m_editor->SetPlates(m_plates->GetValue());
    Generate();
  };
  // An edit only marks the model as unbuilt; building waits for Preview or OK.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_preview->Enable(); }, 1365);
  Bind(wxEVT_BUTTON, regenerate, 1369);
  // Clear empties the model, repaints the editor and rebuilds, so the target and preview empty
  // too.
  Bind(wxEVT_BUTTON, [this, regenerate](wxCommandEvent& e) {
    m_model.Clear();
    m_editor->Refresh();
    regenerate(e);
  }, 1313);
  Bind(wxEVT_BUTTON, &CRotationGenDlg::OnSize, this, 1370);
  Bind(wxEVT_BUTTON, &CRotationGenDlg::OnOK, this, wxID_OK);
  m_size->Bind(wxEVT_CHOICE, regenerate);
  m_plates->Bind(wxEVT_CHECKBOX, regenerate);
  // The grid only changes how the editor looks, so nothing is rebuilt.
  m_grid->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_editor->SetGrid(m_grid->GetValue()); });
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // Starts from the button's colour, so a cancelled choice leaves it unchanged.
        uint32_t colour = m_color->GetColor();
        bool paletteChanged = false;
        const bool chosen = ChooseGeneratorColor(this, colour, paletteChanged);
        // A replaced table frees the entries the editor painted with.
        if (paletteChanged) m_editor->SetColors(GetActiveTableEntries());
        if (chosen) {
          m_color->SetColor(colour);
          m_editor->SetCurrentColor(static_cast<int>(colour));
        } else if (paletteChanged) {
          // A new table can change how the unchanged colour number looks on the button.
          m_color->Refresh();
        }
      },
      1368);
}

// Rebuilds m_target from m_model and returns true only when the builder reports kDone.
bool CRotationGenDlg::Generate() {
  wxBusyCursor wait;
  CModelGeneratorSink sink(m_target);
  CLayeredBuilder::Result result;
  {
    // The progress window lives only within this block, so it is gone before the result is shown.
    // Its range is the model's row count.
    CGeneratorProgress progress(this, m_model.GetHeight());
    // The options are the brick-size index and whether to use plates.
    result = m_model.Generate({m_size->GetSelection(), m_plates->GetValue()}, sink, progress.Callback());
  }
  // The line count is shown whether or not the build finished.
  m_count->SetLabel(wxString::Format(Tr("%zu lines"), m_target.GetCount()));
  const bool ok = result == CLayeredBuilder::kDone;
  if (ok) {
    // A finished build resets the preview to the default view and marks the edits as built.
    m_modelView->SetAngles(0, 0, 0);
    m_modelView->SetView(CMatrix3::Identity(), theDefaultViewMatrix);
    m_preview->Disable();
  } else {
    // The target was emptied: an old picture would show a model that is gone.
    m_modelView->Invalidate();
  }
  // The progress window, or "Preview" greying itself out, may take the dialog's focus.
  m_focus.Keep();
  return ok;
}

void CRotationGenDlg::OnSize(wxCommandEvent& event) {
  // One range for the size and the editor, so the generator always revolves the editor's grid.
  CDlgRotModEditor size(this, m_model.GetRadius(), m_model.GetHeight());
  // A cancelled size dialog leaves the model, editor and target unchanged.
  if (size.ShowModal() != wxID_OK) return;
  m_model.Resize(size.m_radius, size.m_height);
  m_editor->Refresh();
  // The editor is updated as in the regenerate handler before the rebuild.
  m_editor->SetPlates(m_plates->GetValue());
  Generate();
  ReturnMeansOk(*this);
  (void)event;
}

void CRotationGenDlg::OnOK(wxCommandEvent&) {
  // Unbuilt edits are built before closing. If that build does not finish, the dialog stays open.
  if (m_preview->IsEnabled() && !Generate()) return;
  EndModal(wxID_OK);
}
