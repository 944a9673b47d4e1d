// The base conversion dialogue on the screen: its questions, the tests of
// each answer, the report and the failures that reach the error trap.
#include "bases/base_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_host.h"
#include "console/text_console.h"
#include "support/program_run.h"
#include "support/screen_rows.h"

namespace quantoramics {

namespace {

using Rows = std::vector<std::string>;

// The rows the dialogue writes before its mode key is pressed.
const Rows kOpening = {
    "There are two types of base conversions; serious and for fun.",
    "Serious conversions include the numerals 0-9, such as hexadecimals.",
    "Fun conversions use the English alphabet and start with A at 1 (@ = 0).",
    "'Fun' conversions do not use the numerals 0-9.  The English alphabet is base",
    "27.  Please do not use space or special characters in your original numbers.",
    "",
    "Use which calculation method? S/F",
};

// `first` followed by `second`.
Rows Then(Rows first, const Rows& second) {
  // `first` is a copy, so constants such as kOpening can be passed in and extended without being
  // changed for the tests that follow.
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Chooses B at the menu, then types `keys`, and runs until the script is
// used up.
class BaseConversionScreen : public ::testing::Test {
 protected:
  void Run(const std::string& keys) {
    // The whole script is queued before the program starts, with the menu's b ahead of the
    // dialogue's own keys. A mode key takes no Enter, while each number or base ends in \r.
    host_.Type("b").Type(keys);
    RunWholeProgram(console_);
  }
  Rows ScreenRows(int first, int last) const { return RowTexts(console_, first, last); }
  std::string Dump() const { return ScreenDump(console_); }

  // Must stay declared above console_: members are initialized in the order of declaration, and
  // console_ is constructed from this host.
  ScriptedHost host_;
  TextConsole console_{host_};
};

// Also pins the echo, which shows the typed ff in capitals, and the result 15 * 16 + 15 = 255.
TEST_F(BaseConversionScreen, ClearsTheScreenAndReportsTheNumberInTheTargetBase) {
  Run("sff\r16\r10\r");
  const Rows expected = Then(kOpening, {
                                           "",
                                           "Input # to be converted.",
                                           "? ff",
                                           "Input original base.",
                                           "? 16",
                                           "Input target base (base to convert to).",
                                           "? 10",
                                           "You entered FF, base  16 .",
                                           "",
                                           "This equals 255 base  10 .",
                                           "",
                                           "Any key to menu.",
                                       });
  // The dialogue takes 7 + 12 = 19 rows. The 6 empty strings that pad the list to 25 require the
  // rows below to be blank, so a leftover of the menu would fail here.
  EXPECT_EQ(ScreenRows(1, 25), Then(expected, Rows(25 - expected.size()))) << Dump();
}

// The blank at the end of the script is the key that leaves the report. The reference is a second
// program that gets no keys and so stops at its menu; comparing the two dumps avoids spelling out
// the menu's rows here.
TEST_F(BaseConversionScreen, ReturnsToTheMenuAfterAKey) {
  Run("sff\r16\r10\r ");
  ScriptedHost menu_host;
  TextConsole menu(menu_host);
  RunWholeProgram(menu);
  EXPECT_EQ(Dump(), ScreenDump(menu));
}

// A conversion that succeeds, with the two report rows it must produce. `entered` is the echo,
// with letters raised to capitals, and `result` is the converted number.
struct ConversionCase {
  std::string keys;  // after the menu's b
  std::string entered;
  std::string result;
};

TEST(BaseConversionTable, EchoAndResultRows) {
  // In Serious a character below the numerals counts as its code less 48, so it can be negative:
  // 1!!! is 1000 - 1500 - 150 - 15 = -665, and 1. in base 2 is 2 - 2 = 0, shown as no digits. In
  // A{ the second digit is 36, giving 10 * 40 + 36 = 436. 11 in base 2.5 is 3.5, a single digit
  // shown as 4 even in base 4. In Fun, CAT is 3 * 729 + 27 + 20 = 2234, whose decimal digits 2, 2,
  // 3, 4 are written BBCD.
  const ConversionCase cases[] = {
      {"sff\r16\r10\r", "You entered FF, base  16 .", "This equals 255 base  10 ."},
      {"s255\r10\r16\r", "You entered 255, base  10 .", "This equals FF base  16 ."},
      {"s1010\r2\r10\r", "You entered 1010, base  2 .", "This equals 10 base  10 ."},
      {"s100\r10\r2\r", "You entered 100, base  10 .", "This equals 1100100 base  2 ."},
      {"szz\r36\r10\r", "You entered ZZ, base  36 .", "This equals 1295 base  10 ."},
      {"sa\r11\r10\r", "You entered A, base  11 .", "This equals 10 base  10 ."},
      {"sa{\r40\r10\r", "You entered A[, base  40 .", "This equals 436 base  10 ."},
      {"sF\r16\r10\r", "You entered F, base  16 .", "This equals 15 base  10 ."},
      {"s8\r9\r10\r", "You entered 8, base  9 .", "This equals 8 base  10 ."},
      {"s1\r255\r2\r", "You entered 1, base  255 .", "This equals 1 base  2 ."},
      {"sff\r16\r255\r", "You entered FF, base  16 .", "This equals 10 base  255 ."},
      {"s11\r2.5\r10\r", "You entered 11, base  2.5 .", "This equals 4 base  10 ."},
      {"s11\r2.5\r4\r", "You entered 11, base  2.5 .", "This equals 4 base  4 ."},
      {"s1.\r2\r10\r", "You entered 1., base  2 .", "This equals  base  10 ."},
      {"s1-\r10\r10\r", "You entered 1-, base  10 .", "This equals 7 base  10 ."},
      {"s1!!!\r10\r10\r", "You entered 1!!!, base  10 .", "This equals -665 base  10 ."},
      {"s200\r10\r201\r", "You entered 200, base  10 .", "This equals \xFF base  201 ."},
      {"fcat\r27\r10\r", "You entered CAT, base  27 .", "This equals BBCD base  10 ."},
      {"fcat\r27\r27\r", "You entered CAT, base  27 .", "This equals CAT base  27 ."},
      {"fcat\r27\r26\r", "You entered CAT, base  27 .", "This equals CGX base  26 ."},
      {"FZ\r27\r10\r", "You entered Z, base  27 .", "This equals BF base  10 ."},
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    host.Type("b").Type(c.keys);
    TextConsole console(host);
    RunWholeProgram(console);
    // The opening fills rows 1 to 7, and a blank row with the three questions and their answers
    // fills 8 to 14, so the echo of an accepted conversion stands on row 15.
    EXPECT_EQ(RowTexts(console, 15, 19), (Rows{c.entered, "", c.result, "", "Any key to menu."}))
        << c.keys << "\n"
        << ScreenDump(console);
  }
}

// The keys go to host_ directly instead of through Run, because F1 and Del have no character that
// a typed string could carry.
TEST_F(BaseConversionScreen, KeysOtherThanSOrFAreIgnoredAtTheModeQuestion) {
  // Del reports code 0 and scan code 83, the code of 'S'.
  host_.Type("b").Type("x").Press(Key::Extended(scan::kF1)).Press(Key::Extended(scan::kDelete));
  host_.Type("\r1");
  RunWholeProgram(console_);
  // Row 9 would hold the number question if one of the keys had been accepted, so the two blank
  // rows show that the dialogue is still waiting.
  EXPECT_EQ(ScreenRows(1, 9), Then(kOpening, {"", ""})) << Dump();
}

// The capital S is taken like the small one, and the ignored x, Enter and 1 before it leave
// nothing behind: the number question's answer is still empty.
TEST_F(BaseConversionScreen, TheNextSOrFGoesOn) {
  Run("x\r1S");
  EXPECT_EQ(ScreenRows(1, 10), Then(kOpening, {"", "Input # to be converted.", "?"})) << Dump();
}

// A refused input and the screen from row 8 down to the question asked next, which tells how far
// back the dialogue goes.
struct RejectionCase {
  std::string keys;  // after the menu's b
  Rows rows;         // from row 8, behind the mode question
};

// Rows of a number question answered with `number` and `base`.
Rows Asked(const std::string& number, const std::string& base) {
  // An empty answer is expected as a bare question mark, without the blank that separates it from
  // a typed text.
  const auto answer = [](const std::string& text) { return text.empty() ? "?" : "? " + text; };
  return {"", "Input # to be converted.", answer(number), "Input original base.", answer(base)};
}

// The number question comes back without a new mode question, so the chosen mode still holds.
const Rows kNumberAgain = {"", "Input # to be converted.", "?"};
const Rows kModeAgain = {"", "Use which calculation method? S/F"};

TEST(BaseConversionRejections, MessageAndTheQuestionThatFollows) {
  const std::string wrong = "Something entered wrong.";
  const std::string wrong_fun = "Something entered wrong. No numerals in FUN.";
  const std::string too_large = "Digit too large for base entered.";
  // Three kinds of refusal are covered. A bad first character of the number or base gives a
  // message and asks for the number again; a base outside 2 to 255 does so with no message; a
  // digit above base - 1 goes back to the mode question. Thus 9 fails in base 9, and Z, which is
  // 26 in Fun, fails in base 26 but passes in base 27. The brace in {A fails as a first character,
  // though the table above accepts it as a second one.
  const RejectionCase cases[] = {
      {"s0\r10\r", Then(Asked("0", "10"), Then({wrong}, kNumberAgain))},
      {"s0FF\r16\r", Then(Asked("0FF", "16"), Then({wrong}, kNumberAgain))},
      {"s~1\r16\r", Then(Asked("~1", "16"), Then({wrong}, kNumberAgain))},
      {"s1\r010\r", Then(Asked("1", "010"), Then({wrong}, kNumberAgain))},
      {"s1\r-2\r", Then(Asked("1", "-2"), Then({wrong}, kNumberAgain))},
      {"s0\r\r", Then(Asked("0", ""), Then({wrong}, kNumberAgain))},  // base never taken
      {"f@A\r27\r", Then(Asked("@A", "27"), Then({wrong_fun}, kNumberAgain))},
      {"f1A\r27\r", Then(Asked("1A", "27"), Then({wrong_fun}, kNumberAgain))},
      {"fA\r010\r", Then(Asked("A", "010"), Then({wrong_fun}, kNumberAgain))},
      {"s1\r1\r", Then(Asked("1", "1"), kNumberAgain)},
      {"s1\r256\r", Then(Asked("1", "256"), kNumberAgain)},
      {"s1\r300\r", Then(Asked("1", "300"), kNumberAgain)},
      {"s1\rg\r", Then(Asked("1", "g"), kNumberAgain)},
      {"s1\r1.99\r", Then(Asked("1", "1.99"), kNumberAgain)},
      {"sF\r10\r", Then(Asked("F", "10"), Then({"", too_large}, kModeAgain))},
      {"s19\r9\r", Then(Asked("19", "9"), Then({too_large}, kModeAgain))},
      {"s9\r9\r", Then(Asked("9", "9"), Then({too_large}, kModeAgain))},
      {"fZ\r26\r", Then(Asked("Z", "26"), Then({too_large}, kModeAgain))},
      {"f{A\r27\r", Then(Asked("{A", "27"), Then({wrong_fun}, kNumberAgain))},
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    host.Type("b").Type(c.keys);
    TextConsole console(host);
    RunWholeProgram(console);
    // The last row is 8 + size - 1, so just the rows listed in the case are compared.
    EXPECT_EQ(RowTexts(console, 8, 7 + static_cast<int>(c.rows.size())), c.rows)
        << c.keys << "\n"
        << ScreenDump(console);
  }
}

TEST_F(BaseConversionScreen, AfterARejectedDigitTheModeIsChosenAgain) {
  Run("sF\r10\rfcat\r27\r10\r");
  const Rows tail = {"Input target base (base to convert to).",
                     "? 10",
                     "You entered CAT, base  27 .",
                     "",
                     "This equals BBCD base  10 .",
                     "",
                     "Any key to menu.",
                     ""};
  // Both attempts together write 28 rows, more than the screen shows, so the text has scrolled up
  // by 5: the blank row before the second mode question was written as row 15 and is now row 10.
  EXPECT_EQ(ScreenRows(10, 24), Then(kModeAgain, Then(Asked("cat", "27"), tail))) << Dump();
}

TEST_F(BaseConversionScreen, TargetBaseOutsideItsRangeIsAskedForAgainSilently) {
  // Five answers are refused, among them an empty one, which at the original base would be error 5
  // instead. The sixth question is left open when the script ends.
  Run("sff\r16\r0\r1\r256\r\rabc\r");
  const std::string prompt = "Input target base (base to convert to).";
  EXPECT_EQ(ScreenRows(13, 24), (Rows{prompt, "? 0", prompt, "? 1", prompt, "? 256", prompt, "?",
                                      prompt, "? abc", prompt, "?"}))
      << Dump();
}

TEST_F(BaseConversionScreen, DigitStoreStartsAtZeroForEveryNumber) {
  // The first attempt leaves 15 at the second place; ':' has no digit value
  // of its own and must not pick it up.
  Run("s1F\r10\rs1:\r10\r10\r");
  // With the digit cleared, 1: is 1 * 10 + 0 = 10. A 15 left over from the F would make it 10 + 15
  // = 25.
  EXPECT_NE(Dump().find("This equals 10 base  10 ."), std::string::npos) << Dump();
}

// An input that ends in the error trap, with the code the trap must show. `name` serves the
// failure message.
struct ErrorCase {
  std::string name;
  std::string keys;  // after the menu's b
  int code;
};

TEST(BaseConversionErrors, ReportedByTheErrorTrap) {
  // Several cases sit just past a limit. A result digit is written as its value plus 55 in Serious
  // and plus 64 in Fun, so 201 and 192 both need code 256. A result of 101 digits is error 5,
  // whereas 10 ^ 70 needs 233 binary digits, more than the 200 places of the store, and is error
  // 9. The base 1e400 gives 6 and not 5 although the number is empty, which shows that the base is
  // read first.
  const ErrorCase cases[] = {
      {"empty number text", "s\r16\r", 5},
      {"empty number text in Fun", "f\r27\r", 5},
      {"empty base text", "s1\r\r", 5},
      {"base beyond a Real, before the empty number", "s\r1e400\r", 6},
      {"base with a type character that does not fit", "s1\r5.5%\r", 13},
      {"target beyond a Real", "s1\r10\r1e400\r", 6},
      {"101 result digits", "s1" + std::string(100, '0') + "\r2\r2\r", 5},
      {"code above 255, Serious", "s201\r10\r202\r", 5},
      {"code above 255, Fun", "fGC\r27\r193\r", 5},  // 7 * 27 + 3 = 192
      {"value beyond a Real", "s" + std::string(200, 'z') + "\r255\r2\r", 6},
      {"number text beyond the store", "s" + std::string(201, '1') + "\r2\r", 9},
      {"result beyond the store", "s1" + std::string(70, '0') + "\r10\r2\r", 9},
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    host.Type("b").Type(c.keys);
    TextConsole console(host);
    RunWholeProgram(console);
    // The line breaks are part of the searched text, so the two sentences must stand on
    // consecutive rows with nothing after them.
    const std::string report =
        "Error  " + std::to_string(c.code) + "  has occurred.\nAny key to try again.\n";
    EXPECT_NE(ScreenDump(console).find(report), std::string::npos) << c.name << "\n"
                                                                   << ScreenDump(console);
  }
}

TEST_F(BaseConversionScreen, EmptyNumberTextIsReportedAfterTheBaseIsRead) {
  Run("s\r16\r");
  EXPECT_EQ(ScreenRows(8, 14),
            Then(Asked("", "16"), {"Error  5  has occurred.", "Any key to try again."}))
      << Dump();
}

TEST_F(BaseConversionScreen, HundredDigitsComeBackWhole) {
  const std::string digits = "1" + std::string(99, '0');
  Run("s" + digits + "\r2\r2\r");
  // The digits do not fit behind "This equals" and start on a new row, where 80 of them fill the
  // width and the other 20 share the next row with the base. One digit more is error 5 in the
  // table above.
  const std::string result_rows =
      "This equals\n" + digits.substr(0, 80) + "\n" + digits.substr(80) + " base  2 .\n";
  EXPECT_NE(Dump().find(result_rows), std::string::npos) << Dump();
}

TEST_F(BaseConversionScreen, TwoHundredCharactersFitTheDigitStore) {
  // 199 = 4 * 49 + 3, so the result is 2 ^ 3 = 8 followed by 49 zeros. The text has 1 + 199 = 200
  // characters, the most the store holds; 201 give error 9.
  Run("s1" + std::string(199, '0') + "\r2\r16\r");  // 2 ^ 199
  EXPECT_NE(Dump().find("This equals 8" + std::string(49, '0') + " base  16 ."), std::string::npos)
      << Dump();
}

}  // namespace

}  // namespace quantoramics
