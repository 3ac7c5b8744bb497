// Converts positions given one a line on stdin through OSTN15, for the
// independent check in ostn15_independent_check.py:
//   f LATITUDE LONGITUDE   ETRS89 to the grid: prints STATUS EASTING NORTHING
//   i EASTING NORTHING     the grid to ETRS89: prints STATUS LATITUDE LONGITUDE
// STATUS is the number of the Ostn15Status (0 is Ok).
#include <cstdio>

#include "geodesy/ostn15.h"

int main() {
  char way;
  double a, b;
  while (std::scanf(" %c %lf %lf", &way, &a, &b) == 3) {
    double x, y;
    const gridwise::Ostn15Status status =
        way == 'f' ? gridwise::Etrs89ToGrid(a, b, x, y) : gridwise::GridToEtrs89(a, b, x, y);
    std::printf("%d %.17g %.17g\n", static_cast<int>(status), x, y);
  }
  return 0;
}
