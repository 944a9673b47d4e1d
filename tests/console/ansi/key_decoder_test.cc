#include "console/ansi/key_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "console/ansi/key_sequences.h"
#include "console/pc_keys.h"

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
  std::string name;
  std::string bytes;
  std::vector<Key> keys;
};

// The keys that are not in the table of sequences, and sequences around them.
const std::vector<Case> kCharacterCases = {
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

// The bytes of a row's sequence, with the modifier parameter `modifier` if
// it is above 0: "Esc [ 5 ; 3 ~", "Esc [ 1 ; 3 A", "Esc O 3 P".
std::string Bytes(const KeySequence& row, int modifier = 0) {
  std::string number = row.number > 0 ? std::to_string(row.number) : "";
  if (modifier > 0 && number.empty()) number = "1";
  const std::string final(1, row.final);
  switch (row.introducer) {
    case Introducer::kCsi:
      return "\x1b[" + number + (modifier > 0 ? ";" + std::to_string(modifier) : "") + final;
    case Introducer::kSs3:
      return "\x1bO" + (modifier > 0 ? std::to_string(modifier) : "") + final;
    case Introducer::kLinuxConsole: return "\x1b[[" + final;
  }
  return "";
}

// Bytes as the failure message shows them: "Esc [ 1 ; 5 D".
std::string Spelled(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    if (!text.empty()) text += ' ';
    text += c == '\x1b' ? std::string("Esc") : std::string(1, c);
  }
  return text;
}

// Whether a modifier parameter can reach a row: it carries no modifiers of
// its own, its key takes them, and its sequence has room for a parameter.
bool TakesModifierParameter(const KeySequence& row) {
  return row.modifiers == Modifiers{} && row.key.kind != NamedKey::Kind::kFixed &&
         row.introducer != Introducer::kLinuxConsole;
}

// rxvt's forms of a numbered key's row ("Esc [ 5 ~"): the same number with
// each of its modifier finals ("Esc [ 5 ^"), and the key that gives.
struct RxvtForm {
  KeySequence row;
  std::string bytes;
  Key key;
};
std::vector<RxvtForm> RxvtForms(const KeySequence& row) {
  std::vector<RxvtForm> forms;
  if (row.introducer != Introducer::kCsi || row.final != '~') return forms;
  for (const ModifierFinal& modifier_final : RxvtModifierFinals()) {
    KeySequence form = row;
    form.final = modifier_final.final;
    form.modifiers = modifier_final.modifiers;
    forms.push_back({form, Bytes(form), KeyOf(row, modifier_final.modifiers)});
  }
  return forms;
}

// Every key sequence the decoder knows, each with its keys: the rows of the
// table, then the characters, Alt keys, UTF-8 and the sequences around them.
const std::vector<Case>& KeyCases() {
  static const std::vector<Case> cases = [] {
    std::vector<Case> all;
    for (const KeySequence& row : KeySequences()) {
      all.push_back({Spelled(Bytes(row)), Bytes(row), {KeyOf(row, Modifiers{})}});
      for (const RxvtForm& form : RxvtForms(row)) {
        all.push_back({Spelled(form.bytes), form.bytes, {form.key}});
      }
    }
    all.insert(all.end(), kCharacterCases.begin(), kCharacterCases.end());
    return all;
  }();
  return cases;
}

TEST(KeyDecoderTest, SequencesGiveTheirPcKeys) {
  for (const Case& c : KeyCases()) EXPECT_EQ(Decode(c.bytes), c.keys) << c.name;
}

// The PC keys, as xterm and rxvt send them: the keys the table names and the
// scan codes that modifiers give them.
TEST(KeyDecoderTest, XtermKeysGiveTheirPcScanCodes) {
  const struct {
    const char* name;
    std::string bytes;
    int scan;
  } cases[] = {
      {"F1", "\x1bOP", 59},           {"F10", "\x1b[21~", 68},         {"F11", "\x1b[23~", 133},
      {"F12", "\x1b[24~", 134},       {"up", "\x1b[A", 72},            {"left", "\x1b[D", 75},
      {"home", "\x1b[H", 71},         {"end", "\x1b[F", 79},           {"insert", "\x1b[2~", 82},
      {"delete", "\x1b[3~", 83},      {"page up", "\x1b[5~", 73},      {"page down", "\x1b[6~", 81},
      {"shift+tab", "\x1b[Z", 15},    {"shift+F1", "\x1b[1;2P", 84},   {"ctrl+F10", "\x1b[21;5~", 103},
      {"alt+F12", "\x1b[24;3~", 140}, {"ctrl+left", "\x1b[1;5D", 115}, {"alt+up", "\x1b[1;3A", 152},
      {"shift+left", "\x1b[1;2D", 75}, {"ctrl+page up", "\x1b[5;5~", 132},
      {"ctrl+delete", "\x1b[3;5~", 147},
      // rxvt's own forms.
      {"rxvt ctrl+page up", "\x1b[5^", 132}, {"rxvt shift+F1", "\x1b[11$", 84},
      {"rxvt ctrl+shift+delete", "\x1b[3@", 147}, {"rxvt shift+up", "\x1b[a", 72},
      {"rxvt ctrl+left", "\x1bOd", 115},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.bytes), std::vector<Key>{X(c.scan)}) << c.name;
}

// Every editing key and F1 to F12 has a control sequence that a modifier
// parameter reaches.
TEST(KeyDecoderTest, EveryPcKeyHasASequenceThatTakesModifiers) {
  const auto names = [](const KeySequence& row, const NamedKey& key) {
    return row.introducer == Introducer::kCsi && TakesModifierParameter(row) &&
           row.key.kind == key.kind && row.key.editing == key.editing &&
           row.key.function == key.function;
  };
  std::vector<NamedKey> keys;
  for (int k = 0; k <= static_cast<int>(EditingKey::kDelete); ++k) {
    keys.push_back({.kind = NamedKey::Kind::kEditing, .editing = static_cast<EditingKey>(k)});
  }
  for (int number = 1; number <= 12; ++number) {
    keys.push_back({.kind = NamedKey::Kind::kFunction, .function = number});
  }
  for (const NamedKey& key : keys) {
    bool found = false;
    for (const KeySequence& row : KeySequences()) found = found || names(row, key);
    EXPECT_TRUE(found) << static_cast<int>(key.kind) << " " << static_cast<int>(key.editing) << " F"
                       << key.function;
  }
}

// A modifier parameter, 1 plus Shift 1, Alt 2 and Ctrl 4, goes with every
// row that carries no modifiers; a row that carries its own keeps them.
TEST(KeyDecoderTest, ModifierParametersGoWithTheRowsThatCarryNone) {
  for (const KeySequence& row : KeySequences()) {
    if (TakesModifierParameter(row)) {
      const int most = row.introducer == Introducer::kSs3 ? 9 : 16;
      for (int modifier = 1; modifier <= most; ++modifier) {
        const int bits = modifier - 1;
        const Modifiers modifiers{
            .shift = (bits & 1) != 0, .alt = (bits & 2) != 0, .ctrl = (bits & 4) != 0};
        EXPECT_EQ(Decode(Bytes(row, modifier)), std::vector<Key>{KeyOf(row, modifiers)})
            << Spelled(Bytes(row, modifier));
      }
    } else if (row.modifiers != Modifiers{}) {
      EXPECT_EQ(Decode(Bytes(row, 3)), std::vector<Key>{KeyOf(row, Modifiers{})})
          << Spelled(Bytes(row, 3));
    }
    for (const RxvtForm& form : RxvtForms(row)) {
      // ("$" ends rxvt's Shift sequences only after a lone number.)
      if (form.row.final == '$') continue;
      EXPECT_EQ(Decode(Bytes(form.row, 3)), std::vector<Key>{form.key}) << Spelled(Bytes(form.row, 3));
    }
  }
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
  std::vector<std::pair<std::string, Key>> sequences = {{"\xe2\x95\x94", C(201)}};
  for (const KeySequence& row : KeySequences()) {
    sequences.emplace_back(Bytes(row), KeyOf(row, Modifiers{}));
    if (TakesModifierParameter(row)) {
      sequences.emplace_back(Bytes(row, 5), KeyOf(row, Modifiers{.ctrl = true}));
    }
  }
  for (const auto& [sequence, key] : sequences) {
    for (std::size_t cut = 1; cut < sequence.size(); ++cut) {
      KeyDecoder decoder(true);
      KeyQueue queue;
      decoder.Feed(sequence.substr(0, cut), queue);
      EXPECT_TRUE(queue.empty()) << Spelled(sequence) << ", cut " << cut;
      EXPECT_TRUE(decoder.pending()) << Spelled(sequence) << ", cut " << cut;
      // A lone Esc may be taken as the key sooner; a sequence or character
      // under way waits for its rest as long as it always has.
      if (cut == 1 && sequence[0] == '\x1b') {
        EXPECT_LT(decoder.ExpiryWait(), std::chrono::milliseconds(25));
      } else {
        EXPECT_GE(decoder.ExpiryWait(), std::chrono::milliseconds(25))
            << Spelled(sequence) << ", cut " << cut;
      }
      decoder.Feed(sequence.substr(cut), queue);
      EXPECT_FALSE(decoder.pending()) << Spelled(sequence);
      EXPECT_EQ(queue, KeyQueue{key}) << Spelled(sequence) << ", cut " << cut;
    }
  }
}

// A terminal's answers to status requests are counted and are no keys,
// around keys and split anywhere; what only looks like one is no answer.
TEST(KeyDecoderTest, StatusAnswersAreCountedNotTyped) {
  const struct {
    const char* name;
    std::string bytes;
    int answers;
    std::vector<Key> keys;
  } cases[] = {
      {"well", "\x1b[0n", 1, {}},
      {"not well", "\x1b[3n", 1, {}},
      {"between keys", "a\x1b[0nb\x1b[0n", 2, {C('a'), C('b')}},
      {"after an Esc key", "\x1b\x1b[0n", 1, {C(27)}},
      {"the request itself", "\x1b[5n", 0, {}},
      {"a private report", "\x1b[?0n", 0, {}},
      {"two parameters", "\x1b[0;0n", 0, {}},
  };
  for (const auto& c : cases) {
    // Whole, and split after each byte.
    for (const bool split : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (split ? ", a byte a read" : ""));
      KeyDecoder decoder(true);
      KeyQueue queue;
      int answers = 0;
      for (std::size_t at = 0; at < c.bytes.size(); at += split ? 1 : c.bytes.size()) {
        decoder.Feed(c.bytes.substr(at, split ? 1 : std::string::npos), queue);
        answers += decoder.TakeStatusAnswers();
      }
      decoder.Expire(queue);
      EXPECT_EQ(answers, c.answers);
      EXPECT_EQ(std::vector<Key>(queue.begin(), queue.end()), c.keys);
      EXPECT_EQ(decoder.TakeStatusAnswers(), 0) << "taken once";
    }
  }
}

// While an answer is on its way, every start of one waits the answer wait
// for its rest; a start of anything else, and any start once no answer is
// awaited, waits as it always does.
TEST(KeyDecoderTest, TheStartOfAnAnswerWaitsLongerWhileOneIsOnItsWay) {
  constexpr std::chrono::milliseconds kAnswerWait(100);
  const struct {
    const char* bytes;
    bool may_be_an_answer;
  } cases[] = {
      {"\x1b", true},     {"\x1b[", true},    {"\x1b[0", true}, {"\x1b[3", true},
      {"\x1b[1", false},  {"\x1b[0;", false}, {"\x1bO", false}, {"\x1b[?", false},
  };
  for (const auto& c : cases) {
    for (const bool awaited : {false, true}) {
      SCOPED_TRACE(testing::Message() << Spelled(c.bytes) << (awaited ? ", awaited" : ""));
      KeyDecoder decoder(true);
      decoder.SetAnswerWait(kAnswerWait);
      decoder.AwaitAnswers(awaited);
      KeyQueue queue;
      decoder.Feed(c.bytes, queue);
      ASSERT_TRUE(decoder.pending());
      if (awaited && c.may_be_an_answer) {
        EXPECT_EQ(decoder.ExpiryWait(), kAnswerWait);
      } else {
        EXPECT_LE(decoder.ExpiryWait(), std::chrono::milliseconds(25));
      }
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
