#pragma once
// What reading a project's text shares (MpdFile.cpp reads files, MpdUndo.cpp undo snapshots): the
// section lines, whole lines as read, new models and the references of a model.
#include <memory>
#include <string>
#include <string_view>

#include "config/StringUtils.h"
#include "model/LineText.h"
#include "model/ModelLineReader.h"
#include "model/QvElement.h"
#include "model/QvFile.h"

namespace projecttext {

// "0", any white space, "FILE" (case counts); name = the rest after white space.
inline bool IsFileLine(std::string_view line, std::string& name) {
  if (line.empty() || line[0] != '0') return false;
  std::string_view rest = SkipWhite(line.substr(1));
  if (!rest.starts_with("FILE")) return false;
  name = std::string(TrimWhitespace(rest.substr(4)));
  return true;
}

// The next whole line, trimmed; false at the end. tooLong when it is no model line (it is then
// kept as it was, untrimmed).
inline bool ReadWholeLine(CModelLineReader& in, std::string& line, bool& tooLong) {
  if (!in.Next(line)) return false;
  tooLong = IsOverlongModelLine(line);
  if (!tooLong) TrimWhitespace(line);
  return true;
}

// The same, with the line also as it was read (line end included).
inline bool ReadWholeLine(CModelLineReader& in, std::string& raw, std::string& line, bool& tooLong) {
  if (!in.Next(raw)) return false;
  tooLong = IsOverlongModelLine(raw);
  if (tooLong)
    line = raw;
  else
    line.assign(TrimWhitespace(std::string_view(raw)));  // the buffer of the last line is reused
  raw += in.LineEnd();
  return true;
}

inline std::unique_ptr<CQvFile> NewModel() {
  auto model = std::make_unique<CQvFile>();
  model->RemoveAll();
  return model;
}

// The sub-file references of a model, as elements with their file.
template <typename Fn>
void ForEachReference(const CQvFile& model, Fn fn) {
  for (size_t i = 0; i < model.GetCount(); ++i) {
    CQvPart* e = model.GetAt(i);
    if (e->GetType() != ElementType::Reference) continue;
    fn(static_cast<CQvElement*>(e));
  }
}

}  // namespace projecttext
