// Lets the browser keep the page for use without the network, and offer to
// install it as an app. A service worker runs only for a page served over
// http or https; opened from the disk, the page goes without.

// Registers the page's service worker; resolves to its registration, or to
// null where there is none. Called once the program has loaded, so that the
// worker's first install finds the page's files in the browser's cache
// instead of downloading them again beside the page.
export async function keepOffline() {
  const served = location.protocol === "http:" || location.protocol === "https:";
  if (!served || !("serviceWorker" in navigator)) return null;
  try {
    return await navigator.serviceWorker.register("service_worker.js");
  } catch {
    return null;  // the page works as before, only not offline
  }
}
