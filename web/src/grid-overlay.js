// The National Grid drawn over the map: its 100 km squares with their
// letters, and its 10 km lines when zoomed in. Every point comes from the
// core (OSTN15 where its nodes reach, the Helmert beyond), so the lines lie
// where the grid is. The letters are the CLI's own references.
import * as L from 'leaflet';

const SQUARE = 100000;           // metres
const COLUMNS = 7, ROWS = 13;    // the letter squares: 700 km by 1,300 km
const STEP = 10000;              // metres between the points of a line
const FINE_ZOOM = 9;             // 10 km lines from this zoom on

// WGS84 [latitude, longitude] of grid points [[easting, northing], ...].
function toMap(gridwise, points) {
  const eastings = points.map((p) => Math.min(p[0], COLUMNS * SQUARE - 1e-3));
  const northings = points.map((p) => p[1]);
  const ostn15 = gridwise.toLatLong(eastings, northings, { datum: 'wgs84' });
  const missing = [];
  ostn15.ok.forEach((ok, i) => { if (!ok) missing.push(i); });
  if (missing.length) {
    const helmert = gridwise.toLatLong(missing.map((i) => eastings[i]),
                                       missing.map((i) => northings[i]),
                                       { datum: 'wgs84', transform: 'helmert' });
    missing.forEach((i, k) => {
      ostn15.latitude[i] = helmert.latitude[k];
      ostn15.longitude[i] = helmert.longitude[k];
    });
  }
  return points.map((_, i) => [ostn15.latitude[i], ostn15.longitude[i]]);
}

// Lines every `spacing` metres over the letter squares, each as a run of points.
function gridLines(spacing) {
  const lines = [];
  const width = COLUMNS * SQUARE, height = ROWS * SQUARE;
  for (let e = 0; e <= width; e += spacing) {
    const line = [];
    for (let n = 0; n <= height; n += STEP) line.push([e, n]);
    lines.push(line);
  }
  for (let n = 0; n <= height; n += spacing) {
    const line = [];
    for (let e = 0; e <= width; e += STEP) line.push([e, n]);
    lines.push(line);
  }
  return lines;
}

function polylines(gridwise, lines, style) {
  const flat = lines.flat();
  const mapped = toMap(gridwise, flat);
  let at = 0;
  return L.layerGroup(lines.map((line) => {
    const points = mapped.slice(at, at + line.length);
    at += line.length;
    return L.polyline(points, { ...style, interactive: false });
  }));
}

function letters(gridwise) {
  const centres = [];
  for (let row = 0; row < ROWS; ++row)
    for (let column = 0; column < COLUMNS; ++column)
      centres.push([column * SQUARE + SQUARE / 2, row * SQUARE + SQUARE / 2]);
  const text = centres.map(([e, n]) => `${e} ${n}`).join('\n');
  const references = gridwise.convertText(text, { input: 'en', precision: 1 }).output.split('\n');
  const places = toMap(gridwise, centres);
  const labels = [];
  centres.forEach((_, i) => {
    const name = references[i].slice(0, 2);
    if (!/^[A-Z]{2}$/.test(name)) return;
    labels.push(L.marker(places[i], {
      interactive: false,
      keyboard: false,
      icon: L.divIcon({ className: 'square-letters', html: name, iconSize: [40, 20] }),
    }));
  });
  return L.layerGroup(labels);
}

export function addGrid(map, gridwise) {
  const squares = polylines(gridwise, gridLines(SQUARE), { color: '#1f3d7a', weight: 2 });
  const fine = polylines(gridwise, gridLines(STEP), { color: '#1f3d7a', weight: 1, opacity: 0.5 });
  squares.addTo(map);
  letters(gridwise).addTo(map);
  const showFine = () => {
    if (map.getZoom() >= FINE_ZOOM) fine.addTo(map);
    else fine.remove();
  };
  map.on('zoomend', showFine);
  showFine();
}
