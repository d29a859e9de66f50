/*
 * Starts the built program as a child with an edited environment, an optional start folder and an
 * optional file for its standard error, then waits on its exit, a window or a file's text.
 * SpawnProgram is usually given the map from ProgramHomeEnvironment, and WaitForProgramStatus
 * reaps the child it returns, killing it after the timeout. LinkLibraryFolders and
 * UnlinkLibraryFolders are used in pairs around a test.
 */
#include "ProgramSpawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/Folders.h"
#include "platform/Process.h"
#include "support/TestData.h"

extern char** environ;

std::string BuiltProgramPath() {
  const char* dir = std::getenv("PLANDOR_BIN_DIR");
  std::string path = dir ? std::string(dir) + "/plandor" : std::string();
  // Empty both when PLANDOR_BIN_DIR is unset and when the file there cannot be executed.
  return !path.empty() && access(path.c_str(), X_OK) == 0 ? path : std::string();
}

pid_t SpawnProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& changes, const SpawnPlace& place) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    // Inherited variables named in the changes are dropped, so each one appears once, with its new
    // value; an entry without '=' is compared as a whole.
    if (!changes.count(v.substr(0, v.find('=')))) env.push_back(v);
  }
  // An empty value is still added here, which gives the variable an empty value rather than
  // removing it.
  for (const auto& [name, value] : changes) env.push_back(name + "=" + value);
  std::vector<std::string> a = args;
  // The program path also becomes argv[0].
  a.insert(a.begin(), program);
  // The pointers point into `a` and `env`, which are not resized afterwards and outlive the
  // posix_spawn call.
  std::vector<char*> argv, envp;
  for (auto& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!place.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, place.folder.c_str());
  // The file is truncated on every spawn, so it holds only the last run's standard error.
  if (!place.errorFile.empty())
    posix_spawn_file_actions_addopen(&actions, 2, place.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns an error number rather than -1, so any failure is mapped to -1 here.
  return failed == 0 ? pid : -1;
}

std::map<std::string, std::string> ProgramHomeEnvironment(const std::string& home,
                                                          const std::string& library) {
  // `home` is joined without a separator, so it must end in '/': "/tmp/h/" gives "/tmp/h/config".
  return {{"HOME", home},
          {"XDG_CONFIG_HOME", home + "config"},
          {"XDG_STATE_HOME", home + "state"},
          {"XDG_DATA_HOME", home + "data"},
          {"LDRAWDIR", library},
          {"GDK_BACKEND", "x11"},
          {"NO_AT_BRIDGE", "1"}};
}

int WaitForProgramStatus(pid_t pid, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    // Polls every 50 ms without blocking: the exit code after a normal end, -1 after a signal.
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Once the time is up, the child is killed and then reaped with a blocking wait.
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

bool WaitForFileText(const std::string& path, const std::string& text, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (ReadFileBytes(path).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool WaitForProgramWindow(pid_t pid, const std::string& title, std::chrono::milliseconds timeout) {
  // Only this program's windows: other GUI tests share the display.
  const std::string search = "xdotool search --all --pid " + std::to_string(pid) + " --onlyvisible --name '" +
                             title + "' >/dev/null 2>&1";
  const auto end = std::chrono::steady_clock::now() + timeout;
  // The search command exits with a nonzero status while no visible window of this pid matches the
  // title.
  while (RunShellCommand(search) != 0) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

void LinkLibraryFolders(const std::string& shared, const std::string& library) {
  MakeDirectories(library);
  for (const char* folder : {"p", "parts"})
    std::filesystem::create_directory_symlink(shared + "/" + folder, library + "/" + folder);
}

void UnlinkLibraryFolders(const std::string& library) {
  // unlink removes only the links, never the shared folders they point to.
  for (const char* folder : {"p", "parts"}) unlink((library + "/" + folder).c_str());
}
