// The map: OpenStreetMap tiles when they load, the National Grid over them
// always (alone on a plain background when there are no tiles), the
// position as a marker, and a click or tap giving that point's reference.
import * as L from 'leaflet';
import { addGrid } from './grid-overlay.js';

const TILES = 'https://tile.openstreetmap.org/{z}/{x}/{y}.png';
const ATTRIBUTION = '&copy; <a href="https://www.openstreetmap.org/copyright">OpenStreetMap</a> contributors';

// onClick(latitude, longitude): WGS84, as the map has it.
export function createMap(element, note, gridwise, onClick) {
  const map = L.map(element, { minZoom: 4, maxZoom: 18 });
  map.fitBounds([[49.8, -8.2], [61.0, 2.0]]);  // the letter squares over land
  const tiles = L.tileLayer(TILES, { maxZoom: 19, attribution: ATTRIBUTION });
  const noTiles = 'Map tiles are not available (offline?): the grid is drawn alone.';
  tiles.on('tileerror', () => { note.textContent = noTiles; });
  tiles.on('tileload', () => { if (note.textContent === noTiles) note.textContent = ''; });
  tiles.addTo(map);
  addGrid(map, gridwise);
  const marker = L.circleMarker([0, 0], {
    radius: 8, color: '#b00020', weight: 3, fillOpacity: 0.3, interactive: false, className: 'leaflet-marker',
  });
  map.on('click', (event) => onClick(event.latlng.lat, event.latlng.lng));
  return {
    // Puts the marker at a WGS84 position and, with move, brings it into view.
    show(latitude, longitude, { move = true } = {}) {
      marker.setLatLng([latitude, longitude]).addTo(map);
      if (move) map.setView([latitude, longitude], Math.max(map.getZoom(), 13));
    },
    hide() { marker.remove(); },
    leaflet: map,
  };
}
