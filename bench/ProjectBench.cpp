// Project/Snapshot/<file>, Project/Restore/<file>: taking and restoring an undo snapshot of a whole
// project; Project/Digests/<file>: the digests of its models, which each snapshot takes. Project/EditAll/<largest>: selecting, moving and deleting every element of the largest.
// Project/ManyModels/<n>: restoring a project of n models, a main model placing the others.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchInputs.h"
#include "config/ScanOrder.h"
#include "config/Settings.h"
#include "model/FileCache.h"
#include "model/MpdFile.h"
#include "model/QvFile.h"
#include "model/TextHandler.h"

namespace {

// The project of the file, read once with the benchmark library.
std::unique_ptr<CMpdFile> LoadProject(const std::string& path) {
  // Parsing reads these shared globals (library path, warnings off, default scan order), so they
  // are set before the file is read; every benchmark that loads a project leaves them this way.
  theSettings.BasePath = BenchLibraryDir();
  theSettings.ShowWarnings = 0;
  theScanOrder.SetDefault();
  auto project = std::make_unique<CMpdFile>();
  CFileTextHandler in;
  // Null when the file cannot be opened or read; each caller then skips with an error.
  if (!in.Open(path, "r") || !project->LoadFromText(in, path)) return nullptr;
  return project;
}

// Sums the element counts of all models; a project with no models gives 0.
size_t CountElements(const CMpdFile& project) {
  size_t n = 0;
  for (size_t i = 0; i < project.GetModelCount(); ++i) n += project.GetModel(i)->GetCount();
  return n;
}

void BM_Snapshot(benchmark::State& state, std::string path) {
  auto project = LoadProject(path);
  if (!project) {
    state.SkipWithError("cannot read the model");
    return;
  }
  size_t lines = 0;
  for (auto _ : state) {
    auto snapshot = project->SaveUndo();
    // Only the last round's line count is kept; a null snapshot counts 0 lines.
    lines = snapshot ? snapshot->GetLines().size() : 0;
    // The snapshot goes out of scope at the end of each round, so its release is inside the timed
    // part as well.
    benchmark::DoNotOptimize(snapshot);
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["models"] = static_cast<double>(project->GetModelCount());
  // The project is released before the shared file cache is flushed, so the flush does not run
  // while the project still exists.
  project.reset();
  theFileCache.Flush(0);
}

void BM_Restore(benchmark::State& state, std::string path) {
  auto project = LoadProject(path);
  if (!project) {
    state.SkipWithError("cannot read the model");
    return;
  }
  // One snapshot taken before timing; each round loads the same state back.
  auto snapshot = project->SaveUndo();
  for (auto _ : state) {
    project->LoadUndo(snapshot.get());
    benchmark::DoNotOptimize(project->GetCurrentFile());
  }
  // Counted after timing, from the project as the last restore left it.
  state.counters["elements"] = static_cast<double>(CountElements(*project));
  project.reset();
  theFileCache.Flush(0);
}

// The digest of every model, which each undo snapshot takes.
void BM_Digests(benchmark::State& state, std::string path) {
  auto project = LoadProject(path);
  if (!project) {
    state.SkipWithError("cannot read the model");
    return;
  }
  for (auto _ : state) {
    uint64_t all = 0;
    // XOR folds the digests into one value for DoNotOptimize, whatever the order of the models; it
    // is not a check of them.
    for (size_t i = 0; i < project->GetModelCount(); ++i) all ^= project->GetModel(i)->ContentDigest();
    benchmark::DoNotOptimize(all);
  }
  state.counters["elements"] = static_cast<double>(CountElements(*project));
  project.reset();
  theFileCache.Flush(0);
}

// Every model in turn: select all, move the selection one grid step, delete it from the end.
void BM_EditAll(benchmark::State& state, std::string path) {
  auto project = LoadProject(path);
  if (!project) {
    state.SkipWithError("cannot read the model");
    return;
  }
  auto snapshot = project->SaveUndo();
  size_t elements = 0;
  for (auto _ : state) {
    // The restore is untimed: each round must start from the full project, since the timed part
    // below empties every model.
    state.PauseTiming();
    project->LoadUndo(snapshot.get());
    // Counted here, before the models are emptied; after the loop they would count 0.
    elements = CountElements(*project);
    state.ResumeTiming();
    // Elements are selected and moved only if their movable flag is set, then removed from the
    // last index down until the model is empty.
    for (size_t m = 0; m < project->GetModelCount(); ++m) {
      CQvFile& model = *project->GetModel(m);
      model.SelectAll();
      for (size_t i = 0; i < model.GetSelectedCount(); ++i)
        if (CQvPart* e = model.GetSelected(i); e->movable) e->Move(20, 0, 0, 3, 0, 0, 0);
      while (model.GetCount() > 0) model.RemoveAt(model.GetCount() - 1);
    }
  }
  state.counters["elements"] = static_cast<double>(elements);
  project.reset();
  theFileCache.Flush(0);
}

// A main model placing n - 1 sub-models of one library brick each, as an undo snapshot (the
// index of the current model first).
void WriteManyModels(CArrayTextHandler& out, int n) {
  // Sub-model i sits at x = i % 100 * 40 and z = i / 100 * 40, 100 to a row, e.g. i = 250 gives x
  // = 2000, z = 80.
  out.WriteString("0\n");
  out.WriteString("0 FILE main.ldr\n0 Main\n");
  for (int i = 1; i < n; ++i)
    out.WriteString("1 16 " + std::to_string(i % 100 * 40) + " 0 " + std::to_string(i / 100 * 40) +
                    " 1 0 0 0 1 0 0 0 1 model" + std::to_string(i) + ".ldr\n");
  // A "0" line follows the main model's text and each sub-model's text, and one more is written
  // after the last.
  out.WriteString("0\n");
  for (int i = 1; i < n; ++i) {
    out.WriteString("0 FILE model" + std::to_string(i) + ".ldr\n");
    out.WriteString("0 Model " + std::to_string(i) + "\n");
    out.WriteString("1 4 0 -24 0 1 0 0 0 1 0 0 0 1 3001.dat\n0\n");
  }
  out.WriteString("0\n");
}

void BM_ManyModels(benchmark::State& state) {
  // The same globals as LoadProject, which this benchmark does not call.
  theSettings.BasePath = BenchLibraryDir();
  theSettings.ShowWarnings = 0;
  theScanOrder.SetDefault();
  CArrayTextHandler snapshot;
  WriteManyModels(snapshot, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Built inside the timed part, so each round also times the project's construction and
    // destruction.
    CMpdFile project;
    project.LoadUndo(&snapshot);
    // A count other than n means the snapshot was not read as written: the run is marked and
    // stops.
    if (project.GetModelCount() != static_cast<size_t>(state.range(0))) {
      state.SkipWithError("the project was not read");
      break;
    }
  }
  theFileCache.Flush(0);
}

[[maybe_unused]] const bool registered = [] {
  benchmark::RegisterBenchmark("Project/ManyModels", BM_ManyModels)
      ->Arg(400)
      ->Arg(1600)
      ->Arg(10000)
      ->Unit(benchmark::kMillisecond);
  // Chooses the file with the largest readable size; files whose size cannot be read, or are
  // empty, are never chosen.
  std::string largest;
  std::uintmax_t largestSize = 0;
  for (const std::string& model : BenchModelFiles()) {
    const std::string name = BenchFileName(model);
    benchmark::RegisterBenchmark(("Project/Snapshot/" + name).c_str(), BM_Snapshot, model)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Project/Restore/" + name).c_str(), BM_Restore, model)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Project/Digests/" + name).c_str(), BM_Digests, model)
        ->Unit(benchmark::kMillisecond);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(model, ec);
    if (!ec && size > largestSize) {
      largestSize = size;
      largest = model;
    }
  }
  // EditAll is registered only for that one file, and not at all when no size was read.
  if (!largest.empty())
    benchmark::RegisterBenchmark(("Project/EditAll/" + BenchFileName(largest)).c_str(), BM_EditAll, largest)
        ->Unit(benchmark::kMillisecond);
  // The lambda runs while the namespace's statics are initialized, so every benchmark is
  // registered before the benchmark library's main starts.
  return true;
}();

}  // namespace
