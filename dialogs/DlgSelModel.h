#pragma once
// "Select Model": the choice of one of the project's models, listed by name and description.
// Resizable; the rectangle is kept under "DLGSELMODEL".
#include <wx/dialog.h>

#include <string>
#include <vector>

#include "model/MpdFile.h"

class wxListCtrl;

class CDlgSelModel : public wxDialog {
 public:
  CDlgSelModel(wxWindow* parent, const std::vector<ModelRow>& models);
  ~CDlgSelModel() override;

  // 1-based; 0 none. Set by the caller to the active model, read back after OK.
  int m_chosenModel = 0;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

 private:
  void FitColumns();

  std::vector<ModelRow> m_models;
  wxListCtrl* m_list;
};
