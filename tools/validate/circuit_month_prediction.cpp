#include "validate/circuit_month_prediction.h"

#include "console/format.h"
#include "model/path_prediction.h"

namespace quorvex::validation {

std::array<Single, 24> predictMuf(const PredictionCase& prediction) {
  PathInDegrees path;
  path.transmitter = EarthPoint::fromWestLongitude(prediction.txLatDeg, prediction.txLonWestDeg);
  path.receiver = EarthPoint::fromWestLongitude(prediction.rxLatDeg, prediction.rxLonWestDeg);
  path.day = static_cast<Single>(prediction.day);
  path.month = static_cast<Single>(prediction.month);
  path.sunspotNumber = static_cast<Single>(prediction.sunspotNumber);
  // A faulted hour keeps 0: it counts as not reaching the frequency.
  return predictPath(path, startUpModelConstants()).muf;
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
