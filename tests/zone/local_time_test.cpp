// Local time in named zones: offsets that change with the season and the
// half hours, and names the database does not have.
#include <gtest/gtest.h>

#include "zone/local_time.h"

namespace quorvex::zone {
namespace {

// 2027-03-15 11:00 UTC, the day after the United States' change to summer
// time and before Europe's.
constexpr std::int64_t march15At11 = 1805108400;

TEST(LocalTime, ZonesGiveTheirLocalClockAndOffset) {
  struct Case {
    const char* zone;
    std::int64_t at;
    const char* iso;
  };
  const Case table[] = {
      {"America/New_York", march15At11, "2027-03-15T07:00-04:00"},
      {"America/New_York", march15At11 - 2 * 86400, "2027-03-13T06:00-05:00"},
      {"Europe/London", march15At11, "2027-03-15T11:00+00:00"},
      {"Asia/Kolkata", march15At11, "2027-03-15T16:30+05:30"},
      {"Australia/Sydney", march15At11, "2027-03-15T22:00+11:00"},
      {"Pacific/Kiritimati", march15At11 + 12 * 3600, "2027-03-16T13:00+14:00"},
      {"UTC", 0, "1970-01-01T00:00+00:00"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.zone);
    std::string why;
    const auto zone = Zone::named(c.zone, why);
    ASSERT_TRUE(zone) << why;
    EXPECT_EQ(iso8601(zone->at(c.at)), c.iso);
  }
}

TEST(LocalTime, ANameTheDatabaseDoesNotHaveIsRefused) {
  for (const char* name : {"Mars/Olympus_Mons", "", "../../etc/passwd", "America/New_York\n"}) {
    SCOPED_TRACE(name);
    std::string why;
    EXPECT_FALSE(Zone::named(name, why));
    EXPECT_NE(why.find("is not a time zone"), std::string::npos);
  }
  std::string why;
  EXPECT_EQ(Zone::machine("Asia/Tokyo", why)->name(), "Asia/Tokyo");
  EXPECT_EQ(Zone::machine(":Asia/Tokyo", why)->name(), "Asia/Tokyo");
}

}  // namespace
}  // namespace quorvex::zone
