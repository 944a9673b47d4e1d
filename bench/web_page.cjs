// Measures the web page against its goals: the size of its files, the time
// to the menu, the main thread's busy time at key waits (headless), the
// whole browser's CPU at key waits above a blank page (a visible window
// under Xvfb), the frames a second and Esc to "ABORTED" during a divisor
// loop, and D with 1000000000,1 from Enter to the result, by turns with the
// same D in the terminal program. Ends with a summary of the goals, and
// exit status 1 when one is missed.
// Then, in each of the other engines (Firefox and WebKit), Esc to "ABORTED"
// and D by turns with the terminal program again; and in every engine the
// divisor loop's subtractions alone, as a plain WebAssembly loop
// (bench/plain_loop), the floor of what D can take there.
//   node web_page.cjs PAGE_FOLDER TERMINAL_PROGRAM PLAIN_LOOP_FOLDER
// Environment: RUNS (default 9), ESC_RUNS (default 10), IDLE_SECONDS
// (default 5), SETTLE_SECONDS (the visible browser's wait after its start,
// default 40), ENGINES (the other engines, default "firefox webkit").
"use strict";

const { execFileSync, spawn } = require("child_process");
const fs = require("fs");
const path = require("path");
const { serveFolder, launchBrowser, PageSession } = require("../tests/web/page_session.cjs");
// An X server of its own for a visible browser window.
const { startXServer } = require("../tests/web/webdriver_browser.cjs");

const folder = path.resolve(process.argv[2]);
const terminalProgram = path.resolve(process.argv[3]);
const plainLoopFolder = path.resolve(process.argv[4]);
const otherEngines = (process.env.ENGINES ?? "firefox webkit").split(/\s+/).filter(Boolean);
const runs = Number(process.env.RUNS || 9);
const escapeRuns = Number(process.env.ESC_RUNS || 10);
const idleSeconds = Number(process.env.IDLE_SECONDS || 5);
const settleSeconds = Number(process.env.SETTLE_SECONDS || 40);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Each goal's figure, its limit and whether it is met, for the summary.
const goals = [];
function goal(name, value, limit, unit) {
  goals.push({ name, value, limit, unit, met: value <= limit });
}

function reportSizes() {
  const own = ["index.html", "page.js", "page.css", "quantoramics.js", "quantoramics.wasm",
               "screen_reader.js", "offline.js", "service_worker.js", "manifest.webmanifest", "icon.svg",
               "icon-192.png", "icon-512.png"];
  let total = 0;
  for (const file of own) {
    const size = fs.statSync(path.join(folder, file)).size;
    total += size;
    console.log(`size ${file}: ${size} bytes`);
  }
  console.log(`size of the page's own files: ${total} bytes (goal: under 1048576)`);
  goal("size of the page's own files", total, 1048575, "bytes");
  for (const file of ["xterm.js", "xterm.css"]) {
    console.log(`size ${file} (terminal component): ${fs.statSync(path.join(folder, file)).size} bytes`);
  }
}

// Milliseconds from the start of the page's navigation to the menu drawn.
async function timeToMenu(browser, origin) {
  const page = await browser.newPage();
  // Checks at every animation frame from the start whether the menu is drawn.
  await page.evaluateOnNewDocument(() => {
    const check = () => {
      const rows = document.querySelector(".xterm-rows");
      if (rows && rows.textContent.includes("Hit letter of choice")) {
        window.benchMenuDrawn = performance.now();
      } else {
        requestAnimationFrame(check);
      }
    };
    requestAnimationFrame(check);
  });
  await page.goto(`${origin}/`);
  await page.waitForFunction(() => window.benchMenuDrawn !== undefined, { polling: 10 });
  const ms = await page.evaluate(() => window.benchMenuDrawn);
  await page.close();
  return ms;
}

// Records in the page when a key goes down and when `text` is first drawn.
function watchDrawing(session, text) {
  return session.page.evaluate((wanted) => {
    window.benchTimes = {};
    document.addEventListener("keydown", () => { window.benchTimes.key = performance.now(); }, true);
    const rows = document.querySelector(".xterm-rows");
    new MutationObserver(() => {
      if (window.benchTimes.drawn === undefined && rows.textContent.includes(wanted)) {
        window.benchTimes.drawn = performance.now();
      }
    }).observe(rows, { childList: true, subtree: true, characterData: true });
  }, text);
}

async function startDivisorLoop(session, pair = "1000000000,1") {
  await session.type("d");
  await session.waitForText("? ");
  await session.type(pair);
  await session.press("Enter");
}

// Seconds from Enter to the result line of D with 1000000000,1.
async function divisorLoopSeconds(browser, origin) {
  const session = await PageSession.open(browser, origin);
  await session.waitForText("Hit letter of choice");
  await watchDrawing(session, "The greatest common divisor of");
  await startDivisorLoop(session);
  await session.page.waitForFunction(() => window.benchTimes.drawn !== undefined,
                                     { timeout: 300000, polling: 50 });
  const times = await session.page.evaluate(() => window.benchTimes);
  await session.close();
  return (times.drawn - times.key) / 1000;
}

// The same D in the terminal program, in seconds.
function terminalDivisorSeconds() {
  const script = path.join(__dirname, "terminal_divisor.sh");
  return Number(execFileSync(script, [terminalProgram], { encoding: "utf8" }).trim());
}

// Esc to "ABORTED" drawn, in ms, during a loop of 10^11 steps, past the
// 1.5 s that its warnings are held on view; with `countFrames`, also the
// frames a second shown before it.
async function escapeDuringLoop(browser, origin, countFrames) {
  const session = await PageSession.open(browser, origin);
  await session.waitForText("Hit letter of choice");
  await startDivisorLoop(session, "100000000000,1");
  await sleep(2000);
  let frames;
  if (countFrames) {
    await session.page.evaluate(() => {
      const show = window.quantoramics.page.show;
      window.benchFrames = 0;
      window.quantoramics.page.show = (bytes) => { ++window.benchFrames; show(bytes); };
    });
    await sleep(2000);
    frames = await session.page.evaluate(() => window.benchFrames) / 2;
  }
  await sleep(Math.random() * 50);  // the key at any moment of a frame
  await watchDrawing(session, "ABORTED");
  await session.press("Escape");
  await session.page.waitForFunction(() => window.benchTimes.drawn !== undefined, { polling: 10 });
  const times = await session.page.evaluate(() => window.benchTimes);
  await session.close();
  return { frames, escape: times.drawn - times.key };
}

// Opens the page and types `keys`, then waits for `wanted`: a key wait.
async function openKeyWait(browser, origin, keys, wanted) {
  const session = await PageSession.open(browser, origin);
  await session.waitForText("Hit letter of choice");
  await session.type(keys);
  await session.waitForText(wanted);
  return session;
}

// The main thread's busy share over IDLE_SECONDS of the key wait that
// `keys` lead to.
async function mainThreadShare(browser, origin, keys, wanted) {
  const session = await openKeyWait(browser, origin, keys, wanted);
  await sleep(500);
  const before = await session.page.metrics();
  await sleep(idleSeconds * 1000);
  const after = await session.page.metrics();
  await session.close();
  return (after.TaskDuration - before.TaskDuration) / (after.Timestamp - before.Timestamp);
}

// The CPU time in seconds of every thread of process `pid` and of its
// descendants, from /proc (schedstat: nanoseconds on a CPU).
function treeCpuSeconds(pid) {
  const children = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
      const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  let nanoseconds = 0;
  const visit = (process) => {
    try {
      for (const thread of fs.readdirSync(`/proc/${process}/task`)) {
        nanoseconds += Number(fs.readFileSync(`/proc/${process}/task/${thread}/schedstat`, "utf8").split(" ")[0]);
      }
    } catch {
      // gone meanwhile
    }
    for (const child of children.get(process) || []) visit(child);
  };
  visit(pid);
  return nanoseconds / 1e9;
}

// The share of one core that the whole browser of `browser` uses over
// IDLE_SECONDS.
async function browserShare(browser) {
  const pid = browser.process().pid;
  const before = treeCpuSeconds(pid);
  const start = process.hrtime.bigint();
  await sleep(idleSeconds * 1000);
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  return (treeCpuSeconds(pid) - before) / seconds;
}

// The whole browser's CPU share at each key wait, after keys and a bell, in
// a visible window, less that of the same browser showing a blank page.
async function wholeBrowserAboveBlank(origin) {
  const { server, display } = await startXServer();
  const browser = await launchBrowser([], { display, engine: "chromium" });
  try {
    const page = (await browser.pages())[0] || await browser.newPage();
    await page.goto("about:blank");
    // A new browser works on its own for about half a minute after its
    // start (new processes among it), which would count against the page.
    await sleep(settleSeconds * 1000);
    const blank = await browserShare(browser);
    console.log(`whole browser with a blank page (visible, Xvfb ${display}): ${(100 * blank).toFixed(2)} %`);
    const session = new PageSession(page, origin);
    await page.goto(`${origin}/`);
    await session.waitForText("Hit letter of choice");
    await session.type("c");
    await session.waitForText("? ");
    await session.press("ArrowUp");  // the bell, at a line input
    // The browser closes its audio output a few seconds after the context
    // is suspended, and the cursor blinks for ten seconds after a key;
    // those seconds are shown, apart from the goal.
    const afterTone = await browserShare(browser);
    console.log(`whole browser in the ${idleSeconds} s after the bell's tone, the cursor blinking: ` +
                `${(100 * afterTone).toFixed(2)} %, ${(100 * (afterTone - blank)).toFixed(2)} % above the blank page`);
    await sleep(Math.max(0, 10 - idleSeconds) * 1000);
    const waits = [
      { name: "a line input (after the bell, the blink over)", keys: "", wanted: "? " },
      { name: "\"Any key\"", keys: "15,5\r", wanted: "Any key to return to menu." },
      { name: "the menu", keys: "x", wanted: "Hit letter of choice" },
    ];
    for (const wait of waits) {
      await session.type(wait.keys);
      await session.waitForText(wait.wanted);
      await sleep(1000);  // past the bell's tone and the last frame
      const share = await browserShare(browser);
      const above = share - blank;
      console.log(`whole browser at ${wait.name}: ${(100 * share).toFixed(2)} %, ` +
                  `${(100 * above).toFixed(2)} % above the blank page (goal: at most 1)`);
      goal(`whole browser above a blank page at ${wait.name}, %`, 100 * above, 1, "%");
    }
  } finally {
    await browser.close();
    server.kill();
  }
}

// Seconds of the plain loop of D's subtractions (1000000000,1) in
// `browser`, the median of three pages.
async function plainLoopSeconds(browser) {
  const server = await serveFolder(plainLoopFolder);
  const seconds = [];
  try {
    for (let run = 0; run < 3; ++run) {
      const page = await browser.newPage();
      await page.goto(`http://127.0.0.1:${server.address().port}/`);
      await page.waitForFunction(() => window.plainLoop !== undefined, { timeout: 120000, polling: 50 });
      const result = await page.evaluate(() => window.plainLoop);
      if (result.divisor !== 1) throw new Error(`the plain loop found ${result.divisor}`);
      seconds.push(result.seconds);
      await page.close();
    }
  } finally {
    server.close();
  }
  return median(seconds);
}

const list = (values) => values.map((s) => s.toFixed(2)).join(", ");

// D in the page of `browser` and in the terminal program, by turns, so that
// both meet the same moments of a shared machine; the medians.
async function divisorByTurns(browser, origin) {
  const page = [];
  const terminal = [];
  for (let run = 0; run < runs; ++run) {
    terminal.push(terminalDivisorSeconds());
    page.push(await divisorLoopSeconds(browser, origin));
  }
  console.log(`D with 1000000000,1 in the terminal program (tmux): median ${median(terminal).toFixed(2)} s of ${list(terminal)}`);
  console.log(`D with 1000000000,1 in the page (${browser.engine}): median ${median(page).toFixed(2)} s of ${list(page)}`);
  return { page: median(page), terminal: median(terminal) };
}

// Esc to "ABORTED" drawn, worst of ESC_RUNS, in `browser`.
async function escapeWorst(browser, origin) {
  const escapes = [];
  for (let run = 0; run < escapeRuns; ++run) escapes.push((await escapeDuringLoop(browser, origin, false)).escape);
  console.log(`Esc to ABORTED drawn (${browser.engine}): median ${median(escapes).toFixed(1)} ms, ` +
              `worst ${Math.max(...escapes).toFixed(1)} ms of ${escapes.map((ms) => ms.toFixed(1)).join(", ")} (goal: worst within 20)`);
  goal(`${browser.engine}: Esc to ABORTED drawn, worst of ${escapeRuns}, ms`, Math.max(...escapes), 20, "ms");
}

// D's goal in an engine: within 1.3 times the terminal program, or within
// 1.1 times the engine's own plain loop where that is slower still.
function divisorGoal(engine, { page, terminal }, plain) {
  const ratio = page / terminal;
  console.log(`${engine}: page / terminal program: ${ratio.toFixed(2)}; page / plain loop (${plain.toFixed(2)} s): ` +
              `${(page / plain).toFixed(2)}`);
  if (plain > 1.3 * terminal) {
    goal(`${engine}: D with 1000000000,1, page / the engine's plain loop, medians`, page / plain, 1.1, "");
  } else {
    goal(`${engine}: D with 1000000000,1, page / terminal program, medians of ${runs}`, ratio, 1.3, "");
  }
}

// Esc, D and the plain loop in `engine`, with a browser of its own.
async function otherEngine(engine, origin) {
  console.log(`== ${engine}`);
  const browser = await launchBrowser([], { engine });
  try {
    await escapeWorst(browser, origin);
    const plain = await plainLoopSeconds(browser);
    console.log(`the plain loop of D's subtractions (${engine}): ${plain.toFixed(2)} s`);
    divisorGoal(engine, await divisorByTurns(browser, origin), plain);
  } finally {
    await browser.close();
  }
}

(async () => {
  const server = await serveFolder(folder);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await launchBrowser([], { engine: "chromium" });
  try {
    reportSizes();
    const menu = [];
    for (let run = 0; run < 5; ++run) menu.push(await timeToMenu(browser, origin));
    console.log(`time to menu: median ${median(menu).toFixed(0)} ms of ${menu.map((ms) => ms.toFixed(0)).join(", ")} (goal: within 1000)`);
    goal("time to menu, ms", median(menu), 1000, "ms");

    const mainWaits = [
      { name: "the menu's key wait", keys: "", wanted: "Hit letter of choice" },
      { name: "a line input", keys: "c", wanted: "? " },
      { name: "\"Any key\"", keys: "c15,5\r", wanted: "Any key to return to menu." },
    ];
    for (const wait of mainWaits) {
      const share = 100 * await mainThreadShare(browser, origin, wait.keys, wait.wanted);
      console.log(`busy share of the main thread at ${wait.name}: ${share.toFixed(2)} % (goal: at most 2)`);
      goal(`main thread busy at ${wait.name}, %`, share, 2, "%");
    }
    await wholeBrowserAboveBlank(origin);

    const escapes = [];
    for (let run = 0; run < escapeRuns; ++run) {
      const { frames, escape } = await escapeDuringLoop(browser, origin, run === 0);
      if (run === 0) {
        console.log(`frames a second during the divisor loop: ${frames} (goal: at most 60)`);
        goal("frames a second during the divisor loop", frames, 60, "");
      }
      escapes.push(escape);
    }
    console.log(`Esc to ABORTED drawn: median ${median(escapes).toFixed(1)} ms, worst ${Math.max(...escapes).toFixed(1)} ms ` +
                `of ${escapes.map((ms) => ms.toFixed(1)).join(", ")} (goal: worst within 20)`);
    goal(`Esc to ABORTED drawn, worst of ${escapeRuns}, ms`, Math.max(...escapes), 20, "ms");

    const times = await divisorByTurns(browser, origin);
    console.log(`page / terminal program: ${(times.page / times.terminal).toFixed(2)} (goal: at most 1.3)`);
    goal(`D with 1000000000,1, page / terminal program, medians of ${runs}`, times.page / times.terminal, 1.3, "");
    console.log(`the plain loop of D's subtractions (chromium): ${(await plainLoopSeconds(browser)).toFixed(2)} s`);
    await browser.close();
    for (const engine of otherEngines) await otherEngine(engine, origin);
  } finally {
    if (browser.connected !== false) await browser.close();
    server.close();
  }

  console.log("== summary");
  for (const { name, value, limit, met } of goals) {
    const shown = Number.isInteger(value) ? String(value) : value.toFixed(2);
    console.log(`${met ? "ok    " : "MISSED"} ${name}: ${shown} (goal: at most ${limit})`);
  }
  process.exitCode = goals.every((entry) => entry.met) ? 0 : 1;
})();
