/*
 * Turns a finished prediction into report rows, CSV lines or JSON. reportRows() runs the ordinary
 * screen report on a Console whose display records the rows, so the report needs no second version
 * for pipes. The CSV and JSON writers go through prediction.muf, where the index is the UTC hour,
 * and both take the rounded figure from mufText() so that they agree with each other. Labels are
 * held in the PC character set and become UTF-8 on their way into JSON.
 */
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

// JSON strings must be UTF-8, and nlohmann's dump() throws on other bytes. Where char is signed,
// bytes from 0x80 up are negative, hence the cast: 0x81, the ü of CP437, becomes the two bytes C3
// BC.
std::string utf8Of(std::string_view pcText) {
  std::string text;
  for (char c : pcText) appendUtf8(text, cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return text;
}

// ordered_json writes keys in the order they were first set, so moving these lines changes the
// output.
nlohmann::ordered_json endJson(const std::string& label, const EarthPoint& point) {
  nlohmann::ordered_json end;
  end["label"] = utf8Of(label);
  end["lat"] = jsonNumber(point.latitude());
  end["lon"] = jsonNumber(point.eastLongitude());
  end["locator"] = locatorOf(BasicEarthPoint<Extended>(point));
  return end;
}

nlohmann::ordered_json bearingJson(const GreatCircle& greatCircle) {
  nlohmann::ordered_json bearing;
  const PathKind kind = greatCircle.kind;
  bearing["kind"] = kind == PathKind::sameLocation ? "same_location"
                    : kind == PathKind::dueSouth   ? "due_south"
                    : kind == PathKind::dueNorth   ? "due_north"
                                                   : "general";
  // Only a general path has a bearing to give, cut to whole degrees and not rounded (53.9 gives
  // 53). The other kinds keep both keys with null, so a reader finds the same keys in every case.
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
  // Skipping the % as well as the blanks turns "%100.0" into "100.0", and " 9.5" into "9.5".
  return field.substr(field.find_first_not_of(" %"));
}

}  // namespace

// The transcript with each cell's colours as ANSI sequences: light grey on
// black, the screen's usual colours, is the terminal's own default.
class ColourTranscript : public TranscriptDisplay {
 public:
  void rowLeaving(const Row& row) override {
    // The remainder by 8 makes background 8 count as black, here and in sequence().
    const auto plain = [](const Cell& c) { return c.foreground == 7 && c.background % 8 == 0; };
    int length = screenColumns;
    // Blanks at the end go, unless their background shows (the heading's band).
    while (length > 0 && row[static_cast<std::size_t>(length - 1)].character == ' ' &&
           row[static_cast<std::size_t>(length - 1)].background % 8 == 0) {
      --length;
    }
    std::string& text = coloured_;
    // Remembers whether the last sequence left colours other than the default, which decides on
    // the reset at the row's end.
    bool coloured = false;
    // No cell has colour -1, so the first cell of a row writes its sequence even when it is plain;
    // after that only a change of colour does.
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
    // Without the reset the row's last colours would run on into whatever the terminal shows next.
    if (coloured) text += "\x1b[0m";
    text += '\n';
  }
  const std::string& coloured() const { return coloured_; }

 private:
  std::string coloured_;

  // The PC's colour numbers in ANSI's order (red and blue swapped, and
  // cyan and brown).
  static std::string sequence(const Cell& cell) {
    // Indexed by the PC's number: its red, 4, gives ANSI's 1, and its blue, 1, gives 4.
    static constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int foreground = cell.foreground % 16;
    // The leading 0 resets what the cell before had set, so a default foreground or a black
    // background can simply be left out.
    std::string code = "\x1b[0";
    // Foregrounds from 16 up are the blinking ones; 5 is ANSI's blink.
    if (cell.foreground >= 16) code += ";5";
    // Foreground 12 gives 90 + ansi[4] = 91, bright red, and foreground 4 gives 30 + 1 = 31.
    if (foreground != 7) code += ";" + std::to_string((foreground >= 8 ? 90 : 30) + ansi[foreground % 8]);
    if (cell.background % 8 != 0) code += ";" + std::to_string(40 + ansi[cell.background % 8]);
    return code + "m";
  }
};

std::string reportRows(const ProgramState& state, const PathPrediction& prediction,
                       PrinterDevice& printer, bool colour) {
  NoInput keyboard;
  ColourTranscript colourDisplay;
  TranscriptDisplay plainDisplay;
  // Both displays exist, but only the chosen one is attached to the console, and the same one must
  // be read at the end.
  TranscriptDisplay& display = colour ? colourDisplay : plainDisplay;
  Console console(keyboard, display, printer);
  // The console needs the display to be built and the display needs the console's screen, so it is
  // attached afterwards but before anything is printed.
  display.attach(console.screen());
  printScreenReport(console, state, prediction);
  console.finish();
  return colour ? colourDisplay.coloured() : plainDisplay.text();
}

void appendCsvRows(std::string& out, const PathCase& pathCase, const PathPrediction& prediction,
                   long caseNumber) {
  for (std::size_t hour = 0; hour < prediction.muf.size(); ++hour) {
    // Case 3 with 9.5 at 14 hours starts its row "3,14,9.5,"; with case number 0 the row starts at
    // "14,".
    if (caseNumber != 0) {
      out += std::to_string(caseNumber);
      out += ',';
    }
    const Single muf = prediction.muf[hour];
    out += std::to_string(hour);
    out += ',';
    out += mufText(muf);
    out += ',';
    // hourMark() gets the full figure, not the rounded text beside it.
    out += hourMark(pathCase, muf);
    out += "\r\n";
  }
}

nlohmann::ordered_json caseJson(const PathCase& c, const PathPrediction& prediction) {
  nlohmann::ordered_json json;
  json["from"] = endJson(c.txLabel, c.transmitter);
  json["to"] = endJson(c.rxLabel, c.receiver);
  json["day"] = jsonNumber(c.day);
  json["month"] = jsonNumber(c.month);
  json["sunspot_number"] = jsonNumber(c.sunspotNumber);
  json["flag_mhz"] = c.flagOn ? jsonNumber(c.flagFrequency) : nullptr;
  nlohmann::ordered_json hours = nlohmann::ordered_json::array();
  for (std::size_t hour = 0; hour < prediction.muf.size(); ++hour) {
    const Single muf = prediction.muf[hour];
    nlohmann::ordered_json row;
    row["utc"] = hour;
    // The rounded text read back as a number, so it equals the CSV's figure; "muf" below carries
    // the unrounded single.
    row["muf_mhz"] = std::strtod(mufText(muf).c_str(), nullptr);
    row["muf"] = jsonNumber(muf);
    row["mark"] = std::string(hourMark(c, muf));
    hours.push_back(std::move(row));
  }
  json["hours"] = std::move(hours);
  // Dereferenced without a check: the prediction must have got as far as its great circle.
  const GreatCircle& gc = *prediction.greatCircle;
  json["bearing"] = bearingJson(gc);
  // The same location has no distance line; its distance is 0.
  const long miles = gc.kind == PathKind::sameLocation ? 0 : static_cast<long>(gc.distanceMiles);
  json["distance_mi"] = miles;
  // Kilometres come from the miles already cut to a whole number: 3441.8 becomes 3441, then
  // 5537.75 and so 5538, where the uncut distance would give 5539.
  json["distance_km"] = std::lround(static_cast<double>(miles) * 1.609344);
  return json;
}

nlohmann::ordered_json jsonNumber(Single value) {
  // Whole numbers as integers (15, not 15.0); singles of 2^24 and more are
  // all whole, but only those below are certain to be written exactly.
  if (value == std::trunc(value) && std::fabs(value) < 16777216.0f) {
    return static_cast<long>(value);
  }
  // Merely widened to double, a single 0.1 would be written as 0.10000000149011612.
  return decimalValue(value);
}

nlohmann::ordered_json solarJson(const DateAndActivity& dateAndActivity) {
  const ActivitySource& source = dateAndActivity.source;
  const SolarActivity& activity = dateAndActivity.activity;
  nlohmann::ordered_json solar;
  solar["source"] = sourceName(source.kind);
  // A year of 0 stands for no month. The explicit ordered_json makes both branches JSON, so
  // nullptr becomes null and is not taken for a character pointer.
  solar["month"] = source.month.year > 0 ? nlohmann::ordered_json(solar::monthText(source.month)) : nullptr;
  solar["flux"] = activity.solarFlux ? jsonNumber(*activity.solarFlux) : nullptr;
  solar["sunspot_number"] = jsonNumber(activity.sunspotNumber);
  return solar;
}

}  // namespace quorvex::cli
