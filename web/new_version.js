// The notice of a new version: once a new build's service worker has
// installed and waits, while the page still runs the build it was loaded
// with, a line under the screen says so, with a button that lets the new
// worker take over and reloads the page with the new build. The line is a
// status region, read by screen readers when it appears, and never takes
// the keyboard from the program: Ctrl+Shift+F, then Tab, reach its button.

const notice = document.getElementById("new-version");

// Shows the notice, whose button calls `switchOver`.
function showNotice(switchOver) {
  const button = document.createElement("button");
  button.type = "button";
  button.textContent = "Reload to use it";
  button.addEventListener("click", switchOver);
  notice.replaceChildren("A new version is ready. ", button);
}

// Offers the new build whose worker waits in the page's service worker
// `registration`, at once or as soon as one has installed.
export function offerNewVersion(registration) {
  const workers = navigator.serviceWorker;
  let switching = false;
  workers.addEventListener("controllerchange", () => {
    // Without a press of this page's button, another tab's has let the new
    // worker take over; this page has all its files and runs on, and a
    // reload gets the new build.
    if (switching) location.reload();
    else showNotice(() => location.reload());
  });
  const offer = () => showNotice(() => {
    switching = true;
    if (registration.waiting) registration.waiting.postMessage("take-over");
    else location.reload();
  });
  // A page that no worker serves (the first visit) has no older build.
  if (registration.waiting && workers.controller) offer();
  registration.addEventListener("updatefound", () => {
    const worker = registration.installing;
    worker.addEventListener("statechange", () => {
      if (worker.state === "installed" && workers.controller) offer();
    });
  });
}
