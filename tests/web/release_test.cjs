// The web release: the archives' files, and the served page offline, as an
// installable app, and with its screen-reader switch.
//   node release_test.cjs BUILD_FOLDER VERSION CMAKE
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("child_process");
const path = require("path");
const { after, before, describe, it } = require("node:test");
const { serveFolder, launchBrowser, PageSession } = require("./page_session.cjs");

const build = path.resolve(process.argv[2]);
const version = process.argv[3];
const cmake = process.argv[4];
const release = `quantoramics-web-${version}`;

// Every file the served folder holds, beside the page's own name.
const servedFiles = [
  "BOOST-LICENSE.txt", "LICENSE", "README.txt", "bell.js", "bridge.js", "cursor_blink.js", "dot_rows.js",
  "early_keys.js", "fit_screen.js", "from_disk.js", "icon-192.png", "icon-512.png", "icon.svg", "index.html",
  "keys.js", "loading.js", "manifest.webmanifest", "new_version.js", "offline.js", "page.css", "page.js",
  "program.js", "quantoramics.js", "quantoramics.wasm", "row_list.js", "screen.js", "screen_reader.js",
  "service_worker.js", "speech.js", "status.js", "touch_keys.js", "unheard_rows.js",
  "xterm-LICENSE.txt", "xterm.css", "xterm.js",
];

function archiveFiles(archive) {
  const listing = execFileSync(cmake, ["-E", "tar", "tf", path.join(build, archive)], { encoding: "utf8" });
  return listing.split("\n").filter((line) => line && !line.endsWith("/")).sort();
}

describe("the web release archives", () => {
  for (const archive of [`${release}.tar.gz`, `${release}.zip`]) {
    it(`${archive} holds the served folder with the licenses and README.txt`, () => {
      const wanted = servedFiles.map((name) => `${release}/${name}`).sort();
      assert.deepEqual(archiveFiles(archive), wanted);
    });
  }
});

describe("the served release", () => {
  let browser;
  before(async () => { browser = await launchBrowser(); });
  after(async () => { await browser.close(); });

  async function openServed() {
    const server = await serveFolder(path.join(build, "release", release));
    const origin = `http://127.0.0.1:${server.address().port}`;
    const session = await PageSession.open(browser, origin);
    await session.waitForText("Hit letter of choice");
    return { server, session };
  }

  it("shows the menu after a reload with the network and the server gone", async () => {
    const { server, session } = await openServed();
    await session.page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration !== undefined && registration.active !== null;
    }, { timeout: 10000, polling: 100 });
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await session.page.setOfflineMode(true);
    await session.page.reload();
    await session.waitForText("Hit letter of choice");
    assert.equal(await session.page.evaluate(() => navigator.serviceWorker.controller !== null), true);
    await session.type("c");
    await session.waitForText("Combinations");
    await session.close();
  });

  it("links a manifest that installs it: its name, standalone, black, icons that load", async () => {
    const { server, session } = await openServed();
    const manifest = await session.page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const response = await fetch(link.href);
      const text = await response.text();
      const icons = [];
      for (const icon of JSON.parse(text).icons) {
        const reply = await fetch(new URL(icon.src, link.href));
        icons.push([icon.sizes, reply.status, reply.headers.get("Content-Type")]);
      }
      return { type: response.headers.get("Content-Type"), text, icons };
    });
    const parsed = JSON.parse(manifest.text);
    assert.equal(manifest.type, "application/manifest+json");
    assert.equal(parsed.name, "Quantoramics");
    assert.equal(parsed.display, "standalone");
    assert.equal(parsed.background_color, "#000000");
    assert.deepEqual(manifest.icons, [
      ["192x192", 200, "image/png"], ["512x512", 200, "image/png"], ["any", 200, "image/svg+xml"],
    ]);
    await session.close();
    server.close();
  });

  it("has a named screen, and a screen-reader switch that is off at first and remembered", async () => {
    const { server, session } = await openServed();
    const page = session.page;
    assert.equal(await page.$$eval('[aria-label="Quantoramics screen"]', (found) => found.length > 0), true);
    assert.equal(await page.$eval("#screen-reader", (box) => box.checked), false);
    assert.equal(await page.$(".xterm-accessibility-tree"), null);
    await page.click("#screen-reader");
    await page.waitForFunction(() => {
      const tree = document.querySelector(".xterm-accessibility-tree");
      return tree !== null && tree.textContent.includes("Hit letter of choice");
    }, { timeout: 5000 });
    await page.reload();
    await session.waitForText("Hit letter of choice");
    assert.equal(await page.$eval("#screen-reader", (box) => box.checked), true);
    await page.waitForSelector(".xterm-accessibility-tree", { timeout: 5000 });
    await page.click("#screen-reader");
    await page.reload();
    await session.waitForText("Hit letter of choice");
    assert.equal(await page.$eval("#screen-reader", (box) => box.checked), false);
    assert.equal(await page.$(".xterm-accessibility-tree"), null);
    await session.close();
    server.close();
  });
});
