// The temporary file of a save: it fits beside any name the folder takes, and what a killed save
// left behind goes with the next save of the same file, when nothing else owns it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/AtomicFile.h"
#include "support/TestData.h"

namespace {

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.insert(e.path().filename().string());
  return names;
}

// A process id that no process has now: a child that has ended and been waited for.
pid_t EndedPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(AtomicFileName, ALongNameIsSavedInPlaceAndTheTemporaryNameFits) {
  const std::string e = "\xC3\xA9";  // a character of two bytes
  std::string accented;
  for (int i = 0; i < 125; ++i) accented += e;
  const std::string names[] = {std::string(NAME_MAX - 4, 'm') + ".mpd", accented + ".mpd", "m.ldr"};
  for (const std::string& name : names) {
    CScratchDir dir;
    const std::string target = dir / name;
    ASSERT_TRUE(WriteFileBytes(target, "old\n")) << name.size();
    CAtomicFile f;
    ASSERT_NE(f.Open(target), nullptr) << name.size() << ": " << std::strerror(f.Errno());
    std::fputs("0 moved\n", f.Stream());
    for (const std::string& n : Names(dir.Path())) {
      if (n == name) continue;
      EXPECT_LE(n.size(), static_cast<size_t>(NAME_MAX));
      const std::string kept = n.substr(0, n.rfind('.', n.rfind('-')));
      EXPECT_EQ(name.compare(0, kept.size(), kept), 0) << n;
      if (name == names[1]) {
        EXPECT_EQ(kept.size() % 2, 0u) << "a character is never cut: " << n;
      }
      if (name == names[2]) {
        EXPECT_EQ(kept, name) << "a short name is kept whole";
      }
    }
    ASSERT_TRUE(f.Commit()) << name.size() << ": " << std::strerror(f.Errno());
    EXPECT_EQ(ReadFileBytes(target), "0 moved\n");
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{name});
  }
}

TEST(AtomicFileName, ASaveRemovesWhatKilledSavesOfTheSameFileLeft) {
  CScratchDir dir;
  const std::string dead = std::to_string(EndedPid());
  const std::string live = std::to_string(::getppid());
  const std::string own = std::to_string(::getpid());
  const std::string longName = std::string(NAME_MAX - 4, 'L') + ".mpd";
  const std::string longSuffix = "." + dead + "-0~";
  const std::set<std::string> removed = {
      "model.ldr." + dead + "-0~",
      "model.ldr." + dead + "-17~",
      longName.substr(0, NAME_MAX - longSuffix.size()) + longSuffix,
  };
  const std::set<std::string> kept = {
      "model.ldr." + live + "-0~",  // a save in progress elsewhere
      "model.ldr." + own + "-3~",   // one of ours, still open
      "other.ldr." + dead + "-0~",  // another file's
      // Names no save of model.ldr makes.
      "model.ldr.bak~",
      "model.ldr." + dead + "-0",
      "model.ldr.0" + dead + "-0~",
      "model.ldr." + dead + "-100~",
      "xmodel.ldr." + dead + "-0~",
      "model." + dead + "-0~",
  };
  for (const auto* names : {&removed, &kept})
    for (const std::string& n : *names) ASSERT_TRUE(WriteFileBytes(dir / n, "left\n")) << n;
  for (const std::string& target : {std::string("model.ldr"), longName}) {
    CAtomicFile f;
    ASSERT_NE(f.Open(dir / target), nullptr);
    std::fputs("0\n", f.Stream());
    ASSERT_TRUE(f.Commit());
  }
  std::set<std::string> expected = kept;
  expected.insert({"model.ldr", longName});
  EXPECT_EQ(Names(dir.Path()), expected);
}

}  // namespace
