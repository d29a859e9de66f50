#pragma once
// The zoom dialog through which a 3-D view takes a typed zoom factor (screen pixels per model
// unit; 1 is the size the Default button gives).
#include <wx/dialog.h>

class CEditCheckCtrl;

// The factors the field accepts: every zoom the presets, the wheel, Zoom In and Fit reach lies
// within them.
constexpr double kMinZoomFactor = 0.0001;
constexpr double kMaxZoomFactor = 1000.0;

class CZoomFactDlg : public wxDialog {
 public:
  explicit CZoomFactDlg(wxWindow* parent);

  // The zoom factor: set by the caller before ShowModal, read back after OK; 0 until set.
  double m_zoomFactor = 0.0;

  bool TransferDataToWindow() override;
  // A field left as it was filled keeps the factor exactly; another text must be a number from
  // kMinZoomFactor to kMaxZoomFactor, else the range message and the field keeps the focus.
  bool TransferDataFromWindow() override;

 private:
  CEditCheckCtrl* m_edit;
  wxString m_shown;  // the text the field was filled with
};
