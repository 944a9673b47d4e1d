// The page around the program: it loads the program's files and says what
// went wrong when one is missing, sizes the terminal component to the
// window, hands the typed bytes to the program and the thread to and fro,
// turns the browser's copy and paste keys into copy and paste, rings the
// bell, and starts the program again once it has ended.
"use strict";

(function () {
  const status = document.getElementById("status");
  const restartButton = document.getElementById("restart");

  // Where the program cannot start, the line about its keys has nothing to
  // say.
  function cannotStart() {
    document.getElementById("keys-help").hidden = true;
  }

  // Shows `text` in the line below the screen; `command`, when given, on a
  // line of its own that is easy to select and copy.
  function showStatus(text, options = {}) {
    status.textContent = text;
    status.classList.toggle("fault", Boolean(options.fault));
    if (options.command) {
      status.append(document.createElement("br"));
      const code = document.createElement("code");
      code.textContent = options.command;
      status.append(code);
    }
    if (options.after) status.append(document.createElement("br"), options.after);
  }

  // Browsers compile WebAssembly only from a server: from the disk the page
  // says so, with the command that serves this very folder.
  if (location.protocol === "file:") {
    let folder = decodeURIComponent(location.pathname.replace(/\/[^/]*$/, "")) || "/";
    if (/^\/[A-Za-z]:\//.test(folder)) folder = folder.slice(1);  // a Windows drive
    const quoted = /^[\w./:-]+$/.test(folder) ? folder : `"${folder}"`;
    showStatus("This page must be served over http: browsers run its WebAssembly only from a " +
               "web server, not from a file on the disk. To serve this folder on this computer, run",
               { command: `python3 -m http.server --directory ${quoted}`,
                 after: "and open http://localhost:8000/ in the browser." });
    cannotStart();
    return;
  }

  function cannotLoad(file, reason) {
    cannotStart();
    showStatus(`Quantoramics could not start: the file ${file} could not be loaded (${reason}). ` +
               "Check that it is on the server in the same folder as index.html, then reload the page.",
               { fault: true });
  }
  if (typeof Terminal !== "function") {
    cannotLoad("xterm.js", "the browser did not get it or could not run it");
    return;
  }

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
    // height and no spacing between letters, so that the title box's lines
    // join. The size is set by fitScreen.
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, "Courier New", monospace',
    fontSize: 16,
    lineHeight: 1,
    letterSpacing: 0,
    customGlyphs: true,
    drawBoldTextInBrightColors: false,
    // The cursor blinks by the page's own timer (below), which costs the
    // page far less than the component's blinking.
    cursorBlink: false,
    cursorStyle: "underline",
    cursorInactiveStyle: "underline",
  });
  const terminalBox = document.getElementById("terminal");
  terminal.open(terminalBox);

  // Fitting the screen to the window: the largest font size at which all 80
  // columns and 25 rows fit the room the page leaves for them.
  const screenArea = document.getElementById("screen");
  const touchKeys = document.getElementById("touch-keys");
  const coarsePointer = matchMedia("(any-pointer: coarse)");
  function fitScreen() {
    const touch = navigator.maxTouchPoints > 0 || coarsePointer.matches;
    if (touchKeys.hidden === touch) touchKeys.hidden = !touch;
    const width = screenArea.clientWidth;
    const height = screenArea.clientHeight;
    if (width <= 0 || height <= 0) return;
    const drawn = () => terminal.element.querySelector(".xterm-screen").getBoundingClientRect();
    // Font sizes of whole device pixels, at which the box-drawing glyphs
    // of one row meet those of the next.
    const step = 1 / Math.max(1, Math.round(window.devicePixelRatio || 1));
    let size = terminal.options.fontSize;
    for (let attempt = 0; attempt < 4; ++attempt) {
      const box = drawn();
      const next = Math.max(step, Math.floor(size * Math.min(width / box.width, height / box.height) / step) * step);
      if (next === size) break;
      size = next;
      terminal.options.fontSize = size;
    }
    // Cells are whole device pixels, so the measure rounds: step down
    // until the screen is inside the room.
    for (let box = drawn(); (box.width > width + 0.5 || box.height > height + 0.5) && size > step; box = drawn()) {
      size -= step;
      terminal.options.fontSize = size;
    }
  }
  new ResizeObserver(fitScreen).observe(screenArea);
  coarsePointer.addEventListener("change", fitScreen);
  if (document.fonts) document.fonts.ready.then(fitScreen);
  fitScreen();

  // The bell: a short flash of the screen, unless the user prefers reduced
  // motion, and a short tone once the page may play sound (after the first
  // key or tap).
  const bellLayer = document.getElementById("bell");
  const reducedMotion = matchMedia("(prefers-reduced-motion: reduce)");
  let audio = null;
  let toneEnds = 0;
  function allowSound() {
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!audio && AudioContextClass) audio = new AudioContextClass();
    if (audio && audio.state === "suspended") audio.resume();
  }
  document.addEventListener("keydown", allowSound, true);
  document.addEventListener("pointerdown", allowSound, true);
  function tone() {
    if (!audio || audio.state !== "running" || audio.currentTime < toneEnds) return;
    const start = audio.currentTime;
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = "square";
    oscillator.frequency.value = 800;
    gain.gain.setValueAtTime(0.0001, start);
    gain.gain.exponentialRampToValueAtTime(0.06, start + 0.005);
    gain.gain.setValueAtTime(0.06, start + 0.11);
    gain.gain.exponentialRampToValueAtTime(0.0001, start + 0.13);
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start(start);
    oscillator.stop(start + 0.13);
    toneEnds = start + 0.13;
  }
  terminal.onBell(function () {
    if (!reducedMotion.matches) {
      bellLayer.animate([{ opacity: 0.35 }, { opacity: 0 }], { duration: 150, easing: "ease-out" });
    }
    tone();
  });

  // The cursor's blink: a class switched twice a second while the terminal
  // has the keyboard, and the cursor shown steadily just after each key.
  let blinkTimer = 0;
  function blink(restart) {
    clearInterval(blinkTimer);
    terminalBox.classList.remove("cursor-off");
    if (!restart) return;
    blinkTimer = setInterval(function () { terminalBox.classList.toggle("cursor-off"); }, 530);
  }
  terminal.textarea.addEventListener("focus", function () { blink(true); });
  terminal.textarea.addEventListener("blur", function () { blink(false); });
  document.addEventListener("visibilitychange", function () {
    blink(!document.hidden && document.activeElement === terminal.textarea);
  });

  // The first of the page's controls, where the focus key takes the keyboard.
  function firstControl() {
    return [...document.querySelectorAll("#touch-keys button, #controls button, #controls input")]
      .find((element) => element.offsetParent !== null);
  }

  // Keys that the page keeps from the program: the browser's copy and paste,
  // the focus key, and every key once the program has ended.
  const encoder = new TextEncoder();
  let running = false;
  terminal.attachCustomKeyEventHandler(function (event) {
    if (!running) return false;
    const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    const command = (event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey;
    // The browser pastes into the terminal, which types what was pasted.
    if (command && key === "v") return false;
    // With text selected the browser copies it; without, Ctrl+C is the
    // program's key.
    if (command && key === "c" && terminal.hasSelection()) return false;
    if (event.ctrlKey && event.shiftKey && !event.altKey && !event.metaKey && event.code === "KeyF") {
      if (event.type === "keydown") {
        event.preventDefault();
        const control = firstControl();
        if (control) control.focus();
      }
      return false;
    }
    return true;
  });

  // The row of keys for touch screens. A tap does not move the keyboard's
  // focus, so that the system keyboard stays as it was, except on the key
  // that asks for it.
  const touchBytes = { esc: "\x1b", enter: "\r", backspace: "\x7f" };
  const arrowFinals = { up: "A", down: "B", right: "C", left: "D" };
  touchKeys.addEventListener("pointerdown", function (event) {
    if (event.target.closest("button")) event.preventDefault();
  });
  touchKeys.addEventListener("mousedown", function (event) { event.preventDefault(); });
  touchKeys.addEventListener("click", function (event) {
    const button = event.target.closest("button");
    if (!button) return;
    const name = button.dataset.key;
    if (name === "keyboard") {
      terminal.focus();
      return;
    }
    if (!running) return;
    // The arrows as the terminal's own keys send them, in its cursor mode.
    const arrow = arrowFinals[name];
    const bytes = arrow ? (terminal.modes.applicationCursorKeysMode ? "\x1bO" : "\x1b[") + arrow
                        : touchBytes[name];
    terminal.input(bytes, true);
  });

  // A tap or click on the screen, or on the black around it, gives the
  // keyboard back to the program.
  screenArea.addEventListener("click", function () {
    if (running) terminal.focus();
  });

  // The program's side of the page (page_bridge.js calls these through the
  // module's `page`), one set for each start of the program, so that a run
  // that has ended or failed can reach nothing of the next one.
  const typed = [];         // each key's bytes, oldest first
  let inputWaiter = null;   // the program's wait for a key, while it waits
  let waitTimer = 0;
  let run = 0;
  let loading = true;

  function resumeWaiter() {
    const resume = inputWaiter;
    inputWaiter = null;
    clearTimeout(waitTimer);
    if (resume) resume();
  }

  terminal.onData(function (data) {
    if (!running) return;
    typed.push(encoder.encode(data));
    blink(document.activeElement === terminal.textarea);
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

  function stop(text, isFault) {
    running = false;
    inputWaiter = null;
    yielded = null;
    clearTimeout(waitTimer);
    terminal.options.disableStdin = true;
    showStatus(text, { fault: isFault });
    restartButton.hidden = false;
    restartButton.focus();
  }

  function programPage(thisRun) {
    const current = () => thisRun === run && running;
    return {
      show: function (bytes) { if (thisRun === run) terminal.write(bytes); },
      yieldOnce: function (resume) {
        if (!current()) return;
        yielded = resume;
        channel.port2.postMessage(0);
      },
      waitForInput: function (timeoutMs, resume) {
        if (!current()) return;
        if (loading) {
          loading = false;
          showStatus("");
        }
        if (typed.length > 0) { resume(); return; }
        inputWaiter = resume;
        if (timeoutMs >= 0) waitTimer = setTimeout(resumeWaiter, timeoutMs);
      },
      takeInput: function (capacity) {
        if (!current() || typed.length === 0) return null;
        const piece = typed[0];
        if (piece.length <= capacity) return typed.shift();
        typed[0] = piece.subarray(capacity);
        return piece.subarray(0, capacity);
      },
      ended: function () {
        if (thisRun === run && running) stop("The program has ended.", false);
      },
    };
  }

  function fault(what) {
    if (!running) return;
    // The first line of what went wrong, without the stack below it.
    const text = String(what && what.message ? what.message : what).split("\n")[0];
    stop(`The program stopped on an internal fault (${text}).`, true);
  }
  window.addEventListener("error", function (event) {
    // The browser's note that a resize took more than one round is no fault.
    if (!event.error && /^ResizeObserver loop/.test(event.message)) return;
    fault(event.error || event.message);
  });
  window.addEventListener("unhandledrejection", function (event) { fault(event.reason); });

  // Starts the program from its compiled module, on a cleared screen.
  let compiled = null;
  function start() {
    run += 1;
    running = true;
    typed.length = 0;
    restartButton.hidden = true;
    terminal.reset();
    terminal.options.disableStdin = false;
    terminal.focus();
    const page = programPage(run);
    window.quantoramics.page = page;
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
  restartButton.addEventListener("click", function () {
    showStatus("");
    start();
  });

  window.quantoramics = { terminal: terminal, page: null };

  // Loading: the script and the module at once, with the amount of the
  // module that has come so far.
  function describeFailure(file) {
    return fetch(file, { cache: "no-store" }).then(
      (response) => response.ok ? "the browser could not run it" : `the server answered ${response.status} ${response.statusText}`.trim(),
      () => "the request failed or was blocked: check the connection");
  }
  class LoadFailure extends Error {}
  function loadScript(file) {
    return new Promise(function (resolve, reject) {
      const script = document.createElement("script");
      script.src = file;
      script.onload = () => (typeof createQuantoramics === "function" ? resolve() : reject(new LoadFailure(file)));
      script.onerror = () => reject(new LoadFailure(file));
      document.body.append(script);
    });
  }
  async function loadModule(file) {
    let response;
    try {
      response = await fetch(file);
    } catch {
      throw new LoadFailure(file);
    }
    if (!response.ok) throw new LoadFailure(file);
    const encoded = (response.headers.get("Content-Encoding") || "identity") !== "identity";
    const total = encoded ? 0 : Number(response.headers.get("Content-Length")) || 0;
    const chunks = [];
    let loaded = 0;
    const reader = response.body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      loaded += value.length;
      if (loading) {
        const amount = total >= loaded ? `${Math.round(loaded / 1024)} kB of ${Math.round(total / 1024)} kB`
                                       : `${Math.round(loaded / 1024)} kB`;
        showStatus(`Loading Quantoramics\u2026 ${amount}`);
      }
    }
    const bytes = new Uint8Array(loaded);
    let offset = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, offset);
      offset += chunk.length;
    }
    try {
      return await WebAssembly.compile(bytes);
    } catch (error) {
      throw new Error(`Quantoramics could not start: the file ${file} is damaged (${error.message}). ` +
                      "Copy the page's files to the server again, then reload the page.");
    }
  }

  showStatus("Loading Quantoramics\u2026");
  Promise.all([loadScript("quantoramics.js"), loadModule("quantoramics.wasm")]).then(
    function (results) {
      compiled = results[1];
      start();
    },
    async function (error) {
      loading = false;  // no more amounts over the message
      if (error instanceof LoadFailure) {
        cannotLoad(error.message, await describeFailure(error.message));
      } else {
        cannotStart();
        showStatus(error.message, { fault: true });
      }
    });
})();
