/*
 * Tests that CPathResolver maps a library name, written with either separator and in any letter
 * case, onto the real file below a base folder, and gives an empty string when nothing matches.
 * The fixture builds a scratch tree with mixed-case names, including two files whose names differ
 * only in case. The resolver keeps the folder listings it has read between calls. So the second
 * test checks that a removed file is still found until Invalidate is called, while a file or
 * folder made later is found without it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "config/PathResolver.h"
#include "support/TestData.h"

namespace {

class PathResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeDirectories(dir / "parts/s");
    MakeDirectories(dir / "p/48");
    WriteFileBytes(dir / "parts/3001.dat", "0 Brick\n");
    WriteFileBytes(dir / "parts/s/3001s01.dat", "0 sub\n");
    WriteFileBytes(dir / "p/STUD.DAT", "0 stud\n");
    WriteFileBytes(dir / "p/48/1-4cyli.dat", "0 cyl\n");
    // Together with the next line, this makes two names that differ only in case, so the exact
    // spelling can be told apart from a case-blind match.
    WriteFileBytes(dir / "p/Case.dat", "0 a\n");
    WriteFileBytes(dir / "p/case.dat", "0 b\n");
  }
  static void MakeDirectories(const std::string& p) { std::filesystem::create_directories(p); }
  CScratchDir dir;
  CPathResolver resolver;
};

TEST_F(PathResolverTest, ComponentsIgnoreCaseAndBothSeparators) {
  std::string base = dir.Path();
  struct Case {
    const char* in;
    const char* out;  // below the base; empty = not found
  } cases[] = {
      {"PARTS\\3001.DAT", "parts/3001.dat"},
      {"parts/S\\3001S01.dat", "parts/s/3001s01.dat"},
      {"P\\stud.dat", "p/STUD.DAT"},
      {"p\\48\\1-4CYLI.DAT", "p/48/1-4cyli.dat"},
      {"parts\\.\\s\\..\\3001.dat", "parts/3001.dat"},
      {"parts\\3002.dat", ""},
      {"nothing\\3001.dat", ""},
      {"p\\case.dat", "p/case.dat"},  // the exact spelling wins over another case
      {"p\\Case.dat", "p/Case.dat"},
  };
  for (const Case& c : cases) {
    // An empty expected path means the name must not resolve; otherwise the expectation is the
    // scratch path, which ends in a separator, joined with the real spelling.
    std::string want = *c.out ? base + c.out : "";
    EXPECT_EQ(resolver.Resolve(base, c.in), want) << c.in;
  }
  // An absolute name is resolved by itself, so the unrelated first folder plays no part in the
  // result.
  EXPECT_EQ(resolver.ResolvePath("/nowhere", base + "PARTS/3001.DAT"), base + "parts/3001.dat");
}

TEST_F(PathResolverTest, ListingsAreKeptAndReadAgainOnlyForANameMadeSince) {
  std::string base = dir.Path();
  EXPECT_EQ(resolver.Resolve(base, "parts\\3001.dat"), base + "parts/3001.dat");
  std::filesystem::remove(dir / "parts/3001.dat");
  // The file is gone from disk, but the cached listing of its folder still holds it.
  EXPECT_EQ(resolver.Resolve(base, "parts\\3001.dat"), base + "parts/3001.dat") << "the listing was kept";
  resolver.Invalidate();
  EXPECT_EQ(resolver.Resolve(base, "parts\\3001.dat"), "");

  // A file and a folder made after their folder was read are found, in any spelling.
  EXPECT_EQ(resolver.Resolve(base, "parts\\new.dat"), "");
  WriteFileBytes(dir / "parts/New.dat", "0 new\n");
  EXPECT_EQ(resolver.Resolve(base, "PARTS\\NEW.DAT"), base + "parts/New.dat");
  // Neither "Later" nor "later" exists yet, so this must fail before the folder is made in lower
  // case below.
  EXPECT_EQ(resolver.ResolvePath("", base + "Later/x.dat"), "");
  MakeDirectories(dir / "later");
  WriteFileBytes(dir / "later/x.dat", "0 x\n");
  EXPECT_EQ(resolver.ResolvePath("", base + "LATER/X.DAT"), base + "later/x.dat");
}

TEST(PathResolverLibrary, RealLibraryNames) {
  REQUIRE_LDRAW_LIBRARY(lib);
  CPathResolver r;
  EXPECT_FALSE(r.Resolve(lib, "P\\STUD.DAT").empty());
  EXPECT_FALSE(r.Resolve(lib, "PARTS\\S\\3001S01.DAT").empty());
  EXPECT_FALSE(r.Resolve(lib, "ldconfig.ldr").empty());
}

}  // namespace
