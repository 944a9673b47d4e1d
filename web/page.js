// The page around the program: the terminal component in the PC's colours,
// the typed bytes that the program takes, the thread handed to and fro, and
// the line below the terminal that tells when the program has ended or
// failed.
"use strict";

(function () {
  // The PC text palette, under the names of the ANSI colours the program's
  // frames use for them.
  const pcPalette = {
    background: "#000000", foreground: "#AAAAAA",
    cursor: "#AAAAAA", cursorAccent: "#000000",
    black: "#000000", blue: "#0000AA", green: "#00AA00", cyan: "#00AAAA",
    red: "#AA0000", magenta: "#AA00AA", yellow: "#AA5500", white: "#AAAAAA",
    brightBlack: "#555555", brightBlue: "#5555FF", brightGreen: "#55FF55",
    brightCyan: "#55FFFF", brightRed: "#FF5555", brightMagenta: "#FF55FF",
    brightYellow: "#FFFF55", brightWhite: "#FFFFFF",
  };

  const terminal = new Terminal({
    cols: 80,
    rows: 25,
    scrollback: 0,
    theme: pcPalette,
    // Monospace fonts with the box-drawing glyphs; rows of exactly the font's
    // height, no spacing between letters, and the component's own drawing
    // of those glyphs where it has one, so that the title box's lines join.
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, "Courier New", monospace',
    fontSize: 16,
    lineHeight: 1,
    letterSpacing: 0,
    customGlyphs: true,
    drawBoldTextInBrightColors: false,
    cursorBlink: true,
  });
  terminal.open(document.getElementById("terminal"));
  terminal.focus();
  // A click anywhere on the page gives the keyboard back to the program.
  document.addEventListener("click", function () { terminal.focus(); });

  const status = document.getElementById("status");
  const encoder = new TextEncoder();
  const typed = [];         // each key's bytes, oldest first
  let inputWaiter = null;   // the program's wait for a key, while it waits
  let waitTimer = 0;
  let stopped = false;

  function report(text, isFault) {
    stopped = true;
    status.textContent = text;
    status.classList.toggle("fault", isFault);
  }

  function resumeWaiter() {
    const resume = inputWaiter;
    inputWaiter = null;
    clearTimeout(waitTimer);
    if (resume) resume();
  }

  terminal.onData(function (data) {
    if (stopped) return;
    typed.push(encoder.encode(data));
    resumeWaiter();
  });

  // A message through a channel gives the page one turn of its event loop
  // without the minimum delay that browsers put on nested timers.
  const channel = new MessageChannel();
  let yielded = null;
  channel.port1.onmessage = function () {
    const resume = yielded;
    yielded = null;
    if (resume) resume();
  };

  const page = {
    show: function (bytes) { terminal.write(bytes); },
    yieldOnce: function (resume) {
      yielded = resume;
      channel.port2.postMessage(0);
    },
    waitForInput: function (timeoutMs, resume) {
      if (typed.length > 0) { resume(); return; }
      inputWaiter = resume;
      if (timeoutMs >= 0) waitTimer = setTimeout(resumeWaiter, timeoutMs);
    },
    takeInput: function (capacity) {
      if (typed.length === 0) return null;
      const piece = typed[0];
      if (piece.length <= capacity) return typed.shift();
      typed[0] = piece.subarray(capacity);
      return piece.subarray(0, capacity);
    },
    bell: function () { terminal.write("\x07"); },
    ended: function () {
      report("The program has ended. Reload the page to start it again.", false);
    },
  };

  function fault(what) {
    if (stopped) return;
    // The first line of what went wrong, without the stack below it.
    const text = String(what && what.message ? what.message : what).split("\n")[0];
    report("The program stopped on an internal fault (" + text +
           "). Reload the page to start it again.", true);
  }
  window.addEventListener("error", function (event) { fault(event.error || event.message); });
  window.addEventListener("unhandledrejection", function (event) { fault(event.reason); });

  window.quantoramics = { terminal: terminal };
  window.Module = {
    page: page,
    print: function () {},
    printErr: function () {},
    onAbort: fault,
  };
})();
