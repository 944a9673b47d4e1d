// Loading the program: its script and its compiled module at once, with the
// amount of the module that has come so far, and what went wrong when a file
// could not be loaded or was damaged.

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
  const encoded = (response.headers.get("Content-Encoding") || "identity") !== "identity";
  const total = encoded ? 0 : Number(response.headers.get("Content-Length")) || 0;
  const chunks = [];
  let loaded = 0;
  const reader = response.body.getReader();
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
    loaded += value.length;
    onAmount(total >= loaded ? `${Math.round(loaded / 1024)} kB of ${Math.round(total / 1024)} kB`
                             : `${Math.round(loaded / 1024)} kB`);
  }
  const bytes = new Uint8Array(loaded);
  let offset = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, offset);
    offset += chunk.length;
  }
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
