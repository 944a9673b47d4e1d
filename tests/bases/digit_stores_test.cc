// The bounds of the digit and remainder stores, and the result text written
// from the remainders in both alphabets.
#include "bases/digit_stores.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "arithmetic/error_code.h"
#include "support/raised_code.h"

namespace quantoramics {

namespace {

// The remainders `values`, in the order the division gives them.
Remainders RemaindersOf(std::initializer_list<Real> values) {
  Remainders remainders;
  for (Real value : values) remainders.Append(value);
  return remainders;
}

TEST(StoreDigitTest, NothingIsWrittenBeyondIndex200) {
  DigitStore store{};
  StoreDigit(store, 200, 7);
  EXPECT_EQ(store[200], 7);
  EXPECT_EQ(RaisedCode([&] { StoreDigit(store, 201, 7); }), ErrorCode::kSubscriptOutOfRange);
  EXPECT_EQ(RaisedCode([&] { StoreDigit(store, -1, 7); }), ErrorCode::kSubscriptOutOfRange);
}

TEST(RemaindersTest, HoldTwoHundredAndNoMore) {
  Remainders remainders;
  for (int i = 1; i <= kLastStoreIndex; ++i) remainders.Append(i);
  EXPECT_EQ(remainders.count(), 200);
  EXPECT_EQ(remainders.at(1), 1);
  EXPECT_EQ(remainders.at(200), 200);
  EXPECT_EQ(RaisedCode([&] { remainders.Append(0); }), ErrorCode::kSubscriptOutOfRange);
  EXPECT_EQ(remainders.count(), 200);
}

TEST(ResultTextTest, FirstRemainderIsTheLastCharacter) {
  const Remainders remainders = RemaindersOf({4, 3, 2, 2});
  EXPECT_EQ(ResultText(remainders, ConversionMode::kSerious, false), "2234");
  EXPECT_EQ(ResultText(remainders, ConversionMode::kFun, true), "-BBCD");
  EXPECT_EQ(ResultText(Remainders{}, ConversionMode::kSerious, false), "");
}

// The least significant digit goes to the last position first, so a result
// of 101 digits fails before any digit is written.
TEST(ResultTextTest, HundredDigitsFitAndMoreDoNot) {
  Remainders remainders;
  for (int i = 1; i <= kResultLength; ++i) remainders.Append(i % 10);
  EXPECT_EQ(ResultText(remainders, ConversionMode::kSerious, false).size(), 100u);
  remainders.Append(1);
  EXPECT_EQ(RaisedCode([&] { ResultText(remainders, ConversionMode::kSerious, false); }),
            ErrorCode::kIllegalFunctionCall);
}

}  // namespace

}  // namespace quantoramics
