#include "console/ansi/key_decoder.h"

#include <optional>
#include <string_view>
#include <vector>

#include "console/ansi/glyph_table.h"

namespace quantoramics {

namespace {

constexpr char kEsc = static_cast<char>(code::kEsc);
constexpr unsigned char kDel = 127;  // what most terminals send for Backspace

// What one decoding step found at the start of the bytes: `length` bytes
// used (0: the bytes end inside a sequence) and the key they make, if any.
struct Step {
  std::size_t length = 0;
  std::optional<Key> key;
};

Step Incomplete() { return Step{}; }
Step Skip(std::size_t length) { return Step{length, std::nullopt}; }
Step Make(std::size_t length, Key key) { return Step{length, key}; }

// The PC scan codes of a key alone, with Shift, with Ctrl and with Alt.
struct ScanCodes {
  std::uint8_t plain, shift, ctrl, alt;
};

// The keys that a terminal reports with modifiers, each with its scan codes.
// Shift leaves the cursor keys as they are, as on the PC.
namespace named {
constexpr ScanCodes kUp{scan::kUp, scan::kUp, scan::kCtrlUp, scan::kAltUp};
constexpr ScanCodes kDown{scan::kDown, scan::kDown, scan::kCtrlDown, scan::kAltDown};
constexpr ScanCodes kRight{scan::kRight, scan::kRight, scan::kCtrlRight, scan::kAltRight};
constexpr ScanCodes kLeft{scan::kLeft, scan::kLeft, scan::kCtrlLeft, scan::kAltLeft};
constexpr ScanCodes kHome{scan::kHome, scan::kHome, scan::kCtrlHome, scan::kAltHome};
constexpr ScanCodes kEnd{scan::kEnd, scan::kEnd, scan::kCtrlEnd, scan::kAltEnd};
constexpr ScanCodes kPageUp{scan::kPageUp, scan::kPageUp, scan::kCtrlPageUp, scan::kAltPageUp};
constexpr ScanCodes kPageDown{scan::kPageDown, scan::kPageDown, scan::kCtrlPageDown,
                              scan::kAltPageDown};
constexpr ScanCodes kInsert{scan::kInsert, scan::kInsert, scan::kCtrlInsert, scan::kAltInsert};
constexpr ScanCodes kDelete{scan::kDelete, scan::kDelete, scan::kCtrlDelete, scan::kAltDelete};
}  // namespace named

// The PC scan codes of F1 to F12, alone, with Shift, Ctrl and Alt.
ScanCodes FunctionKeyScans(int number) {
  if (number == 11) return {scan::kF11, scan::kShiftF11, scan::kCtrlF11, scan::kAltF11};
  if (number == 12) return {scan::kF12, scan::kShiftF12, scan::kCtrlF12, scan::kAltF12};
  const auto offset = static_cast<std::uint8_t>(number - 1);
  return {static_cast<std::uint8_t>(scan::kF1 + offset),
          static_cast<std::uint8_t>(scan::kShiftF1 + offset),
          static_cast<std::uint8_t>(scan::kCtrlF1 + offset),
          static_cast<std::uint8_t>(scan::kAltF1 + offset)};
}

// A terminal's modifier parameter: 1 plus Shift 1, Alt 2, Ctrl 4.
Key WithModifier(ScanCodes scans, int modifier) {
  const int bits = modifier > 1 ? modifier - 1 : 0;
  if (bits & 4) return Key::Extended(scans.ctrl);
  if (bits & 2) return Key::Extended(scans.alt);
  if (bits & 1) return Key::Extended(scans.shift);
  return Key::Extended(scans.plain);
}

Key FunctionKey(int number, int modifier) {
  return WithModifier(FunctionKeyScans(number), modifier);
}

// Alt with a typed character, for the characters the PC has an Alt code for.
std::optional<Key> AltKey(unsigned char c) {
  // The letter rows of the keyboard, whose Alt scan codes run along them.
  static constexpr std::string_view kLetterRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr std::uint8_t kRowScans[] = {scan::kAltQ, scan::kAltA, scan::kAltZ};
  const unsigned char lower =
      (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
  for (int row = 0; row < 3; ++row) {
    const std::size_t at = kLetterRows[row].find(static_cast<char>(lower));
    if (at != std::string_view::npos) {
      return Key::Extended(static_cast<std::uint8_t>(kRowScans[row] + at));
    }
  }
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

// The numbers of a sequence's parameters, "1;5" giving 1 and 5; an empty
// parameter is 0. Sub-parameters after ":" are ignored.
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> numbers{0};
  bool in_sub_parameter = false;
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(0);
      in_sub_parameter = false;
    } else if (c == ':') {
      in_sub_parameter = true;
    } else if (c >= '0' && c <= '9' && !in_sub_parameter && numbers.back() < 10000) {
      numbers.back() = numbers.back() * 10 + (c - '0');
    }
  }
  return numbers;
}

// The key of "Esc [ number ~" (VT220 and xterm editing and function keys).
std::optional<Key> TildeKey(int number, int modifier) {
  switch (number) {
    case 1: case 7: return WithModifier(named::kHome, modifier);
    case 2: return WithModifier(named::kInsert, modifier);
    case 3: return WithModifier(named::kDelete, modifier);
    case 4: case 8: return WithModifier(named::kEnd, modifier);
    case 5: return WithModifier(named::kPageUp, modifier);
    case 6: return WithModifier(named::kPageDown, modifier);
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
    case 'A': return WithModifier(named::kUp, modifier);
    case 'B': return WithModifier(named::kDown, modifier);
    case 'C': return WithModifier(named::kRight, modifier);
    case 'D': return WithModifier(named::kLeft, modifier);
    case 'H': return WithModifier(named::kHome, modifier);
    case 'F': return WithModifier(named::kEnd, modifier);
    case 'P': case 'Q': case 'R': case 'S': return FunctionKey(final - 'P' + 1, modifier);
    default: return std::nullopt;
  }
}

// rxvt: "Esc [ a" to "d" are Shift with a cursor key, "Esc O a" to "d" Ctrl.
std::optional<Key> RxvtArrow(char final, int modifier) {
  if (final < 'a' || final > 'd') return std::nullopt;
  return LetterKey(static_cast<char>(final - 'a' + 'A'), modifier);
}

// A control sequence "Esc [ parameters final".
Step DecodeCsi(std::string_view bytes) {
  if (bytes.size() < 3) return Incomplete();
  if (bytes[2] == '[') {  // Linux console F1 to F5: "Esc [ [ A" to "E"
    if (bytes.size() < 4) return Incomplete();
    if (bytes[3] >= 'A' && bytes[3] <= 'E') return Make(4, FunctionKey(bytes[3] - 'A' + 1, 1));
    return Skip(4);
  }
  constexpr std::size_t kLongest = 32;
  std::size_t end = 2;
  while (end < bytes.size() && bytes[end] >= 0x30 && bytes[end] <= 0x3F) ++end;
  // rxvt ends Shift sequences with "$", which is otherwise an intermediate.
  while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x2F && bytes[end] != '$') {
    ++end;
  }
  if (end >= bytes.size()) return end > kLongest ? Skip(end) : Incomplete();
  const char final = bytes[end];
  if (final != '$' && (final < 0x40 || final > 0x7E)) return Skip(end);  // broken off
  const std::size_t length = end + 1;
  const std::vector<int> numbers = Parameters(bytes.substr(2, end - 2));
  const int modifier = numbers.size() > 1 ? numbers[1] : 1;
  std::optional<Key> key;
  switch (final) {
    case '~': key = TildeKey(numbers[0], modifier); break;
    case '^': key = TildeKey(numbers[0], 5); break;   // rxvt Ctrl
    case '$': key = TildeKey(numbers[0], 2); break;   // rxvt Shift
    case '@': key = TildeKey(numbers[0], 6); break;   // rxvt Ctrl+Shift
    case 'Z': key = Key::Extended(scan::kShiftTab); break;
    default: key = final >= 'a' ? RxvtArrow(final, 2) : LetterKey(final, modifier); break;
  }
  return key ? Make(length, *key) : Skip(length);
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

// A single-shift sequence "Esc O final", with an optional modifier digit in
// the manner of older xterms ("Esc O 5 P").
Step DecodeSs3(std::string_view bytes) {
  std::size_t end = 2;
  while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9' && end < 4) ++end;
  if (end >= bytes.size()) return Incomplete();
  const char final = bytes[end];
  const int modifier = end > 2 ? bytes[end - 1] - '0' : 1;
  std::optional<Key> key = LetterKey(final, modifier);
  if (!key) key = RxvtArrow(final, 5);
  if (!key) key = KeypadKey(final);
  return key ? Make(end + 1, *key) : Skip(end + 1);
}

// One UTF-8 character: the code page 437 code of its glyph, if it has one.
Step DecodeUtf8(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4) return Skip(1);
  char32_t code_point = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return Incomplete();
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return Skip(i);
    code_point = code_point << 6 | (next & 0x3F);
  }
  const std::optional<std::uint8_t> code = CodeForGlyph(code_point);
  return code ? Make(length, Key::Character(*code)) : Skip(length);
}

// One plain byte: a character, with Backspace as 8 and Ctrl+Space as the
// PC's code 0 and scan code 3.
Step DecodeByte(unsigned char c) {
  if (c == kDel) return Make(1, Key::Character(code::kBackspace));
  if (c == 0) return Make(1, Key::Extended(scan::kCtrlSpace));
  return Make(1, Key::Character(c));
}

// One step at the start of `bytes` (never empty).
Step DecodeOne(std::string_view bytes, bool utf8) {
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first != kEsc) {
    if (first < 0x80) return DecodeByte(first);
    return utf8 ? DecodeUtf8(bytes) : Skip(1);
  }
  if (bytes.size() < 2) return Incomplete();
  const auto second = static_cast<unsigned char>(bytes[1]);
  if (second == '[') return DecodeCsi(bytes);
  if (second == 'O') return DecodeSs3(bytes);
  if (std::optional<Key> alt = AltKey(second)) return Make(2, *alt);
  return Make(1, Key::Character(code::kEsc));  // Esc, then the next byte on its own
}

}  // namespace

std::chrono::milliseconds KeyDecoder::ExpiryWait() const {
  // 10 ms brings the next byte of a sequence over a link of 1200 baud.
  constexpr std::chrono::milliseconds kLoneEscapeWait(10);
  constexpr std::chrono::milliseconds kSequenceWait(25);
  return pending_.size() == 1 && pending_[0] == kEsc ? kLoneEscapeWait : kSequenceWait;
}

void KeyDecoder::Feed(std::string_view bytes, KeyQueue& queue) {
  pending_.append(bytes);
  DecodePending(queue);
}

void KeyDecoder::DecodePending(KeyQueue& queue) {
  std::size_t used = 0;
  while (used < pending_.size()) {
    const Step step = DecodeOne(std::string_view(pending_).substr(used), utf8_);
    if (step.length == 0) break;
    if (step.key) queue.push_back(*step.key);
    used += step.length;
  }
  pending_.erase(0, used);
}

void KeyDecoder::Expire(KeyQueue& queue) {
  while (!pending_.empty()) {
    if (pending_[0] != kEsc) {
      pending_.erase(0, 1);  // a UTF-8 character that never finished
    } else if (pending_.size() == 2 && AltKey(static_cast<unsigned char>(pending_[1]))) {
      queue.push_back(*AltKey(static_cast<unsigned char>(pending_[1])));
      pending_.clear();
    } else {
      queue.push_back(Key::Character(code::kEsc));
      pending_.erase(0, 1);
      // The rest are typed characters, not the body of a sequence.
      while (!pending_.empty() && pending_[0] != kEsc &&
             static_cast<unsigned char>(pending_[0]) < 0x80) {
        queue.push_back(DecodeByte(static_cast<unsigned char>(pending_[0])).key.value());
        pending_.erase(0, 1);
      }
    }
    DecodePending(queue);
  }
}

}  // namespace quantoramics
