// Undo snapshots of the project: the project written into an in-memory line array, read back by
// the code that reads files. An undo reads again only the models that changed.
#include <algorithm>
#include <unordered_map>

#include "model/MpdFile.h"
#include "model/ProjectText.h"
#include "model/TextHandler.h"
#include "platform/Numbers.h"

using namespace projecttext;

namespace {

// The names of the snapshot's sections, in order; the text is rewound.
std::vector<std::string> SectionNames(CTextHandler& snapshot) {
  std::vector<std::string> names;
  snapshot.Rewind();
  std::string line, name;
  bool tooLong = false;
  CModelLineReader lines(snapshot);
  while (ReadWholeLine(lines, line, tooLong))
    if (!tooLong && IsFileLine(line, name)) names.push_back(name);
  snapshot.Rewind();
  return names;
}

// The index of the current model, the first line of a snapshot (read from the start); 0 when it
// cannot be read.
int32_t ReadCurrentIndex(CTextHandler& snapshot) {
  snapshot.Rewind();
  std::string first;
  int32_t index = 0;
  if (!snapshot.ReadLine(first, 100) || !ParseInt32(TrimWhitespace(std::string_view(first)), index)) return 0;
  return index;
}

}  // namespace

std::unique_ptr<CArrayTextHandler> CMpdFile::SaveUndo() {
  auto snapshot = std::make_unique<CArrayTextHandler>();
  if (!TextHandlerPrintf(*snapshot, "%d\n", m_models.size() >= 2 ? GetCurrentIndex() : 0)) return nullptr;
  // A single model is written with its name in a section line, so that restoring keeps the name.
  if (m_models.size() == 1 && !m_current->GetName().empty() &&
      !TextHandlerPrintf(*snapshot, "0 FILE %s\n", m_current->GetName().c_str()))
    return nullptr;
  if (!WriteTo(*snapshot, "UNDO")) return nullptr;
  return snapshot;
}

std::vector<uint64_t> CMpdFile::GetModelDigests() const {
  std::vector<uint64_t> digests;
  digests.reserve(m_models.size());
  for (const auto& m : m_models) digests.push_back(m->ContentDigest());
  return digests;
}

CQvFile* CMpdFile::ModelAtOrFirst(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < m_models.size() ? m_models[static_cast<size_t>(index)].get()
                                                                     : m_models.front().get();
}

void CMpdFile::LoadUndo(CTextHandler* snapshot) {
  if (!snapshot) return;
  RemoveAll(1);
  ReadUndo(*snapshot);
}

std::vector<char> CMpdFile::ModelsToKeep(const std::vector<std::string>& names, const std::vector<uint64_t>& digests) {
  const size_t count = m_models.size();
  if (count < 2 || digests.size() != count || names.size() != count) return {};
  std::vector<char> keep(count, 0);
  bool any = false;
  for (size_t i = 0; i < count; ++i) {
    keep[i] = names[i] == m_models[i]->GetName() && digests[i] == m_models[i]->ContentDigest();
    any = any || keep[i];
  }
  if (!any) return {};
  // A kept model goes on placing the very models it places now: those must stay too.
  std::unordered_map<const CQvFile*, size_t> position;
  for (size_t i = 0; i < count; ++i) position[m_models[i].get()] = i;
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (size_t i = 0; i < count; ++i) {
      if (!keep[i]) continue;
      ForEachReference(*m_models[i], [&](CQvElement* ref) {
        const auto it = position.find(ref->GetFile());
        if (it != position.end() && !keep[it->second]) keep[i] = 0;
      });
      dropped = dropped || !keep[i];
    }
  }
  if (std::none_of(keep.begin(), keep.end(), [](char k) { return k != 0; })) return {};
  return keep;
}

std::unique_ptr<CMpdFile> CMpdFile::LoadUndoKeepingOld(CTextHandler* snapshot, const std::vector<uint64_t>* digests) {
  if (!snapshot) return nullptr;
  std::vector<std::string> names;
  if (digests && snapshot->IsInMemory()) names = SectionNames(*snapshot);
  const std::vector<char> kept = digests ? ModelsToKeep(names, *digests) : std::vector<char>();
  std::unique_ptr<CMpdFile> old = MoveModelsAside();
  if (kept.empty()) {
    ReadUndo(*snapshot);
    return old;
  }
  // The restored project's models: the kept ones as they are, new ones for the others.
  for (size_t i = 0; i < kept.size(); ++i) {
    if (kept[i]) {
      CQvFile* model = old->m_models[i].get();
      model->ClearSelection();
      old->m_lent.push_back(model);
      m_models.emplace_back(model);
    } else {
      AppendModel()->SetLoadedName(names[i]);
    }
  }
  m_current = m_models.front().get();
  // So that the lines read find the models; the reading registers them again, measured.
  RegisterModels(false);
  const int32_t index = ReadCurrentIndex(*snapshot);
  ReadSections(*snapshot, "undo", kept, true);
  m_current = ModelAtOrFirst(index);
  m_current->UpdateExtent();
  return old;
}

void CMpdFile::ReadUndo(CTextHandler& snapshot) {
  AddModel(nullptr, nullptr);
  snapshot.Rewind();
  std::string first;
  if (snapshot.ReadLine(first, 100)) {
    const int32_t index = ReadCurrentIndex(snapshot);
    if (ScanFileNames(snapshot)) ReadSections(snapshot, "undo", {}, true);
    m_current = ModelAtOrFirst(index);
  } else {
    m_current = m_models.front().get();
  }
  m_current->UpdateExtent();
}
