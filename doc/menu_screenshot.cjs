// Takes the picture of the menu that the README shows: the built page, served
// on a free local port and opened in headless Chromium, at the menu, with
// only its 80x25 screen and a black margin around it cut out of the window.
//
//   node doc/menu_screenshot.cjs WEB_FOLDER OUTPUT_PNG
//
// WEB_FOLDER is the page's build (build-web/web); puppeteer-core comes from
// the build's npm packages on NODE_PATH. doc/make_screenshot.sh runs it.
"use strict";

const fs = require("fs");
const path = require("path");
const { serveFolder, originOf, launchBrowser, PageSession } = require("../tests/web/page_session.cjs");

const [folder, output] = process.argv.slice(2).map((argument) => path.resolve(argument));
if (!folder || !output) {
  console.error("usage: node doc/menu_screenshot.cjs WEB_FOLDER OUTPUT_PNG");
  process.exit(2);
}

// A window in which the page's fit gives the screen rows of 16 pixels, the
// PC's own 400 in all, at device scale 1: sharp, and small as a PNG.
const viewport = { width: 720, height: 500, deviceScaleFactor: 1 };
// The black around the screen in the picture, in pixels.
const margin = 8;

async function main() {
  const server = await serveFolder(folder);
  const browser = await launchBrowser();
  try {
    const session = await PageSession.open(browser, originOf(server), viewport);
    await session.waitForText("Hit letter of choice");
    if (session.errors.length > 0) throw new Error(session.errors.join("\n"));
    const screen = await session.page.$("#terminal .xterm-screen");
    const box = await screen.boundingBox();
    const clip = {
      x: Math.round(box.x) - margin, y: Math.round(box.y) - margin,
      width: Math.round(box.width) + 2 * margin, height: Math.round(box.height) + 2 * margin,
    };
    fs.mkdirSync(path.dirname(output), { recursive: true });
    await session.page.screenshot({ path: output, clip });
    console.log(`${output}: ${clip.width}x${clip.height}`);
  } finally {
    await browser.close();
    server.close();
    server.closeAllConnections();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
