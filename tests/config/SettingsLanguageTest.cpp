// The settings' language step: the image library's scan fills the language list, the stored
// language is found in it and its pack becomes the translation of the string table.
#include <algorithm>
#include <filesystem>

#include "SettingsFixture.h"
#include "config/LanguagePack.h"
#include "config/PartList.h"
#include "imagelib/Tolvo.h"
#include "platform/StringTable.h"
#include "support/ScriptedPrompt.h"
#include "support/TestData.h"

namespace {

class SettingsLanguageTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    std::filesystem::create_directories(Packs());
  }
  void TearDown() override {
    SetStringTranslator(nullptr);
    SettingsTest::TearDown();
  }
  std::string Packs() const { return scratch / "packs/"; }

  // A pack translating every required text as "<name>: " + English, except the ones left out.
  void MakePack(const std::string& name, const std::string& version, const std::string& leaveOut = {}) {
    std::string po = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    po += "msgid " + PoQuote(kTolvoVersionMsgId) + "\nmsgstr " + PoQuote(version) + "\n\n";
    for (const std::string& id : RequiredLanguageIds())
      if (id != leaveOut) po += "msgid " + PoQuote(id) + "\nmsgstr " + PoQuote(name + ": " + id) + "\n\n";
    std::string poPath = scratch / (name + ".po");
    ASSERT_TRUE(WriteFileBytes(poPath, po));
    std::string command = "msgfmt -o '" + Packs() + "tolvolang" + name + ".mo' '" + poPath + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
};

TEST_F(SettingsLanguageTest, TheStoredLanguageIsFoundAndTranslatesTheStringTable) {
  MakePack("German", "V1.4");
  MakePack("Dutch", "V1.4", "FATAL ERROR: Tolvo.DLL is invalid!");
  TheProfile().WriteProfileString("Settings", "LanguageName", "German");
  CScriptedPrompt prompt;
  CSettings s;
  s.LanguageFolders = {Packs()};
  s.Load();
  EXPECT_EQ(s.LanguageList, (std::vector<std::string>{"English", "German"}));
  EXPECT_EQ(s.LanguageIndex, 1);
  EXPECT_EQ(s.GetLanguageName(), "German");
  EXPECT_EQ(LoadResString(1123), "German: FATAL ERROR: Tolvo.DLL has not been found!");
  EXPECT_TRUE(prompt.shown.empty());
}

// The msgids of a catalogue file, in order, escapes as written.
std::vector<std::string> MessageIds(const std::string& po) {
  std::vector<std::string> ids;
  size_t at = 0;
  while ((at = po.find("\nmsgid \"", at)) != std::string::npos) {
    at += 8;
    ids.push_back(po.substr(at, po.find("\"\n", at) - at));
  }
  return ids;
}

// A pack made as a translator makes one: every entry of the build's template given its
// translation ("T: " before the English text, the version as required), an entry left out at will,
// and msgfmt with its format checks.
void PackFromTemplate(const std::string& folder, const std::string& name, const std::string& leaveOut = {}) {
  std::string po = ReadFileBytes(PLANDOR_LANGUAGE_TEMPLATE);
  ASSERT_FALSE(po.empty()) << PLANDOR_LANGUAGE_TEMPLATE;
  std::string filled;
  size_t at = 0;
  for (size_t next; (next = po.find("\nmsgid \"", at)) != std::string::npos; at = next) {
    next += 8;
    const size_t end = po.find("\"\nmsgstr \"\"", next);
    const std::string id = po.substr(next, end - next);
    filled += po.substr(at, next - at);
    if (!id.empty() && id == leaveOut) {
      filled += id + "\"\nmsgstr \"";
    } else {
      const std::string text = id == kTolvoVersionMsgId ? "V1.4" : id.empty() ? "" : "T: " + id;
      filled += id + "\"\nmsgstr \"" + text;
    }
    next = end + 10;  // past the empty translation, before its closing quote
  }
  filled += po.substr(at);
  ASSERT_TRUE(WriteFileBytes(folder + name + ".po", filled));
  std::string command = "msgfmt --check-format -o '" + folder + "tolvolang" + name + ".mo' '" + folder + name + ".po'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The build makes one list of every text a user reads (the string table's and the GUI's): the
// template a translator starts from, and the ids the language check asks every pack for.
TEST_F(SettingsLanguageTest, TheTemplateHoldsEveryRequiredTextOnce) {
  const std::vector<std::string> ids = MessageIds(ReadFileBytes(PLANDOR_LANGUAGE_TEMPLATE));
  ASSERT_GE(ids.size(), 3u);
  EXPECT_EQ(ids[0], "");  // the header
  EXPECT_EQ(ids[1], kTolvoVersionMsgId);
  std::vector<std::string> required;
  for (const std::string& id : RequiredLanguageIds()) required.push_back(PoQuote(id).substr(1, PoQuote(id).size() - 2));
  EXPECT_EQ(std::vector<std::string>(ids.begin() + 2, ids.end()), required);
  // Menus and their help, dialog labels and buttons, beside the string table's messages.
  for (const char* text : {"&File", "&Add", "Pr&imitive", "Create a new model", "Models:", "Cancel", "OK",
                           "Certification:", "Step %d of %d", "FATAL ERROR: Tolvo.DLL is invalid!"})
    EXPECT_NE(std::find(required.begin(), required.end(), text), required.end()) << text;
  // A menu path is no text of its own: each of its parts is.
  EXPECT_EQ(std::find(required.begin(), required.end(), "&Edit|&Add"), required.end());
}

// A pack made from the template is offered and translates menus and dialogs as well as the string
// table; one that lacks a single menu text is not offered, and the log names the text.
TEST_F(SettingsLanguageTest, APackMadeFromTheTemplateTranslatesEveryTextAndOneTextLessIsRefused) {
  PackFromTemplate(Packs(), "German");
  PackFromTemplate(Packs(), "Dutch", "&File");
  OpenLog();
  TheProfile().WriteProfileString("Settings", "LanguageName", "German");
  CScriptedPrompt prompt;
  CSettings s;
  s.LanguageFolders = {Packs()};
  s.Load();
  EXPECT_EQ(s.LanguageList, (std::vector<std::string>{"English", "German"}));
  EXPECT_EQ(s.GetLanguageName(), "German");
  EXPECT_EQ(TranslateText("&File"), "T: &File");
  EXPECT_EQ(TranslateText("Models:"), "T: Models:");
  EXPECT_EQ(TranslateText("Cancel"), "T: Cancel");
  EXPECT_EQ(TranslateText("Step %d of %d"), "T: Step %d of %d");
  EXPECT_EQ(LoadResString(1123), "T: FATAL ERROR: Tolvo.DLL has not been found!");
  // The program's name (the title of the main window and of message boxes) and the minifigure
  // generator's built-in choices are texts of the template too.
  EXPECT_EQ(LoadResString(57344), "T: Plandor");
  for (const char* choice : {"None", "Cap", "Grin and Eyebrows Pattern", "Plain", "Hips", "Hand", "Right", "Left"})
    EXPECT_EQ(TranslateText(choice), std::string("T: ") + choice);
  // The groups every part list ends with are shown in the pack's words and stored as they are.
  CPartList parts;
  parts.AddDefaultGroups();
  std::vector<std::string> stored, shown;
  for (unsigned g = 0; g < parts.GetGroupCount(); ++g)
    if (parts.GetGroup(g)->fixed) {
      stored.push_back(parts.GetGroup(g)->name);
      shown.push_back(ShownGroupName(*parts.GetGroup(g)));
    }
  ASSERT_EQ(stored.size(), 30u);
  EXPECT_EQ(stored[0], "Other Parts\\A");
  EXPECT_EQ(shown[0], "T: Other Parts\\A");
  EXPECT_EQ(shown[1], "T: Other Parts\\B");  // a letter stays a letter, though "B" is a text elsewhere
  EXPECT_EQ(std::vector<std::string>(stored.end() - 4, stored.end()),
            (std::vector<std::string>{"Other Parts\\Others", "Models", "Favorites", "Document"}));
  EXPECT_EQ(std::vector<std::string>(shown.end() - 4, shown.end()),
            (std::vector<std::string>{"T: Other Parts\\T: Others", "T: Models", "T: Favorites", "T: Document"}));
  EXPECT_EQ(ShownGroupName(*parts.GetGroup(0)), parts.GetGroup(0)->name);  // the user's own group
  const std::string log = Log();
  EXPECT_NE(log.find("Dll 'tolvolangDutch' failed compatibility test!\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Type : msgid, Name : &File, Lang: 0\n"), std::string::npos) << log;
}

TEST_F(SettingsLanguageTest, TheScanGoesToTheLog) {
  MakePack("German", "V1.4");
  OpenLog();
  CSettings s;
  s.LanguageFolders = {Packs()};
  s.Load();
  theTracer.Printf("after\n");
  std::string log = Log();
  size_t start = log.find("\nStart scanning for language dlls ...\n");
  ASSERT_NE(start, std::string::npos) << log;
  EXPECT_NE(log.find("Scanning directory '" + Packs() + "' for language dlls\n", start), std::string::npos) << log;
  EXPECT_NE(log.find("Dll 'tolvolangGerman' passed compatibility test.\n"), std::string::npos) << log;
  EXPECT_NE(log.find("after\n"), std::string::npos);  // the log goes on after the scan
}

TEST_F(SettingsLanguageTest, AMissingLanguageFallsBackToEnglishWithAMessageAndIsKept) {
  MakePack("French", "V1.3");
  TheProfile().WriteProfileString("Settings", "LanguageName", "French");
  CScriptedPrompt prompt;
  CSettings s;
  s.LanguageFolders = {Packs()};
  s.Load();
  EXPECT_EQ(s.LanguageList, (std::vector<std::string>{"English"}));
  EXPECT_EQ(s.LanguageIndex, 0);
  EXPECT_EQ(s.GetLanguageName(), "English");
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "Your current language file is either not compatible or was not found!");
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Information);
  EXPECT_EQ(LoadResString(1123), "FATAL ERROR: Tolvo.DLL has not been found!");
  // The choice stays stored: a compatible pack at a later start is used again.
  EXPECT_EQ(TheProfile().GetProfileString("Settings", "LanguageName", ""), "French");
}

TEST_F(SettingsLanguageTest, NoPacksLogsTheFailedScanAndOffersEnglishAlone) {
  OpenLog();
  CScriptedPrompt prompt;
  CSettings s;
  s.LanguageFolders = {Packs()};
  s.Load();
  EXPECT_EQ(s.LanguageList, (std::vector<std::string>{"English"}));
  EXPECT_NE(Log().find("ERROR: Failed to scan language dll's!\n"), std::string::npos);
  EXPECT_TRUE(prompt.shown.empty());
}

TEST(LanguagePackTest, TranslationsWithOtherPrintfConversionsAreNotUsed) {
  EXPECT_EQ(PrintfConversions("Page %lu of %lu. 100%% %-5s %*d"), (std::vector<std::string>{"lu", "lu", "s", "*", "d"}));
  CScratchDir dir;
  std::string po =
      "msgid \"Page %lu of %lu.\"\nmsgstr \"Seite %s von %lu.\"\n\n"
      "msgid \"File Name\"\nmsgstr \"Dateiname\"\n\n"
      "msgid \"Error in %s at line %lu!\"\nmsgstr \"Fehler in %s in Zeile %lu!\"\n";
  ASSERT_TRUE(WriteFileBytes(dir / "a.po", po));
  ASSERT_EQ(std::system(("msgfmt -o '" + (dir / "a.mo") + "' '" + (dir / "a.po") + "'").c_str()), 0);
  CLanguagePack pack;
  ASSERT_TRUE(pack.Load(dir / "a.mo"));
  EXPECT_EQ(pack.Translate("File Name"), "Dateiname");
  EXPECT_EQ(pack.Translate("Error in %s at line %lu!"), "Fehler in %s in Zeile %lu!");
  EXPECT_EQ(pack.Translate("Page %lu of %lu."), "Page %lu of %lu.");
  EXPECT_EQ(pack.Translate("Unknown"), "Unknown");
  EXPECT_FALSE(pack.Parse(std::string("\xde\x12\x04\x95\0\0\0\0\x09\0\0\0\x1c\0\0\0\x40\0\0\0", 20)));
}

// A translation far longer than its English text is shown cut (at most 400 characters, or four
// times the English text), never inside a character or a printf conversion.
TEST(LanguagePackTest, ALongTranslationIsShownCut) {
  const std::string e200(200, 'e');
  auto repeat = [](const std::string& text, int n) {
    std::string out;
    while (n-- > 0) out += text;
    return out;
  };
  const struct {
    std::string english, translation, shown;
  } cases[] = {
      {"&File", "ZZ:" + std::string(1 << 20, 'x'), "ZZ:" + std::string(397, 'x') + "\u2026"},
      {e200, std::string(1000, 'g'), std::string(800, 'g') + "\u2026"},
      {"Page %lu of %lu", "%lu" + std::string(395, 'x') + "%lu" + std::string(100, 'y'),
       "%lu" + std::string(395, 'x') + "\u2026"},
      {"Open", std::string(500, 'o') + "%%", std::string(400, 'o') + "\u2026"},
      {"Close", repeat("\xC3\xA4", 1000), repeat("\xC3\xA4", 400) + "\u2026"},  // "ä": two bytes
      {"Save", "Speichern", "Speichern"},
  };
  CScratchDir dir;
  std::string po = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
  for (const auto& c : cases) po += "msgid " + PoQuote(c.english) + "\nmsgstr " + PoQuote(c.translation) + "\n\n";
  ASSERT_TRUE(WriteFileBytes(dir / "a.po", po));
  ASSERT_EQ(std::system(("msgfmt -o '" + (dir / "a.mo") + "' '" + (dir / "a.po") + "'").c_str()), 0);
  CLanguagePack pack;
  ASSERT_TRUE(pack.Load(dir / "a.mo"));
  for (const auto& c : cases) EXPECT_EQ(pack.Translate(c.english), c.shown) << c.english;
}

}  // namespace
