#pragma once
// A request from outside to end the program: SIGTERM (the session ends, or someone stops the run)
// or SIGINT (a terminal's interrupt). The handler only notes the request and makes a pipe readable,
// which is all a signal handler may safely do; the program acts on it at points of its own choosing
// (the start-up between its steps, the event loop once it is idle, a long operation where it looks
// for Cancel), so a signal at any moment ends the run the normal way: settings saved, temporary
// files removed, log closed.
//
// Installed first thing in main(), before the toolkit starts, and kept until the process ends.
void InstallEndRequestHandlers();

// True once SIGTERM or SIGINT came.
bool IsEndRequested();

// Readable while a request came that DrainEndRequestPipe has not taken yet; -1 when the pipe could
// not be made (IsEndRequested still tells).
int EndRequestPipe();
void DrainEndRequestPipe();

// Forgets a request (for tests that raise the signal themselves).
void ClearEndRequest();
