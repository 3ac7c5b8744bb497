// The page's file box: choose or drop a CSV, TSV or GPX file, convert it in
// a Worker with a progress bar and a cancel button, download the result.
import { convertFile } from './file-jobs.js';

function outputName(name, format) {
  const base = name.replace(/\.[^.]*$/, '') || 'positions';
  return `${base}-gridwise.${format}`;
}

// ui: {chooser, dropZone, format, progress, cancel, status, download, problems};
// options(): the conversion options of the page (datum, precision).
export function setUpFiles(ui, options) {
  let controller = null;
  let lastUrl = null;
  let shown = '';  // the file whose conversion or result the box shows

  async function convert(file) {
    shown = file.name;
    controller?.abort();
    controller = new AbortController();
    const mine = controller;
    if (lastUrl) URL.revokeObjectURL(lastUrl);
    ui.download.hidden = true;
    ui.problems.hidden = true;
    ui.progress.hidden = false;
    ui.progress.value = 0;
    ui.cancel.hidden = false;
    ui.status.textContent = `Converting ${file.name}…`;
    const chosen = ui.format.value;
    try {
      const result = await convertFile(file, { ...options(), format: chosen || undefined }, {
        signal: mine.signal,
        onProgress: (done, total) => { ui.progress.value = total ? done / total : 1; },
      });
      // Exit status 2: the file was refused whole (not well-formed GPX, a
      // table in UTF-16, no position column; an empty GeoJSON or GPX
      // document is all that was written), or the run stopped part way (out
      // of memory). Its message says why; nothing is offered as converted.
      if (result.status === 2) {
        ui.status.textContent = `${file.name} could not be converted: the message below says why.`;
      } else {
        lastUrl = URL.createObjectURL(result.blob);
        ui.download.href = lastUrl;
        ui.download.download = outputName(file.name, result.format);
        ui.download.textContent = `Download ${ui.download.download}`;
        ui.download.hidden = false;
        ui.status.textContent = result.count === 0
          ? `${file.name}: every row converted.`
          : `${file.name}: converted; ${result.count} ${result.count === 1 ? 'message' : 'messages'} below.`;
      }
      if (result.diagnostics) {
        ui.problems.textContent = result.diagnostics;
        ui.problems.hidden = false;
      }
    } catch (error) {
      // A conversion that another file took the place of says nothing.
      if (controller !== mine) return;
      ui.status.textContent = error.name === 'AbortError'
        ? `Cancelled: ${file.name} was not converted.`
        : `${file.name} could not be converted: ${error.message}`;
    } finally {
      if (controller === mine) {
        ui.progress.hidden = true;
        ui.cancel.hidden = true;
        controller = null;
      }
    }
  }

  ui.chooser.addEventListener('change', () => {
    if (ui.chooser.files.length) convert(ui.chooser.files[0]);
    // Emptied, so that choosing the same file again (after Cancel, or for
    // another output) is a change too.
    ui.chooser.value = '';
  });
  ui.cancel.addEventListener('click', () => controller?.abort());
  for (const type of ['dragenter', 'dragover']) {
    ui.dropZone.addEventListener(type, (event) => {
      event.preventDefault();
      ui.dropZone.classList.add('dragging');
    });
  }
  ui.dropZone.addEventListener('dragleave', () => ui.dropZone.classList.remove('dragging'));
  ui.dropZone.addEventListener('drop', (event) => {
    event.preventDefault();
    ui.dropZone.classList.remove('dragging');
    const files = event.dataTransfer?.files ?? [];
    // Several files: none is picked for the person, none left out unsaid,
    // and a conversion under way (or its download) stays as it is.
    if (files.length > 1) {
      const stands = controller ? ` ${shown} goes on converting.`
        : !ui.download.hidden ? ` The download below is still ${shown}'s.` : '';
      ui.status.textContent =
        `${files.length} files were dropped: drop or choose one file at a time.${stands}`;
    } else if (files.length === 1) {
      convert(files[0]);
    }
  });
}
