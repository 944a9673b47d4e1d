// The web page in a real browser: the program's screens in the terminal
// component, its keys, its colours, its end and its failures.
//   node page_test.cjs PAGE_FOLDER VERSION
"use strict";

const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { after, before, describe, it } = require("node:test");
const { serveFolder, launchBrowser, PageSession } = require("./page_session.cjs");

const folder = path.resolve(process.argv[2]);
const version = process.argv[3];

// The menu as the terminal program shows it, row by row, from the one file
// that every suite compares the menu with.
const menuRows = fs
  .readFileSync(path.join(__dirname, "../support/menu_rows.txt"), "utf8")
  .replace("@VERSION@", version)
  .split("\n")
  .slice(0, 25);

// Every cell's background as the colour the theme gives it ("#RRGGBB").
function backgrounds(session) {
  return session.page.evaluate(() => {
    const terminal = window.quantoramics.terminal;
    const theme = terminal.options.theme;
    const names = ["black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"];
    const palette = names.concat(names.map((name) => "bright" + name[0].toUpperCase() + name.slice(1)))
      .map((name) => theme[name].toUpperCase());
    const buffer = terminal.buffer.active;
    const rows = [];
    for (let row = 0; row < 25; ++row) {
      const line = buffer.getLine(row);
      const colours = [];
      for (let column = 0; column < 80; ++column) {
        const cell = line.getCell(column);
        colours.push(cell.isBgPalette() ? palette[cell.getBgColor()] : theme.background.toUpperCase());
      }
      rows.push(colours);
    }
    return rows;
  });
}

// The colour the browser painted behind the first rendered run of `text`;
// the rows are rendered at the next animation frame after they change, so
// it waits up to 2 s for one to show the text.
function paintedBackground(session, text) {
  return session.page.evaluate(async (wanted) => {
    const end = performance.now() + 2000;
    for (;;) {
      for (const span of document.querySelectorAll(".xterm-rows span")) {
        if (span.textContent.includes(wanted)) return getComputedStyle(span).backgroundColor;
      }
      if (performance.now() > end) return null;
      await new Promise((resolve) => setTimeout(resolve, 16));
    }
  }, text);
}

describe("the web page", () => {
  let server;
  let browser;
  let origin;

  before(async () => {
    server = await serveFolder(folder);
    origin = `http://127.0.0.1:${server.address().port}`;
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });

  // A fresh page showing the menu; every test asks that it stayed clean.
  async function openMenu() {
    const session = await PageSession.open(browser, origin);
    await session.waitForText("Hit letter of choice");
    return session;
  }
  function assertClean(session) {
    assert.deepEqual(session.errors, []);
    const foreign = session.requests.filter((url) => !url.startsWith(origin + "/") && !url.startsWith("data:"));
    assert.deepEqual(foreign, []);
  }

  it("shows the menu as the terminal program does, 80x25, with the keyboard on the terminal", async () => {
    const session = await openMenu();
    assert.deepEqual(await session.rows(), menuRows);
    const size = await session.page.evaluate(() => {
      const terminal = window.quantoramics.terminal;
      return [terminal.cols, terminal.rows, document.querySelectorAll(".xterm-rows > div").length];
    });
    assert.deepEqual(size, [80, 25, 25]);
    const focused = await session.page.evaluate(() => document.activeElement.classList.contains("xterm-helper-textarea"));
    assert.ok(focused, "the terminal has the keyboard");
    assert.equal(await session.status(), "");
    assertClean(session);
    await session.close();
  });

  it("draws the title box on red and everything else on black", async () => {
    const session = await openMenu();
    const colours = await backgrounds(session);
    for (let row = 0; row < 25; ++row) {
      for (let column = 0; column < 80; ++column) {
        const inBox = row < 4 && column >= 25 && column < 50;
        assert.equal(colours[row][column], inBox ? "#AA0000" : "#000000", `row ${row + 1} column ${column + 1}`);
      }
    }
    assert.equal(await paintedBackground(session, "Quantoramics"), "rgb(170, 0, 0)");
    assert.equal(await paintedBackground(session, "Lottery"), "rgb(0, 0, 0)");
    const page = await session.page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    assert.equal(page, "rgb(0, 0, 0)");
    assertClean(session);
    await session.close();
  });

  it("counts combinations and permutations of 15 things taken 5 at a time", async () => {
    const session = await openMenu();
    await session.type("c");
    await session.waitForText("? ");
    await session.type("15,5");
    await session.press("Enter");
    await session.waitForText("Any key to return to menu.");
    const screen = (await session.rows()).join("\n");
    assert.match(screen, /\b360360\b/);
    assert.match(screen, /\b3003\b/);
    assertClean(session);
    await session.close();
  });

  // The other dialogues and the error trap, each through to its answer and
  // back to the menu: keys typed ahead wait in the program's queue as on a PC.
  const dialogues = [
    { name: "lottery odds", keys: ["a", "49\r", "6\r", "3\r"],
      answers: ["one in 13,983,816", "one in 53.6551353674259"], back: "n" },
    { name: "base conversion", keys: ["b", "s", "ff\r", "16\r", "10\r"],
      answers: ["This equals 255 base  10 ."], back: "x" },
    { name: "least common multiple", keys: ["e", "4,6\r"],
      answers: ["The least common multiple of  4  and  6  =  12"], back: "x" },
    { name: "the error trap after combinations of 5 things taken 0 at a time",
      keys: ["c", "5,0\r"], answers: ["Error  11  has occurred.", "Any key to try again."], back: "x" },
    { name: "binomial odds", keys: ["f", "6\r", "3\r", ".5\r"],
      answers: ["one in  1.523 (p =  .65625 )"], back: "x" },
  ];
  for (const dialogue of dialogues) {
    it(`runs ${dialogue.name} to its answer and back to the menu`, async () => {
      const session = await openMenu();
      for (const keys of dialogue.keys) await session.type(keys);
      for (const answer of dialogue.answers) await session.waitForText(answer);
      await session.type(dialogue.back);
      await session.waitForText("Hit letter of choice");
      assertClean(session);
      await session.close();
    });
  }

  // D with `pair` typed, up to the warnings that come before a long loop.
  async function startDivisorLoop(pair) {
    const session = await openMenu();
    await session.type("d");
    await session.waitForText("? ");
    await session.type(pair);
    await session.press("Enter");
    await session.waitForText("This will take a LONG time.");
    return session;
  }
  async function stopDivisorLoop(session) {
    await session.press("Escape");
    await session.waitForText("ABORTED", 2000);
    await session.waitForText("Hit a key.");
    await session.type("x");
    await session.waitForText("Hit letter of choice");
    assertClean(session);
    await session.close();
  }

  it("stops the divisor loop of 1000000000,1 on Esc", async () => {
    await stopDivisorLoop(await startDivisorLoop("1000000000,1"));
  });

  it("keeps drawing dots while a divisor loop runs, until Esc", async () => {
    const session = await startDivisorLoop("100000000000,1");
    await session.page.waitForFunction(() => {
      const buffer = window.quantoramics.terminal.buffer.active;
      return buffer.getLine(0).translateToString().startsWith("....");
    }, { timeout: 10000, polling: 10 });
    const lastRows = new Set();
    for (let sample = 0; sample < 10; ++sample) {
      lastRows.add((await session.rows())[23]);
      await new Promise((resolve) => setTimeout(resolve, 30));
    }
    assert.ok(lastRows.size >= 3, `the row of dots grew between samples (${lastRows.size} different)`);
    await stopDivisorLoop(session);
  });

  it("scrolls bands of changing colours until a key", async () => {
    const session = await openMenu();
    await session.type("h");
    await session.waitForText("Any key to start");
    await session.type(" ");
    const seen = new Set();
    const distinct = new Set();
    for (let sample = 0; sample < 10; ++sample) {
      await new Promise((resolve) => setTimeout(resolve, 50));
      const colours = await backgrounds(session);
      seen.add(JSON.stringify(colours));
      for (const row of colours) for (const colour of row) distinct.add(colour);
    }
    assert.ok(seen.size >= 3, `the screen changed between samples (${seen.size} different)`);
    assert.ok(distinct.size >= 4, `several band colours (${[...distinct].join(" ")})`);
    await session.type("x");  // not a choice: the menu stays
    await session.waitForText("Hit letter of choice");
    assertClean(session);
    await session.close();
  });

  it("leaves the exit screen after G and a key, says so below it, and starts again on reload", async () => {
    const session = await openMenu();
    await session.type("g");
    await session.waitForText("Hit any key to exit");
    await session.type("x");
    await session.page.waitForFunction(() => document.getElementById("status").textContent !== "");
    assert.equal(await session.status(), "The program has ended.");
    const rows = await session.rows();
    assert.equal(rows[0], `Thanks for using Quantoramics v ${version}`);
    assert.equal(rows[3], "Hit any key to exit");
    await session.type("c");  // the program is gone: nothing happens
    await new Promise((resolve) => setTimeout(resolve, 100));
    assert.deepEqual(await session.rows(), rows);
    await session.page.reload();
    await session.waitForText("Hit letter of choice");
    assert.equal(await session.status(), "");
    assertClean(session);
    await session.close();
  });

  it("reports a failure that escapes the program on the page", async () => {
    const session = await openMenu();
    // The next frame the program sends fails in the page, and the failure
    // unwinds through the program as a fault of its own would.
    await session.page.evaluate(() => {
      window.quantoramics.page.show = () => { throw new WebAssembly.RuntimeError("unreachable executed"); };
    });
    await session.type("c");
    await session.page.waitForFunction(() => document.getElementById("status").textContent !== "");
    const status = await session.status();
    assert.match(status, /^The program stopped on an internal fault \(.*unreachable executed.*\)\.$/);
    assert.ok(await session.page.$eval("#status", (element) => element.classList.contains("fault")));
    await session.page.click("#restart");
    await session.waitForText("Hit letter of choice");
    assert.equal(await session.status(), "");
    await session.close();
  });

  it("keeps its own files under 1 MB", () => {
    // All but the terminal component and the texts of the licenses.
    const own = fs.readdirSync(folder)
      .filter((file) => !file.startsWith("xterm") && !/LICENSE|\.txt$/.test(file));
    const total = own.reduce((sum, file) => sum + fs.statSync(path.join(folder, file)).size, 0);
    assert.ok(total < 1024 * 1024, `${total} bytes`);
  });
});
