#include "picture/picture.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bands/band_colours.h"
#include "bands/palette.h"
#include "map/projection.h"
#include "map/sphere.h"
#include "picture/map_raster.h"
#include "picture/png_writer.h"
#include "sun/solar_position.h"

namespace quorvex::map {

namespace {

constexpr const char* fontFamily = "DejaVu Sans";
constexpr unsigned pageColour = 0x262626;
constexpr unsigned titleBarColour = 0x161616;
constexpr unsigned textColour = 0xFFFFFF;
constexpr unsigned quietTextColour = 0xD0D0D0;
constexpr double pi = 3.14159265358979323846;

void setColour(cairo_t* cr, unsigned rgb, double alpha = 1) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                        alpha);
}

std::string hexColour(unsigned rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFF);
  return text;
}

std::string xmlEscaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string number(double value) { return degreesText(std::round(value * 100) / 100); }

enum class Anchor { start, middle, end };
struct TextStyle {
  double size = 15;
  bool bold = false;
  unsigned colour = textColour;
  Anchor anchor = Anchor::start;
  bool halo = false;  // a dark edge, for words over the map
  double length = 0;  // an SVG's words held to this width, whatever its viewer's font
};

// The drawing: cairo's context, and for an SVG its words, kept to be
// written as text elements (cairo would write glyph outlines).
class Canvas {
 public:
  Canvas(cairo_t* cr, bool svg) : cr_(cr), svg_(svg) {}
  cairo_t* cr() const { return cr_; }

  void text(double x, double y, const std::string& words, const TextStyle& style) {
    if (words.empty()) return;
    if (svg_) {
      svgText_ += "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" font-size=\"" + number(style.size) + "\"";
      if (style.bold) svgText_ += " font-weight=\"bold\"";
      if (style.anchor == Anchor::middle) svgText_ += " text-anchor=\"middle\"";
      if (style.anchor == Anchor::end) svgText_ += " text-anchor=\"end\"";
      if (style.length > 0) svgText_ += " textLength=\"" + number(style.length) + "\" lengthAdjust=\"spacingAndGlyphs\"";
      svgText_ += " fill=\"" + hexColour(style.colour) + "\"";
      if (style.halo) {
        svgText_ += " stroke=\"#000000\" stroke-opacity=\"0.85\" stroke-width=\"3\" stroke-linejoin=\"round\""
                    " paint-order=\"stroke\"";
      }
      svgText_ += ">" + xmlEscaped(words) + "</text>\n";
      return;
    }
    cairo_select_font_face(cr_, fontFamily, CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, style.size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, words.c_str(), &extents);
    double start = x;
    if (style.anchor == Anchor::middle) start -= extents.x_advance / 2;
    if (style.anchor == Anchor::end) start -= extents.x_advance;
    cairo_move_to(cr_, start, y);
    if (style.halo) {
      cairo_text_path(cr_, words.c_str());
      setColour(cr_, 0x000000, 0.85);
      cairo_set_line_width(cr_, 3);
      cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke_preserve(cr_);
      setColour(cr_, style.colour);
      cairo_fill(cr_);
    } else {
      setColour(cr_, style.colour);
      cairo_show_text(cr_, words.c_str());
    }
  }

  // The width of words at a size, as they are drawn.
  double width(const std::string& words, double size, bool bold) const {
    cairo_select_font_face(cr_, fontFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, words.c_str(), &extents);
    return extents.x_advance;
  }

  const std::string& svgText() const { return svgText_; }

 private:
  cairo_t* cr_;
  bool svg_;
  std::string svgText_;
};

// ---- the map's lines ------------------------------------------------------

// The lines as a path; points closer than half a pixel to the last one
// taken add nothing to see and only cost cairo time.
void addPlaneLines(cairo_t* cr, const MapFrame& frame, const std::vector<std::vector<PlanePoint>>& lines) {
  for (const auto& line : lines) {
    PicturePoint last = frame.pointOf(line.front());
    cairo_move_to(cr, last.x, last.y);
    for (std::size_t i = 1; i < line.size(); ++i) {
      const PicturePoint p = frame.pointOf(line[i]);
      if (i + 1 < line.size() && std::hypot(p.x - last.x, p.y - last.y) < 0.5) continue;
      cairo_line_to(cr, p.x, p.y);
      last = p;
    }
  }
}

void clipToMap(cairo_t* cr, const MapFrame& frame, const Projection& projection) {
  if (projection.kind() == Projection::Kind::azimuthal) {
    const PicturePoint centre = frame.pointOf(PlanePoint{Projection::rimRadius, Projection::rimRadius});
    cairo_arc(cr, centre.x, centre.y, Projection::rimRadius * frame.scale, 0, 2 * pi);
  } else {
    cairo_rectangle(cr, frame.area.x, frame.area.y, frame.area.width, frame.area.height);
  }
  cairo_clip(cr);
}

using PlaneLines = std::vector<std::vector<PlanePoint>>;

// The coastlines on the plane, once for all the maps of a sheet: each
// projected on one of the map's threads, the pieces kept in their order.
PlaneLines planeCoastlines(const Projection& projection, const World& world, unsigned threads) {
  std::vector<PlaneLines> pieces(world.coastlines.size());
  PlaneLines lines;
  forEachInOrder(
      pieces.size(), threads, pieces.size(),
      [&](std::size_t i) { pieces[i] = planeLines(projection, world.coastlines[i]); },
      [&](std::size_t i) {
        for (auto& piece : pieces[i]) lines.push_back(std::move(piece));
        return true;
      });
  return lines;
}

void drawCoastlines(cairo_t* cr, const MapFrame& frame, const PlaneLines& coastlines, bool small) {
  setColour(cr, 0x101010);
  cairo_set_line_width(cr, small ? 0.7 : 1.2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  addPlaneLines(cr, frame, coastlines);
  cairo_stroke(cr);
}

constexpr unsigned gridLineColour = 0xFFFFFF;
constexpr double gridLineAlpha = 0.4;

// Rings every 2,500 km and spokes every 30 degrees from the station.
// A sheet's small maps have every other ring: at a pixel to the degree
// the rings would stand 22 pixels apart.
std::vector<double> ringDistances(bool small = false) {
  std::vector<double> rings;
  const double step = small ? 2 * ringKilometres : ringKilometres;
  for (double km = step; km / kmPerDegree < Projection::rimRadius - 2; km += step) rings.push_back(km);
  return rings;
}

void drawRingLines(cairo_t* cr, const MapFrame& frame, bool small) {
  const PicturePoint centre = frame.pointOf(PlanePoint{Projection::rimRadius, Projection::rimRadius});
  const double rim = Projection::rimRadius * frame.scale;
  setColour(cr, gridLineColour, gridLineAlpha);
  cairo_set_line_width(cr, 1);
  for (double km : ringDistances(small)) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, centre.y, km / kmPerDegree * frame.scale, 0, 2 * pi);
  }
  for (int bearing = 0; bearing < 360; bearing += spokeDegrees) {
    const double a = bearing * pi / 180;
    cairo_move_to(cr, centre.x, centre.y);
    cairo_line_to(cr, centre.x + rim * std::sin(a), centre.y - rim * std::cos(a));
  }
  cairo_stroke(cr);
}

// Each ring's distance halfway between two spokes, clear of the path.
void drawRingLabels(Canvas& canvas, const MapFrame& frame, const MapDescription& description) {
  const PicturePoint centre = frame.pointOf(PlanePoint{Projection::rimRadius, Projection::rimRadius});
  const double labelBearing = ringLabelBearing(description) * pi / 180;
  for (double km : ringDistances()) {
    const double r = km / kmPerDegree * frame.scale;
    canvas.text(centre.x + r * std::sin(labelBearing), centre.y - r * std::cos(labelBearing) + 4,
                kilometresText(km), TextStyle{12, false, textColour, Anchor::middle, true});
  }
}

void drawRim(Canvas& canvas, const MapFrame& frame, bool small) {
  cairo_t* cr = canvas.cr();
  const PicturePoint centre = frame.pointOf(PlanePoint{Projection::rimRadius, Projection::rimRadius});
  const double rim = Projection::rimRadius * frame.scale;
  setColour(cr, 0xB0B0B0);
  cairo_set_line_width(cr, small ? 1 : 1.5);
  cairo_new_sub_path(cr);
  cairo_arc(cr, centre.x, centre.y, rim, 0, 2 * pi);
  cairo_stroke(cr);
  if (small) return;
  for (int bearing = 0; bearing < 360; bearing += spokeDegrees) {
    const double a = bearing * pi / 180;
    canvas.text(centre.x + (rim + 20) * std::sin(a), centre.y - (rim + 20) * std::cos(a) + 5,
                std::to_string(bearing) + "\u00B0", TextStyle{14, false, quietTextColour, Anchor::middle, false});
  }
}

std::string longitudeLabel(int lon) {
  if (lon == 0) return "0\u00B0";
  return std::to_string(std::abs(lon)) + "\u00B0" + (lon < 0 ? "W" : "E");
}
std::string latitudeLabel(int lat) {
  if (lat == 0) return "0\u00B0";
  return std::to_string(std::abs(lat)) + "\u00B0" + (lat < 0 ? "S" : "N");
}

// Meridians and parallels every 30 degrees.
void drawGraticuleLines(cairo_t* cr, const MapFrame& frame, const Projection& projection) {
  setColour(cr, gridLineColour, gridLineAlpha);
  cairo_set_line_width(cr, 1);
  for (int lon = -150; lon <= 150; lon += 30) {
    const double x = frame.pointOf(projection.forward(GeoPoint::fromEastLongitude(0, static_cast<double>(lon)))).x;
    cairo_move_to(cr, x, frame.area.y);
    cairo_line_to(cr, x, frame.area.y + frame.area.height);
  }
  for (int lat = -60; lat <= 60; lat += 30) {
    const double y = frame.pointOf(projection.forward(GeoPoint::fromEastLongitude(static_cast<double>(lat), 0))).y;
    cairo_move_to(cr, frame.area.x, y);
    cairo_line_to(cr, frame.area.x + frame.area.width, y);
  }
  cairo_stroke(cr);
}

// Their labels: the meridians' under the map, the parallels' inside its left edge.
void drawGraticuleLabels(Canvas& canvas, const MapFrame& frame, const Projection& projection) {
  for (int lon = -150; lon <= 150; lon += 30) {
    const double x = frame.pointOf(projection.forward(GeoPoint::fromEastLongitude(0, static_cast<double>(lon)))).x;
    canvas.text(x, frame.area.y + frame.area.height + 16, longitudeLabel(lon),
                TextStyle{13, false, quietTextColour, Anchor::middle, false});
  }
  for (int lat = -60; lat <= 60; lat += 30) {
    const double y = frame.pointOf(projection.forward(GeoPoint::fromEastLongitude(static_cast<double>(lat), 0))).y;
    canvas.text(frame.area.x + 5, y - 4, latitudeLabel(lat), TextStyle{12, false, textColour, Anchor::start, true});
  }
}

// A line in two strokes, an edge under a core of the other lightness, so
// that it shows on every band's colour: the path light on dark, the
// terminator dark on light.
void strokeCased(cairo_t* cr, double core, double edge, bool dashed, bool light = true, double edgeAlpha = 0.9) {
  const double dashes[] = {10, 7};
  cairo_set_dash(cr, dashed ? dashes : nullptr, dashed ? 2 : 0, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, light ? 0x000000 : 0xFFFFFF, edgeAlpha);
  cairo_set_line_width(cr, edge);
  cairo_stroke_preserve(cr);
  setColour(cr, light ? 0xFFFFFF : 0x000000);
  cairo_set_line_width(cr, core);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

// The terminator's light edge opaque and wide, so that it shows along the
// land's dark hatch and the night's dots as over plain sea.
constexpr double terminatorCore = 1.6;
constexpr double terminatorEdge = 5.2;
constexpr double pathCore = 2.6;
constexpr double pathEdge = 5.2;

void drawTerminator(cairo_t* cr, const MapFrame& frame, const Projection& projection, GeoPoint subsolar, bool small) {
  addPlaneLines(cr, frame, planeLines(projection, circleAround(subsolar, 90, 2)));
  strokeCased(cr, small ? 1 : terminatorCore, small ? 3 : terminatorEdge, false, false, 1);
}

void drawPath(cairo_t* cr, const MapFrame& frame, const Projection& projection, const MapDescription& description,
              bool small) {
  const GeoPoint from = stationPoint(description.mapCase);
  const GeoPoint to = destinationPoint(*description.path);
  const double bearing = bearingDegrees(from, to);
  const double arc = arcDegrees(from, to);
  const double scale = small ? 0.6 : 1;
  addPlaneLines(cr, frame, planeLines(projection, greatCircleArc(from, bearing + 180, 0, 360 - arc, 1)));
  strokeCased(cr, pathCore * scale, pathEdge * scale, true);
  addPlaneLines(cr, frame, planeLines(projection, greatCircleArc(from, bearing, 0, arc, 1)));
  strokeCased(cr, pathCore * scale, pathEdge * scale, false);
}

// ---- marks ------------------------------------------------------------------

enum class Mark { station, destination, subsolar };

void drawMark(cairo_t* cr, Mark mark, double x, double y, double radius) {
  cairo_new_path(cr);
  switch (mark) {
    case Mark::station:
      cairo_arc(cr, x, y, radius, 0, 2 * pi);
      setColour(cr, stationColour);
      break;
    case Mark::destination:
      cairo_move_to(cr, x, y - radius * 1.3);
      cairo_line_to(cr, x + radius * 1.3, y);
      cairo_line_to(cr, x, y + radius * 1.3);
      cairo_line_to(cr, x - radius * 1.3, y);
      cairo_close_path(cr);
      setColour(cr, 0xFFFFFF);
      break;
    case Mark::subsolar:
      cairo_arc(cr, x, y, radius, 0, 2 * pi);
      setColour(cr, subsolarColour);
      break;
  }
  cairo_fill_preserve(cr);
  setColour(cr, 0x000000);
  cairo_set_line_width(cr, radius > 5 ? 2 : 1.2);
  cairo_stroke(cr);
  if (mark == Mark::subsolar) {
    // The sun's sign: a dot in the middle.
    cairo_arc(cr, x, y, radius / 3.5, 0, 2 * pi);
    setColour(cr, 0x000000);
    cairo_fill(cr);
  }
}

// A mark at a point of the map; on a plate carree one that reaches over an
// edge is drawn again at the other, so it is whole at both.
void drawMarkAt(cairo_t* cr, Mark mark, const MapFrame& frame, const Projection& projection, GeoPoint point,
                double radius) {
  const PicturePoint p = frame.pointOf(projection.forward(point));
  drawMark(cr, mark, p.x, p.y, radius);
  if (projection.kind() != Projection::Kind::plateCarree) return;
  const double reach = radius + 2;
  if (p.x - frame.area.x < reach) drawMark(cr, mark, p.x + frame.area.width, p.y, radius);
  if (frame.area.x + frame.area.width - p.x < reach) drawMark(cr, mark, p.x - frame.area.width, p.y, radius);
}

// ---- one map ------------------------------------------------------------------

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

void drawCells(cairo_t* cr, const MapRaster& raster, const MapFrame& first, const MapFrame& frame,
               const MufMap& map, int hour, std::optional<int> band, const sun::SunAtInstant& sun,
               unsigned threads) {
  const int x = static_cast<int>(frame.area.x);
  const int y = static_cast<int>(frame.area.y);
  const int width = static_cast<int>(std::ceil(frame.area.width));
  const int height = static_cast<int>(std::ceil(frame.area.height));
  Surface cells(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
  if (cairo_surface_status(cells.get()) != CAIRO_STATUS_SUCCESS) return;  // the context reports it
  cairo_surface_flush(cells.get());
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(cells.get()));
  const int stride = cairo_image_surface_get_stride(cells.get()) / 4;
  // Transparent beyond the rim, so the page shows there.
  std::fill(data, data + static_cast<std::size_t>(stride) * height, 0u);
  raster.paint(map, hour, band, &sun, PixelBuffer{data, stride, x, y}, x - static_cast<int>(first.area.x),
               y - static_cast<int>(first.area.y), threads);
  cairo_surface_mark_dirty(cells.get());
  cairo_set_source_surface(cr, cells.get(), x, y);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
}

void drawMap(Canvas& canvas, const MapFrame& frame, const Projection& projection, const MapDescription& description,
             const PlaneLines& coastlines, const sun::SunAtInstant& sun, bool small) {
  cairo_t* cr = canvas.cr();
  const sun::SolarPosition& position = sun.position();
  const GeoPoint subsolar = GeoPoint::fromEastLongitude(position.subsolarLatDeg, position.subsolarLonDeg);
  const bool round = projection.kind() == Projection::Kind::azimuthal;
  const bool path = description.path && !isAntipode(description.mapCase, *description.path);

  cairo_save(cr);
  clipToMap(cr, frame, projection);
  if (round) {
    drawRingLines(cr, frame, small);
  } else {
    drawGraticuleLines(cr, frame, projection);
  }
  drawCoastlines(cr, frame, coastlines, small);
  drawTerminator(cr, frame, projection, subsolar, small);
  if (path) drawPath(cr, frame, projection, description, small);
  cairo_restore(cr);

  // Words and marks over everything, whole even where they reach past an edge.
  if (round) {
    drawRim(canvas, frame, small);
    if (!small) drawRingLabels(canvas, frame, description);
  } else if (!small) {
    drawGraticuleLabels(canvas, frame, projection);
  }
  const double radius = small ? 4 : 7;
  drawMarkAt(cr, Mark::subsolar, frame, projection, subsolar, radius);
  if (path) {
    const GeoPoint to = destinationPoint(*description.path);
    drawMarkAt(cr, Mark::destination, frame, projection, to, radius * 0.8);
    if (!small) {
      // Beside the mark, to its right unless that runs off the map.
      const PicturePoint p = frame.pointOf(projection.forward(to));
      const bool right = p.x < frame.area.x + frame.area.width * 0.75;
      canvas.text(p.x + (right ? 12 : -12), p.y - 10, pathLabelText(description),
                  TextStyle{14, true, textColour, right ? Anchor::start : Anchor::end, true});
    }
  }
  drawMarkAt(cr, Mark::station, frame, projection, stationPoint(description.mapCase), radius);
}

// ---- title and legend -----------------------------------------------------

void drawTitle(Canvas& canvas, const PictureLayout& layout, const MapDescription& description,
               const PictureOptions& options) {
  cairo_t* cr = canvas.cr();
  setColour(cr, titleBarColour);
  cairo_rectangle(cr, layout.title.x, layout.title.y, layout.title.width, layout.title.height);
  cairo_fill(cr);
  const TextWidth width = [](const std::string& text, double size, bool bold, void* context) {
    return static_cast<const Canvas*>(context)->width(text, size, bold);
  };
  for (const TitleLine& line : titleLines(pictureTitle(description, options), pictureSubtitle(description, options),
                                          layout.width, width, &canvas)) {
    TextStyle style{line.size, line.bold, line.bold ? textColour : quietTextColour, Anchor::start, false};
    if (line.fitted) style.length = canvas.width(line.text, line.size, line.bold);
    canvas.text(titleMargin, line.baseline, line.text, style);
  }
}

// A swatch's pixels by the map's own rule, so that its land and its grey
// line look as they do on the map.
void fillSwatch(cairo_t* cr, const Rect& rect, unsigned colour, bool land, bool greyLine, bool night = false) {
  const int x0 = static_cast<int>(rect.x);
  const int y0 = static_cast<int>(rect.y);
  const int width = static_cast<int>(rect.width);
  const int height = static_cast<int>(rect.height);
  Surface swatch(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
  if (cairo_surface_status(swatch.get()) != CAIRO_STATUS_SUCCESS) return;
  cairo_surface_flush(swatch.get());
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(swatch.get()));
  const PixelBuffer pixels{data, cairo_image_surface_get_stride(swatch.get()) / 4, x0, y0};
  for (int y = y0; y < y0 + height; ++y) {
    for (int x = x0; x < x0 + width; ++x) pixels.at(x, y) = shownPixel(colour, land, greyLine, x, y, night);
  }
  cairo_surface_mark_dirty(swatch.get());
  cairo_set_source_surface(cr, swatch.get(), x0, y0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, x0, y0, width, height);
  cairo_fill(cr);
}

void outline(cairo_t* cr, const Rect& rect) {
  setColour(cr, 0x808080);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, rect.x - 0.5, rect.y - 0.5, rect.width + 1, rect.height + 1);
  cairo_stroke(cr);
}

void drawLegendMark(cairo_t* cr, const LegendItem& item) {
  const Rect& r = item.swatch;
  const double cx = r.x + r.width / 2;
  const double cy = r.y + r.height / 2;
  switch (item.mark) {
    case LegendMark::cell:
      fillSwatch(cr, seaHalf(r), item.colour, false, false);
      fillSwatch(cr, landHalf(r), item.colour, true, false);
      outline(cr, r);
      return;
    case LegendMark::greyLine:
      fillSwatch(cr, seaHalf(r), item.colour, false, true);
      fillSwatch(cr, landHalf(r), item.colour, true, true);
      outline(cr, r);
      return;
    case LegendMark::night:
      fillSwatch(cr, seaHalf(r), item.colour, false, false, true);
      fillSwatch(cr, landHalf(r), item.colour, true, false, true);
      outline(cr, r);
      return;
    case LegendMark::terminator:
      // As on the map: the line between the day above and the night below.
      fillSwatch(cr, Rect{r.x, r.y, r.width, r.height / 2}, item.colour, false, false);
      fillSwatch(cr, Rect{r.x, r.y + r.height / 2, r.width, r.height / 2}, item.colour, false, false, true);
      cairo_move_to(cr, r.x, cy);
      cairo_line_to(cr, r.x + r.width, cy);
      strokeCased(cr, terminatorCore, terminatorEdge, false, false, 1);
      return;
    case LegendMark::station: drawMark(cr, Mark::station, cx, cy, 7); return;
    case LegendMark::destination: drawMark(cr, Mark::destination, cx, cy, 5.6); return;
    case LegendMark::subsolar: drawMark(cr, Mark::subsolar, cx, cy, 7); return;
    case LegendMark::shortPath:
    case LegendMark::longPath: break;
  }
  cairo_move_to(cr, r.x, cy);
  cairo_line_to(cr, r.x + r.width, cy);
  strokeCased(cr, pathCore, pathEdge, item.mark == LegendMark::longPath);
}

void drawLegend(Canvas& canvas, const Legend& legend) {
  for (const LegendNote& note : legend.notes) {
    canvas.text(note.at.x, note.at.y, note.text,
                TextStyle{note.heading ? 15.0 : 13.0, false, note.heading ? textColour : quietTextColour,
                          Anchor::start, false});
  }
  for (const LegendItem& item : legend.items) {
    drawLegendMark(canvas.cr(), item);
    canvas.text(item.textAt.x, item.textAt.y, item.text, TextStyle{15, false, textColour, Anchor::start, false});
  }
}

void drawSheetLabel(Canvas& canvas, const MapFrame& frame, const MapDescription& description, int hour) {
  std::string text = hourText(hour);
  if (description.path && !isAntipode(description.mapCase, *description.path)) {
    const MapPath& path = *description.path;
    text += "   " + path.toText + " " +
            (path.muf ? mufFigure((*path.muf)[static_cast<std::size_t>(hour)]) + " MHz" : std::string("no value"));
  }
  canvas.text(frame.label.x + frame.label.width / 2, frame.label.y + 18, text,
              TextStyle{16, true, textColour, Anchor::middle, false});
}

// ---- the whole picture ------------------------------------------------------

void draw(Canvas& canvas, const PictureLayout& layout, const PictureOptions& options, const MufMap& map,
          const MapDescription& description, const World& world) {
  cairo_t* cr = canvas.cr();
  setColour(cr, pageColour);
  cairo_paint(cr);
  drawTitle(canvas, layout, description, options);

  const Projection projection = projectionOf(options.projection, description.mapCase);
  const MapRaster raster(projection, layout.maps.front(), map.grid, world.land, options.threads);
  const PlaneLines coastlines = planeCoastlines(projection, world, options.threads);
  for (std::size_t i = 0; i < layout.maps.size(); ++i) {
    const int hour = layout.sheet ? static_cast<int>(i) : options.hour.value_or(0);
    const sun::SunAtInstant sun(sunInstant(description, hour));
    const MapFrame& frame = layout.maps[i];
    drawCells(cr, raster, layout.maps.front(), frame, map, hour, options.band, sun, options.threads);
    drawMap(canvas, frame, projection, description, coastlines, sun, layout.sheet);
    if (layout.sheet) drawSheetLabel(canvas, frame, description, hour);
  }
  drawLegend(canvas, legendOf(layout, description, options));
}

// The colours the map and its legend are made of, which the PNG keeps exact.
std::vector<unsigned> exactColours() {
  std::vector<unsigned> colours(bandColours.begin(), bandColours.end());
  colours.insert(colours.end(), {belowBandsColour, noValueColour, stationColour, bandOpenColour, bandClosedColour,
                                 hatchInk, greyLineInk, nightInk, pageColour, titleBarColour, textColour, quietTextColour,
                                 subsolarColour, 0x000000, 0xFFFFFF});
  return colours;
}

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

std::optional<std::string> failure(cairo_status_t status) {
  if (status == CAIRO_STATUS_SUCCESS) return std::nullopt;
  return std::string(cairo_status_to_string(status));
}

// cairo's SVG with the words added: a title and a description first, for
// whoever cannot see the picture, and every label as text at the end.
std::string withWords(std::string svg, const std::string& texts, const std::string& title,
                      const std::string& description) {
  const std::size_t root = svg.find("<svg");
  const std::size_t rootEnd = root == std::string::npos ? root : svg.find('>', root);
  const std::size_t end = svg.rfind("</svg>");
  if (rootEnd == std::string::npos || end == std::string::npos || end < rootEnd) return svg;
  svg.insert(end, "<g font-family=\"DejaVu Sans, sans-serif\">\n" + texts + "</g>\n");
  svg.insert(rootEnd + 1, "\n<title>" + xmlEscaped(title) + "</title>\n<desc>" + xmlEscaped(description) + "</desc>");
  return svg;
}

// What the picture shows, in sentences.
std::string descriptionOf(const PictureLayout& layout, const MapDescription& description,
                          const PictureOptions& options) {
  const Legend legend = legendOf(layout, description, options);
  std::string text = pictureSubtitle(description, options) + ". " + legend.heading + ":";
  bool first = true;
  for (const LegendItem& item : legend.items) {
    if (item.mark != LegendMark::cell) continue;
    text += (first ? " " : ", ") + item.text;
    first = false;
  }
  text += ". Marked: the station";
  if (description.path && !isAntipode(description.mapCase, *description.path)) {
    text += ", the short path to " + description.path->toText + " (solid) and the long path (dashed)";
  }
  text += ", the terminator, the night side (dotted), the grey line and the point where the sun stands overhead.";
  for (const std::string& fact : legend.facts) text += " " + fact + ".";
  return text;
}

std::optional<std::string> drawTo(std::ostream& out, const PictureOptions& options, const MufMap& map,
                                  const MapDescription& description, const World& world) {
  const PictureLayout layout = pictureLayout(options.projection, !options.hour);
  const bool svg = options.format == PictureFormat::svg;
  std::string svgBytes;
  Surface surface(svg ? cairo_svg_surface_create_for_stream(appendToString, &svgBytes, layout.width, layout.height)
                      : cairo_image_surface_create(CAIRO_FORMAT_RGB24, layout.width, layout.height),
                  cairo_surface_destroy);
  if (auto error = failure(cairo_surface_status(surface.get()))) return error;
  // Pixels, as the PNG has: in points a viewer shows it a third larger.
  if (svg) cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
  std::string texts;
  {
    Context cr(cairo_create(surface.get()), cairo_destroy);
    Canvas canvas(cr.get(), svg);
    draw(canvas, layout, options, map, description, world);
    if (auto error = failure(cairo_status(cr.get()))) return error;
    texts = canvas.svgText();
  }
  if (!svg) {
    cairo_surface_flush(surface.get());
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    std::string why;
    if (!writePalettePng(out, pixels, layout.width, layout.height,
                         cairo_image_surface_get_stride(surface.get()) / 4, exactColours(), why)) {
      return out ? std::optional<std::string>(why) : std::nullopt;  // a failed write: the stream says so
    }
  }
  cairo_surface_finish(surface.get());
  if (auto error = failure(cairo_surface_status(surface.get()))) return error;
  if (svg) {
    out << withWords(std::move(svgBytes), texts, pictureTitle(description, options),
                     descriptionOf(layout, description, options));
  }
  out.flush();
  return std::nullopt;
}

}  // namespace

std::optional<std::string> writePicture(std::ostream& out, const PictureOptions& options, const MufMap& map,
                                        const MapDescription& description, const World& world) {
  auto error = drawTo(out, options, map, description, world);
  // The font caches (cairo's and fontconfig's) go with the picture, so that
  // a leak checker finds nothing left over; a run draws one picture.
  cairo_debug_reset_static_data();
  FcFini();
  return error;
}

}  // namespace quorvex::map
