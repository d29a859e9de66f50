#pragma once
// A run that only registers or unregisters the desktop's file types (-register, -unregister). It
// writes files and shows no window, so it never starts the toolkit and works without a display
// (over ssh, in a package's script): the log, the settings (for the chosen language), the
// registration, then the outcome as the exit status, 0 or 1, with a failure's reason on standard
// error.
#include "app/CommandLine.h"

// Whether the command line asks for such a run.
bool IsRegistrationRun(const CCommandLineInfo& info);
// Carries it out and returns the exit status.
int RunRegistration(const CCommandLineInfo& info);
