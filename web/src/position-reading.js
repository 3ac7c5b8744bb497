// What the position box holds, read by gridwise-cli's own classifier.
import { GridwiseUsageError } from './core.js';

const NUMBER = /[-+]?\d+(?:\.\d+)?/g;

// Two figures that no angle can be (both beyond 360): an easting and northing.
function beyondAngles(text) {
  const figures = text.match(NUMBER) ?? [];
  return figures.length === 2 && figures.every((f) => Math.abs(Number(f)) > 360);
}

// The options that read the box's text: {input: 'auto'} where gridwise-cli
// has it, else the reading it has that fits.
export function readingOptions(gridwise, text, options) {
  // `--input auto` plugs in here: once gridwise-cli has it, this first try
  // is the whole of the choice and the rest of this function goes.
  try {
    gridwise.convertText(text, { ...options, input: 'auto' });
    return { ...options, input: 'auto' };
  } catch (error) {
    if (!(error instanceof GridwiseUsageError)) throw error;
  }
  // Until then: latitude/longitude, grid references and angles as the CLI
  // reads them by default, and an easting/northing where the two figures
  // can be nothing else.
  if (gridwise.convertText(text, options).status !== 0 && beyondAngles(text)) {
    return { ...options, input: 'en' };
  }
  return options;
}
