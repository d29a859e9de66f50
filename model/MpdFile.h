#pragma once
// The project: an ordered list of models of which one is current. One model is read and written as
// a plain LDraw model; several as a multi-part file, each model in a section opened by "0 FILE name"
// and the whole closed by one more "0". With two or more models every model is registered in the
// part list and the file cache as a document model, so that models place each other by name.
//
// Undo snapshots are the project written into an in-memory line array, preceded by the index of the
// current model, and read back by the same code that reads files.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CArrayTextHandler;
class CQvFile;
class CQvPart;
class CTextHandler;

// A model as the model dialogs list it.
struct ModelRow {
  std::string name;
  std::string description;
};

// The dialogs the project opens; the GUI installs the real ones, tests scripted ones. Without any,
// every dialog counts as cancelled.
class IModelDialogs {
 public:
  virtual ~IModelDialogs() = default;
  // The chosen model counted from 1; 0 for Cancel. current is the 1-based preselection.
  virtual int ChooseModel(const std::vector<ModelRow>& models, int current) = 0;
  // OK fills permutation: new position i holds the model that was at permutation[i].
  virtual bool EditSequence(const std::vector<ModelRow>& models, std::vector<size_t>& permutation) = 0;
  virtual bool EditInfo(std::string& name, std::string& description) = 0;
};
void SetModelDialogs(IModelDialogs* dialogs);

class CMpdFile {
 public:
  // empty = false starts with one empty current model.
  explicit CMpdFile(bool empty = false);
  virtual ~CMpdFile();
  CMpdFile(const CMpdFile&) = delete;
  CMpdFile& operator=(const CMpdFile&) = delete;

  // With clearCopyBuffer the copy buffer is emptied and the document models unregistered first.
  void RemoveAll(int clearCopyBuffer);

  CQvFile* GetCurrentFile() const { return m_current; }
  CQvPart* GetSelectedItem(int32_t i) const;
  int32_t GetSelectedIndex(int32_t i) const;
  int32_t GetSelectionCount() const;
  // Into the current model with the defaults of the insertion point; the list index.
  size_t Insert(std::unique_ptr<CQvPart> element, int32_t position);
  int MoveSelectedBefore(int32_t index);
  int IsMultiPart() const { return m_models.size() >= 2 ? 1 : 0; }
  // Whether the file read had CR LF line ends, so that it is saved with them; new files have LF.
  bool HasCrlfLineEnds() const { return m_crlfLineEnds; }
  void SetCrlfLineEnds(bool crlf) { m_crlfLineEnds = crlf; }
  // The file read began with a UTF-8 byte-order mark: saved with it.
  bool HasByteOrderMark() const { return m_byteOrderMark; }
  void SetByteOrderMark(bool mark) { m_byteOrderMark = mark; }
  size_t GetModelCount() const { return m_models.size(); }
  int GetCurrentIndex() const;
  // With fewer than two models the current model whatever i is; else model i or null.
  CQvFile* GetModel(size_t i) const;
  std::vector<std::string> GetModelNames() const;
  std::vector<ModelRow> GetModelRows() const;
  // Pages or pictures of all models: each model's steps, one more for a model with steps when the
  // setting APVT is on, and with even set one more whenever the running count is odd.
  int32_t CountAllSteps(int even) const;
  int HasRecursion() const;
  int IsModelReferenced(size_t index) const;
  void ReleaseReferencesTo(size_t index);

  // A name a user typed gets ".ldr" unless it ends in ".ldr" or ".dat".
  int AddModel(const std::string* name, const std::string* description);
  // n counted from 1; 0 asks the user.
  int RemoveModel(int n);
  int ActivateModel(int n);
  int EditModelSequence();
  // Puts the models in the given order (see IModelDialogs::EditSequence); 0 for a bad permutation.
  int Reorder(const std::vector<size_t>& permutation);
  int ChangeModelInfo();
  // Renames the current model (".ldr" added as for typed names) and sets its description.
  int SetModelInfo(const std::string& name, const std::string& description);
  int UpgradeParts();
  // measure off: the models' extents are left as they are (the caller registers them again once
  // their lines are read, which measures them).
  void RegisterModels(bool measure = true);

  int WriteTo(CTextHandler& out, const std::string& name);
  int ScanFileNames(CTextHandler& in);
  int LoadFromText(CTextHandler& in, const std::string& name);
  int Transfer(CTextHandler& handler, int load, const std::string& name);
  int ImportModel(const std::string& path, const std::string& name);
  void ExportModels(const std::string& folder);
  // The file name a model is exported under inside the folder: never absolute, never "..", '\'
  // and '/' flattened; empty when nothing usable is left.
  static std::string SafeExportName(const std::string& modelName);

  std::unique_ptr<CArrayTextHandler> SaveUndo();
  // The digest of each model (CQvFile::ContentDigest), in order: taken with each snapshot, it tells
  // an undo which models are still as the snapshot holds them.
  std::vector<uint64_t> GetModelDigests() const;
  void LoadUndo(CTextHandler* snapshot);
  // LoadUndo that hands back the models it replaces (null for a null snapshot), whole and as they
  // were, their references still holding their files and each other, but registered nowhere:
  // what was drawn of them can be compared with the restored models. Destroying them lets go of
  // their files only.
  // With the snapshot's model digests (GetModelDigests when it was taken), a model of two or more
  // that is now what the snapshot holds at its place (same name, same digest) and places only such
  // models is not read again: the very model goes on in the restored project, its selection
  // cleared, and the project handed back shows it at its place too but leaves it alone when it is
  // destroyed. Only what changed is read, compared and destroyed.
  std::unique_ptr<CMpdFile> LoadUndoKeepingOld(CTextHandler* snapshot,
                                               const std::vector<uint64_t>* digests = nullptr);

  // A read that replaces the project keeps the project it replaces until the read is over, for
  // the undo snapshot (SaveUndo) that brings it back when the read fails: an open that succeeds
  // never writes it. Set aside, the old project is in no registry and its references hold no
  // sub-file, so that the read finds what it would find with the old project gone (RemoveAll);
  // this project is left without models. Destroying the old project touches no registry.
  std::unique_ptr<CMpdFile> SetAside();

  // The folder in which reading the project (a file or an undo snapshot) looks for sub-files that
  // sit beside the model; never the process's current folder. Empty: only the library.
  void SetModelFolder(const std::string& folder) { m_modelFolder = folder; }
  const std::string& GetModelFolder() const { return m_modelFolder; }

  // Drops the references that close a cycle of models placing each other; the number dropped.
  size_t BreakCycles();
  // The bad lines of the last LoadFromText.
  uint32_t GetLineErrorCount() const { return m_lineErrors; }

 private:
  // A new empty model at the end, made current; not registered.
  CQvFile* AppendModel();
  void ReleaseAllReferences();
  // The models, unregistered, into a project set aside (see SetAside); this one is left without.
  std::unique_ptr<CMpdFile> MoveModelsAside();
  // LoadUndo on a project without models.
  void ReadUndo(CTextHandler& snapshot);
  // Reading after ScanFileNames (or the undo's own list of models): the lines of every section
  // into its model, except the sections whose model is kept (kept[i] set) as it is. A snapshot
  // (undo) is read without a question or a report: every line it holds was taken, or kept as it
  // was, by the read of the file, and an answer could only cut the model short.
  int ReadSections(CTextHandler& in, const std::string& name, const std::vector<char>& kept,
                   bool snapshot = false);
  // For LoadUndoKeepingOld: which models stay as they are, by position (empty for none), given the
  // names and digests of the snapshot's sections.
  std::vector<char> ModelsToKeep(const std::vector<std::string>& names, const std::vector<uint64_t>& digests);
  // The model at the index, the first one for an index out of range.
  CQvFile* ModelAtOrFirst(int32_t index) const;

  std::vector<std::unique_ptr<CQvFile>> m_models;
  CQvFile* m_current = nullptr;
  uint32_t m_lineErrors = 0;
  std::string m_modelFolder;
  bool m_setAside = false;  // see SetAside
  // Models of a project handed back by LoadUndoKeepingOld that live on in the restored one.
  std::vector<CQvFile*> m_lent;
  bool m_crlfLineEnds = false;  // the file read had CR LF line ends: saved with them
  bool m_byteOrderMark = false;
};
