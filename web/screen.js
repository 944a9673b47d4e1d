// The terminal component that shows the program's 80x25 screen, in the PC
// text palette and a font whose box-drawing lines join.

// The PC text palette, under the names of the ANSI colours the program's
// frames use for them.
const pcPalette = {
  background: "#000000", foreground: "#AAAAAA",
  cursor: "#AAAAAA", cursorAccent: "#000000",
  black: "#000000", blue: "#0000AA", green: "#00AA00", cyan: "#00AAAA",
  red: "#AA0000", magenta: "#AA00AA", yellow: "#AA5500", white: "#AAAAAA",
  brightBlack: "#555555", brightBlue: "#5555FF", brightGreen: "#55FF55",
  brightCyan: "#55FFFF", brightRed: "#FF5555", brightMagenta: "#FF55FF",
  brightYellow: "#FFFF55", brightWhite: "#FFFFFF",
};

// Opens the screen in `box`.
export function openScreen(box) {
  const terminal = new Terminal({
    cols: 80,
    rows: 25,
    scrollback: 0,
    theme: pcPalette,
    // Monospace fonts with the box-drawing glyphs; rows of exactly the font's
    // height and no spacing between letters, so that the title box's lines
    // join. The size is set by fit_screen.js.
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, "Courier New", monospace',
    fontSize: 16,
    lineHeight: 1,
    letterSpacing: 0,
    customGlyphs: true,
    drawBoldTextInBrightColors: false,
    // The cursor blinks by the page's own timer (cursor_blink.js), which
    // costs the page far less than the component's blinking.
    cursorBlink: false,
    cursorStyle: "underline",
    cursorInactiveStyle: "underline",
  });
  terminal.open(box);
  return terminal;
}
