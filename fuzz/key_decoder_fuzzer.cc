// The terminal key decoder on arbitrary bytes split into reads at arbitrary
// places. The first byte picks UTF-8 or not; the rest is a series of reads,
// each a length byte (0..15 after masking) and that many bytes.
//  - However the bytes are split, the keys are those of one read of them all.
//  - After the last read and the wait running out, no byte is left pending.
//  - No more keys come out than bytes went in: nothing is read twice.
//  - A lone Esc, after that, is the Esc key.
// The same input also builds a stream of typed characters between complete
// sequences that are no keys (control sequences with a private marker or an
// intermediate, X10 mouse reports, OSC, DCS, SOS, PM and APC strings,
// escape sequences with intermediates, bytes that are no UTF-8), read in
// pieces the input sets:
//  - The keys are exactly those of the typed characters: no byte of such a
//    sequence comes out as a key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/ansi/key_decoder.h"
#include "fuzz_check.h"

using namespace quantoramics;

namespace {

// Reads the fuzz input byte by byte; 0 once it has run out.
class InputBytes {
 public:
  InputBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return next_ >= size_; }
  unsigned char Next() { return empty() ? 0 : data_[next_++]; }
  // A byte in [low, high].
  unsigned char In(unsigned char low, unsigned char high) {
    return static_cast<unsigned char>(low + Next() % (high - low + 1));
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

// A run of `count` bytes, each in [low, high], with some long runs of one
// byte so that sequences grow beyond any buffer.
std::string Run(InputBytes& in, std::size_t count, unsigned char low, unsigned char high) {
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char byte = in.In(low, high);
    if ((byte & 0x0F) == 0x0F) {
      bytes.append(std::size_t{1} << (in.Next() % 11), static_cast<char>(byte));
    } else {
      bytes += static_cast<char>(byte);
    }
  }
  return bytes;
}

// One complete sequence that is no key, its parts chosen by `in`.
std::string NonKeySequence(InputBytes& in, bool utf8) {
  const std::size_t length = in.Next() % 8;
  switch (in.Next() % (utf8 ? 7 : 6)) {
    case 0:  // a control sequence with a private marker
      return "\x1b[" + std::string(1, static_cast<char>(in.In(0x3C, 0x3F))) +
             Run(in, length, 0x30, 0x3F) + Run(in, in.Next() % 3, 0x20, 0x2F) +
             static_cast<char>(in.In(0x40, 0x7E));
    case 1: {  // a control sequence with intermediates (but not rxvt's "$")
      std::string intermediates = Run(in, 1 + in.Next() % 3, 0x20, 0x2F);
      if (intermediates[0] == '$') intermediates[0] = ' ';
      return "\x1b[" + Run(in, length, 0x30, 0x3F) + intermediates +
             static_cast<char>(in.In(0x40, 0x7E));
    }
    case 2: {  // an X10 mouse report: any three bytes
      std::string report = "\x1b[M";
      for (int i = 0; i < 3; ++i) report += static_cast<char>(in.Next());
      return report;
    }
    case 3: {  // a string: anything but Esc, BEL, CAN and SUB, then ST or BEL
      static constexpr char kIntroducers[] = "]PX^_";
      std::string body;
      for (std::size_t i = 0; i < length * 4; ++i) {
        const unsigned char byte = in.Next();
        if (byte != 0x1B && byte != 0x07 && byte != 0x18 && byte != 0x1A) {
          body += static_cast<char>(byte);
        }
      }
      return std::string("\x1b") + kIntroducers[in.Next() % 5] + body +
             ((in.Next() & 1) != 0 ? "\x07" : "\x1b\\");
    }
    case 4:  // an escape sequence with intermediates
      return "\x1b" + Run(in, 1 + length % 3, 0x20, 0x2F) + static_cast<char>(in.In(0x30, 0x7E));
    case 5: {  // a control sequence with a final that is no key, or parameters
               // no key has
      static constexpr char kFinals[] = "IOmnqry";
      return "\x1b[" + Run(in, length, 0x30, 0x3B) + kFinals[in.Next() % 7];
    }
    default: {  // UTF-8 that is no character: overlong, surrogate, too high
      static const char* const kBroken[] = {"\xc0", "\xc1", "\xe0\x80", "\xe0\x9f", "\xed\xa0",
                                            "\xed\xbf", "\xf0\x80", "\xf0\x8f", "\xf4\x90",
                                            "\xf4\xbf", "\xf5", "\xff"};
      return kBroken[in.Next() % 12] + Run(in, length % 3, 0x80, 0xBF);
    }
  }
}

// Typed characters between the sequences, and the keys they make: printable
// ASCII and the controls that are keys alone (not Esc, CAN or SUB, which
// act on a sequence under way).
void TypeCharacters(InputBytes& in, std::string& stream, KeyQueue& expected) {
  const std::size_t count = in.Next() % 4;
  for (std::size_t i = 0; i < count; ++i) {
    unsigned char byte = in.In(0x00, 0x7E);
    if (byte == 0x1B || byte == 0x18 || byte == 0x1A) byte = 'k';
    stream += static_cast<char>(byte);
    if (byte == 0) {
      expected.push_back(Key::Extended(scan::kCtrlSpace));
    } else {
      expected.push_back(Key::Character(byte));
    }
  }
}

void CheckNonKeySequencesTypeNothing(const std::uint8_t* data, std::size_t size, bool utf8) {
  InputBytes in(data, size);
  std::string stream;
  KeyQueue expected;
  while (!in.empty()) {
    TypeCharacters(in, stream, expected);
    stream += NonKeySequence(in, utf8);
  }
  TypeCharacters(in, stream, expected);

  KeyDecoder decoder(utf8);
  KeyQueue keys;
  for (std::size_t at = 0, piece = 1; at < stream.size(); at += piece) {
    piece = 1 + (static_cast<unsigned char>(stream[at]) * 7 + at) % 23;
    decoder.Feed(std::string_view(stream).substr(at, piece), keys);
  }
  FUZZ_CHECK(!decoder.pending(), "a complete stream left pending%s", "");
  FUZZ_CHECK(keys == expected, "%zu keys from sequences that are no keys, %zu typed", keys.size(),
             expected.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool utf8 = (data[0] & 1) != 0;

  KeyDecoder split(utf8);
  KeyQueue split_keys;
  std::string all;
  std::size_t i = 1;
  while (i < size) {
    const std::size_t length = data[i++] & 15;
    const std::size_t end = i + length < size ? i + length : size;
    const std::string_view read(reinterpret_cast<const char*>(data) + i, end - i);
    split.Feed(read, split_keys);
    all.append(read);
    i = end;
  }
  split.Expire(split_keys);
  FUZZ_CHECK(!split.pending(), "bytes left pending after the wait%s", "");
  FUZZ_CHECK(split_keys.size() <= all.size(), "%zu keys from %zu bytes", split_keys.size(),
             all.size());

  KeyDecoder whole(utf8);
  KeyQueue whole_keys;
  whole.Feed(all, whole_keys);
  whole.Expire(whole_keys);
  FUZZ_CHECK(split_keys == whole_keys, "%zu keys split, %zu in one read", split_keys.size(),
             whole_keys.size());

  const std::size_t before = split_keys.size();
  split.Feed("\x1b", split_keys);
  FUZZ_CHECK(split.pending(), "a lone Esc decided before the wait%s", "");
  split.Expire(split_keys);
  FUZZ_CHECK(split_keys.size() == before + 1 && split_keys.back() == Key::Character(code::kEsc),
             "a lone Esc gave %zu keys", split_keys.size() - before);

  CheckNonKeySequencesTypeNothing(data + 1, size - 1, utf8);
  return 0;
}
