#include "sun/solar_day.h"

#include <cmath>

namespace quorvex::sun {

const SunAtInstant& SolarDay::node(int hour) const {
  std::optional<SunAtInstant>& sun = nodes_[static_cast<std::size_t>(hour - firstHour)];
  if (!sun) sun.emplace(solarPosition(date_, static_cast<Extended>(hour) * 60));
  return *sun;
}

SunAtInstant SolarDay::sunAt(Extended minutes) const {
  const Extended hours = minutes / 60;
  const int hour = static_cast<int>(std::floor(hours));
  if (hours == hour && hour >= firstHour && hour <= lastHour) return node(hour);
  return SunAtInstant(at(minutes));
}

SolarPosition SolarDay::at(Extended minutes) const {
  const Extended hours = minutes / 60;
  const int hour = static_cast<int>(std::floor(hours));
  const Extended t = hours - hour;  // 0 <= t < 1 past `hour`
  if (t == 0 && hour >= firstHour && hour <= lastHour) return node(hour).position();
  if (hour - 1 < firstHour || hour + 2 > lastHour) return solarPosition(date_, minutes);

  // Lagrange through the hours before and after: -1, 0, 1, 2.
  const Extended w0 = -t * (t - 1) * (t - 2) / 6;
  const Extended w1 = (t + 1) * (t - 1) * (t - 2) / 2;
  const Extended w2 = -(t + 1) * t * (t - 2) / 2;
  const Extended w3 = (t + 1) * t * (t - 1) / 6;
  const SolarPosition& p0 = node(hour - 1).position();
  const SolarPosition& p1 = node(hour).position();
  const SolarPosition& p2 = node(hour + 1).position();
  const SolarPosition& p3 = node(hour + 2).position();
  const auto cubic = [&](Single SolarPosition::*value) {
    return w0 * (p0.*value) + w1 * (p1.*value) + w2 * (p2.*value) + w3 * (p3.*value);
  };
  const Extended equationOfTime = cubic(&SolarPosition::equationOfTimeMin);

  SolarPosition position;
  position.declinationDeg = store(cubic(&SolarPosition::declinationDeg));
  position.equationOfTimeMin = store(equationOfTime);
  position.subsolarLatDeg = position.declinationDeg;
  // As solarPosition places it: where the apparent solar time is noon.
  Extended lon = -(minutes - minutesPerDay / 2 + equationOfTime) / 4;
  lon -= 360 * std::floor((lon + 180) / 360);
  position.subsolarLonDeg = store(lon);
  if (position.subsolarLonDeg >= 180) position.subsolarLonDeg = -180;
  return position;
}


}  // namespace quorvex::sun
