// The core's forward and inverse projection per point, against GeographicLib's
// TransverseMercator (Krueger series) set up with the same ellipsoid, central
// meridian and scale, over the same random positions in Great Britain; and
// what the converter's GIS options add per point: the datum shift each way,
// and reading an angle in degrees, minutes and seconds. Then the Ordnance
// Survey's grid and OSTN15 per point, each way.
#include <benchmark/benchmark.h>

#include <GeographicLib/TransverseMercator.hpp>
#include <cstddef>
#include <random>
#include <string_view>
#include <vector>

#include "geodesy/angle_reader.h"
#include "geodesy/datum_shift.h"
#include "geodesy/grid_projection.h"
#include "geodesy/inverse_projection.h"
#include "geodesy/os_grid.h"
#include "geodesy/ostn15.h"

namespace {

// A power of two, so the index wraps with a mask; larger than the caches the
// per-point work touches, smaller than anything that would time memory.
constexpr std::size_t PointCount = 1 << 14;

// The window grid's Airy 1830: semi-major axis a and flattening f = (a - b) / a.
constexpr double AiryA = gridwise::WindowAiry1830.a;
constexpr double AiryB = gridwise::WindowAiry1830.b;
constexpr double AiryFlattening = (AiryA - AiryB) / AiryA;

struct Points {
  std::vector<double> latitude, longitude;  // degrees, over Great Britain
  std::vector<double> easting, northing;    // the grid's projection of them
};

const Points& GreatBritain() {
  static const Points points = [] {
    Points p;
    std::mt19937_64 random(361098);
    std::uniform_real_distribution<double> lat(49.9, 60.9), lon(-8.2, 1.8);
    for (std::size_t i = 0; i < PointCount; ++i) {
      p.latitude.push_back(lat(random));
      p.longitude.push_back(lon(random));
      double e = 0, n = 0;
      gridwise::LatLongToEastNorth(p.latitude.back(), p.longitude.back(), e, n);
      p.easting.push_back(e);
      p.northing.push_back(n);
    }
    return p;
  }();
  return points;
}

const GeographicLib::TransverseMercator& Peer() {
  static const GeographicLib::TransverseMercator tm(AiryA, AiryFlattening,
                                                    gridwise::ScaleFactor);
  return tm;
}

void GridwiseForward(benchmark::State& state) {
  const Points& p = GreatBritain();
  std::size_t i = 0;
  for (auto _ : state) {
    double e, n;
    gridwise::LatLongToEastNorth(p.latitude[i], p.longitude[i], e, n);
    benchmark::DoNotOptimize(e);
    benchmark::DoNotOptimize(n);
    i = (i + 1) & (PointCount - 1);
  }
}

void GeographicLibForward(benchmark::State& state) {
  const Points& p = GreatBritain();
  const auto& tm = Peer();
  std::size_t i = 0;
  for (auto _ : state) {
    double x, y;
    tm.Forward(gridwise::CentralMeridian, p.latitude[i], p.longitude[i], x, y);
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
    i = (i + 1) & (PointCount - 1);
  }
}

void GridwiseInverse(benchmark::State& state) {
  const Points& p = GreatBritain();
  std::size_t i = 0;
  int iterations = 0, calls = 0;
  for (auto _ : state) {
    double lat, lon;
    int n = 0;
    const auto status = gridwise::EastNorthToLatLong(p.easting[i], p.northing[i], lat, lon, &n);
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(lat);
    benchmark::DoNotOptimize(lon);
    iterations += n;
    ++calls;
    i = (i + 1) & (PointCount - 1);
  }
  // The inverse runs the forward projection once per iteration.
  state.counters["corrections"] = calls ? static_cast<double>(iterations) / calls : 0.0;
}

void GeographicLibInverse(benchmark::State& state) {
  const Points& p = GreatBritain();
  const auto& tm = Peer();
  // GeographicLib measures from the central meridian and the equator.
  std::vector<double> x(PointCount), y(PointCount);
  for (std::size_t k = 0; k < PointCount; ++k) {
    x[k] = p.easting[k] - gridwise::FalseEasting;
    y[k] = p.northing[k] + gridwise::WindowGrid.NorthingOffset;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    double lat, lon;
    tm.Reverse(gridwise::CentralMeridian, x[i], y[i], lat, lon);
    benchmark::DoNotOptimize(lat);
    benchmark::DoNotOptimize(lon);
    i = (i + 1) & (PointCount - 1);
  }
}

// The Helmert datum shift per point, each way: what --datum wgs84 adds to a
// line.
void DatumShift(benchmark::State& state,
                void (*shift)(double, double, double&, double&) noexcept) {
  const Points& p = GreatBritain();
  std::size_t i = 0;
  for (auto _ : state) {
    double lat, lon;
    shift(p.latitude[i], p.longitude[i], lat, lon);
    benchmark::DoNotOptimize(lat);
    benchmark::DoNotOptimize(lon);
    i = (i + 1) & (PointCount - 1);
  }
}

// The Ordnance Survey's grid on Airy 1830 (OSGB36) per point: the series,
// and the inverse settled within 0.1 mm.
void OsGridForward(benchmark::State& state) {
  const Points& p = GreatBritain();
  std::size_t i = 0;
  for (auto _ : state) {
    double e, n;
    benchmark::DoNotOptimize(gridwise::OsGridForward(gridwise::OsGridAiry1830, p.latitude[i],
                                                     p.longitude[i], e, n));
    benchmark::DoNotOptimize(e);
    benchmark::DoNotOptimize(n);
    i = (i + 1) & (PointCount - 1);
  }
}

void OsGridInverse(benchmark::State& state) {
  const Points& p = GreatBritain();
  std::size_t i = 0;
  for (auto _ : state) {
    double lat, lon;
    benchmark::DoNotOptimize(gridwise::OsGridInverse(gridwise::OsGridAiry1830, p.easting[i],
                                                     p.northing[i], lat, lon));
    benchmark::DoNotOptimize(lat);
    benchmark::DoNotOptimize(lon);
    i = (i + 1) & (PointCount - 1);
  }
}

// Random positions inside the OSTN15 nodes: grid positions and their ETRS89
// latitudes/longitudes.
const Points& InsideOstn15() {
  static const Points points = [] {
    Points p;
    std::mt19937_64 random(15);
    std::uniform_real_distribution<double> e(10000, 690000), n(10000, 1240000);
    while (p.easting.size() < PointCount) {
      double lat, lon;
      const double east = e(random), north = n(random);
      if (gridwise::GridToEtrs89(east, north, lat, lon) != gridwise::Ostn15Status::Ok) continue;
      p.easting.push_back(east);
      p.northing.push_back(north);
      p.latitude.push_back(lat);
      p.longitude.push_back(lon);
    }
    return p;
  }();
  return points;
}

// OSTN15 per point: ETRS89 to the grid (GRS80 projection and the shifts),
// and back (the iteration on the shifts and the inverse series).
void Ostn15Forward(benchmark::State& state) {
  const Points& p = InsideOstn15();
  std::size_t i = 0;
  for (auto _ : state) {
    double e, n;
    benchmark::DoNotOptimize(gridwise::Etrs89ToGrid(p.latitude[i], p.longitude[i], e, n));
    benchmark::DoNotOptimize(e);
    benchmark::DoNotOptimize(n);
    i = (i + 1) & (PointCount - 1);
  }
}

void Ostn15Inverse(benchmark::State& state) {
  const Points& p = InsideOstn15();
  std::size_t i = 0;
  for (auto _ : state) {
    double lat, lon;
    benchmark::DoNotOptimize(gridwise::GridToEtrs89(p.easting[i], p.northing[i], lat, lon));
    benchmark::DoNotOptimize(lat);
    benchmark::DoNotOptimize(lon);
    i = (i + 1) & (PointCount - 1);
  }
}

// One angle in degrees, minutes and seconds, with marks and a letter.
void AngleReaderDms(benchmark::State& state) {
  const std::string_view text = "53\xC2\xB0 07' 48.86\" N";
  for (auto _ : state) {
    gridwise::Angle angle;
    benchmark::DoNotOptimize(gridwise::ReadAngle(text, angle));
    benchmark::DoNotOptimize(angle.degrees);
  }
}

BENCHMARK(GridwiseForward);
BENCHMARK(GeographicLibForward);
BENCHMARK(GridwiseInverse);
BENCHMARK(GeographicLibInverse);
BENCHMARK_CAPTURE(DatumShift, ToOsgb36, gridwise::Wgs84ToOsgb36);
BENCHMARK_CAPTURE(DatumShift, ToWgs84, gridwise::Osgb36ToWgs84);
BENCHMARK(AngleReaderDms);
BENCHMARK(OsGridForward);
BENCHMARK(OsGridInverse);
BENCHMARK(Ostn15Forward);
BENCHMARK(Ostn15Inverse);

}  // namespace

BENCHMARK_MAIN();
