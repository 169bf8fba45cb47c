// The map's grid and values: exact destinations, the model's own figures
// for every cell, and the same values whatever the number of threads.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "map/muf_map.h"
#include "model/prediction.h"

namespace quorvex::map {
namespace {

TEST(MapGrid, AcceptsTwoOneAndHalfDegreesOnly) {
  for (double degrees : {2.0, 1.0, 0.5}) {
    const auto grid = MapGrid::withCellDegrees(degrees);
    ASSERT_TRUE(grid) << degrees;
    EXPECT_EQ(grid->rows() * degrees, 180);
    EXPECT_EQ(grid->columns() * degrees, 360);
  }
  for (double degrees : {0.0, -2.0, 3.0, 0.25, 1.5, 5.0}) {
    EXPECT_FALSE(MapGrid::withCellDegrees(degrees)) << degrees;
  }
}

TEST(MapGrid, CentresAreStoredExactlyAsTyped) {
  const MapGrid two = *MapGrid::withCellDegrees(2);
  EXPECT_EQ(two.latitudeOf(0), -89);
  EXPECT_EQ(two.latitudeOf(two.rows() - 1), 89);
  EXPECT_EQ(two.longitudeOf(0), -179);
  EXPECT_EQ(two.longitudeOf(two.columns() - 1), 179);
  // West positive inside the model, as a typed "-179" for 179 E would be.
  const EarthPoint east = destinationOf(two, 0, two.columns() - 1);
  EXPECT_EQ(east.latitude(), -89.0f);
  EXPECT_EQ(east.westLongitude(), -179.0f);
  const MapGrid half = *MapGrid::withCellDegrees(0.5);
  for (int row = 0; row < half.rows(); ++row) {
    const EarthPoint d = destinationOf(half, row, row);
    EXPECT_EQ(static_cast<double>(d.latitude()), half.latitudeOf(row));
    EXPECT_EQ(static_cast<double>(d.westLongitude()), -half.longitudeOf(row));
  }
}

// The model's day for the same two ends, as the report computes it.
HourlyMuf reportDay(const MapCase& c, const EarthPoint& d) {
  const PathPrediction prediction =
      predictPath(PathInDegrees{c.station, d, c.day, c.month, c.sunspotNumber},
                  startUpModelConstants());
  EXPECT_FALSE(prediction.fault);
  return prediction.muf;
}

// A station typed west positive, as the case entry takes it.
MapCase station(Single latitude, Single longitudeWest, Single day, Single month, Single ssn) {
  return MapCase{EarthPoint::fromWestLongitude(latitude, longitudeWest), day, month, ssn};
}

TEST(MufMap, EveryCellHoldsTheModelsValuesForThatPath) {
  struct Station {
    const char* what;
    MapCase mapCase;
  };
  // The first stations lie on grid centres, so that one cell is the station
  // itself and one its antipode.
  const Station stations[] = {
      {"on a centre", station(41, 71, 15, 3, 100)},
      {"near the north pole", station(89, -179, 21, 6, 50)},
      {"on the date line's east side", station(-33, -179, 1, 12, 0)},
      {"between centres", station(42.36f, 71.06f, 28, 2, 250)},
  };
  const MapGrid grid = *MapGrid::withCellDegrees(2);
  for (const Station& s : stations) {
    const MufMap map = computeMufMap(s.mapCase, grid, 4);
    EXPECT_EQ(map.cellsWithoutValue, 0u) << s.what;
    for (int row = 0; row < grid.rows(); row += 7) {
      for (int column = 0; column < grid.columns(); column += 11) {
        const HourlyMuf expected = reportDay(s.mapCase, destinationOf(grid, row, column));
        for (int hour = 0; hour < hoursPerDay; ++hour) {
          ASSERT_EQ(map.mufAt(row, column, hour), expected[static_cast<std::size_t>(hour)])
              << s.what << " row " << row << " column " << column << " hour " << hour;
        }
      }
    }
  }
  // The station's own cell and its antipode, the poles' rows, the date line.
  const MapCase onCentre = stations[0].mapCase;
  const MufMap map = computeMufMap(onCentre, grid, 2);
  const struct {
    int row, column;
  } cells[] = {{65, 54}, {24, 144}, {0, 0}, {89, 179}, {89, 0}, {0, 179}};
  for (const auto& cell : cells) {
    const HourlyMuf expected = reportDay(onCentre, destinationOf(grid, cell.row, cell.column));
    for (int hour = 0; hour < hoursPerDay; ++hour) {
      EXPECT_EQ(map.mufAt(cell.row, cell.column, hour), expected[static_cast<std::size_t>(hour)]);
    }
  }
  // Row 65, column 54 is the station (41 N, 71 W); row 24, column 144 its antipode.
  EXPECT_EQ(destinationOf(grid, 65, 54), EarthPoint::fromWestLongitude(41, 71));
  EXPECT_EQ(destinationOf(grid, 24, 144), EarthPoint::fromWestLongitude(-41, -109));
}

TEST(MufMap, ValuesDoNotDependOnTheNumberOfThreads) {
  const MapGrid grid = *MapGrid::withCellDegrees(2);
  const MapCase mapCase = station(-12.5f, -130.25f, 30, 9, 180);
  const MufMap one = computeMufMap(mapCase, grid, 1);
  const unsigned all = std::max(2u, std::thread::hardware_concurrency());
  for (unsigned threads : {3u, all, 200u, 100000u}) {  // more than the system gives
    const MufMap many = computeMufMap(mapCase, grid, threads);
    ASSERT_EQ(many.values.size(), one.values.size());
    EXPECT_EQ(std::memcmp(many.values.data(), one.values.data(),
                          one.values.size() * sizeof(DayOfMuf)),
              0)
        << threads << " threads";
    EXPECT_EQ(many.hasValue, one.hasValue);
  }
}

TEST(MufMap, ACellWhoseArithmeticFailsHasNoValueAndIsCounted) {
  // A day number far beyond any month takes the sine of the seasonal angle
  // out of the range the arithmetic accepts, at every destination.
  const MapCase mapCase = station(41, 71, 1e30f, 3, 100);
  const MufMap map = computeMufMap(mapCase, *MapGrid::withCellDegrees(2), 3);
  EXPECT_EQ(map.cellsWithoutValue, map.grid.cells());
  EXPECT_FALSE(map.mufAt(10, 10, 5));
}

}  // namespace
}  // namespace quorvex::map
