// The position, datum and date live in the page's URL (?q=...&datum=...&date=...),
// so a position can be shared as a link. Defaults are left out of the URL.
export const DEFAULT_DATUM = 'wgs84';

export function readState(location = window.location) {
  const params = new URLSearchParams(location.search);
  return {
    text: params.get('q') ?? '',
    datum: params.get('datum') === 'osgb36' ? 'osgb36' : DEFAULT_DATUM,
    date: /^\d{4}-\d\d-\d\d$/.test(params.get('date') ?? '') ? params.get('date') : '',
  };
}

// Replaces the current history entry: typing does not fill the back button.
export function writeState({ text, datum, date }, today) {
  const params = new URLSearchParams();
  if (text) params.set('q', text);
  if (datum !== DEFAULT_DATUM) params.set('datum', datum);
  if (date && date !== today) params.set('date', date);
  const query = params.toString();
  const url = window.location.pathname + (query ? `?${query}` : '') + window.location.hash;
  window.history.replaceState(null, '', url);
}
