// The screen's finish: the title box drawn without seams and with joined
// lines at every device scale, the line of keyboard hints only where there
// is a keyboard, and the cursor after the end where the terminal program
// leaves it. Writes screenshots of the menu at each scale and of the end
// into SCREENSHOT_FOLDER.
//   node screen_details_test.cjs PAGE_FOLDER SCREENSHOT_FOLDER
"use strict";

const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { before, describe, it } = require("node:test");
const { PageSession, launchBrowser, servedForSuite } = require("./page_session.cjs");

const folder = path.resolve(process.argv[2]);
const screenshots = path.resolve(process.argv[3]);

// The title box: rows 1 to 4 and columns 26 to 50 of the screen (from 0
// here), in red with light grey lines.
const box = { top: 0, bottom: 3, left: 25, right: 49 };
const red = [170, 0, 0];
// A pixel of a line is at least this light in green, the channel that the
// red background lacks: 3/4 of the line's 170.
const lineGreen = 128;

// Looks at the title box in a screenshot of `session`'s page: the pixels of
// its inside that differ from its red, and the gaps in its bars (║) and in
// its top line (═). The inside is rows 2 and 3 of the box and two device
// pixels beyond their edges, in the cells between the bars that are blank
// and have blank neighbours. A bar's strokes are the columns that are line
// where row 3 is halfway down; each must go on unbroken from the foot of
// row 1 to the head of row 4, and stand in rows 2 and 3 alike. The top
// line's strokes are the pixel rows of line in the box's middle column,
// which must go on through every ═.
async function lookAtBox(session) {
  const png = await session.page.screenshot({ encoding: "base64" });
  return session.page.evaluate(async (png, box, red, lineGreen) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
    const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const at = (x, y) => [...pixels.subarray((y * bitmap.width + x) * 4, (y * bitmap.width + x) * 4 + 3)];
    const green = (x, y) => at(x, y)[1];

    const scale = devicePixelRatio;
    const screen = document.querySelector(".xterm-screen").getBoundingClientRect();
    const cellWidth = screen.width / 80 * scale;
    const rowHeight = screen.height / 25 * scale;
    const columnX = (column) => screen.left * scale + column * cellWidth;
    const rowY = (row) => screen.top * scale + row * rowHeight;
    const buffer = window.quantoramics.terminal.buffer.active;
    const blank = (row, column) => [" ", ""].includes(buffer.getLine(row).getCell(column).getChars());

    const inside = [];
    for (let y = Math.round(rowY(box.top + 1)) - 2; y < Math.round(rowY(box.bottom)) + 2; ++y) {
      const row = Math.min(box.bottom - 1, Math.max(box.top + 1, Math.floor((y + 0.5 - rowY(0)) / rowHeight)));
      for (let x = Math.ceil(columnX(box.left + 1)); x < Math.floor(columnX(box.right)); ++x) {
        const column = Math.floor((x + 0.5 - columnX(0)) / cellWidth);
        const around = [column - 1, column, column + 1].filter((c) => c > box.left && c < box.right);
        if (!around.every((c) => blank(row, c))) continue;
        const pixel = at(x, y);
        if (pixel.some((value, channel) => Math.abs(value - red[channel]) > 8)) inside.push([x, y, ...pixel]);
      }
    }

    const barGaps = [];
    const halfway = Math.round(rowY(box.bottom - 0.5));
    for (const column of [box.left, box.right]) {
      for (let x = Math.floor(columnX(column)); x < Math.ceil(columnX(column + 1)); ++x) {
        if (green(x, halfway) < 165) continue;
        for (let y = Math.round(rowY(box.top + 1)) - 2; y < Math.round(rowY(box.bottom)) + 2; ++y) {
          if (green(x, y) < lineGreen) barGaps.push([x, y, green(x, y)]);
        }
      }
    }

    // Where a bar's strokes stand in row 2 and in row 3 of the box: the
    // light of each pixel column across the bar's cell, halfway down each
    // row, differs by at most this much between the rows where they stand
    // alike; a stroke a fraction of a pixel aside breaks the bar there.
    let barShift = 0;
    for (const column of [box.left, box.right]) {
      const [y2, y3] = [Math.round(rowY(box.top + 1.5)), Math.round(rowY(box.top + 2.5))];
      for (let x = Math.floor(columnX(column)); x < Math.ceil(columnX(column + 1)); ++x) {
        barShift = Math.max(barShift, Math.abs(green(x, y2) - green(x, y3)));
      }
    }

    const lineGaps = [];
    const middle = Math.round(columnX((box.left + box.right + 1) / 2));
    for (let y = Math.round(rowY(box.top)); y < Math.round(rowY(box.top + 1)); ++y) {
      if (green(middle, y) < 165) continue;
      for (let x = Math.ceil(columnX(box.left + 1)); x < Math.floor(columnX(box.right)); ++x) {
        if (green(x, y) < lineGreen) lineGaps.push([x, y, green(x, y)]);
      }
    }
    return { inside, barGaps, barShift, lineGaps };
  }, png, box, red, lineGreen);
}

describe("the screen's finish", () => {
  const served = servedForSuite(folder);
  before(() => fs.mkdirSync(screenshots, { recursive: true }));


  it("draws the title box's red without seams and its lines joined at every device scale", async () => {
    for (const scale of [1, 1.25, 1.5, 1.75, 2, 3]) {
      const session = await served.openMenu({ width: 1100, height: 700, deviceScaleFactor: scale });
      await session.page.screenshot({ path: path.join(screenshots, `menu-1100x700x${scale}.png`) });
      const seen = await lookAtBox(session);
      // A few of each kind, to see where they are.
      assert.deepEqual(seen.inside.slice(0, 4), [], `scale ${scale}: the inside of the box is all red`);
      assert.deepEqual(seen.barGaps.slice(0, 4), [], `scale ${scale}: the bars go on from row to row`);
      assert.ok(seen.barShift <= 64, `scale ${scale}: the bars' strokes stand alike in rows 2 and 3 (${seen.barShift})`);
      assert.deepEqual(seen.lineGaps.slice(0, 4), [], `scale ${scale}: the top line goes on from cell to cell`);
      assert.deepEqual(session.errors, []);
      await session.close();
    }
  });

  // Headless Chromium has no pointer: each device's pointers are given to
  // a browser of its own (Blink's pointer types: 2 coarse, 4 fine; hover
  // types: 1 none, 2 hover; the available ones as the sum).
  const devices = [
    { name: "a desktop with a mouse", pointer: 4, pointers: 4, hover: 2, hovers: 2, hints: true },
    { name: "a laptop with a touch screen and a trackpad", pointer: 2, pointers: 6, hover: 1, hovers: 3, hints: true },
    { name: "a phone", pointer: 2, pointers: 2, hover: 1, hovers: 1, hints: false },
  ];
  it("shows the line of keyboard hints only where there is a mouse or trackpad, and so a keyboard", async () => {
    for (const device of devices) {
      const own = await launchBrowser([`--blink-settings=primaryPointerType=${device.pointer},` +
        `availablePointerTypes=${device.pointers},primaryHoverType=${device.hover},availableHoverTypes=${device.hovers}`]);
      try {
        const session = await PageSession.open(own, served.origin);
        await session.waitForText("Hit letter of choice");
        const display = await session.page.$eval("#keys-help", (element) => getComputedStyle(element).display);
        assert.equal(display !== "none", device.hints, device.name);
        assert.deepEqual(session.errors, []);
      } finally {
        await own.close();
      }
    }
  });

  // The ends of the program: after the exit screen's key, and Ctrl+C in a
  // line input. The terminal program leaves its rows up to the cursor's and
  // its cursor shown at the start of the row below them: below the row
  // that holds `last`.
  const ends = [
    { name: "the exit screen", keys: ["g", "x"], last: "Hit any key to exit" },
    { name: "Ctrl+C in a line input", keys: ["c", "7,2"], control: "KeyC", last: "? 7,2*Break*" },
  ];
  for (const end of ends) {
    it(`leaves the cursor shown where the terminal program does, after ${end.name}`, async () => {
      const session = await served.openMenu({ width: 1280, height: 800 });
      for (const keys of end.keys) {
        await session.type(keys);
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      if (end.control) {
        await session.page.keyboard.down("Control");
        await session.press(end.control);
        await session.page.keyboard.up("Control");
      }
      await session.page.waitForFunction(() => document.getElementById("status").textContent !== "");
      assert.equal(await session.status(), "The program has ended.");
      await new Promise((resolve) => setTimeout(resolve, 100));
      const cursor = await session.page.evaluate(() => {
        const buffer = window.quantoramics.terminal.buffer.active;
        const drawn = document.querySelector(".xterm-rows .xterm-cursor");
        return { row: buffer.cursorY + 1, column: buffer.cursorX + 1, drawn: drawn !== null };
      });
      const lastRow = (await session.rows()).findIndex((row) => row.startsWith(end.last)) + 1;
      assert.ok(lastRow > 0, `"${end.last}" on the screen`);
      assert.deepEqual(cursor, { row: lastRow + 1, column: 1, drawn: true });
      if (end.keys[0] === "g") await session.page.screenshot({ path: path.join(screenshots, "end.png") });
      assert.deepEqual(session.errors, []);
      await session.close();
    });
  }
});
