/*
 * Binds the command that saves pictures of the model. Its handler shows the picture dialog, asks
 * where to save starting from the document's default picture name, then writes the series through
 * a background writer. Before anything is written, numbered files of the series that already exist
 * are counted and confirmed with one prompt. The command is enabled only while the active model
 * has elements counted under kStepContent. SavePicturesTo and ReplaceExistingPictures can also be
 * called without the dialogs.
 */
#include "app/PictureCommands.h"

#include <wx/app.h>

#include <filesystem>

#include "app/CommandMap.h"
#include "app/BackgroundPictureWriter.h"
#include "config/StringUtils.h"
#include "dialogs/SavePicDlg.h"
#include "document/DocumentHost.h"
#include "document/PictureSeries.h"
#include "document/QuorvelDoc.h"
#include "model/QvFile.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {
constexpr int kSaveImages = 32864;
constexpr int kStepContent = 3;

void RunSaveImages(CQuorvelDoc& doc) {
  // The pictures go through the toolkit's encoders: the image library is not needed here, and a
  // missing one must not end the program with the document unsaved.
  CSavePicDlg dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, doc.GetActiveModel());
  if (dialog.ShowModal() != wxID_OK) return;
  FileDialogRequest request;
  request.title = GetSubString(LoadResString(kStringDialogTitles), 5);
  request.filter = TranslateText("All Files (*.*)|*.*||");
  const std::string name = DefaultPictureName(doc.GetPathName());
  // The default name is split at its last slash, so "dir/sub/pic" starts the dialog in "dir/sub"
  // with name "pic"; a name without a slash gives an empty folder.
  const size_t slash = name.find_last_of('/');
  request.initialFolder = slash == std::string::npos ? std::string() : name.substr(0, slash);
  request.initialName = slash == std::string::npos ? name : name.substr(slash + 1);
  request.save = true;
  std::string path;
  if (!doc.Host().ChooseFile(request, path)) return;
  SavePicturesTo(doc, path);
}
}  // namespace

bool ReplaceExistingPictures(const CQuorvelDoc& doc, const std::string& path) {
  // The file dialog asked about the chosen name only; the numbered names are asked about once.
  unsigned long existing = 0;
  std::string first;
  for (const std::string& name : PictureSeriesNames(doc, CSavePicDlg::Options(), path)) {
    std::error_code error;
    // A name whose check fails with an error counts as absent, so it never blocks the save.
    if (name == path || !std::filesystem::exists(name, error)) continue;
    // The first existing name is kept so the prompt can show it beside the count.
    if (existing++ == 0) first = name;
  }
  // With no existing file, true comes back without a prompt; otherwise only a Yes answer lets the
  // save go on.
  return existing == 0 || ShowMessageId(kStringPicturesExist, PromptButtons::YesNo, PromptIcon::Question,
                                        existing, first.c_str()) == PromptAnswer::Yes;
}

bool SavePicturesTo(CQuorvelDoc& doc, const std::string& path) {
  if (!ReplaceExistingPictures(doc, path)) return false;
  CBackgroundPictureWriter writer;
  return SavePictureSeries(doc, CSavePicDlg::Options(), path, writer) == SeriesResult::Written;
}

void BindPictureCommands(CCommandMap& commands, CQuorvelDoc& doc) {
  commands.Set(
      kSaveImages, [&doc] { RunSaveImages(doc); },
      [&doc] {
        const CQvFile* model = doc.GetActiveModel();
        return EnabledIf(model && model->CountElements(kStepContent) > 0);
      });
}
