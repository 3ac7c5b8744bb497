// Converts one file with gridwise-cli's readers, converter and writers, off
// the page's thread. The file is read in blocks as the CLI asks for them
// and the output goes out in Blobs, so memory holds little beyond the
// output. Cancelling ends the Worker.
import { loadGridwise } from './core.js';
import { cliArguments } from './cli-options.js';

const ready = loadGridwise(self.location.href);
const READ_AHEAD = 4 << 20;      // bytes read from the file at a time
const BLOB_BYTES = 8 << 20;      // output gathered before it becomes a Blob
const KEPT_DIAGNOSTICS = 200;    // diagnostic lines sent back to the page

// The file as the CLI reads it, block by block, reporting how far it got.
function fileSource(file, name, onProgress) {
  const reader = new FileReaderSync();
  let start = 0;
  let block = new Uint8Array(0);
  let reported = 0;
  return {
    name,
    read(position, length) {
      if (position >= file.size) return new Uint8Array(0);
      if (position < start || position >= start + block.length) {
        start = position;
        const end = Math.min(file.size, position + Math.max(READ_AHEAD, length));
        block = new Uint8Array(reader.readAsArrayBuffer(file.slice(start, end)));
      }
      const from = position - start;
      const bytes = block.subarray(from, Math.min(block.length, from + length));
      const now = performance.now();
      if (now - reported > 100) {
        reported = now;
        onProgress(position + bytes.length);
      }
      return bytes;
    },
  };
}

// Diagnostics: the first lines kept, the rest counted.
function diagnosticsKeeper() {
  const decoder = new TextDecoder();
  let text = '';
  let count = 0;
  return {
    add(bytes) {
      const lines = decoder.decode(bytes, { stream: true });
      count += lines.split('\n').length - 1;
      if (text.split('\n').length <= KEPT_DIAGNOSTICS) text += lines;
    },
    result() {
      return { diagnostics: text.split('\n').slice(0, KEPT_DIAGNOSTICS).join('\n'), count };
    },
  };
}

self.onmessage = async ({ data: { file, options, name } }) => {
  try {
    const gridwise = await ready;
    const blobs = [];
    let parts = [];
    let partBytes = 0;
    const onOutput = (bytes) => {
      parts.push(bytes);
      partBytes += bytes.length;
      if (partBytes >= BLOB_BYTES) {
        blobs.push(new Blob(parts));
        parts = [];
        partBytes = 0;
      }
    };
    const diagnostics = diagnosticsKeeper();
    const source = fileSource(file, name, (done) =>
      self.postMessage({ type: 'progress', done, total: file.size }));
    const { status } = gridwise.run(['-j', '1', ...cliArguments(options), '--', name], {
      file: source,
      onOutput,
      onDiagnostics: (bytes) => diagnostics.add(bytes),
    });
    blobs.push(new Blob(parts));
    self.postMessage({ type: 'done', blob: new Blob(blobs), status, ...diagnostics.result(),
                       memoryBytes: gridwise.memoryBytes() });
  } catch (error) {
    self.postMessage({ type: 'error', message: String(error.message ?? error) });
  }
};
