// Loads the WebAssembly build of Gridwise and offers its small API (the
// README's "Gridwise in the browser"). Every conversion runs gridwise-cli's
// own code: convertLine and convertText run the CLI over --input-string,
// runFile over a file, toGrid and toLatLong the core over arrays. Used by
// the page and by the file Worker alike.
import createGridwiseCore from './gridwise-core.mjs';
import { cliArguments } from './cli-options.js';

const PROGRAM = 'gridwise-cli';
const OUTPUT_DEVICE = '/dev/gridwise-stdout';
const ERROR_DEVICE = '/dev/gridwise-stderr';
const INPUT_FOLDER = '/input';
const utf8 = new TextEncoder();

// The CLI's usage error (bad options), as it words it.
export class GridwiseUsageError extends Error {}

function startsGzip(bytes) {
  return bytes.length > 2 && bytes[0] === 0x1f && bytes[1] === 0x8b;
}

// gzip's contents: by the browser's own DecompressionStream where it has
// one; by fflate, fetched only then, where it has not (Safari before 16.4,
// Firefox before 113, on phones that cannot update).
async function gunzip(bytes) {
  if (typeof DecompressionStream === 'function') {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }
  const { gunzipSync } = await import('fflate');
  return gunzipSync(bytes);
}

// The OSTN15 shifts file, gunzipped here unless a server already did.
async function fetchShifts(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
  const bytes = new Uint8Array(await response.arrayBuffer());
  return startsGzip(bytes) ? gunzip(bytes) : bytes;
}

// A sink for a device: collects what the CLI writes, or hands it on.
class Collector {
  constructor(onBytes) {
    this.parts = [];
    this.onBytes = onBytes;
  }
  write(bytes) {
    if (this.onBytes) this.onBytes(bytes);
    else this.parts.push(bytes);
  }
  text() {
    return new TextDecoder().decode(concat(this.parts));
  }
}

function concat(parts) {
  const size = parts.reduce((sum, p) => sum + p.length, 0);
  const all = new Uint8Array(size);
  let at = 0;
  for (const p of parts) {
    all.set(p, at);
    at += p.length;
  }
  return all;
}

// base: the URL of the folder holding gridwise-core.wasm and
// ostn15-shifts.bin.gz.
export async function loadGridwise(base) {
  const folder = new URL('.', base);
  const [core, shifts] = await Promise.all([
    createGridwiseCore({
      locateFile: (path) => new URL(path, folder).href,
      print: () => {},
      printErr: () => {},
    }),
    fetchShifts(new URL('ostn15-shifts.bin.gz', folder)),
  ]);
  const { FS } = core;

  // The OSTN15 nodes, decoded once.
  const at = core._malloc(shifts.length);
  core.HEAPU8.set(shifts, at);
  const loaded = core._gridwise_web_load_ostn15(at, shifts.length);
  core._free(at);
  if (!loaded) throw new Error(`ostn15-shifts.bin.gz: ${shifts.length} bytes, not the OSTN15 nodes`);

  // Standard output and error: devices that hand each write to the sink of
  // the run under way. The input: a device that reads the run's file.
  let stdout = null, stderr = null, input = null;
  const writer = (sink) => ({
    open() {},
    close() {},
    write(stream, buffer, offset, length) {
      sink().write(new Uint8Array(buffer.buffer, buffer.byteOffset + offset, length).slice());
      return length;
    },
  });
  FS.registerDevice(FS.makedev(64, 0), writer(() => stdout));
  FS.registerDevice(FS.makedev(64, 1), writer(() => stderr));
  FS.mkdev(OUTPUT_DEVICE, FS.makedev(64, 0));
  FS.mkdev(ERROR_DEVICE, FS.makedev(64, 1));
  FS.registerDevice(FS.makedev(64, 2), {
    open() {},
    close() {},
    read(stream, buffer, offset, length, position) {
      const bytes = input.read(position, length);
      buffer.set(bytes, offset);
      return bytes.length;
    },
  });
  FS.mkdir(INPUT_FOLDER);
  FS.chdir(INPUT_FOLDER);

  // Calls a C function with argv (strings) first; returns its result.
  function withArgv(args, call) {
    const argv = [PROGRAM, ...args].map((a) => utf8.encode(a + '\0'));
    const size = argv.reduce((sum, a) => sum + a.length, 0) + 4 * argv.length;
    const block = core._malloc(size);
    try {
      let text = block + 4 * argv.length;
      argv.forEach((a, i) => {
        core.HEAPU32[(block >> 2) + i] = text;
        core.HEAPU8.set(a, text);
        text += a.length;
      });
      return call(argv.length, block);
    } finally {
      core._free(block);
    }
  }

  // Runs gridwise-cli with args. file (optional): {name, read(position,
  // length) -> Uint8Array}, put where the CLI finds it as `name`.
  // onOutput, onDiagnostics (optional): receive standard output's and
  // error's bytes as they come; without them the texts are returned.
  // Returns {status, output, diagnostics}.
  function run(args, { file, onOutput, onDiagnostics } = {}) {
    stdout = new Collector(onOutput);
    stderr = new Collector(onDiagnostics);
    if (file) {
      input = file;
      FS.mkdev(file.name, FS.makedev(64, 2));
    }
    try {
      const status = withArgv(args, (argc, argv) => core._gridwise_web_run(argc, argv));
      return {
        status,
        output: onOutput ? '' : stdout.text(),
        diagnostics: onDiagnostics ? '' : stderr.text(),
      };
    } finally {
      if (file) FS.unlink(file.name);
      stdout = stderr = input = null;
    }
  }

  function checked(result) {
    if (result.status === 2 && result.output === '') {
      throw new GridwiseUsageError(result.diagnostics.split('\n')[0]);
    }
    return result;
  }

  // Converts the lines of text as gridwise-cli does with these options:
  // {output, diagnostics, status} (the exit status: 0 all converted, 1 not).
  function convertText(text, options = {}) {
    return checked(run(['-j', '1', ...cliArguments(options), '--input-string', text]));
  }

  // The row gridwise-cli writes for one line, without its line end.
  function convertLine(text, options = {}) {
    if (/[\r\n]/.test(text)) throw new RangeError('convertLine takes one line: use convertText');
    return convertText(text, options).output.replace(/\n$/, '');
  }

  // The core over arrays (any array-like of numbers): with one of the
  // conversion functions and the options' datum, transform and window.
  function convertArrays(fn, first, second, options) {
    const count = first.length;
    if (second.length !== count) throw new RangeError('gridwise: the two arrays differ in length');
    const bytes = 8 * count;
    const block = core._malloc(Math.max(1, 4 * bytes + count));
    stderr = new Collector();
    try {
      core.HEAPF64.set(first, block >> 3);
      core.HEAPF64.set(second, (block + bytes) >> 3);
      const status = withArgv(cliArguments(options), (argc, argv) =>
        fn(argc, argv, block, block + bytes, count, block + 2 * bytes, block + 3 * bytes,
           block + 4 * bytes));
      if (status !== 0) throw new GridwiseUsageError(stderr.text().split('\n')[0]);
      return [
        core.HEAPF64.slice((block + 2 * bytes) >> 3, (block + 3 * bytes) >> 3),
        core.HEAPF64.slice((block + 3 * bytes) >> 3, (block + 4 * bytes) >> 3),
        core.HEAPU8.slice(block + 4 * bytes, block + 4 * bytes + count),
      ];
    } finally {
      core._free(block);
      stderr = null;
    }
  }

  // Latitudes/longitudes (degrees) to eastings/northings (metres):
  // {easting, northing, ok} (Float64Array, Float64Array, Uint8Array of 1/0).
  function toGrid(latitude, longitude, options = {}) {
    const [easting, northing, ok] = convertArrays(core._gridwise_web_to_grid, latitude,
                                                  longitude, options);
    return { easting, northing, ok };
  }

  // Eastings/northings to latitudes/longitudes: {latitude, longitude, ok}.
  function toLatLong(easting, northing, options = {}) {
    const [latitude, longitude, ok] = convertArrays(core._gridwise_web_to_lat_long, easting,
                                                    northing, options);
    return { latitude, longitude, ok };
  }

  return Object.freeze({
    version: run(['--version']).output.trim(),
    help: () => run(['--help']).output,
    convertLine,
    convertText,
    toGrid,
    toLatLong,
    run,
    // The WebAssembly memory's size in bytes: its peak, as it never shrinks.
    memoryBytes: () => core.HEAPU8.length,
  });
}
