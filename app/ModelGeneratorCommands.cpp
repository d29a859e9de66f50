#include "app/ModelGeneratorCommands.h"

#include <wx/app.h>

#include <string>

#include "app/CommandMap.h"
#include "config/ColorTable.h"
#include "dialogs/FractalGenDlg.h"
#include "dialogs/MosaicGenDlg.h"
#include "dialogs/RotationGenDlg.h"
#include "document/QuorvelDoc.h"
#include "model/QvFile.h"

namespace {
namespace id {
constexpr int kFractal = 32911;
constexpr int kMosaic = 32913;
constexpr int kRotation = 32984;
}  // namespace id

CommandState EditModeOnly(const CQuorvelDoc& doc) { return EnabledIf(doc.GetEditMode() == 1); }

wxWindow* Owner() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

const ColorEntry* Colors(CQuorvelDoc& doc) {
  CColorTable* table = doc.GetColorTable();
  return table ? table->GetEntries() : theDefaultColors;
}

// The dialog is made by makeDialog once the new project is there, so that it takes that
// project's colour table.
template <typename MakeDialog>
void RunGenerator(CQuorvelDoc& doc, MakeDialog makeDialog) {
  // The save question comes first: cancelled, the project stays as it was. Otherwise a new
  // untitled project; Undo leads back to the one it replaced.
  if (!doc.NewProjectForGenerator()) return;
  auto dialog = makeDialog();
  dialog.CentreOnParent();
  // Cancel, or OK on nothing generated (no picture, an empty profile): the new project stays empty.
  const bool accepted = dialog.ShowModal() == wxID_OK && dialog.GetTarget().GetCount() > 0;
  if (accepted) doc.GetActiveModel()->MoveElementsFrom(dialog.GetTarget(), 1);
  doc.EndGeneratorProject(accepted);
}
}  // namespace

void BindModelGeneratorCommands(CCommandMap& commands, CQuorvelDoc& doc) {
  commands.Set(id::kFractal, [&doc] { RunGenerator(doc, [] { return CFractalGenDlg(Owner()); }); },
               [&doc] { return EditModeOnly(doc); });
  commands.Set(id::kMosaic, [&doc] { RunGenerator(doc, [&doc] { return CMosaicGenDlg(Owner(), Colors(doc)); }); },
               [&doc] { return EditModeOnly(doc); });
  commands.Set(id::kRotation,
               [&doc] { RunGenerator(doc, [&doc] { return CRotationGenDlg(Owner(), Colors(doc)); }); },
               [&doc] { return EditModeOnly(doc); });
}
