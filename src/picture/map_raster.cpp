#include "picture/map_raster.h"

#include <algorithm>
#include <cmath>

namespace quorvex::map {

unsigned cellColour(std::optional<Single> muf, std::optional<int> band) {
  return band ? colourOf(bandStateOf(muf, *band)) : colourOf(bandOf(muf));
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
  std::vector<unsigned> cells(grid.cells());
  for (int row = 0; row < grid.rows(); ++row) {
    for (int column = 0; column < grid.columns(); ++column) {
      cells[grid.indexOf(row, column)] = cellColour(map.mufAt(row, column, hour), band);
    }
  }
  for (const Pixel& p : pixels_) {
    const bool greyLine = sun != nullptr && std::fabs(sun->elevationSine(p.sinLat, p.cosLat, p.lonEast)) < greyLineSine;
    const int x = p.x + offsetX;
    const int y = p.y + offsetY;
    pixels.at(x, y) = 0xFF000000u | shownPixel(cells[p.cell], p.land, greyLine, x, y);
  }
}

}  // namespace quorvex::map
