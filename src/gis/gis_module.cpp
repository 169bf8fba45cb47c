// The module "gis": GDAL's GeoTIFF driver and its polygonizer, opened only
// by a run that writes a GeoTIFF or the GeoJSON of band areas.
#include <gdal.h>
#include <gdal_alg.h>
#include <gdal_frmts.h>
#include <gdal_priv.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>

#include "gis/gis.h"

namespace quorvex::map {
namespace {

// Only the drivers used, registered once: GDALAllRegister would look for
// plugins too. Errors are kept for the message, never printed.
void registerDrivers() {
  static std::once_flag once;
  std::call_once(once, [] {
    CPLSetConfigOption("GDAL_PAM_ENABLED", "NO");  // no .aux.xml beside anything
    GDALRegister_GTiff();
    GDALRegister_MEM();
    RegisterOGRMEM();
  });
}

// GDAL's messages for this thread, quietly collected while it works.
class QuietErrors {
 public:
  QuietErrors() {
    CPLPushErrorHandler(CPLQuietErrorHandler);
    CPLErrorReset();
  }
  ~QuietErrors() { CPLPopErrorHandler(); }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

  static std::string why(const char* what) {
    const char* message = CPLGetLastErrorMsg();
    return std::string(what) + (message && *message ? std::string(": ") + message : "");
  }
};

struct CloseDataset {
  void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<GDALDataset, CloseDataset>;

// North up: the first line is the northernmost row, each pixel one cell,
// its corners the cells' edges.
void setWorldTransform(GDALDataset& dataset, double cellDegrees) {
  double transform[6] = {-180, cellDegrees, 0, 90, 0, -cellDegrees};
  dataset.SetGeoTransform(transform);
}

// The grid's place on the Earth: the transform and WGS 84, longitude first
// as GIS tools order it. False with `why` when GDAL has no EPSG:4326.
bool placeOnTheEarth(GDALDataset& dataset, double cellDegrees, std::string& why) {
  setWorldTransform(dataset, cellDegrees);
  OGRSpatialReference wgs84;
  if (wgs84.importFromEPSG(4326) != OGRERR_NONE) {
    why = QuietErrors::why("cannot find EPSG:4326");
    return false;
  }
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  dataset.SetSpatialRef(&wgs84);
  return true;
}

// A name in GDAL's memory file system no other call uses.
std::string memoryFileName() {
  static std::atomic<unsigned> next{0};
  return "/vsimem/quorvex-" + std::to_string(::getpid()) + "-" + std::to_string(next++) + ".tif";
}

// The pictures' classes as a second image of the same TIFF: a GeoTIFF's
// bands share one sample type, so the bytes cannot sit beside the Float32
// figures; a second image keeps them in the one file that standard output
// and a device can take too. GDAL reads it as GTIFF_DIR:2:file.
bool appendClassImage(GDALDriver& driver, const std::string& name, const MufMap& map,
                      const MapDescription& description, const std::vector<int>& hours, unsigned threads,
                      std::string& why) {
  const MapGrid& grid = map.grid;
  const std::string compressors = "NUM_THREADS=" + std::to_string(std::max(threads, 1u));
  const char* options[] = {"APPEND_SUBDATASET=YES", "COMPRESS=DEFLATE", "INTERLEAVE=BAND", compressors.c_str(),
                           nullptr};
  Dataset dataset(driver.Create(name.c_str(), grid.columns(), grid.rows(), static_cast<int>(hours.size()),
                                GDT_Byte, const_cast<char**>(options)));
  if (!dataset) {
    why = QuietErrors::why("cannot add the band classes to the GeoTIFF");
    return false;
  }
  if (!placeOnTheEarth(*dataset, grid.cellDegrees(), why)) return false;
  dataset->SetMetadataItem("STATION", description.stationText.c_str());
  dataset->SetMetadataItem("BAND_RULE", geoTiffBandRule);
  for (int number = 0; number < classCount; ++number) {
    const CellBand cell = cellBandOfClass(number);
    const std::string words = cell.kind == CellKind::noValue      ? "no value"
                              : cell.kind == CellKind::belowBands ? "below the bands"
                                                                  : bandWording(cell.band);
    dataset->SetMetadataItem(("CLASS_" + std::to_string(number)).c_str(), words.c_str());
  }
  std::vector<GByte> line(static_cast<std::size_t>(grid.columns()));
  for (std::size_t b = 0; b < hours.size(); ++b) {
    GDALRasterBand* band = dataset->GetRasterBand(static_cast<int>(b) + 1);
    band->SetDescription((hourText(hours[b]) + " band class").c_str());
    band->SetMetadataItem("UTC_HOUR", std::to_string(hours[b]).c_str());
    band->SetNoDataValue(0);  // class 0: no value
    for (int y = 0; y < grid.rows(); ++y) {
      const int row = grid.rows() - 1 - y;
      for (int column = 0; column < grid.columns(); ++column) {
        line[static_cast<std::size_t>(column)] =
            static_cast<GByte>(classNumberOf(bandOf(map.mufAt(row, column, hours[b]))));
      }
      if (band->RasterIO(GF_Write, 0, y, grid.columns(), 1, line.data(), grid.columns(), 1, GDT_Byte, 0, 0) !=
          CE_None) {
        why = QuietErrors::why("cannot write the GeoTIFF");
        return false;
      }
    }
  }
  CPLErrorReset();
  dataset.reset();
  if (CPLGetLastErrorType() >= CE_Failure) {
    why = QuietErrors::why("cannot write the GeoTIFF");
    return false;
  }
  return true;
}

bool writeGeoTiff(const MufMap& map, const MapDescription& description,
                  const std::vector<int>& hours, unsigned threads, std::string& bytes,
                  std::string& why) {
  registerDrivers();
  const QuietErrors quiet;
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
  if (!driver) {
    why = QuietErrors::why("no GeoTIFF driver");
    return false;
  }
  const MapGrid& grid = map.grid;
  const std::string name = memoryFileName();
  {
    // Deflate with the floating-point predictor: the values vary smoothly.
    // The strips are compressed on the map's threads; the bytes are the
    // same whatever their number.
    const std::string compressors = "NUM_THREADS=" + std::to_string(std::max(threads, 1u));
    const char* options[] = {"COMPRESS=DEFLATE", "PREDICTOR=3", "INTERLEAVE=BAND",
                             compressors.c_str(), nullptr};
    Dataset dataset(driver->Create(name.c_str(), grid.columns(), grid.rows(),
                                   static_cast<int>(hours.size()), GDT_Float32,
                                   const_cast<char**>(options)));
    if (!dataset) {
      why = QuietErrors::why("cannot create the GeoTIFF");
      return false;
    }
    if (!placeOnTheEarth(*dataset, grid.cellDegrees(), why)) return false;
    dataset->SetMetadataItem("STATION", description.stationText.c_str());
    dataset->SetMetadataItem("DATE", dateText(description.mapCase).c_str());
    dataset->SetMetadataItem("SOLAR_ACTIVITY", activityText(description).c_str());
    dataset->SetMetadataItem("BAND_RULE", geoTiffBandRule);
    std::vector<float> line(static_cast<std::size_t>(grid.columns()));
    for (std::size_t b = 0; b < hours.size(); ++b) {
      GDALRasterBand* band = dataset->GetRasterBand(static_cast<int>(b) + 1);
      band->SetDescription(hourText(hours[b]).c_str());
      band->SetMetadataItem("UTC_HOUR", std::to_string(hours[b]).c_str());
      band->SetUnitType("MHz");
      band->SetNoDataValue(geoTiffNoData);
      for (int y = 0; y < grid.rows(); ++y) {
        const int row = grid.rows() - 1 - y;
        for (int column = 0; column < grid.columns(); ++column) {
          const auto muf = map.mufAt(row, column, hours[b]);
          line[static_cast<std::size_t>(column)] = muf ? *muf : geoTiffNoData;
        }
        if (band->RasterIO(GF_Write, 0, y, grid.columns(), 1, line.data(), grid.columns(), 1,
                           GDT_Float32, 0, 0) != CE_None) {
          why = QuietErrors::why("cannot write the GeoTIFF");
          return false;
        }
      }
    }
    // Closing writes the last of the file; what fails then is only said.
    CPLErrorReset();
    dataset.reset();
    if (CPLGetLastErrorType() >= CE_Failure) {
      why = QuietErrors::why("cannot write the GeoTIFF");
      VSIUnlink(name.c_str());
      return false;
    }
  }
  if (!appendClassImage(*driver, name, map, description, hours, threads, why)) {
    VSIUnlink(name.c_str());
    return false;
  }
  vsi_l_offset length = 0;
  GByte* data = VSIGetMemFileBuffer(name.c_str(), &length, TRUE);
  if (!data) {
    why = QuietErrors::why("the GeoTIFF was not written");
    return false;
  }
  bytes.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
  CPLFree(data);
  return true;
}

// A ring of OGR's as closed points, turned to run clockwise or not.
Ring ringOf(OGRLinearRing ring, bool clockwise) {
  ring.closeRings();
  if ((ring.isClockwise() != 0) != clockwise) ring.reverseWindingOrder();
  Ring points;
  points.reserve(static_cast<std::size_t>(ring.getNumPoints()));
  for (int i = 0; i < ring.getNumPoints(); ++i) points.push_back({ring.getX(i), ring.getY(i)});
  return points;
}

bool dissolve(const ClassGrid& grid, std::vector<ClassArea>& areas, std::string& why) {
  registerDrivers();
  const QuietErrors quiet;
  GDALDriver* raster = GetGDALDriverManager()->GetDriverByName("MEM");
  GDALDriver* vector = GetGDALDriverManager()->GetDriverByName("Memory");
  if (!raster || !vector) {
    why = QuietErrors::why("no in-memory driver");
    return false;
  }
  Dataset classes(raster->Create("", grid.columns, grid.rows, 1, GDT_Int32, nullptr));
  Dataset shapes(vector->Create("", 0, 0, 0, GDT_Unknown, nullptr));
  if (!classes || !shapes) {
    why = QuietErrors::why("cannot create the in-memory data");
    return false;
  }
  setWorldTransform(*classes, grid.cellDegrees);
  GDALRasterBand* band = classes->GetRasterBand(1);
  for (int y = 0; y < grid.rows; ++y) {
    const auto row = static_cast<std::size_t>(grid.rows - 1 - y);
    auto* line = const_cast<std::int32_t*>(grid.classes.data() + row * static_cast<std::size_t>(grid.columns));
    if (band->RasterIO(GF_Write, 0, y, grid.columns, 1, line, grid.columns, 1, GDT_Int32, 0, 0) !=
        CE_None) {
      why = QuietErrors::why("cannot fill the in-memory raster");
      return false;
    }
  }
  OGRLayer* layer = shapes->CreateLayer("areas", nullptr, wkbPolygon, nullptr);
  OGRFieldDefn field("class", OFTInteger);
  if (!layer || layer->CreateField(&field) != OGRERR_NONE) {
    why = QuietErrors::why("cannot create the in-memory layer");
    return false;
  }
  // Four-connected: cells that touch only at a corner stay apart, so that
  // no ring touches itself.
  if (GDALPolygonize(band, nullptr, OGRLayer::ToHandle(layer), 0, nullptr, nullptr, nullptr) !=
      CE_None) {
    why = QuietErrors::why("cannot dissolve the cells");
    return false;
  }
  std::vector<ClassArea> byClass(static_cast<std::size_t>(classCount));
  for (std::size_t c = 0; c < byClass.size(); ++c) byClass[c].classNumber = static_cast<int>(c);
  for (const std::int32_t c : grid.classes) {
    if (c >= 0 && c < classCount) ++byClass[static_cast<std::size_t>(c)].cells;
  }
  layer->ResetReading();
  for (auto& feature : *layer) {
    const int number = feature->GetFieldAsInteger(0);
    const OGRGeometry* geometry = feature->GetGeometryRef();
    if (number < 0 || number >= classCount || !geometry ||
        wkbFlatten(geometry->getGeometryType()) != wkbPolygon) {
      continue;
    }
    const OGRPolygon* shape = geometry->toPolygon();
    Polygon polygon;
    polygon.push_back(ringOf(*shape->getExteriorRing(), false));
    for (int i = 0; i < shape->getNumInteriorRings(); ++i) {
      polygon.push_back(ringOf(*shape->getInteriorRing(i), true));
    }
    byClass[static_cast<std::size_t>(number)].polygons.push_back(std::move(polygon));
  }
  areas.clear();
  for (ClassArea& area : byClass) {
    if (area.cells != 0) areas.push_back(std::move(area));
  }
  return true;
}

}  // namespace
}  // namespace quorvex::map

extern "C" __attribute__((visibility("default"))) bool quorvex_gis_geotiff(
    const quorvex::map::MufMap& map, const quorvex::map::MapDescription& description,
    const std::vector<int>& hours, unsigned threads, std::string& bytes, std::string& why) {
  return quorvex::map::writeGeoTiff(map, description, hours, threads, bytes, why);
}

extern "C" __attribute__((visibility("default"))) bool quorvex_gis_dissolve(
    const quorvex::map::ClassGrid& grid, std::vector<quorvex::map::ClassArea>& areas,
    std::string& why) {
  return quorvex::map::dissolve(grid, areas, why);
}
