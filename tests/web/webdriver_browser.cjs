// A small W3C WebDriver client over Node's fetch, for a browser that speaks
// only classic WebDriver (WebKitGTK's MiniBrowser through WebKitWebDriver),
// with the part of puppeteer's Browser and Page that the page's suites use:
// pages opened and closed, navigation, scripts run in the page (their
// promises awaited), polling for a condition, clicks, typed keys and
// screenshots. Each browser gets an X server of its own (Xvfb) unless given
// a display, a driver on a free port, and fresh data folders, all ended by
// close().
"use strict";

const { spawn } = require("child_process");
const EventEmitter = require("events");
const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");

// The W3C key codes of the keys that puppeteer's keyboard names.
const keyCodes = {
  Enter: "\uE007", Escape: "\uE00C", Backspace: "\uE003", Tab: "\uE004", Delete: "\uE017",
  Insert: "\uE016", Home: "\uE011", End: "\uE010", PageUp: "\uE00E", PageDown: "\uE00F",
  ArrowLeft: "\uE012", ArrowUp: "\uE013", ArrowRight: "\uE014", ArrowDown: "\uE015",
  Shift: "\uE008", Control: "\uE009", Alt: "\uE00A",
  ...Object.fromEntries(Array.from({ length: 12 }, (_, i) => [`F${i + 1}`, String.fromCharCode(0xE031 + i)])),
};

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A free TCP port on 127.0.0.1, as the system hands one out.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// An X server of its own; resolves to it and its display name.
function startXServer() {
  const server = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                       { stdio: ["ignore", "ignore", "ignore", "pipe"] });
  return new Promise((resolve, reject) => {
    let text = "";
    server.stdio[3].on("data", (data) => {
      text += data;
      if (text.includes("\n")) resolve({ server, display: `:${text.trim()}` });
    });
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`Xvfb ended (${code})`)));
  });
}

// One WebDriver session's commands.
class Session {
  constructor(base) {
    this.base = base;
    this.id = null;
  }

  async command(method, route, body) {
    const url = this.id === null ? `${this.base}${route}` : `${this.base}/session/${this.id}${route}`;
    const response = await fetch(url, {
      method,
      headers: body === undefined ? {} : { "Content-Type": "application/json; charset=utf-8" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok || (answer.value && answer.value.error)) {
      const { error, message } = answer.value || {};
      throw new Error(`WebDriver ${method} ${route}: ${error || response.status}: ${message || ""}`);
    }
    return answer.value;
  }
}

// What a page script reports besides its result: the errors and error
// messages seen since the last report, and the resources asked for.
const collectorScript = `
  if (!window.__pageEvents) {
    const events = window.__pageEvents = [];
    window.addEventListener("error", (event) => events.push(["pageerror", String(event.message)]));
    window.addEventListener("unhandledrejection", (event) =>
      events.push(["pageerror", String(event.reason && event.reason.message || event.reason)]));
    const consoleError = console.error.bind(console);
    console.error = (...parts) => { events.push(["console", parts.map(String).join(" ")]); consoleError(...parts); };
    window.__pageResources = 0;
  }
  const report = window.__pageEvents.splice(0);
  const resources = performance.getEntriesByType("resource");
  for (const entry of resources.slice(window.__pageResources)) report.push(["request", entry.name]);
  window.__pageResources = resources.length;
  return report;`;

// A page (one window of the session), as puppeteer's Page for the calls the
// suites make. Its "request", "pageerror" and "console" events come with the
// result of each script run in the page, from a collector set up at each
// load: what happens before the collector is set up (the page's first
// scripts) is not seen.
class WebDriverPage extends EventEmitter {
  constructor(browser, handle) {
    super();
    this.browser = browser;
    this.handle = handle;
    this.keyboard = {
      type: (text) => this.keys([...text].map((character) => (character === "\r" ? keyCodes.Enter : character))),
      press: (key) => this.keys([keyCodes[key] || key]),
    };
  }

  get session() { return this.browser.session; }

  async select() {
    if (this.browser.current !== this.handle) {
      await this.session.command("POST", "/window", { handle: this.handle });
      this.browser.current = this.handle;
    }
  }

  async goto(url) {
    await this.select();
    this.emit("request", { url: () => url });
    await this.session.command("POST", "/url", { url });
    await this.evaluate(() => true);
  }

  async reload() {
    await this.select();
    await this.session.command("POST", "/refresh", {});
    await this.evaluate(() => true);
  }

  url() { return this.session.command("GET", "/url"); }

  // Runs `fn(...args)` in the page and gives its result, a promise awaited;
  // `fn` is a function or a function's source.
  async evaluate(fn, ...args) {
    await this.select();
    const script = `const report = (() => {${collectorScript}})();
      return Promise.resolve((${fn}).apply(null, arguments))
        .then((result) => [result === undefined ? null : result, report],
              (error) => [{ pageFunctionError: String(error && error.stack || error) }, report]);`;
    const [result, report] = await this.session.command("POST", "/execute/sync", { script, args });
    for (const [kind, text] of report) {
      if (kind === "request") this.emit("request", { url: () => text });
      else if (kind === "pageerror") this.emit("pageerror", new Error(text));
      else this.emit("console", { type: () => "error", text: () => text });
    }
    if (result && typeof result === "object" && "pageFunctionError" in result) {
      throw new Error(`page function failed: ${result.pageFunctionError}`);
    }
    return result;
  }

  // Polls `fn(...args)` every `polling` ms until it gives something true.
  async waitForFunction(fn, { timeout = 30000, polling = 10 } = {}, ...args) {
    const interval = typeof polling === "number" ? polling : 10;
    const end = Date.now() + timeout;
    for (;;) {
      const result = await this.evaluate(fn, ...args);
      if (result) return result;
      if (Date.now() > end) throw new Error(`Waiting failed: ${timeout}ms exceeded`);
      await sleep(interval);
    }
  }

  $eval(selector, fn, ...args) {
    return this.evaluate(`(selector, ...args) => {
      const element = document.querySelector(selector);
      if (!element) throw new Error("no element matches " + selector);
      return (${fn})(element, ...args);
    }`, selector, ...args);
  }

  $$eval(selector, fn, ...args) {
    return this.evaluate(`(selector, ...args) => (${fn})([...document.querySelectorAll(selector)], ...args)`,
                         selector, ...args);
  }

  async click(selector) {
    await this.select();
    const element = await this.session.command("POST", "/element", { using: "css selector", value: selector });
    await this.session.command("POST", `/element/${Object.values(element)[0]}/click`, {});
  }

  async keys(codes) {
    await this.select();
    const actions = [];
    for (const value of codes) actions.push({ type: "keyDown", value }, { type: "keyUp", value });
    await this.session.command("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
  }

  async setViewport({ width, height }) {
    await this.select();
    // The window's outer size; the page gets about this much less its frame.
    await this.session.command("POST", "/window/rect", { width, height });
  }

  async screenshot({ path: file } = {}) {
    await this.select();
    const data = Buffer.from(await this.session.command("GET", "/screenshot"), "base64");
    if (file) fs.writeFileSync(file, data);
    return data;
  }

  // Closes the window; the session's last window is kept instead, blank,
  // for the next page (a session whose last window closes ends).
  async close() {
    await this.select();
    this.browser.openPages.delete(this);
    const handles = await this.session.command("GET", "/window/handles");
    if (handles.length > 1) {
      // A session whose current window has closed takes no new one until
      // another is made current.
      const remaining = await this.session.command("DELETE", "/window");
      await this.session.command("POST", "/window", { handle: remaining[0] });
      this.browser.current = remaining[0];
    } else {
      await this.session.command("POST", "/url", { url: "about:blank" });
      this.browser.spare = this.handle;
    }
  }
}

// A browser driven through its WebDriver server, as puppeteer's Browser for
// the calls the suites make.
class WebDriverBrowser extends EventEmitter {
  // Starts `driver` (the WebDriver server's program) on a free port, with a
  // session of `capabilities`, and `display` or an X server of its own.
  static async launch({ driver, capabilities, display }) {
    const browser = new WebDriverBrowser();
    if (!display) {
      browser.xServer = await startXServer();
      display = browser.xServer.display;
    }
    // Fresh data and cache folders: nothing of an earlier run is kept.
    browser.home = fs.mkdtempSync(path.join(os.tmpdir(), "quantoramics-webdriver-"));
    const port = await freePort();
    browser.driver = spawn(driver, [`--port=${port}`], {
      stdio: "ignore",
      env: {
        ...process.env, DISPLAY: display,
        XDG_DATA_HOME: path.join(browser.home, "data"), XDG_CACHE_HOME: path.join(browser.home, "cache"),
        XDG_CONFIG_HOME: path.join(browser.home, "config"),
      },
    });
    browser.session = new Session(`http://127.0.0.1:${port}`);
    const end = Date.now() + 20000;
    for (;;) {
      try {
        if ((await browser.session.command("GET", "/status")).ready) break;
      } catch {
        // not listening yet
      }
      if (Date.now() > end) {
        await browser.close();
        throw new Error(`${driver} did not start`);
      }
      await sleep(50);
    }
    const created = await browser.session.command("POST", "/session", { capabilities: { alwaysMatch: capabilities } });
    browser.session.id = created.sessionId;
    browser.spare = await browser.session.command("GET", "/window");
    await browser.session.command("POST", "/timeouts", { script: 300000, pageLoad: 60000 });
    return browser;
  }

  constructor() {
    super();
    this.current = null;
    this.openPages = new Set();
    this.spare = null;  // the window left open when no page is
  }

  // A new page: the window the session keeps when none is open, else a new
  // one.
  async newPage() {
    let handle = this.spare;
    this.spare = null;
    if (handle === null) handle = (await this.session.command("POST", "/window/new", { type: "window" })).handle;
    const page = new WebDriverPage(this, handle);
    this.openPages.add(page);
    await page.setViewport({ width: 1024, height: 768 });
    return page;
  }

  async pages() { return [...this.openPages]; }

  async close() {
    try {
      if (this.session?.id) await this.session.command("DELETE", "");
    } catch {
      // the browser has gone already
    }
    this.driver?.kill();
    this.xServer?.server.kill();
    if (this.home) fs.rmSync(this.home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    this.emit("disconnected");
  }
}

module.exports = { WebDriverBrowser, startXServer };
