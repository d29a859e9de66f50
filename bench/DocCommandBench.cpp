// The document's side of three commands, without drawing (the panes' cost is the render road's):
//   Doc/CycleCheck/<file>   the model-cycle check every addition (part, paste, Modify) makes
//   Doc/AddPart/<file>      Add Part by name: insertion, cycle check, position, undo snapshot
//   Doc/StepThrough/<file>  view mode, then NextStep through every step of the main model
//   Doc/SelectNext/<file>   edit mode: Next from the first to the last top-level element
//   Model/SelectAll/<n>     Select All on a freshly read model of n edge lines
//   Doc/OpenChain/<n>       opening one file of n sections, each placing the next (the last a brick)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "BenchInputs.h"
#include "document/QuorvelDoc.h"
#include "model/FileCache.h"
#include "model/QvFile.h"
#include "model/TextHandler.h"

namespace {

// The benchmark document, marked modified.
std::unique_ptr<CQuorvelDoc> LoadDocument(const std::string& path) {
  auto doc = LoadBenchDocument(path);
  if (doc) doc->SetModifiedFlag(1);
  return doc;
}

void Finish(std::unique_ptr<CQuorvelDoc>& doc) {
  doc.reset();
  theFileCache.Flush(0);
}

void BM_CycleCheck(benchmark::State& state, std::string path) {
  auto doc = LoadDocument(path);
  if (!doc) return state.SkipWithError("cannot read the model");
  for (auto _ : state) benchmark::DoNotOptimize(doc->GetProject().HasRecursion());
  state.counters["models"] = static_cast<double>(doc->GetProject().GetModelCount());
  Finish(doc);
}

void BM_AddPart(benchmark::State& state, std::string path) {
  auto doc = LoadDocument(path);
  if (!doc) return state.SkipWithError("cannot read the model");
  for (auto _ : state) benchmark::DoNotOptimize(doc->AddPartByName("3001.dat"));
  state.counters["elements"] = static_cast<double>(doc->GetActiveModel()->GetCount());
  Finish(doc);
}

void BM_StepThrough(benchmark::State& state, std::string path) {
  auto doc = LoadDocument(path);
  if (!doc) return state.SkipWithError("cannot read the model");
  doc->OnViewMode();
  const int steps = doc->GetStepCount(1);
  for (auto _ : state) {
    doc->SetStep(1);
    for (int i = 1; i < steps; ++i) doc->NextStep();
    benchmark::DoNotOptimize(doc->GetShownStep());
  }
  state.counters["steps"] = steps;
  Finish(doc);
}

void BM_SelectNext(benchmark::State& state, std::string path) {
  auto doc = LoadDocument(path);
  if (!doc) return state.SkipWithError("cannot read the model");
  size_t moves = 0;
  for (auto _ : state) {
    doc->GetActiveModel()->SelectOnly(0);
    moves = 0;
    while (doc->CanGoForward()) {
      doc->OnNext();
      ++moves;
    }
  }
  state.counters["elements"] = static_cast<double>(moves);
  Finish(doc);
}

// Each round selects in a model freshly read, so the selection grows from nothing as after an open.
void BM_SelectAll(benchmark::State& state) {
  CArrayTextHandler text;
  for (int64_t i = 0; i < state.range(0); ++i) text.WriteString("2 24 0 0 0 10 0 0\n");
  for (auto _ : state) {
    state.PauseTiming();
    text.Rewind();
    auto model = std::make_unique<CQvFile>();
    if (!model->ReadFrom(text, "lines.ldr", 0)) return state.SkipWithError("cannot read the lines");
    state.ResumeTiming();
    model->SelectAll();
    benchmark::DoNotOptimize(model->GetSelectedCount());
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
}

void BM_OpenChain(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = (std::filesystem::temp_directory_path() / ("plandor-chain-" + std::to_string(n) + ".mpd")).string();
  {
    std::ofstream out(path);
    for (int i = 0; i < n; ++i)
      out << "0 FILE m" << i << ".ldr\n0 m" << i << "\n1 16 0 -24 0 1 0 0 0 1 0 0 0 1 "
          << (i + 1 < n ? "m" + std::to_string(i + 1) + ".ldr" : std::string("3001.dat")) << "\n";
  }
  for (auto _ : state) {
    auto doc = LoadBenchDocument(path);
    if (!doc) return state.SkipWithError("cannot read the chain");
    benchmark::DoNotOptimize(doc->GetProject().GetModelCount());
    state.PauseTiming();
    Finish(doc);
    state.ResumeTiming();
  }
  std::remove(path.c_str());
}

[[maybe_unused]] const bool registered = [] {
  benchmark::RegisterBenchmark("Doc/OpenChain", BM_OpenChain)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
  benchmark::RegisterBenchmark("Model/SelectAll", BM_SelectAll)
      ->Arg(50000)
      ->Arg(1000000)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  for (const std::string& model : BenchModelFiles()) {
    const std::string name = BenchFileName(model);
    benchmark::RegisterBenchmark(("Doc/CycleCheck/" + name).c_str(), BM_CycleCheck, model);
    benchmark::RegisterBenchmark(("Doc/AddPart/" + name).c_str(), BM_AddPart, model)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::RegisterBenchmark(("Doc/StepThrough/" + name).c_str(), BM_StepThrough, model);
    benchmark::RegisterBenchmark(("Doc/SelectNext/" + name).c_str(), BM_SelectNext, model)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
