#include "picture/map_raster.h"

#include <algorithm>
#include <cmath>

namespace quorvex::map {

unsigned mapPixelColour(const CellBand& cell, std::optional<int> band, bool land, bool greyLine, int x,
                        int y, bool night) {
  return shownPixel(band ? colourOf(bandStateOf(cell, *band)) : colourOf(cell), land, greyLine, x, y, night);
}

MapRaster::MapRaster(const Projection& projection, const MapFrame& frame, const MapGrid& grid,
                     const LandMask& land) {
  const int left = static_cast<int>(std::floor(frame.area.x));
  const int top = static_cast<int>(std::floor(frame.area.y));
  const int right = static_cast<int>(std::ceil(frame.area.x + frame.area.width));
  const int bottom = static_cast<int>(std::ceil(frame.area.y + frame.area.height));
  constexpr double radiansPerDegree = 3.14159265358979323846 / 180;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const std::optional<GeoPoint> point = projection.inverse(frame.placeOfPixel(x, y));
      if (!point) continue;
      const GridCell cell = cellUnder(grid, *point);
      pixels_.push_back(Pixel{x, y, grid.indexOf(cell.row, cell.column), land.isLand(point->latitude(), point->eastLongitude()),
                              static_cast<float>(std::sin(point->latitude() * radiansPerDegree)),
                              static_cast<float>(std::cos(point->latitude() * radiansPerDegree)),
                              static_cast<float>(point->eastLongitude())});
    }
  }
}

void MapRaster::paint(const MufMap& map, int hour, std::optional<int> band, const sun::SunAtInstant* sun,
                      const PixelBuffer& pixels, int offsetX, int offsetY) const {
  const Extended greyLineSine = std::sin(greyLineDegrees * 3.14159265358979323846L / 180);
  // Each cell's look once: its printed figure is the costly part.
  const MapGrid& grid = map.grid;
  std::vector<CellBand> cells(grid.cells());
  for (int row = 0; row < grid.rows(); ++row) {
    for (int column = 0; column < grid.columns(); ++column) {
      cells[grid.indexOf(row, column)] = bandOf(map.mufAt(row, column, hour));
    }
  }
  for (const Pixel& p : pixels_) {
    const Extended elevation = sun != nullptr ? sun->elevationSine(p.sinLat, p.cosLat, p.lonEast) : 1;
    const bool greyLine = sun != nullptr && std::fabs(elevation) < greyLineSine;
    const bool night = sun != nullptr && elevation < 0;
    const int x = p.x + offsetX;
    const int y = p.y + offsetY;
    pixels.at(x, y) = 0xFF000000u | mapPixelColour(cells[p.cell], band, p.land, greyLine, x, y, night);
  }
}

}  // namespace quorvex::map
