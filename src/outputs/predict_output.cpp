/*
 * Turns one forecast case into what the program writes: CSV rows, a JSON object, the screen report
 * as text, and the contents of the band table. applyMeasuredMuf comes before the writers, because
 * it stores the ionosonde's check in the facts and may change the forecast's figure for the
 * current hour, which they then read. The case's JSON is streamed through JsonText, while the
 * functions returning ordered_json build matching members for documents made as a whole. Lines and
 * columns are paired by position, so a change to one side needs the same change to the other.
 */
#include "outputs/predict_output.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "case/locator.h"
#include "outputs/json_text.h"
#include "forecast/model_limits.h"
#include "outputs/plan_output.h"
#include "bands/amateur_bands.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/format.h"
#include "console/line_keyboard.h"
#include "console/screen.h"
#include "console/transcript.h"
#include "forecast/now_line.h"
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

void writeBearing(JsonText& json, const GreatCircle& greatCircle) {
  const PathKind kind = greatCircle.kind;
  json.beginObject().key("kind").string(kind == PathKind::sameLocation ? "same_location"
                                        : kind == PathKind::dueSouth   ? "due_south"
                                        : kind == PathKind::dueNorth   ? "due_north"
                                                                       : "general");
  // A bearing in degrees and its side are given just for the general case. The other kinds keep
  // both members as null, so that a reader finds the same keys on any path.
  if (kind == PathKind::general) {
    json.key("degrees").integer(static_cast<long>(greatCircle.bearingDegrees));
    json.key("side").string(greatCircle.side == BearingSide::east ? "east" : "west");
  } else {
    json.key("degrees").null().key("side").null();
  }
  json.endObject();
}

// The row's field without its leading blanks. A MUF of 99.95 or more
// overflows the field and the row shows "%100.0"; the figure is 100.0.
std::string mufText(Single muf) {
  // The field is padded on the left, so a figure of one digit before the point such as " 7.2"
  // becomes "7.2". Skipping the percent sign in the same search turns "%100.0" into "100.0".
  const std::string field = formatUsing("##.#", muf);
  return field.substr(field.find_first_not_of(" %"));
}

// Writes a value and no key, so the caller must have written the key just before.
void writeOptional(JsonText& json, const std::optional<int>& value) {
  if (value) {
    json.integer(*value);
  } else {
    json.null();
  }
}

// Whole numbers as integers (15, not 15.0); singles of 2^24 and more are
// all whole, but only those below are certain to be written exactly.
bool wholeInJson(Single value) { return value == std::trunc(value) && std::fabs(value) < 16777216.0f; }

void writeSingle(JsonText& json, Single value) {
  if (wholeInJson(value)) {
    // The cast cannot overflow, as wholeInJson has limited the value to less than 2^24 in size.
    json.integer(static_cast<long>(value));
  } else {
    json.number(decimalValue(value));
  }
}

nlohmann::ordered_json optionalInt(const std::optional<int>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace

// A byte beyond ASCII becomes more than one byte of UTF-8, so the reserve is a first estimate and
// the string may still grow. The cast to an unsigned byte matters because a plain char can be
// negative, and such a byte would not be the character's code.
std::string utf8Of(std::string_view pcText) {
  std::string text;
  text.reserve(pcText.size());
  for (char c : pcText) appendUtf8(text, cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return text;
}

namespace {

// The entity's members of an end, each null when the end is not one.
void writeEntity(JsonText& json, const std::optional<EntityEnd>& end) {
  // The five members are written as null, not left out, so the object has the same keys with or
  // without an entity. The names must stay in step with those written below and in addEntityJson.
  if (!end) {
    for (const char* name : {"entity", "prefix", "cq_zone", "itu_zone", "continent"}) json.key(name).null();
    return;
  }
  json.key("entity").string(end->entity.name).key("prefix").string(end->entity.primaryPrefix);
  json.key("cq_zone").integer(end->facts.cqZone).key("itu_zone").integer(end->facts.ituZone);
  json.key("continent").string(dxcc::continentCode(end->facts.continent));
}

// "36.40N 138.38E": the file's two decimals.
std::string degreesText(const EarthPoint& point) {
  char text[48];
  const double latitude = point.latitude();
  const double longitude = point.eastLongitude();
  // The sign moves into the letter, so -33.87 and 151.21 give "33.87S 151.21E". Zero counts as
  // north and east.
  std::snprintf(text, sizeof text, "%.2f%c %.2f%c", std::fabs(latitude), latitude < 0 ? 'S' : 'N',
                std::fabs(longitude), longitude < 0 ? 'W' : 'E');
  return text;
}

void writeEnd(JsonText& json, const std::string& label, const EarthPoint& point,
              const std::optional<EntityEnd>& entity) {
  json.beginObject().key("label").string(utf8Of(label)).key("lat");
  writeSingle(json, point.latitude());
  const double lon = jsonLongitude(point.eastLongitude());
  json.key("lon");
  // The longitude is a double once jsonLongitude has brought it into range, so writeSingle cannot
  // take it and the whole-number test is made here. A longitude of 200 is written as -160, and
  // 200.3 as -159.7.
  if (lon == std::trunc(lon)) {
    json.integer(static_cast<long>(lon));
  } else {
    json.number(lon);
  }
  json.key("locator").string(locatorOf(BasicEarthPoint<Extended>(point)));
  writeEntity(json, entity);
  json.endObject();
}

void writeWay(JsonText& json, const WayRound& way) {
  json.beginObject().key("azimuth_deg");
  writeOptional(json, way.azimuthFromTransmitter);
  json.key("back_azimuth_deg");
  writeOptional(json, way.azimuthFromReceiver);
  json.key("distance_mi").integer(way.miles).key("distance_km").integer(way.kilometres).endObject();
}

// The flux is null when there is none, but the time is left out altogether. solarJson keeps to the
// same rule and the same order.
void writeSolar(JsonText& json, const SolarFacts& solar) {
  json.beginObject().key("source").string(solar.source).key("month").string(solar.month).key("flux");
  if (solar.flux) {
    writeSingle(json, *solar.flux);
  } else {
    json.null();
  }
  json.key("sunspot_number");
  writeSingle(json, solar.sunspotNumber);
  if (solar.time) json.key("time").string(skyTimeText(*solar.time));
  json.endObject();
}

}  // namespace

// The documents of the same three for plan, which builds its whole
// output as one; a test holds them to the bytes above.
std::string takenAsLine(const EntityEnd& end) {
  // An end given by its entity's name shows the word as typed, by way of echoed; any other shows
  // what givenCall makes of it. The arrow is followed by what the country file supplied: name,
  // prefix, zones, continent and position.
  const std::string given =
      end.given == EntityEnd::Given::name ? echoed(end.word) : givenCall(end);
  return given + " \u2192 " + end.entity.name + " (" + end.entity.primaryPrefix + "), CQ " +
         std::to_string(end.facts.cqZone) + ", ITU " + std::to_string(end.facts.ituZone) + ", " +
         std::string(dxcc::continentCode(end.facts.continent)) + ", " + degreesText(end.facts.position);
}

// The transmitter's line comes before the receiver's. An end without an entity adds no line, so
// the result may be empty.
std::vector<std::string> takenAsLines(const Case& c) {
  std::vector<std::string> lines;
  if (c.transmitterEntity) lines.push_back(takenAsLine(*c.transmitterEntity));
  if (c.receiverEntity) lines.push_back(takenAsLine(*c.receiverEntity));
  return lines;
}

// The prefix "to" gives to_entity, to_prefix and so on, in the order entityCsvFields writes the
// values.
std::vector<std::string> entityCsvColumns(std::string_view end) {
  std::vector<std::string> columns;
  for (const char* name : {"_entity", "_prefix", "_cq_zone", "_itu_zone", "_continent"}) {
    columns.push_back(std::string(end) + name);
  }
  return columns;
}

std::string entityCsvFields(const std::optional<EntityEnd>& end) {
  // Four commas separate five empty fields, so the columns after them keep their places.
  if (!end) return ",,,,";
  return csvField(end->entity.name) + "," + csvField(end->entity.primaryPrefix) + "," +
         std::to_string(end->facts.cqZone) + "," + std::to_string(end->facts.ituZone) + "," +
         std::string(dxcc::continentCode(end->facts.continent));
}

// The members are added after those already in the object, as an ordered_json keeps the order of
// insertion. endJson relies on this to place them after the locator.
void addEntityJson(nlohmann::ordered_json& json, const std::optional<EntityEnd>& end) {
  json["entity"] = end ? nlohmann::ordered_json(end->entity.name) : nullptr;
  json["prefix"] = end ? nlohmann::ordered_json(end->entity.primaryPrefix) : nullptr;
  json["cq_zone"] = end ? nlohmann::ordered_json(end->facts.cqZone) : nullptr;
  json["itu_zone"] = end ? nlohmann::ordered_json(end->facts.ituZone) : nullptr;
  json["continent"] = end ? nlohmann::ordered_json(std::string(dxcc::continentCode(end->facts.continent))) : nullptr;
}

// Must give the same members, order and number forms as writeEnd, which writes an end straight
// into the text.
nlohmann::ordered_json endJson(const std::string& label, const EarthPoint& point,
                               const std::optional<EntityEnd>& entity) {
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
  addEntityJson(end, entity);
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
  if (solar.time) json["time"] = skyTimeText(*solar.time);
  return json;
}

// Gives five fields whatever is known: a missing flux or time leaves its field empty but keeps the
// comma.
std::string solarCsvFields(const SolarFacts& solar) {
  return solar.source + "," + solar.month + "," + (solar.flux ? shortestDecimal(*solar.flux) : "") + "," +
         shortestDecimal(solar.sunspotNumber) + "," + (solar.time ? skyTimeText(*solar.time) : "");
}

namespace {

// Rounds to two decimals: a Kp of 4.6667 becomes 466.67, then 467, then 4.67.
double kpJson(const sky::KpReading& kp) { return std::round(kp.kp() * 100) / 100; }

void writeStorm(JsonText& json, const sky::PathStorm& storm) {
  json.beginObject().key("kp").number(kpJson(storm.kp)).key("time").string(skyTimeText(storm.kp.time));
  json.key("storm").boolean(storm.storm).key("highest_geomagnetic_latitude_deg");
  writeSingle(json, storm.highestLatitude);
  json.key("disturbed").boolean(storm.disturbed).endObject();
}

}  // namespace

// With `path` false, the latitude and the disturbed flag are left out, for a place in a document
// that speaks of no single path. With it true, the members are those of writeStorm.
nlohmann::ordered_json stormJson(const sky::PathStorm& storm, bool path) {
  nlohmann::ordered_json json;
  json["kp"] = kpJson(storm.kp);
  json["time"] = skyTimeText(storm.kp.time);
  json["storm"] = storm.storm;
  if (path) {
    json["highest_geomagnetic_latitude_deg"] = jsonNumber(storm.highestLatitude);
    json["disturbed"] = storm.disturbed;
  }
  return json;
}

// Begins with its own comma, so it can be appended directly to solarCsvFields. Three commas alone
// therefore stand for three empty fields, with no separator yet for what follows.
std::string stormCsvFields(const std::optional<sky::PathStorm>& storm) {
  if (!storm) return ",,,";
  return "," + sky::kpText(storm->kp) + "," + skyTimeText(storm->kp.time) + "," + (storm->disturbed ? "1" : "0");
}

void applyMeasuredMuf(CaseFacts& facts, Forecast& forecast, const Case& c, const ModelConstants& constants,
                      bool nowcast) {
  // No current hour means that the case's date is not today, so a measurement of now has nothing
  // to say of it, and `measured` stays empty.
  if (!facts.currentHour) return;
  facts.measured = measuredMufOf(c, constants);
  // The check is kept in the facts even without `nowcast`, so that the outputs can show it. The
  // forecast is changed only when the check is for the current hour, as the ratio is applied to
  // that hour alone.
  if (!nowcast || !facts.measured || facts.measured->hour != *facts.currentHour) return;
  const MeasuredMufCheck& check = *facts.measured;
  // With no station near enough to use, or no ratio for it, the model's figure stands and
  // nowcastModelFigure stays empty, which tells the writers that no now-cast was made.
  if (!check.nearest || !check.nearest->ratio) return;
  Single& figure = forecast.prediction.muf[static_cast<std::size_t>(check.hour)];
  // Saved before the figure is overwritten. With a model figure of 20 MHz and a ratio of 1.1, the
  // forecast then holds 22 and the facts hold 20. A second call on the same forecast would apply
  // the ratio again and save 22 as the model's figure.
  facts.nowcastModelFigure = figure;
  figure = store(static_cast<Extended>(figure) * static_cast<Extended>(*check.nearest->ratio));
}

nlohmann::ordered_json ionosondeJson(const MeasuredMufCheck& check) {
  nlohmann::ordered_json json;
  json["source"] = std::string(measuredMufSource);
  json["utc"] = check.hour;
  if (!check.nearest) {
    // Without a station the object holds just the source, the hour, this null and the text; the
    // members from code to ratio are absent, not null.
    json["station"] = nullptr;
  } else {
    const MeasuredMuf& m = *check.nearest;
    json["station"] = m.name;
    json["code"] = m.code;
    json["distance_km"] = std::lround(m.distanceKm);
    json["time"] = skyTimeText(m.time);
    json["age_min"] = m.age.count();
    json["muf3000_measured_mhz"] = m.measured;
    json["muf3000_predicted_mhz"] = m.predicted ? nlohmann::ordered_json(mufJson(*m.predicted)) : nullptr;
    // Rounded to three decimals for the reader, so 1.0666 shows as 1.067. applyMeasuredMuf
    // multiplies by the ratio unrounded, so the shown figures need not multiply out exactly.
    json["ratio"] = m.ratio ? nlohmann::ordered_json(std::round(*m.ratio * 1000) / 1000) : nullptr;
  }
  json["text"] = measuredMufSentence(check);
  return json;
}

std::vector<std::string> ionosondeLines(const MeasuredMufCheck& check, std::string_view indent) {
  const std::string sentence = measuredMufSentence(check) + " (GIRO)";
  const std::string line = std::string(indent) + "Ionosonde: " + sentence;
  const std::size_t ago = sentence.find(" ago: ");
  // One line when it fits the table's width, or when the sentence has no place to break.
  if (line.size() <= tables::tableColumns || ago == std::string::npos) return {line};
  // The first line keeps the colon and the second starts after the blank. In "x ago: y" the match
  // is at 1, so the first part is the 6 characters "x ago:" and the second starts at 7 with "y".
  // The second line is set in by two more blanks and is not measured against the width.
  return {std::string(indent) + "Ionosonde: " + sentence.substr(0, ago + 5),
          std::string(indent) + "  " + sentence.substr(ago + 6)};
}

double mufJson(Single muf) {
  // Below 99.95 the figure fits the report's field, whose digits mufFigure
  // gives without formatUsing's general text work.
  const std::string figure = muf >= 0 && muf < 99.95f ? mufFigure(muf) : mufText(muf);
  double value = 0;
  // Reading the printed digits back makes the JSON number agree with the figure in the tables and
  // CSV. The parse gives the double nearest to that decimal, which is written again with the same
  // digits. Should no number be read, the value stays 0.
  std::from_chars(figure.data(), figure.data() + figure.size(), value);
  return value;
}

std::string_view openingName(BandOpening opening) {
  switch (opening) {
    case BandOpening::mostDays: return "most_days";
    case BandOpening::someDays: return "some_days";
    // Closed shares the return below the switch. With no default here, a compiler can warn of an
    // enumerator added later and not handled.
    case BandOpening::closed: break;
  }
  return "closed";
}

namespace {

// How often each band opens at a printed figure, as CSV's days_ fields
// (",most_days,...,closed") and as JSON's band_days object: the highest band
// open on most days and the highest open at all give them whole, so each
// pair's text is made once, not band by band for every hour of every case.
struct BandOpeningTexts {
  std::string csv;
  std::string json;
};

// The result refers to a table built on the first call and kept for the whole run, so callers may
// hold the reference. The figure is the printed text, so the openings agree with the number shown
// beside them.
const BandOpeningTexts& bandOpeningTexts(std::string_view figure) {
  static const auto table = [] {
    std::array<std::array<BandOpeningTexts, bandCount + 1>, bandCount + 1> texts;
    for (int most = -1; most < bandCount; ++most) {
      // A band open on most days is also open at all, so `open` starts at `most`. Pairs with
      // `open` below `most` keep empty texts, and the search below cannot reach them.
      for (int open = most; open < bandCount; ++open) {
        // Both indexes are shifted by one because -1 stands for no band. With `most` 1 and `open`
        // 3, entry [2][4] gives bands 0 and 1 as most_days, 2 and 3 as some_days, and the rest as
        // closed.
        BandOpeningTexts& t = texts[static_cast<std::size_t>(most + 1)][static_cast<std::size_t>(open + 1)];
        t.json = "{";
        for (int band = 0; band < bandCount; ++band) {
          const std::string_view name = openingName(band <= most   ? BandOpening::mostDays
                                                    : band <= open ? BandOpening::someDays
                                                                   : BandOpening::closed);
          t.csv += ',';
          t.csv += name;
          t.json += (band == 0 ? "\"" : ",\"") + bandName(band) + "\":\"" + std::string(name) + "\"";
        }
        t.json += '}';
      }
    }
    return texts;
  }();
  int most = -1;
  int open = -1;
  // Bands run upwards, so the last match in each test is the highest band. A band open on most
  // days passes both tests.
  for (int band = 0; band < bandCount; ++band) {
    const BandOpening opening = bandOpeningIn(figure, band);
    if (opening == BandOpening::mostDays) most = band;
    if (opening != BandOpening::closed) open = band;
  }
  return table[static_cast<std::size_t>(most + 1)][static_cast<std::size_t>(open + 1)];
}

}  // namespace

// The index is not checked, so a caller with no band (-1 or an empty optional) must deal with that
// before asking for a name.
std::string bandName(int band) { return std::to_string(amateurBands[static_cast<std::size_t>(band)].metres) + "m"; }

// Must match the order of fields in appendCsvRows.
std::vector<std::string> csvColumns(bool batch) {
  std::vector<std::string> columns;
  // appendCsvRows writes this column's value when its case number is not 0, so a batch has to
  // number its cases from 1 for the rows to fit the header.
  if (batch) columns.push_back("case");
  // The first three as they have always been, so that scripts reading by
  // position go on working; the rest after them.
  for (const char* name : {"utc", "muf_mhz", "mark", "now", "local_time"}) columns.push_back(name);
  for (std::size_t band = 0; band < amateurBands.size(); ++band) {
    columns.push_back("open_" + bandName(static_cast<int>(band)));
  }
  for (const char* name : {"solar_source", "solar_month", "flux", "sunspot_number", "solar_time", "kp", "kp_time",
                           "disturbed", "model_muf_mhz"}) {
    columns.push_back(name);
  }
  for (const char* end : {"from", "to"}) {
    for (std::string& column : entityCsvColumns(end)) columns.push_back(std::move(column));
  }
  // Added last: how often each band is open ("most_days", "some_days", "closed").
  for (std::size_t band = 0; band < amateurBands.size(); ++band) {
    columns.push_back("days_" + bandName(static_cast<int>(band)));
  }
  return columns;
}

// The comma precedes a name whenever something is already there, so none stands before the first
// or after the last.
std::string csvHeader(bool batch) {
  std::string header;
  for (const std::string& column : csvColumns(batch)) header += (header.empty() ? "" : ",") + column;
  return header + "\r\n";
}

// The transcript with each cell's colours as ANSI sequences: light grey on
// black, the screen's usual colours, is the terminal's own default.
class ColourTranscript : public TranscriptDisplay {
 public:
  // Turns one screen row into a line of UTF-8, with a colour sequence only where the colours
  // differ from the cell before.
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
    // -1 is no cell's colour, so the first cell gets a sequence and does not depend on what the
    // terminal was set to.
    int lastForeground = -1, lastBackground = -1;
    for (int column = 0; column < length; ++column) {
      const Cell& cell = row[static_cast<std::size_t>(column)];
      if (cell.foreground != lastForeground || cell.background != lastBackground) {
        text += sequence(cell);
        // Remembers whether the colours now in force differ from the default, for the reset at the
        // end of the row.
        coloured = !plain(cell);
        lastForeground = cell.foreground;
        lastBackground = cell.background;
      }
      appendUtf8(text, cp437ToUnicode(cell.character));
    }
    // Reset before the line end, so that a coloured background does not run on into the next line.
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
    // Starts with 0, which clears the colours and blinking of the sequence before; what is left at
    // the default then needs no code of its own.
    std::string code = "\x1b[0";
    // Foregrounds from 16 up are the blinking ones. A foreground of 20 on black is colour 4
    // blinking, and gives the codes 0;5;31.
    if (cell.foreground >= 16) code += ";5";
    // Colours 8 to 15 are the bright ones and use ANSI's codes from 90: colour 12 is 90 plus
    // ansi[4], so 91, where colour 4 gives 31.
    if (foreground != 7) code += ";" + std::to_string((foreground >= 8 ? 90 : 30) + ansi[foreground % 8]);
    if (cell.background % 8 != 0) code += ";" + std::to_string(40 + ansi[cell.background % 8]);
    return code + "m";
  }
};

// Runs the same report printer as the screen does, on a console whose display gathers text. Both
// displays are made, but the console knows only the one chosen by `colour`.
std::string reportRows(const Case& c, const PathPrediction& prediction, PrinterDevice& printer, bool colour) {
  NoInput keyboard;
  ColourTranscript colourDisplay;
  TranscriptDisplay plainDisplay;
  TranscriptDisplay& display = colour ? colourDisplay : plainDisplay;
  Console console(keyboard, display, printer);
  // The display needs the console's screen before anything is printed, yet the console is built
  // from the display, so the two are joined here as a second step.
  display.attach(console.screen());
  printScreenReport(console, c, prediction);
  // Must come before the text is read, so that rows given up at the finish are in it. The text is
  // returned by value, as the displays end with this function.
  console.finish();
  return colour ? colourDisplay.coloured() : plainDisplay.text();
}

void appendCsvRows(std::string& out, const Case& pathCase, const Forecast& forecast, const CaseFacts& facts,
                   long caseNumber) {
  const PathPrediction& prediction = forecast.prediction;
  // The solar, storm and entity fields do not change with the hour, so they are made once and
  // copied into each row.
  const std::string solar = solarCsvFields(facts.solar) + stormCsvFields(facts.storm);
  const std::string entities =
      entityCsvFields(pathCase.transmitterEntity) + "," + entityCsvFields(pathCase.receiverEntity);
  for (std::size_t hour = 0; hour < prediction.muf.size(); ++hour) {
    // A case number of 0 means that the rows have no case column.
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
    out += facts.currentHour == static_cast<int>(hour) ? ",1," : ",0,";
    out += facts.local->iso[hour];
    // The bands open are those up to the highest, by one reading of the figure.
    const int highest = forecast.highestBand(hour).value_or(-1);
    for (int band = 0; band < bandCount; ++band) out += band <= highest ? ",1" : ",0";
    out += ',';
    out += solar;
    out += ',';
    // Filled for the now-cast hour alone, where muf_mhz already holds the figure times the ratio.
    // In the other rows the field is empty, as muf_mhz is the model's own there.
    if (facts.nowcastModelFigure && facts.currentHour == static_cast<int>(hour)) {
      out += mufText(*facts.nowcastModelFigure);
    }
    out += ',';
    out += entities;
    // This text starts with its own comma, so none is written before it.
    out += bandOpeningTexts(mufFigure(muf)).csv;
    out += "\r\n";
  }
}

// Appends one object on a single line, with no line end; that is left to the caller.
void appendCaseJson(std::string& out, const Case& c, const Forecast& forecast, const CaseFacts& facts) {
  const PathPrediction& prediction = forecast.prediction;
  JsonText json(out);
  json.beginObject().key("from");
  writeEnd(json, c.txLabel, c.transmitter, c.transmitterEntity);
  json.key("to");
  writeEnd(json, c.rxLabel, c.receiver, c.receiverEntity);
  json.key("day");
  writeSingle(json, c.day);
  json.key("month");
  writeSingle(json, c.month);
  json.key("year").integer(facts.date.year).key("sunspot_number");
  writeSingle(json, c.sunspotNumber);
  json.key("flag_mhz");
  // The frequency counts only while the flag is on; otherwise the member is null, whatever value
  // the case still holds.
  if (c.flagOn) {
    writeSingle(json, c.flagFrequency);
  } else {
    json.null();
  }
  json.key("solar");
  writeSolar(json, facts.solar);
  // The geomagnetic and ionosonde members are left out when there is nothing to tell, unlike the
  // flux or the entity, which are null.
  if (facts.storm) {
    json.key("geomagnetic");
    writeStorm(json, *facts.storm);
  }
  if (facts.measured) {
    // Written by the library, as the rest of the object would be.
    json.key("ionosonde").raw(ionosondeJson(*facts.measured).dump());
  }
  json.key("time_zone").string(facts.zoneName).key("hours").beginArray();
  // Made once for the run, so that the hours of a batch's cases do not build the same names again.
  static const std::array<std::string, bandCount> bandNames = [] {
    std::array<std::string, bandCount> names;
    for (int band = 0; band < bandCount; ++band) names[static_cast<std::size_t>(band)] = bandName(band);
    return names;
  }();
  for (std::size_t hour = 0; hour < prediction.muf.size(); ++hour) {
    const Single muf = prediction.muf[hour];
    json.beginObject().key("utc").integer(static_cast<long>(hour));
    json.key("local_time").string(facts.local->iso[hour]);
    // muf_mhz is the figure as printed, to one decimal; muf is the full value behind it, so the
    // two may differ slightly.
    json.key("muf_mhz").number(mufJson(muf)).key("muf");
    writeSingle(json, muf);
    json.key("mark").string(hourMark(c, muf));
    json.key("now").boolean(facts.currentHour == static_cast<int>(hour));
    json.key("bands_open").beginArray();
    const int highest = forecast.highestBand(hour).value_or(-1);
    for (int band = 0; band <= highest; ++band) json.string(bandNames[static_cast<std::size_t>(band)]);
    json.endArray();
    // Added last: how often each band is open.
    json.key("band_days").raw(bandOpeningTexts(mufFigure(muf)).json);
    // These members appear in the now-cast hour alone. There muf_mhz and muf are the adjusted
    // figures, and the model's own are repeated here in the same two forms.
    if (facts.nowcastModelFigure && facts.currentHour == static_cast<int>(hour)) {
      json.key("nowcast").boolean(true).key("model_muf_mhz").number(mufJson(*facts.nowcastModelFigure));
      json.key("model_muf");
      writeSingle(json, *facts.nowcastModelFigure);
    }
    json.endObject();
  }
  json.endArray();
  // The great circle and, below, the geometry are read without a test, so the forecast must have
  // been computed in full before this call.
  const GreatCircle& gc = *prediction.greatCircle;
  json.key("bearing");
  writeBearing(json, gc);
  const PathGeometry& geometry = *forecast.geometry();
  // The same location has no distance line; its distance is 0.
  json.key("distance_mi").integer(geometry.shortPath.miles);
  json.key("distance_km").integer(geometry.shortPath.kilometres);
  json.key("short_path");
  writeWay(json, geometry.shortPath);
  json.key("long_path");
  writeWay(json, geometry.longPath);
  // Added last: where the model's limits bite on this path.
  const ModelLimits limits = modelLimits(c, facts.date, forecast);
  json.key("model_limits").beginObject();
  json.key("low_bands_open_in_daylight").boolean(limits.lowBandsOpenInDaylight);
  json.key("near_hop_change").boolean(limits.nearHopChange);
  json.endObject();
  json.endObject();
}

std::string indentedCaseJson(const Case& c, const Forecast& forecast, const CaseFacts& facts) {
  std::string line;
  appendCaseJson(line, c, forecast, facts);
  // Parsed into an ordered_json because the plain json type would sort the members by name and
  // lose the order in which they were written.
  return nlohmann::ordered_json::parse(line).dump(2);
}

std::string endName(const std::string& pcLabel, const EarthPoint& point) {
  std::string name = utf8Of(pcLabel);
  name += " (";
  name += locatorOf(BasicEarthPoint<Extended>(point));
  name += ')';
  return name;
}

tables::BandTableCase bandTableCase(const Case& c, const Forecast& forecast, const CaseFacts& facts,
                                    const OutputClock& clock, int colours) {
  const PathPrediction& prediction = forecast.prediction;
  tables::BandTableCase table;
  // "to Paris" reads on after "W1AW (FN42mm)"; "Receiver" needs its "to".
  const std::string receiver = endName(c.rxLabel, c.receiver);
  table.path = endName(c.txLabel, c.transmitter);
  table.path += utf8Of(c.rxLabel).rfind("to ", 0) == 0 ? " " : " to ";
  table.path += receiver;
  table.takenAs = takenAsLines(c);
  table.caseText = caseText(facts);
  table.zoneName = facts.zoneName;
  table.geometry = *forecast.geometry();
  const EndSun& atHome = clock.endSun(c.transmitter, facts.date);
  // In these pairs, 0 is the transmitter's end and 1 the receiver's.
  table.sun[0] = atHome.sun;
  table.greyLine[0] = atHome.greyLine;
  const EndSun& far = clock.endSun(c.receiver, facts.date);
  table.sun[1] = far.sun;
  table.greyLine[1] = far.greyLine;
  table.muf = prediction.muf;
  table.localTimes = facts.local->clock;
  table.farClock = farClockText(facts.far);
  table.farTimes = clock.farTimes(facts.far.offsetMinutes);
  // Each end's sunrise and sunset on the far end's clock too.
  const auto onFarClock = [&](std::optional<tables::ClockReading>& reading, const std::optional<sun::UtcInstant>& utc) {
    // Filled only when the sun does rise or set there that day. The case's date goes along, so
    // that a time falling on another day on the far clock is shown with its date.
    if (reading && utc) reading->far = farClockReading(facts.far, *utc, facts.date);
  };
  for (const auto& [end, sun] : {std::pair{0, &atHome}, std::pair{1, &far}}) {
    onFarClock(table.sun[static_cast<std::size_t>(end)].sunrise, sun->sunriseUtc);
    onFarClock(table.sun[static_cast<std::size_t>(end)].sunset, sun->sunsetUtc);
  }
  table.currentHour = facts.currentHour;
  if (facts.currentHour) {
    table.nowLine = nowLine(forecast, *facts.currentHour,
                            nowClockText(facts.local->hours[static_cast<std::size_t>(*facts.currentHour)]));
  }
  // The heading speaks of the Kp only during a storm, whereas the JSON and CSV give it whenever
  // one is kept.
  if (facts.storm && facts.storm->storm) {
    table.skyLines.push_back(sky::stormLine(facts.storm->kp));
    table.skyLines.push_back(sky::disturbedLine(*facts.storm));
  }
  if (facts.measured) {
    for (std::string& line : ionosondeLines(*facts.measured)) table.nowLines.push_back(std::move(line));
  }
  // A now-cast figure is saved only after the current hour was found, so currentHour can be read
  // here without a test.
  if (facts.nowcastModelFigure) {
    table.nowcast = true;
    table.nowLines.push_back("Now-cast at " + std::to_string(*facts.currentHour) + " UTC: " +
                             mufFigure(forecast.prediction.muf[static_cast<std::size_t>(*facts.currentHour)]) +
                             " MHz, the model's " + mufFigure(*facts.nowcastModelFigure) +
                             " MHz times the ionosonde's ratio.");
  }
  table.colours = colours;
  const ModelLimits limits = modelLimits(c, facts.date, forecast);
  table.lowBandsOpenInDaylight = limits.lowBandsOpenInDaylight;
  // Set only near a hop change; otherwise the field keeps its initial state.
  if (limits.nearHopChange) table.hopChangeKilometres = hopChangeKilometres();
  return table;
}

// The document form of writeSingle, by the same test: 100 becomes the integer 100, while 104.5 has
// a fraction and goes through decimalValue.
nlohmann::ordered_json jsonNumber(Single value) {
  if (wholeInJson(value)) return static_cast<long>(value);
  return decimalValue(value);
}

}  // namespace quorvex::outputs
