// The row of keys for touch screens: Esc, Enter, Backspace, the arrows, and
// a key that brings up the system keyboard. A tap does not move the
// keyboard's focus, so that the system keyboard stays as it was, except on
// the key that asks for it.

const touchBytes = { esc: "\x1b", enter: "\r", backspace: "\x7f" };
const arrowFinals = { up: "A", down: "B", right: "C", left: "D" };

// Types the taps on `touchKeys` into `terminal` from now on, while `running`
// says that the program runs.
export function attachTouchKeys(touchKeys, terminal, running) {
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
    if (!running()) return;
    // The arrows as the terminal's own keys send them, in its cursor mode.
    const arrow = arrowFinals[name];
    const bytes = arrow ? (terminal.modes.applicationCursorKeysMode ? "\x1bO" : "\x1b[") + arrow
                        : touchBytes[name];
    terminal.input(bytes, true);
  });
}
