// Measures the page where a user waits on it, in Chromium. A first start on
// a slow link (Chromium's network throttling): when the loading line first
// counts kB and whether the terminal component had run by then, when the
// terminal exists, and when C, typed before that, shows its question. Then,
// with the "Screen reader" switch on, how long after the screen is drawn
// the list of rows that a reader's arrow keys go through follows it, for
// changes that come one after another, each within a second of the last.
// Ends with a summary of the goals, and exit status 1 when one is missed.
//   node web_load_and_rows.cjs PAGE_FOLDER
// Environment: KBITS (the link's speed each way, default 400), LATENCY_MS
// (default 50), CHANGES (default 20), GAP_MS (between changes, default 150).
"use strict";

const path = require("path");
const { serveFolder, originOf, launchBrowser, PageSession } = require("../tests/web/page_session.cjs");

const folder = path.resolve(process.argv[2]);
const kbits = Number(process.env.KBITS || 400);
const latency = Number(process.env.LATENCY_MS || 50);
const changes = Number(process.env.CHANGES || 20);
const gap = Number(process.env.GAP_MS || 150);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const goals = [];
function goal(name, met, figure) {
  goals.push({ name, met, figure });
}

// Seconds from the start of the navigation to each moment of the first
// start, watched in the page at every animation frame.
async function slowFirstStart(browser, origin) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulateNetworkConditions({ download: kbits * 125, upload: kbits * 125, latency });
  await page.evaluateOnNewDocument(() => {
    const seen = (window.benchSeen = {});
    const shows = (terminal, text) => {
      for (let row = 0; row < 25; ++row) {
        if (terminal.buffer.active.getLine(row).translateToString().includes(text)) return true;
      }
      return false;
    };
    const watch = () => {
      const now = performance.now();
      const status = document.getElementById("status");
      if (!seen.counted && status && /kB of/.test(status.textContent)) {
        seen.counted = now;
        seen.terminalRanBeforeCount = typeof Terminal === "function";
      }
      const terminal = window.quantoramics && window.quantoramics.terminal;
      if (!seen.terminal && terminal) seen.terminal = now;
      if (terminal && shows(terminal, "Input N,R")) {
        seen.question = now;
        return;
      }
      requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  });
  const session = new PageSession(page, origin);
  page.goto(`${origin}/`).catch(() => {});
  await page.waitForFunction(() => window.benchSeen && window.benchSeen.counted, { timeout: 60000, polling: 50 });
  // C, typed while the terminal component is still on its way.
  const typedAt = await page.evaluate(() => performance.now());
  const terminalThen = await page.evaluate(() => typeof Terminal === "function");
  await session.type("c");
  await page.waitForFunction(() => window.benchSeen.question, { timeout: 120000, polling: 100 });
  const seen = await page.evaluate(() => window.benchSeen);
  await context.close();
  return { ...seen, typedAt, terminalThen };
}

// Milliseconds from each draw of the line being typed to the list's row of
// it holding the same text.
async function rowListLags(browser, origin) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => localStorage.setItem("quantoramics.screenReader", "on"));
  const session = new PageSession(page, origin);
  await page.goto(`${origin}/`);
  await session.waitForText("Hit letter of choice");
  await session.type("c");
  await session.waitForText("Input N,R");
  await sleep(1200);
  await page.evaluate(() => {
    const terminal = window.quantoramics.terminal;
    const row = terminal.buffer.active.cursorY;
    const item = document.querySelectorAll(".xterm-accessibility-tree > *")[row];
    const log = (window.benchLags = { drawn: {}, listed: {} });
    terminal.onRender(() => {
      const text = terminal.buffer.active.getLine(row).translateToString(true);
      if (!(text in log.drawn)) log.drawn[text] = performance.now();
    });
    new MutationObserver(() => {
      if (!(item.textContent in log.listed)) log.listed[item.textContent] = performance.now();
    }).observe(item, { childList: true, characterData: true, subtree: true });
  });
  for (let change = 0; change < changes; ++change) {
    await session.type(String(change % 10));
    await sleep(gap);
  }
  await sleep(1500);
  const log = await page.evaluate(() => window.benchLags);
  await page.close();
  const drawn = Object.entries(log.drawn);
  return {
    lags: drawn.filter(([text]) => text in log.listed).map(([text, at]) => log.listed[text] - at),
    neverListed: drawn.filter(([text]) => !(text in log.listed)).length,
  };
}

async function main() {
  const server = await serveFolder(folder);
  const browser = await launchBrowser();
  try {
    const start = await slowFirstStart(browser, originOf(server));
    const s = (ms) => `${(ms / 1000).toFixed(1)} s`;
    console.log(`first start at ${kbits} kbit/s, ${latency} ms latency:`);
    console.log(`  kB counted from ${s(start.counted)}, the terminal component ${start.terminalRanBeforeCount ? "had" : "had not"} run`);
    console.log(`  C typed at ${s(start.typedAt)}, the terminal component ${start.terminalThen ? "had" : "had not"} run`);
    console.log(`  the terminal from ${s(start.terminal)}; C's question at ${s(start.question)}`);
    goal("the loading line counts kB before the page's scripts are in", !start.terminalRanBeforeCount,
         `from ${s(start.counted)}`);
    goal("a key typed before the terminal exists reaches the program", !start.terminalThen && start.question > 0,
         `C's question at ${s(start.question)}`);

    const { lags, neverListed } = await rowListLags(browser, originOf(server));
    const sorted = [...lags].sort((a, b) => a - b);
    const worst = sorted.length ? sorted[sorted.length - 1] : Infinity;
    console.log(`row list after each of ${changes} changes ${gap} ms apart: median ` +
                `${sorted[Math.floor(sorted.length / 2)]?.toFixed(0)} ms, worst ${worst.toFixed(0)} ms, ` +
                `${neverListed} never in the list`);
    goal("the row list follows the screen within 200 ms", worst <= 200 && neverListed === 0,
         `worst ${worst.toFixed(0)} ms, ${neverListed} never listed`);
  } finally {
    await browser.close();
    server.close();
    server.closeAllConnections();
  }
  console.log("\nsummary:");
  for (const { name, met, figure } of goals) console.log(`  ${met ? "met   " : "MISSED"} ${name}: ${figure}`);
  process.exitCode = goals.every((entry) => entry.met) ? 0 : 1;
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
