/*
 * Sets up the generator dialog for a baseplate: width, length and height fields and a studs check
 * box, all bound to m_params. CheckRules reports out-of-range or badly stepped values to the base
 * dialog. Build hands the final values to CGeneratorFile::BuildPlate.
 */
#include "dialogs/PlateGeneratorDlg.h"

#include "config/Settings.h"
#include "dialogs/ModelPreview.h"
#include "dialogs/UiText.h"

namespace {
// The second argument is not used; zero or negative input becomes 1, e.g. -3 gives 1 and 5 stays
// 5.
double AtLeastOne(double v, double) { return v <= 0 ? 1 : v; }
// Input below 4 becomes 4, e.g. 2 gives 4 and 12 stays 12.
double AtLeastFour(double v, double) { return v < 4 ? 4 : v; }
}  // namespace

CPlateGenerator::CPlateGenerator(wxWindow* parent) : CGeneratorDlg(parent, 236, Tr("Baseplate Generator")) {
  m_params.width = 7;
  m_params.length = 5;
  m_params.height = 4;
  m_params.studs = 1;
  AddInt(Tr("Width (W):"), 1366, m_params.width, 1423, 1, AtLeastOne);
  AddInt(Tr("Length (L):"), 1416, m_params.length, 1422, 1, AtLeastOne);
  AddInt(Tr("Height (H):"), 1178, m_params.height, 1421, 4, AtLeastFour);
  AddCheck(Tr("Studs"), 1431, m_params.studs);
  Finish(Tr("Plandor part"));
  // The plate shows in the program's own grey rather than the default preview colour.
  SetPreviewView(theDefaultViewMatrix);
  GetPreview()->SetColor(0x1A0A0A0);
}

// The height is recorded before the base class fills the controls. For example, a plate opened at
// 6 passes the multiple-of-4 rule while it stays at 6, but fails if the user changes it to 10.
bool CPlateGenerator::TransferDataToWindow() {
  m_openedHeight = m_params.height;
  return CGeneratorDlg::TransferDataToWindow();
}

void CPlateGenerator::CheckRules(Rules& broken) const {
  Check(broken, 1366, m_params.width >= 1 && m_params.width <= kMaxPlateStuds, Between(1, kMaxPlateStuds));
  Check(broken, 1416, m_params.length >= 1 && m_params.length <= kMaxPlateStuds, Between(1, kMaxPlateStuds));
  Check(broken, 1178, m_params.height >= 1 && m_params.height <= kMaxPlateHeight, Between(1, kMaxPlateHeight));
  // This rule uses the same field id as the range rule, so one field can show both messages; 8
  // passes, and 6 passes only if it was the opened height.
  Check(broken, 1178, m_params.height % 4 == 0 || m_params.height == m_openedHeight, TranslateText("must be a multiple of 4"));
}

void CPlateGenerator::Build(CGeneratorFile& file) const {
  file.BuildPlate(m_params.width, m_params.length, m_params.height, m_params.studs);
}
