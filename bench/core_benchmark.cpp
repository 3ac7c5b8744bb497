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
#include <type_traits>
#include <vector>

#include "geodesy/angle_reader.h"
#include "geodesy/datum_shift.h"
#include "geodesy/os_grid.h"
#include "geodesy/ostn15.h"
#include "geodesy/window_grid.h"
#include "geodesy/window_grid_inverse.h"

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
                                                    gridwise::OsScaleFactor);
  return tm;
}

// Runs convert(in1[i], in2[i], out1, out2) once an iteration, over the points
// in turn, keeping its answer and outputs from being optimised away. A lambda
// rather than a function pointer, so that the call is direct.
template <class Convert>
void EachPoint(benchmark::State& state, const std::vector<double>& in1,
               const std::vector<double>& in2, Convert convert) {
  std::size_t i = 0;
  for (auto _ : state) {
    double out1, out2;
    if constexpr (std::is_void_v<decltype(convert(in1[i], in2[i], out1, out2))>) {
      convert(in1[i], in2[i], out1, out2);
    } else {
      benchmark::DoNotOptimize(convert(in1[i], in2[i], out1, out2));
    }
    benchmark::DoNotOptimize(out1);
    benchmark::DoNotOptimize(out2);
    i = (i + 1) & (PointCount - 1);
  }
}

void GridwiseForward(benchmark::State& state) {
  const Points& p = GreatBritain();
  EachPoint(state, p.latitude, p.longitude, [](double lat, double lon, double& e, double& n) {
    gridwise::LatLongToEastNorth(lat, lon, e, n);
  });
}

void GeographicLibForward(benchmark::State& state) {
  const Points& p = GreatBritain();
  const auto& tm = Peer();
  EachPoint(state, p.latitude, p.longitude, [&tm](double lat, double lon, double& x, double& y) {
    tm.Forward(gridwise::OsTrueOriginLongitude, lat, lon, x, y);
  });
}

void GridwiseInverse(benchmark::State& state) {
  const Points& p = GreatBritain();
  int iterations = 0, calls = 0;
  EachPoint(state, p.easting, p.northing,
            [&](double e, double n, double& lat, double& lon) {
              int corrections = 0;
              const auto status = gridwise::EastNorthToLatLong(e, n, lat, lon, &corrections);
              iterations += corrections;
              ++calls;
              return status;
            });
  // The inverse runs the forward projection once per iteration.
  state.counters["corrections"] = calls ? static_cast<double>(iterations) / calls : 0.0;
}

void GeographicLibInverse(benchmark::State& state) {
  const Points& p = GreatBritain();
  const auto& tm = Peer();
  // GeographicLib measures from the central meridian and the equator.
  std::vector<double> x(PointCount), y(PointCount);
  for (std::size_t k = 0; k < PointCount; ++k) {
    x[k] = p.easting[k] - gridwise::OsFalseEasting;
    y[k] = p.northing[k] + gridwise::WindowGrid.NorthingOffset;
  }
  EachPoint(state, x, y, [&tm](double xi, double yi, double& lat, double& lon) {
    tm.Reverse(gridwise::OsTrueOriginLongitude, xi, yi, lat, lon);
  });
}

// The Helmert datum shift per point, each way: what --datum wgs84 adds to a
// line.
void DatumShift(benchmark::State& state,
                void (*shift)(double, double, double&, double&) noexcept) {
  const Points& p = GreatBritain();
  EachPoint(state, p.latitude, p.longitude, shift);
}

// The Ordnance Survey's grid on Airy 1830 (OSGB36) per point: the series,
// and the inverse settled within 0.1 mm.
void OsGridForward(benchmark::State& state) {
  const Points& p = GreatBritain();
  EachPoint(state, p.latitude, p.longitude, [](double lat, double lon, double& e, double& n) {
    return gridwise::OsGridForward(gridwise::OsGridAiry1830, lat, lon, e, n);
  });
}

void OsGridInverse(benchmark::State& state) {
  const Points& p = GreatBritain();
  EachPoint(state, p.easting, p.northing, [](double e, double n, double& lat, double& lon) {
    return gridwise::OsGridInverse(gridwise::OsGridAiry1830, e, n, lat, lon);
  });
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
      if (gridwise::GridToEtrs89(east, north, lat, lon) != gridwise::PositionStatus::Ok) continue;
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
  EachPoint(state, p.latitude, p.longitude, [](double lat, double lon, double& e, double& n) {
    return gridwise::Etrs89ToGrid(lat, lon, e, n);
  });
}

void Ostn15Inverse(benchmark::State& state) {
  const Points& p = InsideOstn15();
  EachPoint(state, p.easting, p.northing, [](double e, double n, double& lat, double& lon) {
    return gridwise::GridToEtrs89(e, n, lat, lon);
  });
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
