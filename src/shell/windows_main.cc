// The program's entry point on Windows: checks the command line and the
// console, then runs the program in the console.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <optional>

#include "console/text_console.h"
#include "console/windows/windows_host.h"
#include "shell/command_line.h"
#include "shell/menu_choices.h"

namespace {

// Sets the x87 unit's precision control to a 64-bit significand, in which
// every extended-precision value is carried. The runtime starts the main
// thread so on its own, but other threads may start at 53 bits, and the
// program's results depend on it: so it is set here whatever came before,
// and all the arithmetic stays on this thread.
void UseExtendedPrecision() {
  unsigned short control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  control = static_cast<unsigned short>((control & ~0x0300u) | 0x0300u);
  __asm__ volatile("fldcw %0" : : "m"(control));
}

// Whether `handle` is a console (not a pipe, a file or nothing).
bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

}  // namespace

int main(int argc, char** argv) {
  UseExtendedPrecision();
  // The texts go out byte for byte as on Unix, with line ends of LF alone.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  if (const std::optional<int> status = quantoramics::HandleCommandLine(argc, argv)) {
    return *status;
  }
  if (!IsConsole(GetStdHandle(STD_INPUT_HANDLE)) || !IsConsole(GetStdHandle(STD_OUTPUT_HANDLE))) {
    return quantoramics::ReportNoTerminal();
  }

  quantoramics::WindowsHost host;
  quantoramics::TextConsole console(host);
  const int status = quantoramics::RunProgram(console);
  host.Finish(console.screen(), status);
  return status;
}
