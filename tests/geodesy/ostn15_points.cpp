// Converts positions given one a line on stdin through OSTN15, for the
// independent check in ostn15_independent_check.py:
//   f LATITUDE LONGITUDE   ETRS89 to the grid: prints STATUS EASTING NORTHING
//   i EASTING NORTHING     the grid to ETRS89: prints STATUS LATITUDE LONGITUDE
// STATUS is 0 when converted, 1 outside the OSTN15 nodes, 2 for any other
// refusal.
#include <cstdio>

#include "geodesy/ostn15.h"

int main() {
  char way;
  double a, b;
  while (std::scanf(" %c %lf %lf", &way, &a, &b) == 3) {
    double x, y;
    using gridwise::PositionStatus;
    const PositionStatus status =
        way == 'f' ? gridwise::Etrs89ToGrid(a, b, x, y) : gridwise::GridToEtrs89(a, b, x, y);
    const int number = status == PositionStatus::Ok              ? 0
                       : status == PositionStatus::OutsideOstn15 ? 1
                                                                 : 2;
    std::printf("%d %.17g %.17g\n", number, x, y);
  }
  return 0;
}
