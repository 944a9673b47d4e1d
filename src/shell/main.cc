#include "console/terminal/terminal_host.h"
#include "console/text_console.h"
#include "shell/menu_choices.h"

int main() {
  TerminalHost host;
  TextConsole console(host);
  const int status = RunProgram(console);
  host.Finish(console.screen());
  return status;
}
