// Pictures/<file>/Series: Save Image(s) of every building step of every model as 1024 x 768 PNG
// files into a scratch folder, through the document's render road and the app's picture writer
// (steps/s counts the pictures written; write_wait_ms is the part of the run spent waiting for the
// writer, which encodes and writes each file while the next picture renders). Built only with the GUI toolkit's image encoders.
#ifdef PLANDOR_BENCH_PNG
#include <benchmark/benchmark.h>
#include <wx/image.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "BenchInputs.h"
#include "app/BackgroundPictureWriter.h"
#include "document/PictureSeries.h"
#include "document/QuorvelDoc.h"
#include "model/FileCache.h"
#include "platform/Folders.h"

namespace {

namespace fs = std::filesystem;

// The app's writer, timed where the series waits for it.
class CCountingWriter : public IPictureWriter {
 public:
  bool Write(const std::string& path, const CDib& picture, const std::string& formatWord) override {
    ++written;
    return Timed([&] { return files.Write(path, picture, formatWord); });
  }
  bool Finish(std::string& failedPath) override {
    return Timed([&] { return files.Finish(failedPath); });
  }
  long written = 0;
  double waitMs = 0;

 private:
  template <class F>
  bool Timed(F&& call) {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = call();
    waitMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return ok;
  }
  CBackgroundPictureWriter files;
};

void BM_PictureSeries(benchmark::State& state, std::string path) {
  static const bool handlers = [] {
    wxInitAllImageHandlers();
    return true;
  }();
  (void)handlers;
  auto doc = LoadBenchDocument(path);
  if (!doc) return state.SkipWithError("cannot read the model");
  const fs::path folder = fs::path(GetTempDirectory()) / ("plandor_pictures_" + std::to_string(getpid()));
  fs::create_directories(folder);
  PictureSeriesOptions options;
  options.kind = 0;
  options.resolution = 4;  // 1024 x 768
  options.fileType = 3;    // PNG
  CCountingWriter writer;
  SeriesResult result = SeriesResult::Written;
  for (auto _ : state) {
    writer.written = 0;
    writer.waitMs = 0;
    result = SavePictureSeries(*doc, options, (folder / "step.png").string(), writer);
  }
  if (result != SeriesResult::Written) state.SkipWithError("the series was not written");
  state.counters["steps"] = static_cast<double>(writer.written);
  state.counters["write_wait_ms"] = writer.waitMs;
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(writer.written) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  std::error_code error;
  fs::remove_all(folder, error);
  doc.reset();
  theFileCache.Flush(0);
}

[[maybe_unused]] const bool registered = [] {
  for (const std::string& model : BenchModelFiles())
    benchmark::RegisterBenchmark(("Pictures/" + BenchFileName(model) + "/Series").c_str(), BM_PictureSeries, model)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()  // the files are written on a thread of their own
        ->Iterations(1);
  return true;
}();

}  // namespace
#endif
