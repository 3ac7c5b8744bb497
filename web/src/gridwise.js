// The module for other pages: import { loadGridwise } from '.../gridwise.js'.
export { loadGridwise, GridwiseUsageError } from './core.js';
export { convertFile } from './file-jobs.js';
