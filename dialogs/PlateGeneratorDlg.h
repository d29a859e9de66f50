#pragma once
// "Baseplate Generator": a plate of W x L studs and H LDU, with or without studs.
#include "dialogs/GeneratorDlg.h"
#include "model/GeneratorParams.h"

class CPlateGenerator : public CGeneratorDlg {
 public:
  explicit CPlateGenerator(wxWindow* parent);
  PlateParams m_params;

 protected:
  void Build(CGeneratorFile& file) const override;
  // H is a whole number of plate layers of 4 LDU, except the height a plate read from a file came
  // with, which may be kept as it is.
  void CheckRules(Rules& broken) const override;

 public:
  bool TransferDataToWindow() override;

 private:
  int32_t m_openedHeight = 4;
};
