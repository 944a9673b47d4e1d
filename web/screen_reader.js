// The "Screen reader" switch under the screen: turns on what a screen
// reader hears of the program (speech.js). Off unless the user turned it
// on; the browser remembers the choice.

const storageKey = "quantoramics.screenReader";

function remembered() {
  try {
    return localStorage.getItem(storageKey) === "on";
  } catch {
    return false;  // storage refused, as in some private windows
  }
}

function remember(on) {
  try {
    localStorage.setItem(storageKey, on ? "on" : "off");
  } catch {
    // not remembered, but in effect for this visit
  }
}

// Names the screen of `terminal` and lets the switch turn `speech` on and
// off. With no terminal (the page could not start) the switch has nothing
// to switch.
export function attachScreenReaderSwitch(terminal, speech) {
  const toggle = document.getElementById("screen-reader");
  if (!terminal) {
    toggle.disabled = true;
    return;
  }
  const element = terminal.element;
  element.setAttribute("role", "region");
  element.setAttribute("aria-label", "Quantoramics screen");
  if (terminal.textarea) terminal.textarea.setAttribute("aria-label", "Quantoramics screen");
  toggle.checked = remembered();
  speech.turn(toggle.checked);
  toggle.addEventListener("change", function () {
    speech.turn(toggle.checked);
    remember(toggle.checked);
  });
}
