/*
 * Arrow generator dialog. The constructor sets default parameters and adds rows of label, control
 * and spacer to the base class's grid, giving each real field a rule function that maps a value to
 * the one kept. The choice and radio handlers write m_params directly and then call ShowType and
 * OnParamChanged. TransferDataToWindow pushes m_params into the controls added here. CheckRules
 * first checks that every length reads and only then the geometry, and Build hands m_params to the
 * generator file unchanged.
 */
#include "dialogs/ArrowGeneratorDlg.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

#include "dialogs/ColorButton.h"
#include "dialogs/ColorDlg.h"
#include "dialogs/SpinRules.h"
#include "dialogs/UiText.h"
#include "platform/Numbers.h"

namespace {
constexpr int kTypeId = 1001;
constexpr int kSectionIds[3] = {1016, 1017, 1018};
constexpr int kL2Ids[2] = {1022, 1419};
constexpr int kRadiusIds[2] = {1024, 1420};
constexpr int kPointerColorId = 1427;
constexpr int kIndicatorColorId = 1428;
}  // namespace

using spin_rules::KeepNotNegative;

CArrowGenerator::CArrowGenerator(wxWindow* parent) : CGeneratorDlg(parent, 233, Tr("Arrow Generator")) {
  // These defaults pass CheckRules: with W1 10, W2 4, L1 12 and X 3, the slope test compares
  // atan(3) ≈ 1.25 with atan(1) ≈ 0.79, and R 30 is above (10 + 4) / 2 = 7.
  m_params.w1 = 10;
  m_params.l1 = 12;
  m_params.xDistance = 3;
  m_params.indicatorType = 1;
  m_params.sections = 2;
  m_params.w2 = 4;
  m_params.l2 = 40;
  m_params.radius = 30;
  AddReal(Tr("Wide (W1):"), 1366, m_params.w1, 1423, 1,
          [this](double v, double) { return std::max({v, 0.0, m_params.w2}); });
  AddReal(Tr("Length (L1):"), 1416, m_params.l1, 1422, 1, KeepNotNegative);
  AddReal(Tr("X Distance:"), 1417, m_params.xDistance, 1421, 1, KeepNotNegative);
  AddColor(Tr("Color:"), kPointerColorId, m_params.pointerColor);
  Grid()->Add(new wxStaticText(this, wxID_ANY, Tr("Type:")), 0, wxALIGN_CENTER_VERTICAL);
  auto* type = new wxChoice(this, kTypeId);
  type->Append(Tr("None"));
  type->Append(Tr("Straight"));
  type->Append(Tr("Circle"));
  Grid()->Add(type, 1, wxEXPAND);
  Grid()->AddSpacer(0);
  type->Bind(wxEVT_CHOICE, [this, type](wxCommandEvent&) {
    // A selection of -1 (nothing chosen) is stored as type 0.
    m_params.indicatorType = std::max(type->GetSelection(), 0);
    ShowType();
    OnParamChanged();
  });
  Grid()->Add(new wxStaticText(this, wxID_ANY, Tr("Sections:")), 0, wxALIGN_CENTER_VERTICAL);
  auto* sections = new wxBoxSizer(wxHORIZONTAL);
  for (int i = 0; i < 3; ++i) {
    auto* radio = new wxRadioButton(this, kSectionIds[i], wxString::Format("%d", i + 1), wxDefaultPosition,
                                    wxDefaultSize, i == 0 ? long{wxRB_GROUP} : 0L);
    sections->Add(radio, 0, wxRIGHT, 6);
    radio->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
      // The button labelled i + 1 stores i, so sections holds 0 to 2.
      m_params.sections = i;
      OnParamChanged();
    });
  }
  Grid()->Add(sections);
  Grid()->AddSpacer(0);
  AddColor(Tr("Color:"), kIndicatorColorId, m_params.indicatorColor);
  AddReal(Tr("Wide (W2):"), 1025, m_params.w2, 1418, 1,
          [this](double v, double) { return std::clamp(v, 0.0, std::max(m_params.w1, 0.0)); });
  AddReal(Tr("Length (L2):"), 1022, m_params.l2, 1419, 1, KeepNotNegative);
  AddReal(Tr("Radius (R):"), 1024, m_params.radius, 1420, 1,
          [this](double v, double) { return std::max({v, 0.0, (m_params.w1 + m_params.w2) / 2}); });
  Finish(Tr("Plandor part"));
}

bool CArrowGenerator::TransferDataToWindow() {
  if (auto* button = dynamic_cast<CColorButton*>(FindWindow(kPointerColorId))) button->SetColor(m_params.pointerColor);
  if (auto* button = dynamic_cast<CColorButton*>(FindWindow(kIndicatorColorId)))
    button->SetColor(m_params.indicatorColor);
  if (auto* type = dynamic_cast<wxChoice*>(FindWindow(kTypeId))) type->SetSelection(m_params.indicatorType);
  for (int i = 0; i < 3; ++i)
    if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(kSectionIds[i]))) radio->SetValue(i == m_params.sections);
  ShowType();
  return CGeneratorDlg::TransferDataToWindow();
}

void CArrowGenerator::AddColor(const wxString& label, int id, uint32_t& color) {
  Grid()->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  auto* button = new CColorButton(this, id, wxSize(40, 22));
  button->SetColor(color);
  Grid()->Add(button, 0, wxALIGN_CENTER_VERTICAL);
  Grid()->AddSpacer(0);
  Bind(
      wxEVT_BUTTON,
      [this, button, &color](wxCommandEvent&) {
        bool paletteChanged = false;
        if (ChooseGeneratorColor(this, color, paletteChanged)) {
          button->SetColor(color);
          OnParamChanged();
        }
        // Both swatches show their colours through the new table.
        if (paletteChanged) Refresh();
      },
      id);
}

void CArrowGenerator::ShowType() {
  const int32_t type = m_params.indicatorType;
  for (int id : kSectionIds)
    if (wxWindow* w = FindWindow(id)) w->Enable(type == 2);
  for (int id : kRadiusIds)
    if (wxWindow* w = FindWindow(id)) w->Enable(type == 2);
  for (int id : kL2Ids)
    if (wxWindow* w = FindWindow(id)) w->Enable(type == 1);
}

void CArrowGenerator::CheckRules(Rules& broken) const {
  const ArrowParams& p = m_params;
  const std::pair<int, double> lengths[] = {{1366, p.w1}, {1416, p.l1},  {1417, p.xDistance},
                                            {1025, p.w2}, {1022, p.l2}, {1024, p.radius}};
  // If any length fails to read, the checks below are skipped, so they only ever compare values
  // that were read.
  for (const auto& [id, value] : lengths) CheckLength(broken, id, value);
  if (!broken.empty()) return;
  Check(broken, 1366, p.w1 > 0, TranslateText("must be greater than 0"));
  Check(broken, 1366, p.w2 <= p.w1, TranslateText("must not be smaller than Wide (W2)"));
  Check(broken, 1416, p.l1 > 0, TranslateText("must be greater than 0"));
  // A difference under 0.00001 counts as equal widths.
  if (p.w1 - p.w2 < 0.00001) {
    Check(broken, 1417, p.xDistance == 0, TranslateText("must be 0 while Wide (W2) equals Wide (W1)"));
  } else {
    Check(broken, 1417, p.xDistance >= 0, TranslateText("must not be negative"));
    // The pointer's slope may not be flatter than the step from W2 to W1 over the X distance.
    if (p.w1 > 0 && p.w2 > 0)
      Check(broken, 1417,
            std::atan(2 * (p.l1 + p.xDistance) / p.w1) >= std::atan(2 * p.xDistance / (p.w1 - p.w2)),
            TranslateText("is too long for the slope of the pointer (Wide (W1), Wide (W2), Length (L1))"));
  }
  Check(broken, 1025, p.w2 > 0, TranslateText("must be greater than 0"));
  Check(broken, 1025, p.w2 <= p.w1, TranslateText("must not be greater than Wide (W1)"));
  // Only the fields the indicator type uses are judged.
  if (p.indicatorType == 1) Check(broken, 1022, p.l2 > 0, TranslateText("must be greater than 0"));
  if (p.indicatorType == 2)
    Check(broken, 1024, p.radius >= (p.w1 + p.w2) / 2,
          FillTextArgs(TranslateText("must be at least (W1 + W2) / 2 = %s"), {FormatReal((p.w1 + p.w2) / 2)}));
}

void CArrowGenerator::Build(CGeneratorFile& file) const {
  file.AddArrowGeometry(m_params.indicatorType, m_params.w1, m_params.l1, m_params.xDistance, m_params.pointerColor,
                        m_params.w2, m_params.l2, m_params.radius, m_params.indicatorColor, m_params.sections);
}
