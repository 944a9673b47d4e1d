// Tests of the frame writer: colour sequences, changed cells, erases and the cursor.
#include "console/ansi/frame_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace quantoramics {

namespace {

AnsiCapabilities Traits(bool bce) {
  AnsiCapabilities traits;
  traits.back_colour_erase = bce;
  traits.erase_characters = bce;
  return traits;
}

std::string Frame(FrameWriter& writer, const Screen& screen) {
  std::string out;
  writer.AppendFrame(screen, out);
  return out;
}

// The whole frame that draws a blank light-grey-on-black screen cell by cell
// on a terminal without bce, ending with the cursor at `cursor_row`, column 1:
// the terminal cleared, the colours once, then each row from its column 1.
std::string BlankScreenFrame(int cursor_row) {
  std::string frame = "\x1b[0m\x1b[H\x1b[2J\x1b[?25l\x1b[0;37;40m";
  for (int row = 1; row <= kRows; ++row) {
    if (row > 1) frame += "\x1b[" + std::to_string(row) + ";1H";
    frame += std::string(kColumns, ' ');
  }
  return frame + "\x1b[" + std::to_string(cursor_row) + ";1H";
}

TEST(FrameWriterTest, AttributesMapPcColoursToAnsi) {
  using enum PcColour;
  struct Case {
    ColourAttribute attribute;  // background, foreground, blink bit
    bool blink_enabled;
    bool sixteen;
    const char* sequence;
  };
  const Case cases[] = {
      {{kBlack, kLightGrey}, true, true, "\x1b[0;37;40m"},  // drawn explicitly
      {{kRed, kLightGrey}, true, true, "\x1b[0;37;41m"},
      {{kBlue, kBrown}, true, true, "\x1b[0;33;44m"},
      {{kCyan, kYellow}, true, true, "\x1b[0;93;46m"},
      {{kBlack, kWhite}, true, false, "\x1b[0;1;37;40m"},  // bold on an 8-colour terminal
      // Bit 7 blinks while blinking is on, and is the bright background once off.
      {{kBlue, kBlack, true}, true, true, "\x1b[0;30;44;5m"},
      {{kBlue, kBlack, true}, false, true, "\x1b[0;30;104m"},
      {{kLightGrey, kBlack, true}, false, true, "\x1b[0;30;107m"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AttributeSequence(c.attribute, c.blink_enabled, c.sixteen), c.sequence)
        << int{c.attribute.byte()};
  }
}

TEST(FrameWriterTest, FirstFrameDrawsEveryCellThenOnlyChanges) {
  FrameWriter writer(Traits(false));
  Screen screen;
  screen.cursor_row = 18;
  // Without bce every blank is written: 25 rows of 80.
  EXPECT_EQ(Frame(writer, screen), BlankScreenFrame(18));
  EXPECT_EQ(Frame(writer, screen), "");

  screen.At(3, 10) = Cell{201, kLightGreyOnRed};
  EXPECT_EQ(Frame(writer, screen), "\x1b[3;10H\x1b[0;37;41m\xe2\x95\x94\x1b[18;1H");
}

TEST(FrameWriterTest, ErasesBlankRunsOnlyWithBackColourErase) {
  Screen screen;
  const Cell red_blank{' ', {PcColour::kRed, PcColour::kBlack}};
  for (int column = 1; column <= kColumns; ++column) screen.At(5, column) = red_blank;
  FrameWriter plain(Traits(false));
  FrameWriter with_bce(Traits(true));
  Frame(plain, Screen());
  Frame(with_bce, Screen());
  EXPECT_EQ(Frame(plain, screen), "\x1b[5;1H\x1b[0;30;41m" + std::string(kColumns, ' ') + "\x1b[1;1H");
  EXPECT_EQ(Frame(with_bce, screen), "\x1b[5;1H\x1b[0;30;41m\x1b[80X\x1b[1;1H");
}

TEST(FrameWriterTest, CursorShownOnlyWhileVisible) {
  FrameWriter writer(Traits(false));
  Screen screen;
  Frame(writer, screen);
  screen.cursor_visible = true;
  screen.cursor_column = 81;  // waits behind column 80: shown on it
  EXPECT_EQ(Frame(writer, screen), "\x1b[1;80H\x1b[?25h");
  screen.cursor_visible = false;
  EXPECT_EQ(Frame(writer, screen), "\x1b[?25l");
}

TEST(FrameWriterTest, SwitchingBlinkOffRedrawsEverything) {
  FrameWriter writer(Traits(false));
  Screen screen;
  Frame(writer, screen);
  screen.blink_enabled = false;
  EXPECT_EQ(Frame(writer, screen), BlankScreenFrame(1));
}

TEST(FrameWriterTest, WithoutColoursCellsThatDoNotLookLightGreyOnBlackAreReversed) {
  using enum PcColour;
  struct Case {
    Cell cell;
    bool blink_enabled;
    bool reversed;
  };
  const Case cases[] = {
      {{'A', kLightGreyOnBlack}, true, false},  // the program's text
      {{' ', kLightGreyOnRed}, true, true},     // the title box
      {{201, kLightGreyOnRed}, true, true},
      {{' ', {kBlack, kBlack}}, true, false},   // a black band: a blank shows only its background
      {{' ', {kBlue, kBlack}}, true, true},     // the effect's coloured bands
      {{' ', {kBlack, kBlack, true}}, false, true},  // bit 7 as the bright background (dark grey)
      {{' ', {kBlack, kBlack, true}}, true, false},  // bit 7 as blink, which is not shown
      {{'A', {kBlack, kWhite}}, true, true},    // a character in white
      {{'A', {kBlack, kBlack}}, true, true},    // or in black
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawnReversed(c.cell, c.blink_enabled), c.reversed)
        << int{c.cell.character} << " " << int{c.cell.attribute.byte()} << " " << c.blink_enabled;
  }
}

TEST(FrameWriterTest, WithoutColoursSendsNoColourSequence) {
  Screen screen;
  screen.cursor_row = 18;
  for (int column = 26; column <= 50; ++column) screen.At(1, column) = Cell{205, kLightGreyOnRed};
  for (const bool reverse_video : {true, false}) {
    SCOPED_TRACE(reverse_video ? "with reverse video" : "without");
    AnsiCapabilities traits = Traits(true);  // bce, which must not be used here
    traits.colours = false;
    traits.reverse_video = reverse_video;
    FrameWriter writer(traits);
    const std::string frame = Frame(writer, screen);
    EXPECT_EQ(frame.find("\x1b[0;3"), std::string::npos);
    EXPECT_EQ(frame.find("X"), std::string::npos);
    // Column 25's blank, then the box's first line.
    const std::string box = reverse_video ? " \x1b[0;7m\xe2\x95\x90" : " \xe2\x95\x90";
    EXPECT_NE(frame.find(box), std::string::npos);
    EXPECT_NE(frame.find("\x1b[0m "), std::string::npos);
    EXPECT_EQ(frame.find("\x1b[0;7m") != std::string::npos, reverse_video);
  }
}

}  // namespace

}  // namespace quantoramics
