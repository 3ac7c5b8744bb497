// The compiled half of the gridwise Python package: numpy arrays in, numpy
// arrays out, the loops in batch_convert.h run without the GIL. The public
// functions, their NamedTuples and argument handling live in
// gridwise/__init__.py.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
// Python's datetime C API, after Python.h (which pybind11 includes).
#include <datetime.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "geodesy/status_words.h"
#include "python/batch_convert.h"
#include "python/date_texts.h"
#include "python/kept_memory.h"
#include "records/column_names.h"
#include "records/read/table_columns.h"
#include "records/worker_threads.h"
#include "sun/system_time_zone.h"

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
  settings.grid = window ? gridwise::GridModel::Window : gridwise::GridModel::OrdnanceSurvey;
  if (datum.empty()) {
    settings.datum = gridwise::DefaultDatum(settings.grid);
  } else if (datum == "osgb36") {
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

// A one-dimensional array of count elements of dtype. A large one lives in
// memory kept from the arrays of earlier calls (kept_memory.h), which the
// caller writes over whole.
py::array KeptArray(const py::dtype& dtype, std::size_t count) {
  const auto itemSize = static_cast<std::size_t>(dtype.itemsize());
  const std::size_t bytes = count * itemSize;
  const std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(count)};
  if (bytes < gridwise::python::KeptBlockMinBytes) return py::array(dtype, shape);
  struct Owned {
    void* memory;
    std::size_t capacity;
  };
  auto owned = std::make_unique<Owned>();
  owned->memory = gridwise::python::TakeBlock(bytes, owned->capacity);
  if (!owned->memory) throw std::bad_alloc();
  void* memory = owned->memory;
  const py::capsule base(owned.get(), [](void* p) {
    const std::unique_ptr<Owned> given(static_cast<Owned*>(p));
    gridwise::python::GiveBlock(given->memory, given->capacity);
  });
  owned.release();  // the capsule owns it now
  return py::array(dtype, shape, std::vector<py::ssize_t>{static_cast<py::ssize_t>(itemSize)},
                   memory, base);
}

py::tuple ToGrid(const Doubles& latitude, const Doubles& longitude, const std::string& datum,
                 const std::string& transform, bool window, int precision, int threads) {
  const std::size_t count = static_cast<std::size_t>(latitude.size());
  SameLength(count, static_cast<std::size_t>(longitude.size()), "latitude and longitude");
  if (precision < 1 || precision > 5)
    throw py::value_error("precision must be 1 to 5 digits a half, not " +
                          std::to_string(precision));
  const ConversionSettings settings = MakeSettings(datum, transform, window);
  py::array easting = KeptArray(py::dtype::of<double>(), count);
  py::array northing = KeptArray(py::dtype::of<double>(), count);
  py::array refs =
      KeptArray(py::dtype("<U" + std::to_string(gridwise::python::ReferenceWidth)), count);
  const double* lat = latitude.data();
  const double* lon = longitude.data();
  auto* e = static_cast<double*>(easting.mutable_data());
  auto* n = static_cast<double*>(northing.mutable_data());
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

// The role of a position column as the Python side names it.
const char* RoleName(gridwise::records::ColumnRole role) {
  using gridwise::records::ColumnRole;
  switch (role) {
    case ColumnRole::Latitude: return "latitude";
    case ColumnRole::Longitude: return "longitude";
    case ColumnRole::Easting: return "easting";
    case ColumnRole::Northing: return "northing";
    case ColumnRole::GridRef: return "grid_reference";
  }
  return "";
}

// gridwise-cli's table header names, (role, normalised name), in its order.
py::list PositionColumnNames() {
  py::list names;
  for (const gridwise::records::ColumnName& name : gridwise::records::PositionColumnNames)
    names.append(py::make_tuple(RoleName(name.role), std::string(name.name)));
  return names;
}

// The position columns of a header as gridwise-cli chooses them: (kind,
// first index, second index), or ValueError with gridwise-cli's message.
py::tuple FindPositionColumns(const std::vector<std::string>& header, const std::string& columns,
                              const std::string& input) {
  using namespace gridwise::records;
  const std::vector<std::string_view> names(header.begin(), header.end());
  const PairWanted wanted = input == "en"        ? PairWanted::EastNorth
                            : input == "latlong" ? PairWanted::LatLong
                                                 : PairWanted::Any;
  const ColumnChoice choice = ChoosePositionColumns(names, columns, wanted);
  if (choice.problem != ColumnChoiceProblem::None) throw py::value_error(choice.message);
  const char* kind = "grid_reference";
  switch (choice.columns.kind) {
    case TablePositionKind::GridRef: break;
    case TablePositionKind::LatLong: kind = "latitude_longitude"; break;
    case TablePositionKind::EastNorth: kind = "easting_northing"; break;
  }
  return py::make_tuple(kind, choice.columns.first, choice.columns.second);
}

// The names gridwise-cli gives columns added after a header: an added name
// that one of the header's has gets the suffix "_gridwise".
std::vector<std::string> AddedColumnNames(const std::vector<std::string>& header,
                                          const std::vector<std::string>& added) {
  const std::vector<std::string_view> in(header.begin(), header.end());
  const std::vector<std::string_view> more(added.begin(), added.end());
  std::vector<std::string> out = gridwise::records::OutputHeader(in, more);
  // The header's own names first, "message" last.
  return {out.begin() + static_cast<std::ptrdiff_t>(in.size()), out.end() - 1};
}

// A fixed-offset datetime.timezone named as the zone names its clock
// (datetime.timezone.utc for UTC itself).
py::object TimeZoneObject(const gridwise::ZoneClock& clock) {
  if (clock.offsetSeconds == 0 && clock.abbreviation == gridwise::UniversalZoneName)
    return py::reinterpret_borrow<py::object>(PyDateTime_TimeZone_UTC);
  const py::object offset =
      py::reinterpret_steal<py::object>(PyDelta_FromDSU(0, clock.offsetSeconds, 0));
  if (!offset) throw py::error_already_set();
  const py::str name(clock.abbreviation);
  PyObject* zone = PyTimeZone_FromOffsetAndName(offset.ptr(), name.ptr());
  if (!zone) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(zone);
}

// Date texts (a one-dimensional contiguous str or bytes array): days from
// 1970-01-01 (NaT's number where none) and which texts were no date.
py::tuple ReadDateTexts(const py::array& texts) {
  const char kind = texts.dtype().kind();
  if ((kind != 'U' && kind != 'S') || texts.ndim() != 1 ||
      !(texts.flags() & py::array::c_style) ||
      (kind == 'U' && !texts.dtype().attr("isnative").cast<bool>()))
    throw py::type_error("dates must be a one-dimensional contiguous str or bytes array in "
                         "this machine's byte order");
  const std::size_t count = static_cast<std::size_t>(texts.size());
  py::array_t<std::int64_t> days(count);
  Bools unreadable(count);
  const gridwise::python::TextColumn column{texts.data(),
                                            static_cast<std::size_t>(texts.itemsize()),
                                            kind == 'U'};
  {
    py::gil_scoped_release released;
    gridwise::python::ReadDateTexts(column, count, days.mutable_data(),
                                    unreadable.mutable_data());
  }
  return py::make_tuple(days, unreadable);
}

// Why one text is no date, in the words the command line gives its --sun.
std::string DateTextProblem(const std::string& text) {
  gridwise::CalendarDate date;
  std::string error;
  gridwise::python::ReadDateText(text, date, error);
  return error;
}

// Sun times (minutes from 0h UT of each date, NaN for none) as an object
// array of timezone-aware datetime.datetime on the clock of the zone named tz
// (the system's time-zone database, or "UTC") in force at each, None for no
// time.
py::array ZonedTimes(const std::string& tz, const Int32s& year, const Int32s& month,
                    const Int32s& day, const Doubles& minutes) {
  const std::size_t count = static_cast<std::size_t>(minutes.size());
  SameLength(count, static_cast<std::size_t>(year.size()), "times and dates");
  SameLength(count, static_cast<std::size_t>(month.size()), "times and dates");
  SameLength(count, static_cast<std::size_t>(day.size()), "times and dates");
  const std::shared_ptr<const gridwise::TimeZone> zone = gridwise::SystemTimeZone(tz);
  if (!zone)
    throw py::value_error("tz \"" + tz + "\" is not a zone of the system's time-zone database (" +
                          std::string(gridwise::SystemZoneDirectory) + ")");
  std::vector<std::int32_t> clock(count);
  std::vector<std::int64_t> wall(count);
  std::vector<gridwise::ZoneClock> clocks;
  const std::int32_t* y = year.data();
  const std::int32_t* m = month.data();
  const std::int32_t* d = day.data();
  const double* t = minutes.data();
  {
    py::gil_scoped_release released;
    gridwise::python::ZonedTimes(*zone, y, m, d, t, count, clock.data(), wall.data(), clocks);
  }
  std::vector<py::object> zones;
  for (const gridwise::ZoneClock& c : clocks) zones.push_back(TimeZoneObject(c));
  // Each datetime made from its wall clock's fields with its zone: a quarter
  // of the time of numpy's naive datetimes given their zone one by one in
  // Python. numpy fills a new object array with None.
  namespace chrono = std::chrono;
  py::array times = py::module_::import("numpy").attr("empty")(count, "object");
  PyObject** slot = static_cast<PyObject**>(times.mutable_data());
  for (std::size_t i = 0; i < count; ++i) {
    if (clock[i] < 0) continue;
    const chrono::sys_time<chrono::microseconds> at{chrono::microseconds{wall[i]}};
    const chrono::sys_days midnight = chrono::floor<chrono::days>(at);
    const chrono::year_month_day date{midnight};
    const chrono::hh_mm_ss<chrono::microseconds> time{at - midnight};
    PyObject* made = PyDateTimeAPI->DateTime_FromDateAndTime(
        static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
        static_cast<int>(static_cast<unsigned>(date.day())),
        static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
        static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()),
        zones[clock[i]].ptr(), PyDateTimeAPI->DateTimeType);
    if (!made) throw py::error_already_set();
    Py_XSETREF(slot[i], made);
  }
  return times;
}

}  // namespace

PYBIND11_MODULE(_core, m) {
  PyDateTime_IMPORT;  // Python's datetime C API, for ZonedTimes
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
  m.attr("position_column_names") = PositionColumnNames();
  m.def("find_position_columns", &FindPositionColumns, py::arg("header"), py::arg("columns"),
        py::arg("input"));
  m.def("added_column_names", &AddedColumnNames, py::arg("header"), py::arg("added"));
  m.def("read_date_texts", &ReadDateTexts, py::arg("texts"));
  m.def("date_text_problem", &DateTextProblem, py::arg("text"));
  m.def("zoned_times", &ZonedTimes, py::arg("tz"), py::arg("year"), py::arg("month"),
        py::arg("day"), py::arg("minutes"));
}
