/*
 * Gives standard dialog buttons their labels in the chosen language and widens list columns and
 * controls to fit the text they show. CreateStdButtons builds the button row and then walks the
 * dialog's window tree through LabelStockButtons. That walk relabels only buttons whose id is in
 * the stock table and whose label is still empty or the stock one.
 */
#include "dialogs/UiText.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stockitem.h>

#include <algorithm>

namespace {
// Room around a column head's text: the cell's margins and the sort arrow.
constexpr int kColumnHeadPadding = 24;

struct StockButton {
  wxWindowID id;
  const char* label;
};
const StockButton kStockButtons[] = {
    {wxID_OK, N_("OK")},  {wxID_CANCEL, N_("Cancel")}, {wxID_HELP, N_("&Help")},   {wxID_YES, N_("&Yes")},
    {wxID_NO, N_("&No")}, {wxID_APPLY, N_("&Apply")},  {wxID_CLOSE, N_("&Close")},
};
}  // namespace

wxStdDialogButtonSizer* CreateStdButtons(wxDialog* dialog, long flags) {
  wxStdDialogButtonSizer* buttons = dialog->CreateStdDialogButtonSizer(flags);
  LabelStockButtons(dialog);
  return buttons;
}

void LabelStockButtons(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) {
    // A button that was given its own text fails wxIsStockLabel and keeps that text. The recursion
    // below runs for every child, buttons included.
    if (auto* button = dynamic_cast<wxButton*>(child);
        button && wxIsStockID(button->GetId()) && wxIsStockLabel(button->GetId(), button->GetLabel()))
      for (const StockButton& stock : kStockButtons)
        if (stock.id == button->GetId()) button->SetLabel(Tr(stock.label));
    LabelStockButtons(child);
  }
}

int ColumnWidthFor(const wxWindow& list, const wxString& head, int width) {
  return std::max(width, list.GetTextExtent(head).x + kColumnHeadPadding);
}

void FitWidthToText(wxWindow* control) {
  control->InvalidateBestSize();
  const int best = control->GetBestSize().x;
  if (best > control->GetMinSize().x) control->SetMinSize(wxSize(best, control->GetMinSize().y));
}
