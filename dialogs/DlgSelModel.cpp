#include "dialogs/DlgSelModel.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <algorithm>

#include "dialogs/ModelListColumns.h"
#include "dialogs/UiText.h"
#include "dialogs/WindowSizes.h"

namespace {
constexpr int kDialogId = 163;
constexpr int kListId = 1139;
constexpr const char* kSizeKey = "DLGSELMODEL";
constexpr int kMinDescriptionWidth = 100;
// What the description column leaves of the dialog's width: the name column (100 pixels) and the
// margins.
constexpr int kDescriptionMargin = 117;
}  // namespace

CDlgSelModel::CDlgSelModel(wxWindow* parent, const std::vector<ModelRow>& models)
    : wxDialog(parent, kDialogId, Tr("Select Model"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "DlgSelModel"),
      m_models(models) {
  m_list = new wxListCtrl(this, kListId, wxDefaultPosition, wxSize(300, 180), wxLC_REPORT | wxLC_SINGLE_SEL,
                          wxDefaultValidator, "Models");
  FillModelList(*m_list, models);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_list, 1, wxALL | wxEXPAND, 5);
  top->Add(CreateStdButtons(this, wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 5);
  SetSizer(top);
  const bool sizedBefore = HasWindowSize(kSizeKey);
  SetSize(VisibleWindowRect(ReadWindowSize(kSizeKey)));
  Layout();
  FitColumns();
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    FitColumns();
  });
  // The first time it opens over the main window; after that where the user left it.
  if (!sizedBefore) CentreOnParent();
  // A double click chooses like OK.
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
    if (Validate() && TransferDataFromWindow()) EndModal(wxID_OK);
  });
}

// The name column keeps its width (the user may drag it); the description column follows the
// dialog's width, so that both show without scrolling sideways.
void CDlgSelModel::FitColumns() {
  m_list->SetColumnWidth(1, std::max(kMinDescriptionWidth, GetClientSize().x - kDescriptionMargin));
}

CDlgSelModel::~CDlgSelModel() { WriteWindowSize(kSizeKey, GetScreenRect()); }

bool CDlgSelModel::TransferDataToWindow() {
  long row = m_chosenModel - 1;
  if (row >= 0 && row < m_list->GetItemCount()) {
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(row);
  }
  // The list takes the keys, not OK: Down, then Return, picks the next model.
  m_list->SetFocus();
  return true;
}

bool CDlgSelModel::TransferDataFromWindow() {
  long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  m_chosenModel = row < 0 ? 0 : static_cast<int>(m_list->GetItemData(row)) + 1;
  return true;
}
