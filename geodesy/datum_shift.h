// Between latitudes/longitudes on OSGB36 (Airy 1830, the grid's own datum)
// and on WGS84/ETRS89 (what a GPS receiver gives), through the national
// mapping agency's published 7-parameter Helmert transformation.
//
// The transformation is good to about 5 m across Great Britain (it stands in
// for the rubber-sheet OSTN model); ellipsoidal heights are taken as 0.
#pragma once

namespace gridwise {

// latitude, longitude: degrees, north and east positive.
void Wgs84ToOsgb36(double latitude, double longitude, double& osgbLatitude,
                   double& osgbLongitude) noexcept;
void Osgb36ToWgs84(double latitude, double longitude, double& wgsLatitude,
                   double& wgsLongitude) noexcept;

}  // namespace gridwise
