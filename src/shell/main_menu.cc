#include "shell/main_menu.h"

#include <string>

namespace {

constexpr int kBlack = 0;
constexpr int kRed = 4;

// The title box in code page 437: double-line corners and edges.
constexpr const char* kTitleBox[] = {
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB",
    "\xBA  'Quantoramics' v 1.0 \xBA",
    "\xBA                       \xBA",
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC",
};

constexpr const char* kChoiceLines[] = {
    "A.  Lottery Odds figurer",
    "B.  Base Number Conversions",
    "C.  Combinations and Permutations",
    "D.  Greatest Common Divisor",
    "E.  Least Common Multiple",
    "F.  Binomial Odds",
    "G.  Exit Program",
    "H.  Do something funny with your screen",
};

}  // namespace

void DrawMenu(TextConsole& console) {
  console.SetBackground(kBlack);
  console.ClearScreen();
  for (const char* line : kTitleBox) {
    console.PrintText(std::string(25, ' '));
    console.SetBackground(kRed);
    console.PrintLine(line);
    console.SetBackground(kBlack);
  }
  console.PrintLine();
  console.PrintLine();
  for (const char* line : kChoiceLines) console.PrintLine(line);
  console.PrintLine();
  console.PrintLine();
  console.PrintLine("      Hit letter of choice");
}

const MenuChoice& WaitForChoice(TextConsole& console, std::span<const MenuChoice> choices) {
  for (;;) {
    const KeyText key = console.WaitForKey();
    for (const MenuChoice& choice : choices) {
      if (choice.dialogue != nullptr && key.IsLetter(choice.letter)) return choice;
    }
  }
}

void ExitScreen(TextConsole& console) {
  console.ClearScreen();
  console.PrintLine("Thanks for using Quantoramics v 1.0");
  console.PrintLine();
  console.PrintLine();
  console.PrintLine("Hit any key to exit");
  console.WaitForKey();
  throw ProgramEnd{0};
}

void ErrorTrap(TextConsole& console, ErrorCode code) {
  try {
    console.PrintText("Error ");
    console.PrintNumber(static_cast<int>(code));
    console.PrintLine(" has occurred.");
    console.PrintLine("Any key to try again.");
    console.WaitForKey();
  } catch (const Failure& failure) {
    console.LineEnd();
    console.PrintText(std::string(MessageText(failure.code())) + " in ErrorTrap");
    throw ProgramEnd{1};
  }
}

int MainMenu(TextConsole& console, std::span<const MenuChoice> choices) {
  try {
    for (;;) {
      // Restart: everything a dialogue owns is released when it returns or
      // when its failure unwinds it to here.
      try {
        DrawMenu(console);
        WaitForChoice(console, choices).dialogue(console);
      } catch (const Failure& failure) {
        ErrorTrap(console, failure.code());
      }
    }
  } catch (const ProgramEnd& end) {
    return end.status;
  }
}
