#include "console/windows/key_records.h"

#include "console/pc_keys.h"

namespace quantoramics {

namespace {

// The editing key of a virtual key code, the numeric keypad's too (without
// Num Lock, which gives its digits as characters).
std::optional<EditingKey> EditingKeyOf(WORD virtual_key) {
  switch (virtual_key) {
    case VK_UP: return EditingKey::kUp;
    case VK_DOWN: return EditingKey::kDown;
    case VK_LEFT: return EditingKey::kLeft;
    case VK_RIGHT: return EditingKey::kRight;
    case VK_HOME: return EditingKey::kHome;
    case VK_END: return EditingKey::kEnd;
    case VK_PRIOR: return EditingKey::kPageUp;
    case VK_NEXT: return EditingKey::kPageDown;
    case VK_INSERT: return EditingKey::kInsert;
    case VK_DELETE: return EditingKey::kDelete;
    default: return std::nullopt;
  }
}

Modifiers ModifiersOf(DWORD state) {
  return Modifiers{
      .shift = (state & SHIFT_PRESSED) != 0,
      .alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0,
      .ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0,
  };
}

// AltGr reaches programs as right Alt with left Ctrl; it types a character.
bool IsAltGr(DWORD state) {
  return (state & RIGHT_ALT_PRESSED) != 0 && (state & LEFT_CTRL_PRESSED) != 0;
}

// The character that the key stands for when the record has none (Alt or
// Ctrl with a letter or digit, on consoles that give no character then).
std::optional<std::uint8_t> CharacterOfKey(WORD virtual_key) {
  if (virtual_key >= 'A' && virtual_key <= 'Z') return static_cast<std::uint8_t>(virtual_key);
  if (virtual_key >= '0' && virtual_key <= '9') return static_cast<std::uint8_t>(virtual_key);
  return std::nullopt;
}

}  // namespace

std::optional<Key> KeyFromRecord(const KEY_EVENT_RECORD& record, const CodePageGlyphs& glyphs) {
  if (!record.bKeyDown) return std::nullopt;
  const WORD virtual_key = record.wVirtualKeyCode;
  const DWORD state = record.dwControlKeyState;
  const Modifiers modifiers = ModifiersOf(state);
  const wchar_t typed = record.uChar.UnicodeChar;

  if (const std::optional<EditingKey> editing = EditingKeyOf(virtual_key)) {
    return EditingKeyWith(*editing, modifiers);
  }
  if (virtual_key >= VK_F1 && virtual_key <= VK_F12) {
    return FunctionKeyWith(virtual_key - VK_F1 + 1, modifiers);
  }
  if (virtual_key == VK_ESCAPE) return Key::Character(code::kEsc);
  if (virtual_key == VK_TAB && modifiers.shift && !modifiers.ctrl && !modifiers.alt) {
    return Key::Extended(scan::kShiftTab);
  }
  if (virtual_key == VK_SPACE && modifiers.ctrl && !modifiers.alt) {
    return Key::Extended(scan::kCtrlSpace);
  }

  if (modifiers.alt && !IsAltGr(state)) {
    std::optional<std::uint8_t> character;
    if (typed != 0) character = glyphs.CodeForTyped(typed);
    if (!character) character = CharacterOfKey(virtual_key);
    if (virtual_key == VK_BACK) character = code::kBackspace;
    if (virtual_key == VK_RETURN) character = code::kEnter;
    if (!character) return std::nullopt;
    return AltCharacterKey(*character);
  }
  if (typed != 0) {
    const std::optional<std::uint8_t> character = glyphs.CodeForTyped(typed);
    if (!character) return std::nullopt;
    return Key::Character(*character);
  }
  // Ctrl with a letter, on a console that gives no control character for it.
  if (modifiers.ctrl && virtual_key >= 'A' && virtual_key <= 'Z') {
    return Key::Character(static_cast<std::uint8_t>(virtual_key - 'A' + 1));
  }
  return std::nullopt;
}

}  // namespace quantoramics
