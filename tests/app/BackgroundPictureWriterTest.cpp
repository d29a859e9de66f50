// The series' file writer on its own thread: every picture handed over lands in its file with the
// pixels it had when handed over (the caller draws the next one into the same bitmap), a failed
// file stops the writer and is named by Finish, and nothing is left half written at the end.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/BackgroundPictureWriter.h"
#include "support/Sanitized.h"
#include "support/TestData.h"

namespace {

namespace fs = std::filesystem;

class BackgroundPictureWriterTest : public ::testing::Test {
 protected:
  static wxInitializer& Initializer() {
    static wxInitializer initializer;
    return initializer;
  }
  static void SetUpTestSuite() {
    if (Initializer().IsOk()) wxInitAllImageHandlers();
  }
  void SetUp() override { ASSERT_TRUE(Initializer().IsOk()); }

  // Every pixel of picture k is (red k, green 2 k, blue 3 k).
  static void Paint(CDib& dib, int k) {
    for (int y = 0; y < dib.GetHeight(); ++y)
      for (int x = 0; x < dib.GetWidth(); ++x) {
        uint8_t* p = dib.GetRow(y) + 3 * x;
        p[0] = static_cast<uint8_t>(3 * k);
        p[1] = static_cast<uint8_t>(2 * k);
        p[2] = static_cast<uint8_t>(k);
      }
  }
  std::string Path(const std::string& name) { return (fs::path(dir.Path()) / name).string(); }
  CScratchDir dir;
};

TEST_F(BackgroundPictureWriterTest, EachFileHoldsThePictureAsItWasHandedOver) {
  CDib picture;
  ASSERT_TRUE(picture.Create(33, 17, true));
  {
    CBackgroundPictureWriter writer;
    for (int k = 1; k <= 6; ++k) {
      Paint(picture, k);
      ASSERT_TRUE(writer.Write(Path("p" + std::to_string(k) + ".png"), picture, k % 2 ? "PNG" : "BMP"));
    }
    std::string failed;
    EXPECT_TRUE(writer.Finish(failed));
    EXPECT_TRUE(failed.empty());
    Paint(picture, 7);
    ASSERT_TRUE(writer.Write(Path("p7.png"), picture, "PNG"));
  }  // the last one is waited for here
  for (int k = 1; k <= 7; ++k) {
    SCOPED_TRACE(k);
    wxImage back;
    ASSERT_TRUE(back.LoadFile(wxString::FromUTF8(Path("p" + std::to_string(k) + ".png"))));
    ASSERT_EQ(back.GetWidth(), 33);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{32, 16}, std::pair{17, 9}}) {
      EXPECT_EQ(back.GetRed(x, y), k);
      EXPECT_EQ(back.GetGreen(x, y), 2 * k);
      EXPECT_EQ(back.GetBlue(x, y), 3 * k);
    }
  }
}

TEST_F(BackgroundPictureWriterTest, AFailedFileStopsTheWriterAndFinishNamesIt) {
  CDib picture;
  ASSERT_TRUE(picture.Create(8, 8, true));
  Paint(picture, 1);
  CBackgroundPictureWriter writer;
  const std::string missingFolder = Path("no such folder/a.png");
  ASSERT_TRUE(writer.Write(Path("first.png"), picture, "PNG"));
  ASSERT_TRUE(writer.Write(missingFolder, picture, "PNG"));  // fails on the writer's thread
  EXPECT_FALSE(writer.Write(Path("after.png"), picture, "PNG"));
  std::string failed;
  EXPECT_FALSE(writer.Finish(failed));
  EXPECT_EQ(failed, missingFolder);
  EXPECT_TRUE(fs::exists(Path("first.png")));
  EXPECT_FALSE(fs::exists(Path("after.png")));
  // Nothing but the one finished file in the folder: no temporary file left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

// A writer whose thread cannot start (an address-space limit leaves no room for its stack, set in
// a child process) writes each picture as it is handed over, and fails alike.
TEST_F(BackgroundPictureWriterTest, WithoutAThreadTheWriterWritesEachPictureAtOnce) {
#ifdef PLANDOR_SANITIZED
  GTEST_SKIP() << "the sanitizers reserve the address space this test limits";
#else
  CDib picture;
  ASSERT_TRUE(picture.Create(8, 8, true));
  const std::string missingFolder = Path("no such folder/a.png");
  auto child = [&] {
    if (!LimitAddressSpace(size_t{64} << 20)) std::_Exit(2);
    CBackgroundPictureWriter writer;
    Paint(picture, 5);
    const bool handed = writer.Write(Path("first.png"), picture, "PNG");
    // Written already: the next picture may be drawn into the bitmap at once.
    Paint(picture, 6);
    wxImage back;
    const bool written = back.LoadFile(wxString::FromUTF8(Path("first.png"))) && back.GetRed(3, 3) == 5;
    const bool failedLater =
        writer.Write(missingFolder, picture, "PNG") && !writer.Write(Path("after.png"), picture, "PNG");
    std::string failed;
    const bool named = !writer.Finish(failed) && failed == missingFolder && !fs::exists(Path("after.png"));
    std::_Exit(!handed ? 3 : !written ? 4 : !failedLater ? 5 : !named ? 6 : 0);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
#endif
}

TEST_F(BackgroundPictureWriterTest, AnEmptyPictureFailsAtOnce) {
  CBackgroundPictureWriter writer;
  CDib empty;
  EXPECT_FALSE(writer.Write(Path("e.png"), empty, "PNG"));
  std::string failed = "unchanged";
  EXPECT_TRUE(writer.Finish(failed));
  EXPECT_EQ(failed, "unchanged");
}

}  // namespace
