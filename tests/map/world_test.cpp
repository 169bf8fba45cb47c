// Reading the coastline and land-mask files, and refusing damaged ones.
#include <gtest/gtest.h>

#include "map/world.h"

namespace quorvex::map {
namespace {

TEST(World, ReadsCoastlines) {
  const auto lines = parseCoastlines("# comment\n>\n1.5 2\n-180 -90\n>\n180.0 90.0\r\nend 2 lines 3 points\n");
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 2u);
  EXPECT_EQ((*lines)[0][0], BasicEarthPoint<double>::fromEastLongitude(2, 1.5));
  EXPECT_EQ((*lines)[0][1].eastLongitude(), -180);
  EXPECT_EQ((*lines)[0][1].latitude(), -90);
  EXPECT_EQ((*lines)[1][0].latitude(), 90);
  for (const char* damaged : {"1 2\n", ">\n1\n", ">\n1 2 3\n", ">\n181 0\n", ">\n0 x\n"}) {
    EXPECT_FALSE(parseCoastlines(std::string(damaged) + "end 1 lines 1 points\n")) << damaged;
  }
  EXPECT_TRUE(parseCoastlines("end 0 lines 0 points\n"));
}

// The maker's count at the end tells a whole file from an empty or cut one.
TEST(World, RefusesAnEmptyOrCutCoastlineFile) {
  const std::string whole = "# c\n>\n1 2\n3 4\n>\n5 6\nend 2 lines 3 points\n";
  ASSERT_TRUE(parseCoastlines(whole));
  for (const std::string& damaged : {
           std::string(), std::string("# only comments\n"),
           whole.substr(0, whole.find("end")),               // cut before the count
           whole.substr(0, whole.find("3 4")) + whole.substr(whole.find("end")),  // a point lost
           whole.substr(0, whole.find(">\n5 6")) + whole.substr(whole.find("end")),  // a line lost
           whole.substr(0, whole.size() - 8),                // cut inside the count
           whole + ">\n7 8\n",                              // more after the count
           "end 2 lines 3 points\n" + whole,
       }) {
    EXPECT_FALSE(parseCoastlines(damaged)) << damaged;
  }
}

TEST(World, ReadsTheLandMaskAndFindsLandByDegrees) {
  // Two rows of four cells of 90 degrees: land at 0..90 E in the north and
  // at 180..90 W in the south.
  const auto mask = parseLandMask("# m\n4 2\n2 1 1\n0 1 3\n");
  ASSERT_TRUE(mask);
  EXPECT_TRUE(mask->isLand(45, 45));
  EXPECT_FALSE(mask->isLand(45, -45));
  EXPECT_TRUE(mask->isLand(-45, -135));
  EXPECT_TRUE(mask->isLand(-90, -180));  // edges fall into the nearest cell
  EXPECT_FALSE(mask->isLand(90, 180));
  for (const char* damaged : {"4 2\n4\n", "4 2\n2 1 1\n0 1 2\n", "4 2\n2 3\n4\n", "x\n", ""}) {
    EXPECT_FALSE(parseLandMask(damaged)) << damaged;
  }
}

}  // namespace
}  // namespace quorvex::map
