// The page's batch conversions timed in a Worker, side by side with the
// proj4 npm package (EPSG:4326 to 27700, its Helmert) on the same points.
import proj4 from 'proj4';
import { loadGridwise } from '../src/core.js';

// EPSG:27700 as proj4 takes it: the National Grid with the Helmert to WGS84.
proj4.defs('EPSG:27700', '+proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 ' +
  '+y_0=-100000 +ellps=airy +towgs84=446.448,-125.157,542.06,0.15,0.247,0.842,-20.489 ' +
  '+units=m +no_defs');

// Random points over Great Britain inside OSTN15's cover, the same every run.
function points(count) {
  let seed = 21;
  const next = () => ((seed = (seed * 1103515245 + 12345) >>> 0) / 4294967296);
  const latitude = new Float64Array(count), longitude = new Float64Array(count);
  for (let i = 0; i < count; ++i) {
    latitude[i] = 50.0 + 8.5 * next();
    longitude[i] = -5.5 + 7.0 * next();
  }
  return { latitude, longitude };
}

// Every case once a round, round after round, so that a busy moment of the
// machine falls on all of them alike; the best round of each counts.
function rounds(runs, cases) {
  const best = {};
  for (let r = 0; r < runs; ++r) {
    for (const [name, work] of Object.entries(cases)) {
      const start = performance.now();
      const result = work();
      const seconds = (performance.now() - start) / 1000;
      if (!best[name] || seconds < best[name].seconds) best[name] = { seconds, result };
    }
  }
  return best;
}

self.onmessage = async ({ data: { count, runs } }) => {
  const gridwise = await loadGridwise(self.location.href);
  const { latitude, longitude } = points(count);
  const toGrid = proj4('EPSG:4326', 'EPSG:27700');
  // Whole lines through gridwise-cli's reading, conversion and writing.
  const lines = new TextEncoder().encode(Array.from(latitude, (lat, i) =>
    `${lat.toFixed(7)} ${longitude[i].toFixed(7)}\n`).join(''));
  const file = { name: 'points.txt', read: (at, length) => lines.subarray(at, at + length) };
  const cliLines = (datum) => () => {
    let bytes = 0;
    const { status } = gridwise.run(['-j', '1', '--datum', datum, 'points.txt'],
                                    { file, onOutput: (b) => { bytes += b.length; } });
    return { status, bytes };
  };
  const best = rounds(runs, {
    'gridwise toGrid, OSGB36': () => gridwise.toGrid(latitude, longitude, { datum: 'osgb36' }),
    'gridwise toGrid, WGS84 (OSTN15)': () => gridwise.toGrid(latitude, longitude, { datum: 'wgs84' }),
    'gridwise toGrid, WGS84 (Helmert)': () =>
      gridwise.toGrid(latitude, longitude, { datum: 'wgs84', transform: 'helmert' }),
    'proj4 EPSG:4326 to 27700 (Helmert)': () => {
      const easting = new Float64Array(count), northing = new Float64Array(count);
      for (let i = 0; i < count; ++i) {
        const [e, n] = toGrid.forward([longitude[i], latitude[i]]);
        easting[i] = e;
        northing[i] = n;
      }
      return { easting, northing };
    },
    'gridwise-cli lines, osgb36': cliLines('osgb36'),
    'gridwise-cli lines, wgs84': cliLines('wgs84'),
  });
  // What each result says of itself: every point converted, the two
  // Helmerts agreeing (the largest difference in metres), the CLI's status.
  const p = best['proj4 EPSG:4326 to 27700 (Helmert)'].result;
  const h = best['gridwise toGrid, WGS84 (Helmert)'].result;
  let worst = 0;
  for (let i = 0; i < count; ++i) {
    worst = Math.max(worst, Math.abs(p.easting[i] - h.easting[i]), Math.abs(p.northing[i] - h.northing[i]));
  }
  const checks = {
    'proj4 EPSG:4326 to 27700 (Helmert)': `within ${worst.toFixed(3)} m of gridwise's Helmert`,
  };
  const report = {};
  for (const [name, { seconds, result }] of Object.entries(best)) {
    let check = checks[name];
    if (result.ok) check = `${result.ok.every(Boolean) ? 'every' : 'not every'} point converted`;
    if (result.bytes !== undefined) check = `status ${result.status}, ${result.bytes} bytes out`;
    report[name] = { pointsPerSecond: count / seconds, seconds, check };
  }
  self.postMessage(report);
};
