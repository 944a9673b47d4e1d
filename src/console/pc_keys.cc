/*
 * Turns a key and its held modifiers into one PC scan code, wrapped by Key::Extended. Editing keys
 * look their four codes up in a table and function keys compute theirs; both then pass through one
 * shared choice among the four. Alt with a typed character takes its own path, through the
 * keyboard's letter rows, a digit range and a switch, and may end without a key. No state is kept
 * between calls.
 */
#include "console/pc_keys.h"

#include <string_view>

namespace quantoramics {

namespace {

constexpr unsigned char kDel = 127;  // what most terminals send for Backspace

// The PC scan codes of a key alone, with Shift, with Ctrl and with Alt.
struct ScanCodes {
  std::uint8_t plain, shift, ctrl, alt;
};

// Indexed by EditingKey. Shift leaves the cursor keys as they are, as on
// the PC.
constexpr ScanCodes kEditingScans[] = {
    {scan::kUp, scan::kUp, scan::kCtrlUp, scan::kAltUp},
    {scan::kDown, scan::kDown, scan::kCtrlDown, scan::kAltDown},
    {scan::kLeft, scan::kLeft, scan::kCtrlLeft, scan::kAltLeft},
    {scan::kRight, scan::kRight, scan::kCtrlRight, scan::kAltRight},
    {scan::kHome, scan::kHome, scan::kCtrlHome, scan::kAltHome},
    {scan::kEnd, scan::kEnd, scan::kCtrlEnd, scan::kAltEnd},
    {scan::kPageUp, scan::kPageUp, scan::kCtrlPageUp, scan::kAltPageUp},
    {scan::kPageDown, scan::kPageDown, scan::kCtrlPageDown, scan::kAltPageDown},
    {scan::kInsert, scan::kInsert, scan::kCtrlInsert, scan::kAltInsert},
    {scan::kDelete, scan::kDelete, scan::kCtrlDelete, scan::kAltDelete},
};

Key WithModifiers(ScanCodes scans, Modifiers modifiers) {
  // The first modifier found in this order decides alone: Ctrl with Shift gives the plain Ctrl
  // code.
  if (modifiers.ctrl) return Key::Extended(scans.ctrl);
  if (modifiers.alt) return Key::Extended(scans.alt);
  if (modifiers.shift) return Key::Extended(scans.shift);
  return Key::Extended(scans.plain);
}

// The PC scan codes of F1 to F12, alone, with Shift, Ctrl and Alt.
ScanCodes FunctionKeyScans(int number) {
  // F11 and F12 have codes of their own, outside the runs that start at F1.
  if (number == 11) return {scan::kF11, scan::kShiftF11, scan::kCtrlF11, scan::kAltF11};
  if (number == 12) return {scan::kF12, scan::kShiftF12, scan::kCtrlF12, scan::kAltF12};
  // Each of the four runs is consecutive from F1 to F10: number 3 gives offset 2, so kF1 + 2 alone
  // and kCtrlF1 + 2 with Ctrl. The number is not checked here.
  const auto offset = static_cast<std::uint8_t>(number - 1);
  return {static_cast<std::uint8_t>(scan::kF1 + offset),
          static_cast<std::uint8_t>(scan::kShiftF1 + offset),
          static_cast<std::uint8_t>(scan::kCtrlF1 + offset),
          static_cast<std::uint8_t>(scan::kAltF1 + offset)};
}

}  // namespace

Key EditingKeyWith(EditingKey key, Modifiers modifiers) {
  // The key's value is the row index, so the table must keep the order of EditingKey.
  return WithModifiers(kEditingScans[static_cast<int>(key)], modifiers);
}

Key FunctionKeyWith(int number, Modifiers modifiers) {
  return WithModifiers(FunctionKeyScans(number), modifiers);
}

std::optional<Key> AltCharacterKey(unsigned char c) {
  // The letter rows of the keyboard, whose Alt scan codes run along them.
  static constexpr std::string_view kLetterRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr std::uint8_t kRowScans[] = {scan::kAltQ, scan::kAltA, scan::kAltZ};
  const unsigned char lower =
      (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
  for (int row = 0; row < 3; ++row) {
    const std::size_t at = kLetterRows[row].find(static_cast<char>(lower));
    if (at != std::string_view::npos) {
      // 'W' is folded to 'w', found at index 1 of the first row, and gives kAltQ + 1.
      return Key::Extended(static_cast<std::uint8_t>(kRowScans[row] + at));
    }
  }
  // '3' gives kAlt1 + 2. '0' stands before '1' in the character set, so it needs its own case
  // below.
  if (c >= '1' && c <= '9') return Key::Extended(static_cast<std::uint8_t>(scan::kAlt1 + c - '1'));
  switch (c) {
    case '0': return Key::Extended(scan::kAlt0);
    case '-': return Key::Extended(scan::kAltMinus);
    case '=': return Key::Extended(scan::kAltEquals);
    case '[': return Key::Extended(scan::kAltLeftBracket);
    case ']': return Key::Extended(scan::kAltRightBracket);
    case ';': return Key::Extended(scan::kAltSemicolon);
    case '\'': return Key::Extended(scan::kAltApostrophe);
    case '`': return Key::Extended(scan::kAltBackquote);
    case '\\': return Key::Extended(scan::kAltBackslash);
    case ',': return Key::Extended(scan::kAltComma);
    case '.': return Key::Extended(scan::kAltPeriod);
    case '/': return Key::Extended(scan::kAltSlash);
    case code::kBackspace:
    case kDel: return Key::Extended(scan::kAltBackspace);
    case code::kEnter: return Key::Extended(scan::kAltEnter);
    default: return std::nullopt;
  }
}

}  // namespace quantoramics
