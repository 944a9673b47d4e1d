// The program's entry point on Windows: checks the command line and the
// console, then runs the program in the console.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <optional>
#include <system_error>

#include "arithmetic/extended_precision.h"
#include "console/text_console.h"
#include "console/windows/windows_host.h"
#include "shell/command_line.h"
#include "shell/menu_choices.h"

namespace {

// The status of a program that could not take the console, as of one whose
// terminal cannot show a full screen on Unix.
constexpr int kNoConsoleStatus = 1;

// Whether `handle` is a console (not a pipe, a file or nothing).
bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

}  // namespace

int main(int argc, char** argv) {
  quantoramics::UseExtendedPrecision();
  // The texts go out byte for byte as on Unix, with line ends of LF alone.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  if (const std::optional<int> status = quantoramics::HandleCommandLine(argc, argv)) {
    return *status;
  }
  if (!IsConsole(GetStdHandle(STD_INPUT_HANDLE)) || !IsConsole(GetStdHandle(STD_OUTPUT_HANDLE))) {
    return quantoramics::ReportNoTerminal();
  }

  std::optional<quantoramics::WindowsHost> host;
  try {
    host.emplace();
  } catch (const std::system_error& failure) {
    std::fprintf(stderr, "quantoramics: %s\n", failure.what());
    return kNoConsoleStatus;
  }
  quantoramics::TextConsole console(*host);
  const int status = quantoramics::RunProgram(console);
  host->Finish(console.screen(), status);
  return status;
}
