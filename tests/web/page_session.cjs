// Serves a folder on a free local port and opens it in a browser, recording
// every request and every script error. The browser is one of three engines:
// Chromium (through puppeteer-core over its DevTools protocol), Firefox
// (through puppeteer-core over WebDriver BiDi) and WebKit (WebKitGTK's
// MiniBrowser through WebKitWebDriver, with a small client of our own that
// gives the same calls for what the suites use). A suite runs in the engine
// that $QUANTORAMICS_BROWSER names ("chromium", the default, "firefox" or
// "webkit"), or in the one it passes as `engine`.
"use strict";

const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { WebDriverBrowser } = require("./webdriver_browser.cjs");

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

// The first of `names` that is a program on PATH.
function findOnPath(names) {
  for (const folder of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(folder, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  return null;
}

// The Chromium to drive: $CHROMIUM, or the first of the usual names on PATH.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  const found = findOnPath(["chromium", "chromium-browser", "google-chrome"]);
  if (!found) throw new Error("no Chromium on PATH (set CHROMIUM to its path)");
  return found;
}

// The Firefox to drive: $FIREFOX, or Firefox ESR or Firefox on PATH.
function findFirefox() {
  if (process.env.FIREFOX) return process.env.FIREFOX;
  const found = findOnPath(["firefox-esr", "firefox"]);
  if (!found) throw new Error("no Firefox on PATH (set FIREFOX to its path)");
  return found;
}

// WebKitGTK's driver and the browser it starts: $WEBKIT_MINIBROWSER, or
// MiniBrowser in the library folder of WebKitGTK.
function findWebKit() {
  const driver = findOnPath(["WebKitWebDriver"]);
  if (!driver) throw new Error("no WebKitWebDriver on PATH (Debian's webkit2gtk-driver)");
  let binary = process.env.WEBKIT_MINIBROWSER;
  if (!binary) {
    for (const lib of ["/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib64", "/usr/lib"]) {
      for (const version of ["webkit2gtk-4.1", "webkit2gtk-4.0", "webkitgtk-6.0"]) {
        const candidate = path.join(lib, version, "MiniBrowser");
        if (!binary && fs.existsSync(candidate)) binary = candidate;
      }
    }
  }
  if (!binary) throw new Error("no MiniBrowser of WebKitGTK found (set WEBKIT_MINIBROWSER to its path)");
  return { driver, binary };
}

// The engines a suite may run in, and the one $QUANTORAMICS_BROWSER names.
const engines = ["chromium", "firefox", "webkit"];
function defaultEngine() {
  const engine = process.env.QUANTORAMICS_BROWSER || "chromium";
  if (!engines.includes(engine)) throw new Error(`QUANTORAMICS_BROWSER: no engine ${engine} (${engines.join(", ")})`);
  return engine;
}

// Starts a browser of `engine` with a fresh profile and nothing that reaches
// the network on its own: headless, or given `display` (an X display such as
// ":5"), in a visible window there. WebKit has no headless mode: without a
// display it gets an X server of its own. `extraArgs` are Chromium's
// command-line switches, given to Chromium alone. Chromium's sandbox is
// turned off only for root, where it cannot run. The browser's `engine`
// property names its engine.
async function launchBrowser(extraArgs = [], { display, engine = defaultEngine() } = {}) {
  let browser;
  if (engine === "firefox") {
    browser = await puppeteer.launch({
      browser: "firefox", executablePath: findFirefox(), headless: !display,
      defaultViewport: { width: 1024, height: 768 },
      // puppeteer gives Firefox a new profile of its own, removed at close.
      extraPrefsFirefox: { "app.update.enabled": false, "browser.shell.checkDefaultBrowser": false },
      env: display ? { ...process.env, DISPLAY: display } : process.env,
    });
  } else if (engine === "webkit") {
    const { driver, binary } = findWebKit();
    browser = await WebDriverBrowser.launch({
      driver, display,
      capabilities: { "webkitgtk:browserOptions": { binary, args: ["--automation"] } },
    });
  } else {
    browser = await launchChromium(extraArgs, display);
  }
  browser.engine = engine;
  return browser;
}

async function launchChromium(extraArgs, display) {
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
  // The profile is removed once Chromium has ended: until then it may still
  // write to it, and a folder removed while it writes comes back in part.
  const removeProfile = () => {
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    } catch {
      // left in the temporary folder
    }
  };
  const chromium = browser.process();
  if (chromium && chromium.exitCode === null && chromium.signalCode === null) {
    chromium.once("exit", removeProfile);
  } else {
    browser.once("disconnected", removeProfile);
  }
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
// page and waits for the menu. The browser is of `engine`, by default the
// one $QUANTORAMICS_BROWSER names; the fixture's `engine` says which.
function servedForSuite(folder, { engine = defaultEngine() } = {}) {
  const { after, before } = require("node:test");
  const fixture = {
    server: null,
    origin: "",
    browser: null,
    engine,
    async openMenu(viewport) {
      const session = await PageSession.open(fixture.browser, fixture.origin, viewport);
      await session.waitForText("Hit letter of choice");
      return session;
    },
  };
  before(async () => {
    fixture.server = await serveFolder(folder);
    fixture.origin = originOf(fixture.server);
    fixture.browser = await launchBrowser([], { engine });
  });
  after(async () => {
    await fixture.browser?.close();
    fixture.server?.close();
    fixture.server?.closeAllConnections();
  });
  return fixture;
}

module.exports = { serveFolder, originOf, launchBrowser, servedForSuite, PageSession, engines, defaultEngine };
