// The run's clock keeps the sun at each end per date and place: what it
// gives back is what the place's sun on that date works out to, whether
// kept, asked for again after others pushed it out, or new.
#include "outputs/case_facts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvex::outputs {
namespace {

void expectSameSun(const EndSun& kept, const EndSun& worked, const std::string& where) {
  EXPECT_EQ(kept.sun.kind, worked.sun.kind) << where;
  const auto same = [](const std::optional<tables::ClockReading>& a, const std::optional<tables::ClockReading>& b) {
    return a.has_value() == b.has_value() && (!a || (a->utc == b->utc && a->local == b->local));
  };
  EXPECT_TRUE(same(kept.sun.sunrise, worked.sun.sunrise)) << where;
  EXPECT_TRUE(same(kept.sun.sunset, worked.sun.sunset)) << where;
  EXPECT_EQ(kept.greyLine, worked.greyLine) << where;
}

TEST(OutputClock, TheSunAtAPlaceOnADateIsItsOwnWhetherKeptOrNot) {
  std::string why;
  const std::optional<zone::Zone> home = zone::Zone::named("America/New_York", why);
  ASSERT_TRUE(home) << why;
  OutputClock clock;
  clock.homeZone = &*home;
  struct Asked {
    EarthPoint point;
    CalendarDate date;
  };
  std::vector<Asked> asked;
  const EarthPoint station = EarthPoint::fromWestLongitude(42.5f, 71.0f);
  const EarthPoint paris = EarthPoint::fromEastLongitude(48.8f, 2.3f);
  // The station and Paris on two dates, one point at 0 and -0 east, a
  // polar one, and a point east of the date line whose sunset is the next day.
  for (const CalendarDate& date : {CalendarDate{2027, 3, 15}, CalendarDate{2027, 6, 21}}) {
    for (const EarthPoint& point : {station, paris, station, EarthPoint::fromEastLongitude(0.0f, 0.0f),
                                    EarthPoint::fromEastLongitude(0.0f, -0.0f), EarthPoint::fromEastLongitude(78.2f, 15.6f),
                                    EarthPoint::fromEastLongitude(-14.3f, 179.9f)}) {
      asked.push_back({point, date});
    }
  }
  // Many more places than the clock keeps, then the first ones again.
  for (int n = 0; n < 2500; ++n) {
    asked.push_back({EarthPoint::fromEastLongitude(static_cast<Single>(n % 170 - 85), static_cast<Single>(n % 359 - 179) + 0.5f),
                     CalendarDate{2027, 3, 15}});
  }
  const std::size_t first = asked.size();
  for (std::size_t n = 0; n < 14; ++n) asked.push_back(asked[n]);
  for (std::size_t n = 0; n < asked.size(); ++n) {
    const Asked& a = asked[n];
    const EndSun worked = endSun(a.point, sun::SolarDay(a.date), *home);
    expectSameSun(clock.endSun(a.point, a.date), worked, "asked " + std::to_string(n) + (n >= first ? " again" : ""));
  }
}

}  // namespace
}  // namespace quorvex::outputs
