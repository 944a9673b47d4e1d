// The terminal key decoder on arbitrary bytes split into reads at arbitrary
// places. The first byte picks UTF-8 or not; the rest is a series of reads,
// each a length byte (0..15 after masking) and that many bytes.
//  - However the bytes are split, the keys are those of one read of them all.
//  - After the last read and the wait running out, no byte is left pending.
//  - No more keys come out than bytes went in: nothing is read twice.
//  - A lone Esc, after that, is the Esc key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/ansi/key_decoder.h"
#include "fuzz_check.h"

using namespace quantoramics;

namespace {

// A control sequence is cut off after this many parameter bytes, whether
// they arrived in one read or in several; beyond it the split matters.
constexpr std::size_t kLongestSequence = 32;

bool HasOverlongSequence(std::string_view bytes) {
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != '\x1b' || bytes[i + 1] != '[') continue;
    std::size_t end = i + 2;
    while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x3F) ++end;
    if (end - i >= kLongestSequence - 2) return true;
  }
  return false;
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
  if (!HasOverlongSequence(all)) {
    FUZZ_CHECK(split_keys == whole_keys, "%zu keys split, %zu in one read", split_keys.size(),
               whole_keys.size());
  }

  const std::size_t before = split_keys.size();
  split.Feed("\x1b", split_keys);
  FUZZ_CHECK(split.pending(), "a lone Esc decided before the wait%s", "");
  split.Expire(split_keys);
  FUZZ_CHECK(split_keys.size() == before + 1 && split_keys.back() == Key::Character(code::kEsc),
             "a lone Esc gave %zu keys", split_keys.size() - before);
  return 0;
}
