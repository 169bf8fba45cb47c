#include "case/locator.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "numeric/arith.h"

namespace quorvex {

namespace {

// Steps of each pair in units of the finest grid: 1/120 degree of
// longitude and 1/240 degree of latitude, halved again for the centre.
// The centre is then one whole number over 240 (longitude) or 480
// (latitude), so one division gives it exactly rounded.
constexpr long longitudeSteps[4] = {20 * 240, 2 * 240, 20, 2};  // in 1/240 degree
constexpr long latitudeSteps[4] = {10 * 480, 1 * 480, 20, 2};   // in 1/480 degree
constexpr int pairRange[4] = {18, 10, 24, 10};

bool letterPair(int pair) { return pair % 2 == 0; }

// The index of one character of pair `pair`, or -1.
int indexOf(char c, int pair) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (letterPair(pair)) {
    if (!std::isalpha(u)) return -1;
    return std::toupper(u) - 'A';
  }
  if (!std::isdigit(u)) return -1;
  return c - '0';
}

}  // namespace

std::optional<BasicEarthPoint<Extended>> locatorCentre(std::string_view text, std::string* why) {
  const auto refuse = [&](std::string reason) -> std::optional<BasicEarthPoint<Extended>> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (text.size() != 4 && text.size() != 6 && text.size() != 8) {
    return refuse("a locator has 4, 6 or 8 characters");
  }
  long longitude = 0;
  long latitude = 0;
  const int pairs = static_cast<int>(text.size() / 2);
  for (int pair = 0; pair < pairs; ++pair) {
    const int lonIndex = indexOf(text[2 * pair], pair);
    const int latIndex = indexOf(text[2 * pair + 1], pair);
    if (lonIndex < 0 || latIndex < 0) {
      return refuse(letterPair(pair) ? "characters " + std::to_string(2 * pair + 1) + " and " +
                                           std::to_string(2 * pair + 2) + " must be letters"
                                     : "characters " + std::to_string(2 * pair + 1) + " and " +
                                           std::to_string(2 * pair + 2) + " must be digits");
    }
    if (lonIndex >= pairRange[pair] || latIndex >= pairRange[pair]) {
      return refuse(pair == 0   ? "the first two letters must lie in A to R"
                    : pair == 2 ? "the fifth and sixth letters must lie in A to X"
                                : "digits must lie in 0 to 9");
    }
    longitude += lonIndex * longitudeSteps[pair];
    latitude += latIndex * latitudeSteps[pair];
  }
  // Half a step of the last pair given reaches the centre.
  longitude += longitudeSteps[pairs - 1] / 2;
  latitude += latitudeSteps[pairs - 1] / 2;
  return BasicEarthPoint<Extended>::fromEastLongitude(
      static_cast<Extended>(latitude - 90L * 480) / 480,
      static_cast<Extended>(longitude - 180L * 240) / 240);
}

std::string locatorOf(const BasicEarthPoint<Extended>& point) {
  // fmod's remainder by whole turns taken off, without fmod's cost in the
  // extended format: the same value, for every turn is exact here.
  Extended lon = point.eastLongitude() + 180;
  lon -= 360 * floorExtended(lon / 360);
  if (lon < 0) lon += 360;
  if (lon >= 360) lon -= 360;
  Extended lat = point.latitude() + 90;
  lat = std::clamp(lat, 0.0L, 180.0L);
  // Whole units of the subsquare grid: 1/12 degree of longitude, 1/24 of latitude.
  // Through double, whose conversion needs no x87 control word.
  long x = static_cast<long>(static_cast<double>(floorExtended(lon * 12)));
  long y = static_cast<long>(static_cast<double>(floorExtended(lat * 24)));
  x = std::clamp(x, 0L, 18L * 240 - 1);
  y = std::clamp(y, 0L, 18L * 240 - 1);
  std::string text(6, ' ');
  text[0] = static_cast<char>('A' + x / 240);
  text[1] = static_cast<char>('A' + y / 240);
  text[2] = static_cast<char>('0' + (x / 24) % 10);
  text[3] = static_cast<char>('0' + (y / 24) % 10);
  text[4] = static_cast<char>('a' + x % 24);
  text[5] = static_cast<char>('a' + y % 24);
  return text;
}

}  // namespace quorvex
