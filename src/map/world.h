// The world under the map: coastlines to draw and a land mask to shade.
// Parsed from the text files in data/coastlines/ (pure; reading the files
// is in map_output/world_files.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/earth_point.h"

namespace quorvex::map {

// Points of 180 W..180 E.
// A point of the Earth as the map works with it, in doubles.
using GeoPoint = BasicEarthPoint<double>;

using Coastline = std::vector<GeoPoint>;

// Land or water for cells of equal size, rows from the north pole down,
// columns from 180 W eastwards.
class LandMask {
 public:
  LandMask() = default;
  LandMask(int columns, int rows, std::vector<bool> land);
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  bool empty() const { return land_.empty(); }
  bool landAt(int row, int column) const {
    return land_[static_cast<std::size_t>(row) * columns_ + column];
  }
  // Whether the point (degrees north, degrees east) lies on land.
  bool isLand(double lat, double lon) const;

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<bool> land_;
};

struct World {
  std::vector<Coastline> coastlines;
  LandMask land;
};

// Lines of "lon lat" pairs, each line started by ">"; "#" comments; and
// last "end N lines M points" with the file's counts. Nothing when a line
// does not read as two numbers in range, or the count is missing or wrong
// (an empty or cut file).
std::optional<std::vector<Coastline>> parseCoastlines(std::string_view text);

// "#" comments, then "COLUMNS ROWS", then one line per row of run lengths
// alternating water and land, water first, adding up to COLUMNS.
std::optional<LandMask> parseLandMask(std::string_view text);

}  // namespace quorvex::map
