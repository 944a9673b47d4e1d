// One key from the keyboard queue and the text by which it is reported.
#ifndef QUANTORAMICS_CONSOLE_KEY_TEXT_H_
#define QUANTORAMICS_CONSOLE_KEY_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace quantoramics {

// A key as the keyboard queue holds it: a character code (0 for a key that
// has none) and a PC keyboard scan code.
struct Key {
  std::uint8_t character = 0;
  std::uint8_t scan = 0;

  // A key with a character code (Enter is 13, Esc 27, Ctrl+C 3).
  static constexpr Key Character(std::uint8_t code) { return Key{code, 0}; }
  // A key without a character code, named by its scan code (F1 is 59).
  static constexpr Key Extended(std::uint8_t scan_code) { return Key{0, scan_code}; }
  bool operator==(const Key&) const = default;
};

// Character codes of the control keys that the program names.
namespace code {
constexpr std::uint8_t kCtrlB = 2, kCtrlC = 3, kCtrlE = 5, kCtrlF = 6, kBackspace = 8, kTab = 9;
constexpr std::uint8_t kCtrlJ = 10, kCtrlK = 11, kEnter = 13, kCtrlN = 14, kCtrlR = 18;
constexpr std::uint8_t kCtrlT = 20, kCtrlU = 21, kEsc = 27;
}  // namespace code

// PC scan codes of the keys without a character code that the program names.
namespace scan {
constexpr std::uint8_t kF1 = 59, kF10 = 68, kF11 = 133, kF12 = 134;
constexpr std::uint8_t kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77;
constexpr std::uint8_t kEnd = 79, kDown = 80, kPageDown = 81, kInsert = 82, kDelete = 83;
constexpr std::uint8_t kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlHome = 119;
}  // namespace scan

// The report of one key: empty (no key was waiting), one character, or two
// characters (code 0, then the scan code) for a key without a character code.
class KeyText {
 public:
  KeyText() = default;
  explicit KeyText(Key key)
      : size_(key.character != 0 ? 1 : 2),
        first_(key.character),
        second_(key.scan) {}

  bool empty() const { return size_ == 0; }
  int size() const { return size_; }
  // The code of the first character; only for a non-empty text.
  std::uint8_t first() const { return first_; }
  // The scan code of a two-character text.
  std::uint8_t second() const { return second_; }
  // True for the one-character text `c`.
  bool Is(char c) const { return size_ == 1 && first_ == static_cast<std::uint8_t>(c); }
  // True for either case of the letter `lower`.
  bool IsLetter(char lower) const { return Is(lower) || Is(static_cast<char>(lower - ('a' - 'A'))); }
  // The report as a text of 0, 1 or 2 characters.
  std::string ToString() const {
    std::string text;
    if (size_ >= 1) text += static_cast<char>(first_);
    if (size_ == 2) text += static_cast<char>(second_);
    return text;
  }

 private:
  std::uint8_t size_ = 0;
  std::uint8_t first_ = 0;
  std::uint8_t second_ = 0;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_KEY_TEXT_H_
