/*
 * Lays out the Flexible Hose Generator's fields on the generator dialog base, each bound to a
 * member of m_params, and supplies its overrides. CheckRules reports out-of-range fields by
 * control id, and Build hands the parameters to the generator file. The output choice carries from
 * one dialog to the next through s_lastOutput, which Accepted overwrites with m_output.
 */
#include "dialogs/HoseGeneratorDlg.h"

#include "config/Settings.h"
#include "dialogs/UiText.h"

// The output choice of the first dialog in the run; later dialogs start from whatever the last
// accepted one left.
int CHoseGeneratorDlg::s_lastOutput = 3;

CHoseGeneratorDlg::CHoseGeneratorDlg(wxWindow* parent) : CGeneratorDlg(parent, 232, Tr("Flexible Hose Generator")) {
  m_params = HoseParams();
  m_params.part = "754.dat";
  m_output = s_lastOutput;
  struct Point {
    const char* label;
    CVector3* v;
    int ids[3];
  };
  // Within one point the ids step by 4 from X to Y to Z (start: 1000, 1004, 1008). CheckRules
  // rebuilds them as id, id + 4, id + 8, so both tables must keep that pattern.
  const Point points[] = {
      {N_("Start point:"), &m_params.start, {1000, 1004, 1008}},
      {N_("End point:"), &m_params.end, {1002, 1006, 1010}},
      {N_("Start control point:"), &m_params.startControl, {1001, 1005, 1009}},
      {N_("End control point:"), &m_params.endControl, {1003, 1007, 1011}},
  };
  for (const Point& p : points) {
    AddReal(Tr(p.label) + " X", p.ids[0], p.v->x);
    AddReal(Tr(p.label) + " Y", p.ids[1], p.v->y);
    AddReal(Tr(p.label) + " Z", p.ids[2], p.v->z);
  }
  AddInt(Tr("Number of steps:"), 1014, m_params.steps);
  AddText(Tr("Part:"), 1013, m_params.part);
  AddText(Tr("First part:"), 1015, m_params.firstPart);
  AddCheck(Tr("Draw line "), 1016, m_params.drawLine);
  Finish(Tr("Tolvo part"));
}

namespace {
// True only for a nonempty name without blanks, tabs or line breaks: "a.dat" passes, while "" and
// "a b.dat" fail.
bool IsOneWord(const std::string& name) {
  return !name.empty() && name.find_first_of(" \t\r\n") == std::string::npos;
}
}  // namespace

void CHoseGeneratorDlg::CheckRules(Rules& broken) const {
  const std::pair<const CVector3*, int> points[] = {{&m_params.start, 1000},
                                                    {&m_params.end, 1002},
                                                    {&m_params.startControl, 1001},
                                                    {&m_params.endControl, 1003}};
  for (const auto& [v, id] : points) {
    CheckLength(broken, id, v->x);
    CheckLength(broken, id + 4, v->y);
    CheckLength(broken, id + 8, v->z);
  }
  // Both ends are allowed, so 0 steps is valid.
  Check(broken, 1014, m_params.steps >= 0 && m_params.steps <= kMaxHoseSteps, Between(0, kMaxHoseSteps));
  Check(broken, 1013, IsOneWord(m_params.part), TranslateText("must be one file name without blanks"));
  Check(broken, 1015, IsOneWord(m_params.firstPart), TranslateText("must be one file name without blanks"));
}

void CHoseGeneratorDlg::Build(CGeneratorFile& file) const {
  // A part name that cannot be found while typing must not raise a message per keystroke.
  const int warnings = theSettings.ShowWarnings;
  // The former value is put back once BuildFlexHose returns.
  theSettings.ShowWarnings = 0;
  file.BuildFlexHose(m_params.start, m_params.end, m_params.startControl, m_params.endControl, m_params.steps,
                     m_params.firstPart, m_params.part, m_params.drawLine);
  theSettings.ShowWarnings = warnings;
}
