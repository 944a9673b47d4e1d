// The dialogue's conversion of whole numbers beyond 2^53, as the user sees
// it: what it shows must be the exact conversion.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "bases/conversion_case.h"
#include "bases/conversion_on_screen.h"
#include "bases/schoolbook_conversion.h"

namespace quantoramics {

namespace {

TEST(ExactConversionScreen, WholeNumbersBeyond2To53) {
  const ConversionMode S = ConversionMode::kSerious;
  const ConversionMode F = ConversionMode::kFun;
  const struct {
    ConversionMode mode;
    std::string text, base, target;
    std::string echo, result;
  } cases[] = {
      {S, "99999999999999999", "10", "10", "99999999999999999", "99999999999999999"},
      {S, "FFFFFFFFFFFFFFFF", "16", "10", "FFFFFFFFFFFFFFFF", "18446744073709551615"},
      {S, std::string(20, 'z'), "36", "10", std::string(20, 'Z'),
       "13367494538843734067838845976575"},
      {S, "1" + std::string(57, '0'), "2", "10", "1" + std::string(57, '0'), "144115188075855872"},
      {S, "9007199254740993", "10", "2", "9007199254740993", "1" + std::string(52, '0') + "1"},
      {S, "FFFFFFFFFFFFFFFF", "16", "255", "FFFFFFFFFFFFFFFF", "18So}oS80"},
      {S, "1" + std::string(20, '!'), "10", "10", "1" + std::string(20, '!'),
       "-66666666666666666665"},
      {F, "ZZZZZZZZZZZZZZZZ", "27", "10", "ZZZZZZZZZZZZZZZZ", "GIGFFDDC@GFHGBE@IHFCCF@"},
      {F, "catcatcatcatcatcat", "27", "26", "CATCATCATCATCATCAT", "EUICXMWBVMAFXOHDIN"},
  };
  for (const auto& c : cases) {
    const ShownConversion shown = ConvertOnScreen(c.mode, c.text, c.base, c.target);
    EXPECT_EQ(shown.echo, c.echo) << shown.screen;
    EXPECT_EQ(shown.outcome, (schoolbook::Outcome{0, c.result})) << shown.screen;
  }
}

// Random number texts in random whole bases through the whole dialogue,
// against the schoolbook conversion: results, overflows and the limits of
// the stores alike.
TEST(ExactConversionScreen, RandomWholeConversionsMatchTheSchoolbookConversion) {
  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> byte(0, 255);
  int results = 0;
  for (int trial = 0; trial < 1500; ++trial) {
    std::string bytes;
    for (int i = 0; i < 4 + 210; ++i) bytes += static_cast<char>(byte(random));
    // Short texts as often as long ones: most long ones overflow.
    bytes[3] = static_cast<char>(trial % 3 == 0 ? byte(random) % 40 : byte(random));
    const ConversionCase c = CaseFromBytes(bytes);
    const schoolbook::Outcome expected = ExpectedOutcome(c);
    const ShownConversion shown =
        ConvertOnScreen(c.mode, c.text, std::to_string(c.base), std::to_string(c.target));
    ASSERT_EQ(shown.outcome, expected)
        << c.text << " in base " << c.base << " to " << c.target << "\n"
        << shown.screen;
    if (expected.error == 0) {
      ASSERT_EQ(shown.echo, ExpectedEcho(c)) << shown.screen;
      ++results;
    }
  }
  EXPECT_GT(results, 300);  // the draw reaches the result line, not only failures
}

}  // namespace

}  // namespace quantoramics
