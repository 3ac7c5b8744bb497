// The National Grid drawn over the map: its 100 km squares with their
// letters, and its 10 km lines when zoomed in. Every point comes from the
// core (OSTN15 where its nodes reach, the Helmert beyond), so the lines lie
// where the grid is. The letters are the CLI's own references.
import * as L from 'leaflet';

const SQUARE = 100000;           // metres
const COLUMNS = 7, ROWS = 13;    // the letter squares: 700 km by 1,300 km
const STEP = 10000;              // metres between the points of a line
const FINE_ZOOM = 9;             // 10 km lines from this zoom on
const KM_ZOOM = 12;              // 1 km lines, in view only, from this zoom on
const KM_MAX_SPAN = 80000;       // metres of view beyond which 1 km lines are left out

// WGS84 {latitude, longitude} of grid figures, as the map takes them:
// through OSTN15, and the Helmert where OSTN15 has no answer (beyond its
// cover); NaN where neither has.
export function gridToMap(gridwise, eastings, northings) {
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
  return ostn15;
}

// WGS84 [latitude, longitude] of grid points [[easting, northing], ...], the
// letter squares' east edge taken just inside them.
function toMap(gridwise, points) {
  const at = gridToMap(gridwise, points.map((p) => Math.min(p[0], COLUMNS * SQUARE - 1e-3)),
                       points.map((p) => p[1]));
  return points.map((_, i) => [at.latitude[i], at.longitude[i]]);
}

// Lines every `spacing` metres over [west, east] x [south, north] (metres;
// the letter squares by default), each as a run of points `step` apart.
function gridLines(spacing, step = STEP,
                   [west, south, east, north] = [0, 0, COLUMNS * SQUARE, ROWS * SQUARE]) {
  const lines = [];
  for (let e = west; e <= east; e += spacing) {
    const line = [];
    for (let n = south; n <= north; n += step) line.push([e, n]);
    lines.push(line);
  }
  for (let n = south; n <= north; n += spacing) {
    const line = [];
    for (let e = west; e <= east; e += step) line.push([e, n]);
    lines.push(line);
  }
  return lines;
}

// The grid's kilometres that the map's view covers, or null when none or
// too many.
function viewKilometres(map, gridwise) {
  const b = map.getBounds();
  const corners = [b.getSouthWest(), b.getNorthWest(), b.getNorthEast(), b.getSouthEast()];
  const grid = gridwise.toGrid(corners.map((c) => c.lat), corners.map((c) => c.lng),
                               { datum: 'wgs84', transform: 'helmert' });
  if (!grid.ok.every(Boolean)) return null;
  const km = (v, round) => Math.min(Math.max(round(v / 1000) * 1000, 0), ROWS * SQUARE);
  const west = km(Math.min(...grid.easting), Math.floor), east = km(Math.max(...grid.easting), Math.ceil);
  const south = km(Math.min(...grid.northing), Math.floor), north = km(Math.max(...grid.northing), Math.ceil);
  if (east <= west || north <= south || east - west > KM_MAX_SPAN || north - south > KM_MAX_SPAN) return null;
  return [west, south, Math.min(east, COLUMNS * SQUARE), north];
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
  let kilometres = null;
  const showKilometres = () => {
    kilometres?.remove();
    kilometres = null;
    const view = map.getZoom() >= KM_ZOOM ? viewKilometres(map, gridwise) : null;
    if (!view) return;
    kilometres = polylines(gridwise, gridLines(1000, 1000, view),
                           { color: '#1f3d7a', weight: 1, opacity: 0.35 }).addTo(map);
  };
  map.on('zoomend', showFine);
  map.on('moveend', showKilometres);
  showFine();
  showKilometres();
}
