/*
 * Builds a parts report. Fill picks the columns from the options and walks the chosen models, and
 * per step when asked. For each model and step it has the part usage collected into the global
 * part list, turns each nonzero usage into a row of text cells, and adds its count to the total.
 * Each Fill clears the earlier rows and total first. SortBy reorders the rows by one column.
 * Format writes them, in one captioned section per model when submodels were counted.
 */
#include "document/PartsReport.h"

#include <algorithm>
#include <cstdio>

#include "config/ColorEntry.h"
#include "config/PartList.h"
#include "model/MpdFile.h"
#include "model/QvFile.h"
#include "platform/Numbers.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {

// The fixed-width form of each column, by column id.
std::string FixedCell(int column, const std::string& text) {
  // Indexed by column id, [0] unused: the count column "%5s " turns "3" into four spaces, "3" and
  // a space; Model and Part name are unpadded.
  static const char* const kFormats[7] = {"%s", "%10s", "%5s ", "%5s ", "%-10s ", "%-12s ", "%s"};
  // The first snprintf, with a null buffer, only measures. One byte more is allocated for the
  // terminating NUL, which is dropped afterwards; a negative result gives an empty cell.
  const int width = std::snprintf(nullptr, 0, kFormats[column], text.c_str());
  std::string out(static_cast<size_t>(width < 0 ? 0 : width) + 1, '\0');
  std::snprintf(out.data(), out.size(), kFormats[column], text.c_str());
  out.pop_back();
  return out;
}

std::vector<std::string> SplitNames() {
  std::string names = LoadResString(kStringReportColumns);
  // Used when the resource string is empty.
  if (names.empty()) names = "Model|Step|No.|Color|Part no.|Part name";
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t bar; (bar = names.find('|', start)) != std::string::npos; start = bar + 1)
    out.push_back(names.substr(start, bar - start));
  out.push_back(names.substr(start));
  // Pads missing names with empty strings and drops extra ones, so ColumnName can index entries 0
  // to 5.
  out.resize(6);
  return out;
}

}  // namespace

int CPartsReport::Mode(const Options& options) {
  // No submodels, per step and colours ignored gives 0 + 2 + 0 = 2; default Options give 1; all
  // three flags with colours kept give 7.
  return 4 * options.submodels + 2 * options.partsPerStep + (options.ignoreColors ? 0 : 1);
}

std::vector<int> CPartsReport::ColumnsOf(int mode) {
  static const std::vector<int> kColumns[4] = {
      {kCount, kPartNo, kPartName},
      {kCount, kColor, kPartNo, kPartName},
      {kStep, kCount, kPartNo, kPartName},
      {kStep, kCount, kColor, kPartNo, kPartName},
  };
  // mode & 3 picks the base columns; mode 4 and up puts Model first, so mode 7 gives all six
  // columns.
  std::vector<int> columns = kColumns[mode & 3];
  if (mode >= 4) columns.insert(columns.begin(), kModel);
  return columns;
}

const char* CPartsReport::ColumnName(int column) {
  // Built once, on the first call.
  static const std::vector<std::string> names = SplitNames();
  return column >= 1 && column <= 6 ? names[static_cast<size_t>(column - 1)].c_str() : "";
}

void CPartsReport::Fill(const CMpdFile& project, const Options& options, const ColorEntry* colors) {
  m_rows.clear();
  m_total = 0;
  m_mode = Mode(options);
  m_columns = ColumnsOf(m_mode);
  m_mergeColors = options.ignoreColors;
  std::vector<const CQvFile*> models;
  // Without submodels only the current file is counted; with none, there are no rows.
  if (options.submodels) {
    for (size_t i = 0; i < project.GetModelCount(); ++i)
      if (const CQvFile* model = project.GetModel(i)) models.push_back(model);
  } else if (const CQvFile* active = project.GetCurrentFile()) {
    models.push_back(active);
  }
  for (const CQvFile* model : models) {
    if (!options.partsPerStep) {
      AddRows(*model, 0, colors);
      continue;
    }
    const int32_t steps = model->CountSteps();
    // Steps run from 1 to CountSteps, so a model with no steps adds no rows in this mode.
    for (int32_t i = 1; i <= steps; ++i) AddRows(*model, i, colors);
  }
}

void CPartsReport::AddRows(const CQvFile& model, int32_t step, const ColorEntry* colors) {
  // Step 0 stands for the whole model, and its Step cell then reads "0".
  if (step > 0)
    model.CollectPartUsage(step, step - 1, m_mergeColors);
  else
    model.CollectPartUsage(-1, 0, m_mergeColors);
  const std::string description = model.GetDescription();
  uint32_t it = 0, count = 0, colour = 0;
  PartHandle handle = 0;
  while (thePartList.NextUsage(it, handle, count, colour)) {
    if (count == 0) continue;
    Row row;
    row.order = m_rows.size();
    row.model = &model;
    row.cells[kModel] = description;
    row.cells[kStep] = FormatU32(static_cast<uint32_t>(step));
    row.cells[kCount] = FormatU32(count);
    // A colour index of 512 or more, or no colour table, is named "Custom".
    row.cells[kColor] = colour < 512 && colors ? std::string(colors[colour].name) : std::string("Custom");
    const char* file = thePartList.GetFileName(handle);
    const char* name = thePartList.GetDescription(handle);
    row.cells[kPartNo] = file ? file : "UNKNOWN";
    // A part without a file name shows "UNKNOWN" and "Unknown part"; one with a file name but no
    // description also shows "Unknown part".
    row.cells[kPartName] = file && name ? name : TranslateText("Unknown part");
    m_total += count;
    m_rows.push_back(std::move(row));
  }
  // Runs after every usage collected here has been read, before the next AddRows collects again.
  thePartList.ResetUsage();
}

void CPartsReport::SortBy(int column) {
  if (column < 1 || column > 6) return;
  // A stable sort: rows with equal cells keep their earlier order. A column outside 1 to 6 leaves
  // the rows as they are.
  std::stable_sort(m_rows.begin(), m_rows.end(), [column](const Row& a, const Row& b) {
    const std::string& x = a.cells[static_cast<size_t>(column)];
    const std::string& y = b.cells[static_cast<size_t>(column)];
    // std::string compares chars, which may be signed: compare as unsigned bytes.
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char c, char d) {
      return static_cast<unsigned char>(c) < static_cast<unsigned char>(d);
    });
  });
}

bool CPartsReport::IsTabSeparated(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  // Only a dot in the last path part counts: "a.b/list" is false, while "list.CSV" and "dir/.csv"
  // are true.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext == "csv";
}

int CPartsReport::WriteHeader(std::string& out, int mode, bool tabs) {
  // Always the columns of mode & 3, never Model, matching the rows Format writes inside the
  // per-model sections.
  const std::vector<int> columns = ColumnsOf(mode & 3);
  for (size_t i = 0; i < columns.size(); ++i) {
    if (tabs)
      out += (i ? "\t" : "") + std::string(ColumnName(columns[i]));
    else
      out += FixedCell(columns[i], ColumnName(columns[i]));
  }
  // 79 dashes whatever the width of the columns.
  out += "\n" + std::string(79, '-') + "\n";
  return static_cast<int>(columns.size());
}

void CPartsReport::WriteRow(std::string& out, const Row& row, bool tabs, bool withModel) const {
  bool first = true;
  for (int column : m_columns) {
    // Format passes true only in modes below 4, whose columns have no Model column anyway.
    if (column == kModel && !withModel) continue;
    const std::string& text = row.cells[static_cast<size_t>(column)];
    if (tabs)
      out += (first ? "" : "\t") + text;
    else
      out += FixedCell(column, text);
    first = false;
  }
  out += "\n";
}

std::string CPartsReport::Format(const CMpdFile& project, bool tabs) const {
  std::string out;
  // Modes below 4: one header, then every row in its current order.
  if (m_mode < 4) {
    WriteHeader(out, m_mode, tabs);
    for (const Row& row : m_rows) WriteRow(out, row, tabs, true);
    return out;
  }
  const std::string caption = LoadResString(kStringModelCaption);
  for (size_t i = 0; i < project.GetModelCount(); ++i) {
    const CQvFile* model = project.GetModel(i);
    if (!model) continue;
    // Sections are written for every model of the project, and rows are matched by model pointer
    // because descriptions may repeat; a model without rows still gets its caption and header.
    out += FillTextArgs(caption, {model->GetDescription(), model->GetName()}) + "\n";
    WriteHeader(out, m_mode, tabs);
    for (const Row& row : m_rows)
      if (row.model == model) WriteRow(out, row, tabs, false);
    out += "\n";
  }
  return out;
}
