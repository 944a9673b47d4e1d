// Whether the program's console is wine's, whose console on a terminal
// draws a few things otherwise than a Windows console does.
#ifndef QUANTORAMICS_CONSOLE_WINDOWS_WINE_CONSOLE_H_
#define QUANTORAMICS_CONSOLE_WINDOWS_WINE_CONSOLE_H_

namespace quantoramics {

// True when the program runs under wine (its ntdll has a call of its own).
bool RunsUnderWine();

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_WINDOWS_WINE_CONSOLE_H_
