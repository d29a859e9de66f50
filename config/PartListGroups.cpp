// Part groups, favourites and the part search of the part list. Group definitions and favourites
// live in the profile sections "GroupDefs" and "Favorites"; older installations kept them in the
// files Plandor.grp and Tlv_Favorites.txt of the program folder, which are imported once.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <new>

#include "config/PartList.h"
#include "config/StringUtils.h"
#include "config/Tracer.h"
#include "platform/Folders.h"
#include "platform/Numbers.h"
#include "platform/Profile.h"
#include "platform/RegularFile.h"
#include "platform/StringTable.h"

namespace {

// Profile sections for the user groups and the favourites; both keep their entry count under
// kCountKey, and a missing count (read as -1) marks a profile that has never stored them, which
// starts the one-time import.
constexpr const char* kGroupSection = "GroupDefs";
constexpr const char* kFavoritesSection = "Favorites";
constexpr const char* kCountKey = "NumEntries";
// A count outside this range is damaged data, not a real configuration.
constexpr int kMaxProfileEntries = 10000;

// A default group: the name shown in the group tree and the rule that BuildGroups hands to
// CSearchString::SetExpression to pick its parts.
struct DefaultGroup {
  const char* name;
  const char* rule;
};
// The groups used when no group file can be imported or the profile's groups are damaged; they are
// made as user groups (fixed 0), so they are saved to the profile and can be edited like any
// other.
constexpr DefaultGroup kDefaultGroups[] = {
    {"Zeb Axles & Spacers", "<Zeb &-Zgr1-"},
    {"Zeb Beams & Plates", "<Zeb &-Zgr2-"},
    {"Zeb Connectors", "<Zeb &-Zgr4-"},
    {"Zeb Control System", "<Zeb &-Zgr7-"},
    {"Zeb Gears & Motion", "<Zeb &-Zgr6-"},
    {"Zeb Panels & Special Beams", "<Zeb &-Zgr9-"},
    {"Zeb Pins & Standoffs", "<Zeb &-Zgr3-"},
    {"Zeb Wheels & Tires", "<Zeb &-Zgr5-"},
    {"Zeb Misc", "<Zeb &-Zgr8-"},
};

// fixed is 1 only for the groups of AddFixedGroups: SaveGroupInfos skips them, ShownGroupName
// translates their names and BuildGroups stops at them once a part has a group.
PartGroup MakeGroup(std::string name, std::string rule, int fixed) {
  PartGroup g;
  g.name = std::move(name);
  g.rule = std::move(rule);
  g.fixed = fixed;
  return g;
}

// Lines of a small text file, ends of line removed; false when it cannot be opened.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  // Lines are appended to whatever the vector already holds; a '\r' stays in its line, so callers
  // trim.
  FILE* f = OpenRegularFile(path, "rb");
  if (!f) return false;
  std::string line;
  int c;
  bool pending = false;
  while ((c = std::getc(f)) != EOF) {
    pending = true;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
      pending = false;
    } else {
      line += static_cast<char>(c);
    }
  }
  // Only bytes after the last '\n' are still pending: a file ending in a newline adds no empty
  // last line, and an empty file adds no lines.
  if (pending) lines.push_back(line);
  std::fclose(f);
  return true;
}

}  // namespace

// With an import folder set, only that folder is looked in, and a missing file gives an empty
// path; otherwise FindProgramFile searches.
std::string CPartList::FindImportFile(const std::string& name) const {
  if (m_places.importFolder.empty()) return FindProgramFile(name);
  std::string folder = m_places.importFolder;
  if (folder.back() != '/') folder += '/';
  return FileExists(folder + name) ? folder + name : std::string();
}

// 1 imported, 0 no usable file (missing, or no count line), -1 the file is damaged.
int CPartList::ImportGroupFile(std::vector<PartGroup>& groups) {
  std::string path = FindImportFile("Plandor.grp");
  std::vector<std::string> lines;
  if (path.empty() || !ReadLines(path, lines) || lines.size() < 2) return 0;
  std::string countText = lines[1];
  TrimString(countText);
  int32_t n = 0;
  // The upper bound keeps 2 + 2 * n small before it sizes anything.
  if (!ParseInt32(countText, n) || n <= 0 || n > kMaxProfileEntries) return -1;
  if (lines.size() < 2 + 2 * static_cast<size_t>(n)) return -1;
  for (int i = 0; i < n; ++i) {
    std::string name = lines[2 + 2 * i], rule = lines[3 + 2 * i];
    // One blank name or rule makes the whole file damaged; the groups pushed so far are then
    // dropped by the caller, which falls back to the defaults.
    if (TrimString(name) == 0 || TrimString(rule) == 0) return -1;
    groups.push_back(MakeGroup(std::move(name), std::move(rule), 0));
  }
  return 1;
}

// Groups come from the profile (numbered from 1), or on a first run from the import file, else
// from the defaults; any blank entry or bad count throws away everything read and uses the
// defaults. The fixed groups are always appended last, and the result is always 1.
int CPartList::LoadGroupInfos() {
  CProfile& profile = TheProfile();
  int n = profile.GetProfileInt(kGroupSection, kCountKey, -1);
  std::vector<PartGroup> groups;
  bool useDefaults = false;
  try {
    if (n == -1) {
      int rc = ImportGroupFile(groups);
      if (rc == 1) {
        theTracer.Printf(
            "INFO: LoadGroupInfos: Importing tolvo.grp to registry, will not be used anymore in the "
            "future.\n");
      } else {
        if (rc < 0) theTracer.Printf("ERROR: LoadGroupInfos: Failed reading infos!\n");
        theTracer.Printf("INFO: LoadGroupInfos: Creating default groups.\n");
        useDefaults = true;
      }
    } else if (n < 0 || n > kMaxProfileEntries) {
      theTracer.Printf("ERROR: LoadGroupInfos: Invalid configuration found!\n");
      useDefaults = true;
    } else {
      for (int i = 1; i <= n && !useDefaults; ++i) {
        std::string name = profile.GetProfileString(kGroupSection, StrPrintf("GroupName%d", i), "");
        std::string rule = profile.GetProfileString(kGroupSection, StrPrintf("GroupRule%d", i), "");
        if (TrimString(name) == 0 || TrimString(rule) == 0) {
          theTracer.Printf("ERROR: LoadGroupInfos: Invalid configuration found!\n");
          useDefaults = true;
        } else {
          groups.push_back(MakeGroup(std::move(name), std::move(rule), 0));
        }
      }
    }
  } catch (const std::bad_alloc&) {
    theTracer.Printf("ERROR: LoadGroupInfos: Failed to allocate memory!\n");
    useDefaults = true;
  }
  if (useDefaults) {
    AddDefaultGroups();
  } else {
    m_groups = std::move(groups);
    AddFixedGroups();
  }
  // A damaged profile count also loads the defaults but does not write them back; only a first run
  // (count missing) saves.
  if (n == -1) SaveGroupInfos();  // the first run keeps its groups in the profile from now on
  return 1;
}

// Only user groups are saved, numbered 1, 2, ... in their order in m_groups; if the count cannot
// be written nothing else is, otherwise every entry is tried even after a failure, and the flush
// comes last.
int CPartList::SaveGroupInfos() {
  CProfile& profile = TheProfile();
  int user = static_cast<int>(
      std::count_if(m_groups.begin(), m_groups.end(), [](const PartGroup& g) { return !g.fixed; }));
  if (!profile.WriteProfileInt(kGroupSection, kCountKey, user)) {
    theTracer.Printf("ERROR: SaveGroupInfos: Failed writing infos!\n");
    return 0;
  }
  bool ok = true;
  int i = 0;
  for (const PartGroup& g : m_groups) {
    if (g.fixed) continue;
    ++i;
    ok = profile.WriteProfileString(kGroupSection, StrPrintf("GroupName%d", i), g.name) && ok;
    ok = profile.WriteProfileString(kGroupSection, StrPrintf("GroupRule%d", i), g.rule) && ok;
  }
  ok = profile.Flush() && ok;
  if (!ok) theTracer.Printf("ERROR: SaveGroupInfos: Failed writing infos!\n");
  return ok ? 1 : 0;
}

void CPartList::AddDefaultGroups() {
  try {
    m_groups.clear();
    // Room for the defaults plus the fixed groups that AddFixedGroups appends right after.
    m_groups.reserve(std::size(kDefaultGroups) + kFixedGroupCount);
    for (const DefaultGroup& d : kDefaultGroups) m_groups.push_back(MakeGroup(d.name, d.rule, 0));
  } catch (const std::bad_alloc&) {
    theTracer.Fatal("PartList", "AddDefaultGroups", "Out of memory!\n");
  }
  AddFixedGroups();
}

// The words of the fixed groups' names, marked for the language template and translated where
// they are shown; the letters of "Other Parts\A" ... stay letters.
constexpr const char* kOtherParts = N_("Other Parts");
constexpr const char* kFixedWords[] = {kOtherParts, N_("Others"), N_("Models"), N_("Favorites"), N_("Document")};

// Order matters: 26 letter groups "Other Parts\A" to "Other Parts\Z" with rules "<A" to "<Z", then
// "Other Parts\Others" with rule "<", then Models, Favorites and Document with empty rules;
// BuildGroups and Favorites find these last three by their place at the end.
void CPartList::AddFixedGroups() {
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    m_groups.push_back(MakeGroup(std::string(kOtherParts) + '\\' + letter, std::string("<") + letter, 1));
  m_groups.push_back(MakeGroup(std::string(kOtherParts) + '\\' + kFixedWords[1], "<", 1));
  for (const char* name : {kFixedWords[2], kFixedWords[3], kFixedWords[4]}) m_groups.push_back(MakeGroup(name, "", 1));
}

// User group names are shown as stored; a fixed name is split at backslashes and each piece found
// in kFixedWords is translated, so "Other Parts\A" shows as the translation of "Other Parts", a
// backslash and "A".
std::string ShownGroupName(const PartGroup& group) {
  if (!group.fixed) return group.name;
  std::string shown;
  size_t start = 0;
  for (;;) {
    const size_t slash = group.name.find('\\', start);
    // At the last piece slash is npos, and substr takes the rest of the name.
    std::string part = group.name.substr(start, slash == std::string::npos ? slash : slash - start);
    if (std::find(std::begin(kFixedWords), std::end(kFixedWords), part) != std::end(kFixedWords)) {
      part = TranslateText(part.c_str());
      // A backslash of a translation would make a level of its own in the tree.
      std::replace(part.begin(), part.end(), '\\', '/');
    }
    shown += part;
    if (slash == std::string::npos) return shown;
    shown += '\\';
    start = slash + 1;
  }
}

// Every matching user group takes a part; a fixed letter group takes it only when no group has,
// and the walk stops there, so each part shows up in "Other Parts" at most once.
void CPartList::BuildGroups() {
  // Gives each group its member list. The last three groups are Models, Favorites and Document;
  // the others (user groups first, then the "Other Parts" groups) file library parts by rule.
  // Because the fixed groups follow the user groups, a part matched by any user group never
  // reaches "Other Parts"; an unmatched part joins the first fixed group that matches and no
  // other.
  size_t count = m_groups.size();
  m_members.assign(count, {});
  // Fewer than three groups cannot hold the three trailing lists, so every list stays empty.
  if (count < 3) return;
  size_t filed = count - 3;  // groups that file library parts by their rule
  std::vector<bool> usable(filed, false);
  for (size_t g = 0; g < filed; ++g) {
    // A rule that does not compile leaves only its own group empty; the other groups are still
    // filled.
    usable[g] = m_groups[g].search.SetExpression(m_groups[g].rule) == CSearchString::kOk;
    if (!usable[g])
      theTracer.Printf("WARNING: Can't create formula for group '%s' with rule '%s'!\n",
                       m_groups[g].name.c_str(), m_groups[g].rule.c_str());
  }
  const Category& parts = m_cat[kLibraryParts];
  // Each description is folded once for all the groups' rules.
  std::string folded;
  for (uint32_t i = 0; i < parts.count; ++i) {
    PartListEntry* e = parts.entries[i].get();
    if (!e) continue;
    // The flag is cleared first so that a part that no longer matches any group loses it.
    e->flags &= ~PartListEntry::kInGroup;
    CSearchString::FoldText(e->description, folded);
    bool joined = false;
    for (size_t g = 0; g < filed; ++g) {
      const PartGroup& group = m_groups[g];
      if (group.fixed && joined) break;
      if (!usable[g] || group.search.EvaluateFolded(folded) != CSearchString::kMatch) continue;
      m_members[g].push_back(MakePartHandle(kLibraryParts, i));
      e->flags |= PartListEntry::kInGroup;
      joined = true;
      if (group.fixed) break;
    }
  }
  for (uint32_t i = 0; i < m_cat[kLibraryModels].count; ++i)
    m_members[count - 3].push_back(MakePartHandle(kLibraryModels, i));
  // assign emptied the favourites list, so it is read again from the profile, matching names to
  // the entries' current handles.
  LoadFavorites(false);
  for (uint32_t i = 0; i < m_cat[kDocumentModels].count; ++i)
    if (m_cat[kDocumentModels].entries[i]) m_members[count - 1].push_back(MakePartHandle(kDocumentModels, i));
}

// Replaces all user groups, appends the fixed ones, refiles the parts and saves; the result is
// that of SaveGroupInfos.
int CPartList::SetGroups(const std::vector<std::pair<std::string, std::string>>& groups) {
  m_groups.clear();
  for (const auto& [name, rule] : groups) m_groups.push_back(MakeGroup(name, rule, 0));
  AddFixedGroups();
  BuildGroups();
  return SaveGroupInfos();
}

int CPartList::ResetGroups() {
  AddDefaultGroups();
  BuildGroups();
  return SaveGroupInfos();
}

const std::vector<PartHandle>* CPartList::GetGroupMembers(unsigned i) const {
  return i < m_members.size() ? &m_members[i] : nullptr;
}

// --- favourites

std::vector<PartHandle>* CPartList::Favorites() {
  // The second-to-last member list; null until BuildGroups has made at least three lists.
  return m_members.size() >= 3 ? &m_members[m_members.size() - 2] : nullptr;
}

// The first line is skipped; names not found in any category are dropped. Only called from
// LoadFavorites after Favorites() was checked.
void CPartList::ImportFavoritesFile() {
  std::string path = FindImportFile("Tlv_Favorites.txt");
  std::vector<std::string> lines;
  if (path.empty() || !ReadLines(path, lines)) return;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string name = lines[i];
    if (TrimString(name) == 0) continue;
    if (PartHandle h = FindByName(name, kAllCategories)) Favorites()->push_back(h);
  }
}

// With save, the current list is written by file name; without, the list is cleared and read from
// the profile. Names are stored because handles change when the lists are rebuilt, and a name no
// longer found is silently dropped, so the next save removes it from the profile.
int CPartList::LoadFavorites(bool save) {
  std::vector<PartHandle>* favorites = Favorites();
  if (!favorites) return 0;
  CProfile& profile = TheProfile();
  if (save) {
    if (!profile.WriteProfileInt(kFavoritesSection, kCountKey, static_cast<int>(favorites->size()))) {
      theTracer.Printf("ERROR: Couldn't write number of favorites to registry!\n");
      return 0;
    }
    bool ok = true;
    unsigned long number = 0;
    for (PartHandle h : *favorites) {
      ++number;
      const char* name = GetFileName(h);
      if (!profile.WriteProfileString(kFavoritesSection, StrPrintf("Entry%lu", number), name ? name : "")) {
        theTracer.Printf("ERROR: Couldn't write entry %lu (%s) of favorites to registry!\n", number,
                         name ? name : "");
        ok = false;
      }
    }
    return profile.Flush() && ok ? 1 : 0;
  }
  favorites->clear();
  int n = profile.GetProfileInt(kFavoritesSection, kCountKey, -1);
  if (n == -1) {
    theTracer.Printf("INFO: Trying to import favorites from file!\n");
    ImportFavoritesFile();
    // Writing the imported list creates the count key (0 when there was no file), so the import
    // runs only once.
    return LoadFavorites(true);
  }
  if (n < 0 || n > kMaxProfileEntries) return 0;
  for (int i = 1; i <= n; ++i) {
    std::string name = profile.GetProfileString(kFavoritesSection, StrPrintf("Entry%d", i), "");
    if (TrimString(name) == 0) continue;
    if (PartHandle h = FindByName(name, kAllCategories)) favorites->push_back(h);
  }
  return 1;
}

// Handle 0 is no part. New favourites go in at their place by handle value, a second copy of a
// handle is refused, and every change is saved at once.
const std::vector<PartHandle>* CPartList::SetFavorite(PartHandle handle, bool remove) {
  std::vector<PartHandle>* favorites = Favorites();
  if (!favorites || handle == 0) return favorites;
  auto same = std::find(favorites->begin(), favorites->end(), handle);
  if (remove) {
    if (same == favorites->end()) return favorites;
    favorites->erase(same);
  } else {
    if (same != favorites->end()) return favorites;  // already a favourite: no second copy
    favorites->insert(std::upper_bound(favorites->begin(), favorites->end(), handle), handle);
  }
  LoadFavorites(true);
  return favorites;
}

// --- part search

PartHandle CPartList::FindNext(const std::string& expression, bool byFileName, PartHandle start,
                               bool ignoreCase, int* error) const {
  // Searches categories 0 to 2 in order and each category by rising index; error receives the
  // SetExpression result, and 0 is returned for an invalid expression, a start beyond category 2
  // or no match.
  CSearchString search;
  int rc = search.SetExpression(expression);
  if (error) *error = rc;
  if (rc != CSearchString::kOk) return 0;
  int category = 0;
  uint32_t index = 0;  // the first index to test
  if (start != 0) {
    category = GetCategory(start);
    if (category > 2) return 0;
    index = start & kIndexMask;  // the entry after the start
  }
  // After the first category the index starts again at 0, so only the start's own category resumes
  // partway.
  for (; category <= 2; ++category, index = 0) {
    const Category& cat = m_cat[category];
    for (; index < cat.count; ++index) {
      const PartListEntry* e = cat.entries[index].get();
      if (!e) continue;
      const std::string& text = byFileName ? e->fileName : e->description;
      if (search.Evaluate(text, ignoreCase) == CSearchString::kMatch) return MakePartHandle(category, index);
    }
  }
  return 0;
}
