#include "console/ansi/key_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace quantoramics {

namespace {

std::vector<Key> Decode(const std::string& bytes, bool utf8 = true) {
  KeyDecoder decoder(utf8);
  KeyQueue queue;
  decoder.Feed(bytes, queue);
  decoder.Expire(queue);
  return {queue.begin(), queue.end()};
}

Key C(int code) { return Key::Character(static_cast<std::uint8_t>(code)); }
Key X(int scan) { return Key::Extended(static_cast<std::uint8_t>(scan)); }

struct Case {
  const char* name;
  std::string bytes;
  std::vector<Key> keys;
};

// Every key sequence the decoder knows, each with its keys.
const std::vector<Case>& KeyCases() {
  static const std::vector<Case> cases = {
      {"letter", "a", {C('a')}},
      {"enter", "\r", {C(13)}},
      {"backspace 127", "\x7f", {C(8)}},
      {"ctrl+h", "\x08", {C(8)}},
      {"tab", "\t", {C(9)}},
      {"ctrl+c is a key", "\x03", {C(3)}},
      {"ctrl+z", "\x1a", {C(26)}},
      {"ctrl+space", std::string(1, '\0'), {X(3)}},
      {"lone esc", "\x1b", {C(27)}},
      {"esc esc", "\x1b\x1b", {C(27), C(27)}},
      {"xterm F1", "\x1bOP", {X(59)}},
      {"xterm F4", "\x1bOS", {X(62)}},
      {"vt220 F1", "\x1b[11~", {X(59)}},
      {"linux F1", "\x1b[[A", {X(59)}},
      {"linux F5", "\x1b[[E", {X(63)}},
      {"F5", "\x1b[15~", {X(63)}},
      {"F6", "\x1b[17~", {X(64)}},
      {"F10", "\x1b[21~", {X(68)}},
      {"F11", "\x1b[23~", {X(133)}},
      {"F12", "\x1b[24~", {X(134)}},
      {"shift+F1", "\x1b[1;2P", {X(84)}},
      {"ctrl+F10", "\x1b[21;5~", {X(103)}},
      {"alt+F12", "\x1b[24;3~", {X(140)}},
      {"up", "\x1b[A", {X(72)}},
      {"down", "\x1b[B", {X(80)}},
      {"right", "\x1b[C", {X(77)}},
      {"left", "\x1b[D", {X(75)}},
      {"application up", "\x1bOA", {X(72)}},
      {"home CSI H", "\x1b[H", {X(71)}},
      {"home SS3 H", "\x1bOH", {X(71)}},
      {"home 1~", "\x1b[1~", {X(71)}},
      {"home rxvt 7~", "\x1b[7~", {X(71)}},
      {"end CSI F", "\x1b[F", {X(79)}},
      {"end 4~", "\x1b[4~", {X(79)}},
      {"end rxvt 8~", "\x1b[8~", {X(79)}},
      {"page up", "\x1b[5~", {X(73)}},
      {"page down", "\x1b[6~", {X(81)}},
      {"insert", "\x1b[2~", {X(82)}},
      {"delete", "\x1b[3~", {X(83)}},
      {"ctrl+left", "\x1b[1;5D", {X(115)}},
      {"ctrl+right", "\x1b[1;5C", {X(116)}},
      {"ctrl+end", "\x1b[1;5F", {X(117)}},
      {"ctrl+home", "\x1b[1;5H", {X(119)}},
      {"ctrl+page down", "\x1b[6;5~", {X(118)}},
      {"ctrl+page up", "\x1b[5;5~", {X(132)}},
      {"ctrl+delete", "\x1b[3;5~", {X(147)}},
      {"shift+left stays left", "\x1b[1;2D", {X(75)}},
      {"alt+up", "\x1b[1;3A", {X(152)}},
      {"rxvt ctrl+left", "\x1bOd", {X(115)}},
      {"rxvt ctrl+right", "\x1bOc", {X(116)}},
      {"rxvt ctrl+end", "\x1b[8^", {X(117)}},
      {"rxvt ctrl+home", "\x1b[7^", {X(119)}},
      {"rxvt shift+delete", "\x1b[3$", {X(83)}},
      {"shift+tab", "\x1b[Z", {X(15)}},
      {"keypad enter", "\x1bOM", {C(13)}},
      {"keypad 7", "\x1bOw", {C('7')}},
      {"alt+q", "\x1bq", {X(16)}},
      {"alt+p", "\x1bp", {X(25)}},
      {"alt+a", "\x1b" "a", {X(30)}},
      {"alt+L upper case", "\x1bL", {X(38)}},
      {"alt+z", "\x1bz", {X(44)}},
      {"alt+m", "\x1bm", {X(50)}},
      {"alt+1", "\x1b" "1", {X(120)}},
      {"alt+9", "\x1b" "9", {X(128)}},
      {"alt+0", "\x1b" "0", {X(129)}},
      {"alt+O held back then alone", "\x1bO", {X(24)}},
      {"alt+[ held back then alone", "\x1b[", {X(26)}},
      {"alt+] held back then alone", "\x1b]", {X(27)}},
      {"alt+P held back then alone", "\x1bP", {X(25)}},
      {"alt+- held back then alone", "\x1b-", {X(130)}},
      {"alt+\\", "\x1b\\", {X(43)}},
      {"alt+enter", "\x1b\r", {X(28)}},
      {"alt+backspace", "\x1b\x7f", {X(14)}},
      {"esc then tab", "\x1b\t", {C(27), C(9)}},
      {"esc then utf-8", "\x1b\xc3\xa9", {C(27), C(130)}},
      {"esc esc up", "\x1b\x1b[A", {C(27), X(72)}},
      {"unfinished sequence dropped", "\x1b[1;", {}},
      {"esc then a symbol", "\x1b!", {C(27), C('!')}},
      {"unknown sequence is dropped", "\x1b[99~x", {C('x')}},
      {"focus report dropped", "\x1b[I", {}},
      {"keys in one read", "1\x1b[D\x1b[3~2\r", {C('1'), X(75), X(83), C('2'), C(13)}},
      {"utf-8 e acute", "\xc3\xa9", {C(130)}},
      {"utf-8 smiley", "\xe2\x98\xba", {C(1)}},
      {"utf-8 house", "\xe2\x8c\x82", {C(127)}},
      {"utf-8 double corner", "\xe2\x95\x94", {C(201)}},
      {"utf-8 outside code page 437", "\xe2\x82\xac" "a", {C('a')}},
      {"broken utf-8 dropped", "\xc3" "a", {C('a')}},
      {"stray continuation byte dropped", "\x80" "b", {C('b')}},
      {"utf-8 at the top of two bytes", "\xc2\xa0", {C(255)}},
      {"control within a sequence is a key", "\x1b[1\x03;5D", {C(3), X(115)}},
      {"ctrl+x breaks a sequence off", "\x1b[1\x18" "D", {C(24), C('D')}},
  };
  return cases;
}

TEST(KeyDecoderTest, SequencesGiveTheirPcKeys) {
  for (const Case& c : KeyCases()) EXPECT_EQ(Decode(c.bytes), c.keys) << c.name;
}

TEST(KeyDecoderTest, EverySequenceSplitAnywhereGivesTheSameKeys) {
  for (const Case& c : KeyCases()) {
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      KeyDecoder decoder(true);
      KeyQueue queue;
      decoder.Feed(c.bytes.substr(0, cut), queue);
      decoder.Feed(c.bytes.substr(cut), queue);
      decoder.Expire(queue);
      EXPECT_EQ(std::vector<Key>(queue.begin(), queue.end()), c.keys) << c.name << ", cut " << cut;
    }
  }
}

// Sequences that are no keys, and bytes that are no characters: each is
// dropped whole, and the key typed after it comes through alone.
TEST(KeyDecoderTest, NoByteOfASequenceThatIsNoKeyIsTyped) {
  const std::string digits(10000, '7');
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"control sequence of 10,000 parameter bytes", "\x1b[" + digits + ";5~"},
      {"unknown final", "\x1b[99~"},
      {"too many parameters", "\x1b[1;2;3~"},
      {"modifier out of range", "\x1b[1;99A"},
      {"cursor position report", "\x1b[12;40R"},
      {"device attributes report", "\x1b[?1;2c"},
      {"mode report with intermediate", "\x1b[?2004;2$y"},
      {"ANSI mode report", "\x1b[2;1$y"},
      {"intermediate before final", "\x1b[1 q"},
      {"parameter after intermediate", "\x1b[1 1q"},
      {"focus out", "\x1b[O"},
      {"bracketed paste start", "\x1b[200~"},
      {"X10 mouse click in column 33", "\x1b[M A!"},
      {"X10 mouse with control bytes", "\x1b[M\x1b\x03\x7f"},
      {"SGR mouse", "\x1b[<0;10;5M"},
      {"urxvt mouse", "\x1b[32;10;5M"},
      {"OSC ended by BEL", "\x1b]0;title e\x07"},
      {"OSC ended by ST", "\x1b]2;e\x1b\\"},
      {"OSC with UTF-8 in it", "\x1b]0;\xc3\xa9t\xc3\xa9\x07"},
      {"OSC of 10,000 bytes", "\x1b]0;" + digits + "\x07"},
      {"DCS", "\x1bP1$r0m\x1b\\"},
      {"SOS", "\x1bXabc\x1b\\"},
      {"PM", "\x1b^abc\x1b\\"},
      {"APC", "\x1b_abc\x07"},
      {"character set designation", "\x1b(B"},
      {"escape with two intermediates", "\x1b#(8"},
      {"overlong g in two bytes", "\xc1\xa7"},
      {"overlong g in three bytes", "\xe0\x81\xa7"},
      {"overlong ctrl+c", "\xc0\x83"},
      {"overlong esc", "\xc0\x9b"},
      {"overlong in four bytes", "\xf0\x80\x81\xa7"},
      {"surrogate", "\xed\xa0\x80"},
      {"above U+10FFFF", "\xf4\x90\x80\x80"},
      {"lead byte UTF-8 never uses", "\xf8\x88\x80\x80\x80"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.bytes + "g"), std::vector<Key>{C('g')}) << c.name;
    // However it is split, and also when it never ends.
    for (std::size_t cut = 1; cut < c.bytes.size() && cut < 16; ++cut) {
      KeyDecoder decoder(true);
      KeyQueue queue;
      decoder.Feed(c.bytes.substr(0, cut), queue);
      decoder.Feed(c.bytes.substr(cut) + "g", queue);
      EXPECT_EQ(queue, KeyQueue{C('g')}) << c.name << ", cut " << cut;
    }
    // (Esc and one byte are Alt and that key, left out here.)
    if (c.bytes.size() > 3) {
      EXPECT_EQ(Decode(c.bytes.substr(0, c.bytes.size() - 1)), std::vector<Key>{})
          << c.name << " unfinished";
    }
  }
}

TEST(KeyDecoderTest, SequenceSplitAcrossReadsStillDecodes) {
  const std::pair<std::string, Key> sequences[] = {
      {"\x1bOP", Key::Extended(scan::kF1)},
      {"\x1b[1;5D", Key::Extended(scan::kCtrlLeft)},
      {"\x1b[24~", Key::Extended(scan::kF12)},
      {"\xe2\x95\x94", C(201)},
  };
  for (const auto& [sequence, key] : sequences) {
    for (std::size_t cut = 1; cut < sequence.size(); ++cut) {
      KeyDecoder decoder(true);
      KeyQueue queue;
      decoder.Feed(sequence.substr(0, cut), queue);
      EXPECT_TRUE(queue.empty());
      EXPECT_TRUE(decoder.pending());
      // A lone Esc may be taken as the key sooner; a sequence or character
      // under way waits for its rest as long as it always has.
      if (cut == 1 && sequence[0] == '\x1b') {
        EXPECT_LT(decoder.ExpiryWait(), std::chrono::milliseconds(25));
      } else {
        EXPECT_GE(decoder.ExpiryWait(), std::chrono::milliseconds(25)) << "cut " << cut;
      }
      decoder.Feed(sequence.substr(cut), queue);
      EXPECT_FALSE(decoder.pending());
      EXPECT_EQ(queue, KeyQueue{key}) << "cut " << cut;
    }
  }
}

TEST(KeyDecoderTest, LoneEscWaitsUntilExpired) {
  KeyDecoder decoder(true);
  KeyQueue queue;
  decoder.Feed("\x1b", queue);
  EXPECT_TRUE(queue.empty());
  decoder.Expire(queue);
  EXPECT_EQ(queue, KeyQueue{C(27)});
  EXPECT_FALSE(decoder.pending());
}

TEST(KeyDecoderTest, WithoutUtf8HighBytesAreDropped) {
  EXPECT_EQ(Decode("\xe9z", false), std::vector<Key>{C('z')});
}

}  // namespace

}  // namespace quantoramics
