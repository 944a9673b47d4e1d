// The program's entry point: checks the command line and the terminal, then
// runs the program on the real terminal.
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "arithmetic/extended_precision.h"
#include "console/terminal/terminal_host.h"
#include "console/text_console.h"
#include "shell/command_line.h"
#include "shell/menu_choices.h"

namespace {

// One line of advice, short enough for an 80-column terminal.
constexpr char kFullScreenAdvice[] =
    "Run it in a terminal that can, such as xterm, with TERM set to its type.";

}  // namespace

int main(int argc, char** argv) {
  quantoramics::UseExtendedPrecision();
  if (const std::optional<int> status = quantoramics::HandleCommandLine(argc, argv)) {
    return *status;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return quantoramics::ReportNoTerminal();
  }

  // A terminal that cannot address the cursor would show the screen as a
  // stream of garbage: nothing is sent to it.
  const quantoramics::TerminalTraits traits = quantoramics::QueryTerminalTraits();
  if (!traits.full_screen) {
    std::fprintf(stderr, "quantoramics: the terminal '%s' cannot show a full screen\n%s\n",
                 traits.name.c_str(), kFullScreenAdvice);
    return 1;
  }

  quantoramics::TerminalHost host(traits);
  quantoramics::TextConsole console(host);
  const int status = quantoramics::RunProgram(console);
  host.Finish(console.screen(), status);
  return status;
}
