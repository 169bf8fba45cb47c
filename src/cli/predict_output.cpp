#include "cli/predict_output.h"

#include <cmath>
#include <cstdlib>

#include "cli/locator.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/format.h"
#include "console/line_keyboard.h"
#include "console/screen.h"
#include "console/transcript.h"
#include "model/great_circle.h"
#include "model/muf_model.h"
#include "numeric/text.h"
#include "report/chart.h"
#include "report/screen_report.h"

namespace quorvex::cli {

namespace {

// The report never reads the keyboard; should it ever, the input has ended.
class NoInput : public LineKeyboard {
 protected:
  std::optional<std::string> nextRawLine() override { return std::nullopt; }
};

std::string utf8Of(std::string_view pcText) {
  std::string text;
  for (char c : pcText) appendUtf8(text, cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return text;
}

nlohmann::ordered_json endJson(const std::string& label, const EarthPoint& point) {
  nlohmann::ordered_json end;
  end["label"] = utf8Of(label);
  end["lat"] = jsonNumber(point.latitude());
  end["lon"] = jsonNumber(point.eastLongitude());
  end["locator"] = locatorOf(BasicEarthPoint<Extended>(point));
  return end;
}

nlohmann::ordered_json bearingJson(const GreatCircleResult& result) {
  nlohmann::ordered_json bearing;
  const PathKind kind = result.pathKind;
  bearing["kind"] = kind == PathKind::sameLocation ? "same_location"
                    : kind == PathKind::dueSouth   ? "due_south"
                    : kind == PathKind::dueNorth   ? "due_north"
                                                   : "general";
  if (kind == PathKind::general) {
    bearing["degrees"] = static_cast<long>(result.bearingDegrees);
    bearing["side"] = result.bearingSide.rfind("east", 0) == 0 ? "east" : "west";
  } else {
    bearing["degrees"] = nullptr;
    bearing["side"] = nullptr;
  }
  return bearing;
}

}  // namespace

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

std::string reportRows(ProgramState& state, PrinterDevice& printer, bool colour) {
  NoInput keyboard;
  ColourTranscript colourDisplay;
  TranscriptDisplay plainDisplay;
  TranscriptDisplay& display = colour ? colourDisplay : plainDisplay;
  Console console(keyboard, display, printer);
  display.attach(console.screen());
  printScreenReport(console, state);
  console.finish();
  return colour ? colourDisplay.coloured() : plainDisplay.text();
}

Figures computeFigures(const ProgramState& state) {
  Figures figures;
  figures.inDegrees = state.pathCase;
  PathCase c = state.pathCase;
  convertToRadians(c, state.constants);
  const HourlyMufModel model(c, state.constants);
  std::size_t row = 0;
  for (Single hour = 0; hour <= 23; hour = store(static_cast<Extended>(hour) + 1)) {
    HourFigure& figure = figures.hours[row++];
    figure.muf = model.mufAt(hour);
    figure.mark = hourMark(c, figure.muf).front();
    // The row's field without its leading blanks. A MUF of 99.95 or more
    // overflows the field and the row shows "%100.0"; the figure is 100.0.
    const std::string field = formatUsing("##.#", figure.muf);
    figure.mufText = field.substr(field.find_first_not_of(" %"));
  }
  computeGreatCircle(c, state.constants, figures.greatCircle);
  return figures;
}

void appendCsvRows(std::string& out, const Figures& figures, long caseNumber) {
  for (std::size_t hour = 0; hour < figures.hours.size(); ++hour) {
    if (caseNumber != 0) {
      out += std::to_string(caseNumber);
      out += ',';
    }
    out += std::to_string(hour);
    out += ',';
    out += figures.hours[hour].mufText;
    out += ',';
    out += figures.hours[hour].mark;
    out += "\r\n";
  }
}

nlohmann::ordered_json caseJson(const Figures& figures) {
  const PathCase& c = figures.inDegrees;
  nlohmann::ordered_json json;
  json["from"] = endJson(c.txLabel, EarthPoint::fromWestLongitude(c.txLat, c.txLon));
  json["to"] = endJson(c.rxLabel, EarthPoint::fromWestLongitude(c.rxLat, c.rxLon));
  json["day"] = jsonNumber(c.day);
  json["month"] = jsonNumber(c.month);
  json["sunspot_number"] = jsonNumber(c.sunspotNumber);
  json["flag_mhz"] = c.flagOn ? jsonNumber(c.flagFrequency) : nullptr;
  nlohmann::ordered_json hours = nlohmann::ordered_json::array();
  for (std::size_t hour = 0; hour < figures.hours.size(); ++hour) {
    const HourFigure& figure = figures.hours[hour];
    nlohmann::ordered_json row;
    row["utc"] = hour;
    row["muf_mhz"] = std::strtod(figure.mufText.c_str(), nullptr);
    row["muf"] = jsonNumber(figure.muf);
    row["mark"] = std::string(1, figure.mark);
    hours.push_back(std::move(row));
  }
  json["hours"] = std::move(hours);
  const GreatCircleResult& gc = figures.greatCircle;
  json["bearing"] = bearingJson(gc);
  // The same location has no distance line; its distance is 0.
  const long miles = gc.pathKind == PathKind::sameLocation
                         ? 0
                         : static_cast<long>(gc.distanceMiles);
  json["distance_mi"] = miles;
  json["distance_km"] = std::lround(static_cast<double>(miles) * 1.609344);
  return json;
}

nlohmann::ordered_json jsonNumber(Single value) {
  // Whole numbers as integers (15, not 15.0); singles of 2^24 and more are
  // all whole, but only those below are certain to be written exactly.
  if (value == std::trunc(value) && std::fabs(value) < 16777216.0f) {
    return static_cast<long>(value);
  }
  return decimalValue(value);
}

}  // namespace quorvex::cli
