// The page: the position box and its figures, the datum and date, "My
// position", files, the map, and window.gridwise for scripts and tests.
import { loadGridwise } from './core.js';
import { convertFile } from './file-jobs.js';
import { positionFigures } from './figures.js';
import { showFigures } from './results.js';
import { readState, writeState } from './url-state.js';
import { locate } from './geolocation.js';
import { setUpFiles } from './files.js';
import { createMap } from './map.js';
import { gridToMap } from './grid-overlay.js';
import { keepOffline } from './offline.js';

const $ = (id) => document.getElementById(id);

window.gridwiseReady = loadGridwise(import.meta.url).then((core) => {
  window.gridwise = Object.freeze({ ...core, convertFile });
  return window.gridwise;
});

function today() {
  const now = new Date();
  const pad = (n) => String(n).padStart(2, '0');
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
}

function start(gridwise) {
  const box = $('position');
  const message = $('position-message');
  const date = $('date');
  const datumInputs = document.querySelectorAll('input[name="datum"]');
  const datum = () => document.querySelector('input[name="datum"]:checked').value;
  const state = readState();
  box.value = state.text;
  date.value = state.date || today();
  for (const input of datumInputs) input.checked = input.value === state.datum;

  let moveMap = true;
  const map = createMap($('map'), $('map-note'), gridwise, (latitude, longitude) => {
    const clicked = gridwise.convertLine(`${latitude.toFixed(7)} ${longitude.toFixed(7)}`,
                                         { datum: 'wgs84' }).split('\t')[0];
    $('map-status').textContent = `Clicked: ${clicked}`;
    for (const input of datumInputs) input.checked = input.value === 'wgs84';
    box.value = `${latitude.toFixed(7)}, ${longitude.toFixed(7)}`;
    moveMap = false;
    update();
    moveMap = true;
  });

  // The position on the map, from its grid figures.
  function showOnMap(figures) {
    const at = gridToMap(gridwise, [Number(figures.easting)], [Number(figures.northing)]);
    if (!Number.isFinite(at.latitude[0])) return map.hide();
    map.show(at.latitude[0], at.longitude[0], { move: moveMap });
  }

  function update() {
    const text = box.value;
    writeState({ text, datum: datum(), date: date.value }, today());
    const result = positionFigures(gridwise, text, { datum: datum(), date: date.value });
    message.textContent = result?.message ?? result?.note ?? '';
    box.setAttribute('aria-invalid', result?.message ? 'true' : 'false');
    showFigures($('figures'), result?.figures, $('copy-status'));
    if (result?.figures) showOnMap(result.figures);
    else map.hide();
  }

  box.addEventListener('input', update);
  date.addEventListener('change', update);
  for (const input of datumInputs) input.addEventListener('change', update);
  $('locate').addEventListener('click', () => {
    $('locate-status').textContent = 'Finding your position…';
    locate((latitude, longitude, accuracy) => {
      for (const input of datumInputs) input.checked = input.value === 'wgs84';
      box.value = `${latitude.toFixed(7)}, ${longitude.toFixed(7)}`;
      $('locate-status').textContent = `Your position, to within about ${Math.round(accuracy)} m.`;
      update();
    }, (problem) => { $('locate-status').textContent = problem; });
  });
  setUpFiles({
    chooser: $('file'), dropZone: $('drop-zone'), format: $('file-format'),
    progress: $('file-progress'), cancel: $('file-cancel'), status: $('file-status'),
    download: $('file-download'), problems: $('file-problems'),
  }, () => ({ datum: datum() }));
  $('version').textContent = gridwise.version;
  update();
  document.body.classList.add('ready');
  performance.mark('gridwise-first-figures');  // read by bench/web
}

window.gridwiseReady.then(start, (error) => {
  $('position-message').textContent = `Gridwise could not start: ${error.message ?? error}`;
});
keepOffline($('offline-status'));
