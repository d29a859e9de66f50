#include "platform/EndRequest.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

volatile std::sig_atomic_t theRequest = 0;
int thePipe[2] = {-1, -1};

void OnEndSignal(int) {
  const int saved = errno;
  theRequest = 1;
  // The pipe is non-blocking: when it is full a wake-up is on its way anyway.
  if (thePipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(thePipe[1], &byte, 1);
  }
  errno = saved;
}

}  // namespace

void InstallEndRequestHandlers() {
  if (thePipe[0] < 0 && ::pipe2(thePipe, O_NONBLOCK | O_CLOEXEC) != 0) thePipe[0] = thePipe[1] = -1;
  struct sigaction action = {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  // System calls go on after the handler: the request is noted, nothing is broken off.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

bool IsEndRequested() { return theRequest != 0; }

int EndRequestPipe() { return thePipe[0]; }

void DrainEndRequestPipe() {
  if (thePipe[0] < 0) return;
  char bytes[64];
  while (::read(thePipe[0], bytes, sizeof bytes) > 0) {
  }
}

void ClearEndRequest() {
  DrainEndRequestPipe();
  theRequest = 0;
}
