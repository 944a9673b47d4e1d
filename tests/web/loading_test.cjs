// Loading the page: a download of the program that stops part-way, keys
// typed while the program loads, what the first visit downloads, and a new
// version offered once it has come.
//   node loading_test.cjs PAGE_FOLDER CMAKE WEB_SOURCE_FOLDER VERSION
"use strict";

const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { after, before, describe, it } = require("node:test");
const { serveFolder, originOf, launchBrowser, PageSession } = require("./page_session.cjs");

const folder = path.resolve(process.argv[2]);
const wasm = fs.readFileSync(path.join(folder, "quantoramics.wasm"));
const wasmKB = Math.round(wasm.length / 1024);
const cut = 200 * 1024;  // where the cut-off downloads stop
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The line below the screen of `page`.
const statusOf = (page) => page.$eval("#status", (element) => element.textContent);

describe("loading the page", () => {
  let browser;
  before(async () => { browser = await launchBrowser(); });
  after(async () => { await browser?.close(); });

  // Serves `served` with `special` answering some requests (as serveFolder
  // takes it) and opens it in a browser context of its own, so that no
  // service worker or cache of another test serves it; gives `check` the
  // session, the server and the context.
  async function withServed(served, special, check) {
    const server = await serveFolder(served, special);
    const context = await browser.createBrowserContext();
    try {
      const session = new PageSession(await context.newPage(), originOf(server));
      await session.page.goto(`${originOf(server)}/`);
      await check(session, server, context);
    } finally {
      await context.close();
      server.close();
      server.closeAllConnections();
    }
  }

  // Answers the module's request with the first `cut` bytes of it and,
  // once the page has had time to read them (a browser drops what it had
  // not yet handed to the page when the connection breaks), ends the
  // answer with `finish`, given the response.
  const cutModule = (headers, finish) => (name, response) => {
    if (name !== "/quantoramics.wasm") return false;
    response.writeHead(200, { "Content-Type": "application/wasm", ...headers });
    response.write(wasm.subarray(0, cut), () => setTimeout(() => finish(response), 500));
    return true;
  };
  const stopped = [
    { name: "a body shorter than its Content-Length",
      special: cutModule({ "Content-Length": wasm.length }, (response) => response.socket.end()),
      amount: `200 kB of ${wasmKB} kB` },
    { name: "a reset connection",
      special: cutModule({ "Content-Length": wasm.length }, (response) => response.socket.resetAndDestroy()),
      amount: `200 kB of ${wasmKB} kB` },
    { name: "a chunked body that breaks off, of no stated length",
      special: cutModule({}, (response) => response.socket.end()),
      amount: "200 kB" },
  ];
  for (const download of stopped) {
    it(`names the file, how much came and what to try, for ${download.name}`, async () => {
      await withServed(folder, download.special, async (session) => {
        await session.page.waitForFunction(() => /could not start/.test(document.getElementById("status").textContent),
                                           { timeout: 10000 });
        assert.equal(await statusOf(session.page),
                     `Quantoramics could not start: the download of quantoramics.wasm stopped after ${download.amount}. ` +
                     "Check the connection, then reload the page.");
        assert.ok(await session.page.$eval("#status", (element) => element.classList.contains("fault")));
      });
    });
  }

  it("keeps the keys typed while the program loads for its first run, and none for a run started again", async () => {
    let release;
    const released = new Promise((resolve) => { release = resolve; });
    const heldModule = (name, response) => {
      if (name !== "/quantoramics.wasm") return false;
      response.writeHead(200, { "Content-Type": "application/wasm", "Content-Length": wasm.length });
      response.write(wasm.subarray(0, cut));
      released.then(() => response.end(wasm.subarray(cut)));
      return true;
    };
    await withServed(folder, heldModule, async (session) => {
      await session.page.waitForFunction(() => /kB of/.test(document.getElementById("status").textContent));
      await session.type("c");
      await sleep(200);
      assert.match(await statusOf(session.page), /^Loading Quantoramics… 200 kB of \d+ kB$/);
      release();
      await session.waitForText("Input N,R");
      // G, a key for the exit screen, and a "c" that the ended run never
      // reads: the run started again shows the menu and waits.
      await session.type("15,5\r gxc");
      await session.page.waitForFunction(() => document.getElementById("status").textContent !== "");
      assert.equal(await statusOf(session.page), "The program has ended.");
      await session.page.click("#restart");
      await session.waitForText("Hit letter of choice");
      await sleep(300);
      assert.doesNotMatch((await session.rows()).join("\n"), /Input N,R/);
      assert.deepEqual(session.errors, []);
    });
  });
});
