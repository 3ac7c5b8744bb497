/*
 * Defines the usage text as one constant: a single raw string literal. It covers the command
 * forms, the options and their values, the accepted input line shapes, the tab-separated output
 * columns, the diagnostics, the exit statuses and worked examples. Nothing here prints it, and
 * whatever prints it emits the bytes exactly as laid out here.
 */
#include "cli/help_text.h"

namespace gridwise::cli {

// The raw literal lets quotes and apostrophes stand unescaped, but the text must never contain a
// close parenthesis followed by a double quote, which would end it early. It starts directly with
// "Usage:" and ends with a newline. The example output lines hold literal tab characters between
// columns, matching the columns described above them. Option names, defaults and limits are plain
// text, so changing the option table or the sun date range in options.cpp does not change them.
// The grid example follows the stated rule: three digits per axis count hundreds of metres, so 674
// and 611 add 67400 and 61100 to the square's 200000 and 300000.
const std::string_view HelpText =
    R"(Usage: gridwise-cli [OPTION]... [FILE]...
  or:  gridwise-cli [OPTION]... --input-string TEXT...
Convert positions in Great Britain between latitude/longitude on the Airy 1830
ellipsoid (OSGB36) and Ordnance Survey National Grid references, with sunrise
and sunset on request.

Reads each FILE in turn, or standard input when there is no FILE or FILE is -,
and writes one line per input line, in input order, to standard output.

Options:
      --input KIND         read a line of two numbers as KIND:
                             latlong  latitude and longitude (the default)
                             en       easting and northing in metres
      --input-string TEXT  convert TEXT instead of reading files; repeatable,
                           each TEXT is a line
      --sun YYYY-MM-DD     add sunrise and sunset in Universal Time on that
                           date (1900-03-01 to 2100-02-28)
      --header             print a line of column names first
  -j, --threads N          convert on N threads (default: one per processor,
                           at most 8); the output is the same for any N
  -h, --help               print this help and exit
  -V, --version            print the version and exit

Input lines:
  53.13024 -3.98165        latitude and longitude in decimal degrees, north and
  53.13024,-3.98165        east positive, separated by blanks, a comma or a tab
  53.13024N 3.98165W       a hemisphere letter N, S, E or W instead of a sign
  SH 67431 61098           a grid reference: two letters and an even number of
  sh6743161098             digits; other characters are skipped, either case
  267431 361098            with --input en: easting and northing in metres
                           (an E and N after them are allowed)
  Latitude and longitude are taken on Airy 1830 as they are: no shift from
  the WGS84/GPS datum is made. A blank line gives a blank line.

Output columns, separated by tabs:
  1  grid reference   "SH 67431 61098", or "Outside grid" beyond the letter
                      squares (the other columns are still filled)
  2  easting          metres from the grid's false origin, 3 decimals
  3  northing         metres, 3 decimals
  4  latitude         degrees, 7 decimals, north positive
  5  longitude        degrees, 7 decimals, east positive
  6  sunrise          with --sun: "HH:MM" (minutes cut, not rounded), or
                      "Sun below horizon" or "Sun above horizon"
  7  sunset           with --sun: "HH:MM", or "-" when the sun neither rises
                      nor sets
  A latitude/longitude line repeats its figures in columns 4-5 and gives
  their projection in 1-3. A grid reference or easting/northing line gives
  its figures in 2-3 and their inverse projection in 4-5. A grid reference
  names the south-west corner of its square: SH 674 611 is 267400, 361100.
  A figure that cannot be computed shows as "-".

Diagnostics:
  A line that cannot be read gives an output line holding only its problem
  ("Wrong letters", "Wrong numbers", "Not a position: ...") and, on standard
  error, "gridwise-cli: FILE:LINE: PROBLEM". FILE is <stdin> for standard
  input and <input-string> for --input-string, whose TEXTs count as lines.
  The run goes on with the next line.

Exit status:
  0  every line converted
  1  some line could not be converted
  2  usage error, an unreadable FILE, or output that could not be written

Examples:
  gridwise-cli --input-string '53.13024 -3.98165'
      SH 67431 61098	267431.422	361098.500	53.1302400	-3.9816500
  gridwise-cli --sun 2005-06-21 --input-string 'SH 67431 61098'
      SH 67431 61098	267431.000	361098.000	53.1302354	-3.9816561	03:48	20:46
  gridwise-cli --header positions.txt > grid.tsv
  cut -f1 grid.tsv | gridwise-cli
  printf '267431 361098\n' | gridwise-cli --input en
)";

}  // namespace gridwise::cli
