#include "validate/prediction.h"

#include "console/format.h"
#include "model/hourly_muf.h"

namespace quorvex::validation {

std::array<Single, 24> predictMuf(const PredictionCase& prediction) {
  PathInDegrees path;
  path.txLat = prediction.txLatDeg;
  path.txLon = prediction.txLonWestDeg;
  path.rxLat = prediction.rxLatDeg;
  path.rxLon = prediction.rxLonWestDeg;
  path.day = static_cast<Single>(prediction.day);
  path.month = static_cast<Single>(prediction.month);
  path.sunspotNumber = static_cast<Single>(prediction.sunspotNumber);
  return hourlyMuf(path);
}

int printedTenths(Single muf) {
  // The report's own rounding (its field "##.#", one place wider so that
  // 100 MHz keeps its digits), read back digit by digit.
  int tenths = 0;
  for (char c : formatUsing("###.#", muf)) {
    if (c >= '0' && c <= '9') tenths = tenths * 10 + (c - '0');
  }
  return tenths;
}

}  // namespace quorvex::validation
