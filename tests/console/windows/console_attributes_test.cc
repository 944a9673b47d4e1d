#include "console/windows/console_attributes.h"

#include <gtest/gtest.h>

namespace quantoramics {

namespace {

// The colour bits alone; under wine light grey on black carries a mark.
int Colours(WORD attribute) { return attribute & 0xFF; }

TEST(ConsoleAttributesTest, PcColoursAsTheyAreAndBit7ByTheBlinkSwitch) {
  struct Case {
    ColourAttribute attribute;
    bool blink_enabled;
    int colours;
  };
  const Case cases[] = {
      {0x07, true, 0x07},  {0x47, true, 0x47},  {0x1E, true, 0x1E},  {0x0F, false, 0x0F},
      {0x87, true, 0x07},  {0xCE, true, 0x4E},  {0x87, false, 0x87}, {0xF0, false, 0xF0},
      {0x70, true, 0x70},  {0xFF, true, 0x7F},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Colours(ConsoleAttribute(c.attribute, c.blink_enabled)), c.colours)
        << int{c.attribute} << (c.blink_enabled ? " blinking" : " bright");
  }
  // Only light grey on black is marked, and with no colour bit.
  EXPECT_EQ(ConsoleAttribute(0x47, true), 0x47);
  EXPECT_EQ(ConsoleAttribute(0x07, true) & ~0xFF & ~COMMON_LVB_GRID_HORIZONTAL, 0);
}

}  // namespace

}  // namespace quantoramics
