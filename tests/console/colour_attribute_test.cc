// Tests of the colour attribute against its rule: blink bit times 128, plus
// background times 16, plus foreground.
#include <gtest/gtest.h>

#include "console/screen.h"

namespace quantoramics {

namespace {

TEST(ColourAttributeTest, EveryByteReadsBackAndIsMadeAgain) {
  for (int byte = 0; byte <= 255; ++byte) {
    const ColourAttribute attribute(static_cast<std::uint8_t>(byte));
    const int blink = byte / 128;
    const int background = byte / 16 % 8;
    const int foreground = byte % 16;
    EXPECT_EQ(attribute.byte(), byte);
    EXPECT_EQ(ColourNumber(attribute.foreground()), foreground) << byte;
    EXPECT_EQ(ColourNumber(attribute.background()), background) << byte;
    EXPECT_EQ(attribute.blink(), blink == 1) << byte;
    EXPECT_EQ(ColourAttribute(attribute.background(), attribute.foreground(), attribute.blink()),
              attribute)
        << byte;
    // Bit 7 blinks while blinking is on, and otherwise selects the bright
    // form (colour + 8) of the background.
    EXPECT_EQ(ColourNumber(attribute.ShownBackground(true)), background) << byte;
    EXPECT_EQ(ColourNumber(attribute.ShownBackground(false)), background + 8 * blink) << byte;
  }
}

TEST(ColourAttributeTest, MadeFromItsFieldsByTheRule) {
  for (int blink = 0; blink <= 1; ++blink) {
    for (int background = 0; background <= 7; ++background) {
      for (int foreground = 0; foreground <= 15; ++foreground) {
        const ColourAttribute attribute(PcColour(background), PcColour(foreground), blink == 1);
        EXPECT_EQ(attribute.byte(), blink * 128 + background * 16 + foreground)
            << blink << " " << background << " " << foreground;
      }
    }
  }
}

TEST(ColourAttributeTest, NamedColoursAreThePcPalette) {
  using enum PcColour;
  // Each dark colour beside its bright form, eight numbers further on.
  const struct {
    PcColour dark, bright;
    int number;
  } cases[] = {{kBlack, kDarkGrey, 0},   {kBlue, kLightBlue, 1},       {kGreen, kLightGreen, 2},
               {kCyan, kLightCyan, 3},   {kRed, kLightRed, 4},         {kMagenta, kLightMagenta, 5},
               {kBrown, kYellow, 6},     {kLightGrey, kWhite, 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(ColourNumber(c.dark), c.number);
    EXPECT_EQ(ColourNumber(c.bright), c.number + 8);
  }
  EXPECT_EQ(kLightGreyOnBlack.byte(), 0x07);
  EXPECT_EQ(kLightGreyOnRed.byte(), 0x47);
}

}  // namespace

}  // namespace quantoramics
