/*
 * Carries out a registration-only run without the toolkit. It opens the log and writes the
 * version, the system facts and the result of the settings-file check. A start-up object is built
 * on the program's library, and it fills the default colours and loads the settings. Then the file
 * types are registered or unregistered, and the outcome becomes exit status 0 or 1. The settings
 * are saved and the log is closed whatever the outcome.
 */
#include "app/RegistrationRun.h"

#include <cstdio>

#include "app/FileTypes.h"
#include "app/RunSteps.h"
#include "app/StartUp.h"
#include "app/SystemInfo.h"
#include "config/Tracer.h"
#include "model/LibraryContext.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {
// Register and Unregister report success as a bool. A failure's text goes both to the log and to
// standard error, because this run has no window to show it in.
bool RegisterFileTypes(bool registering) {
  CFileTypeRegistration registration(CFileTypeRegistration::DefaultPlaces());
  theTracer.Printf("\nFile types: %s\n", registering ? "registering" : "unregistering");
  const bool ok = registering ? registration.Register() : registration.Unregister();
  if (!ok) {
    std::string text = registering ? LoadResString(kStringFileTypesFailed)
                                   : TranslateText("Cannot unregister file types!");
    // This applies only while registering: a non-empty path fault from the registration object
    // replaces the general failure text with a more specific one.
    if (std::string fault = registration.PathFaultText(); registering && !fault.empty()) text = fault;
    theTracer.Printf("%s\n", text.c_str());
    std::fprintf(stderr, "Plandor: %s\n", text.c_str());
  }
  return ok;
}
}  // namespace

bool IsRegistrationRun(const CCommandLineInfo& info) {
  return info.shellCommand == CCommandLineInfo::Shell::Register ||
         info.shellCommand == CCommandLineInfo::Shell::Unregister;
}

int RunRegistration(const CCommandLineInfo& info) {
  theTracer.Open("Plandor");
  theTracer.Printf("%s\n\n", VersionTitleText().c_str());
  theTracer.Printf("%s", FormatOsInfo(QueryOsInfo()).c_str());
  theTracer.Printf("%s", FormatMemoryInfo(QueryMemoryInfo()).c_str());
  // The settings bring the chosen language; nobody is asked for a library here (none is needed),
  // and a message goes to standard error, the prompt there is without a window.
  LogProfileCheck(TheProfile());
  // The options keep pointers into library, which lives until the function returns, so they stay
  // valid for as long as startUp is used.
  const CLibraryContext library = ProgramLibrary();
  StartUpOptions options;
  options.partList = &library.partList;
  options.scanOrder = &library.scanOrder;
  options.fileTypes = CFileTypeRegistration::DefaultPlaces();
  CStartUp startUp(std::move(options));
  startUp.FillDefaultColors();
  startUp.LoadSettings();
  LogCommandLine(info);
  // Only Shell::Register registers; any other command, Unregister included, unregisters. A true
  // result gives exit status 0 and a false one gives 1.
  const int exitCode = RegisterFileTypes(info.shellCommand == CCommandLineInfo::Shell::Register) ? 0 : 1;
  theTracer.Printf("\nStart-up ended (exit status %d).\n", exitCode);
  // The settings are saved even when registration failed, so a failed run still keeps what was
  // loaded.
  SaveSettingsAtExit();
  theTracer.Printf("\nPlandor ends.\n");
  theTracer.Close();
  return exitCode;
}
