/*
 * Holds the program's command table and the lookups over it. Each row gives an id, a menu path
 * whose '|' separates nested menus, a label, a status text, an accelerator text and a kind:
 * Normal, or Check for items shown with a tick. Rows with id 0 are separators, rows with an empty
 * path are reached only by key or button, and one id (32953, Keyboard Entry) sits in two submenus.
 * A second table maps accelerator texts to command ids: the menu shortcuts plus extra keys such as
 * "Alt+Back", "Shift+Insert" and single letters. ParseAccelerator and IsViewOnlyAccelerator read
 * those texts, and ZoomPresetPercent maps the zoom commands to their scale.
 */
#include "app/CommandTable.h"

#include <cctype>
#include <cstring>

#include "config/StringUtils.h"
#include "platform/StringTable.h"

// Marks a menu path for the language template, which takes each part of it as the name of a menu;
// the names are translated where they are shown.
#define N_PATH(path) (path)

namespace {
// Short aliases that keep each row of the tables on one line.
constexpr CommandKind N = CommandKind::Normal;
// The most characters MenuPathName keeps of a translated menu name.
constexpr size_t kMaxMenuNameCharacters = 32;
constexpr CommandKind C = CommandKind::Check;

// Separators are rows with id 0 in the path they separate.
const std::vector<CommandInfo> kCommands = {
    {57600, N_PATH("&File"), N_("&New"), N_("Create a new model"), "Ctrl+N", N},
    {57601, N_PATH("&File"), N_("&Open..."), N_("Open an existing model or project"), "Ctrl+O", N},
    {57603, N_PATH("&File"), N_("&Save"), N_("Save the project"), "Ctrl+S", N},
    {57604, N_PATH("&File"), N_("Save &As..."), N_("Save the project under a new name"), "", N},
    {0, N_PATH("&File"), "", "", "", N},
    {32919, N_PATH("&File"), N_("&Export..."), N_("Export the steps to files and run the post processors"), "", N},
    {32864, N_PATH("&File"), N_("Save &Image(s)..."), N_("Save pictures of the model or of each step"), "Ctrl+Shift+S", N},
    {32869, N_PATH("&File"), N_("Save Parts &List..."), N_("Save a report of the parts used"), "", N},
    {32978, N_PATH("&File"), N_("Re&vert"), N_("Reload the project from its file"), "", N},
    {0, N_PATH("&File"), "", "", "", N},
    {57607, N_PATH("&File"), N_("&Print..."), N_("Print the building instructions"), "Ctrl+P", N},
    {57609, N_PATH("&File"), N_("Print Previe&w"), N_("Show the printed pages"), "", N},
    {57606, N_PATH("&File"), N_("P&rint Setup..."), N_("Choose the printer and its options"), "", N},
    {0, N_PATH("&File"), "", "", "", N},
    {32865, N_PATH("&File"), N_("S&can Parts"), N_("Scan the part library again"), "", N},
    {0, N_PATH("&File"), "", "", "", N},
    {57616, N_PATH("&File"), N_("Recent File"), N_("Open this file"), "", N},
    {0, N_PATH("&File"), "", "", "", N},
    {57665, N_PATH("&File"), N_("E&xit"), N_("Quit Plandor"), "", N},

    {57643, N_PATH("&Edit"), N_("U&ndo"), N_("Undo the last change"), "Ctrl+Z", N},
    {0, N_PATH("&Edit"), "", "", "", N},
    {57635, N_PATH("&Edit"), N_("C&ut"), N_("Cut the selection to the copy buffer"), "Ctrl+X", N},
    {57634, N_PATH("&Edit"), N_("&Copy"), N_("Copy the selection to the copy buffer"), "Ctrl+C", N},
    {57637, N_PATH("&Edit"), N_("&Paste"), N_("Insert the copy buffer"), "Ctrl+V", N},
    {57632, N_PATH("&Edit"), N_("&Erase"), N_("Erase the selection"), "Delete", N},
    {0, N_PATH("&Edit"), "", "", "", N},
    {32846, N_PATH("&Edit"), N_("&Find..."), N_("Find a part in the part tree"), "Ctrl+F", N},
    {32849, N_PATH("&Edit"), N_("Find Aga&in"), N_("Find the next matching part"), "Ctrl+Shift+F", N},
    {0, N_PATH("&Edit"), "", "", "", N},
    {32880, N_PATH("&Edit"), N_("&Duplicate"), N_("Duplicate the selection"), "Ctrl+D", N},
    {32878, N_PATH("&Edit"), N_("Modif&y..."), N_("Edit the selected element"), "Ctrl+M", N},
    {32879, N_PATH("&Edit"), N_("C&olor..."), N_("Give the selection a colour"), "C", N},
    {32962, N_PATH("&Edit"), N_("&Snap To Grid"), N_("Move the selection onto the grid"), "Ctrl+Shift+G", N},
    {32986, N_PATH("&Edit"), N_("Sor&t..."), N_("Sort the selected lines"), "", N},
    {32783, N_PATH("&Edit|&Add"), N_("&Part..."), N_("Add a part from the library"), "I", N},
    {32784, N_PATH("&Edit|&Add"), N_("&Step"), N_("Add a step"), "", N},
    {32985, N_PATH("&Edit|&Add"), N_("&Autosteps..."), N_("Divide the model into steps automatically"), "", N},
    {32785, N_PATH("&Edit|&Add"), N_("&Comment..."), N_("Add a comment line"), "", N},
    {32786, N_PATH("&Edit|&Add"), N_("&Rotation Step..."), N_("Add a rotation step"), "", N},
    {32787, N_PATH("&Edit|&Add"), N_("Rotation &End Step"), N_("Add the end of a rotation step"), "", N},
    {32927, N_PATH("&Edit|&Add"), N_("Step &Background..."), N_("Add a step background picture"), "", N},
    {32939, N_PATH("&Edit|&Add"), N_("Cle&ar Statement"), N_("Add a clear statement"), "", N},
    {32943, N_PATH("&Edit|&Add"), N_("Buffer E&xchange..."), N_("Add a buffer exchange statement"), "", N},
    {32929, N_PATH("&Edit|&Add|Pr&imitive"), N_("&Line..."), N_("Add a line"), "", N},
    {32930, N_PATH("&Edit|&Add|Pr&imitive"), N_("&Triangle..."), N_("Add a triangle"), "", N},
    {32931, N_PATH("&Edit|&Add|Pr&imitive"), N_("&Quadrilateral..."), N_("Add a quadrilateral"), "", N},
    {32932, N_PATH("&Edit|&Add|Pr&imitive"), N_("&Conditional Line..."), N_("Add a conditional line"), "", N},
    {32937, N_PATH("&Edit|&Add|Pr&imitive"), N_("&BFC Statement..."), N_("Add a BFC statement"), "", N},
    {32792, N_PATH("&Edit|&Move"), N_("X ->"), N_("Move the selection along +X"), "Right", N},
    {32793, N_PATH("&Edit|&Move"), N_("<- X"), N_("Move the selection along -X"), "Left", N},
    {32794, N_PATH("&Edit|&Move"), N_("Y ->"), N_("Move the selection along -Y (up)"), "Home", N},
    {32795, N_PATH("&Edit|&Move"), N_("<- Y"), N_("Move the selection along +Y (down)"), "End", N},
    {32796, N_PATH("&Edit|&Move"), N_("Z ->"), N_("Move the selection along +Z"), "Up", N},
    {32797, N_PATH("&Edit|&Move"), N_("<- Z"), N_("Move the selection along -Z"), "Down", N},
    {0, N_PATH("&Edit|&Move"), "", "", "", N},
    {32953, N_PATH("&Edit|&Move"), N_("&Keyboard Entry..."), N_("Move or rotate the selection by typed values"), "", N},
    {32816, N_PATH("&Edit|&Rotate"), N_("<- X"), N_("Rotate the selection about X"), "Ctrl+Up", N},
    {32817, N_PATH("&Edit|&Rotate"), N_("X ->"), N_("Rotate the selection back about X"), "Ctrl+Down", N},
    {32818, N_PATH("&Edit|&Rotate"), N_("<- Y"), N_("Rotate the selection about Y"), "Ctrl+Left", N},
    {32819, N_PATH("&Edit|&Rotate"), N_("Y ->"), N_("Rotate the selection back about Y"), "Ctrl+Right", N},
    {32820, N_PATH("&Edit|&Rotate"), N_("<- Z"), N_("Rotate the selection about Z"), "Ctrl+Home", N},
    {32821, N_PATH("&Edit|&Rotate"), N_("Z ->"), N_("Rotate the selection back about Z"), "Ctrl+End", N},
    {0, N_PATH("&Edit|&Rotate"), "", "", "", N},
    {32953, N_PATH("&Edit|&Rotate"), N_("&Keyboard Entry..."), N_("Move or rotate the selection by typed values"), "", N},
    {32866, N_PATH("&Edit|&Visibility"), N_("&Hide"), N_("Hide the selection"), "", N},
    {32867, N_PATH("&Edit|&Visibility"), N_("&Unhide"), N_("Show the selected hidden elements"), "", N},
    {32868, N_PATH("&Edit|&Visibility"), N_("Unhide &All"), N_("Show every hidden element"), "", N},
    {32955, N_PATH("&Edit|&Visibility"), N_("&Ghost"), N_("Draw the selection as a ghost"), "", N},
    {32956, N_PATH("&Edit|&Visibility"), N_("U&nghost"), N_("Draw the selection normally again"), "", N},
    {32946, N_PATH("&Edit|&Group"), N_("&Group..."), N_("Group the selection"), "Ctrl+G", N},
    {32947, N_PATH("&Edit|&Group"), N_("&Ungroup"), N_("Dissolve the selected groups"), "", N},
    {32980, N_PATH("&Edit|Se&lect"), N_("&All"), N_("Select every element"), "", N},
    {32981, N_PATH("&Edit|Se&lect"), N_("Same &Type"), N_("Select the elements of the selected types"), "", N},
    {32982, N_PATH("&Edit|Se&lect"), N_("Same &Color"), N_("Select the elements of the selected colours"), "", N},

    {32856, N_PATH("&Navigate"), N_("&First"), N_("Go to the first step"), "Ctrl+PageUp", N},
    {32857, N_PATH("&Navigate"), N_("&Previous"), N_("Go to the previous step"), "PageUp", N},
    {32970, N_PATH("&Navigate"), N_("Fast &Backward"), N_("Go several steps back"), "Shift+PageUp", N},
    {32971, N_PATH("&Navigate"), N_("Fast F&orward"), N_("Go several steps forward"), "Shift+PageDown", N},
    {32858, N_PATH("&Navigate"), N_("&Next"), N_("Go to the next step"), "PageDown", N},
    {32859, N_PATH("&Navigate"), N_("&Last"), N_("Go to the last step"), "Ctrl+PageDown", N},

    {32915, N_PATH("&View"), N_("&Refresh"), N_("Draw every view again"), "Ctrl+R", N},
    {32914, N_PATH("&View|&Toolbars"), N_("&Colorbar"), N_("Show or hide the colour bar"), "", C},
    {59392, N_PATH("&View|&Toolbars"), N_("&Mainbar"), N_("Show or hide the main bar"), "", C},
    {32805, N_PATH("&View|&Toolbars"), N_("&Transformationbar"), N_("Show or hide the transformation bar"), "", C},
    {32804, N_PATH("&View|&Toolbars"), N_("&Objectbar"), N_("Show or hide the object bar"), "", C},
    {32806, N_PATH("&View|&Toolbars"), N_("Co&ntrolbar"), N_("Show or hide the step control bar"), "", C},
    {32884, N_PATH("&View|&Toolbars"), N_("Mo&debar"), N_("Show or hide the mode bar"), "", C},
    {32941, N_PATH("&View|&Toolbars"), N_("&Expertbar"), N_("Show or hide the expert bar"), "", C},
    {32940, N_PATH("&View|&Toolbars"), N_("&Zoombar"), N_("Show or hide the zoom bar"), "", C},
    {32966, N_PATH("&View|&Toolbars"), N_("&Visibilitybar"), N_("Show or hide the visibility bar"), "", C},
    {32989, N_PATH("&View|&Toolbars"), N_("E&xtrasbar"), N_("Show or hide the extras bar"), "", C},
    {0, N_PATH("&View|&Toolbars"), "", "", "", N},
    {59393, N_PATH("&View|&Toolbars"), N_("&Status Bar"), N_("Show or hide the status bar"), "", C},
    {33007, N_PATH("&View"), N_("&Pane coordinates"), N_("Show the mouse position in model coordinates"), "", C},

    {32872, N_PATH("&Multipart"), N_("&New Model..."), N_("Add a new model to the project"), "", N},
    {32873, N_PATH("&Multipart"), N_("&Activate Model..."), N_("Choose the model to edit"), "", N},
    {32877, N_PATH("&Multipart"), N_("&Change Model Info..."), N_("Change the name and description of the model"), "", N},
    {32874, N_PATH("&Multipart"), N_("&Import Model..."), N_("Import a model file into the project"), "", N},
    {32875, N_PATH("&Multipart"), N_("&Remove Model..."), N_("Remove a model from the project"), "", N},
    {32972, N_PATH("&Multipart"), N_("Model &Sequence..."), N_("Change the order of the project's models"), "", N},
    {32876, N_PATH("&Multipart"), N_("&Export Models..."), N_("Save the project's models as single files"), "", N},

    {32831, N_PATH("E&xtras|&Reports"), N_("&Comments..."), N_("Report the model's comments"), "", N},
    {32830, N_PATH("E&xtras|&Reports"), N_("&Dimensions..."), N_("Report the model's dimensions"), "", N},
    {32829, N_PATH("E&xtras|&Reports"), N_("&Parts..."), N_("Report the parts used"), "", N},
    {32996, N_PATH("E&xtras|&Generators"), N_("&Arrow..."), N_("Generate an arrow"), "", N},
    {32992, N_PATH("E&xtras|&Generators"), N_("Rubber &Belt..."), N_("Generate a rubber belt"), "", N},
    {32990, N_PATH("E&xtras|&Generators"), N_("&Spring..."), N_("Generate a spring"), "", N},
    {32994, N_PATH("E&xtras|&Generators"), N_("Flexible &Hose..."), N_("Generate a flexible hose along a curve"), "", N},
    {33005, N_PATH("E&xtras|&Generators"), N_("Base&plate..."), N_("Generate a plate, brick or baseplate of any size"), "", N},
    {32911, N_PATH("E&xtras|&Generators"), N_("&Fractal Landscape..."), N_("Generate a random landscape of bricks"), "", N},
    {32913, N_PATH("E&xtras|&Generators"), N_("&Mosaic..."), N_("Generate a mosaic from a picture"), "", N},
    {32984, N_PATH("E&xtras|&Generators"), N_("R&otation Model..."), N_("Generate a solid of revolution from a profile"), "", N},
    {32988, N_PATH("E&xtras|&Generators"), N_("M&inifig..."), N_("Assemble a minifigure"), "", N},
    {32976, N_PATH("E&xtras|&File Cache"), N_("&Flush"), N_("Release the part files no model uses"), "", N},
    {32977, N_PATH("E&xtras|&File Cache"), N_("&Reset"), N_("Reload every part file"), "", N},
    {33003, N_PATH("E&xtras|&LSynth"), N_("&Add Command..."), N_("Add an LSynth command"), "", N},
    {33002, N_PATH("E&xtras|&LSynth"), N_("&Run LSynth"), N_("Synthesise the flexible parts with LSynth"), "", N},
    {32999, N_PATH("E&xtras|&LSynth"), N_("&Hide All"), N_("Hide LSynth definitions and results"), "", N},
    {33000, N_PATH("E&xtras|&LSynth"), N_("Hide &Definition"), N_("Hide the LSynth definitions"), "", N},
    {33001, N_PATH("E&xtras|&LSynth"), N_("Hide &Synthesized"), N_("Hide the synthesised parts"), "", N},
    {33004, N_PATH("E&xtras|&LSynth"), N_("&Unhide all"), N_("Show every LSynth element again"), "", N},

    {32807, N_PATH("&Settings|&General"), N_("&Change..."), N_("Change the settings"), "", N},
    {32870, N_PATH("&Settings|&General"), N_("&Default"), N_("Restore the default settings"), "", N},
    {32881, N_PATH("&Settings|Gr&id"), N_("&Coarse"), N_("Use the coarse grid"), "F9", C},
    {32882, N_PATH("&Settings|Gr&id"), N_("&Medium"), N_("Use the medium grid"), "F10", C},
    {32883, N_PATH("&Settings|Gr&id"), N_("&Fine"), N_("Use the fine grid"), "F11", C},
    {32974, N_PATH("&Settings|Parts &Tree"), N_("&Tree Configuration..."), N_("Configure the groups of the part tree"), "", N},
    {32975, N_PATH("&Settings|Parts &Tree"), N_("&Default"), N_("Restore the default part groups"), "", N},
    {32885, N_PATH("&Settings|Z&oom"), N_("300%"), N_("Zoom the 3-D views to 300%"), "", N},
    {32886, N_PATH("&Settings|Z&oom"), N_("200%"), N_("Zoom the 3-D views to 200%"), "", N},
    {32887, N_PATH("&Settings|Z&oom"), N_("150%"), N_("Zoom the 3-D views to 150%"), "", N},
    {32888, N_PATH("&Settings|Z&oom"), N_("100%"), N_("Zoom the 3-D views to 100%"), "", N},
    {32889, N_PATH("&Settings|Z&oom"), N_("75%"), N_("Zoom the 3-D views to 75%"), "", N},
    {32890, N_PATH("&Settings|Z&oom"), N_("50%"), N_("Zoom the 3-D views to 50%"), "", N},
    {32891, N_PATH("&Settings|Z&oom"), N_("25%"), N_("Zoom the 3-D views to 25%"), "", N},
    {32892, N_PATH("&Settings|Z&oom"), N_("12%"), N_("Zoom the 3-D views to 12%"), "", N},
    {32893, N_PATH("&Settings|Z&oom"), N_("6%"), N_("Zoom the 3-D views to 6%"), "", N},
    {32894, N_PATH("&Settings|Z&oom"), N_("&Fit"), N_("Fit the model into each 3-D view"), "", N},
    {0, N_PATH("&Settings"), "", "", "", N},
    {32963, N_PATH("&Settings"), N_("&Rotation Point..."), N_("Set the rotation point"), "Ctrl+Shift+R", N},
    {32979, N_PATH("&Settings"), N_("&Draw To Selection"), N_("Draw the model only up to the selection"), "", C},
    {0, N_PATH("&Settings"), "", "", "", N},
    {32808, N_PATH("&Settings"), N_("&View Mode"), N_("Show the model step by step"), "F2", C},
    {32922, N_PATH("&Settings"), N_("&Edit Mode"), N_("Edit the model"), "F3", C},
    {32916, N_PATH("&Settings"), N_("&Pan Mode"), N_("Drag to move the view"), "F4", C},
    {32926, N_PATH("&Settings"), N_("&Zoom Mode"), N_("Drag to zoom the view"), "F5", C},

    {57667, N_PATH("&Help"), N_("&Help Topics"), N_("Show the help pages"), "", N},
    {0, N_PATH("&Help"), "", "", "", N},
    {57664, N_PATH("&Help"), N_("&About Plandor..."), N_("Show the program's version"), "", N},

    // Commands reached by key or button only.
    {57669, "", N_("What's This?"), N_("Show the help of the item clicked next"), "Shift+F1", N},
    {57670, "", N_("Help"), N_("Show the help of the current window"), "F1", N},
    {57680, "", N_("Next Pane"), N_("Move to the next pane"), "F6", N},
    {57681, "", N_("Previous Pane"), N_("Move to the previous pane"), "Shift+F6", N},
    {32896, "", N_("Zoom In"), N_("Zoom the active 3-D view in"), "NumPlus", N},
    {32897, "", N_("Zoom Out"), N_("Zoom the active 3-D view out"), "NumMinus", N},
};

// Keys that run commands without a menu item of their own come last.
const std::vector<AcceleratorInfo> kAccelerators = {
    {"A", 32819},          {"C", 32879},           {"I", 32783},
    {"M", 32878},          {"P", 32878},           {"Ctrl+C", 57634},
    {"Ctrl+D", 32880},     {"Ctrl+F", 32846},      {"Ctrl+Shift+F", 32849},
    {"Ctrl+G", 32946},     {"Ctrl+Shift+G", 32962}, {"Ctrl+M", 32878},
    {"Ctrl+N", 57600},     {"Ctrl+O", 57601},      {"Ctrl+P", 57607},
    {"Ctrl+R", 32915},     {"Ctrl+Shift+R", 32963}, {"Ctrl+S", 57603},
    {"Ctrl+Shift+S", 32864}, {"Ctrl+V", 57637},    {"Ctrl+X", 57635},
    {"Ctrl+Z", 57643},     {"Alt+Back", 57643},    {"Delete", 57632},
    {"Shift+Delete", 57635}, {"Ctrl+Insert", 57634}, {"Shift+Insert", 57637},
    {"NumPlus", 32896},    {"NumMinus", 32897},    {"Left", 32793},
    {"Right", 32792},      {"Home", 32794},        {"End", 32795},
    {"Up", 32796},         {"Down", 32797},        {"Ctrl+Left", 32818},
    {"Ctrl+Right", 32819}, {"Ctrl+Home", 32820},   {"Ctrl+End", 32821},
    {"Ctrl+Up", 32816},    {"Ctrl+Down", 32817},   {"PageUp", 32857},
    {"PageDown", 32858},   {"Ctrl+PageUp", 32856}, {"Ctrl+PageDown", 32859},
    {"Shift+PageUp", 32970}, {"Shift+PageDown", 32971}, {"F1", 57670},
    {"Shift+F1", 57669},   {"F2", 32808},          {"F3", 32922},
    {"F4", 32916},         {"F5", 32926},          {"F6", 57680},
    {"Shift+F6", 57681},   {"F9", 32881},          {"F10", 32882},
    {"F11", 32883},
};
}  // namespace

// The rows in the order they are written, separators and the rows without a menu path included.
const std::vector<CommandInfo>& CommandTable() { return kCommands; }

// Only the last part of a path names the menu: "&Edit|&Add|Pr&imitive" gives "Pr&imitive", and
// "&File", having no bar, is taken whole.
std::string MenuPathName(const char* path) {
  const char* bar = std::strrchr(path, '|');
  // A menu's name shares the menu bar with the others: a long translation is shown cut.
  return CutText(TranslateText(bar ? bar + 1 : path), kMaxMenuNameCharacters);
}

// A linear search over the rows, so the first row with the id wins. For 32953 that is the Move
// submenu's row; its Rotate twin carries the same texts.
const CommandInfo* FindCommand(int id) {
  // Every separator row has id 0, so 0 is never a command; without this check it would match the
  // first separator of the File menu.
  if (id == 0) return nullptr;
  for (const CommandInfo& c : kCommands)
    if (c.id == id) return &c;
  return nullptr;
}

// Several texts may lead to one id: "M", "P" and "Ctrl+M" all run 32878.
const std::vector<AcceleratorInfo>& AcceleratorTable() { return kAccelerators; }

// Splits an accelerator text such as "Ctrl+Shift+F" into its modifiers and its key. Modifier names
// must match exactly, with case, and each may appear once: "Ctrl+Ctrl+X", "ctrl+X" and "Meta+X"
// all fail. "+X" fails too, since its empty modifier name matches none.
bool ParseAccelerator(const std::string& text, ParsedAccelerator& out) {
  // Resetting first means a failed parse leaves no modifier set from a previous call or from the
  // part already read.
  out = ParsedAccelerator();
  std::string rest = text;
  for (;;) {
    // Trace "Ctrl+Shift+F": "Ctrl" is cut off and leaves "Shift+F", then "Shift" is cut off and
    // leaves "F", which has no '+' and ends the loop as the key.
    size_t plus = rest.find('+');
    // A '+' in the last place is the key, not a separator. "Ctrl++" cuts "Ctrl" and stops at the
    // remaining "+", and a lone "+" stops at once. Both give the key "+".
    if (plus == std::string::npos || plus + 1 == rest.size()) break;
    std::string mod = rest.substr(0, plus);
    if (mod == "Ctrl" && !out.ctrl)
      out.ctrl = true;
    else if (mod == "Shift" && !out.shift)
      out.shift = true;
    else if (mod == "Alt" && !out.alt)
      out.alt = true;
    else
      return false;
    rest = rest.substr(plus + 1);
  }
  // What is left after the modifiers, possibly still holding a '+' when the loop stopped on a
  // trailing one.
  out.key = rest;
  // "Ctrl+" and the like lack their key.
  return !out.key.empty() && (out.key == "+" || out.key.find('+') == std::string::npos);
}

// True for keys pressed without Ctrl or Alt that are a single letter or one of the navigation and
// editing keys listed below. Shift does not change the answer, so "Shift+Delete" and "Shift+A"
// count, while digits, "F2" and "NumPlus" do not.
bool IsViewOnlyAccelerator(const ParsedAccelerator& key) {
  if (key.ctrl || key.alt) return false;
  const std::string& k = key.key;
  // The cast keeps std::isalpha defined for bytes above 127, such as those of a UTF-8 character; a
  // letter in any case counts.
  if (k.size() == 1 && std::isalpha(static_cast<unsigned char>(k[0]))) return true;
  // Compared exactly, with case, so "delete" does not match "Delete".
  static const char* const kNavigation[] = {"Left", "Right", "Up", "Down", "Home", "End",
                                            "PageUp", "PageDown", "Delete", "Insert", "Back"};
  for (const char* n : kNavigation)
    if (k == n) return true;
  return false;
}

// Gives the per cent of a zoom preset command, or -1 for any id outside cmd::kZoomFirst to
// cmd::kZoomLast. The result is found by offset from the first id: an offset of 3 gives 100.
int ZoomPresetPercent(int commandId) {
  // The order follows the preset rows from 300% down to 6%. The entry after them is 0, so a caller
  // must tell that 0 apart from the -1 of a foreign id.
  static const int kPercent[] = {300, 200, 150, 100, 75, 50, 25, 12, 6, 0};
  // The lookup below reads kPercent by offset, so the range from cmd::kZoomFirst to cmd::kZoomLast
  // may span at most these ten entries.
  if (commandId < cmd::kZoomFirst || commandId > cmd::kZoomLast) return -1;
  return kPercent[commandId - cmd::kZoomFirst];
}
