// Registers the service worker that keeps the page, the WebAssembly and the
// OSTN15 data for use without a network.
export function keepOffline(status) {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').then(
    () => navigator.serviceWorker.ready.then(() => {
      status.textContent = 'Works offline: this page is saved in your browser.';
    }),
    () => {},
  );
}
