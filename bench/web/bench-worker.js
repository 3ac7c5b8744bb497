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

function best(runs, work) {
  let fastest = Infinity;
  let result;
  for (let r = 0; r < runs; ++r) {
    const start = performance.now();
    result = work();
    fastest = Math.min(fastest, performance.now() - start);
  }
  return { seconds: fastest / 1000, result };
}

self.onmessage = async ({ data: { count, runs } }) => {
  const gridwise = await loadGridwise(self.location.href);
  const { latitude, longitude } = points(count);
  const report = {};
  const rate = (name, { seconds, result }, check) => {
    report[name] = { pointsPerSecond: count / seconds, seconds, check };
    return result;
  };
  let r = rate('gridwise toGrid, OSGB36', best(runs, () =>
    gridwise.toGrid(latitude, longitude, { datum: 'osgb36' })));
  report['gridwise toGrid, OSGB36'].check = r.ok.every(Boolean);
  r = rate('gridwise toGrid, WGS84 (OSTN15)', best(runs, () =>
    gridwise.toGrid(latitude, longitude, { datum: 'wgs84' })));
  report['gridwise toGrid, WGS84 (OSTN15)'].check = r.ok.every(Boolean);
  r = rate('gridwise toGrid, WGS84 (Helmert)', best(runs, () =>
    gridwise.toGrid(latitude, longitude, { datum: 'wgs84', transform: 'helmert' })));
  const helmert = r;
  const toGrid = proj4('EPSG:4326', 'EPSG:27700');
  r = rate('proj4 EPSG:4326 to 27700 (Helmert)', best(runs, () => {
    const easting = new Float64Array(count), northing = new Float64Array(count);
    for (let i = 0; i < count; ++i) {
      const [e, n] = toGrid.forward([longitude[i], latitude[i]]);
      easting[i] = e;
      northing[i] = n;
    }
    return { easting, northing };
  }));
  // The two Helmerts agree: the largest difference in metres.
  let worst = 0;
  for (let i = 0; i < count; ++i) {
    worst = Math.max(worst, Math.abs(r.easting[i] - helmert.easting[i]),
                     Math.abs(r.northing[i] - helmert.northing[i]));
  }
  report['proj4 EPSG:4326 to 27700 (Helmert)'].check = `within ${worst.toFixed(3)} m of gridwise's Helmert`;
  // Whole lines through gridwise-cli's reading, conversion and writing.
  const lines = new TextEncoder().encode(Array.from(latitude, (lat, i) =>
    `${lat.toFixed(7)} ${longitude[i].toFixed(7)}\n`).join(''));
  const file = { name: 'points.txt', read: (at, length) => lines.subarray(at, at + length) };
  for (const datum of ['osgb36', 'wgs84']) {
    let bytes = 0;
    r = rate(`gridwise-cli lines, ${datum}`, best(runs, () => {
      bytes = 0;
      return gridwise.run(['-j', '1', '--datum', datum, 'points.txt'],
                          { file, onOutput: (b) => { bytes += b.length; } });
    }));
    report[`gridwise-cli lines, ${datum}`].check = `status ${r.status}, ${bytes} bytes out`;
  }
  self.postMessage(report);
};
