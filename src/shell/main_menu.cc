#include "shell/main_menu.h"

#include <algorithm>
#include <string>

#include "arithmetic/error_code.h"
#include "console/key_choice.h"
#include "shell/error_trap.h"

namespace quantoramics {

namespace {

constexpr int kBlack = 0;
constexpr int kRed = 4;

// The title box in code page 437: double-line corners and edges.
constexpr const char* kTitleBox[] = {
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB",
    "\xBA  'Quantoramics' v " QUANTORAMICS_VERSION " \xBA",
    "\xBA                       \xBA",
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC",
};

}  // namespace

void DrawMenu(TextConsole& console, std::span<const MenuChoice> choices) {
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
  for (const MenuChoice& choice : choices) {
    if (choice.label != nullptr) console.PrintLine(choice.label);
  }
  console.PrintLine();
  console.PrintLine();
  console.PrintLine("      Hit letter of choice");
}

const MenuChoice& WaitForChoice(TextConsole& console, std::span<const MenuChoice> choices) {
  std::string letters;
  for (const MenuChoice& choice : choices) {
    if (choice.dialogue != nullptr) letters += choice.letter;
  }
  const char letter = WaitForLetter(console, letters);
  return *std::find_if(choices.begin(), choices.end(), [letter](const MenuChoice& choice) {
    return choice.dialogue != nullptr && choice.letter == letter;
  });
}

void ExitScreen(TextConsole& console) {
  console.ClearScreen();
  console.PrintLine("Thanks for using Quantoramics v " QUANTORAMICS_VERSION);
  console.PrintLine();
  console.PrintLine();
  console.PrintLine("Hit any key to exit");
  console.WaitForKey();
  throw ProgramEnd{0};
}

int MainMenu(TextConsole& console, std::span<const MenuChoice> choices) {
  try {
    for (;;) {
      // Restart: everything a dialogue owns is released when it returns or
      // when its failure unwinds it to here.
      try {
        DrawMenu(console, choices);
        WaitForChoice(console, choices).dialogue(console);
      } catch (const Failure& failure) {
        ErrorTrap(console, failure.code());
      }
    }
  } catch (const ProgramEnd& end) {
    return end.status;
  }
}

}  // namespace quantoramics
