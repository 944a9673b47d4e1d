// Opened from the disk, the page cannot run the program: it says so below the
// screen, with the command that serves this very folder. A classic script,
// because browsers load no module scripts from the disk.
"use strict";

(function () {
  if (location.protocol !== "file:") return;
  let folder = decodeURIComponent(location.pathname.replace(/\/[^/]*$/, "")) || "/";
  if (/^\/[A-Za-z]:\//.test(folder)) folder = folder.slice(1);  // a Windows drive
  const quoted = /^[\w./:-]+$/.test(folder) ? folder : `"${folder}"`;
  const status = document.getElementById("status");
  status.textContent = "This page must be served over http: browsers run its WebAssembly only from a " +
                       "web server, not from a file on the disk. To serve this folder on this computer, run";
  const code = document.createElement("code");
  code.textContent = `python3 -m http.server --directory ${quoted}`;
  status.append(document.createElement("br"), code,
                document.createElement("br"), "and open http://localhost:8000/ in the browser.");
  // Nothing runs, so the line about the keys and the screen-reader switch
  // have nothing to do.
  document.getElementById("keys-help").hidden = true;
  document.getElementById("screen-reader").disabled = true;
})();
