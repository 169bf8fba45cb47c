// The sun through the days around one UTC date, for the many places of a
// batch: its position computed by solarPosition at each whole UTC hour
// when first asked for, and between the hours interpolated by a cubic
// through the four nearest, which keeps the declination and the equation of
// time within a millionth of a degree and of a minute of solarPosition's
// own (they change smoothly over hours). The declination's sine and cosine
// are interpolated the same way, and each hour keeps the sine and cosine of
// its subsolar longitude, so that a place's sunrise, sunset and grey-line
// hours cost a few trigonometric calls rather than dozens of positions.
// Pure; not for sharing between threads.
#pragma once

#include <array>
#include <optional>

#include "sun/day_numbers.h"
#include "sun/solar_position.h"

namespace quorvex::sun {

class SolarDay {
 public:
  explicit SolarDay(const CalendarDate& date) : date_(date) {}

  const CalendarDate& date() const { return date_; }

  // The position at `minutes` from 00:00 UTC of the date, from a day before
  // it to two days after (-1440..2880): at a whole hour solarPosition's own.
  SolarPosition at(Extended minutes) const;
  SunAtInstant sunAt(Extended minutes) const;

  // The sine of the sun's elevation at a place at each whole UTC hour
  // 0..24 of the date, as SunAtInstant::elevationSine gives it to within a
  // few units in the last place: one product a hour, no trigonometry.
  using HourlySines = std::array<Extended, 25>;
  HourlySines hourlyElevationSines(const LatitudeTrig& latitude, Extended lonEastDeg) const;

 private:
  static constexpr int firstHour = -26;  // the cubic reaches an hour beyond the range
  static constexpr int lastHour = 50;
  struct Node {
    SunAtInstant sun;  // the declination's sine and cosine done once
    AngleTrig subsolarLon;
  };
  const Node& node(int hour) const;

  CalendarDate date_;
  mutable std::array<std::optional<Node>, lastHour - firstHour + 1> nodes_;
};

}  // namespace quorvex::sun
