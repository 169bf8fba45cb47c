/*
 * Draws the MUF map in two stages, so that another hour, band or sun needs no new projection. The
 * constructor inverts the projection once for each pixel and keeps its grid cell, land flag and
 * the terms for the sun's elevation. The paint method colours the cells for one hour, then looks
 * up each kept pixel's cell. The map painted must have the same grid layout as the one given to
 * the constructor, because the stored cell numbers index it.
 */
#include "picture/map_raster.h"

#include <algorithm>
#include <cmath>

namespace quorvex::map {

unsigned cellColour(std::optional<Single> muf, std::optional<int> band) {
  return band ? colourOf(bandStateOf(muf, *band)) : colourOf(bandOf(muf));
}

MapRaster::MapRaster(const Projection& projection, const MapFrame& frame, const MapGrid& grid,
                     const LandMask& land, unsigned threads) {
  // The edges are rounded outwards to take in pixels the frame only partly covers: x 10.4 with
  // width 20 gives columns 10 to 30, right being exclusive.
  const int left = static_cast<int>(std::floor(frame.area.x));
  const int top = static_cast<int>(std::floor(frame.area.y));
  const int right = static_cast<int>(std::ceil(frame.area.x + frame.area.width));
  const int bottom = static_cast<int>(std::ceil(frame.area.y + frame.area.height));
  constexpr double radiansPerDegree = 3.14159265358979323846 / 180;
  const auto rows = static_cast<std::size_t>(std::max(bottom - top, 0));
  std::vector<std::vector<Pixel>> byRow(rows);
  const auto work = [&](std::size_t row) {
    const int y = top + static_cast<int>(row);
    std::vector<Pixel>& line = byRow[row];
    line.reserve(static_cast<std::size_t>(std::max(right - left, 0)));
    for (int x = left; x < right; ++x) {
      const std::optional<GeoPoint> point = projection.inverse(frame.placeOfPixel(x, y));
      // A place without a point on the globe gets no entry, so painting leaves that pixel of the
      // buffer as it was.
      if (!point) continue;
      const GridCell cell = cellUnder(grid, *point);
      line.push_back(Pixel{x, y, grid.indexOf(cell.row, cell.column), land.isLand(point->latitude(), point->eastLongitude()),
                           static_cast<float>(std::sin(point->latitude() * radiansPerDegree)),
                           static_cast<float>(std::cos(point->latitude() * radiansPerDegree)),
                           static_cast<float>(point->eastLongitude())});
    }
  };
  std::size_t count = 0;
  forEachInOrder(rows, threads, rows, work, [&](std::size_t row) {
    count += byRow[row].size();
    return true;
  });
  pixels_.reserve(count);
  for (const std::vector<Pixel>& line : byRow) pixels_.insert(pixels_.end(), line.begin(), line.end());
}

void MapRaster::paint(const MufMap& map, int hour, std::optional<int> band, const sun::SunAtInstant* sun,
                      const PixelBuffer& pixels, int offsetX, int offsetY, unsigned threads) const {
  // Sines are compared in place of angles: the sine rises with the elevation, so a smaller
  // magnitude means within greyLineDegrees of the horizon, with no arcsine for each pixel.
  const Extended greyLineSine = std::sin(greyLineDegrees * 3.14159265358979323846L / 180);
  // Each cell's look once: its printed figure is the costly part.
  const MapGrid& grid = map.grid;
  std::vector<unsigned> cells(grid.cells());
  const auto rows = static_cast<std::size_t>(grid.rows());
  forEachInOrder(
      rows, threads, rows,
      [&](std::size_t r) {
        const int row = static_cast<int>(r);
        for (int column = 0; column < grid.columns(); ++column) {
          cells[grid.indexOf(row, column)] = cellColour(map.mufAt(row, column, hour), band);
        }
      },
      [](std::size_t) { return true; });
  // The pixels in equal parts, a few for each thread; each writes its own.
  const std::size_t parts = std::max<std::size_t>(1, std::min<std::size_t>(pixels_.size(), 8 * std::size_t{threads}));
  // Rounded up so that the parts cover all pixels: 10 pixels in 8 parts give 2 each, the first
  // five parts take them all, and the others start at or past the end and do nothing.
  const std::size_t perPart = (pixels_.size() + parts - 1) / std::max<std::size_t>(parts, 1);
  forEachInOrder(
      parts, threads, parts,
      [&](std::size_t part) {
        const std::size_t end = std::min(pixels_.size(), (part + 1) * perPart);
        for (std::size_t i = part * perPart; i < end; ++i) {
          const Pixel& p = pixels_[i];
          // Without a sun the value 1 is unused, as both tests below check the pointer first.
          const Extended elevation = sun != nullptr ? sun->elevationSine(p.sinLat, p.cosLat, p.lonEast) : 1;
          const bool greyLine = sun != nullptr && std::fabs(elevation) < greyLineSine;
          const bool night = sun != nullptr && elevation < 0;
          const int x = p.x + offsetX;
          const int y = p.y + offsetY;
          pixels.at(x, y) = 0xFF000000u | shownPixel(cells[p.cell], p.land, greyLine, x, y, night);
        }
      },
      [](std::size_t) { return true; });
}

}  // namespace quorvex::map
