/*
 * Lets the user pick a part from a library's part list or name a custom file. A virtual list shows
 * the rows of m_rows in their current sort order, and selecting a row previews the part with a
 * file held from the library's file cache. The file is released when the selection changes and
 * when the dialog is destroyed. Accept records the choice, and RunPartChooser turns it into the
 * caller's handle, adding a custom file to the part list.
 */
#include "dialogs/SelectPartDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "config/Settings.h"
#include "config/StringUtils.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/ModelPreview.h"
#include "dialogs/UiText.h"
#include "model/FileCache.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {
constexpr int kDialogId = 146;

// A virtual list: the rows' texts are asked for as they are shown, which keeps tens of thousands
// of library parts quick.
class CPartChoiceListCtrl : public wxListCtrl {
 public:
  CPartChoiceListCtrl(wxWindow* parent, const CPartChoiceList& rows)
      : wxListCtrl(parent, CSelectPartDlg::kListId, wxDefaultPosition, wxSize(400, 300),
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL),
        m_rows(rows) {}

  // item is a position in the current sort order of m_rows. Column 0 holds the file name; any
  // other column holds the description.
  wxString OnGetItemText(long item, long column) const override {
    const size_t row = static_cast<size_t>(item);
    return wxString::FromUTF8(column == 0 ? m_rows.GetFileName(row) : m_rows.GetDescription(row));
  }

 private:
  const CPartChoiceList& m_rows;
};
}  // namespace

CSelectPartDlg::CSelectPartDlg(wxWindow* parent, PartHandle handle, const CLibraryContext& library)
    : wxDialog(parent, kDialogId, Tr("Select Part"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "SelectPartDlg"),
      m_library(library),
      m_rows(library.partList),
      m_programList(&library.partList == &ProgramLibrary().partList) {
  m_list = new CPartChoiceListCtrl(this, m_rows);
  m_customBox = new wxCheckBox(this, kCustomId, Tr("&Custom Part:"));
  m_customEdit = new wxTextCtrl(this, kCustomFileId, "", wxDefaultPosition, wxSize(300, -1));
  m_browse = new wxButton(this, kBrowseId, Tr("Browse..."));
  m_preview = new CModelPreview(this, wxID_ANY, wxSize(200, 200));
  m_preview->SetMouseRotation(true);

  // Both column titles come from one resource string, as its sub-strings 0 and 1.
  const std::string columns = LoadResString(kStringPartColumns);
  for (int c = 0; c < 2; ++c) {
    const wxString head = wxString::FromUTF8(GetSubString(columns, c));
    m_list->AppendColumn(head, wxLIST_FORMAT_LEFT, ColumnWidthFor(*m_list, head, c == 0 ? 120 : 250));
  }
  // The count alone fills a virtual list; each row's text is asked for only when it is drawn.
  m_list->SetItemCount(static_cast<long>(m_rows.GetCount()));

  auto* upper = new wxBoxSizer(wxHORIZONTAL);
  upper->Add(m_list, 1, wxEXPAND | wxRIGHT, 5);
  upper->Add(m_preview, 0, wxALIGN_TOP);
  auto* custom = new wxBoxSizer(wxHORIZONTAL);
  custom->Add(m_customBox, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  custom->Add(m_customEdit, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  custom->Add(m_browse, 0, wxALIGN_CENTER_VERTICAL);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(upper, 1, wxALL | wxEXPAND, 5);
  top->Add(custom, 0, wxLEFT | wxRIGHT | wxEXPAND, 5);
  top->Add(CreateStdButtons(this, wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 5);
  SetSizerAndFit(top);

  m_list->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) { SortByColumn(event.GetColumn()); });
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) { ShowInPreview(event.GetIndex()); });
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { Accept(); });
  m_customBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableCustom(); });
  m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); });
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);

  // Brings the custom edit and Browse into line with the checkbox, which starts unchecked.
  EnableCustom();
  const size_t row = m_rows.FindRow(handle);
  // The caller's part is preselected and previewed if it is in the list.
  if (row != CPartChoiceList::kNoRow) SelectRow(static_cast<long>(row));
  CentreOnParent();
  // Typing reaches the dialog at once: a part number typed into the list finds its row, a custom
  // name goes into its edit. Once the dialog shows (the default button takes the focus before).
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
    event.Skip();
    CallAfter([this] { FocusNameField(); });
  });
}

void CSelectPartDlg::FocusNameField() {
  if (m_custom) {
    m_customEdit->SetFocus();
    m_customEdit->SelectAll();
  } else {
    m_list->SetFocus();
  }
}

CSelectPartDlg::~CSelectPartDlg() {
  // Gives back the file the preview still holds.
  if (m_previewHandle) m_library.fileCache.ReleaseFile(m_previewHandle);
}

void CSelectPartDlg::SetCustom(bool custom, const std::string& file) {
  m_customBox->SetValue(custom);
  m_customEdit->SetValue(wxString::FromUTF8(file));
  EnableCustom();
}

// Also copies the checkbox and edit into m_custom and m_customFile, which is why Accept calls it
// first.
void CSelectPartDlg::EnableCustom() {
  m_custom = m_customBox->GetValue();
  m_customFile = m_customEdit->GetValue().utf8_string();
  m_customEdit->Enable(m_custom);
  m_browse->Enable(m_custom);
}

long CSelectPartDlg::GetSelectedRow() const {
  // Returns -1 when no row is selected.
  return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CSelectPartDlg::SelectRow(long row) {
  const long old = GetSelectedRow();
  // The old row is cleared first so that only one row stays selected. An out-of-range row then
  // leaves no selection and the preview unchanged.
  if (old >= 0 && old != row) m_list->SetItemState(old, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  if (row < 0 || row >= m_list->GetItemCount()) return;
  m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  m_list->EnsureVisible(row);
  ShowInPreview(row);
}

void CSelectPartDlg::SortByColumn(int column) {
  const long selected = GetSelectedRow();
  // Row positions change with sorting, so the selected part is remembered by handle, with 0
  // meaning none.
  const PartHandle handle = selected >= 0 ? m_rows.GetHandle(static_cast<size_t>(selected)) : 0;
  m_rows.SortBy(column);
  m_list->Refresh();
  if (handle) SelectRow(static_cast<long>(m_rows.FindRow(handle)));
}

void CSelectPartDlg::Browse() {
  // GTK matches patterns with regard to case: both spellings are listed.
  wxFileDialog dialog(this, wxString::FromUTF8(GetSubString(LoadResString(kStringDialogTitles), 0)), "", "",
                      Tr("Model Files (*.dat,*.ldr)|*.dat;*.DAT;*.ldr;*.LDR|Multipart Files (*.mpd)|*.mpd;*.MPD"),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  // The chosen path is taken into m_customFile at once through EnableCustom.
  m_customEdit->SetValue(dialog.GetPath());
  EnableCustom();
  ReturnMeansOk(*this);
}

void CSelectPartDlg::ShowInPreview(long row) {
  const PartHandle handle = row >= 0 ? m_rows.GetHandle(static_cast<size_t>(row)) : 0;
  // Reselecting the shown part does no cache work.
  if (handle == m_previewHandle) return;
  // The cache keeps the file while the preview shows it. It knows the program's part list only.
  CQvFile* file = handle && m_programList ? m_library.fileCache.GetFile(handle) : nullptr;
  // The new file is fetched before the old one is released. m_previewHandle stays 0 when nothing
  // is held, so no file is released twice.
  if (m_previewHandle) m_library.fileCache.ReleaseFile(m_previewHandle);
  m_previewHandle = file ? handle : 0;
  m_preview->SetModel(file);
  // Without a file the old picture is cleared so it cannot stand for the new row.
  if (!file) {
    m_preview->Invalidate();
    return;
  }
  // A newly shown part always starts from the default view.
  m_preview->SetAngles(0, 0, 0);
  m_preview->SetView(theDefaultViewMatrix, theDefaultViewMatrix);
}

void CSelectPartDlg::Accept() {
  EnableCustom();
  const long selected = GetSelectedRow();
  // kNoRow is passed when no row is selected.
  m_chosen = m_rows.Chosen(m_custom, selected < 0 ? CPartChoiceList::kNoRow : static_cast<size_t>(selected));
  if (IsModal())
    EndModal(wxID_OK);
  else
    SetReturnCode(wxID_OK);
}

// Returns true only when handle names the chosen part. A cancel, an empty custom name or an empty
// choice leaves handle unchanged and returns false.
bool RunPartChooser(wxWindow* parent, PartHandle& handle, const CLibraryContext& library) {
  CSelectPartDlg dialog(parent, handle, library);
  if (dialog.ShowModal() != wxID_OK) return false;
  if (dialog.IsCustom()) {
    if (dialog.GetCustomFile().empty()) return false;
    // Here handle is overwritten even when AddExtraEntry returns 0, which is also returned as
    // false.
    handle = library.partList.AddExtraEntry(dialog.GetCustomFile());
    return handle != 0;
  }
  if (!dialog.GetChosen()) return false;
  handle = *dialog.GetChosen();
  return true;
}
