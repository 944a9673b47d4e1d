// The screens of a fixed set of binomial tables against the ones committed
// beside this test, made on x86-64 with the hardware's extended format: every
// platform and every build of Extended must show the same digits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "probability/binomial_odds.h"
#include "support/program_run.h"
#include "support/screen_rows.h"

namespace quantoramics {

namespace {

// n, x and p as typed: fractional, negative and tiny answers among them.
const char* const kAnswers[] = {
    "6,3,.5",
    "20,0,.37",
    "170,0,.123456789",
    "100,37,.3183098861837907",
    "60,2.5,.7182818284590452",
    "150,140,1E-3",
    "120,5,.999",
    "30,.5,.333333333333",
    "3,3,.47758838539785409",
    "17,-3,.25",
    "5,7,.6",
    "170,85,.5",
    "44.5,.25,.6180339887",
    "80,10,.0000123",
    "160,3,.987654321",
};

// Every screen one table shows while it waits for a key: after each page,
// then the summary (or the error report).
std::string TableScreens(const std::string& answers) {
  std::string keys;
  for (char c : answers) keys += c == ',' ? '\r' : c;
  keys += '\r';
  std::string screens;
  for (int pages = 0; pages <= 12; ++pages) {
    ScriptedHost host;
    host.Type(keys + std::string(pages, ' '));
    TextConsole console(host);
    RunUntilScriptEnds(console, BinomialOddsDialogue);
    screens += "== " + answers + ", screen " + std::to_string(pages + 1) + "\n" + ScreenDump(console);
    const std::string dump = ScreenDump(console);
    if (dump.find("*** Any key to menu ***") != std::string::npos ||
        dump.find("has occurred.") != std::string::npos) {
      break;
    }
  }
  return screens;
}

TEST(BinomialScreens, AreThoseOfTheX86Build) {
  std::string screens;
  for (const char* answers : kAnswers) screens += TableScreens(answers);
  if (std::getenv("QUANTORAMICS_WRITE_SCREENS") != nullptr) {
    std::ofstream(QUANTORAMICS_SCREENS_FILE) << screens;
    GTEST_SKIP() << "written to " << QUANTORAMICS_SCREENS_FILE;
  }
  std::ifstream file(QUANTORAMICS_SCREENS_FILE);
  ASSERT_TRUE(file) << QUANTORAMICS_SCREENS_FILE;
  std::stringstream expected;
  expected << file.rdbuf();
  // Line by line, so that a difference names its table and row.
  std::istringstream actual_lines(screens);
  std::istringstream expected_lines(expected.str());
  std::string actual_line;
  std::string expected_line;
  std::string table;
  int differences = 0;
  for (int line = 1; std::getline(expected_lines, expected_line); ++line) {
    if (!std::getline(actual_lines, actual_line)) actual_line = "(no more screens)";
    if (expected_line.rfind("== ", 0) == 0) table = expected_line;
    if (actual_line != expected_line && differences++ < 10) {
      ADD_FAILURE() << table << ", line " << line << ":\n  shown:    " << actual_line
                    << "\n  expected: " << expected_line;
    }
  }
  EXPECT_FALSE(std::getline(actual_lines, actual_line)) << "more screens than expected";
}

}  // namespace

}  // namespace quantoramics
