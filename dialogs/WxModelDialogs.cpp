/*
 * Runs each model dialog modally under the window the parent callback gives at the moment of the
 * call, or under no window when no callback is set. Inputs go into the dialog's fields before
 * ShowModal and come back only on OK. Otherwise the caller's values stay untouched and the result
 * is false, or 0 for ChooseModel.
 */
#include "dialogs/WxModelDialogs.h"

#include "dialogs/DlgModelSequence.h"
#include "dialogs/DlgNewModel.h"
#include "dialogs/DlgSelModel.h"

int CWxModelDialogs::ChooseModel(const std::vector<ModelRow>& models, int current) {
  CDlgSelModel dialog(m_parent ? m_parent() : nullptr, models);
  dialog.m_chosenModel = current;
  return dialog.ShowModal() == wxID_OK ? dialog.m_chosenModel : 0;
}

bool CWxModelDialogs::EditSequence(const std::vector<ModelRow>& models, std::vector<size_t>& permutation) {
  CDlgModelSequence dialog(m_parent ? m_parent() : nullptr, models);
  if (dialog.ShowModal() != wxID_OK) return false;
  permutation = dialog.m_order;
  return true;
}

bool CWxModelDialogs::EditInfo(std::string& name, std::string& description) {
  CDlgNewModel dialog(m_parent ? m_parent() : nullptr, m_library);
  dialog.m_name = name;
  dialog.m_description = description;
  if (dialog.ShowModal() != wxID_OK) return false;
  name = dialog.m_name;
  description = dialog.m_description;
  return true;
}
