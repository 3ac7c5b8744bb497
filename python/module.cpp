// The compiled half of the gridwise Python package: numpy arrays in, numpy
// arrays out, the loops in batch_convert.h run without the GIL. The public
// functions, their NamedTuples and argument handling live in
// gridwise/__init__.py.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "geodesy/status_words.h"
#include "python/batch_convert.h"
#include "records/worker_threads.h"

namespace py = pybind11;
using gridwise::ConversionSettings;
using gridwise::Coordinate;
using gridwise::PositionStatus;
using gridwise::python::FirstProblem;

namespace {

using Doubles = py::array_t<double, py::array::c_style | py::array::forcecast>;
using Int32s = py::array_t<std::int32_t, py::array::c_style | py::array::forcecast>;
using Bools = py::array_t<bool, py::array::c_style | py::array::forcecast>;

unsigned ThreadCount(int threads) {
  if (threads > 0) return static_cast<unsigned>(threads);
  return gridwise::records::DefaultWorkerThreads();
}

ConversionSettings MakeSettings(const std::string& datum, const std::string& transform,
                                bool window) {
  ConversionSettings settings;
  if (datum == "osgb36") {
    settings.datum = gridwise::Datum::Osgb36;
  } else if (datum == "wgs84" || datum == "etrs89") {
    settings.datum = gridwise::Datum::Etrs89;
  } else {
    throw py::value_error("datum must be \"osgb36\", \"wgs84\" or \"etrs89\", not \"" + datum +
                          "\"");
  }
  if (transform == "ostn15") {
    settings.transform = gridwise::DatumTransform::Ostn15;
  } else if (transform == "helmert") {
    settings.transform = gridwise::DatumTransform::Helmert;
  } else {
    throw py::value_error("transform must be \"ostn15\" or \"helmert\", not \"" + transform +
                          "\"");
  }
  settings.grid = window ? gridwise::GridModel::Window : gridwise::GridModel::OrdnanceSurvey;
  return settings;
}

void SameLength(std::size_t a, std::size_t b, const char* what) {
  if (a != b)
    throw py::value_error(std::string(what) + " differ in length: " + std::to_string(a) +
                          " and " + std::to_string(b));
}

// A number as the shortest text that reads back to it ("95", "inf").
std::string NumberText(double value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string();
}

// The figure at fault where the first problem's status names a coordinate:
// of first (latitude, easting) or second (longitude, northing).
std::string FigureOf(const FirstProblem& first, const double* firsts, const double* seconds) {
  switch (gridwise::CoordinateOf(first.status)) {
    case Coordinate::Latitude:
    case Coordinate::Easting: return NumberText(firsts[first.index]);
    case Coordinate::Longitude:
    case Coordinate::Northing: return NumberText(seconds[first.index]);
    case Coordinate::None: break;
  }
  return {};
}

// (index, message) of the first element that failed, or (-1, ""): the core's
// words for its status, with the figure at fault.
py::tuple Problem(const FirstProblem& first, const std::string& figure = {}) {
  if (first.status == PositionStatus::Ok) return py::make_tuple(-1, "");
  return py::make_tuple(static_cast<py::ssize_t>(first.index),
                        gridwise::StatusMessage(first.status, figure));
}

py::tuple ToGrid(const Doubles& latitude, const Doubles& longitude, const std::string& datum,
                 const std::string& transform, bool window, int precision, int threads) {
  const std::size_t count = static_cast<std::size_t>(latitude.size());
  SameLength(count, static_cast<std::size_t>(longitude.size()), "latitude and longitude");
  if (precision < 1 || precision > 5)
    throw py::value_error("precision must be 1 to 5 digits a half, not " +
                          std::to_string(precision));
  const ConversionSettings settings = MakeSettings(datum, transform, window);
  Doubles easting(count), northing(count);
  py::array refs(py::dtype("<U" + std::to_string(gridwise::python::ReferenceWidth)),
                 std::vector<py::ssize_t>{static_cast<py::ssize_t>(count)});
  const double* lat = latitude.data();
  const double* lon = longitude.data();
  double* e = easting.mutable_data();
  double* n = northing.mutable_data();
  auto* text = static_cast<char32_t*>(refs.mutable_data());
  FirstProblem first;
  {
    py::gil_scoped_release released;
    first = gridwise::python::ToGrid(settings, lat, lon, count, precision, e, n, text,
                                     ThreadCount(threads));
  }
  return py::make_tuple(refs, easting, northing, Problem(first, FigureOf(first, lat, lon)));
}

py::tuple FromGrid(const py::array& refs, const py::object& missing, const std::string& datum,
                   const std::string& transform, bool window, bool centre, int threads) {
  const char kind = refs.dtype().kind();
  if ((kind != 'U' && kind != 'S') || refs.ndim() != 1 ||
      !(refs.flags() & py::array::c_style))
    throw py::type_error("grid references must be a one-dimensional contiguous str or bytes array");
  // A str array's code units are read as this machine orders them.
  if (kind == 'U' && !refs.dtype().attr("isnative").cast<bool>())
    throw py::type_error("grid references must be in this machine's byte order");
  const std::size_t count = static_cast<std::size_t>(refs.size());
  const ConversionSettings settings = MakeSettings(datum, transform, window);
  Bools missingFlags;
  const bool* skip = nullptr;
  if (!missing.is_none()) {
    missingFlags = Bools::ensure(missing);
    SameLength(count, static_cast<std::size_t>(missingFlags.size()), "references and mask");
    skip = missingFlags.data();
  }
  gridwise::python::TextColumn column{refs.data(), static_cast<std::size_t>(refs.itemsize()),
                                      kind == 'U'};
  Doubles latitude(count), longitude(count), easting(count), northing(count);
  double* lat = latitude.mutable_data();
  double* lon = longitude.mutable_data();
  double* e = easting.mutable_data();
  double* n = northing.mutable_data();
  FirstProblem first;
  {
    py::gil_scoped_release released;
    first = gridwise::python::FromGrid(settings, column, skip, count, centre, lat, lon, e, n,
                                       ThreadCount(threads));
  }
  return py::make_tuple(latitude, longitude, easting, northing, Problem(first));
}

py::tuple ToLatLong(const Doubles& easting, const Doubles& northing, const std::string& datum,
                    const std::string& transform, bool window, int threads) {
  const std::size_t count = static_cast<std::size_t>(easting.size());
  SameLength(count, static_cast<std::size_t>(northing.size()), "easting and northing");
  const ConversionSettings settings = MakeSettings(datum, transform, window);
  Doubles latitude(count), longitude(count);
  const double* e = easting.data();
  const double* n = northing.data();
  double* lat = latitude.mutable_data();
  double* lon = longitude.mutable_data();
  FirstProblem first;
  {
    py::gil_scoped_release released;
    first = gridwise::python::ToLatLong(settings, e, n, count, lat, lon, ThreadCount(threads));
  }
  return py::make_tuple(latitude, longitude, Problem(first, FigureOf(first, e, n)));
}

py::tuple SunTimes(const Doubles& latitude, const Doubles& longitude, const Int32s& year,
                   const Int32s& month, const Int32s& day, int threads) {
  const std::size_t count = static_cast<std::size_t>(latitude.size());
  SameLength(count, static_cast<std::size_t>(longitude.size()), "latitude and longitude");
  SameLength(count, static_cast<std::size_t>(year.size()), "positions and dates");
  SameLength(count, static_cast<std::size_t>(month.size()), "positions and dates");
  SameLength(count, static_cast<std::size_t>(day.size()), "positions and dates");
  Doubles sunrise(count), sunset(count);
  py::array_t<std::int8_t> state(count);
  const double* lat = latitude.data();
  const double* lon = longitude.data();
  const std::int32_t* y = year.data();
  const std::int32_t* m = month.data();
  const std::int32_t* d = day.data();
  double* rise = sunrise.mutable_data();
  double* set = sunset.mutable_data();
  std::int8_t* s = state.mutable_data();
  FirstProblem first;
  {
    py::gil_scoped_release released;
    first = gridwise::python::SunTimes(lat, lon, y, m, d, count, rise, set, s,
                                       ThreadCount(threads));
  }
  std::string figure = FigureOf(first, lat, lon);
  if (first.status == PositionStatus::SunDateOutOfRange) {
    const std::size_t i = first.index;
    char date[48];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", static_cast<int>(y[i]),
                  static_cast<int>(m[i]), static_cast<int>(d[i]));
    figure = date;
  }
  return py::make_tuple(sunrise, sunset, state, Problem(first, figure));
}

}  // namespace

PYBIND11_MODULE(_core, m) {
  m.doc() = "The compiled conversions behind gridwise; use the functions of gridwise itself.";
  m.attr("reference_width") = gridwise::python::ReferenceWidth;
  m.attr("max_threads") = gridwise::records::MaxAskedThreads;
  m.def("to_grid", &ToGrid, py::arg("latitude"), py::arg("longitude"), py::arg("datum"),
        py::arg("transform"), py::arg("window"), py::arg("precision"), py::arg("threads"));
  m.def("from_grid", &FromGrid, py::arg("refs"), py::arg("missing"), py::arg("datum"),
        py::arg("transform"), py::arg("window"), py::arg("centre"), py::arg("threads"));
  m.def("to_latlon", &ToLatLong, py::arg("easting"), py::arg("northing"), py::arg("datum"),
        py::arg("transform"), py::arg("window"), py::arg("threads"));
  m.def("sun_times", &SunTimes, py::arg("latitude"), py::arg("longitude"), py::arg("year"),
        py::arg("month"), py::arg("day"), py::arg("threads"));
}
