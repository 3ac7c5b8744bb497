// The page's options, named as gridwise-cli's, turned into its arguments.
// Values go to the CLI as they are: its own parser checks them, so a bad
// value gets the CLI's usage message.

// option name -> [CLI flag, takes a value]
const FLAGS = {
  datum: ['--datum', true],          // 'osgb36' | 'wgs84' | 'etrs89'
  transform: ['--transform', true],  // 'ostn15' | 'helmert' (with a GPS datum)
  window: ['--window', false],       // the window's grid
  precision: ['--precision', true],  // digits a half of the reference, 1 to 5
  input: ['--input', true],          // 'latlong' | 'en' | 'auto'
  sun: ['--sun', true],              // 'YYYY-MM-DD': sunrise and sunset
  sunTime: ['--sun-time', true],     // 'local' (UK civil time, the default) | 'ut'
  format: ['--format', true],        // 'tsv' | 'csv' | 'geojson' | 'gpx'
  angles: ['--angles', true],        // 'dd' | 'dm' | 'dms'
  centre: ['--centre', false],       // a reference read as its square's centre
  square: ['--square', false],       // the side of the reference's square
  header: ['--header', false],       // a line of column names first
  lonlat: ['--lonlat', false],       // angle pairs are longitude, latitude
  inFormat: ['--in-format', true],   // files: 'lines' | 'csv' | 'tsv' | 'gpx'
  columns: ['--columns', true],      // files: the position columns
};

// The CLI's arguments for options (an object of the names above). An
// unknown name is a mistake in the caller's code: TypeError.
export function cliArguments(options = {}) {
  const args = [];
  for (const [name, value] of Object.entries(options)) {
    if (value === undefined || value === null || value === false) continue;
    const flag = FLAGS[name];
    if (!flag) throw new TypeError(`gridwise: unknown option '${name}'`);
    const [text, takesValue] = flag;
    if (takesValue) args.push(text, String(value));
    else args.push(text);
  }
  return args;
}
