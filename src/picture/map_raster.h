// The map's cells painted pixel by pixel through the projection: each pixel
// shows the grid cell under its centre, land hatched, the grey line
// stippled. Pure: it fills a buffer of 0xRRGGBB pixels that the picture
// module hands to cairo.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "bands/band_colours.h"
#include "map/muf_map.h"
#include "map/projection.h"
#include "map/world.h"
#include "picture/picture_layout.h"
#include "sun/solar_position.h"

namespace quorvex::map {

// The grey line (the sun within 6 degrees of the horizon) is shown by light
// dots on a diagonal lattice ("\" against the land's "/"), between the
// hatch's lines so that it shows on land too: one pixel in eight, so the
// band colour stays what the eye reads.
inline constexpr unsigned greyLineInk = 0xF0F0F0;
constexpr bool isGreyLinePixel(int x, int y) {
  return ((x - y) % 4 + 4) % 4 == 2 && (y % 2 + 2) % 2 == 0;
}
constexpr bool greyLineClearOfHatch() {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (isGreyLinePixel(x, y) && isHatchPixel(x, y)) return false;
    }
  }
  return true;
}
static_assert(greyLineClearOfHatch());
// The sun's elevation within this many degrees of the horizon: the grey line.
inline constexpr double greyLineDegrees = 6;

// The night side (the sun below the horizon) is stippled with dark dots on
// the grey line's lattice, on the rows it leaves free: one pixel in eight,
// clear of the hatch and of the grey line, so that a band keeps its colour
// (and the palette its spacing, bands/palette.h) by night as by day.
inline constexpr unsigned nightInk = 0x000000;
inline constexpr double nightInkFraction = 1.0 / 8;
constexpr bool isNightPixel(int x, int y) { return ((x - y) % 4 + 4) % 4 == 0 && (y % 2 + 2) % 2 == 1; }
constexpr bool nightClearOfHatchAndGreyLine() {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (isNightPixel(x, y) && (isHatchPixel(x, y) || isGreyLinePixel(x, y))) return false;
    }
  }
  return true;
}
static_assert(nightClearOfHatchAndGreyLine());

// The pixel (x, y) of the picture over sea or land of `colour`, in the grey
// line or not, by night or not: the land's hatch, the night's and the grey
// line's dots, else the colour.
constexpr unsigned shownPixel(unsigned colour, bool land, bool greyLine, int x, int y, bool night = false) {
  if (land && isHatchPixel(x, y)) return hatchInk;
  if (night && isNightPixel(x, y)) return nightInk;
  if (greyLine && isGreyLinePixel(x, y)) return greyLineInk;
  return colour;
}

// A buffer of 0xRRGGBB pixels whose element 0 is the picture's pixel
// (originX, originY), `stride` pixels to a row.
struct PixelBuffer {
  std::uint32_t* data = nullptr;
  int stride = 0;
  int originX = 0;
  int originY = 0;
  std::uint32_t& at(int x, int y) const {
    return data[static_cast<std::size_t>(y - originY) * static_cast<std::size_t>(stride) +
                static_cast<std::size_t>(x - originX)];
  }
};

// The colour of a cell with that figure: its band's colour, or with one
// band, the band's state (open on most days, on some days, closed).
unsigned cellColour(std::optional<Single> muf, std::optional<int> band);

// What each pixel of a map's frame shows of the Earth, worked out once for
// all the hours a sheet draws.
// Both are shared among `threads` threads (the map's), row by row: what a
// pixel shows does not depend on the order, so neither do the pixels.
class MapRaster {
 public:
  MapRaster(const Projection& projection, const MapFrame& frame, const MapGrid& grid, const LandMask& land,
            unsigned threads = 1);

  // The pixels of the frame's area into `pixels`, as 0xFF000000 | colour
  // (opaque); those beyond the projected area are left as they are. With a
  // sun, the grey line and the night side are shown. A sheet paints the same frame moved by
  // whole pixels (`offsetX`, `offsetY`) for each of its maps.
  void paint(const MufMap& map, int hour, std::optional<int> band, const sun::SunAtInstant* sun,
             const PixelBuffer& pixels, int offsetX = 0, int offsetY = 0, unsigned threads = 1) const;

 private:
  struct Pixel {
    int x;
    int y;
    std::size_t cell;  // index of the grid
    bool land;
    float sinLat;
    float cosLat;
    float lonEast;
  };
  std::vector<Pixel> pixels_;
};

}  // namespace quorvex::map
