// Today's sky as `solar show` prints it: each value with its time, its age
// and its source, the GIRO network's licence wherever its values are, the
// services' words escaped, and the highest Kp of the last 12 hours.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "fixtures.h"
#include "sky/show.h"

namespace quorvex::sky {
namespace {

using namespace std::chrono;
using ::testing::HasSubstr;
using ::testing::Not;

// Only the checked values are kept here, the file text is dropped. The fetch is put at 11:50, ten
// minutes before fixtures::now, so that a fetch's age can't be mistaken for a value's age in the
// expected text.
KeptFeed kept(Feed feed, const std::string& body, const std::string& url) {
  return checkFeed(feed, body, fixtures::now - minutes{10}, url).kept;
}

// The stations are a parameter so that a test can put other words in the service's mouth while the
// three other feeds stay the same.
TodaysSky fullSky(const std::string& stations = fixtures::stations) {
  TodaysSky sky;
  sky[Feed::kp].feed =
      kept(Feed::kp, fixtures::kpRows, "https://swpc.example/products/noaa-planetary-k-index.json");
  // The fixture's first record is a Morning one at 17:00 on the 15th, later than now. Only the two
  // Noon records count, so the latest flux is the 152.3 of the evening before.
  sky[Feed::flux].feed = kept(Feed::flux, fixtures::flux, "https://swpc.example/json/f107_cm_flux.json");
  sky[Feed::effectiveSunspots].feed =
      kept(Feed::effectiveSunspots, fixtures::essn, "https://giro.example/api/essn.json");
  sky[Feed::ionosondes].feed = kept(Feed::ionosondes, stations, "https://giro.example/api/stations.json");
  return sky;
}

TEST(ShowSky, GivesEachValueWithItsTimeAgeAndSource) {
  const std::string text = showSky(fullSky(), fixtures::now);
  // The 6.00 of 21:00 is missing on purpose: its three hours ended at 00:00, exactly 12 hours ago,
  // so 4.67 is the highest. Athens comes second in the feed but first in the table; its nulls
  // print as dashes and its confidence of -1 as a question mark. Millstone Hill's longitude of
  // 288.5 east becomes 71.5W.
  EXPECT_THAT(text, ::testing::StartsWith(
                        "Today's sky at 2026-07-15 12:00 UTC:\n"
                        "  Planetary K index         2.00   2026-07-15 09:00 UTC  3 hours ago\n"
                        "    highest in 12 hours     4.67   2026-07-15 00:00 UTC  12 hours ago\n"
                        "  10.7 cm flux at noon      152.3  2026-07-14 20:00 UTC  16 hours ago\n"
                        "  Effective sunspots, 24 h  111.9  2026-07-15 11:15 UTC  45 minutes ago\n"
                        "  Effective sunspots, 6 h   104.2  2026-07-15 11:15 UTC  45 minutes ago\n"
                        "\n"
                        "Ionosondes, each station's latest measurement (2 stations):\n"
                        "  Code   Station            Position      foF2 MUF(3000) Conf.  Measured\n"
                        "  AT138  Athens             38.0N 23.5E      -         -     ?  30 minutes ago\n"
                        "  MHJ45  Millstone Hill     42.6N 71.5W   6.20     19.22   100  15 minutes ago\n"
                        "\n"
                        "Sources:\n"
                        "  planetary K index         fetched 2026-07-15 11:50 UTC (10 minutes ago)\n"
                        "    from https://swpc.example/products/noaa-planetary-k-index.json\n"));
  EXPECT_THAT(text, ::testing::EndsWith(
                        "The planetary K index and the 10.7 cm flux are the NOAA Space Weather\n"
                        "Prediction Center's, in the public domain.\n"
                        "The effective sunspot number and the ionosondes' values are measurements of\n"
                        "the GIRO ionosonde network, licensed CC BY-NC-SA by GIRO.\n"));
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(ShowSky, NamesGirosLicenceOnlyWhereItsValuesAre) {
  TodaysSky noaaOnly = fullSky();
  // An empty entry stands for a feed never fetched; a damage text without a feed stands for a copy
  // that can't be read. The two print different words, and neither brings GIRO's licence.
  noaaOnly[Feed::effectiveSunspots] = {};
  noaaOnly[Feed::ionosondes].damage = "/c/sky-ionosondes.json: not JSON";
  noaaOnly[Feed::ionosondes].feed.reset();
  const std::string text = showSky(noaaOnly, fixtures::now);
  EXPECT_THAT(text, HasSubstr("  Effective sunspots        not fetched yet\n"));
  EXPECT_THAT(text, HasSubstr("  Ionosondes                its kept copy cannot be read\n"));
  EXPECT_THAT(text, Not(HasSubstr("GIRO")));
  EXPECT_THAT(text, HasSubstr("public domain"));

  TodaysSky giroOnly = fullSky();
  giroOnly[Feed::kp] = {};
  giroOnly[Feed::flux] = {};
  EXPECT_THAT(showSky(giroOnly, fixtures::now), HasSubstr("licensed CC BY-NC-SA by GIRO"));
  EXPECT_THAT(showSky(giroOnly, fixtures::now), Not(HasSubstr("public domain")));
  EXPECT_THAT(showSky(TodaysSky{}, fixtures::now), HasSubstr("none kept yet: run 'quorvex solar update'"));
}

// A station's name and code come from the service: a terminal's control
// sequence in them reaches the screen escaped, cut to its column.
TEST(ShowSky, EscapesAndCutsTheServicesWords) {
  // The doubled backslashes leave JSON escapes in the body, so the control characters come into
  // being only when the feed is parsed. U+009B is a control character too, and is the bytes C2 9B
  // in UTF-8.
  std::string stations = fixtures::stations;
  stations.replace(stations.find("Millstone Hill"), 14, "\\u001b]0;PWNED\\u0007\\u001b[2J Millstone Hill");
  stations.replace(stations.find("MHJ45"), 5, "\\u009bXYZ12345");
  const std::string text = showSky(fullSky(stations), fixtures::now);
  EXPECT_THAT(text, Not(HasSubstr("\x1b")));
  EXPECT_THAT(text, Not(HasSubstr("\x07")));
  EXPECT_THAT(text, Not(HasSubstr("\xc2\x9b")));
  // The cut falls between escapes, not inside one: the name's first 16 columns and the mark ~ fit,
  // a second \x1b would not. Of the code not even the first escape fits, so the mark stands alone.
  EXPECT_THAT(text, HasSubstr("\n  ~      \\x1b]0;PWNED\\x07~  42.6N 71.5W   6.20"));
}

TEST(StoredFeedLine, SaysWhatTheUpdateGotOfEachFeed) {
  // The line takes no clock, so it gives times without ages. The counts are of what was kept: two
  // of the three flux records, and the 24 h window alone of the sunspot numbers.
  const TodaysSky sky = fullSky();
  EXPECT_EQ(storedFeedLine(*sky[Feed::kp].feed),
            "  planetary K index         2.00 at 2026-07-15 09:00 UTC (6 readings)\n");
  EXPECT_EQ(storedFeedLine(*sky[Feed::flux].feed),
            "  10.7 cm flux              152.3 at 2026-07-14 20:00 UTC (2 noon values)\n");
  EXPECT_EQ(storedFeedLine(*sky[Feed::effectiveSunspots].feed),
            "  effective sunspot number  111.9 at 2026-07-15 11:15 UTC (2 values, 24 h)\n");
  EXPECT_EQ(storedFeedLine(*sky[Feed::ionosondes].feed),
            "  ionosondes                2 stations, the latest at 2026-07-15 11:45 UTC\n");
}

// A reading stands for the three hours from its time: the last 12 hours
// take the one whose hours end after 12 hours ago, not the one before.
TEST(HighestKp, IsOfTheReadingsWhoseHoursEndWithinTheLast12) {
  const std::vector<KpReading> storm = parseKpFeed(fixtures::kpRows, fixtures::now);  // 6.00 at 21:00
  // The result is dereferenced at once, so this serves only for times that have a reading; the
  // null case below calls the function itself.
  const auto highest = [&](Instant now) { return highestKpWithin(storm, now)->kp(); };
  // At 11:59 the 12 hours begin at 23:59, and the 21:00 reading runs until 00:00, one minute into
  // them.
  EXPECT_DOUBLE_EQ(highest(sys_days{year{2026} / 7 / 15} + hours{11} + minutes{59}), 6);
  // A minute later that reading ends just as the 12 hours begin and is out. The 4.67 served is
  // read as 4 and 2/3, the exact third.
  EXPECT_DOUBLE_EQ(highest(sys_days{year{2026} / 7 / 15} + hours{12}), 4 + 2 / 3.0);
  // The last reading, of 09:00, ended at 12:00 on the 15th, so at midnight nothing is left. One
  // minute earlier, below, it still counts.
  EXPECT_EQ(highestKpWithin(storm, sys_days{year{2026} / 7 / 16} + hours{0}), nullptr);
  EXPECT_DOUBLE_EQ(highest(sys_days{year{2026} / 7 / 15} + hours{23} + minutes{59}), 2);
}

}  // namespace
}  // namespace quorvex::sky
