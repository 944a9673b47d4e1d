/*
 * Shows a dialogue's failure, then returns after a key so the menu restarts.
 */
#include "shell/error_trap.h"

#include <string>

namespace quantoramics {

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
    // Leaves MainMenu's Failure handler for its outer catch, which returns the 1.
    throw ProgramEnd{1};
  }
}

}  // namespace quantoramics
