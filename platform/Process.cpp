/*
 * Runs an outside program through posix_spawnp and waits for it to end. SpawnAndPoll builds a
 * null-terminated argument array and opens the log first. It sets up the child's file actions and
 * signal attributes, spawns, and hands the pid to Await. Await either blocks in waitpid, or
 * alternates a non-blocking reap, a pump call and short sleeps until the next poll. RunShell wraps
 * a command line for /bin/sh; RunProcess and RunShellCommand reduce the result to an exit status.
 */
#include "platform/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/RegularFile.h"

// Passed to posix_spawnp, so the child inherits this process's environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// How often the wait between two pumps looks whether the program has ended: a program that ends
// at once is seen at once, not only at the next pump.
constexpr std::chrono::milliseconds kExitCheck{10};

// Any status that is not a normal exit is read as a termination signal; exit(3) gives Exited with
// exitCode 3.
ProcessResult FromStatus(int status) {
  ProcessResult result;
  if (WIFEXITED(status)) {
    result.end = ProcessResult::End::Exited;
    result.exitCode = WEXITSTATUS(status);
  } else {
    result.end = ProcessResult::End::Signalled;
    result.signal = WTERMSIG(status);
  }
  return result;
}

// end stays NotStarted and exitCode -1, so Code() returns -1.
ProcessResult NotStarted(int error) {
  ProcessResult result;
  result.error = error;
  return result;
}

// waitpid, retried when a signal interrupts it: the child's pid once it has ended, 0 while it runs
// (with WNOHANG), -1 on an error.
pid_t Reap(pid_t pid, int& status, int flags) {
  pid_t r = ::waitpid(pid, &status, flags);
  while (r < 0 && errno == EINTR) r = ::waitpid(pid, &status, flags);
  return r;
}

ProcessResult Await(pid_t pid, const ProcessOptions& options) {
  int status = 0;
  if (!options.pump) {
    // A failed blocking wait, such as ECHILD, is reported as NotStarted with errno.
    if (Reap(pid, status, 0) != pid) return NotStarted(errno);
    return FromStatus(status);
  }
  for (;;) {
    pid_t r = Reap(pid, status, WNOHANG);
    if (r == pid) return FromStatus(status);
    if (r < 0) return NotStarted(errno);  // reaped by someone else: nothing to report
    // The pump is called before the first sleep. On Cancel, -pid signals the child's whole process
    // group (set at spawn), then the child itself; the blocking reap collects the killed child.
    if (options.pump() == PumpAnswer::Cancel) {
      ::kill(-pid, SIGKILL);
      ::kill(pid, SIGKILL);
      Reap(pid, status, 0);
      ProcessResult result;
      result.end = ProcessResult::End::Cancelled;
      result.signal = SIGKILL;
      return result;
    }
    // With 200 ms between pumps and 10 ms checks, the child is reaped about 20 times per interval;
    // the last sleep is cut to what remains.
    const Clock::time_point next = Clock::now() + options.pollInterval;
    for (Clock::time_point now = Clock::now(); now < next; now = Clock::now()) {
      std::this_thread::sleep_for(std::min<Clock::duration>(kExitCheck, next - now));
      r = Reap(pid, status, WNOHANG);
      if (r == pid) return FromStatus(status);
      if (r < 0) return NotStarted(errno);
    }
  }
}

// The signals a child gets back with their default action, whatever this program did with them.
void DefaultSignals(sigset_t& set) {
  sigemptyset(&set);
  for (int s : {SIGXFSZ, SIGPIPE, SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGCHLD, SIGUSR1, SIGUSR2, SIGALRM})
    sigaddset(&set, s);
}

}  // namespace

int ProcessResult::Code() const {
  switch (end) {
    case End::Exited: return exitCode;
    // SIGKILL (9) gives 137.
    case End::Signalled: return 128 + signal;
    default: return -1;
  }
}

ProcessResult SpawnAndPoll(const std::vector<std::string>& argv, const ProcessOptions& options) {
  // An empty argument list or program name is refused without spawning.
  if (argv.empty() || argv[0].empty()) return NotStarted(ENOENT);
  std::vector<char*> args;
  // posix_spawnp takes char* const[]; the strings outlive the call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  int logFd = -1;
  if (!options.logPath.empty()) {
    logFd = OpenRegularLog(options.logPath, true);
    if (logFd < 0) return NotStarted(errno);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (logFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, logFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, logFd, STDERR_FILENO);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t noMask, defaults;
  // An empty mask keeps the child from inheriting signals blocked here.
  sigemptyset(&noMask);
  DefaultSignals(defaults);
  posix_spawnattr_setsigmask(&attributes, &noMask);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // Group 0 makes the child the leader of a new group numbered by its pid, which the -pid kill
  // relies on.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // The child has its own duplicates of the descriptor, so the parent's copy is closed at once.
  if (logFd >= 0) ::close(logFd);
  // posix_spawnp returns its error number rather than setting errno.
  if (rc != 0) return NotStarted(rc);
  return Await(pid, options);
}

ProcessResult RunShell(const std::string& commandLine, const ProcessOptions& options,
                       const std::vector<std::string>& parameters) {
  // "sh" fills $0, so the first parameter becomes $1.
  std::vector<std::string> argv{"/bin/sh", "-c", commandLine, "sh"};
  argv.insert(argv.end(), parameters.begin(), parameters.end());
  return SpawnAndPoll(argv, options);
}

int RunProcess(const std::vector<std::string>& argv) {
  ProcessResult result = SpawnAndPoll(argv);
  // Signalled, cancelled and unstarted programs all give -1.
  return result.Exited() ? result.exitCode : -1;
}

int RunShellCommand(const std::string& commandLine) {
  ProcessResult result = RunShell(commandLine);
  return result.Exited() ? result.exitCode : -1;
}
