// Shows a position's figures, each with a button that copies it.
const ROWS = [
  ['Grid reference', (f) => f.references[10]],
  ['8 figures', (f) => f.references[8]],
  ['6 figures', (f) => f.references[6]],
  ['4 figures', (f) => f.references[4]],
  ['Easting, northing (m)', (f) => `${f.easting} ${f.northing}`],
  ['Latitude, longitude (degrees)', (f) => `${f.latitude}, ${f.longitude}`],
  ['Degrees and minutes', (f) => f.dm],
  ['Degrees, minutes, seconds', (f) => f.dms],
];

async function copyText(text, status) {
  try {
    await navigator.clipboard.writeText(text);
    status.textContent = `Copied ${text}`;
  } catch {
    status.textContent = 'Copying is not allowed here: select the figure and copy it.';
  }
}

function figureRow(list, label, value, status) {
  const term = document.createElement('dt');
  term.textContent = label;
  const detail = document.createElement('dd');
  const output = document.createElement('output');
  output.textContent = value;
  const copy = document.createElement('button');
  copy.type = 'button';
  copy.className = 'copy';
  copy.textContent = 'Copy';
  copy.setAttribute('aria-label', `Copy ${label}: ${value}`);
  copy.addEventListener('click', () => copyText(value, status));
  detail.append(output, copy);
  list.append(term, detail);
}

function sunRows(list, sun, status) {
  if (!sun) return;
  if (sun.message) {
    figureRow(list, 'Sunrise and sunset', sun.message, status);
    return;
  }
  const both = (a, b) => (b === '-' ? a : `${a}, ${b}`);
  figureRow(list, 'Sunrise, sunset (UK time)', both(sun.sunriseLocal, sun.sunsetLocal), status);
  figureRow(list, 'Sunrise, sunset (UT)', both(sun.sunriseUt, sun.sunsetUt), status);
}

// list: the <dl>; status: where copying is reported.
export function showFigures(list, figures, status) {
  list.replaceChildren();
  status.textContent = '';  // "Copied ..." was about the figures just gone
  if (!figures) return;
  for (const [label, value] of ROWS) figureRow(list, label, value(figures), status);
  sunRows(list, figures.sun, status);
}
