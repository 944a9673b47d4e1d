// Soak test: seeded random key streams through every menu choice. Every run
// must end (at the exit screen, by Ctrl+C, or waiting for keys that never
// come) with the cursor and the cells of the screen valid; the sanitizer
// build adds its checks of every memory access.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "support/program_run.h"
#include "support/screen_rows.h"

namespace quantoramics {

namespace {

constexpr long kTotalKeys = 1'000'000;  // read by the program, in all runs
constexpr long kKeysPerRun = 2'000;

constexpr char kMenuLetters[] = "abcdefgh";

// The keys of a finished run that the program never took.
long KeysLeft(TextConsole& console) {
  long left = 0;
  try {
    while (console.KeyWaiting()) {
      console.PollKey();
      ++left;
    }
  } catch (const ScriptEnded&) {
  }
  return left;
}

// Random keys weighted towards what moves the dialogues on: numbers, commas
// and Enter, answer letters, editing keys, now and then any byte, any scan
// code, a pause or Ctrl+C.
class KeyStream {
 public:
  explicit KeyStream(std::uint32_t seed) : random_(seed) {}

  // Queues one run's keys, starting with the choice `letter`; gives their count.
  long QueueRun(ScriptedHost& host, char letter) {
    keys_ = 0;
    Press(host, Key::Character(static_cast<std::uint8_t>(letter)));
    while (keys_ < kKeysPerRun) QueueToken(host);
    return keys_;
  }

 private:
  int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

  void Press(ScriptedHost& host, Key key) {
    host.Press(key);
    ++keys_;
  }
  void Type(ScriptedHost& host, const std::string& text) {
    for (char c : text) Press(host, Key::Character(static_cast<std::uint8_t>(c)));
  }

  std::string Digits(int most) {
    std::string digits;
    for (int count = 1 + Below(most); count > 0; --count) {
      digits += static_cast<char>('0' + Below(10));
    }
    return digits;
  }

  // A number as a user might type it, now and then a strange one.
  std::string Number() {
    // Built by appending only: GCC 12 warns falsely on "literal" + string.
    std::string number;
    switch (Below(16)) {
      case 0: number.append("-").append(Digits(3)); break;
      case 1: number.append(Digits(2)).append(".").append(Digits(3)); break;
      case 2: number.append(".").append(Digits(4)); break;
      case 3:
        number.append(Digits(2)).append(Below(2) ? "D" : "e").append(Below(2) ? "-" : "");
        number.append(Digits(3));
        break;
      case 4: number.append("&H").append(Digits(9)); break;
      case 5: number.append(Digits(20)); break;
      case 6: number.append(Digits(3)).append("%"); break;
      case 7: number.append(Digits(2)).append(" ").append(Digits(2)); break;
      case 8: number.append(Digits(6)); break;
      default: number = std::to_string(1 + Below(Below(4) == 0 ? 250 : 40)); break;
    }
    return number;
  }

  // A word of digits and letters, as typed for a number in some base.
  std::string Word() {
    static constexpr char kCharacters[] = "0123456789abcdefzABCXYZ@-.!";
    std::string word;
    for (int count = 1 + Below(Below(8) == 0 ? 120 : 6); count > 0; --count) {
      word += kCharacters[Below(sizeof kCharacters - 1)];
    }
    return word;
  }

  void QueueToken(ScriptedHost& host) {
    static constexpr std::uint8_t kEditScans[] = {scan::kLeft, scan::kRight, scan::kHome,
                                                  scan::kEnd, scan::kDelete, scan::kInsert,
                                                  scan::kCtrlLeft, scan::kCtrlRight,
                                                  scan::kCtrlEnd, scan::kUp, scan::kF1};
    static constexpr char kAnswers[] = "yYnNsSfFabcdefhABCDEFH";
    const int roll = Below(1000);
    if (roll < 500) {  // a line of one or two numbers
      std::string line = Number();
      if (Below(2)) line.append(",").append(Number());
      Type(host, line.append("\r"));
    } else if (roll < 600) {
      Type(host, Word() + "\r");
    } else if (roll < 720) {
      Type(host, std::string(1, kAnswers[Below(sizeof kAnswers - 1)]));
    } else if (roll < 760) {
      Type(host, Below(2) ? "\r" : ",");
    } else if (roll < 800) {
      Type(host, Below(2) ? "\b" : "\x1b");
    } else if (roll < 850) {
      Press(host, Key::Extended(kEditScans[Below(sizeof kEditScans)]));
    } else if (roll < 880) {
      Type(host, " ");
    } else if (roll < 940) {
      // Ctrl+C and the exit letter have their own, smaller shares.
      const auto byte = static_cast<std::uint8_t>(1 + Below(255));
      if (byte != code::kCtrlC && byte != 'g' && byte != 'G') Press(host, Key::Character(byte));
    } else if (roll < 970) {
      Press(host, Key::Extended(static_cast<std::uint8_t>(1 + Below(255))));
    } else if (roll < 999) {
      host.Idle(1 + Below(5000));
    } else if (Below(4) == 0) {
      Press(host, Key::Character(Below(2) ? code::kCtrlC : 'g'));
    }
  }

  std::mt19937 random_;
  long keys_ = 0;
};

TEST(SoakTest, RandomKeyStreamsThroughEveryChoiceEndWithAValidScreen) {
  KeyStream stream(20240611);
  long taken = 0;  // keys the program read
  int run = 0;
  while (taken < kTotalKeys) {
    const char letter = kMenuLetters[run % 8];
    ScriptedHost host(kShortEmptyPollLimit);
    const long queued = stream.QueueRun(host, letter);
    TextConsole console(host);
    const std::optional<int> status = RunWholeProgram(console);
    ASSERT_TRUE(!status || *status == 0) << "run " << run << " ended with " << *status << "\n"
                                         << ScreenDump(console);
    const std::string fault = ScreenFault(console);
    ASSERT_EQ(fault, "") << "run " << run << "\n" << ScreenDump(console);
    taken += queued - KeysLeft(console);
    ++run;
  }
  RecordProperty("runs", run);
}

}  // namespace

}  // namespace quantoramics
