// Loading the program: its script and its compiled module at once, with the
// amount of the module that has come so far, and what went wrong when a file
// could not be loaded, stopped part-way or was damaged.

import { cannotStart, showStatus } from "./status.js";

// A file that did not come, or did not run; its message is the file's name.
class LoadFailure extends Error {}

// Says that `file` could not be loaded, for `reason`.
export function cannotLoad(file, reason) {
  cannotStart();
  showStatus(`Quantoramics could not start: the file ${file} could not be loaded (${reason}). ` +
             "Check that it is on the server in the same folder as index.html, then reload the page.",
             { fault: true });
}

// Why `file` did not come or did not run, asked of the server once more.
function describeFailure(file) {
  return fetch(file, { cache: "no-store" }).then(
    (response) => response.ok ? "the browser could not run it" : `the server answered ${response.status} ${response.statusText}`.trim(),
    () => "the request failed or was blocked: check the connection");
}

function loadScript(file) {
  return new Promise(function (resolve, reject) {
    const script = document.createElement("script");
    script.src = file;
    script.onload = () => (typeof createQuantoramics === "function" ? resolve() : reject(new LoadFailure(file)));
    script.onerror = () => reject(new LoadFailure(file));
    document.body.append(script);
  });
}

// `loaded` bytes as the amount of a download of `total` bytes (0 when the
// server did not say), in kB.
function amountText(loaded, total) {
  const kB = (bytes) => Math.round(bytes / 1024);
  return total > 0 && total >= loaded ? `${kB(loaded)} kB of ${kB(total)} kB` : `${kB(loaded)} kB`;
}

// The failure of a download of `file` that stopped after `loaded` bytes of
// `total`: the connection broke, was reset, or closed before the end.
function stoppedPartWay(file, loaded, total) {
  return new Error(`Quantoramics could not start: the download of ${file} stopped after ` +
                   `${amountText(loaded, total)}. Check the connection, then reload the page.`);
}

// The whole body of `response`, the download of `file`; `onAmount` is told
// the amount that has come so far, as text, after each piece. Raises
// stoppedPartWay when the body breaks off or is shorter than the server
// said.
async function readBody(file, response, onAmount) {
  const encoded = (response.headers.get("Content-Encoding") || "identity") !== "identity";
  const total = encoded ? 0 : Number(response.headers.get("Content-Length")) || 0;
  const chunks = [];
  let loaded = 0;
  const reader = response.body.getReader();
  for (;;) {
    let piece;
    try {
      piece = await reader.read();
    } catch {
      // Chromium says "network error", Firefox "Error in input stream".
      throw stoppedPartWay(file, loaded, total);
    }
    if (piece.done) break;
    chunks.push(piece.value);
    loaded += piece.value.length;
    onAmount(amountText(loaded, total));
  }
  if (loaded < total) throw stoppedPartWay(file, loaded, total);
  const bytes = new Uint8Array(loaded);
  let offset = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, offset);
    offset += chunk.length;
  }
  return bytes;
}

// The compiled module of `file`; `onAmount` is told the amount that has
// come so far, as text, after each piece.
async function loadModule(file, onAmount) {
  let response;
  try {
    response = await fetch(file);
  } catch {
    throw new LoadFailure(file);
  }
  if (!response.ok) throw new LoadFailure(file);
  const bytes = await readBody(file, response, onAmount);
  try {
    return await WebAssembly.compile(bytes);
  } catch (error) {
    throw new Error(`Quantoramics could not start: the file ${file} is damaged (${error.message}). ` +
                    "Copy the page's files to the server again, then reload the page.");
  }
}

// Loads the program's script and module; resolves to the compiled module.
// `onAmount` is told how much of the module has come.
export function loadProgram(onAmount) {
  return Promise.all([loadScript("quantoramics.js"), loadModule("quantoramics.wasm", onAmount)])
    .then((results) => results[1]);
}

// Says below the screen why loading failed with `error`.
export async function reportLoadFailure(error) {
  if (error instanceof LoadFailure) {
    cannotLoad(error.message, await describeFailure(error.message));
  } else {
    cannotStart();
    showStatus(error.message, { fault: true });
  }
}
