// What a screen reader hears of the page with the "Screen reader" switch on,
// read from Chromium's accessibility tree: the rows of the screen as a list,
// kept up with the screen, at each wait for a key a polite announcement of
// the rows not heard yet, whole and with their blanks, and the divisor
// loop's warnings while it runs, its dots counted.
//   node speech_test.cjs PAGE_FOLDER VERSION
"use strict";

const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { describe, it } = require("node:test");
const { PageSession, servedForSuite } = require("./page_session.cjs");

const folder = path.resolve(process.argv[2]);
const version = process.argv[3];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The menu's rows that hold text, as the terminal program shows them.
const menuLines = fs
  .readFileSync(path.join(__dirname, "../support/menu_rows.txt"), "utf8")
  .replace("@VERSION@", version)
  .split("\n")
  .slice(0, 25)
  .map((row) => row.trimEnd())
  .filter((row) => row !== "");

// The screen's 25 rows without their trailing blanks.
async function screenRows(session) {
  return (await session.rows()).map((row) => row.replace(/ +$/, ""));
}

// The accessibility tree's nodes, by id.
async function accessibilityTree(session) {
  const client = await session.page.createCDPSession();
  try {
    const { nodes } = await client.send("Accessibility.getFullAXTree");
    return new Map(nodes.map((node) => [node.nodeId, node]));
  } finally {
    await client.detach();
  }
}

// The text of the StaticText nodes below `node`, one entry for each.
function texts(tree, node) {
  if (node.role?.value === "StaticText") return [node.name.value];
  return (node.childIds || []).flatMap((id) => (tree.has(id) ? texts(tree, tree.get(id)) : []));
}

// What the tree offers a screen reader: the polite live regions other than
// the status line (each as its lines) and the rows of the screen's list.
async function heard(session) {
  const tree = await accessibilityTree(session);
  const nodes = [...tree.values()].filter((node) => !node.ignored);
  const live = nodes.filter((node) => node.role?.value !== "status" &&
    (node.properties || []).some((property) => property.name === "live" && property.value.value !== "off"));
  const list = nodes.find((node) => node.role?.value === "list");
  const rows = (list.childIds || []).map((id) => tree.get(id))
    .filter((node) => node.role?.value === "listitem")
    .map((item) => texts(tree, item).join(""));
  return {
    regions: live.map((node) => ({
      live: node.properties.find((property) => property.name === "live").value.value,
      lines: texts(tree, node),
    })),
    rows,
  };
}

// Waits until the live region says something other than `before`.
function waitForNewSpeech(session, before) {
  return session.page.waitForFunction((old) => {
    const lines = [...document.getElementById("speech").children].map((line) => line.textContent);
    return lines.length > 0 && JSON.stringify(lines) !== old;
  }, { timeout: 10000, polling: 10 }, JSON.stringify(before));
}

// The live region's lines as the page holds them.
function spoken(session) {
  return session.page.$$eval("#speech > *", (lines) => lines.map((line) => line.textContent));
}

// Asserts that the one live region says `lines` and that the tree's rows are
// the screen's rows (the component's rows keep blanks at their ends, and
// give a row never written a no-break space). The component draws
// its list a little after the screen, so the list is asked again for a
// while.
async function assertHeard(session, lines, what) {
  const screen = await screenRows(session);
  let found;
  for (const deadline = Date.now() + 2000; ;) {
    found = await heard(session);
    found.rows = found.rows.map((row) => row.replace(/ +$/, "").replace(/^\u00a0$/, ""));
    if (JSON.stringify(found.rows) === JSON.stringify(screen) || Date.now() > deadline) break;
    await sleep(50);
  }
  assert.deepEqual(found.regions, [{ live: "polite", lines }], `${what}: the announcement`);
  assert.deepEqual(found.rows, screen, `${what}: the rows of the screen's list`);
}

describe("the page heard through a screen reader", () => {
  const served = servedForSuite(folder);

  // The page with the switch as the browser remembers it, at the menu.
  async function openMenu(switchOn) {
    const page = await served.browser.newPage();
    await page.evaluateOnNewDocument((on) => {
      localStorage.setItem("quantoramics.screenReader", on ? "on" : "off");
    }, switchOn);
    const session = new PageSession(page, served.origin);
    await page.goto(`${served.origin}/`);
    await session.waitForText("Hit letter of choice");
    if (switchOn) await waitForNewSpeech(session, []);
    return session;
  }
  // Types `keys` and waits for the announcement that follows.
  async function typeAndHear(session, keys) {
    const before = await spoken(session);
    await session.type(keys);
    await waitForNewSpeech(session, before);
    return spoken(session);
  }

  it("says the menu when the switch is turned on, and nothing with it off", async () => {
    const session = await openMenu(false);
    await sleep(100);
    assert.deepEqual(await spoken(session), []);
    await session.page.click("#screen-reader");
    await waitForNewSpeech(session, []);
    await assertHeard(session, menuLines, "the menu");
    await session.page.click("#screen-reader");
    assert.deepEqual(await spoken(session), []);
    assert.deepEqual(session.errors, []);
    await session.close();
  });

  it("says the rows of C's explanation and result, not the line as it is typed", async () => {
    const session = await openMenu(true);
    await assertHeard(session, menuLines, "the menu at load");
    const explanation = await typeAndHear(session, "c");
    assert.deepEqual(explanation.slice(-2), ["Input N,R (Number of items, number of items 'taken' from N)", "?"]);
    assert.equal(explanation[1], "n total things.  Permutations is the same except order of things counts.");
    await session.type("15,5");
    await session.waitForText("? 15,5");
    await sleep(100);
    assert.deepEqual(await spoken(session), explanation, "the keys typed are the reader's to say");
    await typeAndHear(session, "\r");
    await assertHeard(session, [
      "Permutations (dif. orders count dif.) of  15  things taken  5  at a time is:",
      "****  360360  ****",
      "Combinations (order makes no dif.) of  15  things taken  5  at time is:",
      "****  3003  ****",
      "Any key to return to menu.",
    ], "C's result");
    await typeAndHear(session, "x");
    await assertHeard(session, menuLines, "the menu again");
    assert.deepEqual(session.errors, []);
    await session.close();
  });

  it("says a Redo from start and the error trap's report, blanks and all", async () => {
    const session = await openMenu(true);
    await typeAndHear(session, "c");
    await typeAndHear(session, "abc\r");
    await assertHeard(session, ["Redo from start", "?"], "a line that is no pair of numbers");
    await typeAndHear(session, "999,104\r");
    await assertHeard(session, ["Error  6  has occurred.", "Any key to try again."], "an overflow");
    assert.deepEqual(session.errors, []);
    await session.close();
  });

  it("says nothing while the bands scroll, and the menu the key brings back", async () => {
    const session = await openMenu(true);
    const start = await typeAndHear(session, "h");
    await session.type(" ");
    for (let sample = 0; sample < 5; ++sample) {
      await sleep(100);
      assert.deepEqual(await spoken(session), start, "no announcement while the bands scroll");
    }
    await typeAndHear(session, "x");  // no choice: the menu waits again
    await assertHeard(session, menuLines, "the menu after the bands");
    assert.deepEqual(session.errors, []);
    await session.close();
  });

  it("says D's warnings while its loop runs, then nothing, and counts the rows of dots it leaves when stopped with Esc", async () => {
    const session = await openMenu(true);
    const prompt = await typeAndHear(session, "d");
    assert.deepEqual(prompt, ["Input two non-negative integers to find the greatest common divisor", "?"]);
    const warnings = [
      "This will take a LONG time. Hit <ESC> if you wanna quit.",
      "This will take a VERY LONG time. Hit <ESC> to quit.",
      "This is RIDICULOUS. Hit <ESC> when you get tired.",
    ];
    await session.type("100000000000,1\r");
    await waitForNewSpeech(session, prompt);
    assert.deepEqual(await spoken(session), warnings, "the warnings, while the loop runs");
    // The dots fill the screen, and nothing more is said.
    await session.page.waitForFunction(() => /^\.{80}$/.test(window.quantoramics.terminal.buffer.active.getLine(0)
      .translateToString(true)), { timeout: 10000, polling: 10 });
    await sleep(200);
    assert.deepEqual(await spoken(session), warnings, "nothing more while the loop runs");
    await session.press("Escape");
    await session.waitForText("Hit a key.");
    await waitForNewSpeech(session, warnings);
    const screen = (await screenRows(session)).filter((row) => row !== "");
    assert.deepEqual(screen.slice(-2), ["ABORTED", "Hit a key."]);
    const dotRows = screen.filter((row) => /^\.+$/.test(row)).length;
    assert.equal(dotRows, screen.length - 2);
    await assertHeard(session, [`${dotRows} rows of dots`, "ABORTED", "Hit a key."], "D stopped");
    assert.deepEqual(session.errors, []);
    await session.close();
  });

  it("says a short D's dots as their count with its result", async () => {
    const session = await openMenu(true);
    await typeAndHear(session, "d");
    await typeAndHear(session, "12,8\r");
    await assertHeard(session, [
      "5 dots", "The greatest common divisor of  12  and  8  =  4", "Hit a key.",
    ], "D's result");
    assert.deepEqual(session.errors, []);
    await session.close();
  });

  it("keeps the list of rows up with the screen when it changes again within a second", async () => {
    const session = await openMenu(true);
    await typeAndHear(session, "c");
    for (const digit of "1234") {
      await session.type(digit);
      // The component's own list follows a change within a second of the
      // last only a second after that one.
      await session.page.waitForFunction(() => {
        const buffer = window.quantoramics.terminal.buffer.active;
        const items = [...document.querySelectorAll(".xterm-accessibility-tree > *")];
        return items.length === 25 && items.every((item, row) =>
          item.textContent.replace(/^\u00a0$/, "").trimEnd() === buffer.getLine(row).translateToString(true).trimEnd());
      }, { timeout: 700, polling: 10 }).catch((error) => {
        throw new Error(`the list of rows without the typed ${digit}`, { cause: error });
      });
      await sleep(100);
    }
    assert.deepEqual(session.errors, []);
    await session.close();
  });
});
