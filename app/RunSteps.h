#pragma once
// Steps that every run of the program takes, the full start-up with the main window as well as a
// run that only registers the file types: what the log says of the settings file and the command
// line, and the settings saved at the end.
#include "app/CommandLine.h"

#include <string>

class CProfile;

// "Plandor Version " and the program's version, in the chosen language.
std::string VersionTitleText();

// The command line as it was understood, with the flags and arguments that were ignored.
void LogCommandLine(const CCommandLineInfo& info);
// A settings file that could not be read, and the lines its check left out or moved.
void LogProfileCheck(CProfile& profile);
// The settings, then the profile they were written into. A failure goes to the log and to the
// prompt in force: a message box while the GUI's prompt is set, standard error otherwise.
void SaveSettingsAtExit();
