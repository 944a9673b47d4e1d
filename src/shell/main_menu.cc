// The main menu: the title box, the lettered choices and their dispatch.
#include "shell/main_menu.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "arithmetic/error_code.h"
#include "console/key_choice.h"
#include "shell/error_trap.h"

namespace quantoramics {

namespace {

// The backgrounds of the program's text and of its title box; the
// foreground stays light grey.
constexpr int kTextBackground = ColourNumber(PcColour::kBlack);
constexpr int kTitleBoxBackground = ColourNumber(PcColour::kRed);

// The title and the blanks before its box.
constexpr std::string_view kTitle = "  'Quantoramics' v " QUANTORAMICS_VERSION " ";
constexpr int kTitleIndent = 25;

// The title box in code page 437: the title framed by a double line, with
// an empty row below it, as wide as the title.
std::array<std::string, 4> TitleBox() {
  constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8';
  constexpr char kBottomRight = '\xBC', kHorizontal = '\xCD', kVertical = '\xBA';
  const std::string rule(kTitle.size(), kHorizontal);
  const std::string side(1, kVertical);
  return {kTopLeft + rule + kTopRight, side + std::string(kTitle) + side,
          side + std::string(kTitle.size(), ' ') + side, kBottomLeft + rule + kBottomRight};
}

// Restart: sets the background to black, clears the screen and draws the
// title box and the lines of `choices`, leaving the cursor below them.
void DrawMenu(TextConsole& console, std::span<const MenuChoice> choices) {
  console.SetBackground(kTextBackground);
  console.ClearScreen();
  for (const std::string& line : TitleBox()) {
    console.PrintText(std::string(kTitleIndent, ' '));
    console.SetBackground(kTitleBoxBackground);
    console.PrintLine(line);
    console.SetBackground(kTextBackground);
  }
  console.PrintLine();
  console.PrintLine();
  for (const MenuChoice& choice : choices) console.PrintLine(choice.label);
  console.PrintLine();
  console.PrintLine();
  console.PrintLine("      Hit letter of choice");
}

// The choice wait: takes keys until one selects a row of `choices` and
// returns that row. Any other key is dropped without a trace.
const MenuChoice& WaitForChoice(TextConsole& console, std::span<const MenuChoice> choices) {
  std::string letters;
  for (const MenuChoice& choice : choices) letters += choice.letter;
  const char letter = WaitForLetter(console, letters);
  return *std::find_if(choices.begin(), choices.end(),
                       [letter](const MenuChoice& choice) { return choice.letter == letter; });
}

}  // namespace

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
