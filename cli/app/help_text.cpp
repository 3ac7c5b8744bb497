/*
 * Holds the program's version line and its help as raw string literals in static storage, so the
 * string_view constants here never dangle. The help is split into pieces: the usage, options,
 * input, output and diagnostics text; the limits and interrupts; and the exit statuses with
 * examples. FullHelpText copies them into one string in a fixed order and puts a Tables and GPX
 * section between them. That section's list of position column names comes from
 * PositionColumnNamesHelp, so the list is not written out here. HelpText, LimitsHelpText and the
 * GPX part end in a blank line, and that blank line is the only thing that separates the sections
 * once they are joined.
 */
#include "cli/app/help_text.h"

#include "records/read/table_columns.h"

namespace gridwise::cli {

using namespace gridwise::records;  // the stages this program runs

// Adjacent string literals join at compile time, so GRIDWISE_VERSION must expand to a string
// literal or this line does not compile. The trailing line end is part of the constant, so
// whatever writes it needs to add none.
const std::string_view VersionText = "gridwise-cli " GRIDWISE_VERSION "\n";

// The text is a raw literal, so every byte between the delimiters is output as written. The quotes
// in an input example such as 53°07'48.86"N need no escaping, and a backslash is a backslash. The
// text must never hold a close parenthesis followed by a double quote, because that would end the
// literal early. The option descriptions line up by spaces at a fixed column, so an edit must keep
// that column. This text points to "Tables and GPX files below", and those sections exist only in
// the string that FullHelpText builds. The trailing blank line keeps the next section apart once
// they are joined.
const std::string_view HelpText =
    R"(Usage: gridwise-cli [OPTION]... [FILE]...
  or:  gridwise-cli [OPTION]... --input-string TEXT...
Convert positions in Great Britain between latitude/longitude and Ordnance
Survey National Grid references, with sunrise and sunset on request.
Latitudes and longitudes are GPS positions (WGS84, taken as ETRS89 through
OSTN15) unless --datum osgb36 puts them on Airy 1830 (--window: OSGB36).

Reads each FILE in turn, or standard input when there is no FILE or FILE is -,
and writes one line per input line, in input order, to standard output. A .csv
or .tsv FILE is a table and a .gpx FILE a GPS file: one row per record or point,
every field kept (see Tables and GPX files below).

Options:
      --input KIND         read a line of two numbers as KIND:
                             latlong  latitude and longitude (the default)
                             en       easting and northing in metres
                             auto     easting and northing where both
                                      numbers are beyond 360 (no angle),
                                      else latitude and longitude; one of
                                      each is refused as reading two ways
      --input-string TEXT  convert TEXT instead of reading files; repeatable,
                           each TEXT is a line
      --lonlat             a latitude/longitude line gives the longitude first
                           (the output columns keep their order)
      --datum DATUM        the datum of latitudes and longitudes read and
                           written:
                             wgs84   GPS positions, taken as ETRS89 as the
                                     Ordnance Survey does for mapping (the
                                     default; osgb36 with --window)
                             etrs89  the same as wgs84
                             osgb36  Airy 1830, the grid's own datum, projected
                                     as it is
      --transform HOW      how a wgs84/etrs89 position reaches the grid (with
                           --datum osgb36 only for GPX input or --format
                           geojson or gpx, whose positions are GPS ones):
                             ostn15   the Ordnance Survey's OSTN15, the grid's
                                      definition: its figures to the mm
                                      (the default); no answer outside its
                                      cover of Great Britain and its waters
                             helmert  the 7-parameter Helmert to OSGB36, good
                                      to about 5 m (heights taken as 0)
      --window             the window's grid: the northing offset cut to whole
                           metres and the meridian arc cut short (every
                           northing 0.796 to 0.818 m north of the National
                           Grid, more the further north) and an inverse that
                           stops within a metre; the window's figures byte
                           for byte: OSGB36 unless --datum says otherwise, 7
                           decimals of a degree, references cut from the
                           unrounded figures (OSTN15 figures stay as they
                           are: OSTN15 defines the grid)
  -p, --precision N        write grid references with N digits a half, 1 to 5
                           (default 5): 3 gives "SH 674 610", the 100 m square
                           that holds the point, cut toward its south-west
                           corner, never rounded into the next square
      --centre             a grid reference read stands for the centre of the
                           square it names, not its south-west corner
                           (--center is the same)
      --square             add a column with the side in metres of the square
                           that the line's grid reference names
      --angles FORM        write latitude and longitude in the window's forms:
                             dd   53.13024 N          3.98165 W
                             dm   53° 07.81 N         003° 58.90 W
                             dms  53° 07' 48.86" N    003° 58' 53.94" W
                           (magnitude, then the hemisphere letter; the last
                           digit rounded and carried, so the text reads back
                           as the angle: 53 1 0N shows as 53° 01' 00.00" N;
                           --window keeps the window's texts, where it shows
                           as 53° 00' 60.00" N)
      --latin1             write the degree sign as the single byte 0xBA (º in
                           Windows-1252/Latin-1, as the window has it) instead
                           of UTF-8 °
      --format FORMAT      tsv      tab-separated columns (the default)
                           csv      comma-separated, fields quoted as RFC 4180
                                    asks
                           geojson  one GeoJSON FeatureCollection of Points
                           gpx      GPX 1.1 at WGS84 positions: a GPX file's
                                    waypoints, routes and tracks as they were,
                                    other rows as waypoints
                           (a table's output follows its input: csv or tsv)
      --sun YYYY-MM-DD     add sunrise and sunset on that date (1900-03-01 to
                           2100-02-28), in UK civil time unless --sun-time ut
      --sun-time CLOCK     the clock of the --sun times:
                             local  UK civil time (Europe/London): GMT or
                                    British Summer Time as in force at each
                                    time by that date's rules, the zone
                                    written with the time, "04:48 BST" (the
                                    default)
                             ut     Universal Time, "03:48"
      --header             print a line of column names first (tsv, csv)
  -j, --threads N          convert on N threads, 1 to 64 (default: one per
                           processor); at most 8 run, which keeps memory
                           under 64 MiB, and fewer if the system has no more
                           threads or memory to give; the output is the same
                           for any N
      --progress           show a progress line on standard error (rows done,
                           their rate, and the share of the input read when
                           its size is known) wherever it goes; without it
                           the line shows once a run passes about two
                           seconds, when standard error is a terminal and
                           standard input and output are not
      --no-progress        never show the progress line
      --in-format FORMAT   what the inputs hold (default: by the file's
                           extension; standard input is lines):
                             csv    a comma-separated table (.csv)
                             tsv    a tab-separated table (.tsv)
                             gpx    GPX waypoints, routes and tracks (.gpx)
                             lines  one position a line (any other name)
      --columns A[,B]      a table's position columns, by header name or
                           number from 1: one for a grid reference, two for
                           latitude,longitude (easting,northing with --input en)
      --delimiter SEP      a table's field separator, instead of the one its
                           header shows (a csv's: comma, semicolon or tab; a
                           tsv's: tab):
                             comma      ','
                             semicolon  ';', as spreadsheets write CSV where
                                        the decimal mark is a comma: position
                                        columns may hold "53,0685"
                             tab        a tab
      --excel              write tsv and csv as Excel opens them: a UTF-8
                           byte-order mark and CRLF line ends (a table's
                           output keeps its input's separator)
      --no-excel           write no byte-order mark and LF line ends, even
                           where the input table has them
  -h, --help               print this help and exit
  -V, --version            print the version and exit

Input lines:
  53.13024 -3.98165        latitude and longitude in decimal degrees, north and
  53.13024,-3.98165        east positive, separated by blanks, a comma or a tab
  53.13024N 3.98165W       a hemisphere letter N, S, E or W instead of a sign
  N53.13024 W3.98165       ... or before the number
  53°07'48.86"N 3°58'53.94"W   degrees, minutes and seconds, or degrees and
  53º 07' 48.86" N, 3º 58' 53.94" W   decimal minutes: ° or º (UTF-8, or the
  53d 07m 48.86s N 3d 58m 53.94s W    single byte 0xB0 or 0xBA), d m s, ' ",
  53:07:48.86 -3:58:53.94  ′ ″ ’ ” or colons; minutes and seconds below 60
  N 53 07.814 W 003 58.899  a letter first lets blanks alone separate the parts
  52 39 27.25N, 1 43 4.52E  parts apart by blanks, the letter after them
  SH 67431 61098           a grid reference: two letters first (A to Z
  sh6743161098             without I, either case), then one run of an even
  SH 674 611               number of digits or two runs of equal length;
                           anything else is refused, never guessed at
  SH                       with --square or --centre: its 100 km square
  267431 361098            with --input en: easting and northing in metres
  E 267431 N 361098        (E and N as labels, before or after the numbers)
  # text                   a comment: written as it is (tsv), as one quoted
                           field (csv), left out (geojson)
  Latitude and longitude are GPS positions (WGS84/ETRS89) unless --datum
  osgb36 (or --window) takes them on Airy 1830 as they are, with no shift. A
  blank line gives a blank line. A byte-order mark at the start of an input
  is skipped.

Datums and grids:
  The National Grid is the Ordnance Survey's transverse Mercator on Airy 1830
  (OSGB36), false origin 400 km west and 100 km north of 49N 2W. Since 2016
  OSTN15 defines it: a GPS (ETRS89) position goes to the grid and back through
  OSTN15, the Ordnance Survey's own figures to the millimetre (the way back
  settled until it projects within 0.1 mm). The Helmert
  (--transform helmert) is one shift for the whole country, good to about
  5 m, and answers beyond OSTN15's cover too. WGS84 as a receiver gives it and
  ETRS89 drift apart by about 2.5 cm a year (under a metre in the 2020s); a
  GPS position is taken as ETRS89, as the Ordnance Survey does for mapping.
  The window (and --window) cuts the northing offset to whole metres and the
  meridian arc after its sin 4 phi term, so its northings lie 0.796 to
  0.818 m north of the National Grid's (more the further north; eastings
  within 2 mm), and its inverse stops once within a metre: a reference taken
  to latitude/longitude and back can come out a metre off (TQ 44359 80653
  comes back as TQ 44358 80652).

Output columns (separated by tabs; csv: commas; a table: its own separator):
  1  grid reference   "SH 67431 61098", or "Outside grid" beyond the letter
                      squares (the other columns are still filled)
  2  easting          metres from the grid's false origin, 3 decimals
  3  northing         metres, 3 decimals
  4  latitude         degrees, 9 decimals (7 with --window), north positive
                      (or as --angles)
  5  longitude        degrees, 9 decimals (7 with --window), east positive
                      (or as --angles)
  6  sunrise          with --sun: "HH:MM ZONE" in UK civil time, "04:48 BST"
                      or "08:27 GMT", named sunrise_uk; with --sun-time ut
                      "HH:MM" in Universal Time, named sunrise_ut (minutes
                      cut, not rounded); the time from 0h of the date, not
                      folded into it: "24:10" after midnight, "-00:28"
                      before it (23:32 the day before); or "Sun below
                      horizon" or "Sun above horizon"
  7  sunset           with --sun: as sunrise (sunset_uk or sunset_ut), or "-"
                      when the sun neither rises nor sets
  8  square           with --square (column 6 without --sun): 1, 10, 100,
                      1000, 10000 or 100000; that of the reference read on a
                      grid reference line, that of column 1 on other lines
  A latitude/longitude line repeats its figures in columns 4-5 and gives
  their projection in 1-3. A grid reference or easting/northing line gives
  its figures in 2-3 and their inverse projection in 4-5. A grid reference
  names the south-west corner of its square: SH 674 611 is 267400, 361100
  (with --centre 267450, 361150). The reference is cut from columns 2-3 as
  written, to the millimetre, so the two agree (260985.9996 is written
  260986.000, in the metre 260986; --window cuts the unrounded figures, as
  the window does). Nine decimals of a degree are 0.1 mm: a 1 m reference
  taken to latitude/longitude and back is itself again. Latitudes and
  longitudes are on the datum of --datum. A figure that cannot be computed
  shows as "-"; an easting and
  northing with no real position (far north or south of the grid) give the
  problem "No position found: the easting and northing lie too far off the
  grid" and exit status 1.

GeoJSON (--format geojson):
  One FeatureCollection, written as the lines come, one feature a line. Each
  converted line is a Point at [longitude, latitude] on WGS84, as RFC 7946
  asks, whatever --datum says (9 decimals), with the columns above as
  properties (grid_reference, easting, northing, latitude, longitude,
  sunrise_uk, sunset_uk or sunrise_ut, sunset_ut, square_m; null where a
  figure is missing) and "line", its line number in its input. On OSGB36
  (--datum osgb36, --window) the point is the OSGB36 position taken to
  ETRS89 through OSTN15, and the latitude and longitude properties are named
  osgb36_latitude and osgb36_longitude; where OSTN15 has no answer the
  geometry is null and "message" says why (exit status 1). A line that
  cannot be read is a feature with "geometry": null and a "message"
  property; blank and comment lines give no feature.

Diagnostics:
  A line that cannot be read gives an output line holding only its problem
  ("Wrong letters", "Wrong numbers", "Not a position: ...") and, on standard
  error, "gridwise-cli: FILE:LINE: PROBLEM". FILE is <stdin> for standard
  input and <input-string> for --input-string, whose TEXTs count as lines.
  The run goes on with the next line. A latitude/longitude pair outside
  Great Britain that would lie inside read the other way round is converted
  with the warning "looks like longitude latitude; use --lonlat".

)";

// The limits of reading and running, and interrupts. A GPX file's own
// limits stand in its section, beside the rest of its reading.
const std::string_view LimitsHelpText = R"(Limits:
  A line, or a table's record, of more than 1 MiB (1,048,576 bytes, its line
  end not counted) is reported as too long and skipped; the lines and
  records after it are still converted. A GPX file's limits are under GPX
  files above.
  Memory stays under 64 MiB whatever the input. Where memory or threads
  run short the run goes on with fewer threads and fewer rows in flight, with
  the same output; where even one thread cannot go on, it stops after the
  last whole row with "out of memory" and exit status 2.

Interrupts:
  On SIGINT (Ctrl-C), SIGTERM, SIGHUP or SIGPIPE the run stops with that
  signal (exit status 130, 143, 129 or 141 in the shell) once the rows being
  written are out: the output ends with a whole row, never part of one. A
  GeoJSON or GPX document is then left unclosed.

)";

// This is the last piece of the full help, so it ends with a single line end rather than a blank
// line. In the example outputs, the gaps between columns are literal tab characters inside the raw
// literal, the same separator the tsv output writes. If an editor turns them into spaces, the
// examples would no longer match what the program prints. The example with --centre and --square
// shows the rule stated earlier: SH 674 611 names the corner 267400, 361100, and its centre is 50
// m further east and north, 267450, 361150.
const std::string_view HelpClosingText = R"(Exit status:
  0  every line converted
  1  some line or row could not be converted
  2  usage error, an unreadable FILE (a GPX file that is not well-formed, a
     table in UTF-16 among them), output that could not be written, or out of
     memory

Examples:
  gridwise-cli --input-string '53.13024 -3.98165'
      SH 67512 61064	267512.340	361064.022	53.130240000	-3.981650000
  gridwise-cli --datum osgb36 --input-string '53.13024 -3.98165'
      SH 67431 61097	267431.422	361097.699	53.130240000	-3.981650000
  gridwise-cli --window --input-string '53.13024 -3.98165'
      SH 67431 61098	267431.422	361098.500	53.1302400	-3.9816500
  gridwise-cli --sun 2005-06-21 --input-string 'SH 67431 61098'
      SH 67431 61098	267431.000	361098.000	53.130525018	-3.982878993	04:48 BST	21:46 BST
  gridwise-cli --sun 2005-06-21 --sun-time ut --input-string 'SH 67431 61098'
      SH 67431 61098	267431.000	361098.000	53.130525018	-3.982878993	03:48	20:46
  gridwise-cli -p 3 --input-string '53.13024 -3.98165'
      SH 675 610	267512.340	361064.022	53.130240000	-3.981650000
  gridwise-cli --centre --square --input-string 'SH 674 611'
      SH 67450 61150	267450.000	361150.000	53.130996894	-3.982616708	100
  gridwise-cli --angles dms --input-string 'SH 67431 61098'
      SH 67431 61098	267431.000	361098.000	53° 07' 49.89" N	003° 58' 58.36" W
  gridwise-cli --input-string "53°07'49.82\"N 3°58'58.32\"W"
      SH 67431 61095	267431.765	361095.812	53.130505556	-3.982866667
  gridwise-cli --transform helmert --input-string "53°07'49.82\"N 3°58'58.32\"W"
      SH 67431 61097	267431.449	361097.630	53.130505556	-3.982866667
  gridwise-cli --lonlat --format csv --input-string '-3.98165,53.13024'
      SH 67512 61064,267512.340,361064.022,53.130240000,-3.981650000
  gridwise-cli --header positions.txt > grid.tsv
  cut -f1 grid.tsv | gridwise-cli
  printf '267431 361098\n' | gridwise-cli --input en
  gridwise-cli -p 4 gps.txt > grid.tsv
  gridwise-cli --datum osgb36 -p 4 osgb36-positions.txt > grid.tsv
  gridwise-cli --angles dms --latin1 --format csv refs.txt > for-windows.csv
  gridwise-cli --centre --format geojson refs.txt > map.geojson
  gridwise-cli -p 3 sites.csv > sites-with-grid.csv
  gridwise-cli --columns 'OS ref' --format gpx sites.tsv > for-the-gps.gpx
  gridwise-cli -p 4 walk.gpx > walk.csv
  cut -d, -f3,4 survey.csv | gridwise-cli --in-format csv --columns 1,2
)";

// Builds the full help by copying the pieces in order: HelpText, the first part of the Tables
// section, the generated column names, the rest of Tables plus the GPX section, then
// LimitsHelpText and HelpClosingText. The order matters, because LimitsHelpText says a GPX file's
// limits are "under GPX files above". That is only true when the GPX section comes before it, as
// it does here. Each append may allocate, so the function can throw std::bad_alloc. The result is
// returned by value and owns its bytes.
std::string FullHelpText() {
  // The string_view is copied into an owning std::string here, because the appends that follow
  // need a string that can grow. The view itself never owns anything.
  std::string text(HelpText);
  // This literal starts directly with its heading, because HelpText already ends in a blank line.
  // It ends on a line that closes with a colon, which introduces the list of column names appended
  // next. That line is not followed by a blank line, so the list follows it without a gap.
  text += R"(Tables (CSV, TSV):
  The first record is the header. Its separator is the table's: a .csv (or
  --in-format csv) may use commas, semicolons or tabs, a .tsv tabs; a header
  that splits at more than one is read the way that finds the position
  columns, and one that leaves it open is a usage error (--delimiter names
  it). With semicolons, a comma between digits in a position column is a
  decimal comma ("53,0685" is 53.0685), and the converted figures are written
  with one. Every row is written with all its fields as read (quoted again
  only where the output needs it), then the converted columns above, then
  "message". The output follows the input: the same separator, and a
  byte-order mark and CRLF line ends where the input has them (see --excel
  and --no-excel). An added name that an input column already has gets the
  suffix "_gridwise". The position columns are found by their header names
  (case, blanks, '_' and '-' do not count), or named with --columns; a header
  that leaves the choice open is a usage error:
)";
  // The names that table columns are matched against are appended here, taken from the records
  // library. This means the help cannot drift from that list when names are added or removed. The
  // following text begins a fresh line only if this text ends in a line end, because nothing here
  // adds one.
  text += PositionColumnNamesHelp();
  // The leading two spaces continue the Tables section at the same indentation as the text before
  // the generated list. This literal then closes the Tables section and holds the whole GPX
  // section. The GPX section states a file's reading limits, which LimitsHelpText refers back to.
  // It ends in a blank line, so the Limits heading that follows starts a new section.
  text += R"(  A row whose position cannot be read, or whose field count differs from the
  header's, keeps its fields, leaves the converted columns empty, and says
  why in "message" and on standard error as FILE:LINE (the line where the
  record starts); the exit status is then 1. A blank line after the header,
  at the end of the file too, is a row with no position: every record gives a
  row, so the rows line up with the input's. Fields in double quotes may
  hold separators, doubled quotes and line breaks. Tables in UTF-16, or with
  lines ending in CR alone, are refused with the cause. Lines and tables
  cannot go to one tsv or csv output (their columns differ): that is a usage
  error, unless --format is geojson or gpx. With --format geojson the
  fields are properties (strings); with --format gpx each converted row is a
  waypoint named from a "name" column, else by its grid reference.

GPX files:
  Waypoints, route points and track points, each a row of kind, name, time,
  ele, desc, route, route_name, track, track_name, segment, lat and lon, then
  the converted columns. GPX positions are WGS84, so they are read as with
  --datum wgs84 whatever --datum says. With --format gpx the file keeps its
  shape: its waypoints, routes, tracks and segments, with their names, times
  and elevations, the file's metadata, and every other element of each point,
  route and track (symbol, type, links, extensions such as a heart rate),
  each point with its grid reference in <cmt> (before its own comment) and,
  in Gridwise's own namespace, its reference, easting and northing in
  <extensions>. With
  --format geojson ele, lat, lon and the route, track and segment numbers are
  JSON numbers. A point whose position cannot be read keeps lat and lon as
  written, gets its message, and is left out of GPX output.
  Limits: a file is read whole, so it may hold 64 MiB and 500,000 points. A
  tag with its attributes, a comment or a declaration may hold 1 MiB; a name,
  time, ele, desc or cmt longer than 1 MiB is cut to its first 1 MiB, and its
  row says so (exit status 1); a point's, route's or track's other elements,
  more than 1 MiB in all, are left out of GPX output, and a message says so.
  A file that is not well-formed GPX, declares entities or passes a limit is
  refused whole with its line and column, and exit status 2.

)";
  // This must stay after the GPX section appended above, for the reason given at the top of
  // FullHelpText. The help's own text says a GPX file's limits stand in its section beside the
  // rest of its reading, which is why only a pointer to them appears in the Limits section.
  text += LimitsHelpText;
  // Appended last, because the exit statuses and examples close the help. Its single trailing line
  // end is the text's final byte.
  text += HelpClosingText;
  return text;
}

}  // namespace gridwise::cli
