#pragma once
// "Size Rotation Model": the radius and height of the rotation model's grid, in one dialog. OK
// stays open on a number outside its range.
#include <wx/dialog.h>

#include <cstdint>

class CEditCheckCtrl;

class CDlgRotModEditor : public wxDialog {
 public:
  CDlgRotModEditor(wxWindow* parent, int32_t radius, int32_t height);

  int32_t m_radius;
  int32_t m_height;

  bool TransferDataFromWindow() override;

 private:
  CEditCheckCtrl* m_radiusField;
  CEditCheckCtrl* m_heightField;
};
