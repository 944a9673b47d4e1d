#include "console/ansi/key_decoder.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "console/ansi/glyph_table.h"
#include "console/ansi/key_sequences.h"
#include "console/pc_keys.h"

namespace quantoramics {

namespace {

constexpr unsigned char kDel = 127;  // what most terminals send for Backspace

// A terminal's modifier parameter: 1 plus Shift 1, Alt 2, Ctrl 4.
Modifiers ParameterModifiers(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return Modifiers{.shift = (bits & 1) != 0, .alt = (bits & 2) != 0, .ctrl = (bits & 4) != 0};
}

// The key of a finished sequence, from the table of them, if it is one.
void AppendSequenceKey(Introducer introducer, int number, unsigned char final, int modifier,
                       KeyQueue& queue) {
  const std::optional<Key> key =
      SequenceKey(introducer, number, final, ParameterModifiers(modifier));
  if (key) queue.push_back(*key);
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
  if (std::optional<Key> alt = AltCharacterKey(byte)) {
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
  const std::chrono::milliseconds wait = state_ == State::kEscape ? kLoneEscapeWait : kSequenceWait;
  return answers_awaited_ && MayBeginAnswer() ? std::max(wait, answer_wait_) : wait;
}

bool KeyDecoder::MayBeginAnswer() const {
  switch (state_) {
    case State::kEscape:
    case State::kCsiEntry: return true;
    case State::kCsiParameter:
      return !private_marker_ && parameter_count_ == 1 &&
             (parameters_[0] == 0 || parameters_[0] == 3);
    default: return false;
  }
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

int KeyDecoder::TakeStatusAnswers() {
  const int answers = status_answers_;
  status_answers_ = 0;
  return answers;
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
      Enter(State::kGround);
      AppendSequenceKey(Introducer::kLinuxConsole, 0, byte, 1, queue);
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
  if (std::optional<Key> alt = AltCharacterKey(byte)) {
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
  // A terminal's answer to a status request: "Esc [ 0 n" or "Esc [ 3 n".
  if (final == 'n' && parameter_count_ == 1 && (parameters_[0] == 0 || parameters_[0] == 3)) {
    ++status_answers_;
    return;
  }
  const int modifier = parameter_count_ > 1 ? parameters_[1] : 1;
  if (modifier > 16) return;  // no such modifiers: not a key
  AppendSequenceKey(Introducer::kCsi, parameters_[0], final, modifier, queue);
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
  Enter(State::kGround);
  AppendSequenceKey(Introducer::kSs3, 0, byte, ss3_modifier_, queue);
  return true;
}

}  // namespace quantoramics
