// The digest that tells whether an element still is what it was read as: data that differs must
// give another digest, also where a change in one eight-byte step could undo one in another.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/LineText.h"

namespace {

uint64_t DigestOfDoubles(const std::vector<double>& values) {
  return CDigest().Add(values.data(), values.size() * sizeof(double)).Value();
}

TEST(Digest, ChangedCoordinatesGiveAnotherDigest) {
  const std::vector<double> base = {10, -24, 30.5, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  struct Case {
    const char* what;
    std::vector<double> values;
  };
  const Case cases[] = {
      {"two signs flipped", {-10, 24, 30.5, 1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"two neighbours swapped", {-24, 10, 30.5, 1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"zero made negative", {10, -24, 30.5, 1, -0.0, 0, 0, 1, 0, 0, 0, 1}},
      {"the last bit of one value", {10, -24, 30.500000000000004, 1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"a turn of the matrix", {10, -24, 30.5, 0, 0, 1, 0, 1, 0, -1, 0, 0}},
      {"one value fewer", {10, -24, 30.5, 1, 0, 0, 0, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_NE(DigestOfDoubles(base), DigestOfDoubles(c.values)) << c.what;
  EXPECT_EQ(DigestOfDoubles(base), DigestOfDoubles(std::vector<double>(base))) << "the same values";
}

TEST(Digest, EveryChangedByteOfAnOddLengthGivesAnotherDigest) {
  // Whole eight-byte steps and the bytes after them: every position and every bit.
  const std::string text = "1 16 0 -24 0 1 0 0 0 1 0 0 0 1 3001.dat";
  const uint64_t digest = TextDigest(text);
  for (size_t i = 0; i < text.size(); ++i)
    for (int bit = 0; bit < 8; ++bit) {
      std::string changed = text;
      changed[i] = static_cast<char>(changed[i] ^ (1 << bit));
      EXPECT_NE(TextDigest(changed), digest) << "byte " << i << ", bit " << bit;
    }
  EXPECT_NE(TextDigest(text + " "), digest);
  EXPECT_NE(TextDigest(std::string(text.data(), text.size() - 1)), digest);
}

}  // namespace
