// Turns the bytes a terminal sends for keys into PC keys: characters, and
// code 0 with a scan code for the keys that have no character.
#ifndef QUANTORAMICS_CONSOLE_ANSI_KEY_DECODER_H_
#define QUANTORAMICS_CONSOLE_ANSI_KEY_DECODER_H_

#include <chrono>
#include <string>
#include <string_view>

#include "console/console_host.h"

namespace quantoramics {

// Decodes the escape sequences of the xterm, VT220, rxvt, Linux console and
// screen families, Alt as an Esc prefix, and UTF-8 text. Bytes may arrive in
// any pieces: an unfinished sequence waits for the next piece, and a lone Esc
// becomes the Esc key only when the host says no more bytes came in time.
class KeyDecoder {
 public:
  // `utf8`: the terminal sends UTF-8, whose characters that code page 437
  // has become that code; otherwise bytes above 127 are dropped.
  explicit KeyDecoder(bool utf8) : utf8_(utf8) {}

  // Appends to `queue` the keys that `bytes` complete, oldest first. Backspace
  // (127) becomes 8, Ctrl+Space 0 and 3, unknown sequences nothing.
  void Feed(std::string_view bytes, KeyQueue& queue);

  // True while bytes wait for the rest of a sequence.
  bool pending() const { return !pending_.empty(); }

  // How long after the last byte the host should wait for more before it
  // calls Expire. A lone Esc is almost always the Esc key (a terminal sends
  // a key's sequence in one write), so it waits only as long as a slow link
  // takes to bring a sequence's next byte; bytes that have begun a sequence
  // or a UTF-8 character wait longer for the rest.
  std::chrono::milliseconds ExpiryWait() const;

  // Gives up waiting: a lone Esc becomes the Esc key, Esc and one byte an Alt
  // key where there is one, the start of an unfinished sequence Esc and
  // its characters; a broken UTF-8 character is dropped.
  void Expire(KeyQueue& queue);

 private:
  void DecodePending(KeyQueue& queue);

  bool utf8_;
  std::string pending_;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_ANSI_KEY_DECODER_H_
