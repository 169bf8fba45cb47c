#include "outputs/predict_output.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "case/locator.h"
#include "bands/amateur_bands.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/format.h"
#include "console/line_keyboard.h"
#include "console/screen.h"
#include "console/transcript.h"
#include "numeric/text.h"
#include "report/chart.h"
#include "report/screen_report.h"

namespace quorvex::outputs {

namespace {

// The report never reads the keyboard; should it ever, the input has ended.
class NoInput : public LineKeyboard {
 protected:
  std::optional<std::string> nextRawLine() override { return std::nullopt; }
};

nlohmann::ordered_json bearingJson(const GreatCircle& greatCircle) {
  nlohmann::ordered_json bearing;
  const PathKind kind = greatCircle.kind;
  bearing["kind"] = kind == PathKind::sameLocation ? "same_location"
                    : kind == PathKind::dueSouth   ? "due_south"
                    : kind == PathKind::dueNorth   ? "due_north"
                                                   : "general";
  if (kind == PathKind::general) {
    bearing["degrees"] = static_cast<long>(greatCircle.bearingDegrees);
    bearing["side"] = greatCircle.side == BearingSide::east ? "east" : "west";
  } else {
    bearing["degrees"] = nullptr;
    bearing["side"] = nullptr;
  }
  return bearing;
}

// The row's field without its leading blanks. A MUF of 99.95 or more
// overflows the field and the row shows "%100.0"; the figure is 100.0.
std::string mufText(Single muf) {
  const std::string field = formatUsing("##.#", muf);
  return field.substr(field.find_first_not_of(" %"));
}

nlohmann::ordered_json optionalInt(const std::optional<int>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace

std::string utf8Of(std::string_view pcText) {
  std::string text;
  for (char c : pcText) appendUtf8(text, cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return text;
}

nlohmann::ordered_json endJson(const std::string& label, const EarthPoint& point) {
  nlohmann::ordered_json end;
  end["label"] = utf8Of(label);
  end["lat"] = jsonNumber(point.latitude());
  const double lon = jsonLongitude(point.eastLongitude());
  if (lon == std::trunc(lon)) {
    end["lon"] = static_cast<long>(lon);
  } else {
    end["lon"] = lon;
  }
  end["locator"] = locatorOf(BasicEarthPoint<Extended>(point));
  return end;
}

nlohmann::ordered_json wayJson(const WayRound& way) {
  nlohmann::ordered_json json;
  json["azimuth_deg"] = optionalInt(way.azimuthFromTransmitter);
  json["back_azimuth_deg"] = optionalInt(way.azimuthFromReceiver);
  json["distance_mi"] = way.miles;
  json["distance_km"] = way.kilometres;
  return json;
}

nlohmann::ordered_json solarJson(const SolarFacts& solar) {
  nlohmann::ordered_json json;
  json["source"] = solar.source;
  json["month"] = solar.month;
  json["flux"] = solar.flux ? jsonNumber(*solar.flux) : nullptr;
  json["sunspot_number"] = jsonNumber(solar.sunspotNumber);
  return json;
}

std::string solarCsvFields(const SolarFacts& solar) {
  return solar.source + "," + solar.month + "," + (solar.flux ? shortestDecimal(*solar.flux) : "") + "," +
         shortestDecimal(solar.sunspotNumber);
}

nlohmann::ordered_json mufJson(Single muf) { return std::strtod(mufText(muf).c_str(), nullptr); }

std::string bandName(int band) { return std::to_string(amateurBands[static_cast<std::size_t>(band)].metres) + "m"; }

std::vector<std::string> csvColumns(bool batch) {
  std::vector<std::string> columns;
  if (batch) columns.push_back("case");
  // The first three as they have always been, so that scripts reading by
  // position go on working; the rest after them.
  for (const char* name : {"utc", "muf_mhz", "mark", "local_time"}) columns.push_back(name);
  for (std::size_t band = 0; band < amateurBands.size(); ++band) {
    columns.push_back("open_" + bandName(static_cast<int>(band)));
  }
  for (const char* name : {"solar_source", "solar_month", "flux", "sunspot_number"}) columns.push_back(name);
  return columns;
}

std::string csvHeader(bool batch) {
  std::string header;
  for (const std::string& column : csvColumns(batch)) header += (header.empty() ? "" : ",") + column;
  return header + "\r\n";
}

// The transcript with each cell's colours as ANSI sequences: light grey on
// black, the screen's usual colours, is the terminal's own default.
class ColourTranscript : public TranscriptDisplay {
 public:
  void rowLeaving(const Row& row) override {
    const auto plain = [](const Cell& c) { return c.foreground == 7 && c.background % 8 == 0; };
    int length = screenColumns;
    // Blanks at the end go, unless their background shows (the heading's band).
    while (length > 0 && row[static_cast<std::size_t>(length - 1)].character == ' ' &&
           row[static_cast<std::size_t>(length - 1)].background % 8 == 0) {
      --length;
    }
    std::string& text = coloured_;
    bool coloured = false;
    int lastForeground = -1, lastBackground = -1;
    for (int column = 0; column < length; ++column) {
      const Cell& cell = row[static_cast<std::size_t>(column)];
      if (cell.foreground != lastForeground || cell.background != lastBackground) {
        text += sequence(cell);
        coloured = !plain(cell);
        lastForeground = cell.foreground;
        lastBackground = cell.background;
      }
      appendUtf8(text, cp437ToUnicode(cell.character));
    }
    if (coloured) text += "\x1b[0m";
    text += '\n';
  }
  const std::string& coloured() const { return coloured_; }

 private:
  std::string coloured_;

  // The PC's colour numbers in ANSI's order (red and blue swapped, and
  // cyan and brown).
  static std::string sequence(const Cell& cell) {
    static constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int foreground = cell.foreground % 16;
    std::string code = "\x1b[0";
    if (cell.foreground >= 16) code += ";5";
    if (foreground != 7) code += ";" + std::to_string((foreground >= 8 ? 90 : 30) + ansi[foreground % 8]);
    if (cell.background % 8 != 0) code += ";" + std::to_string(40 + ansi[cell.background % 8]);
    return code + "m";
  }
};

std::string reportRows(const Case& c, const PathPrediction& prediction, PrinterDevice& printer, bool colour) {
  NoInput keyboard;
  ColourTranscript colourDisplay;
  TranscriptDisplay plainDisplay;
  TranscriptDisplay& display = colour ? colourDisplay : plainDisplay;
  Console console(keyboard, display, printer);
  display.attach(console.screen());
  printScreenReport(console, c, prediction);
  console.finish();
  return colour ? colourDisplay.coloured() : plainDisplay.text();
}

void appendCsvRows(std::string& out, const Case& pathCase, const Forecast& forecast, const CaseFacts& facts,
                   long caseNumber) {
  const PathPrediction& prediction = forecast.prediction;
  const std::string solar = solarCsvFields(facts.solar);
  for (std::size_t hour = 0; hour < prediction.muf.size(); ++hour) {
    if (caseNumber != 0) {
      out += std::to_string(caseNumber);
      out += ',';
    }
    const Single muf = prediction.muf[hour];
    out += std::to_string(hour);
    out += ',';
    out += mufText(muf);
    out += ',';
    out += hourMark(pathCase, muf);
    out += ',';
    out += facts.local->iso[hour];
    // The bands open are those up to the highest, by one reading of the figure.
    const int highest = forecast.highestBand(hour).value_or(-1);
    for (int band = 0; band < bandCount; ++band) out += band <= highest ? ",1" : ",0";
    out += ',';
    out += solar;
    out += "\r\n";
  }
}

nlohmann::ordered_json caseJson(const Case& c, const Forecast& forecast, const CaseFacts& facts) {
  const PathPrediction& prediction = forecast.prediction;
  nlohmann::ordered_json json;
  json["from"] = endJson(c.txLabel, c.transmitter);
  json["to"] = endJson(c.rxLabel, c.receiver);
  json["day"] = jsonNumber(c.day);
  json["month"] = jsonNumber(c.month);
  json["year"] = facts.date.year;
  json["sunspot_number"] = jsonNumber(c.sunspotNumber);
  json["flag_mhz"] = c.flagOn ? jsonNumber(c.flagFrequency) : nullptr;
  json["solar"] = solarJson(facts.solar);
  json["time_zone"] = facts.zoneName;
  nlohmann::ordered_json hours = nlohmann::ordered_json::array();
  for (std::size_t hour = 0; hour < prediction.muf.size(); ++hour) {
    const Single muf = prediction.muf[hour];
    nlohmann::ordered_json row;
    row["utc"] = hour;
    row["local_time"] = facts.local->iso[hour];
    row["muf_mhz"] = mufJson(muf);
    row["muf"] = jsonNumber(muf);
    row["mark"] = std::string(hourMark(c, muf));
    nlohmann::ordered_json open = nlohmann::ordered_json::array();
    const int highest = forecast.highestBand(hour).value_or(-1);
    for (int band = 0; band <= highest; ++band) open.push_back(bandName(band));
    row["bands_open"] = std::move(open);
    hours.push_back(std::move(row));
  }
  json["hours"] = std::move(hours);
  const GreatCircle& gc = *prediction.greatCircle;
  json["bearing"] = bearingJson(gc);
  const PathGeometry& geometry = *forecast.geometry();
  // The same location has no distance line; its distance is 0.
  json["distance_mi"] = geometry.shortPath.miles;
  json["distance_km"] = geometry.shortPath.kilometres;
  json["short_path"] = wayJson(geometry.shortPath);
  json["long_path"] = wayJson(geometry.longPath);
  return json;
}

std::string endName(const std::string& pcLabel, const EarthPoint& point) {
  return utf8Of(pcLabel) + " (" + locatorOf(BasicEarthPoint<Extended>(point)) + ")";
}

tables::BandTableCase bandTableCase(const Case& c, const Forecast& forecast, const CaseFacts& facts,
                                    const OutputClock& clock, int colours) {
  const PathPrediction& prediction = forecast.prediction;
  const zone::Zone& home = *clock.homeZone;
  const sun::SolarDay& sun = clock.solarDay(facts.date);
  tables::BandTableCase table;
  // "to Paris" reads on after "W1AW (FN42mm)"; "Receiver" needs its "to".
  const std::string receiver = utf8Of(c.rxLabel).rfind("to ", 0) == 0 ? "" : "to ";
  table.path = endName(c.txLabel, c.transmitter) + " " + receiver + endName(c.rxLabel, c.receiver);
  table.caseText = caseText(facts);
  table.zoneName = facts.zoneName;
  table.geometry = *forecast.geometry();
  const EndSun atHome = endSun(c.transmitter, sun, home);
  const EndSun far = endSun(c.receiver, sun, home);
  table.sun = {atHome.sun, far.sun};
  table.greyLine = {atHome.greyLine, far.greyLine};
  table.muf = prediction.muf;
  table.localTimes = facts.local->clock;
  table.currentHour = facts.currentHour;
  table.colours = colours;
  return table;
}

nlohmann::ordered_json jsonNumber(Single value) {
  // Whole numbers as integers (15, not 15.0); singles of 2^24 and more are
  // all whole, but only those below are certain to be written exactly.
  if (value == std::trunc(value) && std::fabs(value) < 16777216.0f) {
    return static_cast<long>(value);
  }
  return decimalValue(value);
}


}  // namespace quorvex::outputs
