// The cursor's blink: a class of the terminal's box switched twice a second
// while the cursor is shown and the terminal has the keyboard, for ten
// seconds after each key, and the cursor shown steadily just after each key
// and after those seconds. While the program hides the cursor (at
// the menu, while it computes) no timer runs, and the browser's caret in the
// component's text field does not blink.

// How long the cursor blinks after the last key or the program's showing
// it; then it stays shown, as desktop text fields stop blinking after a
// while, so that a page left waiting draws nothing at all.
const blinkSeconds = 10;

// Blinks the cursor of `terminal`, drawn in `terminalBox`, from now on.
// Returns the function that shows the cursor steadily and then, when
// `restart`, blinks it again from there, or else leaves it shown.
export function blinkCursor(terminal, terminalBox) {
  let blinkTimer = 0;
  // Whether the terminal shows its cursor, as the program's frames last set
  // it; a new terminal shows it.
  let cursorShown = true;
  function blink(restart) {
    clearInterval(blinkTimer);
    blinkTimer = 0;
    terminalBox.classList.remove("cursor-off");
    if (!restart || !cursorShown) return;
    const stopAt = performance.now() + blinkSeconds * 1000;
    blinkTimer = setInterval(function () {
      if (performance.now() >= stopAt) {
        blink(false);
        return;
      }
      terminalBox.classList.toggle("cursor-off");
    }, 530);
  }
  const hasKeyboard = () => !document.hidden && document.activeElement === terminal.textarea;
  // The frames show and hide the cursor with DECTCEM, CSI ? 25 h and
  // CSI ? 25 l. The component keeps that state to itself, so the page reads
  // the same sequences as they are parsed; the component then acts on them
  // as well.
  function followCursorMode(final, shown) {
    terminal.parser.registerCsiHandler({ prefix: "?", final: final }, function (params) {
      if (params.includes(25) && cursorShown !== shown) {
        cursorShown = shown;
        blink(hasKeyboard());
      }
      return false;
    });
  }
  followCursorMode("h", true);
  followCursorMode("l", false);
  // The browser's own caret in the terminal's hidden text field is never
  // seen, but its blink would still draw the page twice a second at every
  // key wait; where the browser lets the page, it stays still.
  terminal.textarea.style.setProperty("caret-animation", "manual");
  terminal.textarea.addEventListener("focus", function () { blink(true); });
  terminal.textarea.addEventListener("blur", function () { blink(false); });
  document.addEventListener("visibilitychange", function () { blink(hasKeyboard()); });
  return blink;
}
