// The program's entry point: the application object of the one GUI thread. A start-up that ends
// before the main window exits with its own status (wx would report every such end alike).
#include <cstdio>

#include "app/CommandLine.h"
#include "app/QuorvelApp.h"
#include "app/RegistrationRun.h"
#include "app/ToolkitEnvironment.h"
#include "platform/AddressSpace.h"
#include "platform/EndRequest.h"
#include "platform/PlatformInit.h"

wxIMPLEMENT_APP_NO_MAIN(CQuorvelApp);

int main(int argc, char** argv) {
  // First: a session that ends while the toolkit starts must not kill the run.
  InstallEndRequestHandlers();
  // Before the heap takes its reserve: what is left then is what the toolkit will have.
  if (!HasRoomToStart()) {
    // Under an address-space limit too small for the toolkit: the same words as any start-up
    // that runs out of memory, and a failed run rather than the toolkit's signal.
    std::fprintf(stderr, "Plandor: not enough memory.\n");
    return 1;
  }
  InitPlatform();
  KeepRawArguments(argc, argv);
  // Registering the file types only writes files: such a run does not start the toolkit, and so
  // needs no display.
  if (const CCommandLineInfo info = ParseCommandLine(RawArguments()); IsRegistrationRun(info))
    return RunRegistration(info);
  LeaveOutToolkitGl();
  int status = wxEntry(argc, argv);
  return theStartUpExitCode >= 0 ? theStartUpExitCode : status;
}
