/*
 * Runs the rubber belt generator dialog on the shared CGeneratorDlg frame. The constructor fills
 * in the default parameters and registers one field for each, under the ids 1000 to 1019.
 * CheckRules reports broken values against those same ids, and Build passes the accepted values to
 * the file. The static s_lastOutput carries the output choice from one accepted dialog to the
 * next.
 */
#include "dialogs/RubberBeltDlg.h"

#include <cmath>

#include "dialogs/SpinRules.h"
#include "dialogs/UiText.h"

int CrubberbeltDlg::s_lastOutput = 3;

using spin_rules::RefuseBelowOne;
using spin_rules::RefuseNegative;
using spin_rules::RefuseNotPositive;

CrubberbeltDlg::CrubberbeltDlg(wxWindow* parent) : CGeneratorDlg(parent, 102, Tr("Rubber Belt Generator")) {
  m_params.xDistance = 64;
  m_params.yDistance = -32;
  m_params.r1 = 15;
  m_params.r2 = 27.5;
  m_params.thickness = 5;
  m_params.precision = 16;
  m_params.useCylinder = 1;
  // Each new dialog opens with the output choice of the last accepted one.
  m_output = s_lastOutput;
  // The field ids are the ones CheckRules reports against.
  AddReal(Tr("X distance:"), 1000, m_params.xDistance, 1396, 10, RefuseNegative);
  AddReal(Tr("Y distance:"), 1001, m_params.yDistance, 1397, 10, RefuseNegative);
  AddReal(Tr("Radius 1 (R1):"), 1002, m_params.r1, 1398, 10, RefuseNotPositive);
  AddReal(Tr("Radius 2 (R2):"), 1003, m_params.r2, 1399, 10, RefuseNotPositive);
  AddReal(Tr("Thickness (E):"), 1007, m_params.thickness, 1400, 1, RefuseNegative);
  AddInt(Tr("Precision:"), 1015, m_params.precision, 1403, 1, RefuseBelowOne);
  AddCheck(Tr("Use cylinder"), 1019, m_params.useCylinder);
  Finish(Tr("Plandor part"));
}

// First checks each field on its own. Only when all pass and ComputeBeltLayout still rejects the
// values does it work out which values to blame.
void CrubberbeltDlg::CheckRules(Rules& broken) const {
  const BeltParams& p = m_params;
  CheckLength(broken, 1000, p.xDistance);
  CheckLength(broken, 1001, p.yDistance);
  CheckLength(broken, 1002, p.r1);
  CheckLength(broken, 1003, p.r2);
  CheckLength(broken, 1007, p.thickness);
  Check(broken, 1007, p.thickness >= 0, TranslateText("must not be negative"));
  Check(broken, 1015, p.precision >= 1 && p.precision <= kMaxBeltPrecision, Between(1, kMaxBeltPrecision));
  if (!broken.empty() || ComputeBeltLayout(p).valid) return;
  // The outer tangents need the wheels' centres further apart than the radii differ.
  if (!(std::hypot(p.xDistance, p.yDistance) > std::fabs(p.r2 - p.r1))) {
    // Both distances and both radii are marked, because changing any of them can fix the overlap.
    const std::string rule = TranslateText("puts one wheel inside the other: the distance of the centres must exceed |R2 - R1|");
    Check(broken, 1000, false, rule);
    Check(broken, 1001, false, rule);
    Check(broken, 1002, false, TranslateText("leaves one wheel inside the other"));
    Check(broken, 1003, false, TranslateText("leaves one wheel inside the other"));
  } else {
    // The wheels are apart, so the layout can only have failed on too low a precision.
    Check(broken, 1015, false, TranslateText("is too low for the angle between the wheels"));
  }
}

void CrubberbeltDlg::Build(CGeneratorFile& file) const {
  // The values go to the builder unchanged, since CheckRules has already passed them.
  file.BuildRubberBelt(m_params.xDistance, m_params.yDistance, m_params.r1, m_params.r2, m_params.thickness,
                       m_params.precision, m_params.useCylinder);
}
