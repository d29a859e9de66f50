// Build tool: makes the language template (tolvolang.pot) and the list of every message id a
// language pack must translate, from one source: the string table's texts (strings.txt) and the
// texts xgettext found in the program's code (the literals passed to Tr or TranslateText or marked
// N_ and N_PATH). The list becomes a C++ source, so that the language check asks a pack for
// exactly the texts of the template.
// A menu path ("&Edit|&Add", marked N_PATH, which xgettext tags with kMenuPathComment) is not
// translated as a whole: each of its parts is the name of a menu and an entry of its own.
//
// usage: genlangtemplate strings.txt code.pot versionId out.pot out.cpp
//   code.pot  xgettext's output without header
//   versionId the message id whose translation is a pack's version (its English text is the
//             strings.txt row named LanguageVersion, which is itself no text to translate)
#include <algorithm>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "StringsFile.h"

namespace {

constexpr const char* kMenuPathComment = "#. menu path";

struct Message {
  std::string id;                   // the text itself, escapes resolved
  std::vector<std::string> notes;   // "#." lines: what a translator should know
  std::vector<std::string> places;  // "#:" lines: where the text is used
  bool cFormat = false;
};

void AddOnce(std::vector<std::string>& lines, const std::string& line) {
  if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
}

// The C escapes that strings.txt and the PO file use: the letter after the backslash, the byte.
constexpr std::pair<char, char> kEscapes[] = {{'n', '\n'}, {'t', '\t'}, {'r', '\r'}, {'a', '\a'},
                                              {'"', '"'},  {'\\', '\\'}, {'\'', '\''}};

// Resolves the escapes of a quoted text; false on an escape neither file uses.
bool Unescape(const std::string& text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return false;
    auto e = std::find_if(std::begin(kEscapes), std::end(kEscapes), [&](auto p) { return p.first == text[i]; });
    if (e == std::end(kEscapes)) return false;
    out += e->second;
  }
  return true;
}

// A text as the contents of a quoted C or PO string (both read the same escapes).
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    auto e = std::find_if(std::begin(kEscapes), std::end(kEscapes), [&](auto p) { return p.second == c; });
    if (c != '\'' && e != std::end(kEscapes))
      out += std::string("\\") + e->first;
    else
      out += c;
  }
  return out;
}

// True when the text holds a printf conversion, so that msgfmt -c checks the translation's.
bool HasConversion(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (text[i + 1] == '%') {
      ++i;
      continue;
    }
    size_t j = text.find_first_not_of("-+ #0123456789.hlLqjzt", i + 1);
    if (j != std::string::npos && std::string("diouxXeEfgGcsp").find(text[j]) != std::string::npos)
      return true;
  }
  return false;
}

// The quoted parts of a PO keyword line and its continuation lines, joined and unescaped.
bool ReadQuoted(const std::string& rest, std::string& joined) {
  if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') return false;
  std::string part;
  if (!Unescape(rest.substr(1, rest.size() - 2), part)) return false;
  joined += part;
  return true;
}

// The entries of xgettext's output in order. Contexts and plural forms are refused: the program's
// one look-up knows neither.
bool ReadCodePot(const char* path, std::vector<Message>& messages, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = std::string("cannot read ") + path;
    return false;
  }
  Message current;
  std::string* open = nullptr;  // the string that continuation lines extend
  std::string msgstr;
  bool haveId = false;
  int number = 0;
  auto finish = [&] {
    if (haveId && !current.id.empty()) messages.push_back(current);
    current = Message();
    haveId = false;
    open = nullptr;
  };
  std::string line;
  while (std::getline(in, line)) {
    ++number;
    auto fail = [&](const std::string& why) {
      error = std::string(path) + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    if (line.empty()) {
      finish();
    } else if (line.rfind("#.", 0) == 0 || line.rfind("#:", 0) == 0) {
      if (haveId) finish();
      AddOnce(line[1] == '.' ? current.notes : current.places, line);
    } else if (line.rfind("#,", 0) == 0) {
      if (line.find("c-format") != std::string::npos && line.find("no-c-format") == std::string::npos)
        current.cFormat = true;
    } else if (line[0] == '#') {
      continue;
    } else if (line.rfind("msgid ", 0) == 0) {
      if (haveId) return fail("msgid without msgstr");
      haveId = true;
      if (!ReadQuoted(line.substr(6), current.id)) return fail("bad string");
      open = &current.id;
    } else if (line.rfind("msgstr ", 0) == 0) {
      msgstr.clear();
      if (!haveId || !ReadQuoted(line.substr(7), msgstr)) return fail("bad msgstr");
      open = &msgstr;
    } else if (line[0] == '"') {
      if (!open || !ReadQuoted(line, *open)) return fail("bad continuation line");
    } else {
      return fail("contexts and plural forms are not used: '" + line + "'");
    }
  }
  finish();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: genlangtemplate strings.txt code.pot versionId out.pot out.cpp\n";
    return 2;
  }
  std::vector<StringsRow> rows;
  std::vector<Message> code;
  std::string error;
  if (!ReadStringsFile(argv[1], rows, error) || !ReadCodePot(argv[2], code, error)) {
    std::cerr << "genlangtemplate: " << error << "\n";
    return 1;
  }
  const std::string versionId = argv[3];
  std::string version;
  // One entry per text, the string table's first (in id order), then the code's in xgettext's order.
  std::vector<Message> messages;
  std::map<std::string, size_t> index;
  auto add = [&](const Message& m) {
    auto [it, fresh] = index.emplace(m.id, messages.size());
    if (fresh) {
      messages.push_back(m);
      return;
    }
    Message& known = messages[it->second];
    for (const std::string& n : m.notes) AddOnce(known.notes, n);
    for (const std::string& p : m.places) AddOnce(known.places, p);
    known.cFormat = known.cFormat || m.cFormat;
  };
  for (const StringsRow& row : rows) {
    Message m;
    if (!Unescape(row.text, m.id)) {
      std::cerr << "genlangtemplate: " << argv[1] << ":" << row.line << ": unknown escape\n";
      return 1;
    }
    if (row.name == "LanguageVersion") {
      version = m.id;
      continue;
    }
    if (m.id.empty()) continue;
    m.places.push_back("#: resources/strings.txt:" + std::to_string(row.line));
    m.cFormat = HasConversion(m.id);
    add(m);
  }
  for (const Message& m : code) {
    Message named = m;
    auto path = std::find_if(named.notes.begin(), named.notes.end(),
                             [](const std::string& n) { return n.rfind(kMenuPathComment, 0) == 0; });
    if (path == named.notes.end()) {
      add(m);
      continue;
    }
    *path = "#. The name of a menu.";
    std::istringstream parts(m.id);
    while (std::getline(parts, named.id, '|'))
      if (!named.id.empty()) add(named);
  }
  if (version.empty() || index.count(versionId)) {
    std::cerr << "genlangtemplate: no LanguageVersion row, or the version id is used as a text\n";
    return 1;
  }

  std::string pot =
      "# The texts of Plandor, for a language pack. Copy this file to <Name>.po, give every entry its\n"
      "# translation (msgstr), keeping the printf conversions (%s, %lu, ...) of the English text and the\n"
      "# '|' separators of lists, and make the pack with: msgfmt -o tolvolang<Name>.mo <Name>.po\n"
      "msgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: Plandor\\n\"\n\"Language: \\n\"\n"
      "\"MIME-Version: 1.0\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\"Content-Transfer-Encoding: 8bit\\n\"\n\n"
      "#. The language version of the pack: a pack is offered only when this is \"" +
      Escape(version) + "\".\nmsgid \"" + Escape(versionId) + "\"\nmsgstr \"\"\n";
  std::string cpp =
      "// Generated by genlangtemplate from resources/strings.txt and the GUI code: do not edit.\n"
      "// Every message id a language pack must translate (the version id aside).\n"
      "#include <cstddef>\nextern const char* const kLanguageIds[];\nextern const std::size_t "
      "kLanguageIdsSize;\n"
      "const char* const kLanguageIds[] = {\n";
  for (const Message& m : messages) {
    pot += "\n";
    for (const std::string& n : m.notes) pot += n + "\n";
    for (const std::string& p : m.places) pot += p + "\n";
    if (m.cFormat) pot += "#, c-format\n";
    pot += "msgid \"" + Escape(m.id) + "\"\nmsgstr \"\"\n";
    cpp += "    \"" + Escape(m.id) + "\",\n";
  }
  cpp += "    nullptr};\nconst std::size_t kLanguageIdsSize = " + std::to_string(messages.size()) + ";\n";
  return WriteIfChanged(argv[4], pot) && WriteIfChanged(argv[5], cpp) ? 0 : 1;
}
