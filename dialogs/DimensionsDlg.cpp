#include "dialogs/DimensionsDlg.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <cmath>

#include "config/StringUtils.h"
#include "dialogs/UiText.h"
#include "platform/Numbers.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {
constexpr int kDialogId = 144;
constexpr int kListId = 1069;
constexpr double kLduPerModule = 32;  // 20 LDU a stud, 32 in the 1.27 cm grid of a module
constexpr double kCmPerModule = 1.27;
constexpr double kCmPerInch = 2.54;
}  // namespace

std::string FormatDimension(int row, double v) {
  switch (row) {
    case 0: {
      // Whole modules: 33 LDU need two.
      const double modules = std::floor((v + 31) / kLduPerModule);
      return std::to_string(static_cast<long long>(modules));
    }
    case 1:
      return StrPrintf("%.2f", v / kLduPerModule * kCmPerModule);
    default:
      return StrPrintf("%.2f", v / kLduPerModule * kCmPerModule / kCmPerInch);
  }
}

CDimensionsDlg::CDimensionsDlg(wxWindow* parent, double width, double height, double depth)
    : wxDialog(parent, kDialogId, Tr("Dimensions"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "DimensionsDlg") {
  // The first column is wider than the others so that "Metric [cm]" shows whole in GTK's font; the
  // list is as wide as its columns and a scroll bar's room, so that Height shows too.
  // A column is as wide as its head and its cells in the chosen language, at least as given here.
  const std::string columns = LoadResString(kStringDimensionColumns);
  const char* units[] = {N_("Module"), N_("Metric [cm]"), N_("Imperial")};
  int widths[] = {95, 70, 70, 70};
  for (int c = 0; c < 4; ++c) widths[c] = ColumnWidthFor(*this, wxString::FromUTF8(GetSubString(columns, c)), widths[c]);
  for (const char* unit : units) widths[0] = ColumnWidthFor(*this, Tr(unit), widths[0]);
  const int listWidth = widths[0] + widths[1] + widths[2] + widths[3] + 30;
  auto* list = new wxListCtrl(this, kListId, wxDefaultPosition, wxSize(listWidth, 110),
                              wxLC_REPORT | wxLC_SINGLE_SEL, wxDefaultValidator, "Dimensions");
  for (int c = 0; c < 4; ++c)
    list->AppendColumn(wxString::FromUTF8(GetSubString(columns, c)), c ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                       widths[c]);
  const double values[] = {width, depth, height};  // the columns' order: width, depth, height
  for (int r = 0; r < 3; ++r) {
    const long item = list->InsertItem(r, Tr(units[r]));
    for (int c = 0; c < 3; ++c) list->SetItem(item, c + 1, wxString::FromUTF8(FormatDimension(r, values[c])));
  }
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(list, 1, wxALL | wxEXPAND, 10);
  top->Add(CreateStdButtons(this, wxOK), 0, wxALL | wxEXPAND, 10);
  SetSizerAndFit(top);
  CentreOnParent();
}
