/*
 * Renders and writes a series of pictures. WriteSeries puts the document into print mode through a
 * scope object that restores the active model and mode on every exit. It then steps through each
 * model's steps (kind 0) or shows each model once (kind 1), renders each view through
 * CSeries::Picture and hands it to the writer under a numbered name. CSeries calls the writer's
 * Finish in its destructor, so pictures already handed over are waited for even on an early return
 * or an exception. SavePictureSeries turns bad_alloc into a failure and shows its message only
 * after both scopes are gone. PictureSeriesNames repeats the same counting to list the names
 * beforehand.
 */
#include "document/PictureSeries.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

#include "config/Settings.h"
#include "config/Tracer.h"
#include "document/QuorvelDoc.h"
#include "model/QvFile.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "render/C3DStub.h"
#include "render/GfxStamp.h"
#include "render/ViewLabel.h"
#include "resources/StringIds.h"

void PictureSize(int resolution, int& width, int& height) {
  static const int kSizes[7][2] = {{160, 120}, {320, 240}, {640, 480}, {800, 600}, {1024, 768}, {1280, 1024},
                                   {1600, 1200}};
  const bool known = resolution >= 0 && resolution < 7;
  // Resolution 3 gives 800 x 600; -1 or 7 gives 1024 x 768.
  width = known ? kSizes[resolution][0] : 1024;
  height = known ? kSizes[resolution][1] : 768;
}

const char* PictureFormatWord(int fileType) {
  static const char* const kWords[] = {"BMP", "JPEG", "GIF", "PNG", "TIFF"};
  // Out of range falls back to "BMP".
  return fileType >= 0 && fileType < 5 ? kWords[fileType] : kWords[0];
}

std::string MakeNumberedFileName(const std::string& base, const std::string& extension, unsigned long count,
                                 unsigned long index) {
  if (count == 1) return base + extension;
  // The width is capped at 4 digits but is a minimum, so larger numbers print in full. "shot",
  // ".png", count 12, index 8 gives "shot09.png".
  const int digits = count <= 9 ? 1 : count <= 99 ? 2 : count <= 999 ? 3 : 4;
  char number[32];
  std::snprintf(number, sizeof number, "%0*lu", digits, index + 1);
  return base + number + extension;
}

// "pics/car.bmp" gives "pics/car" and ".bmp"; "a.dir/car" and "a/.car" keep the whole path as
// base, with extension "." plus the format word.
void SplitPictureName(const std::string& path, const std::string& formatWord, std::string& base,
                      std::string& extension) {
  const size_t slash = path.find_last_of('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.find_last_of('.');
  // A dot in a folder name, or the leading dot of a hidden file, is part of the name.
  if (dot == std::string::npos || dot <= nameStart) {
    base = path;
    extension = "." + formatWord;
    return;
  }
  base = path.substr(0, dot);
  extension = path.substr(dot);
}

std::string DefaultPictureName(const std::string& documentPath) {
  std::string base, extension;
  // With an empty format word, a name without an extension comes back whole.
  SplitPictureName(documentPath, "", base, extension);
  return base;
}

namespace {

int StepsWithExtra(const CQvFile* model) {
  if (!model) return 0;
  int count = model->CountSteps();
  // With APVT set, a model of more than one step gets one extra picture, reached by one more
  // NextStep; a null model gives 0.
  if (theSettings.APVT != 0 && count > 1) ++count;
  return count;
}

// Everything the series changes in the document, put back however it ends.
class CPrintModeScope {
 public:
  // Records the current model index before print mode is entered.
  explicit CPrintModeScope(CQuorvelDoc& doc) : m_doc(doc), m_model(doc.GetProject().GetCurrentIndex()) {
    m_doc.SetPrintMode(1);
  }
  ~CPrintModeScope() {
    // Re-activates the saved model only when the project has several models, the only case in
    // which WriteSeries activates others.
    if (m_doc.GetProject().GetModelCount() > 1) m_doc.ActivateModel(m_model);
    m_doc.SetPrintMode(0);
  }
  CPrintModeScope(const CPrintModeScope&) = delete;
  CPrintModeScope& operator=(const CPrintModeScope&) = delete;

 private:
  CQuorvelDoc& m_doc;
  int m_model;
};

class CSeries {
 public:
  // outOfMemory is the caller's flag, set when a picture cannot be drawn; options must outlive the
  // series because they are held by reference.
  CSeries(CQuorvelDoc& doc, const PictureSeriesOptions& options, IPictureWriter& writer, bool& outOfMemory)
      : m_doc(doc), m_options(options), m_writer(writer), m_outOfMemory(outOfMemory) {
    PictureSize(options.resolution, m_width, m_height);
    m_picture.renderer.EnablePickBuffer(doc.GetEditMode() == 0 && theSettings.APVT != 0);
  }
  // However the series ends, its files are complete when it returns.
  ~CSeries() {
    std::string ignored;
    // The result is ignored here; after End this is a second call.
    m_writer.Finish(ignored);
  }
  CSeries(const CSeries&) = delete;
  CSeries& operator=(const CSeries&) = delete;

  // Waits for the pictures still being written.
  SeriesResult End() {
    std::string failed;
    // `failed` starts empty, so Fail names the path Finish gives, or none.
    return m_writer.Finish(failed) ? SeriesResult::Written : Fail(failed);
  }

  void BeginProgress(bool open, int range) {
    // The progress window opens only when asked; without one, Picture neither checks for Cancel
    // nor steps.
    if (open) m_progress = m_doc.Ports().BeginProgress("", range);
    if (m_progress) m_progress->SetMessage(TranslateText("Creating pictures ..."));
  }

  // Renders the shown step of the active model and writes it; the stamp is number + 1.
  SeriesResult Picture(const std::string& name, bool firstOfModel, unsigned long number) {
    // Checked before each picture; pictures written earlier stay.
    if (m_progress && m_progress->IsCancelled()) return SeriesResult::Cancelled;
    RenderRequest request;
    request.width = m_width;
    request.height = m_height;
    std::copy(m_options.view, m_options.view + 9, request.viewMatrix);
    // True for each model's first picture, false for its later steps.
    request.reRender = firstOfModel;
    request.perspective = m_options.perspective;
    const int drawn = m_doc.Create3DStub(m_picture, request);
    if (!drawn) {
      // A picture of a size the options offer is not drawn only when its buffers cannot be had.
      m_outOfMemory = true;
      return Fail(name);
    }
    // The stamp is the running index plus 1 and continues across models: index 0 is stamped "1".
    if (m_options.stepNumbers) Stamp(number + 1);
    if (!m_writer.Write(name, m_picture.renderer.GetImage(), PictureFormatWord(m_options.fileType))) {
      std::string failed = name;
      // Finish may replace `failed` with an earlier picture's path; left alone, it means this
      // Write failed. It also waits for the pictures still pending before the failure is reported.
      m_writer.Finish(failed);
      return Fail(failed);
    }
    if (m_progress) m_progress->Step();
    return SeriesResult::Written;
  }

 private:
  void Stamp(unsigned long number) {
    // Black digits on a light background, white ones on a dark.
    const LabelRgb text = LabelTextColor(PaneBackgroundColor(static_cast<uint32_t>(theSettings.BackgroundColor)));
    // A non-zero red component of the text colour selects 15, otherwise 0.
    const uint32_t color = text.r ? 15 : 0;
    CGfxStamp stamp;
    C3DStub digits;
    // A full-width band a tenth of the picture high (640 x 48 for 640 x 480), pasted at the top
    // left only when Draw succeeds.
    if (stamp.Draw(static_cast<uint32_t>(number), digits, color, static_cast<uint32_t>(m_width),
                   static_cast<uint32_t>(m_height / 10)))
      m_picture.renderer.PasteBehind(digits, 0, 0);
  }

  // The message waits until the document is as before (SavePictureSeries).
  SeriesResult Fail(const std::string& name) {
    const std::string why = m_writer.FailureReason();
    theTracer.Printf("ERROR: the picture '%s' could not be made or written%s%s\n", name.c_str(),
                     why.empty() ? "" : ": ", why.c_str());
    // Closes the progress window before the message that SavePictureSeries shows.
    m_progress.reset();
    return SeriesResult::Failed;
  }

  CQuorvelDoc& m_doc;
  const PictureSeriesOptions& m_options;
  IPictureWriter& m_writer;
  bool& m_outOfMemory;
  int m_width = 0, m_height = 0;
  ScenePicture m_picture;
  std::unique_ptr<IProgress> m_progress;
};

SeriesResult WriteSeries(CQuorvelDoc& doc, const PictureSeriesOptions& options, const std::string& path,
                         IPictureWriter& writer, bool& outOfMemory);

}  // namespace

std::vector<std::string> PictureSeriesNames(const CQuorvelDoc& doc, const PictureSeriesOptions& options,
                                            const std::string& path) {
  std::string base, extension;
  SplitPictureName(path, PictureFormatWord(options.fileType), base, extension);
  const CMpdFile& project = doc.GetProject();
  const bool all = options.submodels && project.GetModelCount() > 1;
  // Submodels with no models in the project give no names, as WriteSeries writes nothing.
  if (options.submodels && project.GetModelCount() == 0) return {};
  const int models = all ? static_cast<int>(project.GetModelCount()) : 1;
  unsigned long count = static_cast<unsigned long>(models);
  // Kind 0 counts every model's steps, including the extra ones; kind 1 counts one picture per
  // model.
  if (options.kind == 0) {
    count = 0;
    for (int i = 0; i < models; ++i)
      count += static_cast<unsigned long>(StepsWithExtra(all ? project.GetModel(static_cast<size_t>(i))
                                                              : doc.GetActiveModel()));
  }
  std::vector<std::string> names;
  // The total is passed as count so that the digit width matches WriteSeries.
  for (unsigned long k = 0; k < count; ++k) names.push_back(MakeNumberedFileName(base, extension, count, k));
  return names;
}

SeriesResult SavePictureSeries(CQuorvelDoc& doc, const PictureSeriesOptions& options, const std::string& path,
                               IPictureWriter& writer) {
  bool outOfMemory = false;
  SeriesResult result = SeriesResult::Failed;
  try {
    // The scopes inside WriteSeries are destroyed while the exception unwinds, so the document is
    // restored by the time this catch runs.
    result = WriteSeries(doc, options, path, writer, outOfMemory);
  } catch (const std::bad_alloc&) {
    theTracer.Printf("ERROR: Not enough memory for the pictures.\n");
    outOfMemory = true;
  }
  // Only now is the model shown before active again and print mode left: the message box lets
  // the views draw and the user act, and they must meet the document as it stays.
  if (result == SeriesResult::Failed) {
    std::string why = writer.FailureReason();
    // The writer's reason comes first; the out-of-memory text is used only when the writer has
    // none.
    if (why.empty() && outOfMemory) why = LoadResString(kStringOutOfMemory);
    ShowMessage(LoadResString(kStringExportCreateFailed) + (why.empty() ? "" : "\n" + why), PromptButtons::Ok,
                PromptIcon::Stop);
  }
  return result;
}

namespace {

SeriesResult WriteSeries(CQuorvelDoc& doc, const PictureSeriesOptions& options, const std::string& path,
                         IPictureWriter& writer, bool& outOfMemory) {
  std::string base, extension;
  SplitPictureName(path, PictureFormatWord(options.fileType), base, extension);
  const CMpdFile& project = doc.GetProject();
  const bool all = options.submodels && project.GetModelCount() > 1;
  const int models = all ? static_cast<int>(project.GetModelCount()) : 1;
  // Returns before print mode is entered, so nothing needs restoring.
  if (options.submodels && project.GetModelCount() == 0) return SeriesResult::Nothing;

  // Declared before the series, so it is destroyed after it: the writer finishes first, then the
  // model and mode are restored.
  CPrintModeScope printMode(doc);
  CSeries series(doc, options, writer, outOfMemory);
  unsigned long written = 0;
  if (options.kind == 0) {
    // The total is what the loop below writes: each model's steps with the extra last one.
    unsigned long total = 0;
    for (int i = 0; i < models; ++i)
      total += static_cast<unsigned long>(StepsWithExtra(all ? project.GetModel(static_cast<size_t>(i))
                                                              : doc.GetActiveModel()));
    if (total == 0) return SeriesResult::Nothing;
    // The progress range is one more than the number of pictures.
    series.BeginProgress(total > 1, static_cast<int>(total) + 1);
    for (int i = 0; i < models; ++i) {
      // Other models are activated only when all models are pictured.
      if (all) doc.ActivateModel(i);
      const int steps = StepsWithExtra(doc.GetActiveModel());
      for (int s = 1; s <= steps; ++s) {
        // The first step is set directly and each later picture advances one step; the extra APVT
        // picture is one NextStep past the counted steps.
        if (s == 1)
          doc.SetStep(1);
        else
          doc.NextStep();
        const SeriesResult result =
            series.Picture(MakeNumberedFileName(base, extension, total, written), s == 1, written);
        // Any result other than Written ends the series at once; the destructors then finish the
        // writer and restore the document.
        if (result != SeriesResult::Written) return result;
        ++written;
      }
    }
    return series.End();
  }
  // Kind 1: one picture per model, each rendered afresh; the progress window opens only for more
  // than one model.
  series.BeginProgress(models > 1, models);
  for (int i = 0; i < models; ++i) {
    if (all) doc.ActivateModel(i);
    doc.SetStep(-1);
    const unsigned long index = static_cast<unsigned long>(i);
    const SeriesResult result =
        series.Picture(MakeNumberedFileName(base, extension, static_cast<unsigned long>(models), index), true, index);
    if (result != SeriesResult::Written) return result;
  }
  return series.End();
}

}  // namespace
