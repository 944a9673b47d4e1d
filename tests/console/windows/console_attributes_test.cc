#include "console/windows/console_attributes.h"

#include <gtest/gtest.h>

namespace quantoramics {

namespace {

// The colour bits alone; under wine light grey on black carries a mark.
int Colours(WORD attribute) { return attribute & 0xFF; }

using C = PcColour;

TEST(ConsoleAttributesTest, PcColoursAsTheyAreAndBit7ByTheBlinkSwitch) {
  struct Case {
    ColourAttribute attribute;
    bool blink_enabled;
    int colours;  // the console's word: FOREGROUND_* bits 0..3, BACKGROUND_* bits 4..7
  };
  const Case cases[] = {
      {kLightGreyOnBlack, true, 0x07},
      {kLightGreyOnRed, true, 0x47},
      {{C::kBlue, C::kYellow}, true, 0x1E},
      {{C::kBlack, C::kWhite}, false, 0x0F},
      {{C::kLightGrey, C::kBlack}, true, 0x70},
      // Blinking cells show steady on their own background while blinking is on.
      {{C::kBlack, C::kLightGrey, true}, true, 0x07},
      {{C::kRed, C::kYellow, true}, true, 0x4E},
      {{C::kLightGrey, C::kWhite, true}, true, 0x7F},
      // With blinking off, bit 7 is the bright background, as the console's is.
      {{C::kBlack, C::kLightGrey, true}, false, 0x87},
      {{C::kLightGrey, C::kBlack, true}, false, 0xF0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Colours(ConsoleAttribute(c.attribute, c.blink_enabled)), c.colours)
        << int{c.attribute.byte()} << (c.blink_enabled ? " blinking" : " bright");
  }
  // Only light grey on black is marked, and with no colour bit.
  EXPECT_EQ(ConsoleAttribute(kLightGreyOnRed, true), 0x47);
  EXPECT_EQ(ConsoleAttribute(kLightGreyOnBlack, true) & ~0xFF & ~COMMON_LVB_GRID_HORIZONTAL, 0);
}

}  // namespace

}  // namespace quantoramics
