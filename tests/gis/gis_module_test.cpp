// The module "gis" itself, opened from the build tree: the GeoTIFF read
// back through GDAL, and the dissolving of class grids into polygons whose
// rings run as GeoJSON asks and whose areas are their cells'.
#include <gtest/gtest.h>

#include <gdal_priv.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "gis/gis.h"
#include "module/module.h"

namespace quorvex::map {
namespace {

template <typename Entry>
Entry* gisEntry(const char* symbol) {
  const Expected<void*> entry = module::entryInFile(QUORVEX_GIS_MODULE, symbol);
  EXPECT_TRUE(entry) << (entry ? "" : entry.refusal().text);
  return entry ? reinterpret_cast<Entry*>(*entry) : nullptr;
}

// Twice the signed area of a ring: positive when it runs counter-clockwise.
double twiceSignedArea(const Ring& ring) {
  double twice = 0;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    twice += ring[i][0] * ring[i + 1][1] - ring[i + 1][0] * ring[i][1];
  }
  return twice;
}

// The area of a polygon in square degrees, checking its rings' rules.
double areaOf(const Polygon& polygon) {
  double area = 0;
  for (std::size_t r = 0; r < polygon.size(); ++r) {
    const Ring& ring = polygon[r];
    EXPECT_GE(ring.size(), 4u);
    EXPECT_EQ(ring.front(), ring.back()) << "a closed ring";
    for (const auto& [lon, lat] : ring) {
      EXPECT_TRUE(lon >= -180 && lon <= 180 && lat >= -90 && lat <= 90) << lon << "," << lat;
    }
    const double signedArea = twiceSignedArea(ring) / 2;
    if (r == 0) {
      EXPECT_GT(signedArea, 0) << "the exterior runs counter-clockwise";
    } else {
      EXPECT_LT(signedArea, 0) << "a hole runs clockwise";
    }
    area += signedArea;
  }
  return area;
}

ClassGrid gridOfTwoDegrees(std::int32_t fill) {
  const MapGrid map = *MapGrid::withCellDegrees(2);
  return ClassGrid{map.rows(), map.columns(), 2, std::vector<std::int32_t>(map.cells(), fill)};
}

void set(ClassGrid& grid, int row, int column, std::int32_t value) {
  grid.classes[static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns) +
               static_cast<std::size_t>(column)] = value;
}

TEST(GisDissolve, ShapesOfCellsBecomePolygonsWithTheirAreasAndHoles) {
  auto* dissolve = gisEntry<DissolveEntry>(dissolveSymbol);
  ASSERT_TRUE(dissolve);
  ClassGrid grid = gridOfTwoDegrees(1);  // below the bands everywhere
  // A 3x3 block of 20 m with a hole of 17 m in its middle, in the south-west.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) set(grid, row, column, 6);
  }
  set(grid, 1, 1, 7);
  // Two 10 m cells that touch only at a corner stay two polygons.
  set(grid, 50, 50, 10);
  set(grid, 51, 51, 10);
  // 6 m on both sides of the date line: two polygons, none across it.
  set(grid, 40, 0, 11);
  set(grid, 40, grid.columns - 1, 11);

  std::vector<ClassArea> areas;
  std::string why;
  ASSERT_TRUE(dissolve(grid, areas, why)) << why;
  const struct {
    int classNumber;
    std::size_t cells;
    std::size_t polygons;
  } expected[] = {{1, 90u * 180 - 13, 1}, {6, 8, 1}, {7, 1, 1}, {10, 2, 2}, {11, 2, 2}};
  ASSERT_EQ(areas.size(), std::size(expected));
  double total = 0;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    SCOPED_TRACE(areas[i].classNumber);
    EXPECT_EQ(areas[i].classNumber, expected[i].classNumber);
    EXPECT_EQ(areas[i].cells, expected[i].cells);
    EXPECT_EQ(areas[i].polygons.size(), expected[i].polygons);
    double area = 0;
    for (const Polygon& polygon : areas[i].polygons) area += areaOf(polygon);
    EXPECT_EQ(area, 4.0 * static_cast<double>(areas[i].cells)) << "2 x 2 degrees a cell";
    total += area;
  }
  EXPECT_EQ(total, 360.0 * 180);
  // The block's polygon: its exterior on the cells' edges, one hole.
  const Polygon& block = areas[1].polygons[0];
  ASSERT_EQ(block.size(), 2u);
  double west = 180, south = 90, east = -180, north = -90;
  for (const auto& [lon, lat] : block[0]) {
    west = std::min(west, lon), east = std::max(east, lon);
    south = std::min(south, lat), north = std::max(north, lat);
  }
  EXPECT_EQ(west, -180);
  EXPECT_EQ(east, -174);
  EXPECT_EQ(south, -90);
  EXPECT_EQ(north, -84);
  // Its hole: the one 17 m cell, clockwise.
  EXPECT_EQ(twiceSignedArea(block[1]) / 2, -4);
  for (const auto& [lon, lat] : block[1]) {
    EXPECT_TRUE((lon == -178 || lon == -176) && (lat == -88 || lat == -86)) << lon << "," << lat;
  }
}

TEST(GisGeoTiff, CellsWithoutAValueReadBackAsNoData) {
  auto* write = gisEntry<GeoTiffEntry>(geoTiffSymbol);
  ASSERT_TRUE(write);
  // A day far beyond any month: the arithmetic fails at every destination.
  MapDescription description;
  description.mapCase = Case{.transmitter = EarthPoint::fromWestLongitude(41, 71), .day = 1e30f, .month = 3, .sunspotNumber = 100};
  description.stationText = "41N,71W";
  const MufMap map = computeMufMap(description.mapCase, *MapGrid::withCellDegrees(2), 2);
  ASSERT_EQ(map.cellsWithoutValue, map.grid.cells());
  std::string bytes, why;
  ASSERT_TRUE(write(map, description, {5, 6}, 3, bytes, why)) << why;

  const std::string file = ::testing::TempDir() + "quorvex-gis-nodata.tif";
  std::ofstream(file, std::ios::binary) << bytes;
  GDALAllRegister();
  GDALDataset* dataset = GDALDataset::Open(file.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY);
  ASSERT_NE(dataset, nullptr);
  ASSERT_EQ(dataset->GetRasterCount(), 2);
  for (int b = 1; b <= 2; ++b) {
    GDALRasterBand* band = dataset->GetRasterBand(b);
    EXPECT_STREQ(band->GetDescription(), b == 1 ? "05 UTC" : "06 UTC");
    int hasNoData = 0;
    EXPECT_EQ(band->GetNoDataValue(&hasNoData), geoTiffNoData);
    EXPECT_TRUE(hasNoData);
    std::vector<float> cells(map.grid.cells());
    ASSERT_EQ(band->RasterIO(GF_Read, 0, 0, 180, 90, cells.data(), 180, 90, GDT_Float32, 0, 0),
              CE_None);
    for (const float value : cells) ASSERT_EQ(value, geoTiffNoData);
  }
  GDALClose(dataset);
  std::remove(file.c_str());
}

}  // namespace
}  // namespace quorvex::map
