// The terminal map of the real program in a tmux pane: what a person sees,
// character by character as the view says, the keys that step the hour
// and the band, help, resizes, and the terminal given back.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "terminal_map/terminal_view.h"
#include "tmux_pane.h"

namespace quorvex::testing {
namespace {

// The map every pane shows, and the same on a plate carree.
const std::vector<std::string> mapWords = {"map", "41N,71W", "--date", "15,3", "--ssn", "100"};
std::vector<std::string> theMapWith(std::vector<std::string> more) {
  std::vector<std::string> words = mapWords;
  words.insert(words.end(), more.begin(), more.end());
  return words;
}
const std::string header = "QUORVEX  MUF from 41N,71W  15 MAR  SSN 100  ";
// A today that is not the map's date, so that it opens at 0 UTC whatever
// day the tests run on.
const std::vector<std::string> notToday = {"QUORVEX_TODAY=2030-01-01"};
std::vector<std::string> notTodayAnd(std::vector<std::string> environment) {
  environment.push_back(notToday[0]);
  return environment;
}
const Case theCase{.transmitter = EarthPoint::fromWestLongitude(41, 71), .day = 15, .month = 3, .sunspotNumber = 100};

bool headerSays(const TmuxPane& pane, const std::string& hour) {
  return pane.waitUntil([&] {
    const auto rows = pane.rows();
    return !rows.empty() && rows[0].rfind(header + hour, 0) == 0;
  });
}

void expectEndedAndRestored(const TmuxPane& pane, const std::string& status) {
  const auto ended = pane.waitForFile("status");
  ASSERT_TRUE(ended) << "the map did not end; the screen:\n" << pane.screenText();
  EXPECT_EQ(*ended, status + "\n");
  EXPECT_EQ(pane.readFile("after"), pane.readFile("before")) << "stty -g differs";
  EXPECT_EQ(pane.format("#{alternate_on}"), "0");
  EXPECT_EQ(pane.format("#{cursor_flag}"), "1") << "the cursor stays hidden";
}

// The map as the view says it: every character of the map area and every
// legend entry as map/terminal_view.h would draw it, for the same case.
const map::MufMap& theMap() {
  static const map::MufMap map = map::computeMufMap(theCase, *map::MapGrid::withCellDegrees(2), 2);
  return map;
}

const map::LandMask& theLand() {
  static const map::LandMask land = [] {
    std::ifstream in(std::string(QUORVEX_COASTLINE_DIR) + "/land_mask.txt");
    return *map::parseLandMask(std::string(std::istreambuf_iterator<char>(in), {}));
  }();
  return land;
}

std::string glyphText(char glyph) { return std::string(1, glyph); }

// The first few characters that differ from what the view says, or nothing.
std::string differences(const TmuxPane& pane, const map::Projection& projection, int hour,
                        std::optional<int> band, int colours, int columns, int rows) {
  const auto cells = pane.cells();
  const int legendRows = map::legendRowsFor(false, columns);
  const int mapRows = rows - map::headerRows - legendRows;
  const map::MapView view = map::mapView(theMap(), projection, theCase, theLand(), mapRows, columns, hour);
  std::ostringstream out;
  int count = 0;
  const auto compare = [&](int row, int column, const TerminalLook& look, const std::string& what) {
    const PaneCell& cell = cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    // (A blank's foreground shows nothing; the terminal may keep any.)
    const bool same = cell.text == glyphText(look.glyph) && cell.background == look.background &&
                      cell.reverse == look.reverse &&
                      (look.background < 0 || look.glyph == ' ' || cell.foreground == look.foreground);
    if (!same && ++count <= 5) {
      out << what << " at row " << row << ", column " << column << ": shows '" << cell.text << "' on "
          << cell.background << (cell.reverse ? " reversed" : "") << ", the view says '" << look.glyph << "' on "
          << look.background << (look.reverse ? " reversed" : "") << "\n";
    }
  };
  for (int r = 0; r < mapRows; ++r) {
    for (int c = 0; c < columns; ++c) {
      compare(map::headerRows + r, c, map::lookOf(view.at(r, c), band, colours), "the map");
    }
  }
  // The legend draws each entry it lists: both swatches and the words.
  const auto rowsText = pane.rows();
  for (const map::TerminalLegendEntry& entry : map::terminalLegend(band, false, colours, columns)) {
    const int row = map::headerRows + mapRows + entry.row;
    compare(row, entry.column, entry.sea, entry.text + " (sea)");
    compare(row, entry.column + 1, entry.land, entry.text + " (land)");
    if (rowsText[static_cast<std::size_t>(row)].find(entry.text, static_cast<std::size_t>(entry.column)) !=
        static_cast<std::size_t>(entry.column) + 3) {
      out << "the legend's \"" << entry.text << "\" is not at row " << row << ", column " << entry.column + 3 << "\n";
      ++count;
    }
  }
  if (count > 5) out << "... " << count << " in all\n";
  return out.str();
}

const map::Projection azimuthal = map::Projection::azimuthal(map::GeoPoint::fromEastLongitude(41, -71));
const std::vector<std::string> plateCarreeMap = theMapWith({"--projection", "plate-carree"});

TEST(TerminalMap, HeaderHourKeysResizeAndQuit) {
  TmuxPane pane(TmuxPane::Start::script, "tmux-256color", 80, 24, notToday, plateCarreeMap);
  ASSERT_TRUE(headerSays(pane, "00 UTC")) << pane.screenText();
  auto rows = pane.rows();
  ASSERT_EQ(rows.size(), 24u);
  // At 80 columns the keys give way to the help key, never to nothing.
  EXPECT_EQ(rows[0].substr(rows[0].size() - 16), "?: help  q: quit") << rows[0];
  // 41 N, 71 W on a map of 20 rows by 80 columns below the header.
  const auto cells = pane.cells();
  EXPECT_EQ(cells[6][24].text, "@") << pane.screenText();
  EXPECT_NE(rows[23].find("station"), std::string::npos);
  EXPECT_NE(rows[21].find("80 m (3.5 MHz)"), std::string::npos);
  // The map is in colour, the sea blank and the land hatched.
  EXPECT_GE(cells[10][0].background, 16) << "a colour of the 256-colour palette";
  EXPECT_EQ(cells[3][44].text, "/") << "Scandinavia is land";
  EXPECT_EQ(cells[12][10].text, " ") << "the Pacific is sea";
  EXPECT_EQ(differences(pane, map::Projection::plateCarree(), 0, std::nullopt, 256, 80, 24), "");

  const struct {
    const char* key;
    const char* hour;
  } steps[] = {{"Right", "01 UTC"}, {"+", "02 UTC"}, {"-", "01 UTC"}, {"End", "23 UTC"},
               {"Right", "00 UTC"}, {"Left", "23 UTC"}, {"Home", "00 UTC"}};
  for (const auto& step : steps) {
    pane.press({step.key});
    EXPECT_TRUE(headerSays(pane, step.hour)) << step.key << "\n" << pane.screenText();
  }

  pane.resize(60, 20);
  EXPECT_TRUE(pane.waitForText("Make the window at least 80x24 (now 60x20)")) << pane.screenText();
  pane.resize(120, 40);
  ASSERT_TRUE(pane.waitUntil([&] {
    const auto r = pane.rows();
    return r.size() == 40 && r[39].find("station") != std::string::npos &&
           r[0].rfind(header + "00 UTC", 0) == 0;
  })) << pane.screenText();
  EXPECT_NE(pane.rows()[0].find("Left/Right: hour  b/B: band  ?: help  q: quit"), std::string::npos);
  // The finer map puts the station at its place on 37 rows by 120 columns.
  EXPECT_EQ(pane.cells()[11][36].text, "@") << pane.screenText();
  EXPECT_EQ(differences(pane, map::Projection::plateCarree(), 0, std::nullopt, 256, 120, 40), "");

  pane.press({"q"});
  expectEndedAndRestored(pane, "0");
}

// By default the map is centred on the station, the disc round in the
// window; every character shows what the view says, on terminals of 256
// and 8 colours and without colours (vt100, or NO_COLOR), in every size.
// On today's date the map opens at the hour now, unless --hour names one.
TEST(TerminalMap, TodaysMapOpensAtTheHourNow) {
  const struct {
    std::vector<std::string> words;
    const char* opens;
  } cases[] = {
      {mapWords, "21 UTC"},
      {theMapWith({"--hour", "3"}), "03 UTC"},
  };
  for (const auto& c : cases) {
    TmuxPane pane(TmuxPane::Start::script, "tmux-256color", 80, 24, {"QUORVEX_TODAY=2031-03-15T21:40"}, c.words);
    EXPECT_TRUE(headerSays(pane, c.opens)) << pane.screenText();
    pane.press({"q"});
    expectEndedAndRestored(pane, "0");
  }
}

TEST(TerminalMap, AzimuthalByDefaultEveryCharacterAsTheViewSays) {
  const struct {
    const char* type;
    std::vector<std::string> environment;
    int colours;
  } terminals[] = {
      {"tmux-256color", {}, 256},
      {"xterm", {}, 8},
      {"vt100", {}, 0},
      {"xterm-256color", {"NO_COLOR=1"}, 0},
  };
  for (const auto& t : terminals) {
    SCOPED_TRACE(std::string(t.type) + (t.environment.empty() ? "" : " NO_COLOR"));
    TmuxPane pane(TmuxPane::Start::script, t.type, 80, 24, notTodayAnd(t.environment), mapWords);
    ASSERT_TRUE(headerSays(pane, "00 UTC")) << pane.screenText();
    EXPECT_EQ(differences(pane, azimuthal, 0, std::nullopt, t.colours, 80, 24), "") << pane.screenText();
    // The station in the middle of the disc.
    const int mapRows = 24 - map::headerRows - map::legendRowsFor(false, 80);
    const auto cells = pane.cells();
    EXPECT_EQ(cells[static_cast<std::size_t>(map::headerRows + mapRows / 2)][40].text, "@") << pane.screenText();
    if (t.colours == 256) {
      pane.press({"End"});
      ASSERT_TRUE(headerSays(pane, "23 UTC")) << pane.screenText();
      EXPECT_EQ(differences(pane, azimuthal, 23, std::nullopt, 256, 80, 24), "");
      pane.resize(150, 50);
      ASSERT_TRUE(pane.waitUntil([&] { return pane.rows().size() == 50 && pane.rows()[0].size() > 100; }));
      ASSERT_TRUE(pane.waitUntil([&] { return differences(pane, azimuthal, 23, std::nullopt, 256, 150, 50).empty(); }))
          << differences(pane, azimuthal, 23, std::nullopt, 256, 150, 50);
    }
    pane.press({"q"});
    expectEndedAndRestored(pane, "0");
  }
}

// b and B step through the bands and every band; ? shows the keys.
TEST(TerminalMap, BandKeysAndHelp) {
  TmuxPane pane(TmuxPane::Start::script, "tmux-256color", 80, 24, notToday, mapWords);
  ASSERT_TRUE(headerSays(pane, "00 UTC")) << pane.screenText();
  for (int i = 0; i < 5; ++i) pane.type("b");
  const std::string twenty = "QUORVEX  20 m (14 MHz) from 41N,71W  15 MAR  SSN 100  00 UTC";
  ASSERT_TRUE(pane.waitUntil([&] { return pane.rows()[0].rfind(twenty, 0) == 0; })) << pane.screenText();
  EXPECT_EQ(differences(pane, azimuthal, 0, 4, 256, 80, 24), "");
  EXPECT_TRUE(pane.waitForText("20 m (14 MHz) open")) << pane.screenText();
  pane.type("B");
  ASSERT_TRUE(pane.waitUntil([&] { return pane.rows()[0].rfind("QUORVEX  30 m (10.1 MHz) from", 0) == 0; }));
  for (int i = 0; i < 4; ++i) pane.type("B");
  ASSERT_TRUE(headerSays(pane, "00 UTC")) << "every band again\n" << pane.screenText();
  pane.type("B");
  ASSERT_TRUE(pane.waitUntil([&] { return pane.rows()[0].rfind("QUORVEX  6 m (50 MHz) from", 0) == 0; }));
  pane.type("b");
  ASSERT_TRUE(headerSays(pane, "00 UTC")) << pane.screenText();

  pane.type("?");
  EXPECT_TRUE(pane.waitForText("Left/Right or -/+: hour  Home/End: 00/23 UTC  b/B: band up/down  q/Esc: quit"))
      << pane.screenText();
  pane.type("?");
  EXPECT_TRUE(pane.waitForText("80 m (3.5 MHz)")) << pane.screenText();
  EXPECT_EQ(pane.screenText().find("q/Esc: quit"), std::string::npos);
  pane.press({"q"});
  expectEndedAndRestored(pane, "0");
}

// With a destination the second row aims at it; h/j/k/l move a cursor
// (from the station) whose place, bearing, distance and figure the
// legend's rows give while it shows, c hides it, and ? lists its keys.
TEST(TerminalMap, TheAimAndACursorThatReadsACell) {
  TmuxPane pane(TmuxPane::Start::script, "tmux-256color", 80, 24, {}, theMapWith({"--to", "JO01"}));
  ASSERT_TRUE(headerSays(pane, "00 UTC")) << pane.screenText();
  const std::string aim = "Aim: JO01 52\u00B0 5,420 km (long path 232\u00B0 ";
  ASSERT_TRUE(pane.waitUntil([&] { return pane.rows()[1].rfind(aim, 0) == 0; })) << pane.screenText();
  EXPECT_EQ(pane.rows()[1].substr(pane.rows()[1].size() - 4), " km)") << pane.rows()[1];

  const int top = map::headerRowsFor(true);
  const int mapRows = 24 - top - map::legendRowsFor(true, 80);
  const map::MapCharacter station = map::stationCharacter(azimuthal, theCase, mapRows, 80);
  const struct {
    const char* keys;
    map::MapCharacter at;
    int hour;
  } steps[] = {
      {"l", {station.row, station.column + 1}, 0},
      {"jjh", {station.row + 2, station.column}, 0},
      {"L", {station.row + 2, station.column + 8}, 0},
      {"J", {mapRows - 1, station.column + 8}, 0},  // no further than the map's last row
  };
  for (const auto& step : steps) {
    pane.type(step.keys);
    const std::string reading =
        map::cursorText(theMap(), azimuthal, theCase, mapRows, 80, step.at, step.hour, std::nullopt);
    ASSERT_TRUE(pane.waitUntil([&] { return pane.rows()[static_cast<std::size_t>(top + mapRows)] == reading; }))
        << step.keys << ": " << reading << "\n" << pane.screenText();
    // The cursor's character in reverse against the map's own look.
    const map::MapView view = map::mapView(theMap(), azimuthal, theCase, theLand(), mapRows, 80, step.hour,
                                           map::GeoPoint::fromEastLongitude(51.5, 1));
    const TerminalLook look = map::lookOf(view.at(step.at.row, step.at.column), std::nullopt, 256);
    EXPECT_NE(pane.cells()[static_cast<std::size_t>(top + step.at.row)][static_cast<std::size_t>(step.at.column)].reverse,
              look.reverse)
        << step.keys;
  }
  // The hour keys still step the hour, and the reading follows it.
  pane.press({"Right"});
  ASSERT_TRUE(headerSays(pane, "01 UTC")) << pane.screenText();
  const std::string later = map::cursorText(theMap(), azimuthal, theCase, mapRows, 80,
                                            {mapRows - 1, station.column + 8}, 1, std::nullopt);
  EXPECT_TRUE(pane.waitUntil([&] { return pane.rows()[static_cast<std::size_t>(top + mapRows)] == later; }))
      << later << "\n" << pane.screenText();
  pane.type("?");
  EXPECT_TRUE(pane.waitForText(map::cursorHelpText(80))) << pane.screenText();
  pane.type("?");
  pane.type("c");
  EXPECT_TRUE(pane.waitForText("80 m (3.5 MHz)")) << "the legend again\n" << pane.screenText();
  pane.press({"q"});
  expectEndedAndRestored(pane, "0");
}

TEST(TerminalMap, EscAndCtrlCGiveTheTerminalBack) {
  {
    TmuxPane pane(TmuxPane::Start::script, "tmux-256color", 80, 24, notToday, mapWords);
    ASSERT_TRUE(headerSays(pane, "00 UTC")) << pane.screenText();
    pane.press({"Escape"});
    expectEndedAndRestored(pane, "0");
  }
  {
    TmuxPane pane(TmuxPane::Start::script, "tmux-256color", 80, 24, notToday, mapWords);
    ASSERT_TRUE(headerSays(pane, "00 UTC")) << pane.screenText();
    pane.press({"C-c"});
    expectEndedAndRestored(pane, std::to_string(128 + SIGINT));
  }
}

TEST(TerminalMap, EightColoursStillShowTheBands) {
  TmuxPane pane(TmuxPane::Start::script, "xterm", 80, 24, notToday, plateCarreeMap);
  ASSERT_TRUE(headerSays(pane, "00 UTC")) << pane.screenText();
  const auto cells = pane.cells();
  int coloured = 0;
  for (int r = 1; r < 21; ++r) {
    for (int c = 0; c < 80; ++c) {
      const int background = cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].background;
      EXPECT_LT(background, 8);
      coloured += background > 0;
    }
  }
  EXPECT_GT(coloured, 80 * 20 / 2);
  pane.press({"q"});
  expectEndedAndRestored(pane, "0");
}

// ---- key sequences, as terminals of each type send them ------------------

const std::string esc = "\x1b";

struct KeyStep {
  const char* what;
  std::string bytes;
  const char* hour;  // the header's hour after it
  bool bell;
};

class TerminalMapKeys : public ::testing::TestWithParam<const char*> {};

// Each sequence is one key: it steps the hour (or rings, changing nothing),
// the map stays, and no part of it is left for the shell once the map ends.
TEST_P(TerminalMapKeys, StepTheHourAndLeaveNothingForTheShell) {
  TmuxPane pane(TmuxPane::Start::shell, std::string(GetParam()), 80, 24, notToday, mapWords);
  ASSERT_TRUE(headerSays(pane, "00 UTC")) << pane.screenText();
  const KeyStep steps[] = {
      {"Right as CSI C", esc + "[C", "01 UTC", false},
      {"Ctrl+Right", esc + "[1;5C", "02 UTC", false},
      {"Right as SS3 C", esc + "OC", "03 UTC", false},
      {"End as CSI 4 ~", esc + "[4~", "23 UTC", false},
      {"Home as CSI 1 ~", esc + "[1~", "00 UTC", false},
      {"End as CSI F", esc + "[F", "23 UTC", false},
      {"Home as CSI 7 ~", esc + "[7~", "00 UTC", false},
      {"Left as CSI D", esc + "[D", "23 UTC", false},
      {"an unknown sequence", esc + "[200~", "23 UTC", true},
      {"Alt+q", esc + "q", "23 UTC", true},
  };
  for (const KeyStep& step : steps) {
    SCOPED_TRACE(step.what);
    pane.send(step.bytes);
    // A key after it shows that the sequence has been read whole.
    pane.type("+");
    pane.type("-");
    ASSERT_TRUE(headerSays(pane, step.hour)) << pane.screenText();
    ASSERT_EQ(pane.format("#{alternate_on}"), "1") << "the map has gone";
    if (step.bell) {
      EXPECT_TRUE(pane.waitUntil([&] { return pane.format("#{window_bell_flag}") == "1"; }));
    } else {
      EXPECT_EQ(pane.format("#{window_bell_flag}"), "0");
    }
  }
  pane.type("q");
  expectEndedAndRestored(pane, "0");
  // Whatever the map left unread would come before this command.
  std::filesystem::remove(pane.folder() + "/status");
  pane.type("echo clean$((6 * 7))");
  pane.press({"Enter"});
  EXPECT_EQ(pane.waitForFile("status"), "0\n") << pane.screenText();
  EXPECT_TRUE(pane.waitForText("\nclean42\n")) << pane.screenText();
  EXPECT_EQ(pane.screenText().find('~'), std::string::npos) << pane.screenText();
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalMapKeys,
                         ::testing::Values("xterm-256color", "xterm", "screen"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& ch : name) if (ch == '-') ch = '_';
                           return name;
                         });

TEST(TerminalMap, CtrlZGivesTheTerminalBackAndFgRedraws) {
  TmuxPane pane(TmuxPane::Start::shell, "xterm-256color", 80, 24, notToday, mapWords);
  ASSERT_TRUE(headerSays(pane, "00 UTC")) << pane.screenText();
  pane.press({"Right"});
  ASSERT_TRUE(headerSays(pane, "01 UTC")) << pane.screenText();

  pane.press({"C-z"});
  EXPECT_EQ(pane.waitForFile("status"), "148\n") << pane.screenText();  // stopped by SIGTSTP
  std::filesystem::remove(pane.folder() + "/status");
  EXPECT_TRUE(pane.waitForText("Stopped")) << pane.screenText();
  EXPECT_EQ(pane.format("#{alternate_on}"), "0");
  EXPECT_EQ(pane.readFile("after"), pane.readFile("before")) << "stty -g differs while stopped";
  pane.type("fg");
  pane.press({"Enter"});
  EXPECT_TRUE(headerSays(pane, "01 UTC")) << pane.screenText();
  EXPECT_EQ(pane.format("#{alternate_on}"), "1");
  pane.press({"Right"});
  EXPECT_TRUE(headerSays(pane, "02 UTC")) << pane.screenText();
  pane.press({"q"});
  expectEndedAndRestored(pane, "0");
}

// ---- where the dialogue would go line by line -----------------------------

TEST(TerminalMap, RefusedWhereTheDialogueWouldGoLineByLine) {
  const struct {
    const char* what;
    std::optional<std::string> terminalType;
    std::vector<std::string> environment;
    const char* reason;
  } ways[] = {
      {"TERM not set", std::nullopt, {}, "TERM is not set"},
      {"a type that cannot move the cursor", "dumb", {}, "\"dumb\" cannot move the cursor"},
      {"a type without a terminfo entry", "xterm-nosuch", {}, "\"xterm-nosuch\""},
      {"QUORVEX_PLAIN", "xterm-256color", {"QUORVEX_PLAIN=1"}, "QUORVEX_PLAIN"},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    TmuxPane pane(TmuxPane::Start::script, way.terminalType, 80, 24, notTodayAnd(way.environment), mapWords);
    EXPECT_EQ(pane.waitForFile("status"), "2\n") << pane.screenText();
    const std::string error = pane.readFile("stderr");
    EXPECT_EQ(error.find('\n'), error.size() - 1) << "one line: " << error;
    EXPECT_NE(error.find(way.reason), std::string::npos) << error;
    EXPECT_NE(error.find("--format png"), std::string::npos) << error;
    EXPECT_NE(error.find("--format csv"), std::string::npos) << error;
    EXPECT_EQ(pane.readFile("after"), pane.readFile("before")) << "stty -g differs";
    EXPECT_EQ(pane.screenText().find("QUORVEX"), std::string::npos) << "a map was drawn";
  }
}

}  // namespace
}  // namespace quorvex::testing
