// Files named by a model, a setting or the user are read only when they are regular files: a FIFO,
// a device or a folder is refused at once, without waiting for a writer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/RegularFile.h"
#include "support/TestData.h"

namespace {

TEST(RegularFile, OnlyARegularFileOpensAndNothingWaits) {
  CScratchDir dir;
  ASSERT_TRUE(WriteFileBytes(dir / "model.ldr", "1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n"));
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  ASSERT_EQ(::symlink((dir / "fifo").c_str(), (dir / "link-to-fifo.bmp").c_str()), 0);
  ASSERT_EQ(::symlink((dir / "model.ldr").c_str(), (dir / "link.ldr").c_str()), 0);
  struct Case {
    std::string path;
    int error;  // 0: opens
  } cases[] = {
      {dir / "model.ldr", 0},    {dir / "link.ldr", 0},
      {dir / "fifo", EINVAL},    {dir / "link-to-fifo.bmp", EINVAL},
      {"/dev/null", EINVAL},     {dir.Path(), EISDIR},
      {dir / "missing", ENOENT}, {"", ENOENT},
  };
  for (const Case& c : cases) {
    errno = 0;
    FILE* f = OpenRegularFile(c.path, "r");
    EXPECT_EQ(f != nullptr, c.error == 0) << c.path;
    if (f) {
      char line[64] = {};
      EXPECT_NE(std::fgets(line, sizeof line, f), nullptr) << c.path;
      EXPECT_EQ(line[0], '1');
      std::fclose(f);
    } else {
      EXPECT_EQ(errno, c.error) << c.path;
    }
    EXPECT_EQ(IsReadableFile(c.path), c.error == 0) << c.path;
  }
  // Relative to an open folder, as the library scan reads.
  const int folder = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  const int fd = OpenRegularFileAt(folder, "model.ldr");
  EXPECT_GE(fd, 0);
  if (fd >= 0) ::close(fd);
  EXPECT_EQ(OpenRegularFileAt(folder, "fifo"), -1);
  ::close(folder);
}

// A log written as it goes: emptied or appended to when it is a regular file, refused at once when
// it is a FIFO (which has no reader: an open that waited would hang the test), a device or a folder.
TEST(RegularFile, ALogIsARegularFileAndNothingWaits) {
  CScratchDir dir;
  ASSERT_TRUE(WriteFileBytes(dir / "log.txt", "before\n"));
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/null", (dir / "null.txt").c_str()), 0);
  for (const bool append : {true, false}) {
    const int fd = OpenRegularLog(dir / "log.txt", append);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, "now\n", 4), 4);
    ::close(fd);
    EXPECT_EQ(ReadFileBytes(dir / "log.txt"), append ? "before\nnow\n" : "now\n");
  }
  const int fresh = OpenRegularLog(dir / "new.txt", false);
  EXPECT_GE(fresh, 0);
  if (fresh >= 0) ::close(fresh);
  for (const std::string& path : {dir / "fifo", dir / "null.txt", dir.Path()}) {
    errno = 0;
    EXPECT_EQ(OpenRegularLog(path, true), -1) << path;
    EXPECT_EQ(errno, path == dir.Path() ? EISDIR : EINVAL) << path;
  }
}

TEST(RegularFile, AWholeFileUpToItsLimit) {
  CScratchDir dir;
  const std::string big(200000, 'x');  // more than one buffer
  ASSERT_TRUE(WriteFileBytes(dir / "big", big));
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::string bytes = "stale";
  EXPECT_TRUE(ReadRegularFile(dir / "big", bytes));
  EXPECT_EQ(bytes, big);
  EXPECT_TRUE(ReadRegularFile(dir / "big", bytes, big.size()));
  EXPECT_FALSE(ReadRegularFile(dir / "big", bytes, big.size() - 1));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(ReadRegularFile(dir / "fifo", bytes));
}

}  // namespace
