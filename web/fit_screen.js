// Fitting the screen to the window: the largest font size at which all 80
// columns and 25 rows fit the room the page leaves for them, again whenever
// that room changes; the row of touch keys shows on touch screens.

// Fits `terminal` into `screenArea` from now on; `touchKeys` is the row of
// keys shown below it on a touch screen.
export function fitScreenToWindow(terminal, screenArea, touchKeys) {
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
}
