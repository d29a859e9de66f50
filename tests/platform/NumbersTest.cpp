#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Numbers.h"
#include "support/TestData.h"

namespace {

struct FormatCase {
  double value;
  const char* text;
};

// Expected texts are those of C's "%g" in the "C" locale.
const FormatCase kFormatCases[] = {
    {0.0, "0"},         {-0.0, "-0"},          {1.5, "1.5"},           {-12.25, "-12.25"},
    {100000, "100000"}, {1000000, "1e+06"},    {0.0001, "0.0001"},     {0.00001, "1e-05"},
    {1.0 / 3, "0.333333"}, {123456789, "1.23457e+08"}, {20.000001, "20"}, {-0.5, "-0.5"},
};

TEST(Numbers, FormatGMatchesPrintfInAnyLocale) {
  REQUIRE_GERMAN_LOCALE(german);
  char probe[32];
  std::snprintf(probe, sizeof probe, "%g", 1.5);
  ASSERT_STREQ(probe, "1,5") << "the locale should use a decimal comma for this test to mean anything";
  for (const FormatCase& c : kFormatCases) {
    EXPECT_EQ(FormatG(c.value), c.text) << c.value;
    EXPECT_EQ(StrPrintf("%g", c.value), c.text) << c.value;
  }
}

TEST(Numbers, ParseRoundTripUnderCommaLocale) {
  REQUIRE_GERMAN_LOCALE(german);
  for (const FormatCase& c : kFormatCases) {
    double back = 42;
    ASSERT_TRUE(ParseDouble(c.text, back)) << c.text;
    EXPECT_EQ(FormatG(back), c.text);
  }
  double v = 0;
  EXPECT_TRUE(ParseDouble(" 0.5 ", v));
  EXPECT_EQ(v, 0.5);
  EXPECT_FALSE(ParseDouble("0,5", v));
  float f1 = 0, f2 = 0;
  EXPECT_EQ(StrScanf("1.25 -3.5", "%f %f", &f1, &f2), 2);
  EXPECT_EQ(f1, 1.25f);
  EXPECT_EQ(f2, -3.5f);
}

TEST(Numbers, ParseRefusesJunkAndNonFinite) {
  double v = 7;
  for (const char* bad : {"", " ", "abc", "1.5x", "nan", "inf", "-inf", "1e999", "--1", "1 2"}) {
    EXPECT_FALSE(ParseDouble(bad, v)) << bad;
    EXPECT_EQ(v, 7) << "a refused text leaves the value alone";
  }
  EXPECT_TRUE(ParseDouble("+2e3", v));
  EXPECT_EQ(v, 2000);
}

// Reals of model files: the shortest text of at most 9 significant digits that reads back as the
// same double, else the shortest that reads back as the same float, with at most 9 decimals,
// always a plain decimal, zero without a sign (expected texts worked out by hand from those rules).
const FormatCase kRealCases[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {-1212.641, "-1212.641"},          // "%g" wrote -1212.64
    {20.000001, "20.000001"},
    {123456789, "123456789"},
    {1234567890, "1234567890"},
    {1000000, "1000000"},
    {1e9, "1000000000"},
    {0.0001, "0.0001"},
    {0.00001, "0.00001"},
    {0.000033, "0.000033"},
    {-0.000001, "-0.000001"},
    {-1.5e-7, "-0.00000015"},
    {1.23456789e-5, "0.000012346"},  // at most 9 decimals
    {0.000123456789, "0.000123457"},
    {1e-12, "0"},
    {-1e-12, "0"},
    {1e-300, "0"},
    {1.0 / 3, "0.33333334"},           // no 9-digit text reads back: the float's shortest
    {0.7071067811865476, "0.70710677"},
    {1.0000000000000002, "1"},         // float noise of a rotation
    {-0.9999999999999998, "-1"},
    {0.1 + 0.2, "0.3"},
    {123456.78949, "123456.79"},
    {999999999.6, "1000000000"},       // the rounding carries into a tenth digit
    {-40.5, "-40.5"},
    {1e21, "1000000000000000000000"},
    {-1.5e22, "-15000000000000000000000"},
};

TEST(Numbers, FormatRealIsShortestUpToNineDigits) {
  REQUIRE_GERMAN_LOCALE(german);
  for (const FormatCase& c : kRealCases) EXPECT_EQ(FormatReal(c.value), c.text) << c.text;
}

// The writers of whole lines take the same text into a buffer of their own, also for values that
// no model file holds.
TEST(Numbers, FormatRealToWritesTheSameText) {
  REQUIRE_GERMAN_LOCALE(german);
  std::vector<double> values = {HUGE_VAL, -HUGE_VAL, std::nan(""), -1.7976931348623157e308,
                                4.9406564584124654e-324};
  for (const FormatCase& c : kRealCases) values.push_back(c.value);
  for (const double value : values) {
    char text[kRealTextSize + 1];
    std::memset(text, '#', sizeof text);
    const size_t length = FormatRealTo(value, text);
    ASSERT_LE(length, kRealTextSize);
    EXPECT_EQ(std::string(text, length), FormatReal(value));
    EXPECT_EQ(text[kRealTextSize], '#');  // nothing written past the room given
  }
}

// Every value with at most 9 significant digits and at most 9 decimals comes back bit for bit: a
// deterministic sweep over mantissas and exponents.
TEST(Numbers, FormatRealReadsBackBitIdentical) {
  uint64_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const long long mantissa = static_cast<long long>((state >> 20) % 1000000000ULL) * ((state & 1) ? -1 : 1);
    const int exponent = static_cast<int>((state >> 8) % 21) - 9;
    const std::string text = std::to_string(mantissa) + "e" + std::to_string(exponent);
    double value = 0, back = 0;
    ASSERT_TRUE(ParseDouble(text, value)) << text;
    const std::string written = FormatReal(value);
    ASSERT_TRUE(ParseDouble(written, back)) << written;
    ASSERT_EQ(std::memcmp(&value, &back, sizeof value), 0) << text << " written as " << written;
    ASSERT_LE(written.size(), 21u) << written;
    ASSERT_EQ(written.find_first_of("eE"), std::string::npos) << written;
  }
}

// Values of up to nine digits (most numbers of a model) are written as their decimal text, whichever way the writer takes: m / 10^d written from m and d by hand.
TEST(Numbers, FormatRealWritesShortDecimalsAsTheirText) {
  uint64_t state = 987654321;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const int d = static_cast<int>((state >> 8) % 10);
    const long long limit = (state >> 12) % 3 == 0 ? 1000 : 1000000000;
    const long long m = static_cast<long long>((state >> 20) % static_cast<uint64_t>(limit));
    if (m == 0) continue;
    const bool negative = state & 1;
    std::string digits = std::to_string(m);
    if (static_cast<int>(digits.size()) <= d) digits.insert(0, static_cast<size_t>(d) + 1 - digits.size(), '0');
    std::string text = d == 0 ? digits : digits.substr(0, digits.size() - d) + "." + digits.substr(digits.size() - d);
    if (d > 0) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
    if (negative) text.insert(0, "-");
    static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double value = (negative ? -1.0 : 1.0) * static_cast<double>(m) / kPowers[d];
    ASSERT_EQ(FormatReal(value), text) << m << "e-" << d;
  }
  EXPECT_EQ(FormatReal(0.0), "0");
  EXPECT_EQ(FormatReal(-0.0), "0");
  EXPECT_EQ(FormatReal(0.0001), "0.0001");
  EXPECT_EQ(FormatReal(0.00012), "0.00012");
  EXPECT_EQ(FormatReal(999999999.0), "999999999");
  EXPECT_EQ(FormatReal(0.707106781), "0.707106781");
}

TEST(Numbers, SinglePrecisionValuesHaveNoNoiseDigits) {
  EXPECT_EQ(FormatReal(0.1f), "0.1");
  EXPECT_EQ(FormatReal(12.3f), "12.3");
  EXPECT_EQ(FormatReal(-22.5f), "-22.5");
  EXPECT_EQ(WidenFloat(12.3f), 12.3);
  EXPECT_EQ(WidenFloat(0.1f), 0.1);
  EXPECT_EQ(static_cast<float>(WidenFloat(1.17549435e-38f)), 1.17549435e-38f);
  EXPECT_EQ(FormatReal(static_cast<double>(0.1f)), "0.1") << "a float widened is written without its noise";
}

// Numbers computed from single-precision input (an LDLite transform, a rotation step) are written
// as the shortest text of the float they stand for: no noise digits, no "-0", no exponent, and
// large values keep every digit the float holds.
TEST(Numbers, ComputedRealsAreWrittenAsTheirFloat) {
  REQUIRE_GERMAN_LOCALE(german);
  const FormatCase cases[] = {
      {static_cast<double>(-24.1f), "-24.1"},              // "%.9g" wrote -24.1000004
      {10.0 + static_cast<double>(-24.1f), "-14.1"},
      {1234567.8, "1234567.8"},                             // read from a file
      {1234567.8 + 1e-9, "1234567.8"},                      // computed: its float is 1234567.75
      {static_cast<double>(1234567.8f), "1234567.75"},     // exactly that float, 9 digits: as it is
      {static_cast<double>(123456789.0f), "123456792"},   // the float's whole value reads back exactly
      {static_cast<double>(1e10f), "10000000000"},         // not "1e+10"
      {static_cast<double>(3.0e38f), "300000000000000000000000000000000000000"},
      {std::cos(M_PI / 2), "0"},                            // 6.1e-17
      {-std::cos(M_PI / 2), "0"},
      {-0.0 * 1.0, "0"},
      {-4e-10, "0"},
      {std::sin(M_PI / 4) * -1, "-0.70710677"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatReal(c.value), c.text) << c.text;
    char text[kRealTextSize];
    EXPECT_EQ(std::string(text, FormatRealTo(c.value, text)), c.text) << c.text;
  }
}

// A deterministic sweep over floats of every magnitude from 0.1 to 1e12 (below, the ninth decimal
// is the last written), widened with their noise as a computation gives them: each is written in
// at most 9 significant digits that read back as the same float, never with an exponent or a
// minus zero.
TEST(Numbers, ComputedRealsReadBackAsTheSameFloat) {
  uint64_t state = 2024;
  for (int i = 0; i < 50000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const double magnitude = std::pow(10.0, static_cast<double>((state >> 11) % 1300000) / 100000.0 - 1);
    const float single = static_cast<float>((state & 1) ? -magnitude : magnitude);
    const std::string written = FormatReal(static_cast<double>(single));
    double back = 0;
    ASSERT_TRUE(ParseDouble(written, back)) << written;
    ASSERT_EQ(static_cast<float>(back), single) << written;
    ASSERT_EQ(written.find_first_of("eE"), std::string::npos) << written;
    std::string digits;
    for (char c : written)
      if (c >= '0' && c <= '9') digits += c;
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    ASSERT_LE(digits.size(), 9u) << written;
  }
}

TEST(Numbers, Integers) {
  int32_t i = 0;
  uint32_t u = 0;
  EXPECT_TRUE(ParseInt32("-5", i));
  EXPECT_EQ(i, -5);
  EXPECT_FALSE(ParseInt32("2147483648", i));
  EXPECT_TRUE(ParseUInt32("4294967295", u));
  EXPECT_EQ(u, 4294967295u);
  EXPECT_FALSE(ParseUInt32("4294967296", u));
  EXPECT_FALSE(ParseUInt32("-1", u));
  EXPECT_TRUE(ParseHex32("0x2FF0000", u));
  EXPECT_EQ(u, 0x2FF0000u);
  EXPECT_TRUE(ParseHex32("ff", u));
  EXPECT_EQ(u, 0xFFu);
  EXPECT_EQ(FormatU32(4294967295u), "4294967295");
  EXPECT_EQ(FormatU32(static_cast<uint32_t>(-1)), "4294967295");
}

TEST(Numbers, StrPrintfHasNoLengthLimit) {
  std::string big(20000, 'x');
  EXPECT_EQ(StrPrintf("<%s>", big.c_str()).size(), 20002u);
}

TEST(Numbers, TokenReader) {
  CTokenReader r("  1 16\t0.5 -2 rest of it  ");
  int32_t a = 0, b = 0;
  double c = 0, d = 0;
  EXPECT_TRUE(r.NextInt32(a));
  EXPECT_TRUE(r.NextInt32(b));
  EXPECT_TRUE(r.NextDouble(c));
  EXPECT_TRUE(r.NextDouble(d));
  EXPECT_EQ(a + b, 17);
  EXPECT_EQ(c, 0.5);
  EXPECT_EQ(d, -2);
  EXPECT_FALSE(r.NextDouble(c));
  EXPECT_EQ(r.Rest(), "rest of it  ");
  EXPECT_EQ(r.NextWord(), "rest");
}

}  // namespace
