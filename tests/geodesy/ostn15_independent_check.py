#!/usr/bin/python3
"""OSTN15 of the library against an independent implementation of the same
method, written here with numpy from the Ordnance Survey's description: the
National Grid's transverse Mercator series on GRS80, bilinear shifts between
the nodes read from the same .u16le files, the grid-to-ETRS89 iteration to
0.1 mm and the inverse series, settled (its own way: the series applied
again to what its answer misses by) until the answer projects within 0.01 mm.
Random points across the nodes both ways must agree to 1 mm, and back to
0.11 mm on the ground (the library settles within 0.1 mm, this within 0.01
mm); points outside the nodes must be refused.

    ostn15_independent_check.py POINTS_PROGRAM DATA_DIR
"""
import subprocess
import sys

import numpy as np

A, B = 6378137.0, 6356752.314140          # GRS80 axes, metres
F0 = 0.9996012717
PHI0, LAM0 = np.radians(49.0), np.radians(-2.0)
E0, N0 = 400000.0, -100000.0
E2 = (A * A - B * B) / (A * A)
N = (A - B) / (A + B)
COLS, ROWS = 701, 1251


def arc(phi):
    d, s = phi - PHI0, phi + PHI0
    return B * F0 * ((1 + N + 1.25 * N**2 + 1.25 * N**3) * d
                     - (3 * N + 3 * N**2 + 21 / 8 * N**3) * np.sin(d) * np.cos(s)
                     + (15 / 8 * N**2 + 15 / 8 * N**3) * np.sin(2 * d) * np.cos(2 * s)
                     - 35 / 24 * N**3 * np.sin(3 * d) * np.cos(3 * s))


def radii(phi):
    w = 1 - E2 * np.sin(phi) ** 2
    nu = A * F0 / np.sqrt(w)
    rho = A * F0 * (1 - E2) / w**1.5
    return nu, rho, nu / rho - 1


def project(lat, lon):
    phi, dl = np.radians(lat), np.radians(lon) - LAM0
    nu, rho, eta2 = radii(phi)
    s, c, t = np.sin(phi), np.cos(phi), np.tan(phi)
    y = (arc(phi) + N0 + nu / 2 * s * c * dl**2
         + nu / 24 * s * c**3 * (5 - t**2 + 9 * eta2) * dl**4
         + nu / 720 * s * c**5 * (61 - 58 * t**2 + t**4) * dl**6)
    x = (E0 + nu * c * dl + nu / 6 * c**3 * (nu / rho - t**2) * dl**3
         + nu / 120 * c**5 * (5 - 18 * t**2 + t**4 + 14 * eta2 - 58 * t**2 * eta2) * dl**5)
    return x, y


def unproject(x, y):
    phi = (y - N0) / (A * F0) + PHI0
    for _ in range(50):
        m = arc(phi)
        if np.all(np.abs(y - N0 - m) < 1e-5):
            break
        phi = np.where(np.abs(y - N0 - m) < 1e-5, phi, (y - N0 - m) / (A * F0) + phi)
    nu, rho, eta2 = radii(phi)
    t, sec, d = np.tan(phi), 1 / np.cos(phi), x - E0
    lat = (phi - t / (2 * rho * nu) * d**2
           + t / (24 * rho * nu**3) * (5 + 3 * t**2 + eta2 - 9 * t**2 * eta2) * d**4
           - t / (720 * rho * nu**5) * (61 + 90 * t**2 + 45 * t**4) * d**6)
    lon = (LAM0 + sec / nu * d - sec / (6 * nu**3) * (nu / rho + 2 * t**2) * d**3
           + sec / (120 * nu**5) * (5 + 28 * t**2 + 24 * t**4) * d**5
           - sec / (5040 * nu**7) * (61 + 662 * t**2 + 1320 * t**4 + 720 * t**6) * d**7)
    return np.degrees(lat), np.degrees(lon)


class Shifts:
    def __init__(self, folder):
        self.east = np.fromfile(f"{folder}/ostn15_east_shifts.u16le", dtype="<u2").astype(float)
        self.north = np.fromfile(f"{folder}/ostn15_north_shifts.u16le", dtype="<u2").astype(float)
        assert self.east.size == COLS * ROWS == self.north.size

    def at(self, x, y):
        """Shifts in metres, NaN outside the nodes."""
        inside = (x >= 0) & (x < 700000) & (y >= 0) & (y < 1250000)
        xs, ys = np.where(inside, x, 0.0) / 1000, np.where(inside, y, 0.0) / 1000
        i, j = np.floor(xs).astype(int), np.floor(ys).astype(int)
        dx, dy = xs - i, ys - j
        k = i + COLS * j
        out = []
        for values, offset in ((self.east, 82140.0), (self.north, -84180.0)):
            s = ((1 - dx) * (1 - dy) * values[k] + dx * (1 - dy) * values[k + 1]
                 + dx * dy * values[k + COLS + 1] + (1 - dx) * dy * values[k + COLS])
            out.append(np.where(inside, (offset + s) / 1000, np.nan))
        return out


def etrs89_to_grid(shifts, lat, lon):
    x, y = project(lat, lon)
    se, sn = shifts.at(x, y)
    return x + se, y + sn


def grid_to_etrs89(shifts, e, n):
    se, sn = shifts.at(e, n)
    x, y = e - se, n - sn
    for _ in range(20):
        se, sn = shifts.at(x, y)
        xn, yn = e - se, n - sn
        done = np.all((np.abs(xn - x) <= 1e-4) & (np.abs(yn - y) <= 1e-4) | np.isnan(xn))
        x, y = xn, yn
        if done:
            break
    return settled_unproject(x, y)


def settled_unproject(x, y):
    """The inverse series, corrected by the series' own inverse of each miss
    until the answer projects within 0.01 mm (the series alone miss by up to
    1.1 cm at the grid's east and west edges)."""
    lat, lon = unproject(x, y)
    for _ in range(10):
        px, py = project(lat, lon)
        miss = np.hypot(px - x, py - y)
        if not np.any(miss > 1e-5):
            break
        dlat, dlon = unproject(x, y)
        mlat, mlon = unproject(px, py)
        lat, lon = lat + (dlat - mlat), lon + (dlon - mlon)
    return lat, lon


def run(program, lines):
    out = subprocess.run([program], input="".join(lines), capture_output=True, text=True,
                         check=True).stdout.split("\n")
    rows = [r.split() for r in out if r]
    return (np.array([int(r[0]) for r in rows]), np.array([float(r[1]) for r in rows]),
            np.array([float(r[2]) for r in rows]))


def main():
    program, folder = sys.argv[1], sys.argv[2]
    shifts = Shifts(folder)
    rng = np.random.default_rng(20161)
    count = 20000
    failures = 0

    # ETRS89 to the grid: positions across the nodes and a margin around them.
    lat, lon = rng.uniform(49.0, 61.5, count), rng.uniform(-9.5, 3.5, count)
    want_e, want_n = etrs89_to_grid(shifts, lat, lon)
    status, e, n = run(program, [f"f {a:.17g} {b:.17g}\n" for a, b in zip(lat, lon)])
    inside = ~np.isnan(want_e)
    # Right at the nodes' edge the two may fall either side; say nothing there.
    x, y = project(lat, lon)
    edge = (np.abs(x) < 1e-6) | (np.abs(y) < 1e-6) | (np.abs(x - 700000) < 1e-6) | \
        (np.abs(y - 1250000) < 1e-6)
    bad = ~edge & ((inside & ((status != 0) | ~(np.abs(e - want_e) <= 1e-3)
                              | ~(np.abs(n - want_n) <= 1e-3)))
                   | (~inside & (status != 1)))
    failures += int(bad.sum())
    print(f"ETRS89 to grid: {count} points, {int(inside.sum())} inside, "
          f"largest difference {np.nanmax(np.abs(np.r_[e - want_e, n - want_n])[np.r_[inside, inside]]):.2e} m, "
          f"{int(bad.sum())} disagree")

    # The grid to ETRS89: eastings/northings across the nodes and beyond.
    ge, gn = rng.uniform(-20000, 720000, count), rng.uniform(-20000, 1270000, count)
    want_lat, want_lon = grid_to_etrs89(shifts, ge, gn)
    status, la, lo = run(program, [f"i {a:.17g} {b:.17g}\n" for a, b in zip(ge, gn)])
    inside = ~np.isnan(want_lat)
    near_edge = ((ge < 200) | (ge > 699500) | (gn < 200) | (gn > 1249500)) & (status != 0)
    # The difference on the ground, metres (a degree of latitude is about
    # 111.3 km, of longitude that times the cosine of the latitude).
    ground = np.hypot((la - want_lat) * 111320.0,
                      (lo - want_lon) * 111320.0 * np.cos(np.radians(want_lat)))
    bad = ~near_edge & ((inside & ((status != 0) | ~(ground <= 1.1e-4)))
                        | (~inside & (status != 1)))
    failures += int(bad.sum())
    both = inside & (status == 0)
    print(f"grid to ETRS89: {count} points, {int(inside.sum())} inside, largest difference "
          f"{np.max(np.abs(np.r_[la - want_lat, lo - want_lon])[np.r_[both, both]]):.2e} degree, "
          f"{np.max(ground[both]) * 1000:.3f} mm, {int(bad.sum())} disagree")
    for k in np.flatnonzero(bad)[:10]:
        print("  disagree:", ge[k], gn[k], status[k], la[k], lo[k], want_lat[k], want_lon[k])
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
