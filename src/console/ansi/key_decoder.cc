#include "console/ansi/key_decoder.h"

#include <optional>
#include <string_view>

#include "console/ansi/glyph_table.h"
#include "console/pc_keys.h"

namespace quantoramics {

namespace {

constexpr unsigned char kDel = 127;  // what most terminals send for Backspace

// A terminal's modifier parameter: 1 plus Shift 1, Alt 2, Ctrl 4.
Modifiers TerminalModifiers(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return Modifiers{.shift = (bits & 1) != 0, .alt = (bits & 2) != 0, .ctrl = (bits & 4) != 0};
}

Key WithModifier(EditingKey key, int modifier) {
  return EditingKeyWith(key, TerminalModifiers(modifier));
}

Key FunctionKey(int number, int modifier) {
  return FunctionKeyWith(number, TerminalModifiers(modifier));
}

std::optional<Key> AltKey(unsigned char c) { return AltCharacterKey(c); }

// The key of "Esc [ number ~" (VT220 and xterm editing and function keys).
std::optional<Key> TildeKey(int number, int modifier) {
  switch (number) {
    case 1: case 7: return WithModifier(EditingKey::kHome, modifier);
    case 2: return WithModifier(EditingKey::kInsert, modifier);
    case 3: return WithModifier(EditingKey::kDelete, modifier);
    case 4: case 8: return WithModifier(EditingKey::kEnd, modifier);
    case 5: return WithModifier(EditingKey::kPageUp, modifier);
    case 6: return WithModifier(EditingKey::kPageDown, modifier);
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(number - 10, modifier);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(number - 11, modifier);
    case 23: case 24: return FunctionKey(number - 12, modifier);
    default: return std::nullopt;
  }
}

// The key of a cursor or function key named by its final letter, as in
// "Esc [ A", "Esc O P" or "Esc [ 1 ; 5 C".
std::optional<Key> LetterKey(char final, int modifier) {
  switch (final) {
    case 'A': return WithModifier(EditingKey::kUp, modifier);
    case 'B': return WithModifier(EditingKey::kDown, modifier);
    case 'C': return WithModifier(EditingKey::kRight, modifier);
    case 'D': return WithModifier(EditingKey::kLeft, modifier);
    case 'H': return WithModifier(EditingKey::kHome, modifier);
    case 'F': return WithModifier(EditingKey::kEnd, modifier);
    case 'P': case 'Q': case 'R': case 'S': return FunctionKey(final - 'P' + 1, modifier);
    default: return std::nullopt;
  }
}

// rxvt: "Esc [ a" to "d" are Shift with a cursor key, "Esc O a" to "d" Ctrl.
std::optional<Key> RxvtArrow(char final, int modifier) {
  if (final < 'a' || final > 'd') return std::nullopt;
  return LetterKey(static_cast<char>(final - 'a' + 'A'), modifier);
}

// The keypad in application mode: "Esc O M" is Enter, "Esc O j" to "y" the
// operator and digit keys.
std::optional<Key> KeypadKey(char final) {
  if (final == 'M') return Key::Character(code::kEnter);
  static constexpr char kKeypad[] = "*+,-./0123456789";
  if (final >= 'j' && final <= 'y') return Key::Character(kKeypad[final - 'j']);
  if (final == 'X') return Key::Character('=');
  return std::nullopt;
}

// One plain byte: a character, with Backspace as 8 and Ctrl+Space as the
// PC's code 0 and scan code 3.
Key ByteKey(unsigned char c) {
  if (c == kDel) return Key::Character(code::kBackspace);
  if (c == 0) return Key::Extended(scan::kCtrlSpace);
  return Key::Character(c);
}

constexpr unsigned char kEscape = code::kEsc;
constexpr unsigned char kCan = 0x18;
constexpr unsigned char kSub = 0x1A;
constexpr unsigned char kBel = 0x07;

bool IsControl(unsigned char byte) { return byte < 0x20; }
bool IsIntermediate(unsigned char byte) { return byte >= 0x20 && byte <= 0x2F; }
bool IsParameter(unsigned char byte) { return byte >= 0x30 && byte <= 0x3F; }
bool IsFinal(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }

// Esc and one byte: the Alt key where the PC has one, else Esc and the
// byte's own key.
void AppendEscapeAnd(unsigned char byte, KeyQueue& queue) {
  if (std::optional<Key> alt = AltKey(byte)) {
    queue.push_back(*alt);
  } else {
    queue.push_back(Key::Character(code::kEsc));
    queue.push_back(ByteKey(byte));
  }
}

}  // namespace

std::chrono::milliseconds KeyDecoder::ExpiryWait() const {
  // 10 ms brings the next byte of a sequence over a link of 1200 baud.
  constexpr std::chrono::milliseconds kLoneEscapeWait(10);
  constexpr std::chrono::milliseconds kSequenceWait(25);
  return state_ == State::kEscape ? kLoneEscapeWait : kSequenceWait;
}

void KeyDecoder::Feed(std::string_view bytes, KeyQueue& queue) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    while (!Take(byte, queue)) {
    }
  }
}

void KeyDecoder::Expire(KeyQueue& queue) {
  if (state_ == State::kEscape) {
    queue.push_back(Key::Character(code::kEsc));
  } else if (after_escape_ == 1 &&
             (state_ == State::kCsiEntry || state_ == State::kSs3 ||
              state_ == State::kString || state_ == State::kEscapeIntermediate)) {
    // Only the byte after Esc came: Alt with a key ("Esc [" is Alt+[),
    // not the start of a sequence.
    AppendEscapeAnd(introducer_, queue);
  }
  Enter(State::kGround);
}

void KeyDecoder::Enter(State state) { state_ = state; }

bool KeyDecoder::Take(unsigned char byte, KeyQueue& queue) {
  if (state_ != State::kGround && state_ != State::kUtf8 && state_ != State::kEscape &&
      after_escape_ < 2) {
    ++after_escape_;
  }
  switch (state_) {
    case State::kGround: return TakeGround(byte, queue);
    case State::kEscape: return TakeEscape(byte, queue);
    case State::kUtf8: return TakeUtf8(byte, queue);
    case State::kSs3: return TakeSs3(byte, queue);
    case State::kEscapeIntermediate:
      if (IsControl(byte)) {
        TakeControlInSequence(byte, queue);
      } else if (byte >= 0x30 && byte <= 0x7E) {
        Enter(State::kGround);  // a complete escape sequence, no key
      }
      return true;  // intermediates, DEL and bytes above 127 go on
    case State::kCsiEntry:
    case State::kCsiParameter:
    case State::kCsiIntermediate:
    case State::kCsiIgnore: return TakeCsi(byte, queue);
    case State::kLinuxFunction:
      if (byte == kEscape || byte == kCan || byte == kSub) {
        Enter(State::kGround);
        return false;
      }
      if (byte >= 'A' && byte <= 'E') queue.push_back(FunctionKey(byte - 'A' + 1, 1));
      Enter(State::kGround);
      return true;
    case State::kMouse:
      if (--mouse_bytes_ == 0) Enter(State::kGround);
      return true;
    case State::kString:
      if (byte == kBel) {
        Enter(State::kGround);
      } else if (byte == kEscape) {
        Enter(State::kStringEscape);
      } else if (byte == kCan || byte == kSub) {
        Enter(State::kGround);
        return false;
      }
      return true;
    case State::kStringEscape:
      if (byte == '\\') {  // ST: the string is complete
        Enter(State::kGround);
        return true;
      }
      // The string was broken off by a new escape sequence.
      BeginEscape();
      return false;
  }
  return true;
}

bool KeyDecoder::TakeGround(unsigned char byte, KeyQueue& queue) {
  if (byte == kEscape) {
    BeginEscape();
  } else if (byte < 0x80) {
    queue.push_back(ByteKey(byte));
  } else if (utf8_) {
    // The lead byte sets how many continuation bytes follow and the range
    // of the first, which rules out overlong forms, surrogates and code
    // points above U+10FFFF; other leads are no characters.
    utf8_lowest_ = 0x80;
    utf8_highest_ = 0xBF;
    if (byte >= 0xC2 && byte <= 0xDF) {
      utf8_remaining_ = 1;
      code_point_ = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      utf8_remaining_ = 2;
      code_point_ = byte & 0x0F;
      if (byte == 0xE0) utf8_lowest_ = 0xA0;
      if (byte == 0xED) utf8_highest_ = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      utf8_remaining_ = 3;
      code_point_ = byte & 0x07;
      if (byte == 0xF0) utf8_lowest_ = 0x90;
      if (byte == 0xF4) utf8_highest_ = 0x8F;
    } else {
      return true;  // a continuation byte or a lead that UTF-8 never uses
    }
    Enter(State::kUtf8);
  }
  return true;
}

bool KeyDecoder::TakeUtf8(unsigned char byte, KeyQueue& queue) {
  if (byte < utf8_lowest_ || byte > utf8_highest_) {
    Enter(State::kGround);  // the character is broken: dropped, and the byte
    return false;           // taken on its own
  }
  code_point_ = code_point_ << 6 | (byte & 0x3F);
  utf8_lowest_ = 0x80;
  utf8_highest_ = 0xBF;
  if (--utf8_remaining_ > 0) return true;
  if (const std::optional<std::uint8_t> code = CodeForGlyph(code_point_)) {
    queue.push_back(Key::Character(*code));
  }
  Enter(State::kGround);
  return true;
}

void KeyDecoder::BeginEscape() {
  after_escape_ = 0;
  Enter(State::kEscape);
}

bool KeyDecoder::TakeEscape(unsigned char byte, KeyQueue& queue) {
  after_escape_ = 1;
  introducer_ = byte;
  switch (byte) {
    case '[': BeginCsi(); return true;
    case 'O':
      ss3_digits_ = 0;
      ss3_modifier_ = 1;
      Enter(State::kSs3);
      return true;
    case ']': case 'P': case 'X': case '^': case '_':
      Enter(State::kString);
      return true;
    case kEscape:
      queue.push_back(Key::Character(code::kEsc));  // Esc, and a new sequence begins
      BeginEscape();
      return true;
    default: break;
  }
  if (IsIntermediate(byte)) {
    Enter(State::kEscapeIntermediate);
    return true;
  }
  if (byte >= 0x30 && byte <= 0x7F) {  // Alt with a character or Backspace
    AppendEscapeAnd(byte, queue);
    Enter(State::kGround);
    return true;
  }
  // A control or a byte above 127 after Esc: Alt with Enter or Backspace,
  // or else the Esc key, and the byte on its own.
  Enter(State::kGround);
  if (std::optional<Key> alt = AltKey(byte)) {
    queue.push_back(*alt);
    return true;
  }
  queue.push_back(Key::Character(code::kEsc));
  return false;
}

void KeyDecoder::TakeControlInSequence(unsigned char byte, KeyQueue& queue) {
  after_escape_ = 2;  // no longer just the byte after Esc
  if (byte == kEscape) {
    BeginEscape();
    return;
  }
  if (byte == kCan || byte == kSub) Enter(State::kGround);
  queue.push_back(ByteKey(byte));
}

void KeyDecoder::BeginCsi() {
  parameters_[0] = 0;
  parameter_count_ = 1;
  too_many_parameters_ = false;
  in_sub_parameter_ = false;
  private_marker_ = false;
  Enter(State::kCsiEntry);
}

void KeyDecoder::CollectParameter(unsigned char byte) {
  if (byte == ';') {
    in_sub_parameter_ = false;
    if (parameter_count_ < kMostParameters) {
      parameters_[parameter_count_++] = 0;
    } else {
      too_many_parameters_ = true;
    }
  } else if (byte == ':') {
    in_sub_parameter_ = true;  // sub-parameters are ignored
  } else if (!in_sub_parameter_) {
    int& number = parameters_[parameter_count_ - 1];
    if (number < 10000) number = number * 10 + (byte - '0');
  }
}

bool KeyDecoder::TakeCsi(unsigned char byte, KeyQueue& queue) {
  if (IsControl(byte)) {
    TakeControlInSequence(byte, queue);
    return true;
  }
  if (byte >= 0x7F) return true;  // DEL and bytes above 127 are ignored
  if (IsFinal(byte)) {
    const State state = state_;
    Enter(State::kGround);
    if (state == State::kCsiEntry && byte == '[') {
      Enter(State::kLinuxFunction);
    } else if (state == State::kCsiEntry || state == State::kCsiParameter) {
      DispatchCsi(byte, queue);  // with intermediates or malformed: no key
    }
    return true;
  }
  switch (state_) {
    case State::kCsiEntry:
      if (byte >= 0x3C && byte <= 0x3F) {
        private_marker_ = true;  // "<", "=", ">" or "?": a report, no key
        Enter(State::kCsiParameter);
        return true;
      }
      [[fallthrough]];
    case State::kCsiParameter:
      if (IsParameter(byte)) {
        if (byte >= 0x3C) {
          Enter(State::kCsiIgnore);
        } else {
          CollectParameter(byte);
          Enter(State::kCsiParameter);
        }
        return true;
      }
      // rxvt ends its Shift sequences with "$" after a lone number, where
      // "$" would otherwise begin the intermediates.
      if (byte == '$' && !private_marker_ && parameter_count_ == 1 && parameters_[0] > 0) {
        Enter(State::kGround);
        DispatchCsi(byte, queue);
        return true;
      }
      Enter(State::kCsiIntermediate);
      return true;
    case State::kCsiIntermediate:
      if (IsParameter(byte)) Enter(State::kCsiIgnore);
      return true;
    default: return true;  // kCsiIgnore: everything up to the final byte
  }
}

void KeyDecoder::DispatchCsi(unsigned char final, KeyQueue& queue) {
  // Only control sequences without intermediates (but rxvt's "$") and
  // without a private marker are keys, with at most two parameters: the
  // key's number and the modifiers.
  if (private_marker_ || too_many_parameters_ || parameter_count_ > 2) return;
  if (final == 'M' && parameter_count_ == 1 && parameters_[0] == 0) {
    // An X10 mouse report: "Esc [ M" and three bytes, any at all.
    mouse_bytes_ = 3;
    Enter(State::kMouse);
    return;
  }
  const int number = parameters_[0];
  const int modifier = parameter_count_ > 1 ? parameters_[1] : 1;
  if (modifier > 16) return;  // no such modifiers: not a key
  std::optional<Key> key;
  switch (final) {
    case '~': key = TildeKey(number, modifier); break;
    case '^': key = TildeKey(number, 5); break;   // rxvt Ctrl
    case '$': key = TildeKey(number, 2); break;   // rxvt Shift
    case '@': key = TildeKey(number, 6); break;   // rxvt Ctrl+Shift
    case 'Z': key = Key::Extended(scan::kShiftTab); break;
    default:
      // A cursor or function key named by a letter has the number 1 or
      // none; other numbers are reports ("Esc [ 12 ; 40 R", where the
      // cursor is).
      if (number > 1) break;
      key = final >= 'a' ? RxvtArrow(static_cast<char>(final), 2)
                         : LetterKey(static_cast<char>(final), modifier);
      break;
  }
  if (key) queue.push_back(*key);
}

bool KeyDecoder::TakeSs3(unsigned char byte, KeyQueue& queue) {
  if (IsControl(byte)) {
    TakeControlInSequence(byte, queue);
    return true;
  }
  if (byte >= 0x7F) return true;
  // Older xterms put a modifier digit before the final ("Esc O 5 P").
  if (byte >= '0' && byte <= '9' && ss3_digits_ < 2) {
    ++ss3_digits_;
    ss3_modifier_ = byte - '0';
    return true;
  }
  const char final = static_cast<char>(byte);
  std::optional<Key> key = LetterKey(final, ss3_modifier_);
  if (!key) key = RxvtArrow(final, 5);
  if (!key) key = KeypadKey(final);
  if (key) queue.push_back(*key);
  Enter(State::kGround);
  return true;
}

}  // namespace quantoramics
