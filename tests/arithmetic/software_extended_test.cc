// The software x87 format against the hardware's long double, bit for bit,
// on a platform where long double is that format.
#include "arithmetic/software_extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace quantoramics {

namespace {

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
constexpr bool kLongDoubleIsX87 = true;
#else
constexpr bool kLongDoubleIsX87 = false;
#endif

// A value as sign, binary exponent and the 64 bits of its significand from
// the leading one (x87's subnormals thus written like any other value);
// every NaN alike.
struct Bits {
  bool negative = false;
  int exponent = 0;  // 0 for a zero, 1 << 20 for an infinity or NaN
  std::uint64_t significand = 0;  // 0 for a zero or an infinity, 1 for a NaN
  friend bool operator==(const Bits&, const Bits&) = default;
};

constexpr int kNotFinite = 1 << 20;

Bits HardwareBits(long double value) {
  if (std::isnan(value)) return {false, kNotFinite, 1};
  if (std::isinf(value)) return {value < 0, kNotFinite, 0};
  if (value == 0) return {static_cast<bool>(std::signbit(value)), 0, 0};
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);
  return {value < 0, exponent, static_cast<std::uint64_t>(std::ldexp(fraction, 64))};
}

Bits SoftwareBits(const SoftwareExtended& value) {
  const SoftwareExtended::Number& number = value.number();
  if (isnan(number)) return {false, kNotFinite, 1};
  if (isinf(number)) return {number < 0, kNotFinite, 0};
  if (number == 0) return {static_cast<bool>(signbit(number)), 0, 0};
  int exponent = 0;
  const SoftwareExtended::Number fraction = frexp(abs(number), &exponent);
  return {number < 0, exponent, ldexp(fraction, 64).convert_to<std::uint64_t>()};
}

// The same value in the software format: every x87 value is one of its
// values (checked bit for bit where it is used).
SoftwareExtended FromHardware(long double value) {
  return SoftwareExtended(SoftwareExtended::Number(value));
}

// The ranges the operands are drawn from.
enum class Range {
  kWhole,         // every binade of the format
  kReal,          // the binades of a Real
  kNearLargest,   // the top binades of a Real, where a store may overflow
  kSubnormal,     // values whose store is a subnormal Real
  kShort,         // few significant bits: exact results and ties
  kTies,          // pairs built so that the sum, difference or product is a tie
  kBottom,        // near the smallest normal x87 value
  kTop,           // near the largest x87 value
};

class Draw {
 public:
  explicit Draw(std::uint64_t seed) : random_(seed) {}

  long double Value(Range range) {
    const std::uint64_t significand = random_() | (1ull << 63);
    switch (range) {
      case Range::kWhole: return Make(significand, Between(-16382, 16383));
      case Range::kReal: return Make(significand, Between(-1100, 1100));
      case Range::kNearLargest: return Make(significand, Between(1021, 1023));
      case Range::kSubnormal: return Make(significand, Between(-1080, -1022));
      case Range::kShort: {
        const int bits = Between(1, 40);
        const std::uint64_t short_part = (random_() >> (64 - bits)) | 1 | (1ull << (bits - 1));
        return Make(short_part << (64 - bits), Between(-100, 100));
      }
      case Range::kBottom: return Make(significand, Between(-16382, -16300));
      case Range::kTop: return Make(significand, Between(16300, 16383));
      case Range::kTies: break;
    }
    return Make(significand, Between(-60, 60));
  }

  // An operand for `a` that makes a sum, difference or product a tie or
  // close to one.
  long double Partner(long double a) {
    const int top = std::ilogb(a);
    switch (Between(0, 3)) {
      case 0: return std::copysign(std::ldexp(1.0L, top - 64), a) * Between(1, 3);  // half a unit
      case 1: return std::ldexp(static_cast<long double>(Between(1, 7)), top - 66 - Between(0, 2));
      case 2: return -std::ldexp(1.0L, top - 65 + Between(-1, 1)) * (1 + std::ldexp(1.0L, -Between(1, 63)));
      default: return Make((random_() >> 31 | (1ull << 32) | 1) << 31, Between(-40, 40));  // 33-bit odd
    }
  }

  int Between(int low, int high) {
    return low + static_cast<int>(random_() % static_cast<std::uint64_t>(high - low + 1));
  }
  bool Coin() { return random_() & 1; }

 private:
  // significand * 2^(exponent - 63), with a random sign.
  long double Make(std::uint64_t significand, int exponent) {
    const long double value = std::ldexp(static_cast<long double>(significand), exponent - 63);
    return Coin() ? -value : value;
  }

  std::mt19937_64 random_;
};

long PairsPerRange() {
  const char* text = std::getenv("QUANTORAMICS_DIFFERENTIAL_PAIRS");
  return (text != nullptr ? std::atol(text) : 10'000'000) / 8;
}

// Compares one result; a result below the normal x87 range (where x87 keeps
// fewer bits than the software format) must only store as the same Real.
void ExpectSame(const char* what, long double a, long double b, long double hardware,
                const SoftwareExtended& software, long& tiny, int& reported) {
  if (HardwareBits(hardware) == SoftwareBits(software)) return;
  const double hardware_store = static_cast<double>(hardware);
  const double software_store = static_cast<double>(software);
  if (std::fabs(hardware) <= LDBL_MIN && hardware_store == software_store) {
    ++tiny;
    return;
  }
  if (reported++ < 10) {
    ADD_FAILURE() << what << " of " << std::hexfloat << a << " and " << b << ": x87 " << hardware
                  << ", software " << software;
  }
}

class SoftwareExtendedAgainstX87 : public testing::TestWithParam<Range> {};

TEST_P(SoftwareExtendedAgainstX87, OperationsConversionsComparisonsAndFloorAreBitForBitTheSame) {
  if (!kLongDoubleIsX87) GTEST_SKIP() << "long double is not the x87 format here";
  Draw draw(20261223 + static_cast<int>(GetParam()));
  long tiny = 0;
  int reported = 0;
  const long pairs = PairsPerRange();
  for (long i = 0; i < pairs; ++i) {
    const long double a = draw.Value(GetParam() == Range::kTies ? Range::kReal : GetParam());
    const long double b = GetParam() == Range::kTies || draw.Between(0, 7) == 0
                              ? draw.Partner(a)
                              : draw.Value(GetParam());
    const SoftwareExtended sa = FromHardware(a);
    const SoftwareExtended sb = FromHardware(b);
    ASSERT_EQ(HardwareBits(a), SoftwareBits(sa)) << std::hexfloat << a;
    ASSERT_EQ(HardwareBits(b), SoftwareBits(sb)) << std::hexfloat << b;
    ExpectSame("sum", a, b, a + b, sa + sb, tiny, reported);
    ExpectSame("difference", a, b, a - b, sa - sb, tiny, reported);
    ExpectSame("product", a, b, a * b, sa * sb, tiny, reported);
    if (b != 0) ExpectSame("quotient", a, b, a / b, sa / sb, tiny, reported);
    ExpectSame("floor", a, b, std::floor(a), Floor(sa), tiny, reported);
    if (std::fabs(a / b) >= LDBL_MIN || a / b == 0) {
      ExpectSame("floor of the quotient", a, b, std::floor(a / b), Floor(sa / sb), tiny, reported);
    } else {
      ++tiny;  // below the normal range: the same floor but right at 2^-16446
    }
    // The store of each: rounded once to a Real, subnormal and infinite ones
    // included.
    for (const auto& [hardware, software] :
         {std::pair{a, sa}, std::pair{a * b, sa * sb}, std::pair{a + b, sa + sb}}) {
      if (std::fabs(hardware) < LDBL_MIN) continue;
      const double hardware_store = static_cast<double>(hardware);
      const double software_store = static_cast<double>(software);
      if (std::memcmp(&hardware_store, &software_store, sizeof(double)) != 0 && reported++ < 10) {
        ADD_FAILURE() << "store of " << std::hexfloat << hardware << ": " << hardware_store
                      << " against " << software_store;
      }
    }
    const bool same_order = (a < b) == (sa < sb) && (a <= b) == (sa <= sb) &&
                            (a == b) == (sa == sb) && (a != b) == (sa != sb) &&
                            (a > b) == (sa > sb) && (a >= b) == (sa >= sb);
    if (!same_order && reported++ < 10) ADD_FAILURE() << "order of " << a << " and " << b;
    // From a Real: exact.
    const double real = static_cast<double>(b);
    ExpectSame("conversion from a Real", b, b, real, SoftwareExtended(real), tiny, reported);
  }
  std::printf("%ld pairs; %ld results below the normal x87 range stored alike\n", pairs, tiny);
}

// The name of a test instance: its range of operands.
std::string RangeName(const testing::TestParamInfo<Range>& param_info) {
  constexpr const char* kNames[] = {"Whole", "Real",  "NearLargest", "Subnormal",
                                    "Short", "Ties", "Bottom",      "Top"};
  return kNames[static_cast<int>(param_info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ranges, SoftwareExtendedAgainstX87,
                         testing::Values(Range::kWhole, Range::kReal, Range::kNearLargest,
                                         Range::kSubnormal, Range::kShort, Range::kTies,
                                         Range::kBottom, Range::kTop),
                         RangeName);

TEST(SoftwareExtended, SumsWithExponentsSixtyFiveApartRoundOnce) {
  // The pairs that Boost 1.74's own sum rounds wrongly.
  const SoftwareExtended big = SoftwareExtended(0xd29c6bb88ee89139u) * std::ldexp(1.0, -63);
  const SoftwareExtended small = SoftwareExtended(0.79) * SoftwareExtended(std::ldexp(1.0, -64));
  // small is below half a unit of big's last place: the sum and difference stay big.
  EXPECT_EQ(big - small, big);
  EXPECT_EQ(big + small, big);
  // From a power of two, the difference lands in the binade below, whose
  // last place is half as large.
  const SoftwareExtended two = 2;
  const SoftwareExtended just_over_a_quarter_unit = SoftwareExtended(std::ldexp(1.0, -64)) * 1.5;
  EXPECT_EQ(two - just_over_a_quarter_unit, two - SoftwareExtended(std::ldexp(1.0, -63)));
  EXPECT_EQ(two - SoftwareExtended(std::ldexp(1.0, -64)), two);  // a tie, to the even 2
}

}  // namespace

}  // namespace quantoramics
