// Serves a folder on a free local port and opens it in headless Chromium
// through puppeteer-core, recording every request and every script error.
"use strict";

const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const contentTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".txt": "text/plain; charset=utf-8",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};

// A static file server for `folder` on 127.0.0.1 and a free port; resolves
// to the server once it listens. As the usual static servers do, it dates
// each file by its modification time and answers a request for a copy no
// older with 304 Not Modified. `special`, when given, is asked first with
// each request's path and the response, and answers it itself when it
// returns true.
function serveFolder(folder, special = () => false) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    if (special(name, response)) return;
    const file = path.join(folder, name === "/" ? "index.html" : path.normalize(name));
    if (!file.startsWith(folder + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      const modified = new Date(Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000);
      const since = Date.parse(request.headers["if-modified-since"]);
      if (since >= modified.getTime()) {
        response.writeHead(304).end();
        return;
      }
      const type = contentTypes[path.extname(file)] || "application/octet-stream";
      response.writeHead(200, { "Content-Type": type, "Last-Modified": modified.toUTCString() }).end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// The address of a server from serveFolder.
function originOf(server) {
  return `http://127.0.0.1:${server.address().port}`;
}

// The Chromium to drive: $CHROMIUM, or the first of the usual names on PATH.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const candidate = path.join(folder, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error("no Chromium on PATH (set CHROMIUM to its path)");
}

// Starts Chromium with a fresh profile and nothing that reaches the network
// on its own, and with `extraArgs`: headless, or given `display` (an X
// display such as ":5"), in a visible window there. The sandbox is turned
// off only for root, where it cannot run.
async function launchBrowser(extraArgs = [], { display } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quantoramics-chromium-"));
  const args = [
    "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${profile}`, ...extraArgs,
  ];
  if (!display) args.push("--headless");
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: !display, args, defaultViewport: { width: 1024, height: 768 },
    env: display ? { ...process.env, DISPLAY: display } : process.env,
  });
  browser.once("disconnected", () => {
    // Chromium may still be writing its profile as it goes.
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    } catch {
      // left in the temporary folder
    }
  });
  return browser;
}

// One open page of the served folder, with what it asked for and what went
// wrong in it.
class PageSession {
  // `viewport`, when given, is set before the page loads (puppeteer's
  // setViewport options).
  static async open(browser, origin, viewport) {
    const session = new PageSession(await browser.newPage(), origin);
    if (viewport) await session.page.setViewport(viewport);
    await session.page.goto(`${origin}/`);
    return session;
  }

  constructor(page, origin) {
    this.page = page;
    this.origin = origin;
    this.requests = [];
    this.errors = [];
    page.on("request", (request) => this.requests.push(request.url()));
    page.on("pageerror", (error) => this.errors.push(`page error: ${error.message}`));
    page.on("console", (message) => {
      if (message.type() === "error") this.errors.push(`console error: ${message.text()}`);
    });
    page.on("requestfailed", (request) => this.errors.push(`request failed: ${request.url()}`));
  }

  // The 25 rows of the terminal as text, blanks at the end cut off.
  rows() {
    return this.page.evaluate(() => {
      const buffer = window.quantoramics.terminal.buffer.active;
      const rows = [];
      for (let row = 0; row < 25; ++row) rows.push(buffer.getLine(row).translateToString(true));
      return rows;
    });
  }

  // Waits until some row of the terminal holds `text`.
  waitForText(text, timeout = 10000) {
    return this.page.waitForFunction((wanted) => {
      const terminal = window.quantoramics && window.quantoramics.terminal;
      if (!terminal) return false;
      const buffer = terminal.buffer.active;
      for (let row = 0; row < 25; ++row) {
        if (buffer.getLine(row).translateToString().includes(wanted)) return true;
      }
      return false;
    }, { timeout, polling: 5 }, text);
  }

  // The line below the terminal.
  status() {
    return this.page.$eval("#status", (element) => element.textContent);
  }

  type(text) { return this.page.keyboard.type(text); }
  press(key) { return this.page.keyboard.press(key); }
  close() { return this.page.close(); }
}

// Serves `folder` and opens a browser for the tests of the suite that calls
// it, and closes both after them; the fixture's `origin` and `browser` are
// set before the suite's first test, and its `openMenu(viewport)` opens a
// page and waits for the menu.
function servedForSuite(folder) {
  const { after, before } = require("node:test");
  const fixture = {
    server: null,
    origin: "",
    browser: null,
    async openMenu(viewport) {
      const session = await PageSession.open(fixture.browser, fixture.origin, viewport);
      await session.waitForText("Hit letter of choice");
      return session;
    },
  };
  before(async () => {
    fixture.server = await serveFolder(folder);
    fixture.origin = originOf(fixture.server);
    fixture.browser = await launchBrowser();
  });
  after(async () => {
    await fixture.browser?.close();
    fixture.server?.close();
    fixture.server?.closeAllConnections();
  });
  return fixture;
}

module.exports = { serveFolder, originOf, launchBrowser, servedForSuite, PageSession };
