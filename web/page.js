// The page around the program: puts together the screen, its fitting to the
// window, the keys, the bell and the bridge to the program, then loads the
// program, starts it and keeps the page for use offline. Each part is a
// module of its own.

import { ringBell } from "./bell.js";
import { Bridge } from "./bridge.js";
import { blinkCursor } from "./cursor_blink.js";
import { typeEarlyKeys } from "./early_keys.js";
import { fitScreenToWindow } from "./fit_screen.js";
import { keepPageKeys } from "./keys.js";
import { loadProgram, loadTerminalComponent, reportLoadFailure } from "./loading.js";
import { offerNewVersion } from "./new_version.js";
import { keepOffline } from "./offline.js";
import { Program } from "./program.js";
import { openScreen } from "./screen.js";
import { attachScreenReaderSwitch } from "./screen_reader.js";
import { Speech } from "./speech.js";
import { showStatus } from "./status.js";
import { attachTouchKeys } from "./touch_keys.js";

// Starts loading the program and sets the page up once the terminal
// component has come, unless the page cannot run.
async function setUpPage() {
  // Opened from the disk, from_disk.js has said how to serve the page.
  if (location.protocol === "file:") return;
  const start = window.quantoramicsStart;
  // The program comes at the same time as the terminal component.
  const loaded = loadProgram();
  loaded.catch(() => {});  // reported once the terminal has come, or not
  try {
    await loadTerminalComponent();
  } catch (error) {
    start.takeKeys();
    start.stopCounting();
    attachScreenReaderSwitch(null);
    reportLoadFailure(error);
    return;
  }

  const terminalBox = document.getElementById("terminal");
  const screenArea = document.getElementById("screen");
  const touchKeys = document.getElementById("touch-keys");
  const terminal = openScreen(terminalBox);
  fitScreenToWindow(terminal, screenArea, touchKeys);
  ringBell(terminal, document.getElementById("bell"));
  const blink = blinkCursor(terminal, terminalBox);
  const speech = new Speech(terminal, document.getElementById("speech"));

  // Until the program first waits for a key, the line below the screen says
  // how loading goes (index.html counts it).
  let loading = true;
  const bridge = new Bridge(terminal, {
    onWait: (timeoutMs) => {
      if (loading) {
        loading = false;
        start.stopCounting();
        showStatus("");
      }
      // A wait with a time limit is a pause of a computation (the effect's
      // frames), whose outcome is said when it next waits for a key.
      if (timeoutMs < 0) speech.programWaits();
      else speech.programPauses();
    },
    onTurn: () => speech.programComputes(),
    onEnded: () => program.stop("The program has ended.", false),
  });
  const program = new Program(terminal, bridge, document.getElementById("restart"));
  // Keys typed while the program loads wait for it.
  const running = () => bridge.takesKeys;
  terminal.focus();

  // The keys typed before the terminal existed come first.
  typeEarlyKeys(terminal, (bytes) => bridge.type(bytes));
  keepPageKeys(terminal, running);
  attachTouchKeys(touchKeys, terminal, running);
  // A tap or click on the screen, or on the black around it, gives the
  // keyboard back to the program.
  screenArea.addEventListener("click", function () {
    if (running()) terminal.focus();
  });
  terminal.onData(function (data) {
    if (!running()) return;
    blink(document.activeElement === terminal.textarea);
    bridge.type(data);
  });

  window.quantoramics = { terminal: terminal, page: null };
  attachScreenReaderSwitch(terminal, speech);

  loaded.then(
    (compiled) => {
      program.start(compiled);
      keepOffline().then((registration) => registration && offerNewVersion(registration));
    },
    (error) => {
      loading = false;  // no more amounts over the message
      start.stopCounting();
      bridge.end();
      terminal.options.disableStdin = true;
      return reportLoadFailure(error);
    });
}

setUpPage();
