#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/CommandTable.h"

namespace {

// The menu text of every command of the main menu as the program's description of the commands
// gives it. A text with '&' fixes the mnemonic too; a text without one is only named there (by
// the main menu's outline or the bar table), so the program chooses its letter.
const std::map<int, std::string> kExpectedTexts = {
    // File
    {57600, "&New"}, {57601, "&Open..."}, {57603, "&Save"}, {57604, "Save &As..."},
    {32919, "&Export..."}, {32864, "Save Image(s)..."}, {32869, "Save Parts &List..."},
    {32978, "Re&vert"}, {57607, "Print..."}, {57609, "Print Preview"}, {57606, "Print Setup..."},
    {32865, "S&can Parts"}, {57665, "Exit"},
    // Edit
    {57643, "U&ndo"}, {57635, "C&ut"}, {57634, "&Copy"}, {57637, "&Paste"}, {57632, "&Erase"},
    {32846, "Find..."}, {32849, "Find Again"}, {32880, "&Duplicate"}, {32878, "Modif&y..."},
    {32879, "C&olor..."}, {32962, "&Snap To Grid"}, {32986, "Sor&t..."},
    // Edit > Add, Add > Primitive
    {32783, "&Part..."}, {32784, "&Step"}, {32985, "&Autosteps..."}, {32785, "&Comment..."},
    {32786, "&Rotation Step..."}, {32787, "Rotation &End Step"}, {32927, "Step &Background..."},
    {32939, "Cle&ar Statement"}, {32943, "Buffer E&xchange..."}, {32929, "&Line..."},
    {32930, "&Triangle..."}, {32931, "&Quadrilateral..."}, {32932, "&Conditional Line..."},
    {32937, "&BFC Statement..."},
    // Edit > Move, Edit > Rotate (Keyboard Entry sits in both)
    {32792, "X ->"}, {32793, "<- X"}, {32794, "Y ->"}, {32795, "<- Y"}, {32796, "Z ->"},
    {32797, "<- Z"}, {32953, "&Keyboard Entry..."}, {32816, "<- X"}, {32817, "X ->"},
    {32818, "<- Y"}, {32819, "Y ->"}, {32820, "<- Z"}, {32821, "Z ->"},
    // Edit > Visibility, Group, Select
    {32866, "&Hide"}, {32867, "&Unhide"}, {32868, "Unhide &All"}, {32955, "&Ghost"},
    {32956, "U&nghost"}, {32946, "&Group..."}, {32947, "&Ungroup"}, {32980, "&All"},
    {32981, "Same &Type"}, {32982, "Same &Color"},
    // Navigate
    {32856, "&First"}, {32857, "&Previous"}, {32970, "Fast &Backward"}, {32971, "Fast F&orward"},
    {32858, "&Next"}, {32859, "&Last"},
    // View, View > Toolbars
    {32915, "&Refresh"}, {33007, "&Pane coordinates"}, {32914, "Colorbar"}, {59392, "Mainbar"},
    {32805, "Transformationbar"}, {32804, "Objectbar"}, {32806, "Controlbar"}, {32884, "Modebar"},
    {32941, "Expertbar"}, {32940, "Zoombar"}, {32966, "Visibilitybar"}, {32989, "Extrasbar"},
    {59393, "Status Bar"},
    // Multipart
    {32872, "&New Model..."}, {32873, "&Activate Model..."}, {32877, "&Change Model Info..."},
    {32874, "&Import Model..."}, {32875, "&Remove Model..."}, {32972, "Model &Sequence..."},
    {32876, "&Export Models..."},
    // Extras > Reports, Generators, File Cache, LSynth
    {32831, "&Comments..."}, {32830, "&Dimensions..."}, {32829, "&Parts..."}, {32996, "&Arrow..."},
    {32992, "Rubber &Belt..."}, {32976, "&Flush"}, {32977, "&Reset"}, {33003, "&Add Command..."},
    {33002, "&Run LSynth"}, {32999, "&Hide All"}, {33000, "Hide &Definition"},
    {33001, "Hide &Synthesized"}, {33004, "&Unhide all"},
    // Settings and its sub-menus
    {32807, "Change..."}, {32870, "Default"}, {32881, "&Coarse"}, {32882, "&Medium"}, {32883, "&Fine"},
    {32974, "Tree Configuration..."}, {32975, "Default"}, {32885, "300%"}, {32886, "200%"},
    {32887, "150%"}, {32888, "100%"}, {32889, "75%"}, {32890, "50%"}, {32891, "25%"}, {32892, "12%"},
    {32893, "6%"}, {32894, "Fit"}, {32963, "&Rotation Point..."}, {32979, "&Draw To Selection"},
    {32808, "&View Mode"}, {32922, "&Edit Mode"}, {32916, "&Pan Mode"}, {32926, "&Zoom Mode"},
    // Help
    {57667, "Help Topics"}, {57664, "About Plandor..."},
};

// Menu entries the description does not name at all: the recent files and the generators that
// have no menu entry there.
const std::set<int> kUnnamed = {57616, 32990, 32994, 33005, 32911, 32913, 32984, 32988};

std::string WithoutMnemonic(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
  return text;
}

// The lower-cased letter after the single '&', 0 when the text has none.
char Mnemonic(const std::string& text) {
  size_t at = text.find('&');
  if (at == std::string::npos || at + 1 >= text.size()) return 0;
  return static_cast<char>(std::tolower(static_cast<unsigned char>(text[at + 1])));
}

TEST(MenuTexts, EveryMenuTextIsTheDescribedOne) {
  std::set<int> seen;
  for (const CommandInfo& c : CommandTable()) {
    if (!c.id || !*c.menuPath) continue;
    seen.insert(c.id);
    if (kUnnamed.count(c.id)) continue;
    auto it = kExpectedTexts.find(c.id);
    ASSERT_NE(it, kExpectedTexts.end()) << c.id << " " << c.text;
    const std::string& expected = it->second;
    if (expected.find('&') != std::string::npos)
      EXPECT_EQ(std::string(c.text), expected) << c.id;
    else
      EXPECT_EQ(WithoutMnemonic(c.text), expected) << c.id << " " << c.text;
  }
  // Every described command is in the menu.
  for (const auto& [id, text] : kExpectedTexts) EXPECT_TRUE(seen.count(id)) << id << " " << text;
}

// One entry of a menu: an item or the label of a sub-menu.
struct MenuEntry {
  std::string label;
  bool letterGiven;  // the description fixes its mnemonic
};

TEST(MenuTexts, LettersTheProgramChoosesAreUniqueInTheirMenu) {
  // Entries by menu path; "" holds the menu bar's menus.
  std::map<std::string, std::vector<MenuEntry>> menus;
  std::set<std::string> subMenus;
  for (const CommandInfo& c : CommandTable()) {
    if (!*c.menuPath) continue;
    std::string path = c.menuPath;
    for (size_t bar = path.find('|');; bar = path.find('|', bar + 1)) {
      std::string sub = bar == std::string::npos ? path : path.substr(0, bar);
      if (subMenus.insert(sub).second) {
        size_t parentEnd = sub.rfind('|');
        std::string parent = parentEnd == std::string::npos ? "" : sub.substr(0, parentEnd);
        menus[parent].push_back({sub.substr(parentEnd == std::string::npos ? 0 : parentEnd + 1), false});
      }
      if (bar == std::string::npos) break;
    }
    if (!c.id || c.id == cmd::kFileMru) continue;
    auto it = kExpectedTexts.find(c.id);
    const bool given = it != kExpectedTexts.end() && it->second.find('&') != std::string::npos;
    std::vector<MenuEntry>& entries = menus[path];
    // Keyboard Entry sits in two menus; it is one entry in each.
    entries.push_back({c.text, given});
  }
  for (const auto& [path, entries] : menus) {
    for (const MenuEntry& e : entries) {
      if (e.letterGiven) continue;
      const char letter = Mnemonic(e.label);
      // The zoom sizes and the move and rotate directions have no letter of their own.
      if (!letter) {
        EXPECT_TRUE(e.label.find_first_of("%<>") != std::string::npos) << path << ": " << e.label;
        continue;
      }
      for (const MenuEntry& other : entries) {
        if (&other == &e) continue;
        EXPECT_NE(Mnemonic(other.label), letter) << path << ": " << e.label << " / " << other.label;
      }
    }
  }
  // Alt+X, G, then the letter reaches each generator.
  std::set<char> generators;
  for (const MenuEntry& e : menus["E&xtras|&Generators"])
    EXPECT_TRUE(generators.insert(Mnemonic(e.label)).second) << e.label;
  EXPECT_EQ(generators.size(), 9u);
}

}  // namespace
