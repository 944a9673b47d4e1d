// The program's entry point: checks the command line and the terminal, then
// runs the program on the real terminal.
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "console/terminal/terminal_host.h"
#include "console/text_console.h"
#include "shell/menu_choices.h"

namespace {

constexpr char kUsage[] =
    "Usage: quantoramics\n"
    "       quantoramics --help | --version\n"
    "\n"
    "An interactive numeric utility for an 80x25 terminal: lottery odds, base\n"
    "conversion, combinations and permutations, greatest common divisor and\n"
    "least common multiple, binomial odds and a screen effect. It takes no\n"
    "arguments; choose from its menu with the letter keys.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::puts("quantoramics " QUANTORAMICS_VERSION);
    return 0;
  }
  if (argc != 1) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("quantoramics: needs a terminal (standard input and output must be a terminal)\n",
               stderr);
    return 1;
  }

  quantoramics::TerminalHost host;
  quantoramics::TextConsole console(host);
  const int status = quantoramics::RunProgram(console);
  host.Finish(console.screen());
  return status;
}
