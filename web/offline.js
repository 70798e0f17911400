// The page offline: a service worker keeps every file of this build, so after one visit the
// game loads and plays with the network off. Where workers are not allowed (a page not served
// over HTTPS or from this machine) the page plays online as before.
export function keepForOffline() {
  if (!("serviceWorker" in navigator)) return;
  navigator.serviceWorker.register("service-worker.js").catch(() => {});
}
