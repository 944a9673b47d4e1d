// The web page as its users meet it: windows of every size, touch screens,
// the clipboard, the browser's keys after the end and the start again,
// loading and its failures, the bell, the quiet key waits and keyboard
// users. Writes screenshots of the three window sizes into
// SCREENSHOT_FOLDER.
//   node page_use_test.cjs PAGE_FOLDER SCREENSHOT_FOLDER
"use strict";

const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { before, describe, it } = require("node:test");
const { PageSession, originOf, serveFolder, servedForSuite } = require("./page_session.cjs");

const folder = path.resolve(process.argv[2]);
const screenshots = path.resolve(process.argv[3]);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
const smallWindow = { width: 640, height: 400, deviceScaleFactor: 2 };  // also 1280x800 at 200%
const desktop = { width: 1280, height: 800 };

// Where the terminal's 80x25 cells are drawn, and the room of the window.
function layout(session) {
  return session.page.evaluate(() => {
    const screen = document.querySelector(".xterm-screen").getBoundingClientRect();
    const rows = [...document.querySelectorAll(".xterm-rows > div")];
    const row = rows[0].getBoundingClientRect();
    return {
      left: screen.left, top: screen.top, right: screen.right, bottom: screen.bottom,
      windowWidth: innerWidth, windowHeight: innerHeight,
      rowCount: rows.length, rowWidth: row.width,
      lastRowBottom: rows[24].getBoundingClientRect().bottom,
      fontSize: window.quantoramics.terminal.options.fontSize,
      touchKeys: !document.getElementById("touch-keys").hidden,
      pageScrolls: document.documentElement.scrollWidth > innerWidth ||
                   document.documentElement.scrollHeight > innerHeight,
    };
  });
}

function assertWhole(view, what) {
  assert.equal(view.rowCount, 25, what);
  assert.ok(view.left >= 0 && view.top >= 0, `${what}: starts inside the window (${view.left}, ${view.top})`);
  assert.ok(view.right <= view.windowWidth && view.bottom <= view.windowHeight,
            `${what}: ends inside the window (${view.right}, ${view.bottom} in ${view.windowWidth}x${view.windowHeight})`);
  assert.ok(view.lastRowBottom <= view.windowHeight, `${what}: row 25 on view`);
  assert.ok(!view.pageScrolls, `${what}: nothing to scroll`);
}

// The text of row `row` (from 1) of the terminal.
function rowText(session, row) {
  return session.page.evaluate((index) =>
    window.quantoramics.terminal.buffer.active.getLine(index).translateToString(true), row - 1);
}

// Whether the program's line input is at its prompt with `text` typed.
function waitForLine(session, text) {
  return session.page.waitForFunction((wanted) => {
    const buffer = window.quantoramics.terminal.buffer.active;
    for (let row = 0; row < 25; ++row) {
      if (buffer.getLine(row).translateToString(true).trimEnd() === `? ${wanted}`) return true;
    }
    return false;
  }, { timeout: 5000, polling: 10 }, text).catch(async (error) => {
    throw new Error(`no line "? ${text}" on the screen:\n${(await session.rows()).join("\n")}`, { cause: error });
  });
}

describe("the web page in use", () => {
  const served = servedForSuite(folder);
  before(() => fs.mkdirSync(screenshots, { recursive: true }));

  async function openPrompt(viewport) {
    const session = await served.openMenu(viewport);
    await session.type("c");
    await session.waitForText("? ");
    return session;
  }
  function assertClean(session) {
    assert.deepEqual(session.errors, []);
  }

  it("fits the whole 80x25 screen into a phone, a small or zoomed window and a desktop window", async () => {
    for (const [name, viewport] of [["390x844", phone], ["640x400x2", smallWindow], ["1280x800", desktop]]) {
      const session = await served.openMenu(viewport);
      const view = await layout(session);
      assertWhole(view, name);
      assert.equal(view.touchKeys, viewport === phone, `${name}: the row of touch keys`);
      await session.page.screenshot({ path: path.join(screenshots, `menu-${name}.png`) });
      await session.type("c");
      await session.waitForText("Input N,R");
      await session.page.screenshot({ path: path.join(screenshots, `prompt-${name}.png`) });
      // The cells keep at least their natural size (16 px type) where there
      // is room, and grow with the window.
      if (viewport === desktop) assert.ok(view.fontSize >= 16, `font size ${view.fontSize}`);
      // Rotation, resizing and zoom all change the window's room.
      await session.page.setViewport({ ...viewport, width: viewport.height, height: viewport.width });
      await sleep(100);
      const turned = await layout(session);
      assertWhole(turned, `${name} turned`);
      assert.notEqual(turned.fontSize, view.fontSize, `${name} turned: refitted`);
      assertClean(session);
      await session.close();
    }
  });

  it("gives touch screens a row of named keys, whose Esc stops the divisor loop, and the keyboard on a tap of the screen", async () => {
    const session = await served.openMenu(phone);
    const names = await session.page.$$eval("#touch-keys button", (buttons) =>
      buttons.map((button) => button.getAttribute("aria-label")));
    assert.deepEqual(names, ["Esc", "Enter", "Backspace", "Left", "Up", "Down", "Right", "Keyboard"]);
    await session.type("d");
    await session.waitForText("? ");
    await session.type("100000000000,12");
    await session.page.tap('#touch-keys button[aria-label="Backspace"]');
    await session.page.tap('#touch-keys button[aria-label="Left"]');
    await session.type("7");  // over the 1
    await waitForLine(session, "100000000000,7");
    await session.page.tap('#touch-keys button[aria-label="Enter"]');
    await session.waitForText("This will take a LONG time.");
    await session.page.tap('#touch-keys button[aria-label="Esc"]');
    await session.waitForText("ABORTED", 2000);
    // A tap of the screen gives the keyboard back to the program.
    await session.page.evaluate(() => document.activeElement.blur());
    await session.page.tap(".xterm-screen");
    const focused = await session.page.evaluate(() => document.activeElement.classList.contains("xterm-helper-textarea"));
    assert.ok(focused, "the terminal has the keyboard after a tap");
    assertClean(session);
    await session.close();
  });

  it("pastes with Ctrl+V, copies a selection with Ctrl+C, keeps Ctrl+C for the program without one, and pastes on a right click", async () => {
    const context = served.browser.defaultBrowserContext();
    await context.overridePermissions(served.origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    const session = await openPrompt(desktop);
    await session.page.evaluate(() => navigator.clipboard.writeText("15,5"));
    await session.page.keyboard.down("Control");
    await session.page.keyboard.press("KeyV", { commands: ["Paste"] });
    await session.page.keyboard.up("Control");
    await waitForLine(session, "15,5");
    await session.press("Enter");
    await session.waitForText("Any key to return to menu.");
    assert.match((await session.rows()).join("\n"), /\b360360\b/);
    // A selection of the screen is copied, and the program, which waits
    // for any key, gets none.
    await session.page.evaluate(() => window.quantoramics.terminal.selectAll());
    await session.page.evaluate(() => navigator.clipboard.writeText("nothing yet"));
    await session.page.keyboard.down("Control");
    await session.page.keyboard.press("KeyC", { commands: ["Copy"] });
    await session.page.keyboard.up("Control");
    const copied = await session.page.evaluate(() => navigator.clipboard.readText());
    assert.match(copied, /Input N,R/);
    await sleep(100);
    assert.match((await session.rows()).join("\n"), /Any key to return to menu\./, "the program got no key");
    await session.page.evaluate(() => window.quantoramics.terminal.clearSelection());
    await session.type(" ");
    await session.waitForText("Hit letter of choice");
    await session.type("c");
    await session.waitForText("? ");
    // A right click puts the terminal's input under the pointer, where the
    // browser's menu pastes into it.
    const box = await session.page.$eval(".xterm-screen", (element) => {
      const rect = element.getBoundingClientRect();
      return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 };
    });
    await session.page.mouse.click(box.x, box.y, { button: "right" });
    const pasted = await session.page.evaluate((point) => {
      const input = document.activeElement;
      const rect = input.getBoundingClientRect();
      const under = Math.abs(rect.left + rect.width / 2 - point.x) < 20 && Math.abs(rect.top + rect.height / 2 - point.y) < 20;
      const data = new DataTransfer();
      data.setData("text/plain", "7,2");
      input.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
      return { under, input: input.classList.contains("xterm-helper-textarea") };
    }, box);
    assert.deepEqual(pasted, { under: true, input: true });
    await waitForLine(session, "7,2");
    // Without a selection Ctrl+C is the program's key, which ends it at a
    // line input.
    await session.page.keyboard.down("Control");
    await session.press("KeyC");
    await session.page.keyboard.up("Control");
    await session.waitForText("*Break*");
    await session.page.waitForFunction(() => document.getElementById("status").textContent !== "");
    assert.equal(await session.status(), "The program has ended.");
    assertClean(session);
    await session.close();
  });

  it("leaves the browser's keys to the browser after the end, and starts again with its button", async () => {
    const session = await served.openMenu(desktop);
    await session.type("g");
    await session.waitForText("Hit any key to exit");
    await session.type("x");
    await session.page.waitForFunction(() => document.getElementById("status").textContent !== "");
    assert.equal(await session.status(), "The program has ended.");
    const button = await session.page.evaluate(() => {
      const restart = document.getElementById("restart");
      return { shown: !restart.hidden, focused: document.activeElement === restart, text: restart.textContent };
    });
    assert.deepEqual(button, { shown: true, focused: true, text: "Start again" });
    // With the keyboard on the terminal, no key is taken from the browser.
    await session.page.evaluate(() => {
      window.keysLeft = [];
      window.addEventListener("keydown", (event) => {
        window.keysLeft.push(!event.defaultPrevented);
        event.preventDefault();  // the headless browser is not to reload here
      });
      window.quantoramics.terminal.focus();
    });
    await session.press("F5");
    await session.page.keyboard.down("Control");
    await session.press("KeyR");
    await session.press("KeyL");
    await session.page.keyboard.up("Control");
    await session.press("c");
    // F5, Ctrl, R, L and c
    assert.deepEqual(await session.page.evaluate(() => window.keysLeft), [true, true, true, true, true]);
    assert.equal(await rowText(session, 4), "Hit any key to exit");
    await session.page.click("#restart");
    await session.waitForText("Hit letter of choice");
    assert.equal(await session.status(), "");
    assert.ok(await session.page.$eval("#restart", (element) => element.hidden));
    await session.type("e");
    await session.waitForText("? ");
    await session.type("4,6\r");
    await session.waitForText("The least common multiple of  4  and  6  =  12");
    assertClean(session);
    await session.close();
  });

  // Opens a copy of the page served with `special` answering some requests,
  // in a browser context of its own (so that no service worker of another
  // test on the same port serves it), and gives its page to `check`.
  async function withVariant(special, check) {
    const variant = await serveFolder(folder, special);
    const context = await served.browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.goto(`${originOf(variant)}/`);
      await check(page);
    } finally {
      await context.close();
      variant.close();
      variant.closeAllConnections();
    }
  }
  const answer = (response, code, body = "") => {
    response.writeHead(code).end(body);
    return true;
  };
  const statusOf = (page) => page.$eval("#status", (element) => element.textContent);

  it("says it is loading, with the amount of all its files, until the menu shows", async () => {
    const wasm = fs.readFileSync(path.join(folder, "quantoramics.wasm"));
    // The sizes of the first start's files, as index.html has them.
    const sizes = JSON.parse(fs.readFileSync(path.join(folder, "index.html"), "utf8").match(/const sizes = (\{.*\});/)[1]);
    const total = Object.values(sizes).reduce((sum, size) => sum + size, 0);
    const kB = (bytes) => Math.round(bytes / 1024);
    const amount = `Loading Quantoramics… ${kB(total - wasm.length + 100 * 1024)} kB of ${kB(total)} kB`;
    let release;
    const released = new Promise((resolve) => { release = resolve; });
    const slowModule = (name, response) => {
      if (name !== "/quantoramics.wasm") return false;
      response.writeHead(200, { "Content-Type": "application/wasm", "Content-Length": wasm.length });
      response.write(wasm.subarray(0, 100 * 1024));
      released.then(() => response.end(wasm.subarray(100 * 1024)));
      return true;
    };
    await withVariant(slowModule, async (page) => {
      // Every other file comes whole, and the module's first 100 kB.
      await page.waitForFunction((wanted) => document.getElementById("status").textContent === wanted,
                                 { timeout: 5000 }, amount)
        .catch(async (error) => { throw new Error(`"${await statusOf(page)}"`, { cause: error }); });
      release();
      await page.waitForFunction(() => document.querySelector(".xterm-rows").textContent.includes("Hit letter of choice"));
      assert.equal(await statusOf(page), "");
    });
  });

  it("names the file that could not be loaded, and what to try", async () => {
    const cases = [
      { name: "a missing module", special: (name, response) => name === "/quantoramics.wasm" && answer(response, 404),
        message: /^Quantoramics could not start: the file quantoramics\.wasm could not be loaded \(the server answered 404 Not Found\)\. Check that it is on the server/ },
      { name: "a damaged module", special: (name, response) => name === "/quantoramics.wasm" &&
          answer(response, 200, "<html>not found</html>"),
        message: /^Quantoramics could not start: the file quantoramics\.wasm is damaged \(.+\)\. Copy the page's files/ },
      { name: "a missing program script", special: (name, response) => name === "/quantoramics.js" && answer(response, 404),
        message: /^Quantoramics could not start: the file quantoramics\.js could not be loaded \(the server answered 404/ },
      { name: "a missing terminal component", special: (name, response) => name === "/xterm.js" && answer(response, 404),
        message: /^Quantoramics could not start: the file xterm\.js could not be loaded/ },
    ];
    for (const failure of cases) {
      await withVariant(failure.special, async (page) => {
        await page.waitForFunction(() => /could not start/.test(document.getElementById("status").textContent), { timeout: 5000 })
          .catch(async (error) => {
            throw new Error(`${failure.name}: "${await statusOf(page)}"`, { cause: error });
          });
        const text = await statusOf(page);
        assert.match(text, failure.message, failure.name);
        assert.doesNotMatch(text, /internal fault/, failure.name);
      });
    }
  });

  it("tells a page opened from the disk how to serve it, and a browser without JavaScript what to do", async () => {
    const page = await served.browser.newPage();
    await page.goto(`file://${folder}/index.html`);
    await page.waitForFunction(() => /served over http/.test(document.getElementById("status").textContent));
    const command = await page.$eval("#status code", (element) => element.textContent);
    assert.equal(command, `python3 -m http.server --directory ${folder}`);
    await page.close();
    const plain = await served.browser.newPage();
    await plain.setJavaScriptEnabled(false);
    await plain.goto(`${served.origin}/`);
    const seen = await plain.evaluate(() => ({
      noscript: document.querySelector("main noscript").textContent,
      loadingShown: getComputedStyle(document.getElementById("status")).display !== "none",
    }));
    assert.match(seen.noscript, /Turn JavaScript on for this page, then reload it\./);
    assert.equal(seen.loadingShown, false);
    await plain.close();
  });

  it("rings the bell as a flash and a tone, without the flash for reduced motion", async () => {
    const page = await served.browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.bells = { flashes: 0, tones: 0 };
      const animate = Element.prototype.animate;
      Element.prototype.animate = function (...args) {
        if (this.id === "bell") ++window.bells.flashes;
        return animate.apply(this, args);
      };
      const start = AudioScheduledSourceNode.prototype.start;
      AudioScheduledSourceNode.prototype.start = function (...args) {
        ++window.bells.tones;
        return start.apply(this, args);
      };
    });
    const session = new PageSession(page, served.origin);
    await page.goto(`${served.origin}/`);
    await session.waitForText("Hit letter of choice");
    await session.type("c");
    await session.waitForText("? ");
    await session.press("ArrowUp");  // not a key of the line input: the bell
    await page.waitForFunction(() => window.bells.flashes === 1 && window.bells.tones === 1, { timeout: 2000 });
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
    await sleep(200);  // past the first tone
    await session.press("ArrowUp");
    await page.waitForFunction(() => window.bells.tones === 2, { timeout: 2000 });
    assert.equal(await page.evaluate(() => window.bells.flashes), 1);
    assertClean(session);
    await session.close();
  });

  it("runs nothing at a key wait but the cursor's blink, twice a second", async () => {
    const session = await openPrompt(desktop);
    const seen = await session.page.evaluate(async () => {
      const box = document.getElementById("terminal");
      let changes = 0;
      const observer = new MutationObserver(() => ++changes);
      observer.observe(box, { attributes: true, attributeFilter: ["class"] });
      await new Promise((resolve) => setTimeout(resolve, 1600));
      observer.disconnect();
      const cursor = document.querySelector(".xterm-cursor");
      return { animations: document.getAnimations().length, changes, cursorAnimation: getComputedStyle(cursor).animationName };
    });
    assert.equal(seen.animations, 0);
    assert.equal(seen.cursorAnimation, "none");
    assert.ok(seen.changes >= 2 && seen.changes <= 4, `${seen.changes} blinks in 1.6 s`);
    assertClean(session);
    await session.close();
  });

  it("lets keyboard users leave the screen with Ctrl+Shift+F, reach the controls by Tab, and keeps Tab for the program", async () => {
    const session = await openPrompt(desktop);
    await session.type("1");
    await session.press("Tab");
    await session.type("2");
    await waitForLine(session, "1       2");
    assert.match(await session.page.$eval("#keys-help", (element) => element.textContent), /Ctrl\+Shift\+F leaves the screen/);
    const before = await session.rows();
    await session.page.keyboard.down("Control");
    await session.page.keyboard.down("Shift");
    await session.press("KeyF");
    await session.page.keyboard.up("Shift");
    await session.page.keyboard.up("Control");
    assert.equal(await session.page.evaluate(() => document.activeElement.id), "screen-reader");
    assert.deepEqual(await session.rows(), before, "the program got nothing");
    await session.page.keyboard.down("Shift");
    await session.press("Tab");
    await session.page.keyboard.up("Shift");
    assert.ok(await session.page.evaluate(() => document.activeElement.classList.contains("xterm-helper-textarea")));
    await session.type("3");
    await waitForLine(session, "1       23");
    assertClean(session);
    await session.close();
  });
});
