// The program's runs: each starts from the compiled module on a cleared
// screen, and stops at the program's end or at a fault, which the line below
// the screen reports, with a button that starts the program again.

import { showStatus } from "./status.js";

export class Program {
  // Runs the program on `terminal` through `bridge`; `restartButton` starts
  // it again once it has stopped.
  constructor(terminal, bridge, restartButton) {
    this.terminal = terminal;
    this.bridge = bridge;
    this.restartButton = restartButton;
    this.compiled = null;
    window.addEventListener("error", (event) => {
      // The browser's note that a resize took more than one round is no fault.
      if (!event.error && /^ResizeObserver loop/.test(event.message)) return;
      this.fault(event.error || event.message);
    });
    window.addEventListener("unhandledrejection", (event) => { this.fault(event.reason); });
    restartButton.addEventListener("click", () => {
      showStatus("");
      this.start();
    });
  }

  // Starts the program from its compiled module (`compiled`, the first time).
  start(compiled = this.compiled) {
    this.compiled = compiled;
    const terminal = this.terminal;
    const page = this.bridge.begin();
    this.restartButton.hidden = true;
    terminal.reset();
    terminal.options.disableStdin = false;
    terminal.focus();
    window.quantoramics.page = page;
    const fault = (what) => this.fault(what);
    createQuantoramics({
      page: page,
      print: function () {},
      printErr: function () {},
      onAbort: fault,
      instantiateWasm: function (imports, receive) {
        WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled), fault);
        return {};
      },
    }).catch(fault);
  }

  // Stops the program and says `text` below the screen, as a fault when
  // `isFault`.
  stop(text, isFault) {
    this.bridge.end();
    this.terminal.options.disableStdin = true;
    showStatus(text, { fault: isFault });
    this.restartButton.hidden = false;
    this.restartButton.focus();
  }

  // Stops the running program on a failure that escaped it.
  fault(what) {
    if (!this.bridge.running) return;
    // The first line of what went wrong, without the stack below it.
    const text = String(what && what.message ? what.message : what).split("\n")[0];
    this.stop(`The program stopped on an internal fault (${text}).`, true);
  }
}
