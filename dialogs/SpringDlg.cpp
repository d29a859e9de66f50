/*
 * Spring generator dialog built on CGeneratorDlg. The constructor sets default parameters,
 * restores the output choice from s_lastOutput and registers six fields: four reals and two ring
 * counts, each with its ids and a spin rule. CheckRules records each field id whose value lies out
 * of bounds. Build hands the six parameters to AddSpringGeometry, and Accepted keeps the output
 * choice for the next spring dialog of the run.
 */
#include "dialogs/SpringDlg.h"

#include <cmath>

#include "dialogs/SpinRules.h"
#include "dialogs/UiText.h"

// The output offered by the first dialog of a run; each accepted dialog overwrites it.
int CSpring2datDlg::s_lastOutput = 3;

using spin_rules::KeepNotNegative;
using spin_rules::RefuseNotPositive;

CSpring2datDlg::CSpring2datDlg(wxWindow* parent) : CGeneratorDlg(parent, 231, Tr("Spring Generator")) {
  m_params.height = 20;
  m_params.revolutions = 3;
  m_params.diameter = 20;
  m_params.wire = 2;
  m_params.topRings = 1;
  m_params.bottomRings = 1;
  m_output = s_lastOutput;
  // The real fields use RefuseNotPositive; the ring counts below use KeepNotNegative.
  AddReal(Tr("Total Height (H):"), 1000, m_params.height, 1396, 1, RefuseNotPositive);
  AddReal(Tr("Revolutions (R):"), 1001, m_params.revolutions, 1397, 1, RefuseNotPositive);
  AddReal(Tr("Diameter (D):"), 1002, m_params.diameter, 1398, 1, RefuseNotPositive);
  AddReal(Tr("Small diameter (S):"), 1003, m_params.wire, 1399, 1, RefuseNotPositive);
  AddInt(Tr("Top (T):"), 1008, m_params.topRings, 1394, 1, KeepNotNegative);
  AddInt(Tr("Bottom (B):"), 1009, m_params.bottomRings, 1395, 1, KeepNotNegative);
  Finish(Tr("Plandor part"));
}

void CSpring2datDlg::CheckRules(Rules& broken) const {
  CheckLength(broken, 1000, m_params.height);
  // Negative revolutions pass when their size is within the limit, so -2 is accepted. NaN and
  // infinity fail.
  Check(broken, 1001, std::isfinite(m_params.revolutions) && std::fabs(m_params.revolutions) <= kMaxSpringRevolutions,
        Between(-kMaxSpringRevolutions, kMaxSpringRevolutions));
  CheckLength(broken, 1002, m_params.diameter);
  CheckLength(broken, 1003, m_params.wire);
  // Zero rings is within range.
  Check(broken, 1008, m_params.topRings >= 0 && m_params.topRings <= kMaxSpringRings, Between(0, kMaxSpringRings));
  Check(broken, 1009, m_params.bottomRings >= 0 && m_params.bottomRings <= kMaxSpringRings,
        Between(0, kMaxSpringRings));
}

void CSpring2datDlg::Build(CGeneratorFile& file) const {
  // The arguments must follow AddSpringGeometry's order: height, revolutions, diameter, wire, top
  // rings, bottom rings.
  file.AddSpringGeometry(m_params.height, m_params.revolutions, m_params.diameter, m_params.wire,
                         m_params.topRings, m_params.bottomRings);
}
