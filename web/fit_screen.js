// Fitting the screen to the window: the largest font size at which all 80
// columns and 25 rows fit the room the page leaves for them, again whenever
// that room changes; the row of touch keys shows on touch screens.
//
// Chromium paints a box's background on whole CSS pixels and scales that to
// the display, so at a device scale such as 1.25 an edge on a whole CSS
// pixel can fall inside a device pixel, which then blends the two rows that
// meet there: a dark line across the title box's red at every row boundary,
// and breaks in its box lines. So the rows are made a whole number of the
// CSS pixels that are also whole device pixels, and the screen is placed on
// such a pixel.

// The shortest length, in whole CSS pixels, that is also a whole number of
// device pixels at `scale`; 0 when there is none that short, as at most
// zoom levels of a browser (1.1, 0.9), whose rows then stay as they fit.
export function pixelGrid(scale) {
  for (let length = 1; length <= 4; ++length) {
    if (Math.abs(length * scale - Math.round(length * scale)) < 0.01) return length;
  }
  return 0;
}

// How much smaller than the largest fitting font a font on the grid may be:
// the screen keeps most of its room.
const smallestOnGrid = 0.75;
// The step of the search for a font size whose rows are on the grid.
const gridSearchStep = 0.25;

// Fits `terminal` into `screenArea` from now on; `touchKeys` is the row of
// keys shown below it on a touch screen.
export function fitScreenToWindow(terminal, screenArea, touchKeys) {
  const coarsePointer = matchMedia("(any-pointer: coarse)");
  const frame = document.getElementById("frame");  // the terminal's box and the bell over it
  const drawn = () => terminal.element.querySelector(".xterm-screen").getBoundingClientRect();
  const setSize = (size) => { terminal.options.fontSize = size; };

  // The largest font size, in steps of `step`, at which the screen fits
  // `width` by `height`.
  function largestFit(width, height, step) {
    let size = terminal.options.fontSize;
    for (let attempt = 0; attempt < 4; ++attempt) {
      const box = drawn();
      const next = Math.max(step, Math.floor(size * Math.min(width / box.width, height / box.height) / step) * step);
      if (next === size) break;
      size = next;
      setSize(size);
    }
    // Cells are whole device pixels, so the measure rounds: step down
    // until the screen is inside the room.
    for (let box = drawn(); (box.width > width + 0.5 || box.height > height + 0.5) && size > step; box = drawn()) {
      size -= step;
      setSize(size);
    }
    return size;
  }

  // Steps the font down from `size` until the rows are a whole number of
  // `grid`; back to `size` when none is found within smallestOnGrid.
  function rowsOnGrid(size, grid) {
    const onGrid = () => {
      const rows = drawn().height / 25 / grid;
      return Math.abs(rows - Math.round(rows)) < 0.001;
    };
    for (let smaller = size; smaller >= size * smallestOnGrid; smaller -= gridSearchStep) {
      setSize(smaller);
      if (onGrid()) return;
    }
    setSize(size);
  }

  // Moves the screen, centred in its room, back or down to the nearest
  // whole number of `grid` from the page's corner.
  function placeOnGrid(grid) {
    frame.style.left = "";
    frame.style.top = "";
    if (!grid) return;
    const box = drawn();
    frame.style.left = `${Math.floor(box.left / grid) * grid - box.left}px`;
    frame.style.top = `${Math.floor(box.top / grid) * grid - box.top}px`;
  }

  function fitScreen() {
    const touch = navigator.maxTouchPoints > 0 || coarsePointer.matches;
    if (touchKeys.hidden === touch) touchKeys.hidden = !touch;
    const width = screenArea.clientWidth;
    const height = screenArea.clientHeight;
    if (width <= 0 || height <= 0) return;
    const scale = window.devicePixelRatio || 1;
    // Font sizes of whole device pixels where the scale is whole.
    const size = largestFit(width, height, 1 / Math.max(1, Math.round(scale)));
    const grid = pixelGrid(scale);
    if (grid) rowsOnGrid(size, grid);
    placeOnGrid(grid);
  }
  new ResizeObserver(fitScreen).observe(screenArea);
  coarsePointer.addEventListener("change", fitScreen);
  if (document.fonts) document.fonts.ready.then(fitScreen);
  fitScreen();
}
