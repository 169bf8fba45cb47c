// A storm on a path: Kp 5 and more is a storm, a path above 60 degrees
// geomagnetic in one is disturbed; each on both sides of its threshold,
// and what the headings say of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sky/storm.h"

namespace quorvex::sky {
namespace {

using ::testing::HasSubstr;

EarthPoint place(double latitude, double eastLongitude) {
  return EarthPoint::fromEastLongitude(static_cast<Single>(latitude), static_cast<Single>(eastLongitude));
}

TEST(Storm, KpFiveOnAPathAboveSixtyDegreesGeomagneticIsDisturbed) {
  const EarthPoint fn31 = place(41.5, -73);
  const EarthPoint moscow = place(55.75, 37.62);
  const EarthPoint lima = place(-12.05, -77.04);
  // On the pole's meridian (72.76 W) the geomagnetic latitude is the
  // latitude plus its 9.21 degrees of colatitude.
  const EarthPoint above = place(50.9, -72.76282);  // 60.11
  const EarthPoint below = place(50.7, -72.76282);  // 59.91
  const Instant at = std::chrono::sys_days{std::chrono::year{2026} / 7 / 14} + std::chrono::hours{21};
  struct Row {
    const char* name;
    int thirds;
    EarthPoint from, to;
    bool storm, disturbed;
  };
  const Row rows[] = {
      {"FN31 to Moscow, Kp 6", 18, fn31, moscow, true, true},
      {"FN31 to Lima, Kp 6", 18, fn31, lima, true, false},
      {"FN31 to Moscow, Kp 5", 15, fn31, moscow, true, true},
      {"FN31 to Moscow, Kp 5-", 14, fn31, moscow, false, false},
      {"just above 60", 18, above, above, true, true},
      {"just below 60", 18, below, below, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const PathStorm path = pathStorm(KpReading{at, row.thirds}, row.from, row.to);
    EXPECT_EQ(path.storm, row.storm);
    EXPECT_EQ(path.disturbed, row.disturbed);
  }
  const PathStorm moscowPath = pathStorm(KpReading{at, 18}, fn31, moscow);
  EXPECT_EQ(stormLine(moscowPath.kp), "Geomagnetic storm: Kp 6.00 at 2026-07-14 21:00 UTC, the last 12 hours' highest.");
  EXPECT_THAT(disturbedLine(moscowPath), HasSubstr("Disturbed: the path reaches 6"));
  EXPECT_THAT(disturbedLine(pathStorm(KpReading{at, 18}, fn31, lima)),
              HasSubstr("Not disturbed: the path stays below 60"));
  EXPECT_EQ(kpText(KpReading{at, 16}), "5.33");
}

}  // namespace
}  // namespace quorvex::sky
