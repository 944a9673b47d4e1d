#include "probability/group_thousands.h"

#include <gtest/gtest.h>

namespace quantoramics {

namespace {

struct GroupCase {
  Real odds;
  const char* text;
};

constexpr GroupCase kGroupCases[] = {
    {1000, "1,000"},
    {1032.0069, "1,032"},
    {1032.5, "1,033"},  // halves go up
    {9999.5, "10,000"},
    {54200.8, "54,201"},
    {999999, "999,999"},
    {1000000, "1,000,000"},
    {13983816, "13,983,816"},
    {123456789012, "123,456,789,012"},
    {9999999999999998, "9,999,999,999,999,998"},
    // From 10^16 up to the limit the exact digits are grouped.
    {1e16, "10,000,000,000,000,000"},
    {10000000272564222, "10,000,000,272,564,222"},
};

TEST(GroupThousands, RoundsAndPutsACommaBetweenGroupsOfThree) {
  for (const GroupCase& c : kGroupCases) {
    EXPECT_EQ(GroupThousands(c.odds), c.text) << c.odds;
  }
}

}  // namespace

}  // namespace quantoramics
