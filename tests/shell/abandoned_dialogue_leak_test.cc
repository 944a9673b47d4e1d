// A thousand dialogues abandoned by the error trap leave the program's memory
// where it was: what is allocated when the menu comes back does not grow with
// the number of failures, and in the sanitizer build LeakSanitizer finds
// nothing unreachable.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "shell/main_menu.h"
#include "shell/menu_choices.h"
#include "support/program_run.h"
#include "support/screen_rows.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUANTORAMICS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUANTORAMICS_ASAN 1
#endif

#ifdef QUANTORAMICS_ASAN
#include <sanitizer/lsan_interface.h>
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#define QUANTORAMICS_MALLINFO 1
#endif

namespace quantoramics {

namespace {

// The bytes allocated now, where the allocator tells: the sanitizer's count,
// or glibc's statistics; 0 elsewhere, where only the run itself is checked.
std::size_t AllocatedBytes() {
#if defined(QUANTORAMICS_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#elif defined(QUANTORAMICS_MALLINFO)
  return mallinfo2().uordblks;
#else
  return 0;
#endif
}

// Samples of the allocated bytes, taken by the menu choice G below.
std::array<std::size_t, 2> samples;
int sample_count = 0;

void TakeSample(TextConsole&) {
  if (sample_count < static_cast<int>(samples.size())) samples[sample_count++] = AllocatedBytes();
}

// The program's menu with its exit choice G turned into a sample of the
// memory in use.
std::vector<MenuChoice> MeasuredChoices() {
  std::vector<MenuChoice> choices(MenuChoices().begin(), MenuChoices().end());
  for (MenuChoice& choice : choices) {
    if (choice.letter == 'g') choice.dialogue = TakeSample;
  }
  return choices;
}

constexpr int kWarmUpRounds = 10;
constexpr int kRounds = 1000;
constexpr std::size_t kAllowedGrowth = 16 * 1024;  // one leaked store per run is 1.6 MB

struct Abandoned {
  const char* name;
  std::string keys;  // menu letter to failure; the report's key follows
  const char* report;
};

const Abandoned kAbandoned[] = {
    {"combinations of 5 taken 0", "c5,0\r", "Error  11  has occurred."},
    {"base conversion of an empty number", "bs\r10\r", "Error  5  has occurred."},
    {"base conversion to 101 digits", "bs1" + std::string(100, '0') + "\r2\r2\r",
     "Error  5  has occurred."},
    {"lottery with no winning count", "a10\r3\r5\r", "Error  11  has occurred."},
    {"binomial table beyond the factorials", "f200\r1\r.5\r", "Error  6  has occurred."},
};

// Names the case in test output in place of its bytes.
void PrintTo(const Abandoned& abandoned, std::ostream* out) { *out << abandoned.name; }

class AbandonedDialogueLeakTest : public testing::TestWithParam<Abandoned> {};

TEST_P(AbandonedDialogueLeakTest, ThousandFailuresKeepMemoryWhereItWas) {
  const Abandoned& abandoned = GetParam();
  {  // The failure really reaches the trap.
    ScriptedHost host;
    host.Type(abandoned.keys);
    TextConsole console(host);
    RunWholeProgram(console);
    ASSERT_NE(ScreenDump(console).find(abandoned.report), std::string::npos)
        << ScreenDump(console);
  }

  std::string round = abandoned.keys + " ";
  std::string script;
  for (int i = 0; i < kWarmUpRounds; ++i) script += round;
  script += "g";
  for (int i = 0; i < kRounds; ++i) script += round;
  script += "g";
  sample_count = 0;
  {
    ScriptedHost host;
    host.Type(script);
    TextConsole console(host);
    const std::vector<MenuChoice> choices = MeasuredChoices();
    try {
      MainMenu(console, choices);
    } catch (const ScriptEnded&) {
    }
    ASSERT_EQ(RowText(console, 25), "") << ScreenDump(console);
  }
  ASSERT_EQ(sample_count, 2);
  EXPECT_LE(samples[1], samples[0] + kAllowedGrowth)
      << "grew by " << samples[1] - samples[0] << " bytes";
#ifdef QUANTORAMICS_ASAN
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

INSTANTIATE_TEST_SUITE_P(Failures, AbandonedDialogueLeakTest, testing::ValuesIn(kAbandoned),
                         [](const testing::TestParamInfo<Abandoned>& param_info) {
                           std::string name;
                           for (const char* c = param_info.param.name; *c != '\0'; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace

}  // namespace quantoramics
