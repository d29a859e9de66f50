// The process made to fit an address-space limit: the threads started after it (the toolkit's
// too) take stacks that leave room for many more of them. The limit is set in a child process.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/AddressSpace.h"
#include "support/Sanitized.h"
#include "support/TestData.h"

namespace {

size_t DefaultStackSize() {
  pthread_attr_t attr;
  size_t size = 0;
  if (pthread_getattr_default_np(&attr) != 0) return 0;
  pthread_attr_getstacksize(&attr, &size);
  pthread_attr_destroy(&attr);
  return size;
}

size_t AddressLimit() {
  rlimit limit{};
  return getrlimit(RLIMIT_AS, &limit) == 0 ? static_cast<size_t>(limit.rlim_cur) : 0;
}

// Starts `count` threads that wait until they are let go; false when one could not start.
class WaitingThreads {
 public:
  bool Start(int count) {
    try {
      for (int i = 0; i < count; ++i) m_threads.emplace_back([this] { Wait(); });
    } catch (const std::system_error&) {
      return false;
    }
    return true;
  }
  ~WaitingThreads() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_go = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) t.join();
  }

 private:
  void Wait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait(lock, [this] { return m_go; });
  }
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_go = false;
  std::vector<std::thread> m_threads;
};

// Threads of the size the program and the toolkit start at their busiest.
constexpr int kBusiest = 40;

}  // namespace

// With 200 MB left under the limit, forty threads of the default 8 MB stacks would not fit; fitted
// to the limit, they start and leave room for more, and the stack follows the rule: a 512th of
// the limit in whole pages, 256 KB at least.
TEST(AddressSpace, UnderALimitTheBusiestThreadsStartAndLeaveRoomForMore) {
#ifdef PLANDOR_SANITIZED
  GTEST_SKIP() << "the sanitizers reserve the address space this test limits";
#else
  auto child = [] {
    if (!LimitAddressSpace(size_t{200} << 20)) std::_Exit(2);
    FitToAddressLimit();
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t expected = std::max(AddressLimit() / 512, size_t{256} << 10) / page * page;
    if (DefaultStackSize() != expected) std::_Exit(3);
    WaitingThreads threads;
    if (!threads.Start(kBusiest)) std::_Exit(4);
    if (!HasRoomForThread()) std::_Exit(5);
    WaitingThreads more;
    std::_Exit(more.Start(1) ? 0 : 6);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
#endif
}

// Without a limit the default stack stays as it was.
TEST(AddressSpace, WithoutALimitTheStackStaysAsItWas) {
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
  if (limit.rlim_cur != RLIM_INFINITY) GTEST_SKIP() << "the tests run under an address-space limit";
  auto child = [] {
    const size_t before = DefaultStackSize();
    FitToAddressLimit();
    std::_Exit(DefaultStackSize() == before ? 0 : 3);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}
