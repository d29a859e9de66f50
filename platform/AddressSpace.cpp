#include "platform/AddressSpace.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

constexpr size_t kMegabyte = size_t{1} << 20;
// What an arena of the heap reserves on a 64-bit system.
constexpr size_t kArenaReserve = 64 * kMegabyte;
// Threads whose stacks fit in a quarter of the limit: the program and the toolkit run up to 50.
constexpr size_t kStackThreads = 128;
// The least stack a thread is given; the drawing and writing threads print the largest models
// with it.
constexpr size_t kLeastStack = 256 * 1024;
// Kept free for the toolkit's threads and the heap's growth.
constexpr size_t kKeptFree = 128 * kMegabyte;
// What the toolkit takes as it starts, with room to spare: with 170 MB left it was seen to fail
// to start a font thread.
constexpr size_t kStartRoom = 256 * kMegabyte;

size_t AddressLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  return static_cast<size_t>(limit.rlim_cur);
}

// The address space the process holds now: the first figure of /proc/self/statm, in pages.
size_t AddressSpaceUsed() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  unsigned long long pages = 0;
  const bool read = std::fscanf(statm, "%llu", &pages) == 1;
  std::fclose(statm);
  return read ? static_cast<size_t>(pages) * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

size_t ThreadStackSize() {
  pthread_attr_t attr;
  size_t size = 8 * kMegabyte;
  if (pthread_getattr_default_np(&attr) == 0) {
    pthread_attr_getstacksize(&attr, &size);
    pthread_attr_destroy(&attr);
  }
  return size;
}

// The address space the process may still take; SIZE_MAX without a limit.
size_t AddressSpaceLeft() {
  const size_t limit = AddressLimit();
  if (limit == SIZE_MAX) return SIZE_MAX;
  const size_t used = AddressSpaceUsed();
  return limit > used ? limit - used : 0;
}

}  // namespace

bool HasRoomForThread() {
  const size_t left = AddressSpaceLeft();
  return left == SIZE_MAX || left >= ThreadStackSize() + kKeptFree;
}

bool HasRoomToStart() {
  const size_t left = AddressSpaceLeft();
  return left == SIZE_MAX || left >= kStartRoom;
}

void FitToAddressLimit() {
  const size_t limit = AddressLimit();
  if (limit == SIZE_MAX) return;
  mallopt(M_ARENA_MAX, static_cast<int>(std::clamp<size_t>(limit / 4 / kArenaReserve, 1, 64)));
  // The default applies to every thread started without a stack size of its own: std::thread and
  // GLib's threads alike. Whole pages, as the system maps them.
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  const size_t stack = std::max(limit / 4 / kStackThreads, kLeastStack) / page * page;
  pthread_attr_t attr;
  if (pthread_getattr_default_np(&attr) != 0) return;
  size_t current = 0;
  if (pthread_attr_getstacksize(&attr, &current) == 0 && stack < current &&
      pthread_attr_setstacksize(&attr, stack) == 0)
    pthread_setattr_default_np(&attr);
  pthread_attr_destroy(&attr);
}
