// What a screen reader hears of the program while the "Screen reader" switch
// is on. The terminal component's screen reader mode keeps the 25 rows as a
// list of their texts, which the reader's arrow keys go through (row_list.js
// keeps it up with the screen). What is said unasked comes from a polite
// live region of the page's own: each time the program waits for a key, the
// rows not heard yet, read whole from the terminal's rows, blanks and all,
// top to bottom; while it computes, what it has shown by its first turn
// with anything new (the divisor loop's warnings, in the frame it holds
// for them), then nothing more until it waits. Rows of only dots are
// counted, not read (dot_rows.js), and not said while the loop draws them.
// The component's own live region is kept silent: it says only the
// characters written, and the program's frames write only the cells that
// change, so blanks and letters already on the screen never reach it.

import { isDotRow, linesToSay } from "./dot_rows.js";
import { followScreenInRowList } from "./row_list.js";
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
    // Whether what the program computes now may still be said before it
    // waits: until something has been, and not in an animation, whose
    // frames come between pauses.
    this.mayTellComputing = false;
    followScreenInRowList(terminal, () => this.on);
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
    this.mayTellComputing = true;
    if (this.on) this.terminal.write("", () => this.sayUnheard());
  }

  // The program pauses between the frames of an animation.
  programPauses() {
    this.mayTellComputing = false;
  }

  // The program has handed the page a turn while it computes: once the
  // terminal has taken in the frames sent so far, the rows not heard yet
  // are said, but for rows of dots, unless something was said already
  // since the program last waited.
  programComputes() {
    if (this.on && this.mayTellComputing) this.terminal.write("", () => this.sayComputing());
  }

  // Says the rows not heard yet but for the rows of dots, if there are
  // any, and then nothing more while the program computes.
  sayComputing() {
    if (!this.on || !this.mayTellComputing) return;
    const rows = rowsOf(this.terminal);
    const unheard = unheardRows(this.heard, rows);
    const told = unheard.filter((row) => !isDotRow(rows[row]));
    if (told.length === 0) return;
    // The rows of dots stay unheard, to be counted at the wait.
    this.heard = rows.map((text, row) => (unheard.includes(row) && isDotRow(text) ? null : text));
    this.mayTellComputing = false;
    this.say(linesToSay(rows, told));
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
    this.say(linesToSay(rows, unheard));
  }

  // One announcement, a line of the region for each of `lines`.
  say(lines) {
    this.region.replaceChildren(...lines.map((text) => {
      const line = document.createElement("div");
      line.textContent = text;
      return line;
    }));
  }
}
