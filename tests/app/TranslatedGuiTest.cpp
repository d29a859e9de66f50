// The chosen language reaches every text a user reads: with a pack that translates every text of
// the language template ("E: " before each), the menus and their status-line help, the tool tips,
// the dialogs' titles, labels, buttons, choices, tabs and column heads all show it, and controls
// laid out with a fixed width take the width of their longer texts.
#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "app/ColorBar.h"
#include "app/DocumentHost.h"
#include "app/MainFrame.h"
#include "app/PartTreeState.h"
#include "app/ViewCommands.h"
#include "app/WxPrompt.h"
#include "config/BuiltinColors.h"
#include "config/ColorTable.h"
#include "config/GroupListModel.h"
#include "config/IniFile.h"
#include "config/LanguagePack.h"
#include "config/PartList.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/ArrowGeneratorDlg.h"
#include "dialogs/ColorDlg.h"
#include "dialogs/CommentDlg.h"
#include "dialogs/CustomColorDlg.h"
#include "dialogs/DimensionsDlg.h"
#include "dialogs/DlgAddLSynth.h"
#include "dialogs/DlgAutosteps.h"
#include "dialogs/DlgBasePath.h"
#include "dialogs/DlgBfc.h"
#include "dialogs/DlgBgnd.h"
#include "dialogs/DlgBufExchg.h"
#include "dialogs/DlgEnterPosMat.h"
#include "dialogs/DlgGroupCfg.h"
#include "dialogs/DlgModelSequence.h"
#include "dialogs/DlgNewModel.h"
#include "dialogs/DlgPrimitive.h"
#include "dialogs/DlgRotModEditor.h"
#include "dialogs/DlgRotPoint.h"
#include "dialogs/DlgRotstep.h"
#include "dialogs/DlgSelGrpData.h"
#include "dialogs/DlgSelModel.h"
#include "dialogs/DlgSortParameters.h"
#include "dialogs/FractalGenDlg.h"
#include "dialogs/HoseGeneratorDlg.h"
#include "dialogs/MinifigDlg.h"
#include "dialogs/MosaicGenDlg.h"
#include "dialogs/MyPropertySheet.h"
#include "dialogs/NewCommentDlg.h"
#include "dialogs/PlateGeneratorDlg.h"
#include "dialogs/ProgressDlg.h"
#include "dialogs/PropSheetExp.h"
#include "dialogs/RotationGenDlg.h"
#include "dialogs/RubberBeltDlg.h"
#include "dialogs/SavePicDlg.h"
#include "dialogs/SearchPartDlg.h"
#include "dialogs/SpringDlg.h"
#include "dialogs/UiText.h"
#include "dialogs/ZoomFactDlg.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "support/TestData.h"

namespace {

constexpr const char* kMark = "E: ";

// Translates as a pack made from the template would: "E: " before every text of the template (before
// each field of a '|' list, the file patterns of a filter aside); a text the template lacks stays
// English, as it would with every pack.
std::string Translated(const std::string& english) {
  std::string out;
  size_t start = 0;
  for (;;) {
    const size_t bar = english.find('|', start);
    const std::string field =
        english.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    out += (field.empty() || field[0] == '*' ? "" : kMark) + field;
    if (bar == std::string::npos) return out;
    out += '|';
    start = bar + 1;
  }
}

class TranslatedGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_GUI();
    auto ids = std::make_shared<std::set<std::string>>();
    for (const std::string& id : RequiredLanguageIds()) ids->insert(id);
    SetStringTranslator([ids](const char* english) {
      return ids->count(english) ? Translated(english) : std::string(english);
    });
  }
  void TearDown() override { SetStringTranslator(nullptr); }
};

// What a window shows that is no sentence of the program: axis names, buffer letters, numbers and
// sizes ("2 x 4"), LDraw's and LSynth's own keywords and file types.
bool IsNoUserText(const wxString& text) {
  static const std::set<wxString> kKept = {"X:",   "Y:",     "Z:",      "INVERTNEXT", "UNCERTIFIED", "CERTIFIED",
                                           "CLIP", "CCW",    "NO CLIP", "CW",         "NOWIND",      "Bitmap",
                                           "Jpeg", "Gif",    "Png",     "Tiff",       "BAND"};
  int letters = 0;
  for (wxUniChar c : text) letters += wxIsalpha(c) && c != 'x' ? 1 : 0;
  return letters <= 1 || kKept.count(text) > 0;
}

// Every text under the window that did not come through the language, with where it was found.
std::vector<std::string> EnglishTexts(wxWindow* window) {
  std::vector<std::string> found;
  auto check = [&](const wxString& what, const wxString& text) {
    if (!text.StartsWith(kMark) && !IsNoUserText(text))
      found.push_back((what + " '" + text + "' in " + window->GetName()).utf8_string());
  };
  std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(w)) check("title", top->GetTitle());
    if (auto* choice = dynamic_cast<wxChoice*>(w)) {
      for (unsigned i = 0; i < choice->GetCount(); ++i)
        check("choice", choice->GetString(i));
    } else if (auto* radios = dynamic_cast<wxRadioBox*>(w)) {
      for (unsigned i = 0; i < radios->GetCount(); ++i) check("radio box", radios->GetString(i));
    } else if (auto* list = dynamic_cast<wxListCtrl*>(w); list && list->InReportView()) {
      for (int c = 0; c < list->GetColumnCount(); ++c) {
        wxListItem head;
        head.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(c, head);
        check("column head", head.GetText());
      }
    } else if (auto* book = dynamic_cast<wxBookCtrlBase*>(w)) {
      for (size_t i = 0; i < book->GetPageCount(); ++i) check("tab", book->GetPageText(i));
    } else if (dynamic_cast<wxButton*>(w) || dynamic_cast<wxCheckBox*>(w) ||
               dynamic_cast<wxRadioButton*>(w) || dynamic_cast<wxStaticText*>(w) ||
               dynamic_cast<wxStaticBox*>(w)) {
      check(w->GetClassInfo()->GetClassName(), w->GetLabel());
    }
    for (wxWindow* child : w->GetChildren()) walk(child);
  };
  walk(window);
  return found;
}

// Every item of a menu and its sub-menus: the text and the status-line help.
void CheckMenu(wxMenu* menu, const wxString& where, std::vector<std::string>& found) {
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSeparator()) continue;
    if (!item->GetItemLabel().StartsWith(kMark))
      found.push_back((where + ": item '" + item->GetItemLabel() + "'").utf8_string());
    if (!item->GetHelp().empty() && !item->GetHelp().StartsWith(kMark))
      found.push_back((where + ": help '" + item->GetHelp() + "'").utf8_string());
    if (item->GetSubMenu()) CheckMenu(item->GetSubMenu(), where + " > " + item->GetItemLabelText(), found);
  }
}

TEST_F(TranslatedGuiTest, EveryDialogShowsThePacksTexts) {
  CIniFile ini("/nonexistent/Plandor.ini");  // the minifigure parts built in, program texts
  const std::vector<std::pair<const char*, std::function<wxWindow*()>>> dialogs = {
      {"About", [] { return new CAboutDlg(nullptr, "1.0"); }},
      {"Arrow", [] { return new CArrowGenerator(nullptr); }},
      {"Color", [] { return new CColorDlg(nullptr); }},
      {"Comment", [] { return new CCommentDlg(nullptr, nullptr); }},
      {"CustomColor", [] { return new CCustomColorDlg(nullptr); }},
      {"Dimensions", [] { return new CDimensionsDlg(nullptr, 1, 2, 3); }},
      {"AddLSynth", [] { return new CDlgAddLSynth(nullptr, {"BAND"}); }},
      {"Autosteps", [] { return new CDlgAutosteps(nullptr); }},
      {"BasePath", [] { return new CDlgBasePath(nullptr); }},
      {"Bfc", [] { return new CDlgBfc(nullptr, BfcEdit{}); }},
      {"BufExchg", [] { return new CDlgBufExchg(nullptr, BufExchgEdit{}); }},
      {"EnterPosMat", [] { return new CDlgEnterPosMat(nullptr); }},
      {"GroupCfg", [] { return new CDlgGroupCfg(nullptr, CGroupListModel()); }},
      {"ModelSequence",
       [] {
         return new CDlgModelSequence(nullptr, {ModelRow{"main.ldr", "Main"}});
       }},
      {"Primitive", [] { return new CDlgPrimitive(nullptr, PrimitiveEdit{}); }},
      {"RotModEditor", [] { return new CDlgRotModEditor(nullptr, 10, 20); }},
      {"RotPoint", [] { return new CDlgRotPoint(nullptr, RotationPointEdit{}); }},
      {"Rotstep", [] { return new CDlgRotstep(nullptr, RotStepEdit{}); }},
      {"SelGrpData", [] { return new CDlgSelGrpData(nullptr, GroupEdit{}); }},
      {"SelModel",
       [] {
         return new CDlgSelModel(nullptr, {ModelRow{"main.ldr", "Main"}});
       }},
      {"SortParameters", [] { return new CDlgSortParameters(nullptr); }},
      {"Fractal", [] { return new CFractalGenDlg(nullptr); }},
      {"Hose", [] { return new CHoseGeneratorDlg(nullptr); }},
      {"Mosaic", [] { return new CMosaicGenDlg(nullptr, theDefaultColors); }},
      {"Settings", [] { return new CMyPropertySheet(nullptr); }},
      {"NewComment", [] { return new CNewCommentDlg(nullptr, CommentEdit{}); }},
      {"Plate", [] { return new CPlateGenerator(nullptr); }},
      {"Export",
       [] {
         ExportChoice choice;
         choice.modelNames = {"main.ldr"};
         choice.modelSteps = {2};
         return new CPropSheetExp(nullptr, choice);
       }},
      {"Rotation", [] { return new CRotationGenDlg(nullptr, theDefaultColors); }},
      {"RubberBelt", [] { return new CrubberbeltDlg(nullptr); }},
      {"SearchPart", [] { return new CSearchPartDlg(nullptr); }},
      {"Spring", [] { return new CSpring2datDlg(nullptr); }},
      {"Zoom", [] { return new CZoomFactDlg(nullptr); }},
      {"NewModel", [] { return new CDlgNewModel(nullptr); }},
      {"Background", [] { return new CDlgBgnd(nullptr, ""); }},
      {"SavePictures", [] { return new CSavePicDlg(nullptr, nullptr); }},
      {"Minifig", [&ini] { return new CMinifigDlg(nullptr, ini); }},
  };
  for (const auto& [name, make] : dialogs) {
    wxWindow* dialog = make();
    dialog->TransferDataToWindow();
    for (const std::string& text : EnglishTexts(dialog))
      ADD_FAILURE() << name << ": " << text;
    dialog->Destroy();
  }
  PumpEvents(20);
}

TEST_F(TranslatedGuiTest, MenusHelpAndToolTipsShowThePacksTexts) {
  CScratchDir scratch;
  SetProfile(std::make_unique<CFileProfile>(scratch / "Plandor.conf"));
  auto* frame = new CMainFrame(nullptr);
  std::vector<std::string> found;
  wxMenuBar* bar = frame->GetMenuBar();
  for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
    EXPECT_TRUE(bar->GetMenuLabel(i).StartsWith(kMark)) << bar->GetMenuLabel(i);
    CheckMenu(bar->GetMenu(i), bar->GetMenuLabelText(i), found);
  }
  std::unique_ptr<wxMenu> context(MakeViewContextMenu());
  CheckMenu(context.get(), "view menu", found);
  int tools = 0;
  for (wxWindow* child : frame->GetChildren())
    if (auto* tb = dynamic_cast<wxAuiToolBar*>(child))
      for (size_t i = 0; i < tb->GetToolCount(); ++i) {
        wxAuiToolBarItem* tool = tb->FindToolByIndex(static_cast<int>(i));
        if (tool->GetKind() == wxITEM_SEPARATOR) continue;
        ++tools;
        if (!tool->GetShortHelp().StartsWith(kMark))
          found.push_back(("tool tip '" + tool->GetShortHelp() + "'").utf8_string());
        if (!tool->GetLongHelp().StartsWith(kMark))
          found.push_back(("tool help '" + tool->GetLongHelp() + "'").utf8_string());
      }
  EXPECT_GT(tools, 50);
  for (const std::string& text : found) ADD_FAILURE() << text;
  frame->Close(true);
  PumpEvents(50);
  SetProfile(nullptr);
}

// The part tree shows the groups every part list ends with in the pack's words and the user's
// groups as they are stored; what is stored does not change. A message box has the program's
// name in the pack's words as its title, as the main window has.
TEST_F(TranslatedGuiTest, FixedGroupsAndMessageTitlesShowThePacksTexts) {
  CScratchDir scratch;
  SetProfile(std::make_unique<CFileProfile>(scratch / "Plandor.conf"));
  CPartList list;
  list.SetGroups({{"Bricks\\Two wide", "<Brick"}});
  CPartTreeState tree;
  tree.SetPartList(list);
  ASSERT_TRUE(tree.Build());
  std::vector<std::string> roots;
  for (int r : tree.Roots()) roots.push_back(tree.Node(r).text);
  EXPECT_EQ(roots, (std::vector<std::string>{"Bricks", "E: Other Parts", "E: Models", "E: Favorites", "E: Document"}));
  const std::vector<int>& letters = tree.Node(tree.Roots()[1]).children;
  ASSERT_EQ(letters.size(), 27u);
  EXPECT_EQ(tree.Node(letters[0]).text, "A");
  EXPECT_EQ(tree.Node(letters[1]).text, "B");  // a letter, though "B" is a text of the template
  EXPECT_EQ(tree.Node(letters.back()).text, "E: Others");
  EXPECT_EQ(list.GetGroup(list.GetGroupCount() - 2)->name, "Favorites");
  EXPECT_EQ(TheProfile().GetProfileString("GroupDefs", "GroupName1", ""), "Bricks\\Two wide");
  SetProfile(nullptr);

  struct CTitleHook : wxModalDialogHook {
    CTitleHook() { Register(); }
    ~CTitleHook() override { Unregister(); }
    int Enter(wxDialog* dialog) override {
      title = dialog->GetTitle();
      return wxID_OK;
    }
    void Exit(wxDialog*) override {}
    wxString title;
  } hook;
  CWxPrompt prompt;
  prompt.Message("Zoom factor out of range", PromptButtons::Ok, PromptIcon::Exclamation, "");
  EXPECT_EQ(hook.title, "E: Plandor");
  EXPECT_EQ(MakeFrameTitle(""), "E: Plandor");
}

// A menu's name a megabyte long took the menu off the menu bar: it is shown cut, as every long
// translation of a real pack is.
TEST_F(TranslatedGuiTest, AMenuNameOfAMegabyteIsShownCut) {
  CScratchDir scratch;
  const std::string po = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                         "msgid \"&File\"\nmsgstr \"ZZ:" + std::string(1 << 20, 'x') + "\"\n\n"
                         "msgid \"&Edit\"\nmsgstr \"ZZ:&Edit\"\n";
  ASSERT_TRUE(WriteFileBytes(scratch / "big.po", po));
  ASSERT_EQ(std::system(("msgfmt -o '" + (scratch / "big.mo") + "' '" + (scratch / "big.po") + "'").c_str()), 0);
  ASSERT_TRUE(UseLanguagePack(scratch / "big.mo"));
  SetProfile(std::make_unique<CFileProfile>(scratch / "Plandor.conf"));
  auto* frame = new CMainFrame(nullptr);
  wxMenuBar* bar = frame->GetMenuBar();
  ASSERT_GE(bar->GetMenuCount(), 2u);
  EXPECT_EQ(bar->GetMenuLabel(0), wxString::FromUTF8("ZZ:" + std::string(29, 'x') + "\u2026"));
  EXPECT_EQ(bar->GetMenuLabel(1), "ZZ:&Edit");
  frame->Close(true);
  PumpEvents(50);
  SetProfile(nullptr);
}

// The colour bar's More button showed the first letters of a longer word ("E: Mo"): it is as wide
// as its caption now, and the bar's row grows with it.
TEST_F(TranslatedGuiTest, TheMoreButtonTakesTheWidthOfItsCaption) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bar", wxDefaultPosition, wxSize(600, 200));
  auto* bar = new CColorBar();
  ASSERT_TRUE(bar->Create(frame, 116, "ColorBar", {385, 26}, false));
  frame->Show();
  bar->SetSize(0, 0, 500, 26);
  PumpEvents(50);
  wxButton* more = bar->GetMoreButton();
  EXPECT_EQ(more->GetLabel(), "E: More");
  const int text = more->GetTextExtent("E: More").x;
  EXPECT_GT(more->GetSize().x, text);
  EXPECT_EQ(more->GetSize().x, CColorBar::MoreWidth());
  EXPECT_EQ(more->GetPosition().x + more->GetSize().x, 320 + CColorBar::MoreWidth());
  frame->Destroy();
  PumpEvents(20);
}

// A choice laid out with a fixed width grows to its longest choice; a progress message widens its
// window rather than being cut off; a list column is as wide as its head.
TEST_F(TranslatedGuiTest, FixedWidthsGrowWithTheirTexts) {
  SetStringTranslator([](const char* english) {
    return std::string(english) + " (a translation far longer than the English text it stands for)";
  });
  auto* bfc = new CDlgBfc(nullptr, BfcEdit{});
  auto* choice = dynamic_cast<wxChoice*>(bfc->FindWindow("Certification"));
  ASSERT_NE(choice, nullptr);
  EXPECT_GE(choice->GetSize().x, choice->GetTextExtent(choice->GetString(0)).x);
  bfc->Destroy();

  auto* progress = new CProgressDlg();
  ASSERT_TRUE(progress->Create(nullptr));
  const wxString message = Tr("Creating pictures ...");
  progress->SetMessage(message.utf8_string());
  PumpEvents(20);
  auto* label = dynamic_cast<wxStaticText*>(progress->FindWindow(1005));
  ASSERT_NE(label, nullptr);
  EXPECT_GE(label->GetSize().x, label->GetTextExtent(message).x);
  EXPECT_GE(progress->GetClientSize().x, label->GetTextExtent(message).x);
  delete progress;

  auto* dimensions = new CDimensionsDlg(nullptr, 1, 2, 3);
  auto* list = dynamic_cast<wxListCtrl*>(dimensions->FindWindow("Dimensions"));
  ASSERT_NE(list, nullptr);
  wxListItem head;
  head.SetMask(wxLIST_MASK_TEXT);
  list->GetColumn(0, head);
  EXPECT_GE(list->GetColumnWidth(0), list->GetTextExtent(head.GetText()).x);
  dimensions->Destroy();
  PumpEvents(20);
}

}  // namespace
