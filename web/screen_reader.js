// The "Screen reader" switch under the screen: turns on the terminal
// component's screen reader mode, which keeps its rows as text that a
// screen reader can read. Off unless the user turned it on; the browser
// remembers the choice.
"use strict";

(function () {
  const storageKey = "quantoramics.screenReader";
  const toggle = document.getElementById("screen-reader");
  // No terminal when the page could not start (opened from the disk, or
  // its terminal component missing): the switch has nothing to switch.
  if (!window.quantoramics) {
    toggle.disabled = true;
    return;
  }
  const terminal = window.quantoramics.terminal;
  const element = terminal.element;
  element.setAttribute("role", "region");
  element.setAttribute("aria-label", "Quantoramics screen");
  if (terminal.textarea) terminal.textarea.setAttribute("aria-label", "Quantoramics screen");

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

  toggle.checked = remembered();
  terminal.options.screenReaderMode = toggle.checked;
  toggle.addEventListener("change", function () {
    terminal.options.screenReaderMode = toggle.checked;
    remember(toggle.checked);
  });
})();
