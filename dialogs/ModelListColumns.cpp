/*
 * Fills and sizes the two-column model list. The headings are the first two substrings of one
 * resource string. Each row stores its index into models as item data, so a row leads back to its
 * model. FitModelColumns takes the name width from ModelNameColumnWidth and gives the rest to the
 * description.
 */
#include "dialogs/ModelListColumns.h"

#include <wx/listctrl.h>

#include <algorithm>

#include "config/StringUtils.h"
#include "dialogs/UiText.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {
// Room around a text in its cell.
constexpr int kCellPadding = 16;
constexpr int kMinNameWidth = 100;
}  // namespace

void FillModelList(wxListCtrl& list, const std::vector<ModelRow>& models) {
  const std::string columns = LoadResString(kStringModelColumns);
  const wxString nameHead = wxString::FromUTF8(GetSubString(columns, 0));
  list.InsertColumn(0, nameHead, wxLIST_FORMAT_LEFT, ColumnWidthFor(list, nameHead, kMinNameWidth));
  list.InsertColumn(1, wxString::FromUTF8(GetSubString(columns, 1)), wxLIST_FORMAT_LEFT, 200);
  for (size_t i = 0; i < models.size(); ++i) {
    // The row is made with empty text, and SetModelRow then fills both columns.
    long row = list.InsertItem(static_cast<long>(i), wxString());
    SetModelRow(list, row, models[i]);
    list.SetItemData(row, static_cast<long>(i));
  }
}

void SetModelRow(wxListCtrl& list, long row, const ModelRow& model) {
  list.SetItem(row, 0, wxString::FromUTF8(model.name));
  list.SetItem(row, 1, wxString::FromUTF8(model.description));
}

int ModelNameColumnWidth(const wxListCtrl& list, const std::vector<ModelRow>& models) {
  int widest = 0;
  for (const ModelRow& model : models) widest = std::max(widest, list.GetTextExtent(wxString::FromUTF8(model.name)).x);
  wxListItem head;
  head.SetMask(wxLIST_MASK_TEXT);
  if (list.GetColumnCount() == 0 || !list.GetColumn(0, head)) head.SetText(wxString());
  // The result is at least 100 px, otherwise the widest name plus 16. Names of 60 and 130 px give
  // 146; a single 50 px name gives 100. A list without column 0 counts as having an empty heading.
  return ColumnWidthFor(list, head.GetText(), std::max(kMinNameWidth, widest + kCellPadding));
}

void FitModelColumns(wxListCtrl& list, const std::vector<ModelRow>& models, int minDescription) {
  const int name = ModelNameColumnWidth(list, models);
  list.SetColumnWidth(0, name);
  // A client width of 400 with a name width of 146 gives 254. At a width of 200 only 54 is left,
  // so minDescription wins and the list scrolls sideways.
  list.SetColumnWidth(1, std::max(minDescription, list.GetClientSize().x - name));
}
