// Loading the page: a download that stops part-way, keys typed while the
// page and the program load, the loading line's count of the kB come from
// the first byte, what the first visit downloads, and a new version offered
// once it has come. Writes screenshots of the message of a
// stopped download and of the notice of a new version into
// SCREENSHOT_FOLDER.
//   node loading_test.cjs PAGE_FOLDER CMAKE WEB_SOURCE_FOLDER VERSION SCREENSHOT_FOLDER
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { after, before, describe, it } = require("node:test");
const { serveFolder, originOf, launchBrowser, PageSession } = require("./page_session.cjs");

const folder = path.resolve(process.argv[2]);
const cmake = process.argv[3];
const webSource = path.resolve(process.argv[4]);
const version = process.argv[5];
const screenshots = path.resolve(process.argv[6]);
const wasm = fs.readFileSync(path.join(folder, "quantoramics.wasm"));
const xterm = fs.readFileSync(path.join(folder, "xterm.js"));
const kB = (bytes) => Math.round(bytes / 1024);
const cut = 200 * 1024;  // where the cut-off downloads stop
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The files of the first start with their sizes, as index.html has them,
// and the loading line once `come` bytes of them have come.
const sizes = JSON.parse(fs.readFileSync(path.join(folder, "index.html"), "utf8").match(/const sizes = (\{.*\});/)[1]);
const total = Object.values(sizes).reduce((sum, size) => sum + size, 0);
const loadingLine = (come) => `Loading Quantoramics… ${kB(come)} kB of ${kB(total)} kB`;

// The line below the screen of `page`.
const statusOf = (page) => page.$eval("#status", (element) => element.textContent);

describe("loading the page", () => {
  let browser;
  before(async () => {
    browser = await launchBrowser();
    fs.mkdirSync(screenshots, { recursive: true });
  });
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

  // Answers the request for `file` (its bytes `bytes`) with the first
  // `cut` bytes of it and, once the page has had time to read them (a
  // browser drops what it had not yet handed to the page when the
  // connection breaks), ends the answer with `finish`, given the response.
  const cutFile = (file, bytes, headers, finish) => (name, response) => {
    if (name !== `/${file}`) return false;
    response.writeHead(200, { "Content-Type": file.endsWith(".js") ? "text/javascript" : "application/wasm", ...headers });
    response.write(bytes.subarray(0, cut), () => setTimeout(() => finish(response), 500));
    return true;
  };
  const stopped = [
    { name: "a body shorter than its Content-Length", file: "quantoramics.wasm",
      special: cutFile("quantoramics.wasm", wasm, { "Content-Length": wasm.length }, (response) => response.socket.end()),
      amount: `200 kB of ${kB(wasm.length)} kB` },
    { name: "a reset connection", file: "quantoramics.wasm",
      special: cutFile("quantoramics.wasm", wasm, { "Content-Length": wasm.length },
                       (response) => response.socket.resetAndDestroy()),
      amount: `200 kB of ${kB(wasm.length)} kB` },
    { name: "a chunked body that breaks off, of no stated length", file: "quantoramics.wasm",
      special: cutFile("quantoramics.wasm", wasm, {}, (response) => response.socket.end()),
      amount: "200 kB" },
    { name: "the terminal component's body shorter than its Content-Length", file: "xterm.js",
      special: cutFile("xterm.js", xterm, { "Content-Length": xterm.length }, (response) => response.socket.end()),
      amount: `200 kB of ${kB(xterm.length)} kB` },
  ];
  for (const download of stopped) {
    it(`names the file, how much came and what to try, for ${download.name}`, async () => {
      await withServed(folder, download.special, async (session) => {
        await session.page.waitForFunction(() => /could not start/.test(document.getElementById("status").textContent),
                                           { timeout: 10000 });
        assert.equal(await statusOf(session.page),
                     `Quantoramics could not start: the download of ${download.file} stopped after ${download.amount}. ` +
                     "Check the connection, then reload the page.");
        assert.ok(await session.page.$eval("#status", (element) => element.classList.contains("fault")));
        if (download === stopped[0]) await session.page.screenshot({ path: path.join(screenshots, "download-stopped.png") });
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
      // Every other file has come whole, and the module's first 200 kB.
      const waiting = loadingLine(total - wasm.length + cut);
      await session.page.waitForFunction((wanted) => document.getElementById("status").textContent === wanted,
                                         {}, waiting);
      await session.type("c");
      await sleep(200);
      assert.equal(await statusOf(session.page), waiting);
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

  it("takes keys and counts the kB come from the first byte, while the terminal component is on its way", async () => {
    // The terminal component stops after its first 200 kB and the page's
    // script does not come, until the first release; the program's module
    // stops after its first 200 kB until the second.
    let releaseScripts, releaseModule;
    const scriptsReleased = new Promise((resolve) => { releaseScripts = resolve; });
    const moduleReleased = new Promise((resolve) => { releaseModule = resolve; });
    const held = { "/xterm.js": [xterm, scriptsReleased], "/quantoramics.wasm": [wasm, moduleReleased] };
    const holding = (name, response) => {
      if (name === "/page.js") {
        scriptsReleased.then(() => response.writeHead(200, { "Content-Type": "text/javascript" })
          .end(fs.readFileSync(path.join(folder, "page.js"))));
        return true;
      }
      if (!held[name]) return false;
      const [bytes, released] = held[name];
      response.writeHead(200, { "Content-Length": bytes.length,
                                "Content-Type": name.endsWith(".js") ? "text/javascript" : "application/wasm" });
      response.write(bytes.subarray(0, cut));
      released.then(() => response.end(bytes.subarray(cut)));
      return true;
    };
    const server = await serveFolder(folder, holding);
    const context = await browser.createBrowserContext();
    try {
      const session = new PageSession(await context.newPage(), originOf(server));
      // The page's load waits for its scripts.
      session.page.goto(`${originOf(server)}/`).catch(() => {});
      // The style sheets and from_disk.js have come, and 200 kB of the
      // terminal component.
      const firstPart = loadingLine(sizes["xterm.css"] + sizes["page.css"] + sizes["from_disk.js"] + cut);
      await session.page.waitForFunction((wanted) => document.getElementById("status")?.textContent === wanted,
                                         { timeout: 10000 }, firstPart)
        .catch(async (error) => { throw new Error(`"${await statusOf(session.page)}"`, { cause: error }); });
      assert.deepEqual(await session.page.evaluate(() => [typeof Terminal, typeof window.quantoramics]),
                       ["undefined", "undefined"], "neither the terminal component nor the page's script has run");
      // C and N typed before the terminal exists, the rest of the line
      // once it does, all before the program is in.
      await session.type("c7");
      releaseScripts();
      await session.page.waitForFunction(() => window.quantoramics?.terminal);
      await session.type(",2\r");
      await sleep(200);
      assert.match(await statusOf(session.page), /^Loading Quantoramics… \d+ kB of \d+ kB$/);
      releaseModule();
      await session.waitForText("Permutations (dif. orders count dif.) of  7  things taken  2  at a time is:");
      const rows = (await session.rows()).join("\n");
      assert.match(rows, /\*\*\*\*  42  \*\*\*\*/);
      assert.match(rows, /\*\*\*\*  21  \*\*\*\*/);
      assert.equal(await statusOf(session.page), "");
      assert.deepEqual(session.errors, []);
    } finally {
      await context.close();
      server.close();
      server.closeAllConnections();
    }
  });

  it("counts every script, style sheet and module that the first start loads", async () => {
    const asked = new Set();
    const record = (name) => {
      if (/\.(js|css|wasm)$/.test(name) && name !== "/service_worker.js") asked.add(name.slice(1));
      return false;
    };
    await withServed(folder, record, async (session) => {
      await session.waitForText("Hit letter of choice");
      assert.deepEqual([...asked].sort(), Object.keys(sizes).sort());
      for (const [file, size] of Object.entries(sizes)) assert.equal(size, fs.statSync(path.join(folder, file)).size, file);
    });
  });

  // Resolves once the page of `session` has an activated service worker.
  function waitForWorker(session) {
    return session.page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration?.active?.state === "activated";
    }, { timeout: 20000, polling: 100 });
  }

  it("downloads each file once on the first visit, the program's and the service worker's together", async () => {
    const answers = new Map();  // each path's answers, as "status" texts
    const count = (name, response) => {
      response.on("finish", () => answers.set(name, [...(answers.get(name) || []), String(response.statusCode)]));
      return false;
    };
    await withServed(folder, count, async (session) => {
      await session.waitForText("Hit letter of choice");
      await waitForWorker(session);
      await sleep(500);  // for any request after the install
      const wanted = fs.readdirSync(folder).map((file) => (file === "index.html" ? "/" : `/${file}`));
      assert.deepEqual([...answers.keys()].sort(), wanted.sort());
      for (const [name, statuses] of answers) assert.deepEqual(statuses, ["200"], name);
      // The worker's cache holds them all, the page as index.html and as
      // the folder.
      const cached = await session.page.evaluate(async () => {
        const names = await caches.keys();
        const cache = await caches.open(names[0]);
        return { names, files: (await cache.keys()).map((request) => new URL(request.url).pathname) };
      });
      assert.equal(cached.names.length, 1);
      assert.deepEqual(cached.files.sort(), [...wanted.filter((file) => file !== "/service_worker.js"), "/index.html"].sort());
    });
  });

  // A copy of the page's folder, its files dated an hour ago, as if put on
  // the server then (the server dates its answers to the second, and the
  // browser asks whether the worker's file is newer than its copy); removed
  // when the tests end.
  const copies = [];
  after(() => { for (const copy of copies) fs.rmSync(copy, { recursive: true, force: true }); });
  function copyOfPage() {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), "quantoramics-page-"));
    copies.push(copy);
    fs.cpSync(folder, copy, { recursive: true });
    const anHourAgo = new Date(Date.now() - 3600 * 1000);
    for (const file of fs.readdirSync(copy)) fs.utimesSync(path.join(copy, file), anHourAgo, anHourAgo);
    return copy;
  }

  // The second version: index.html and status.js changed, with its service
  // worker made for them as the build makes it.
  const marker = "second version";
  function secondVersion() {
    const second = copyOfPage();
    fs.appendFileSync(path.join(second, "index.html"), `<!-- ${marker} -->\n`);
    fs.appendFileSync(path.join(second, "status.js"), `// ${marker}\n`);
    execFileSync(cmake, [`-DPAGE_DIR=${second}`, `-DVERSION=${version}`,
                         `-DTEMPLATE=${path.join(webSource, "service_worker.js.in")}`,
                         "-P", path.join(webSource, "service_worker.cmake")]);
    return second;
  }

  // Which version the page of `session` shows (its document) and is served
  // (status.js, as its worker answers for it): 1 or 2 for each.
  function versionShown(session) {
    return session.page.evaluate(async (wanted) => {
      const inPage = [...document.childNodes].some((node) => node.nodeType === Node.COMMENT_NODE && node.data.includes(wanted));
      const served = (await (await fetch("status.js")).text()).includes(wanted);
      return { page: inPage ? 2 : 1, served: served ? 2 : 1 };
    }, marker);
  }

  // Has the page's registration look for a new worker now and lets its
  // install end; resolves to whether a new worker waits.
  function settleUpdate(session) {
    return session.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      while (registration.installing) await new Promise((resolve) => setTimeout(resolve, 50));
      return registration.waiting !== null;
    });
  }

  // How the accessibility tree has the notice's line: its role, whether it
  // is left out, and its live setting.
  async function noticeForScreenReaders(session) {
    const cdp = await session.page.createCDPSession();
    const { root } = await cdp.send("DOM.getDocument");
    const { nodeId } = await cdp.send("DOM.querySelector", { nodeId: root.nodeId, selector: "#new-version" });
    const { nodes } = await cdp.send("Accessibility.getPartialAXTree", { nodeId, fetchRelatives: false });
    await cdp.detach();
    const live = nodes[0].properties?.find((property) => property.name === "live");
    return { role: nodes[0].role?.value, ignored: nodes[0].ignored, live: live?.value.value };
  }
  const readAsStatus = { role: "status", ignored: false, live: "polite" };

  const noticeOf = (session) => session.page.$eval("#new-version", (element) => element.textContent);
  const terminalHasKeyboard = (session) =>
    session.page.evaluate(() => document.activeElement === window.quantoramics.terminal.textarea);
  async function reloadToMenu(session) {
    await session.page.reload();
    await session.waitForText("Hit letter of choice");
  }

  it("offers a new version once it has come and waits, switches to it on its button, and never mixes the two", async () => {
    const served = copyOfPage();
    const second = secondVersion();
    // Puts `files` of the second version on the server, dated now.
    const deploy = (...files) => {
      const now = new Date();
      for (const file of files) {
        fs.copyFileSync(path.join(second, file), path.join(served, file));
        fs.utimesSync(path.join(served, file), now, now);
      }
    };
    await withServed(served, () => false, async (session, server, context) => {
      await session.waitForText("Hit letter of choice");
      await waitForWorker(session);
      const [firstCache] = await session.page.evaluate(() => caches.keys());

      // Half a deploy: the new worker before the files it lists. It is not
      // installed, and the page stays at version 1 without a notice.
      deploy("service_worker.js");
      await reloadToMenu(session);
      assert.equal(await settleUpdate(session), false);
      assert.equal(await noticeOf(session), "");
      assert.deepEqual(await noticeForScreenReaders(session), readAsStatus, "the empty line is a live region already");
      assert.deepEqual(await versionShown(session), { page: 1, served: 1 });

      // The whole deploy: the new worker installs and waits, and the page,
      // still at version 1, says so without taking the keyboard.
      deploy("index.html", "status.js");
      await reloadToMenu(session);
      await session.page.waitForFunction(() => document.getElementById("new-version").textContent !== "",
                                         { timeout: 10000 });
      assert.equal(await noticeOf(session), "A new version is ready. Reload to use it");
      assert.deepEqual(await noticeForScreenReaders(session), readAsStatus);
      assert.deepEqual(await versionShown(session), { page: 1, served: 1 });
      assert.ok(await terminalHasKeyboard(session));
      await session.type("c");
      await session.waitForText("Input N,R");
      await session.page.screenshot({ path: path.join(screenshots, "new-version.png") });

      // A reload keeps version 1 whole, and says so again at once.
      await reloadToMenu(session);
      await session.page.waitForFunction(() => document.getElementById("new-version").textContent !== "");
      assert.deepEqual(await versionShown(session), { page: 1, served: 1 });

      // A second tab, at C's question, is told too.
      const other = new PageSession(await context.newPage(), originOf(server));
      await other.page.goto(`${originOf(server)}/`);
      await other.waitForText("Hit letter of choice");
      await other.page.waitForFunction(() => document.getElementById("new-version").textContent !== "");
      await other.type("c");
      await other.waitForText("Input N,R");

      // From the keyboard: Ctrl+Shift+F reaches the button, Enter switches.
      await session.page.keyboard.down("Control");
      await session.page.keyboard.down("Shift");
      await session.press("KeyF");
      await session.page.keyboard.up("Shift");
      await session.page.keyboard.up("Control");
      assert.equal(await session.page.evaluate(() => document.activeElement.textContent), "Reload to use it");
      await Promise.all([session.page.waitForNavigation(), session.press("Enter")]);
      await session.waitForText("Hit letter of choice");
      await waitForWorker(session);
      assert.deepEqual(await versionShown(session), { page: 2, served: 2 });
      assert.equal(await noticeOf(session), "");
      const caches = await session.page.evaluate(() => caches.keys());
      assert.equal(caches.length, 1);
      assert.notEqual(caches[0], firstCache);
      assert.deepEqual(session.errors, []);

      // The second tab's program runs on where it was, with version 1's
      // files all loaded; its button now only reloads, into version 2.
      await sleep(300);
      assert.match((await other.rows()).join("\n"), /Input N,R/);
      assert.equal(await noticeOf(other), "A new version is ready. Reload to use it");
      await Promise.all([other.page.waitForNavigation(), other.page.click("#new-version button")]);
      await other.waitForText("Hit letter of choice");
      assert.deepEqual(await versionShown(other), { page: 2, served: 2 });
      assert.deepEqual(other.errors, []);
    });
  });
});
