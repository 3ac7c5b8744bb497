// "My position": the browser's position, its accuracy, or why there is none.
const REASONS = {
  1: 'Your position was not shared: the browser or you refused it. Allow location for this page in the browser\'s settings, or type a position.',
  2: 'Your position is not available just now (no signal or no location service). Try again, or type a position.',
  3: 'Finding your position took too long. Try again, or type a position.',
};

// Calls onPosition(latitude, longitude, accuracy in metres) or
// onProblem(message).
export function locate(onPosition, onProblem) {
  if (!('geolocation' in navigator)) {
    onProblem('This browser cannot tell your position. Type a position instead.');
    return;
  }
  navigator.geolocation.getCurrentPosition(
    (p) => onPosition(p.coords.latitude, p.coords.longitude, p.coords.accuracy),
    (error) => onProblem(REASONS[error.code] ?? `Your position is not available: ${error.message}`),
    { enableHighAccuracy: true, timeout: 20000, maximumAge: 60000 },
  );
}
