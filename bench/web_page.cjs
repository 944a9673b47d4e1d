// Measures the web page in headless Chromium against its goals: the size of
// its files, the time to the menu, D with 1000000000,1 from Enter to the
// result, the frames a second during a divisor loop, the main thread's busy
// time at a key wait, and Esc to "ABORTED" drawn on the page.
//   node web_page.cjs PAGE_FOLDER [RUNS]
"use strict";

const fs = require("fs");
const path = require("path");
const { serveFolder, launchBrowser, PageSession } = require("../tests/web/page_session.cjs");

const folder = path.resolve(process.argv[2]);
const runs = Number(process.argv[3] || 3);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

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

// Frames a second while a loop of 10^11 steps runs, and Esc to "ABORTED"
// drawn, in ms.
async function loopFramesAndEscape(browser, origin) {
  const session = await PageSession.open(browser, origin);
  await session.waitForText("Hit letter of choice");
  await startDivisorLoop(session, "100000000000,1");
  await sleep(2000);  // past the 1.5 s that the warnings are held on view
  await session.page.evaluate(() => {
    const show = window.quantoramics.page.show;
    window.benchFrames = 0;
    window.quantoramics.page.show = (bytes) => { ++window.benchFrames; show(bytes); };
  });
  await sleep(2000);
  const frames = await session.page.evaluate(() => window.benchFrames) / 2;
  await watchDrawing(session, "ABORTED");
  await session.press("Escape");
  await session.page.waitForFunction(() => window.benchTimes.drawn !== undefined, { polling: 10 });
  const times = await session.page.evaluate(() => window.benchTimes);
  await session.close();
  return { frames, escape: times.drawn - times.key };
}

// The main thread's busy share over 5 s of a key wait: the menu's, or with
// `keys` typed first, the one they lead to (a line input with its blinking
// cursor, say).
async function idleBusyShare(browser, origin, keys = "", wanted = "Hit letter of choice") {
  const session = await PageSession.open(browser, origin);
  await session.waitForText("Hit letter of choice");
  await session.type(keys);
  await session.waitForText(wanted);
  await sleep(500);
  const before = await session.page.metrics();
  await sleep(5000);
  const after = await session.page.metrics();
  await session.close();
  return (after.TaskDuration - before.TaskDuration) / (after.Timestamp - before.Timestamp);
}

(async () => {
  const server = await serveFolder(folder);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await launchBrowser();
  try {
    reportSizes();
    const menu = [];
    for (let run = 0; run < 5; ++run) menu.push(await timeToMenu(browser, origin));
    console.log(`time to menu: median ${median(menu).toFixed(0)} ms of ${menu.map((ms) => ms.toFixed(0)).join(", ")} (goal: within 1000)`);
    const percent = (share) => `${(100 * share).toFixed(2)} % (goal: at most 2)`;
    console.log(`busy share of the main thread at the menu's key wait: ${percent(await idleBusyShare(browser, origin))}`);
    console.log(`busy share of the main thread at a line input: ${percent(await idleBusyShare(browser, origin, "c", "? "))}`);
    console.log(`busy share of the main thread at "Any key": ${percent(await idleBusyShare(browser, origin, "c15,5\r", "Any key to return to menu."))}`);
    const escapes = [];
    for (let run = 0; run < 5; ++run) {
      const { frames, escape } = await loopFramesAndEscape(browser, origin);
      if (run === 0) console.log(`frames a second during the divisor loop: ${frames} (goal: at most 60)`);
      escapes.push(escape);
    }
    console.log(`Esc to ABORTED drawn: median ${median(escapes).toFixed(1)} ms, worst ${Math.max(...escapes).toFixed(1)} ms (goal: within 100)`);
    const loops = [];
    for (let run = 0; run < runs; ++run) loops.push(await divisorLoopSeconds(browser, origin));
    console.log(`D with 1000000000,1 in the page: median ${median(loops).toFixed(2)} s of ${loops.map((s) => s.toFixed(2)).join(", ")}`);
  } finally {
    await browser.close();
    server.close();
  }
})();
