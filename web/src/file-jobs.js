// convertFile: a file through gridwise-cli in a Worker, with progress and
// cancelling. One Worker a conversion; cancelling ends it.
const TYPES = {
  csv: 'text/csv',
  tsv: 'text/tab-separated-values',
  geojson: 'application/geo+json',
  gpx: 'application/gpx+xml',
};

// The name the CLI sees: the file's own, without folders.
function cliName(file) {
  return (file.name || 'input').replace(/[/\\]/g, '_');
}

// The output's format: options.format, else as gridwise-cli chooses it
// (CSV for CSV and GPX files, TSV for TSV and lines).
export function outputFormat(fileName, options) {
  if (options.format) return options.format;
  const extension = fileName.toLowerCase().split('.').pop();
  const inFormat = options.inFormat ?? extension;
  return inFormat === 'csv' || inFormat === 'gpx' ? 'csv' : 'tsv';
}

// Resolves to {blob, format, status, diagnostics, count, memoryBytes (the
// Worker's WebAssembly memory at its peak)}; status 2 with the CLI's
// message when it refused the file whole. Rejects with an AbortError when
// signal aborts, or with an Error when the Worker itself failed.
export function convertFile(file, options = {}, { onProgress, signal } = {}) {
  return new Promise((resolve, reject) => {
    if (signal?.aborted) {
      reject(new DOMException('Cancelled', 'AbortError'));
      return;
    }
    const worker = new Worker(new URL('./file-worker.js', import.meta.url), { type: 'module' });
    const stop = () => {
      worker.terminate();
      reject(new DOMException('Cancelled', 'AbortError'));
    };
    signal?.addEventListener('abort', stop, { once: true });
    worker.onmessage = ({ data }) => {
      if (data.type === 'progress') {
        onProgress?.(data.done, data.total);
        return;
      }
      signal?.removeEventListener('abort', stop);
      worker.terminate();
      if (data.type === 'error') {
        reject(new Error(data.message));
        return;
      }
      const format = outputFormat(file.name, options);
      resolve({
        blob: new Blob([data.blob], { type: TYPES[format] }),
        format,
        status: data.status,
        diagnostics: data.diagnostics,
        count: data.count,
        memoryBytes: data.memoryBytes,
      });
    };
    worker.onerror = (event) => {
      signal?.removeEventListener('abort', stop);
      worker.terminate();
      reject(new Error(event.message || 'The conversion stopped unexpectedly'));
    };
    worker.postMessage({ file, options, name: cliName(file) });
  });
}
