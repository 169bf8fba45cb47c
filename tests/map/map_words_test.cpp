// The map in words on small made-up maps: which bands a line names, the
// sectors and rings, the places listed where their own cell opens.
#include "map/map_words.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quorvex::map {
namespace {

// A 2-degree map whose every cell has `muf` at every hour, but the cells of
// the eastern hemisphere, which have `east`.
MufMap flatMap(Single muf, Single east) {
  MufMap map{*MapGrid::withCellDegrees(2), {}, {}, 0};
  for (int row = 0; row < map.grid.rows(); ++row) {
    for (int column = 0; column < map.grid.columns(); ++column) {
      DayOfMuf day;
      day.fill(map.grid.longitudeOf(column) > 0 ? east : muf);
      map.values.push_back(day);
      map.hasValue.push_back(true);
    }
  }
  return map;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> all;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) all.push_back(line);
  return all;
}

TEST(MapWords, NameEachBandBySectorAndRingAndThePlacesThatOpen) {
  MapDescription description;
  description.mapCase.transmitter = EarthPoint::fromEastLongitude(0, 0);
  description.mapCase.day = 1;
  description.mapCase.month = 1;
  description.stationText = "0N,0E";
  const std::vector<NamedPlace> places = {{"East", GeoPoint::fromEastLongitude(10, 45)},
                                          {"West", GeoPoint::fromEastLongitude(10, -45)}};
  // 15 MHz everywhere: 0.85 of it is 12.75, so 80 to 30 m open on most days,
  // 20 m on some days, 17 m and above closed.
  const auto flat = lines(mapWords(flatMap(15, 15), description, 0, std::nullopt, places));
  EXPECT_EQ(flat[0], "Map from 0N,0E, 1 JAN, SSN 0, at 0 UTC.");
  EXPECT_EQ(flat[2], "80 m (3.5 MHz): most days in every direction at every distance.");
  EXPECT_EQ(flat[5], "30 m (10.1 MHz): most days in every direction at every distance.");
  EXPECT_EQ(flat[6], "20 m (14 MHz), bearing 0 to 30 degrees: some days 0 to 19,988 km.");
  EXPECT_EQ(flat[8], "20 m (14 MHz), bearing 60 to 90 degrees: some days 0 to 19,988 km. There: East.");
  EXPECT_EQ(flat[15], "20 m (14 MHz), bearing 270 to 300 degrees: some days 0 to 19,988 km. There: West.");
  EXPECT_EQ(flat[18], "17 m (18.1 MHz): closed in every direction.");
  EXPECT_EQ(flat.size(), 2u + 4 + 12 + 5);

  // 20 m open on most days in the eastern hemisphere only, at hour 5 and
  // for --band 20m: its sectors name it, and never the place in the west.
  const auto east = lines(mapWords(flatMap(3, 20), description, 5, 4, places));
  ASSERT_GE(east.size(), 3u);
  EXPECT_EQ(east[0], "Map from 0N,0E, 1 JAN, SSN 0, at 5 UTC.");
  EXPECT_EQ(east[2], "20 m (14 MHz), bearing 0 to 30 degrees: most days 0 to 19,988 km.");
  EXPECT_EQ(east[4], "20 m (14 MHz), bearing 60 to 90 degrees: most days 0 to 19,988 km. There: East.");
  for (const std::string& line : east) EXPECT_EQ(line.find("West"), std::string::npos) << line;
  for (const std::string& line : east) EXPECT_EQ(line.find("17 m"), std::string::npos) << line;
}

}  // namespace
}  // namespace quorvex::map
