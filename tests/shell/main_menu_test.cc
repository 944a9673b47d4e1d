// Tests of the main menu: its screen, its colours and the dispatch of letters.
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arithmetic/error_code.h"
#include "shell/error_trap.h"
#include "shell/menu_choices.h"
#include "support/scripted_host.h"
#include "support/menu_rows.h"
#include "support/program_run.h"
#include "support/screen_rows.h"

namespace quantoramics {

namespace {

// Holds only while the menu waits for a letter: the cursor is then hidden at the start of row 18,
// where a dialogue's first output goes.
void ExpectMenu(const TextConsole& console) {
  EXPECT_EQ(RowTexts(console, 1, 25), MenuRows()) << ScreenDump(console);
  EXPECT_EQ(console.cursor_row(), 18);
  EXPECT_EQ(console.cursor_column(), 1);
  EXPECT_FALSE(console.screen().cursor_visible);
}

// A dialogue that fails the way a dialogue's arithmetic would.
void FailingDialogue(TextConsole& console) {
  // No line end follows, so the cursor stays behind the text and the error report has to continue
  // on the same row.
  console.PrintText("half a row");
  Raise(ErrorCode::kDivisionByZero);
}

void PrintingDialogue(TextConsole& console) {
  console.ClearScreen();
  console.PrintLine("dialogue ran");
  // Keeps the text on the screen until a key comes. A script that ends here leaves "dialogue ran"
  // to be checked; one more key leads back to the menu.
  console.WaitForKey();
}

// The program's menu with test dialogues behind A and C.
std::vector<MenuChoice> TestChoices() {
  // A copy, so the program's own table keeps its dialogues for the tests that run the whole
  // program.
  std::vector<MenuChoice> choices(MenuChoices().begin(), MenuChoices().end());
  for (MenuChoice& choice : choices) {
    if (choice.letter == 'a') choice.dialogue = FailingDialogue;
    if (choice.letter == 'c') choice.dialogue = PrintingDialogue;
  }
  return choices;
}

// Runs the test menu until its script is used up.
void RunTestMenu(TextConsole& console) {
  // The expected way out is the exception thrown when the script runs dry; a normal return is a
  // failure. Each call starts MainMenu anew, even if the last one was left inside a dialogue.
  try {
    MainMenu(console, TestChoices());
    ADD_FAILURE() << "the menu ended";
  } catch (const ScriptEnded&) {
  }
}

TEST(MainMenuTest, DrawsTheTitleBoxAndChoices) {
  ScriptedHost host;
  TextConsole console(host);
  // No status means that the program was still waiting for a key when the script ended.
  EXPECT_FALSE(RunWholeProgram(console).has_value());
  ExpectMenu(console);
  for (int column = 1; column <= 80; ++column) {
    // The title box is 25 columns wide and four rows high; row 5 must be free of its red.
    const bool in_box = column >= 26 && column <= 50;
    for (int row = 1; row <= 4; ++row) {
      EXPECT_EQ(console.screen().At(row, column).attribute,
                in_box ? kLightGreyOnRed : kLightGreyOnBlack)
          << row << "," << column;
    }
    EXPECT_EQ(console.screen().At(5, column).attribute, kLightGreyOnBlack);
  }
}

TEST(MainMenuTest, KeysThatAreNoChoiceChangeNothing) {
  ScriptedHost host;
  // The literal is split because a hexadecimal escape takes in every hex digit that follows, and
  // the 7 would become part of it.
  host.Press(Key::Extended(scan::kF1)).Press(Key::Extended(scan::kUp)).Type("\r\x1b" "7 zi");
  TextConsole console(host);
  RunTestMenu(console);
  ExpectMenu(console);
  EXPECT_EQ(host.bells(), 0);
  EXPECT_TRUE(host.used_up());
}

TEST(MainMenuTest, EitherCaseRunsTheChoiceAndTheMenuReturnsAfterIt) {
  for (const char* letter : {"c", "C"}) {
    ScriptedHost host;
    host.Type(letter);
    TextConsole console(host);
    RunTestMenu(console);
    EXPECT_EQ(RowText(console, 1), "dialogue ran") << letter;
  }
  ScriptedHost host;
  // `x` is used up by the dialogue's wait, so the menu never sees it as a choice.
  host.Type("cx");
  TextConsole console(host);
  RunTestMenu(console);
  ExpectMenu(console);
}

TEST(MainMenuTest, ExitScreenEndsWithStatusZeroAndLeavesItsText) {
  for (const char* keys : {"gq", "G "}) {
    ScriptedHost host;
    // The first key picks the exit choice, in either case; the second answers its "Hit any key to
    // exit".
    host.Type(keys);
    TextConsole console(host);
    EXPECT_EQ(RunWholeProgram(console), 0) << keys;
    EXPECT_EQ(RowTexts(console, 1, 5),
              (std::vector<std::string>{"Thanks for using Quantoramics v 1.0", "", "",
                                        "Hit any key to exit", ""}));
    EXPECT_EQ(console.cursor_row(), 5);
    EXPECT_EQ(console.cursor_column(), 1);
  }
}

TEST(MainMenuTest, FailureIsReportedFromTheCursorAndAKeyBringsBackTheMenu) {
  ScriptedHost host;
  host.Type("a");
  TextConsole console(host);
  RunTestMenu(console);
  EXPECT_EQ(RowText(console, 18), "half a rowError  11  has occurred.");
  EXPECT_EQ(RowText(console, 19), "Any key to try again.");
  EXPECT_EQ(console.cursor_row(), 20);

  host.Press(Key::Extended(scan::kF1)).Type("a");
  RunTestMenu(console);
  EXPECT_EQ(RowText(console, 18), "half a rowError  11  has occurred.") << "reported again";
  host.Type("\x1b");
  RunTestMenu(console);
  ExpectMenu(console);
}

TEST(MainMenuTest, ErrorReportAfterALineEndStartsInColumnOne) {
  ScriptedHost host;
  // The trap waits for a key after its report; without this blank the script's end would throw out
  // of the test.
  host.Type(" ");
  TextConsole console(host);
  console.PrintLine("done");
  ErrorTrap(console, ErrorCode::kOverflow);
  EXPECT_EQ(RowTexts(console, 1, 3),
            (std::vector<std::string>{"done", "Error  6  has occurred.", "Any key to try again."}));
}

}  // namespace

}  // namespace quantoramics
