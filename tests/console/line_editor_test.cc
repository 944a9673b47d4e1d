/*
 * Runs EditLine on scripted keys and checks the line it returns, the screen row it leaves, the
 * bells rung and whether the cursor is visible. A ScriptedHost is given its whole script first,
 * then a TextConsole is built on it, and EditLine takes the keys through that console until Enter
 * returns the line or Ctrl+C throws ProgramEnd. Every script therefore has to end in one of these
 * two keys.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/scripted_host.h"
#include "arithmetic/error_code.h"
#include "support/screen_rows.h"

namespace quantoramics {

namespace {

const Key kLeft = Key::Extended(scan::kLeft), kRight = Key::Extended(scan::kRight),
          kHome = Key::Extended(scan::kHome), kEnd = Key::Extended(scan::kEnd),
          kIns = Key::Extended(scan::kInsert), kDel = Key::Extended(scan::kDelete),
          kCtrlLeft = Key::Extended(scan::kCtrlLeft),
          kCtrlRight = Key::Extended(scan::kCtrlRight),
          kCtrlEnd = Key::Extended(scan::kCtrlEnd), kF1 = Key::Extended(scan::kF1),
          kF12 = Key::Extended(scan::kF12), kUp = Key::Extended(scan::kUp);

// One step of a key script: typed characters or one key.
struct Step {
  // Empty characters mark a step that is a key press, so a step made from an empty string would be
  // taken for a key.
  std::string characters;
  Key key;
  // The constructors are implicit so that one braced list can mix strings and keys, as in {"abc",
  // kHome, "X"}.
  Step(const char* text) : characters(text) {}  // NOLINT: a script reads best this way
  Step(Key k) : key(k) {}                       // NOLINT
};

struct EditCase {
  const char* name;
  std::vector<Step> steps;
  std::string line;
  int bells = 0;
};

// Each case starts on a fresh console, so insert mode or text left by one script can't reach the
// next. Control characters inside the strings are commands too: "\x08" deletes backwards and
// "\x0b" goes to the start of the line. A tab fills up to the next multiple of eight: after "ab"
// it adds six blanks, after "abcdefgh" eight.
TEST(LineEditorTest, KeysEditTheLine) {
  const EditCase cases[] = {
      {"overwrite", {"abc", kHome, "X"}, "Xbc"},
      {"insert", {"abc", kHome, kIns, "XY"}, "XYabc"},
      {"insert ends on a cursor key", {"abc", kHome, kIns, "X", kRight, "Y"}, "XaYc"},
      {"insert survives backspace", {"abc", kHome, kIns, "Z", "\x08", "2"}, "2abc"},
      {"backspace", {"abc", "\x08"}, "ab"},
      {"backspace at start deletes under cursor", {"abc", kHome, "\x08"}, "bc"},
      {"ctrl h", {"abc", kLeft, "\x08"}, "ac"},
      {"delete", {"abc", kHome, kDel}, "bc"},
      {"delete at end", {"abc", kDel}, "abc"},
      {"esc erases", {"abc", "\x1b", "z"}, "z"},
      {"ctrl u erases", {"abc", "\x15"}, ""},
      {"left at start", {"a", kLeft, kLeft, "b"}, "b"},
      {"right at end adds a blank", {"a", kRight, "b"}, "a b"},
      {"end", {"abc", kHome, kEnd, "d"}, "abcd"},
      {"ctrl k and ctrl n", {"abc", "\x0b", "X", "\x0e", "Y"}, "XbcY"},
      {"word left", {"one two", kCtrlLeft, "X"}, "one Xwo"},
      {"word left over punctuation", {"ab, cd", kCtrlLeft, kCtrlLeft, "X"}, "Xb, cd"},
      {"word right", {"one two", kHome, kCtrlRight, "X"}, "one Xwo"},
      {"word right at last word", {"one", kHome, "\x06", "X"}, "oneX"},
      {"ctrl b", {"one two", "\x02", "X"}, "one Xwo"},
      {"ctrl end", {"abcdef", kHome, kRight, kRight, kCtrlEnd}, "ab"},
      {"ctrl e", {"abcdef", kLeft, "\x05"}, "abcde"},
      {"tab", {"ab\tc"}, "ab      c"},
      {"tab at a multiple of eight", {"abcdefgh\tc"}, "abcdefgh        c"},
      {"tab inserts in insert mode", {"abc", kHome, kIns, "\t"}, "        abc"},
      {"ctrl r", {"abc", kHome, "\x12", "X"}, "Xabc"},
      {"ctrl j and function keys ignored", {"a", "\n", kF1, kF12, "b"}, "ab"},
      {"ctrl t keeps insert mode", {"abc", kHome, kIns, "\x14", "X"}, "Xabc"},
      {"stored control characters", {"\x01\x04\x1a"}, "\x01\x04\x1a"},
      {"other keys ring the bell", {"a", kUp, "\x07", "\x0c", "b"}, "ab", 3},
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    for (const Step& step : c.steps) {
      if (step.characters.empty()) {
        host.Press(step.key);
      } else {
        host.Type(step.characters);
      }
    }
    // Enter ends every script, whatever its last step was, and isn't part of the returned line.
    host.Type("\r");
    TextConsole console(host);
    EXPECT_EQ(EditLine(console), c.line) << c.name;
    // No prompt is printed, so the line starts in column 1 and the whole row must equal it. This
    // catches an edit that changes the line but not the screen.
    EXPECT_EQ(RowText(console, 1), c.line) << c.name;
    EXPECT_EQ(host.bells(), c.bells) << c.name;
    EXPECT_FALSE(console.screen().cursor_visible) << c.name;
  }
}

TEST(LineEditorTest, FullLineRingsTheBellAndDropsTheKey) {
  ScriptedHost host;
  // The line holds 255 characters. "b", "c" and the right arrow, which at the end of a line would
  // add a blank, are each refused with a bell, which makes three.
  host.Type(std::string(255, 'a') + "bc").Press(kRight).Type("\r");
  TextConsole console(host);
  EXPECT_EQ(EditLine(console), std::string(255, 'a'));
  EXPECT_EQ(host.bells(), 3);
}

TEST(LineEditorTest, LongLineWrapsAndScrollsFromTheLastRow) {
  ScriptedHost host;
  host.Type(std::string(85, 'q') + "\r");
  TextConsole console(host);
  // Row 24 is the last one. The prompt takes two of its 80 columns, so 78 of the 85 characters fit
  // beside it and 7 wrap. The wrap scrolls the screen by one row, which moves the prompt to row 23
  // and leaves the cursor in column 8 of row 24, just behind the text.
  console.MoveCursor(24, 1);
  console.PrintText("? ");
  EXPECT_EQ(EditLine(console), std::string(85, 'q'));
  EXPECT_EQ(RowText(console, 23), "? " + std::string(78, 'q'));
  EXPECT_EQ(RowText(console, 24), std::string(7, 'q'));
  EXPECT_EQ(console.cursor_row(), 24);
  EXPECT_EQ(console.cursor_column(), 8);
}

TEST(LineEditorTest, ShorterLineBlanksWhatItNoLongerCovers) {
  ScriptedHost host;
  // Ctrl+End at the start of the line empties it, so the cells that held "bcdef" have to be
  // blanked, or they would still stand behind the "x".
  host.Type("abcdef").Press(kHome).Press(kCtrlEnd).Type("x\r");
  TextConsole console(host);
  EXPECT_EQ(EditLine(console), "x");
  EXPECT_EQ(RowText(console, 1), "x");
}

// Records, at every key wait, whether the screen shown had its cursor on.
class CursorWatchingHost : public ScriptedHost {
 public:
  void AwaitKey(const Screen& screen, KeyQueue& queue,
                std::optional<Clock::time_point> deadline) override {
    // The state is noted before the base class supplies the next key, so each entry tells what was
    // on the screen while the program waited.
    shown.push_back(screen.cursor_visible);
    ScriptedHost::AwaitKey(screen, queue, deadline);
  }
  std::vector<bool> shown;
};

// Each key of the script comes to a wait of its own: a key wait before the
// line, three while it is typed ("1", "2", Enter), one after it; then a line
// ended by Ctrl+C, which ends the program with the cursor hidden again.
TEST(LineEditorTest, CursorIsShownOnlyWhileALineIsTyped) {
  CursorWatchingHost host;
  // Idle(1) between the keys keeps them from arriving together. Without it one wait could take
  // several keys, and the list of recorded waits would be shorter.
  host.Type("a").Idle(1).Type("1").Idle(1).Type("2").Idle(1).Type("\r").Idle(1).Type("b");
  host.Idle(1).Type("3").Idle(1).Type("\x03");
  TextConsole console(host);
  console.WaitForKey();
  console.PrintText("? ");
  EXPECT_EQ(EditLine(console), "12");
  EXPECT_FALSE(console.screen().cursor_visible);
  console.WaitForKey();
  // The exception leaves EditLine by another way than Enter does, so hiding the cursor has to work
  // on that way as well.
  EXPECT_THROW(EditLine(console), ProgramEnd);
  EXPECT_FALSE(console.screen().cursor_visible);
  EXPECT_EQ(host.shown, (std::vector<bool>{false, true, true, true, false, true, true}));
}

TEST(LineEditorTest, CtrlCWritesBreakAtTheEndOfTheLineAndEndsTheProgram) {
  ScriptedHost host;
  // Home puts the cursor on the "1", so *Break* would overwrite the digits if it were written at
  // the cursor and not behind the line.
  host.Type("12345").Press(kHome).Type("\x03");
  TextConsole console(host);
  console.PrintText("? ");
  // The exception is caught by hand because its status is checked too. Reaching ADD_FAILURE means
  // that EditLine returned normally.
  try {
    EditLine(console);
    ADD_FAILURE() << "the program did not end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_EQ(RowText(console, 1), "? 12345*Break*");
}

}  // namespace

}  // namespace quantoramics
