// The keys that the page keeps from the program: the browser's copy and
// paste, the key that moves the keyboard out of the screen, and every key
// once the program has ended.

// The first of the page's controls, where the focus key takes the keyboard.
function firstControl() {
  return [...document.querySelectorAll("#touch-keys button, #new-version button, #controls button, #controls input")]
    .find((element) => element.offsetParent !== null);
}

// Keeps those keys from the program of `terminal` from now on; `running`
// tells whether the program runs.
export function keepPageKeys(terminal, running) {
  terminal.attachCustomKeyEventHandler(function (event) {
    if (!running()) return false;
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
}
