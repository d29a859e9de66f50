/*
 * Runs a post processor once, through the shell with positional parameters or directly from an
 * argument vector, logging to run.logFile. With a progress object, each poll checks for
 * cancellation, marks the result and shows the aborting message only once, and always tells the
 * runner to go on; the outcome is reported through result, with PortResult::Ok returned either
 * way.
 */
#include "document/ProgramRunner.h"

#include "platform/Process.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

PortResult RunProgramNow(const ProgramRun& run, IProgress* progress, ProgramResult& result) {
  ProcessOptions options;
  options.logPath = run.logFile;
  bool told = false;
  if (progress) {
    options.pump = [progress, &told, &result]() {
      if (progress->IsCancelled()) {
        result.cancelled = true;
        if (!told) progress->SetMessage(LoadResString(kStringAbortingWait));
        told = true;
      }
      return PumpAnswer::GoOn;
    };
  }
  const ProcessResult ran = run.throughShell ? RunShell(run.commandLine, options, run.shellParameters) : SpawnAndPoll(run.argv, options);
  // Anything but NotStarted counts as started; only an unstarted run keeps the start error.
  result.started = ran.end != ProcessResult::End::NotStarted;
  result.startError = result.started ? 0 : ran.error;
  result.exitStatus = ran.Code();
  return PortResult::Ok;
}
