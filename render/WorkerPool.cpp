/*
 * Workers sleep on m_wake until m_generation moves past the one they last saw or m_stop is set.
 * Run publishes the job under the mutex, bumps the generation and runs its own share as worker 0.
 * It then waits on m_done until m_running, which each worker counts down after its job, reaches
 * zero.
 */
#include "render/WorkerPool.h"

#include <algorithm>

#include "render/ThreadStart.h"

CWorkerPool::CWorkerPool(int threads) : m_wanted(std::max(threads, 1)) {
  m_workers.reserve(static_cast<size_t>(m_wanted - 1));
  try {
    for (int i = 1; i < m_wanted; ++i) {
      std::thread worker;
      // Stopping at the first refusal keeps the started workers numbered 1 .. size without gaps,
      // matching GetThreads.
      if (!TryStartThread(worker, [this, i] { WorkerLoop(i); })) break;
      m_workers.push_back(std::move(worker));
    }
  } catch (...) {
    // No destructor runs for a pool that failed to start: stop the workers already started, or
    // they would wait for a job for ever.
    StopWorkers();
    throw;
  }
}

void CWorkerPool::StopWorkers() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  for (std::thread& t : m_workers) t.join();
  m_workers.clear();
}

CWorkerPool::~CWorkerPool() { StopWorkers(); }

void CWorkerPool::Run(const std::function<void(int)>& job) {
  // With no workers nothing is published, m_running stays 0 and the wait below returns at once.
  if (!m_workers.empty()) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_job = &job;
    m_running = static_cast<int>(m_workers.size());
    ++m_generation;
  }
  m_wake.notify_all();
  job(0);
  std::unique_lock<std::mutex> lock(m_mutex);
  m_done.wait(lock, [this] { return m_running == 0; });
  m_job = nullptr;
}

void CWorkerPool::WorkerLoop(int worker) {
  uint64_t seen = 0;
  for (;;) {
    const std::function<void(int)>* job;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_wake.wait(lock, [&] { return m_stop || m_generation != seen; });
      if (m_stop) return;
      seen = m_generation;
      job = m_job;
    }
    (*job)(worker);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (--m_running == 0) m_done.notify_all();
  }
}
