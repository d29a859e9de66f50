/*
 * Steps shared by every kind of run, all writing to the tracer. One builds the translated version
 * title. One logs the command line as parsed, with a warning for each ignored flag, each extra
 * argument and any parse error. One logs what went wrong while a file-backed profile was read. The
 * last saves the settings and the profile at exit. The profile steps look further only when the
 * profile is a CFileProfile; for other profiles they log nothing of the file.
 */
#include "app/RunSteps.h"

#include "config/Settings.h"
#include "config/Tracer.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"

#ifndef PLANDOR_VERSION
// Used only when the build defines no version; the title then shows this text instead.
#define PLANDOR_VERSION "??.??"
#endif

// FillTextArgs puts the version into the %s of the translated pattern, so translations may move it
// within the sentence.
std::string VersionTitleText() { return FillTextArgs(TranslateText("Plandor Version %s"), {PLANDOR_VERSION}); }

void LogCommandLine(const CCommandLineInfo& info) {
  theTracer.Printf("\nCommand line: %s", ShellCommandName(info.shellCommand));
  if (!info.fileName.empty()) theTracer.Printf(" \"%s\"", info.fileName.c_str());
  theTracer.Printf("\n");
  for (const std::string& flag : info.unknownFlags)
    theTracer.Printf("WARNING: Unknown command-line flag ignored: %s\n", flag.c_str());
  for (const std::string& arg : info.extraArguments)
    theTracer.Printf("WARNING: Extra command-line argument ignored: %s\n", arg.c_str());
  // A parse error is only logged as a warning; the run is not stopped by it.
  if (!info.error.empty()) theTracer.Printf("WARNING: %s\n", info.error.c_str());
}

void LogProfileCheck(CProfile& profile) {
  // Only a profile read from a file has a path and check results; any other profile kind makes
  // this a no-op.
  auto* file = dynamic_cast<CFileProfile*>(&profile);
  if (!file) return;
  const char* path = file->GetPath().c_str();
  if (!file->GetReadError().empty())
    theTracer.Printf("WARNING: Settings file '%s' cannot be read (%s): the program starts on its defaults and "
                     "leaves the file as it is.\n",
                     path, file->GetReadError().c_str());
  for (unsigned line : file->GetDroppedLines())
    theTracer.Printf("WARNING: Settings file '%s', line %u: not a setting, left out.\n", path, line);
  for (unsigned line : file->GetJoinedLines())
    theTracer.Printf("WARNING: Settings file '%s', line %u: the group was given before; its settings are read "
                     "with the first.\n",
                     path, line);
  for (unsigned line : file->GetCutLines())
    theTracer.Printf("WARNING: Settings file '%s', line %u: text after the group's header left out.\n", path, line);
}

void SaveSettingsAtExit() {
  // Both saves run before the check, so a failure of the settings save does not keep the profile
  // from being flushed.
  const bool settingsSaved = SaveLoadedSettingsAtExit();
  CProfile& profile = TheProfile();
  const bool profileSaved = profile.Flush();
  if (settingsSaved && profileSaved) return;
  std::string text = TranslateText("The settings could not be saved completely; the log names the file that failed.");
  // The text naming the file and its error is used only when the profile is file-backed and its
  // own flush failed. When only the settings failed, the general text pointing to the log stays.
  if (auto* file = dynamic_cast<CFileProfile*>(&profile); file && !profileSaved)
    text = FillTextArgs(TranslateText("The settings could not be saved to '%s': %s."), {file->GetPath(), file->GetLastError()});
  theTracer.Printf("ERROR: %s\n", text.c_str());
  ShowMessage(text, PromptButtons::Ok, PromptIcon::Stop);
}
