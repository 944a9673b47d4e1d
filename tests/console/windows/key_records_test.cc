/*
 * Feeds hand-built Windows key events to KeyFromRecord and checks the PC key that comes back, then
 * checks the glyph table of code page 437 in both directions. A table of RecordCase rows drives
 * the first test: Press turns a row into a KEY_EVENT_RECORD, and KeyFromRecord, given a
 * CodePageGlyphs, answers with a key or with nothing. The glyph table has a part in both halves,
 * since a typed character outside ASCII becomes a key only if the code page has a glyph for it.
 */
#include "console/windows/key_records.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quantoramics {

namespace {

constexpr DWORD kShift = SHIFT_PRESSED;
constexpr DWORD kCtrl = LEFT_CTRL_PRESSED;
constexpr DWORD kRightCtrl = RIGHT_CTRL_PRESSED;
constexpr DWORD kAlt = LEFT_ALT_PRESSED;
// Windows reports AltGr as right Alt together with left Ctrl. The case that uses it expects the
// typed '@' itself, so this pair must not be taken for an Alt or a Ctrl combination.
constexpr DWORD kAltGr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;
constexpr DWORD kEnhanced = ENHANCED_KEY;

struct RecordCase {
  const char* name;
  WORD virtual_key;
  wchar_t typed;
  DWORD state;
  // Empty where the record must give no key at all, as for a modifier pressed alone or a character
  // the code page lacks.
  std::optional<Key> key;
};

// The braces zero the whole record first, so the fields left unset here, such as the scan code,
// are 0 and a result can come only from the virtual key, the character and the modifier state.
KEY_EVENT_RECORD Press(const RecordCase& record) {
  KEY_EVENT_RECORD event{};
  event.bKeyDown = TRUE;
  event.wRepeatCount = 1;
  event.wVirtualKeyCode = record.virtual_key;
  event.uChar.UnicodeChar = record.typed;
  event.dwControlKeyState = record.state;
  return event;
}

Key Char(std::uint8_t c) { return Key::Character(c); }
Key Ext(std::uint8_t s) { return Key::Extended(s); }

TEST(KeyRecordsTest, RecordsGiveTheKeysOfThePc) {
  // Sums such as kAltZ + 1 count along a keyboard row, not the alphabet: X is one after Z, and L
  // is eight after A (A S D F G H J K L). Where Ctrl and Alt are both down on End, the Ctrl code
  // wins.
  const std::vector<RecordCase> cases = {
      {"letter", 'A', L'a', 0, Char('a')},
      {"capital", 'A', L'A', kShift, Char('A')},
      {"digit", '7', L'7', 0, Char('7')},
      {"keypad digit", VK_NUMPAD7, L'7', NUMLOCK_ON, Char('7')},
      {"enter", VK_RETURN, L'\r', 0, Char(code::kEnter)},
      {"backspace", VK_BACK, L'\b', 0, Char(code::kBackspace)},
      {"backspace as DEL", VK_BACK, 127, 0, Char(code::kBackspace)},
      {"tab", VK_TAB, L'\t', 0, Char(code::kTab)},
      {"shift tab", VK_TAB, L'\t', kShift, Ext(scan::kShiftTab)},
      {"esc with its character", VK_ESCAPE, 27, 0, Char(code::kEsc)},
      {"esc without a character", VK_ESCAPE, 0, 0, Char(code::kEsc)},
      {"ctrl c as a key", 'C', 3, kCtrl, Char(code::kCtrlC)},
      {"ctrl r without a character", 'R', 0, kRightCtrl, Char(code::kCtrlR)},
      {"ctrl space", VK_SPACE, L' ', kCtrl, Ext(scan::kCtrlSpace)},
      {"code page glyph", 'E', L'\u00e9', 0, Char(130)},
      {"box drawing", 0, L'\u2550', 0, Char(205)},
      {"no glyph in the code page", 0, L'\u20ac', 0, std::nullopt},
      {"up", VK_UP, 0, kEnhanced, Ext(scan::kUp)},
      {"shift up", VK_UP, 0, kEnhanced | kShift, Ext(scan::kUp)},
      {"keypad home", VK_HOME, 0, 0, Ext(scan::kHome)},
      {"end", VK_END, 0, kEnhanced, Ext(scan::kEnd)},
      {"ctrl left", VK_LEFT, 0, kEnhanced | kCtrl, Ext(scan::kCtrlLeft)},
      {"ctrl right", VK_RIGHT, 0, kRightCtrl, Ext(scan::kCtrlRight)},
      {"alt down", VK_DOWN, 0, kAlt, Ext(scan::kAltDown)},
      {"ctrl alt end", VK_END, 0, kCtrl | kAlt, Ext(scan::kCtrlEnd)},
      {"page up", VK_PRIOR, 0, 0, Ext(scan::kPageUp)},
      {"ctrl page down", VK_NEXT, 0, kCtrl, Ext(scan::kCtrlPageDown)},
      {"insert", VK_INSERT, 0, 0, Ext(scan::kInsert)},
      {"delete", VK_DELETE, 0, 0, Ext(scan::kDelete)},
      {"ctrl delete", VK_DELETE, 0, kCtrl, Ext(scan::kCtrlDelete)},
      {"f1", VK_F1, 0, 0, Ext(scan::kF1)},
      {"f10", VK_F10, 0, 0, Ext(scan::kF10)},
      {"shift f3", VK_F3, 0, kShift, Ext(scan::kShiftF1 + 2)},
      {"ctrl f11", VK_F11, 0, kCtrl, Ext(scan::kCtrlF11)},
      {"alt f12", VK_F12, 0, kAlt, Ext(scan::kAltF12)},
      {"alt letter", 'X', L'x', kAlt, Ext(scan::kAltZ + 1)},
      {"alt capital", 'Q', L'Q', kAlt | kShift, Ext(scan::kAltQ)},
      {"alt letter without a character", 'L', 0, kAlt, Ext(scan::kAltA + 8)},
      {"alt digit", '0', L'0', kAlt, Ext(scan::kAlt0)},
      {"alt comma", VK_OEM_COMMA, L',', kAlt, Ext(scan::kAltComma)},
      {"alt enter", VK_RETURN, L'\r', kAlt, Ext(scan::kAltEnter)},
      {"alt backspace", VK_BACK, L'\b', kAlt, Ext(scan::kAltBackspace)},
      {"alt with no alt code", VK_OEM_PLUS, L'+', kAlt | kShift, std::nullopt},
      {"altgr types its character", 'Q', L'@', kAltGr, Char('@')},
      {"shift alone", VK_SHIFT, 0, kShift, std::nullopt},
      {"ctrl alone", VK_CONTROL, 0, kCtrl, std::nullopt},
      {"caps lock", VK_CAPITAL, 0, CAPSLOCK_ON, std::nullopt},
  };
  const CodePageGlyphs glyphs;
  for (const RecordCase& record : cases) {
    const std::optional<Key> key = KeyFromRecord(Press(record), glyphs);
    EXPECT_EQ(key.has_value(), record.key.has_value()) << record.name;
    // An empty optional must not be dereferenced. A mismatch has already been reported above, so
    // the loop just goes on to the next record.
    if (key && record.key) {
      EXPECT_EQ(key->character, record.key->character) << record.name;
      EXPECT_EQ(key->scan, record.key->scan) << record.name;
    }
  }
}

TEST(KeyRecordsTest, ReleasesGiveNoKey) {
  // The same event as the "letter" case, which gives 'a', so the cleared bKeyDown alone accounts
  // for the missing key. Press does not read the last field.
  KEY_EVENT_RECORD release = Press({"release", 'A', L'a', 0, std::nullopt});
  release.bKeyDown = FALSE;
  EXPECT_FALSE(KeyFromRecord(release, CodePageGlyphs()));
}

TEST(CodePageGlyphsTest, GlyphsAndTypedCharactersMatchCodePage437) {
  const CodePageGlyphs glyphs;
  // Code 0 shows the same blank as code 32, so a typed blank can stand for only one of them; the
  // loop below therefore starts at 1.
  EXPECT_EQ(glyphs.Glyph(0), L' ');
  EXPECT_EQ(glyphs.Glyph(1), L'\u263a');
  EXPECT_EQ(glyphs.Glyph('A'), L'A');
  EXPECT_EQ(glyphs.Glyph(127), L'\u2302');
  EXPECT_EQ(glyphs.Glyph(201), L'\u2554');
  EXPECT_EQ(glyphs.Glyph(219), L'\u2588');
  // Every glyph but the blank of code 0 types its own code back.
  for (int code = 1; code < 256; ++code) {
    if (code < 32 || code == 127) continue;  // typed, these are control codes
    // As each code tested here must come back unchanged, no two of them may share a glyph.
    EXPECT_EQ(glyphs.CodeForTyped(glyphs.Glyph(static_cast<std::uint8_t>(code))), code) << code;
  }
}

}  // namespace

}  // namespace quantoramics
