// Holds the Windows console in the program's mode for the length of a run
// and gives it back on every way out, the window's closing included.
#ifndef QUANTORAMICS_CONSOLE_WINDOWS_CONSOLE_SESSION_H_
#define QUANTORAMICS_CONSOLE_WINDOWS_CONSOLE_SESSION_H_

#include <windows.h>

namespace quantoramics {

// While alive: a screen buffer of the program's own is the active one, at
// least 80x25 (the window is set to 80x25 where the program has the console
// to itself, as when it was started by a double-click); keys come as key
// records, Ctrl+C among them, and the window's size changes as events. A
// Ctrl+C or Ctrl+Break that the console gives as a signal instead is
// counted and wakes the key wait. Closing the window, logoff and shutdown
// give the console back before the system ends the program. The user's
// screen buffer, with its text, cursor, window, modes and code pages, comes
// back as it was. Only one session exists at a time.
class ConsoleSession {
 public:
  // Takes the console of standard input and output, which must be one.
  // Throws std::system_error, having changed nothing, when the console
  // cannot make the program a screen buffer of its own.
  ConsoleSession();
  ~ConsoleSession() { Restore(); }
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  // Gives the console back as it was, and removes the control handler, so
  // that a Ctrl+C from then on ends the program as any other; later calls
  // do nothing. (A closing window gives the console back from the control
  // handler's own thread, while the program draws.)
  static void Restore();

  // The console's input, and the program's own screen buffer.
  static HANDLE Input();
  static HANDLE Screen();
  // The user's screen buffer, active again after Restore.
  static HANDLE UserScreen();
  // An event set when Ctrl+C or Ctrl+Break came as a signal.
  static HANDLE BreakEvent();
  // How many Ctrl+C or Ctrl+Break signals came since the last call.
  static int TakeBreaks();
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_WINDOWS_CONSOLE_SESSION_H_
