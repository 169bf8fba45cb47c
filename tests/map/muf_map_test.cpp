// The map's grid and values: exact destinations, the model's own figures
// for every cell, and the same values whatever the number of threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "map/muf_map.h"
#include "model/path_prediction.h"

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
HourlyMuf reportDay(const Case& c, const EarthPoint& d) {
  const PathPrediction prediction =
      predictPath(PathInDegrees{c.transmitter, d, c.day, c.month, c.sunspotNumber},
                  startUpModelConstants());
  EXPECT_FALSE(prediction.fault);
  return prediction.muf;
}

// A station typed west positive, as the case entry takes it.
Case station(Single latitude, Single longitudeWest, Single day, Single month, Single ssn) {
  return Case{.transmitter = EarthPoint::fromWestLongitude(latitude, longitudeWest), .day = day, .month = month, .sunspotNumber = ssn};
}

TEST(MufMap, EveryCellHoldsTheModelsValuesForThatPath) {
  struct Station {
    const char* what;
    Case mapCase;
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
  const Case onCentre = stations[0].mapCase;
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
  const Case mapCase = station(-12.5f, -130.25f, 30, 9, 180);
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
  const Case mapCase = station(41, 71, 1e30f, 3, 100);
  const MufMap map = computeMufMap(mapCase, *MapGrid::withCellDegrees(2), 3);
  EXPECT_EQ(map.cellsWithoutValue, map.grid.cells());
  EXPECT_FALSE(map.mufAt(10, 10, 5));
}

TEST(CellRuns, CoverTheGridOnceInOrderAndAsFinelyAsAsked) {
  const struct {
    double degrees;
    std::size_t atLeast;
    std::size_t runs;
  } cases[] = {
      {2, 0, 90},       {2, 1, 90},        {2, 90, 90},         {2, 91, 180},
      {2, 240, 270},    {1, 240, 360},     {0.5, 240, 360},     {0.5, 1000, 1080},
      {2, 16200, 16200}, {2, 1000000, 16200},  // never finer than a cell
  };
  for (const auto& c : cases) {
    const MapGrid grid = *MapGrid::withCellDegrees(c.degrees);
    const std::vector<CellRun> runs = cellRuns(grid, c.atLeast);
    EXPECT_EQ(runs.size(), c.runs) << c.degrees << " degrees, at least " << c.atLeast;
    // Row after row, each cut into adjoining runs from the first column to
    // the last: every cell once, in the order of the grid.
    std::size_t cells = 0;
    int row = 0, column = 0;
    for (const CellRun& run : runs) {
      if (column == grid.columns()) ++row, column = 0;
      ASSERT_EQ(run.row, row);
      ASSERT_EQ(run.firstColumn, column);
      ASSERT_GT(run.endColumn, run.firstColumn);
      column = run.endColumn;
      cells += static_cast<std::size_t>(run.endColumn - run.firstColumn);
    }
    EXPECT_EQ(row, grid.rows() - 1);
    EXPECT_EQ(column, grid.columns());
    EXPECT_EQ(cells, grid.cells());
  }
}

// What the work on items saw: each item's work once, each take in order
// after its work, never more begun ahead of the next take than the window.
struct OrderedRun {
  std::size_t count;
  unsigned threads;
  std::size_t window;
  std::size_t stopAt;  // the take that says stop; count for none
};

void expectInOrder(const OrderedRun& r) {
  SCOPED_TRACE(::testing::Message() << r.count << " items, " << r.threads << " threads, window "
                                    << r.window << ", stop at " << r.stopAt);
  std::vector<std::atomic<int>> worked(r.count);
  std::atomic<std::size_t> taken{0};
  std::atomic<std::size_t> begun{0};
  std::atomic<bool> beyondWindow{false};
  std::vector<std::size_t> takes;
  const bool complete = forEachInOrder(
      r.count, r.threads, r.window,
      [&](std::size_t i) {
        ++begun;
        if (i >= taken.load() + std::max<std::size_t>(r.window, 1)) beyondWindow = true;
        ++worked[i];
      },
      [&](std::size_t i) {
        EXPECT_EQ(worked[i].load(), 1) << "item " << i << " taken before its work ended";
        takes.push_back(i);
        ++taken;
        return i != r.stopAt;
      });
  EXPECT_EQ(complete, r.stopAt >= r.count);
  const std::size_t expectedTakes = std::min(r.count, r.stopAt + 1);
  ASSERT_EQ(takes.size(), expectedTakes);
  for (std::size_t i = 0; i < takes.size(); ++i) ASSERT_EQ(takes[i], i);
  EXPECT_FALSE(beyondWindow);
  for (std::size_t i = 0; i < r.count; ++i) ASSERT_LE(worked[i].load(), 1) << "item " << i;
  if (complete) {
    for (std::size_t i = 0; i < r.count; ++i) ASSERT_EQ(worked[i].load(), 1) << "item " << i;
  } else {
    // A stop leaves at most a window's items begun beyond it.
    EXPECT_LE(begun.load(), r.stopAt + 1 + std::max<std::size_t>(r.window, 1));
  }
}

TEST(ForEachInOrder, TakesEveryItemInOrderAfterItsWorkWithinTheWindow) {
  const OrderedRun runs[] = {
      {0, 1, 4, 0},    {0, 8, 4, 0},     {1, 1, 1, 1},      {1, 8, 4, 1},
      {500, 1, 4, 500}, {500, 3, 1, 500}, {500, 8, 18, 500}, {500, 64, 130, 500},
      {7, 100, 0, 7},  // more threads than items; a window of none is one
  };
  for (const OrderedRun& r : runs) expectInOrder(r);
}

TEST(ForEachInOrder, AFalseTakeStopsTheWork) {
  const OrderedRun runs[] = {
      {500, 1, 4, 0}, {500, 1, 4, 250}, {500, 4, 10, 0}, {500, 8, 18, 37}, {500, 8, 18, 499},
  };
  for (const OrderedRun& r : runs) expectInOrder(r);
}

}  // namespace
}  // namespace quorvex::map
