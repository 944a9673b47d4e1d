// Loading the terminal component, the program's script and its compiled
// module, all at once (index.html counts what has come of them), and what
// went wrong when a file could not be loaded, stopped part-way or was
// damaged.

import { cannotStart, showStatus } from "./status.js";

// A file that did not come, or did not run; its message is the file's name.
class LoadFailure extends Error {}

// Says that `file` could not be loaded, for `reason`.
function cannotLoad(file, reason) {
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

// The failure of a download of the first start (index.html's download
// rejects with { file }, or { file, loaded, total } for one that stopped
// part-way: the connection broke, was reset, or closed before the end).
function downloadFailure({ file, loaded, total }) {
  if (loaded === undefined) return new LoadFailure(file);
  return new Error(`Quantoramics could not start: the download of ${file} stopped after ` +
                   `${amountText(loaded, total)}. Check the connection, then reload the page.`);
}

// Resolves once the terminal component has come and run, which index.html
// began at the page's first byte.
export function loadTerminalComponent() {
  return window.quantoramicsStart.terminalComponent.catch((failure) => { throw downloadFailure(failure); });
}

// The compiled module of `file`, counted on the line below the screen as it
// comes.
async function loadModule(file) {
  let bytes;
  try {
    bytes = await window.quantoramicsStart.download(file);
  } catch (failure) {
    throw downloadFailure(failure);
  }
  try {
    return await WebAssembly.compile(bytes);
  } catch (error) {
    throw new Error(`Quantoramics could not start: the file ${file} is damaged (${error.message}). ` +
                    "Copy the page's files to the server again, then reload the page.");
  }
}

// Loads the program's script and module; resolves to the compiled module.
export function loadProgram() {
  return Promise.all([loadScript("quantoramics.js"), loadModule("quantoramics.wasm")])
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
