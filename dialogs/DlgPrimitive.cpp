/*
 * Edits the corner coordinates of one primitive in two to four rows of X, Y and Z fields, as many
 * as PrimitiveRows gives for the vertex count. Fields are filled from the copy m_data and written
 * back only when every shown field reads as a number; Swap reads them, reverses the vertex order
 * in m_data and shows the result again.
 */
#include "dialogs/DlgPrimitive.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <utility>

#include "dialogs/EditCheckCtrl.h"
#include "dialogs/UiText.h"

namespace {
constexpr int kDialogId = 185;
constexpr int kFirstFieldId = 1100;  // vertex v, axis a: kFirstFieldId + 3 v + a
constexpr int kSwapId = 1120;
constexpr int kConditionalLine = 5;

void SwapRows(PrimitiveEdit& d, int a, int b) {
  std::swap(d.x[a], d.x[b]);
  std::swap(d.y[a], d.y[b]);
  std::swap(d.z[a], d.z[b]);
}
}  // namespace

// Example: 5 gives four rows, 3 gives three, 1 is raised to two and 6 is cut to four.
int PrimitiveRows(int vertexCount) { return std::clamp(vertexCount == kConditionalLine ? 4 : vertexCount, 2, 4); }

// Reverses the vertex order: the two ends swap for 2 and 3 vertices, both the outer and inner
// pairs for 4; any other count, 5 included, stays as it is.
void SwapVertices(PrimitiveEdit& data) {
  switch (data.vertexCount) {
    case 2:
      SwapRows(data, 0, 1);
      break;
    case 3:
      SwapRows(data, 0, 2);
      break;
    case 4:
      SwapRows(data, 0, 3);
      SwapRows(data, 1, 2);
      break;
    default:
      break;
  }
}

CDlgPrimitive::CDlgPrimitive(wxWindow* parent, const PrimitiveEdit& data)
    : wxDialog(parent, kDialogId, data.caption.empty() ? Tr("Primitive") : wxString::FromUTF8(data.caption),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "DlgPrimitive"),
      m_data(data) {
  const int rows = PrimitiveRows(m_data.vertexCount);
  auto* grid = new wxFlexGridSizer(4, 4, 6);
  grid->AddSpacer(0);
  for (const char* axis : {"X", "Y", "Z"}) grid->Add(new wxStaticText(this, wxID_ANY, axis), 0, wxALIGN_CENTER);
  for (int v = 0; v < rows; ++v) {
    grid->Add(new wxStaticText(this, wxID_ANY, wxString::Format(Tr("Vertex %d:"), v + 1)), 0, wxALIGN_CENTER_VERTICAL);
    for (int a = 0; a < 3; ++a) {
      m_fields[v][a] = new CEditCheckCtrl(this, kFirstFieldId + 3 * v + a, NumberFieldType::Real, wxSize(90, -1),
                                          wxString::Format("V%d%c", v + 1, "XYZ"[a]));
      grid->Add(m_fields[v][a]);
    }
  }
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // Counts above four, which SwapVertices leaves as they are, get no Swap button.
  if (m_data.vertexCount <= 4) {
    m_swap = new wxButton(this, kSwapId, Tr("&Swap"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "Swap");
    m_swap->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSwap(); });
    buttons->Add(m_swap, 0, wxRIGHT, 20);
  }
  buttons->AddStretchSpacer();
  buttons->Add(CreateStdButtons(this, wxOK | wxCANCEL));
  top->Add(buttons, 0, wxALL | wxEXPAND, 10);
  SetSizerAndFit(top);
  CentreOnParent();
}

bool CDlgPrimitive::TransferDataToWindow() {
  for (int v = 0; v < 4; ++v) {
    if (!m_fields[v][0]) continue;
    m_fields[v][0]->SetFloat(m_data.x[v]);
    m_fields[v][1]->SetFloat(m_data.y[v]);
    m_fields[v][2]->SetFloat(m_data.z[v]);
  }
  return true;
}

bool CDlgPrimitive::TransferDataFromWindow() {
  // Reads into a copy, so a field that fails leaves m_data as it was.
  PrimitiveEdit read = m_data;
  for (int v = 0; v < 4; ++v) {
    if (!m_fields[v][0]) continue;
    if (!m_fields[v][0]->ReadFloat(read.x[v]) || !m_fields[v][1]->ReadFloat(read.y[v]) ||
        !m_fields[v][2]->ReadFloat(read.z[v]))
      return false;
  }
  m_data = read;
  return true;
}

void CDlgPrimitive::OnSwap() {
  // Reading first makes the swap move what is typed now; a failed read swaps nothing.
  if (!TransferDataFromWindow()) return;
  SwapVertices(m_data);
  TransferDataToWindow();
}
