// The web page at rest and while the program computes: the bell's sound
// suspended between tones, no blink timer while the cursor is hidden, and
// the page's turns while the program computes, which a typed key ends at
// once.
//   node idle_test.cjs PAGE_FOLDER
"use strict";

const assert = require("node:assert/strict");
const path = require("path");
const { describe, it } = require("node:test");
const { PageSession, servedForSuite } = require("./page_session.cjs");

const folder = path.resolve(process.argv[2]);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

describe("the web page at rest and while it computes", () => {
  const served = servedForSuite(folder);

  // A page at the menu whose scripts ran `watch` before the page's own.
  async function openWatched(watch) {
    const page = await served.browser.newPage();
    await page.evaluateOnNewDocument(watch);
    const session = new PageSession(page, served.origin);
    await page.goto(`${served.origin}/`);
    await session.waitForText("Hit letter of choice");
    return session;
  }

  it("suspends the bell's sound after each tone and resumes it for the next", async () => {
    const session = await openWatched(() => {
      // Every audio context the page makes, and its state as each tone starts.
      window.sound = { contexts: [], tonesStarted: [] };
      const Original = window.AudioContext;
      window.AudioContext = class extends Original {
        constructor(...args) {
          super(...args);
          window.sound.contexts.push(this);
        }
      };
      const start = AudioScheduledSourceNode.prototype.start;
      AudioScheduledSourceNode.prototype.start = function (...args) {
        window.sound.tonesStarted.push(this.context.state);
        return start.apply(this, args);
      };
    });
    const page = session.page;
    const suspended = () => page.waitForFunction(
      () => window.sound.contexts.length === 1 && window.sound.contexts[0].state === "suspended", { timeout: 2000 });
    await session.type("c");  // the first key allows sound
    await session.waitForText("? ");
    await suspended();
    for (let bell = 1; bell <= 2; ++bell) {
      await session.press("ArrowUp");  // not a key of the line input: the bell
      await page.waitForFunction((count) => window.sound.tonesStarted.length === count, { timeout: 2000 }, bell);
      await suspended();
    }
    assert.deepEqual(await page.evaluate(() => window.sound.tonesStarted), ["running", "running"]);
    assert.deepEqual(session.errors, []);
    await session.close();
  });

  it("runs no blink timer while the cursor is hidden, and blinks it at a line input for ten seconds after a key", async () => {
    const session = await openWatched(() => {
      // The intervals that run, and the switches of the terminal box's class.
      window.blinks = { intervals: new Set(), switches: 0 };
      const setIntervalOf = window.setInterval;
      const clearIntervalOf = window.clearInterval;
      window.setInterval = function (...args) {
        const id = setIntervalOf.apply(this, args);
        window.blinks.intervals.add(id);
        return id;
      };
      window.clearInterval = function (id) {
        window.blinks.intervals.delete(id);
        return clearIntervalOf.call(this, id);
      };
      document.addEventListener("DOMContentLoaded", () => {
        new MutationObserver(() => ++window.blinks.switches)
          .observe(document.getElementById("terminal"), { attributes: true, attributeFilter: ["class"] });
      });
    });
    // The intervals running and the class switches over 1.2 s of a key wait.
    const watch = async () => {
      await session.page.evaluate(() => { window.blinks.switches = 0; });
      await sleep(1200);
      return session.page.evaluate(() => ({ intervals: window.blinks.intervals.size, switches: window.blinks.switches }));
    };
    const hidden = { intervals: 0, switches: 0 };
    assert.deepEqual(await watch(), hidden, "at the menu");
    await session.type("c");
    await session.waitForText("? ");
    const atLine = await watch();
    assert.equal(atLine.intervals, 1, "at the line input");
    assert.ok(atLine.switches >= 1, `${atLine.switches} blinks at the line input`);
    // Ten seconds after the key the blink stops with the cursor shown, and
    // the next key starts it again.
    await sleep(9500);
    assert.deepEqual(await watch(), hidden, "at the line input, ten seconds after the key");
    assert.equal(await session.page.evaluate(() => document.getElementById("terminal").classList.contains("cursor-off")),
                 false, "the cursor shown once the blink stops");
    await session.type("1");
    assert.equal((await watch()).intervals, 1, "at the line input, after a key");
    await session.type("5,5");
    await session.press("Enter");
    await session.waitForText("Any key to return to menu.");
    assert.deepEqual(await watch(), hidden, "at \"Any key\"");
    assert.deepEqual(session.errors, []);
    await session.close();
  });

  // A page at the menu that counts the program's turns, and answers whether
  // input waits with `window.inputWaits` (false at first).
  function openCountingTurns() {
    return openWatched(() => {
      window.inputWaits = false;
      Object.defineProperty(navigator, "scheduling", { value: { isInputPending: () => window.inputWaits } });
      const watchPage = () => {
        const page = window.quantoramics && window.quantoramics.page;
        if (!page) return setTimeout(watchPage, 1);
        const yieldOnce = page.yieldOnce;
        window.turns = 0;
        page.yieldOnce = (resume) => {
          ++window.turns;
          yieldOnce(resume);
        };
      };
      document.addEventListener("DOMContentLoaded", watchPage);
    });
  }
  async function startDivisorLoop(session) {
    await session.type("d");
    await session.waitForText("? ");
    await session.type("100000000000,1");
    await session.press("Enter");
    await session.waitForText("This will take a LONG time.");
  }
  // The program's turns over one second of its loop.
  async function turnsInASecond(session) {
    const before = await session.page.evaluate(() => window.turns);
    await sleep(1000);
    return (await session.page.evaluate(() => window.turns)) - before;
  }

  it("hands the page a turn about once a frame while it computes, and at once while input waits", async () => {
    const session = await openCountingTurns();
    await startDivisorLoop(session);
    const quiet = await turnsInASecond(session);
    assert.ok(quiet >= 10 && quiet <= 70, `${quiet} turns in a second with no input waiting`);
    await session.page.evaluate(() => { window.inputWaits = true; });
    const waiting = await turnsInASecond(session);
    assert.ok(waiting >= 3 * quiet, `${waiting} turns in a second with input waiting, ${quiet} without`);
    await session.page.evaluate(() => { window.inputWaits = false; });
    await session.press("Escape");
    await session.waitForText("ABORTED", 2000);
    assert.deepEqual(session.errors, []);
    await session.close();
  });

  it("takes a key typed in the page's turn before the page goes on", async () => {
    const session = await openCountingTurns();
    await startDivisorLoop(session);
    // Right after the page has handed the key to the program, in the same
    // event (the terminal calls its listeners in turn), the program has
    // already shown "ABORTED".
    await session.page.evaluate(() => {
      const page = window.quantoramics.page;
      const show = page.show;
      const decoder = new TextDecoder();
      window.shown = "";
      page.show = (bytes) => {
        window.shown += decoder.decode(bytes);
        show(bytes);
      };
      window.quantoramics.terminal.onData(() => { window.abortedInKey = window.shown.includes("ABORTED"); });
    });
    await session.press("Escape");
    await session.waitForText("ABORTED", 2000);
    assert.equal(await session.page.evaluate(() => window.abortedInKey), true);
    assert.deepEqual(session.errors, []);
    await session.close();
  });
});
