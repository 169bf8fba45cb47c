// A point on the Earth in degrees, latitude north positive. The longitude
// is held east positive, as ISO 6709, GeoJSON and the program's CSV write
// it; the dialogue and the model count it west positive, as a case is typed
// ("-" for east). Every use names its convention: fromEastLongitude and
// eastLongitude, fromWestLongitude and westLongitude. Negation is exact, so
// a longitude given one way comes back the other way with the same bits.
#pragma once

#include <concepts>
#include <limits>

#include "numeric/arith.h"

namespace quorvex {

template <std::floating_point Degrees>
class BasicEarthPoint {
 public:
  constexpr BasicEarthPoint() = default;

  // The same point in a wider type, exactly.
  template <std::floating_point Narrower>
    requires(std::numeric_limits<Narrower>::digits <= std::numeric_limits<Degrees>::digits)
  explicit constexpr BasicEarthPoint(const BasicEarthPoint<Narrower>& point)
      : latitude_(point.latitude()), longitudeEast_(-Degrees{point.westLongitude()}) {}

  static constexpr BasicEarthPoint fromEastLongitude(Degrees latitude, Degrees longitudeEast) {
    return BasicEarthPoint(latitude, longitudeEast);
  }
  static constexpr BasicEarthPoint fromWestLongitude(Degrees latitude, Degrees longitudeWest) {
    return BasicEarthPoint(latitude, -longitudeWest);
  }

  constexpr Degrees latitude() const { return latitude_; }
  // East positive; 0 W is 0, never a negative zero.
  constexpr Degrees eastLongitude() const { return longitudeEast_ + Degrees{0}; }
  // West positive, with the very bits given to fromWestLongitude.
  constexpr Degrees westLongitude() const { return -longitudeEast_; }

  constexpr bool operator==(const BasicEarthPoint&) const = default;

 private:
  constexpr BasicEarthPoint(Degrees latitude, Degrees longitudeEast)
      : latitude_(latitude), longitudeEast_(longitudeEast) {}

  Degrees latitude_ = 0;
  Degrees longitudeEast_ = 0;
};

// A point as a case stores it: each coordinate a single, as if typed.
using EarthPoint = BasicEarthPoint<Single>;

// The point with each coordinate rounded once, as a variable stores it.
inline EarthPoint stored(const BasicEarthPoint<Extended>& point) {
  return EarthPoint::fromEastLongitude(store(point.latitude()), store(point.eastLongitude()));
}

}  // namespace quorvex
