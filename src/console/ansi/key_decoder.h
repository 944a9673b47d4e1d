// Turns the bytes a terminal sends for keys into PC keys: characters, and
// code 0 with a scan code for the keys that have no character.
#ifndef QUANTORAMICS_CONSOLE_ANSI_KEY_DECODER_H_
#define QUANTORAMICS_CONSOLE_ANSI_KEY_DECODER_H_

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console_host.h"

namespace quantoramics {

// Decodes the escape sequences of the xterm, VT220, rxvt, Linux console and
// screen families, Alt as an Esc prefix, and UTF-8 text. Bytes may arrive in
// any pieces: an unfinished sequence waits for the next piece, and a lone Esc
// becomes the Esc key only when the host says no more bytes came in time.
//
// Sequences are parsed byte by byte in the states of an ECMA-48 terminal's
// parser (escape, control sequence, the strings OSC, DCS, SOS, PM and APC
// ended by ST or BEL, and X10 mouse reports with their three bytes), so
// every sequence is consumed whole, however long, and one that is no key is
// dropped with all its bytes. A finished sequence becomes a key through the
// one table of them (key_sequences.h); a terminal's answer to a status
// request is counted instead (TakeStatusAnswers). Nothing is buffered: memory stays the
// same whatever comes.
class KeyDecoder {
 public:
  // `utf8`: the terminal sends UTF-8, whose characters that code page 437
  // has become that code; otherwise bytes above 127 are dropped.
  explicit KeyDecoder(bool utf8) : utf8_(utf8) {}

  // Appends to `queue` the keys that `bytes` complete, oldest first. Backspace
  // (127) becomes 8, Ctrl+Space 0 and 3, unknown sequences nothing. Overlong
  // UTF-8, surrogates and code points above U+10FFFF are dropped.
  void Feed(std::string_view bytes, KeyQueue& queue);

  // True while bytes wait for the rest of a sequence.
  bool pending() const { return state_ != State::kGround; }

  // How long after the last byte the host should wait for more before it
  // calls Expire. A lone Esc is almost always the Esc key (a terminal sends
  // a key's sequence in one write), so it waits only as long as a slow link
  // takes to bring a sequence's next byte; bytes that have begun a sequence
  // or a UTF-8 character wait longer for the rest.
  // While an answer to a status request is on its way (AwaitAnswers), bytes
  // that may begin one ("Esc", "Esc [", "Esc [ 0" or "Esc [ 3") wait at least
  // the answer wait, so that an answer the link brings in pieces is never
  // taken for Esc and keys.
  std::chrono::milliseconds ExpiryWait() const;

  // Whether an answer to a status request is on its way.
  void AwaitAnswers(bool awaited) { answers_awaited_ = awaited; }
  // How long the start of a possible answer waits while one is on its way.
  void SetAnswerWait(std::chrono::milliseconds wait) { answer_wait_ = wait; }

  // Gives up waiting: a lone Esc becomes the Esc key, Esc and one byte an Alt
  // key where there is one (else Esc and that character); a longer
  // unfinished sequence and a broken UTF-8 character are dropped.
  void Expire(KeyQueue& queue);

  // How many status answers (`Esc [ 0 n`, the terminal is well, or
  // `Esc [ 3 n`, it is not) have been complete since the last call, and
  // starts counting again. A terminal sends one for each status request the
  // host writes; they are no keys.
  int TakeStatusAnswers();

 private:
  enum class State : std::uint8_t {
    kGround,
    kEscape,              // after Esc
    kEscapeIntermediate,  // Esc and bytes 0x20..0x2F
    kCsiEntry,            // after Esc [
    kCsiParameter,        // parameter bytes 0x30..0x3F
    kCsiIntermediate,     // intermediate bytes 0x20..0x2F
    kCsiIgnore,           // a malformed control sequence, up to its final byte
    kSs3,                 // after Esc O
    kLinuxFunction,       // after Esc [ [ (Linux console F1 to F5)
    kMouse,               // the payload of an X10 mouse report
    kString,              // the body of OSC, DCS, SOS, PM or APC
    kStringEscape,        // Esc within a string: ST when "\" follows
    kUtf8,                // continuation bytes of a UTF-8 character
  };
  static constexpr int kMostParameters = 16;

  // Takes one byte in the current state; false when the state ended
  // without using it, so that it is taken again in the new state.
  bool Take(unsigned char byte, KeyQueue& queue);
  bool TakeGround(unsigned char byte, KeyQueue& queue);
  bool TakeEscape(unsigned char byte, KeyQueue& queue);
  bool TakeCsi(unsigned char byte, KeyQueue& queue);
  bool TakeSs3(unsigned char byte, KeyQueue& queue);
  bool TakeUtf8(unsigned char byte, KeyQueue& queue);
  // A control byte within a sequence, as a terminal takes it: Esc begins a
  // new sequence, CAN and SUB end this one and are keys, the others are
  // keys and the sequence goes on.
  void TakeControlInSequence(unsigned char byte, KeyQueue& queue);
  void BeginEscape();
  void BeginCsi();
  void CollectParameter(unsigned char byte);
  void DispatchCsi(unsigned char final, KeyQueue& queue);
  void Enter(State state);

  bool utf8_;
  State state_ = State::kGround;
  // Bytes of the sequence after its Esc, counted up to 2, and the first.
  int after_escape_ = 0;
  unsigned char introducer_ = 0;
  // A control sequence's parameters so far; the count of them, and whether
  // there were more than are kept.
  int parameters_[kMostParameters] = {};
  int parameter_count_ = 0;
  bool too_many_parameters_ = false;
  bool in_sub_parameter_ = false;
  bool private_marker_ = false;
  // Esc O: the modifier digits so far, and the last one.
  int ss3_digits_ = 0;
  int ss3_modifier_ = 1;
  // X10 mouse report bytes still to come.
  int mouse_bytes_ = 0;
  // UTF-8: continuation bytes still to come, the bounds of the next one,
  // and the code point so far.
  int utf8_remaining_ = 0;
  unsigned char utf8_lowest_ = 0x80;
  unsigned char utf8_highest_ = 0xBF;
  char32_t code_point_ = 0;
  // Status answers complete since TakeStatusAnswers last gave them.
  int status_answers_ = 0;
  bool answers_awaited_ = false;
  std::chrono::milliseconds answer_wait_{100};

  // Whether the bytes so far may be the start of a status answer.
  bool MayBeginAnswer() const;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_ANSI_KEY_DECODER_H_
