/*
 * Checks for room before starting a thread, then catches the system_error and bad_alloc a thread
 * start can throw, so that either refusal becomes a false return.
 */
#include "render/ThreadStart.h"

#include <atomic>
#include <new>
#include <system_error>

#include "config/Tracer.h"
#include "platform/AddressSpace.h"

namespace {
std::atomic<bool> theFailureLogged{false};

void LogFailure(const char* why) {
  // exchange hands back the old value, so only the first failing caller across all threads prints,
  // even when two fail at once.
  if (!theFailureLogged.exchange(true))
    theTracer.Printf("WARNING: A thread could not start (%s): the work goes on with the threads there are.\n",
                     why);
}
}  // namespace

bool TryStartThread(std::thread& thread, std::function<void()> body) {
  if (!HasRoomForThread()) {
    LogFailure("too little address space left under the limit");
    return false;
  }
  try {
    thread = std::thread(std::move(body));
    return true;
  } catch (const std::system_error& e) {
    LogFailure(e.what());
  } catch (const std::bad_alloc&) {
    LogFailure("out of memory");
  }
  return false;
}
