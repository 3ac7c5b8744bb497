// Every figure the page shows for a position, each from gridwise-cli's own
// row for the box's text: the reference at 10, 8, 6 and 4 figures, easting
// and northing, latitude/longitude in three forms, sunrise and sunset.

// {figures, note} or {message}; null for an empty box.
export function positionFigures(gridwise, text, { datum, date }) {
  if (text.trim() === '') return null;
  // Read as gridwise-cli --input auto reads a line: figures no angle can be
  // (both beyond 360) are an easting and northing.
  const options = { datum, input: 'auto' };
  const main = gridwise.convertText(text, { ...options, precision: 5 });
  const columns = main.output.replace(/\n$/, '').split('\t');
  // The CLI's diagnostic, in the form its README gives for standard error,
  // without its "gridwise-cli: <input-string>:1: ".
  const note = main.diagnostics.trim().replace(/^gridwise-cli: <input-string>:\d+: /, '');
  // A row that failed may keep its fields ("HP 99000 99000" beyond OSTN15's
  // cover): the reason is the diagnostic, never a column of the row.
  if (main.status !== 0) return { message: note || 'Not a position' };
  if (columns.length < 5) return { message: 'Not a position' };  // a comment line
  const [reference, easting, northing, latitude, longitude] = columns;
  const figures = { reference, easting, northing, latitude, longitude, references: {} };
  for (const digits of [5, 4, 3, 2]) {
    figures.references[2 * digits] =
      digits === 5 ? reference : gridwise.convertText(text, { ...options, precision: digits }).output.split('\t')[0];
  }
  for (const form of ['dm', 'dms']) {
    const [, , , lat, lon] = gridwise.convertText(text, { ...options, angles: form }).output.trim().split('\t');
    figures[form] = `${lat}, ${lon}`;
  }
  figures.sun = sunTimes(gridwise, text, options, date);
  // A warning that came with the figures.
  return { figures, options, note };
}

// Sunrise and sunset on both clocks, each as gridwise-cli writes it: UK
// civil time ("04:48 BST") and Universal Time.
function sunTimes(gridwise, text, options, date) {
  if (!date) return null;
  const sunColumns = (sunTime) =>
    gridwise.convertText(text, { ...options, sun: date, sunTime }).output.trim().split('\t').slice(5, 7);
  try {
    const [sunriseLocal, sunsetLocal] = sunColumns('local');
    const [sunriseUt, sunsetUt] = sunColumns('ut');
    return { sunriseUt, sunsetUt, sunriseLocal, sunsetLocal };
  } catch (error) {
    return { message: error.message.replace(/^gridwise-cli: --sun: /, '') };
  }
}
