// What a screen reader hears of the program while the "Screen reader" switch
// is on. The terminal component's screen reader mode keeps the 25 rows as a
// list of their texts, which the reader's arrow keys go through. What is
// said unasked comes from a polite live region of the page's own: each time
// the program waits for a key, the rows not heard yet, read whole from the
// terminal's rows, blanks and all, top to bottom. The component's own live
// region is kept silent: it says only the characters written, and the
// program's frames write only the cells that change, so blanks and letters
// already on the screen never reach it.

import { unheardRows } from "./unheard_rows.js";

// The screen's rows.
const rowCount = 25;

// The texts of the rows of `terminal`, without their trailing blanks (which
// a reader would only step over, or show on a braille line as cells to pan
// past). The frames write blanks as characters, so the terminal's own
// trimming, of cells never written, leaves them.
function rowsOf(terminal) {
  const buffer = terminal.buffer.active;
  const rows = [];
  for (let row = 0; row < rowCount; ++row) {
    rows.push(buffer.getLine(row).translateToString(true).replace(/ +$/, ""));
  }
  return rows;
}

// Takes the live region of the component's screen reader mode out of what
// screen readers hear, since its text is the characters written, not the
// rows as they read.
function silenceComponentLiveRegion(terminal) {
  const componentRegion = terminal.element.querySelector(".xterm-accessibility .live-region");
  if (!componentRegion) return;
  componentRegion.removeAttribute("aria-live");
  componentRegion.setAttribute("aria-hidden", "true");
}

export class Speech {
  // Speaks the rows of `terminal` through the live region `region`.
  constructor(terminal, region) {
    this.terminal = terminal;
    this.region = region;
    this.on = false;
    this.heard = new Array(rowCount).fill("");
    // Whether the program shows its cursor: it does so only while a line is
    // typed, whose row changes with every key (and a screen reader already
    // says each key typed).
    this.cursorShown = true;
    const followCursor = (shown) => (params) => {
      if (params.includes(25)) this.cursorShown = shown;
      return false;  // the component still does what the sequence says
    };
    terminal.parser.registerCsiHandler({ prefix: "?", final: "h" }, followCursor(true));
    terminal.parser.registerCsiHandler({ prefix: "?", final: "l" }, followCursor(false));
  }

  // Turns speech on or off; turned on, it says the whole screen.
  turn(on) {
    this.on = on;
    this.terminal.options.screenReaderMode = on;
    this.heard.fill("");
    this.region.replaceChildren();
    if (!on) return;
    silenceComponentLiveRegion(this.terminal);
    this.programWaits();
  }

  // The program waits for a key: once the terminal has taken in every frame
  // sent so far, the rows not heard yet are said.
  programWaits() {
    if (this.on) this.terminal.write("", () => this.sayUnheard());
  }

  // Says the rows that changed since they were last said, each once, as one
  // announcement with a line of the region for each row. A change of the
  // typed line alone is not said: the reader has said the key.
  sayUnheard() {
    if (!this.on) return;
    const rows = rowsOf(this.terminal);
    const unheard = unheardRows(this.heard, rows);
    this.heard = rows;
    const typedLine = this.cursorShown && unheard.length === 1 &&
                      unheard[0] === this.terminal.buffer.active.cursorY;
    if (unheard.length === 0 || typedLine) return;
    this.region.replaceChildren(...unheard.map((row) => {
      const line = document.createElement("div");
      line.textContent = rows[row];
      return line;
    }));
  }
}
