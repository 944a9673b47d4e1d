// The list of the screen's rows that a screen reader's arrow keys go
// through, kept up with the screen. The terminal component fills its list
// itself, but at most once a second, so a change that comes within a second
// of the last is missing from it for up to a second. Here each row whose
// text has changed is written into the component's list soon after the
// screen is drawn: at once, or, within this interval of the last update,
// at its end, so that a computing program's frames cost a reader at most
// ten updates a second.

const updateInterval = 100;  // milliseconds

// The text the component gives a row of `terminal` in its list: the row's
// text without trailing blanks, and a no-break space for an empty row.
function listText(terminal, row) {
  return terminal.buffer.active.getLine(row)?.translateToString(true) || "\u00a0";
}

// Keeps the row list of `terminal` up with its screen from now on, while
// `on` says that its screen reader mode is on.
export function followScreenInRowList(terminal, on) {
  let lastUpdate = -Infinity;
  let timer = 0;
  function update() {
    timer = 0;
    lastUpdate = performance.now();
    const list = terminal.element.querySelector(".xterm-accessibility-tree");
    if (!list) return;
    [...list.children].forEach((item, row) => {
      const text = listText(terminal, row);
      if (item.textContent !== text) item.textContent = text;
    });
  }
  terminal.onRender(function () {
    if (!on() || timer) return;
    timer = setTimeout(update, Math.max(0, lastUpdate + updateInterval - performance.now()));
  });
}
