// The program's entry point in the browser: runs the program on the page's
// terminal component.
#include "console/text_console.h"
#include "console/web/web_host.h"
#include "shell/menu_choices.h"

int main() {
  quantoramics::WebHost host;
  quantoramics::TextConsole console(host);
  const int status = quantoramics::RunProgram(console);
  host.Finish(console.screen(), status);
  return status;
}
