// Where everything of a map picture goes, worked out without drawing: the
// picture's size, the title, each map's place and scale (one, or the 24
// hours of a day on a sheet of 6 x 4), and the legend's entries with their
// swatches. The picture module draws what this lays out; tests find each
// point's pixel and each legend swatch here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bands/band_colours.h"
#include "bands/palette.h"
#include "map/map_text.h"
#include "map/projection.h"

namespace quorvex::map {

enum class PictureFormat { png, svg };

// The mark where the sun stands overhead: a violet far (CIE76 20 and more)
// from every colour of the palette, the single band's three states
// included, by day and by night, for every eye; ringed in black.
inline constexpr unsigned subsolarColour = 0x7000F8;

// What a picture shows: its format, its projection, every band or one
// (an index of the bands), and one hour or the day's 24 on one sheet.
struct PictureOptions {
  PictureFormat format = PictureFormat::png;
  Projection::Kind projection = Projection::Kind::azimuthal;
  std::optional<int> band;
  std::optional<int> hour;  // nothing: the sheet of 24 hours
  unsigned threads = 1;     // the map's, which paint its pixels
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct PicturePoint {
  double x = 0;
  double y = 0;
};

// One map in the picture: the plane scaled by `scale` pixels to the degree,
// its (0, 0) at (left, top).
struct MapFrame {
  double left = 0;
  double top = 0;
  double scale = 1;
  Rect area;         // the plane's width x height in pixels
  Rect label;        // a sheet's small map: the line above it for its hour
  PicturePoint pointOf(PlanePoint place) const { return {left + place.x * scale, top + place.y * scale}; }
  // The place of the plane at the centre of the pixel (x, y).
  PlanePoint placeOfPixel(int x, int y) const { return {(x + 0.5 - left) / scale, (y + 0.5 - top) / scale}; }
};

inline constexpr int sheetColumns = 6;
inline constexpr int sheetRows = 4;
inline constexpr int widestSheet = 4000;

struct PictureLayout {
  int width = 0;
  int height = 0;
  Rect title;
  std::vector<MapFrame> maps;  // maps[0]; on a sheet maps[h] shows hour h
  Rect legend;
  int legendColumns = 1;
  bool sheet = false;
};

PictureLayout pictureLayout(Projection::Kind projection, bool sheet);

// The picture's projection: an azimuthal one centred on the station.
Projection projectionOf(Projection::Kind kind, const Case& mapCase);

// The legend: a heading, then entries in the layout's columns, then notes.
enum class LegendMark {
  cell,         // a swatch: sea on its left half, land (hatched) on its right
  station,
  destination,
  shortPath,
  longPath,
  terminator,   // over a band's colour by day above it and by night below
  night,
  greyLine,
  subsolar,
};
struct LegendItem {
  LegendMark mark = LegendMark::cell;
  unsigned colour = 0;   // a cell's sea colour; the colour the grey line is shown on
  std::string text;
  Rect swatch;           // where the mark or swatch is drawn
  PicturePoint textAt;   // the text's baseline start
};
struct LegendNote {
  std::string text;
  PicturePoint at;
  bool heading = false;  // a line of the heading, larger
};
struct Legend {
  std::string heading;             // "Highest band the MUF reaches; ..."
  std::vector<std::string> facts;  // the sun's date, the rings, as sentences
  std::vector<LegendItem> items;
  std::vector<LegendNote> notes;   // the heading and the facts as placed, perhaps wrapped
};
// The swatch's halves.
Rect seaHalf(const Rect& swatch);
Rect landHalf(const Rect& swatch);

Legend legendOf(const PictureLayout& layout, const MapDescription& description, const PictureOptions& options);

// The picture's title line and the line under it.
std::string pictureTitle(const MapDescription& description, const PictureOptions& options);
std::string pictureSubtitle(const MapDescription& description, const PictureOptions& options);

// The title bar's lines as drawn: the title at 24 pixels on one line when
// it fits the picture's width; else smaller, down to 18; else on two
// lines broken between its parts (at a double blank, else a blank), as
// large as both fit, up to 18; and the subtitle under it, smaller where it
// must be. The words stay whole and as typed. `width` measures a text at a
// font size in pixels, bold or not (the drawing's fonts).
struct TitleLine {
  std::string text;
  double size = 0;
  double baseline = 0;
  bool bold = false;
  bool fitted = false;  // smaller or broken to fit
};
inline constexpr double titleMargin = 16;
using TextWidth = double (*)(const std::string& text, double size, bool bold, void* context);
std::vector<TitleLine> titleLines(const std::string& title, const std::string& subtitle, double pictureWidth,
                                  TextWidth width, void* context);

// The bearing from the station the rings' distances are written on:
// halfway between two spokes, 15 degrees unless the path (either way
// round, the destination with it) runs within 45 degrees of that; then the
// one farthest from both.
double ringLabelBearing(const MapDescription& description);

// Distance rings every this many kilometres, inside the rim.
inline constexpr double ringKilometres = 2500;
// Bearing spokes every this many degrees.
inline constexpr int spokeDegrees = 30;

}  // namespace quorvex::map
