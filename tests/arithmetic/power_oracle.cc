// Power against GNU MPFR's correctly rounded power at the x87 format's
// precision and exponent range: an independent computation of the same
// rounding.
#include <gtest/gtest.h>

#include <string>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>

#include "arithmetic/error_code.h"
#include "arithmetic/real.h"
#include "arithmetic/x87_value.h"
#include "support/raised_code.h"

namespace quantoramics {

namespace {

// A finite value as sign, exponent and a significand with its leading one at
// the top; NaNs and infinities do not occur here.
struct Normalised {
  bool negative = false;
  long exponent = 0;
  std::uint64_t significand = 0;
  friend bool operator==(const Normalised&, const Normalised&) = default;
};

Normalised Normalise(X87Value value) {
  if (value.significand == 0) return {};
  while ((value.significand >> 63) == 0) {
    value.significand <<= 1;
    --value.exponent;
  }
  return {value.negative, value.exponent, value.significand};
}

// MPFR set to the x87 format for the life of one object: 64 bits, the
// smallest subnormal 2^-16445, the largest value below 2^16384.
class X87Oracle {
 public:
  X87Oracle() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    mpfr_inits2(64, base_, exponent_, result_, static_cast<mpfr_ptr>(nullptr));
  }
  ~X87Oracle() {
    mpfr_clears(base_, exponent_, result_, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  X87Oracle(const X87Oracle&) = delete;
  X87Oracle& operator=(const X87Oracle&) = delete;

  // base ^ exponent rounded once to the x87 format, or nothing when it is
  // beyond the Real range (it would store as an infinity).
  std::optional<Normalised> Power(Extended base, Extended exponent) {
    Set(base_, base);
    Set(exponent_, exponent);
    int inexact = mpfr_pow(result_, base_, exponent_, MPFR_RNDN);
    inexact = mpfr_check_range(result_, inexact, MPFR_RNDN);
    mpfr_subnormalize(result_, inexact, MPFR_RNDN);
    if (mpfr_inf_p(result_) || std::isinf(mpfr_get_d(result_, MPFR_RNDN))) return std::nullopt;
    Normalised value;
    value.negative = mpfr_signbit(result_) != 0;
    if (mpfr_zero_p(result_)) return value;
    mpfr_t scaled;
    mpfr_init2(scaled, 64);
    const long exponent_of_result = mpfr_get_exp(result_);
    mpfr_mul_2si(scaled, result_, 64 - exponent_of_result, MPFR_RNDN);
    mpfr_abs(scaled, scaled, MPFR_RNDN);
    value.significand = mpfr_get_uj(scaled, MPFR_RNDN);
    value.exponent = exponent_of_result - 64;
    mpfr_clear(scaled);
    return value;
  }

 private:
  static void Set(mpfr_t target, Extended value) {
    const X87Value parts = Decompose(value);
    mpfr_set_uj_2exp(target, parts.significand, parts.exponent, MPFR_RNDN);
    if (parts.negative) mpfr_neg(target, target, MPFR_RNDN);
  }

  mpfr_exp_t emin_;
  mpfr_exp_t emax_;
  mpfr_t base_;
  mpfr_t exponent_;
  mpfr_t result_;
};

// Power as sign, exponent and significand, or nothing when it raises
// ErrorCode 6 for a result beyond the Real range.
std::optional<Normalised> Ours(Extended base, Extended exponent) {
  std::optional<Normalised> value;
  const auto code = RaisedCode([&] { value = Normalise(Decompose(Power(base, exponent))); });
  if (code) {
    EXPECT_EQ(*code, ErrorCode::kOverflow) << base << " ^ " << exponent;
    return std::nullopt;
  }
  return value;
}

// The kinds of pairs drawn: the binomial table's, and the rest of the range.
enum class Pairs { kTableWhole, kTableFractional, kNearOne, kTiny, kAnyBase, kNegativeBase };

class PowerAgainstMpfr : public testing::TestWithParam<Pairs> {};

TEST_P(PowerAgainstMpfr, GivesTheCorrectlyRoundedPowerForRandomPairs) {
  X87Oracle oracle;
  std::mt19937_64 random(1914 + static_cast<int>(GetParam()));
  std::uniform_real_distribution<double> unit(0, 1);
  long differences = 0;
  constexpr long kPairs = 20000;
  for (long i = 0; i < kPairs; ++i) {
    Extended base = unit(random);
    Extended exponent = 0;
    switch (GetParam()) {
      case Pairs::kTableWhole:
        exponent = static_cast<double>(random() % 401) - 200;
        break;
      case Pairs::kTableFractional:
        exponent = unit(random) * 60;
        break;
      case Pairs::kNearOne:  // the base 1 - 2^-k, a large exponent of either kind
        base = 1 - std::ldexp(unit(random) + 1, -static_cast<int>(random() % 53) - 1);
        exponent = std::floor(std::ldexp(unit(random), static_cast<int>(random() % 64)));
        if (random() & 1) exponent = exponent + unit(random);
        if (random() & 1) exponent = -exponent;
        break;
      case Pairs::kTiny:  // subnormal and zero results
        base = std::ldexp(unit(random), -static_cast<int>(random() % 1000));
        exponent = unit(random) * 40 + (random() & 1 ? std::floor(unit(random) * 40) : 0);
        break;
      case Pairs::kAnyBase:
        base = std::ldexp(unit(random) + 0.5, static_cast<int>(random() % 2000) - 1000);
        exponent = (unit(random) - 0.5) * 40;
        break;
      case Pairs::kNegativeBase:
        base = -std::ldexp(unit(random) + 0.5, static_cast<int>(random() % 40) - 20);
        exponent = static_cast<double>(random() % 201) - 100;
        break;
    }
    const std::optional<Normalised> expected = oracle.Power(base, exponent);
    const std::optional<Normalised> actual = Ours(base, exponent);
    if (expected != actual && differences++ < 10) {
      ADD_FAILURE() << std::hexfloat << base << " ^ " << exponent << ": "
                    << (actual ? actual->significand : 0) << " against "
                    << (expected ? expected->significand : 0);
    }
  }
  EXPECT_EQ(differences, 0) << "of " << kPairs;
}

// The name of a test instance: its pairs of operands.
std::string PairsName(const testing::TestParamInfo<Pairs>& param_info) {
  constexpr const char* kNames[] = {"TableWhole", "TableFractional", "NearOne",
                                    "Tiny",       "AnyBase",         "NegativeBase"};
  return kNames[static_cast<int>(param_info.param)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, PowerAgainstMpfr,
                         testing::Values(Pairs::kTableWhole, Pairs::kTableFractional,
                                         Pairs::kNearOne, Pairs::kTiny, Pairs::kAnyBase,
                                         Pairs::kNegativeBase),
                         PairsName);

}  // namespace

}  // namespace quantoramics
