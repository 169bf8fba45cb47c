// The map command's refusals that depend on where standard output goes:
// bytes that are no text are not written to a terminal.
#include <gtest/gtest.h>

#include <sstream>

#include "map_output/map_command.h"

namespace quorvex::map {
namespace {

TEST(MapCommand, BinaryFilesAreNotWrittenToATerminal) {
  for (const char* format : {"png", "geotiff", "GeoTIFF"}) {
    MapRequest request;
    request.description.mapCase = MapCase{EarthPoint::fromWestLongitude(41, 71), 15, 3, 100};
    request.format = format;
    std::ostringstream out, err;
    EXPECT_EQ(runMap(request, out, err, true), exitUsage) << format;
    EXPECT_EQ(out.str(), "") << format;
    EXPECT_NE(err.str().find("is not written to a terminal; give --output FILE"), std::string::npos)
        << err.str();
  }
}

}  // namespace
}  // namespace quorvex::map
