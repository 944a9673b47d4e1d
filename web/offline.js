// Lets the browser keep the page for use without the network, and offer to
// install it as an app. A service worker runs only for a page served over
// http or https; opened from the disk, the page goes without.
"use strict";

(function () {
  const served = location.protocol === "http:" || location.protocol === "https:";
  if (!served || !("serviceWorker" in navigator)) return;
  window.addEventListener("load", function () {
    navigator.serviceWorker.register("service_worker.js").catch(function () {
      // The page works as before, only not offline.
    });
  });
})();
