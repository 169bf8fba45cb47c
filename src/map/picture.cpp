/*
 * Draws one hour of the map with cairo and writes it to a stream as PNG or SVG. The drawing code
 * is the same for both formats; only the surface under it differs. The layers go on from back to
 * front, so their order decides what stays visible: cells, land shading, graticule, coastlines,
 * then the station. Positions on the map go through the projection to a plane in degrees and from
 * there to pixels. Cairo keeps its first error in the object concerned, so the status is read at a
 * few points rather than after each call, and a failure comes back as text.
 */
#include "map/picture.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>

#include "map/bands.h"
#include "map/projection.h"

namespace quorvex::map {

namespace {

constexpr double mapTop = titleHeight;
constexpr double mapHeight = 180 * pixelsPerDegree;
constexpr const char* fontFamily = "DejaVu Sans";

// The colour is 0xRRGGBB, each byte scaled to cairo's 0 to 1: 0x202020 gives 32 / 255, about
// 0.125, in each channel.
void setColour(cairo_t* cr, unsigned rgb, double alpha = 1) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                        (rgb & 0xFF) / 255.0, alpha);
}

// The picture's place of a point of the world (degrees north and east).
PicturePoint placeOf(const Projection& projection, double lat, double lon) {
  return picturePointOf(projection.forward(GeoPoint::fromEastLongitude(lat, lon)));
}

// Each row's cells as runs of one colour: fewer shapes, and no seams
// between equal neighbours in an SVG viewer. On this plane every cell is a
// square of the same size.
void drawCells(cairo_t* cr, const Projection& projection, const MufMap& map, int hour) {
  const MapGrid& grid = map.grid;
  const double half = grid.cellDegrees() / 2;
  const double size = grid.cellDegrees() * pixelsPerDegree;
  for (int row = 0; row < grid.rows(); ++row) {
    // Rectangles grow downwards from their corner, so the corner is the cell's north-west one. At
    // 2 degrees row 0 has its centre at -89 and its northern edge at -88.
    const double north = grid.latitudeOf(row) + half;
    int start = 0;
    while (start < grid.columns()) {
      // Runs are compared by colour, not by figure, so cells with different MUFs in the same band
      // merge into one rectangle.
      const unsigned colour = colourOf(bandOf(map.mufAt(row, start, hour)));
      int end = start + 1;
      while (end < grid.columns() && colourOf(bandOf(map.mufAt(row, end, hour))) == colour) ++end;
      setColour(cr, colour);
      const PicturePoint corner = placeOf(projection, north, grid.longitudeOf(start) - half);
      cairo_rectangle(cr, corner.x, corner.y, (end - start) * size, size);
      cairo_fill(cr);
      start = end;
    }
  }
}

void drawLand(cairo_t* cr, const Projection& projection, const LandMask& land) {
  // Without a mask there is nothing to shade, and the divisions by its rows and columns below must
  // not be reached.
  if (land.empty()) return;
  // The mask's cells are equal in degrees, and so in pixels on this plane.
  const double width = static_cast<double>(pictureWidth) / land.columns();
  const double height = mapHeight / land.rows();
  setColour(cr, 0x000000, 0.22);
  for (int row = 0; row < land.rows(); ++row) {
    int column = 0;
    while (column < land.columns()) {
      if (!land.landAt(row, column)) {
        ++column;
        continue;
      }
      int end = column + 1;
      while (end < land.columns() && land.landAt(row, end)) ++end;
      // The mask's row 0 is the northernmost, unlike the grid's, whose rows start in the south.
      const PicturePoint corner = placeOf(projection, 90 - row * 180.0 / land.rows(),
                                          -180 + column * 360.0 / land.columns());
      cairo_rectangle(cr, corner.x, corner.y, (end - column) * width, height);
      column = end;
    }
  }
  // All the land is gathered in one path and filled once, so the translucent black is laid down a
  // single time. Filling each run by itself could darken the pixels where two of them meet.
  cairo_fill(cr);
}

void drawGraticule(cairo_t* cr, const Projection& projection) {
  setColour(cr, 0xFFFFFF, 0.35);
  cairo_set_line_width(cr, 1);
  for (int lon = -150; lon <= 150; lon += 30) {
    // A line one pixel wide is centred on its coordinate. The half pixel lets it cover one column
    // fully, where the meridian falls on a whole pixel, instead of two columns faintly.
    const double x = placeOf(projection, 0, lon).x + 0.5;
    cairo_move_to(cr, x, mapTop);
    cairo_line_to(cr, x, mapTop + mapHeight);
  }
  for (int lat = -60; lat <= 60; lat += 30) {
    const double y = placeOf(projection, lat, 0).y + 0.5;
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, pictureWidth, y);
  }
  cairo_stroke(cr);
}

void drawCoastlines(cairo_t* cr, const Projection& projection, const World& world) {
  setColour(cr, 0x101010);
  cairo_set_line_width(cr, 1.2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const Coastline& line : world.coastlines) {
    // The first point is read before the loop, which an empty line does not have.
    if (line.empty()) continue;
    const PicturePoint first = picturePointOf(projection.forward(line.front()));
    cairo_move_to(cr, first.x, first.y);
    for (const GeoPoint& p : line) {
      const PicturePoint q = picturePointOf(projection.forward(p));
      cairo_line_to(cr, q.x, q.y);
    }
    cairo_stroke(cr);
  }
}

constexpr double stationRadius = 7;

void drawStationMark(cairo_t* cr, double x, double y) {
  // Showing text leaves a current point behind, and the arc would be joined to it by a straight
  // line; a new sub-path prevents that. The path is kept after the fill so that the outline
  // follows the same circle, reaching 8 pixels from the centre.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, stationRadius, 0, 6.283185307179586);
  setColour(cr, stationColour);
  cairo_fill_preserve(cr);
  setColour(cr, 0x000000);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void drawTitle(cairo_t* cr, const MapDescription& description, int hour) {
  setColour(cr, 0x202020);
  cairo_rectangle(cr, 0, 0, pictureWidth, titleHeight);
  cairo_fill(cr);
  setColour(cr, 0xFFFFFF);
  cairo_select_font_face(cr, fontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 24);
  cairo_move_to(cr, 16, 37);
  cairo_show_text(cr, ("QUORVEX  " + titleText(description, hour)).c_str());
}

void drawLegend(cairo_t* cr) {
  const double top = mapTop + mapHeight;
  setColour(cr, 0x202020);
  cairo_rectangle(cr, 0, top, pictureWidth, legendHeight);
  cairo_fill(cr);

  // The legend holds every band, with an entry before them for figures below the bands and one
  // after them for cells without a value. These two have no band index, hence -1.
  std::array<CellBand, bands.size() + 2> entries{};
  entries[0] = CellBand{CellKind::belowBands, -1};
  for (std::size_t i = 0; i < bands.size(); ++i) {
    entries[i + 1] = CellBand{CellKind::band, static_cast<int>(i)};
  }
  entries.back() = CellBand{CellKind::noValue, -1};

  cairo_select_font_face(cr, fontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 15);
  setColour(cr, 0xFFFFFF);
  cairo_move_to(cr, 16, top + 22);
  cairo_show_text(cr, "Highest band the MUF reaches:");
  const double entryWidth = (pictureWidth - 32) / 7.0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Seven entries to a row, counted from 0: entry 8 lands in column 1 of the second row, at top
    // + 60. The station takes the last place of that row, so the entries may number 13 at most
    // before they run into it.
    const double x = 16 + static_cast<double>(i % 7) * entryWidth;
    const double y = top + 34 + static_cast<double>(i / 7) * 26;
    setColour(cr, colourOf(entries[i]));
    cairo_rectangle(cr, x, y, 28, 18);
    cairo_fill_preserve(cr);
    setColour(cr, 0x808080);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    setColour(cr, 0xFFFFFF);
    cairo_move_to(cr, x + 36, y + 14);
    cairo_show_text(cr, legendText(entries[i]).c_str());
  }
  // The station's mark completes the second row.
  const double x = 16 + 6 * entryWidth;
  const double y = top + 34 + 26;
  drawStationMark(cr, x + 14, y + 9);
  setColour(cr, 0xFFFFFF);
  cairo_move_to(cr, x + 36, y + 14);
  cairo_show_text(cr, "station");
}

void draw(cairo_t* cr, const MufMap& map, const MapDescription& description, const World& world,
          int hour) {
  const Projection projection = Projection::plateCarree();
  drawTitle(cr, description, hour);
  drawCells(cr, projection, map, hour);
  drawLand(cr, projection, world.land);
  drawGraticule(cr, projection);
  drawCoastlines(cr, projection, world);
  const MapCase& c = description.mapCase;
  const PicturePoint station = placeOf(projection, c.station.latitude(), c.station.eastLongitude());
  drawStationMark(cr, station.x, station.y);
  drawLegend(cr);
}

// Cairo's callback for output, with the stream as its closure. A stream that has failed is
// reported as a write error, which reaches the caller through the surface's status or the PNG
// writer's result.
cairo_status_t writeToStream(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::ostream*>(closure);
  out->write(reinterpret_cast<const char*>(data), length);
  return *out ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

std::optional<std::string> failure(cairo_status_t status) {
  if (status == CAIRO_STATUS_SUCCESS) return std::nullopt;
  return std::string(cairo_status_to_string(status));
}

std::optional<std::string> drawTo(std::ostream& out, PictureFormat format, const MufMap& map,
                                  const MapDescription& description, const World& world,
                                  int hour);

}  // namespace

// The plane is measured in degrees from its top left corner, so its origin lands at the left edge
// just under the title bar.
PicturePoint picturePointOf(PlanePoint place) {
  return PicturePoint{place.x * pixelsPerDegree, mapTop + place.y * pixelsPerDegree};
}

std::optional<std::string> writePicture(std::ostream& out, PictureFormat format,
                                        const MufMap& map, const MapDescription& description,
                                        const World& world, int hour) {
  // The surface and context live only inside this call. They must be gone before the caches are
  // reset, because cairo's reset is allowed only when none of its objects is still in use.
  auto error = drawTo(out, format, map, description, world, hour);
  // The font caches (cairo's and fontconfig's) go with the picture, so that
  // a leak checker finds nothing left over; a run draws one picture.
  cairo_debug_reset_static_data();
  FcFini();
  return error;
}

namespace {

std::optional<std::string> drawTo(std::ostream& out, PictureFormat format, const MufMap& map,
                                  const MapDescription& description, const World& world,
                                  int hour) {
  Surface surface(format == PictureFormat::png
                      ? cairo_image_surface_create(CAIRO_FORMAT_RGB24, pictureWidth, pictureHeight)
                      : cairo_svg_surface_create_for_stream(writeToStream, &out, pictureWidth,
                                                            pictureHeight),
                  cairo_surface_destroy);
  // Cairo does not return null when creation fails but an object in an error state, so its status
  // has to be asked for.
  if (auto error = failure(cairo_surface_status(surface.get()))) return error;
  // Pixels, as the PNG has: in points a viewer shows it a third larger.
  if (format == PictureFormat::svg) {
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
  }
  {
    // The inner scope releases the context before the surface is written out and finished.
    Context cr(cairo_create(surface.get()), cairo_destroy);
    draw(cr.get(), map, description, world, hour);
    if (auto error = failure(cairo_status(cr.get()))) return error;
  }
  if (format == PictureFormat::png) {
    if (auto error = failure(cairo_surface_write_to_png_stream(surface.get(), writeToStream, &out))) {
      return error;
    }
  }
  // Finishing makes an SVG surface write out what remains, through the callback. Done here rather
  // than by the destructor, it leaves a status that can still be read, so a failed write is not
  // lost.
  cairo_surface_finish(surface.get());
  if (auto error = failure(cairo_surface_status(surface.get()))) return error;
  // Bytes may still sit in the stream's buffer, and a full disk may show only when they are
  // flushed.
  if (!out.flush()) return std::string("write error");
  return std::nullopt;
}

}  // namespace

}  // namespace quorvex::map
