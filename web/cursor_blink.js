// The cursor's blink: a class of the terminal's box switched twice a second
// while the terminal has the keyboard, and the cursor shown steadily just
// after each key.

// Blinks the cursor of `terminal`, drawn in `terminalBox`, from now on.
// Returns the function that shows the cursor steadily and then, when
// `restart`, blinks it again from there, or else leaves it shown.
export function blinkCursor(terminal, terminalBox) {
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
  return blink;
}
