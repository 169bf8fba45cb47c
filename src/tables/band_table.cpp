#include "tables/band_table.h"

#include <array>
#include <string_view>

#include "bands/band_colours.h"
#include "bands/palette.h"

namespace quorvex::tables {

namespace {

constexpr const char* degree = "\xc2\xb0";
constexpr const char* ellipsis = "\xe2\x80\xa6";

// A heading line cut to the table's width (a long callsign or label).
std::string fitted(const std::string& text) {
  if (characterCount(text) <= tableColumns) return text;
  std::string cut;
  std::size_t count = 0;
  for (const char c : text) {
    const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (starts && ++count == tableColumns) break;
    cut += c;
  }
  return cut + ellipsis;
}

std::string azimuthText(const std::optional<int>& azimuth) {
  return azimuth ? std::to_string(*azimuth) + degree : std::string("none");
}

std::string wayLine(const char* name, const WayRound& way) {
  return std::string(name) + padLeft(azimuthText(way.azimuthFromTransmitter), 5) + " at home, " +
         azimuthText(way.azimuthFromReceiver) + " at the far end; " + std::to_string(way.miles) +
         " mi, " + std::to_string(way.kilometres) + " km";
}

std::string reading(const char* verb, const ClockReading& r) {
  return std::string(verb) + " " + r.utc + " (" + r.local + ")";
}

// The hour's cell of one band, four characters under " 80m": its metres
// when open, "-" when not.
constexpr std::string_view closedCell = "  - ";
constexpr std::array<std::string_view, bandCount> openCells{" 80 ", " 60 ", " 40 ", " 30 ", " 20 ",
                                                             " 17 ", " 15 ", " 12 ", " 10 ", "  6 "};
static_assert(amateurBands[0].metres == 80 && amateurBands[bandCount - 1].metres == 6);

Look bandLook(int band, int colours) {
  Look look;
  if (colours > 0) {
    const TerminalLook terminal = terminalLook(CellBand{CellKind::band, band}, false, colours);
    look.background = terminal.background;
    look.foreground = terminal.foreground;
    look.reverse = terminal.reverse;
  }
  return look;
}

// " 05  20:00   26.9 ": the hour, the home clock and the figure, under
// "UTC  Local    MUF ".
std::string rowStart(int hour, std::string_view local, std::string_view figure) {
  std::string text{' ', static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ' ', ' '};
  text += local;
  text.append(local.size() < 5 ? 7 - local.size() : 2, ' ');
  text.append(figure.size() < 5 ? 5 - figure.size() : 0, ' ');
  text += figure;
  text += ' ';
  return text;
}

// A row's pieces: with colours each keeps its look; without, they are all
// plain and go straight into the one part of the line.
class RowPieces {
 public:
  explicit RowPieces(bool colour) : colour_(colour) { text_.reserve(tableColumns + 16); }
  void add(std::string_view text, const Look& look) {
    if (colour_) {
      line_.add(text, look);
    } else {
      text_ += text;
    }
  }
  StyledLine line() && { return colour_ ? std::move(line_) : StyledLine(std::move(text_)); }

 private:
  bool colour_;
  std::string text_;
  StyledLine line_;
};

const char* greyLineText(bool home, bool far) {
  return home && far ? "both" : home ? "home" : far ? "far" : "";
}

}  // namespace

std::string sunSentence(const SunAtEnd& sun) {
  switch (sun.kind) {
    case sun::SunDayKind::polarDay: return "polar day: the sun is up all day";
    case sun::SunDayKind::polarNight: return "polar night: the sun stays down all day";
    case sun::SunDayKind::risesOnly: return reading("rises", *sun.sunrise) + ", does not set";
    case sun::SunDayKind::setsOnly: return "does not rise, " + reading("sets", *sun.sunset);
    case sun::SunDayKind::risesAndSets: break;
  }
  return reading("rises", *sun.sunrise) + ", " + reading("sets", *sun.sunset);
}

std::vector<StyledLine> bandTable(const BandTableCase& table) {
  std::vector<StyledLine> lines;
  lines.reserve(hoursPerDay + 14);  // the heading's lines, at most 12, and the hours
  const auto say = [&](const std::string& text) { lines.emplace_back(fitted(text)); };
  say("Bands open hour by hour: " + table.path);
  say(table.caseText + "; local time " + table.zoneName);
  say(wayLine("Short path:", table.geometry.shortPath));
  say(wayLine("Long path: ", table.geometry.longPath));
  const char* sunNames[2] = {"Sun at home:    ", "Sun at far end: "};
  for (int end = 0; end < 2; ++end) {
    const std::string sentence = sunSentence(table.sun[static_cast<std::size_t>(end)]);
    const std::string line = sunNames[end] + sentence;
    const std::size_t sets = sentence.find(", sets");
    if (characterCount(line) <= tableColumns || sets == std::string::npos) {
      say(line);
    } else {  // times on other days: the sunset on a line of its own
      say(sunNames[end] + sentence.substr(0, sets + 1));
      say(std::string(16, ' ') + sentence.substr(sets + 2));
    }
  }
  say("MUF for the short path only. An open band shows its metres, a closed one \"-\".");
  say(std::string("Grey line: the sun within 6") + degree + " of the horizon at that end in the hour.");
  lines.emplace_back();

  StyledLine header("UTC  Local    MUF ");
  for (const Band& band : amateurBands) header.add(padLeft(std::to_string(band.metres) + "m", 4));
  header.add("  Grey line");
  if (table.currentHour) header.add("  Now");
  lines.push_back(header);

  std::array<Look, bandCount> bandLooks;
  for (int band = 0; band < bandCount; ++band) bandLooks[static_cast<std::size_t>(band)] = bandLook(band, table.colours);
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    const auto h = static_cast<std::size_t>(hour);
    const bool now = table.currentHour == hour;
    Look rowLook;
    rowLook.bold = now && table.colours > 0;
    RowPieces row(table.colours > 0);
    const std::string figure = mufFigure(table.muf[h]);
    row.add(rowStart(hour, table.localTimes[h], figure), rowLook);
    const int highest = highestBandOpenIn(figure).value_or(-1);
    for (int band = 0; band < bandCount; ++band) {
      const auto b = static_cast<std::size_t>(band);
      Look look = band > highest ? Look{} : bandLooks[b];
      look.bold = rowLook.bold;
      row.add(band > highest ? closedCell : openCells[b], look);
    }
    const char* grey = greyLineText(table.greyLine[0][h], table.greyLine[1][h]);
    row.add("  ", rowLook);
    Look greyLook = rowLook;
    if (*grey && table.colours > 0) greyLook.reverse = true;
    row.add(padRight(grey, 4), greyLook);
    if (now) row.add("       now", rowLook);
    lines.push_back(std::move(row).line());
  }
  return lines;
}

}  // namespace quorvex::tables
