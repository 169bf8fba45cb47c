/*
 * Gives the sun's position near one date from hourly nodes, each computed on first use and then
 * kept in nodes_. sunAt returns the node itself on a whole hour, blends four nodes between hours,
 * and calls solarPosition directly where the nodes do not reach. Even the const methods may fill
 * nodes_, which is why threads must not share an object.
 */
#include "sun/solar_day.h"

#include <algorithm>
#include <cmath>

namespace quorvex::sun {

// The hour must lie in firstHour..lastHour, which the callers ensure; hour -26 is slot 0 and hour
// 50 is slot 76.
const SolarDay::Node& SolarDay::node(int hour) const {
  std::optional<Node>& node = nodes_[static_cast<std::size_t>(hour - firstHour)];
  if (!node) {
    const SunAtInstant sun(solarPosition(date_, static_cast<Extended>(hour) * 60));
    node.emplace(Node{sun, angleTrig(sun.position().subsolarLonDeg)});
  }
  return *node;
}

SolarPosition SolarDay::at(Extended minutes) const { return sunAt(minutes).position(); }

SunAtInstant SolarDay::sunAt(Extended minutes) const {
  const Extended hours = minutes / 60;
  const Extended wholeHours = floorExtended(hours);
  const Extended t = hours - wholeHours;  // 0 <= t < 1 past the hour
  // Tested before the conversion to int, which is undefined for a value that int cannot hold.
  const bool cached = wholeHours >= firstHour && wholeHours <= lastHour;
  if (!cached) return SunAtInstant(solarPosition(date_, minutes));
  // Through double, whose conversion to int needs no x87 control word.
  const int hour = static_cast<int>(static_cast<double>(wholeHours));
  if (t == 0) return node(hour).sun;
  // The cubic needs one hour before and two after, so it serves hours -25 to 48.
  if (hour - 1 < firstHour || hour + 2 > lastHour) return SunAtInstant(solarPosition(date_, minutes));

  // Lagrange through the hours before and after: -1, 0, 1, 2.
  const Extended w0 = -t * (t - 1) * (t - 2) / 6;
  const Extended w1 = (t + 1) * (t - 1) * (t - 2) / 2;
  const Extended w2 = -(t + 1) * t * (t - 2) / 2;
  const Extended w3 = (t + 1) * t * (t - 1) / 6;
  // The references stay valid while later calls fill other slots, as the array never moves its
  // elements. At t = 0.5 the weights are -1/16, 9/16, 9/16 and -1/16.
  const SunAtInstant& s0 = node(hour - 1).sun;
  const SunAtInstant& s1 = node(hour).sun;
  const SunAtInstant& s2 = node(hour + 1).sun;
  const SunAtInstant& s3 = node(hour + 2).sun;
  const auto cubic = [&](auto value) {
    return w0 * value(s0) + w1 * value(s1) + w2 * value(s2) + w3 * value(s3);
  };
  // The longitude is derived from this instead of being interpolated, because it jumps by 360
  // degrees at the date line and a cubic across the jump would be far off.
  const Extended equationOfTime =
      cubic([](const SunAtInstant& s) -> Extended { return s.position().equationOfTimeMin; });

  SolarPosition position;
  position.declinationDeg = store(cubic([](const SunAtInstant& s) -> Extended { return s.position().declinationDeg; }));
  position.equationOfTimeMin = store(equationOfTime);
  position.subsolarLatDeg = position.declinationDeg;
  // As solarPosition places it: where the apparent solar time is noon.
  Extended lon = -(minutes - minutesPerDay / 2 + equationOfTime) / 4;
  // Brings the longitude into -180 up to but not including 180: 190 becomes -170.
  lon -= 360 * floorExtended((lon + 180) / 360);
  position.subsolarLonDeg = store(lon);
  // Rounding in store can lift a value just below 180 to 180 itself.
  if (position.subsolarLonDeg >= 180) position.subsolarLonDeg = -180;
  return SunAtInstant(position, cubic([](const SunAtInstant& s) { return s.declinationSine(); }),
                      cubic([](const SunAtInstant& s) { return s.declinationCosine(); }));
}

SolarDay::HourlySines SolarDay::hourlyElevationSines(const LatitudeTrig& latitude, Extended lonEastDeg) const {
  const AngleTrig lon = angleTrig(lonEastDeg);
  HourlySines sines;
  for (int hour = 0; hour < static_cast<int>(sines.size()); ++hour) {
    const Node& n = node(hour);
    // cos(lon - subsolar lon), the hour angle's cosine, by the difference formula.
    const Extended hourAngleCos = lon.cosine * n.subsolarLon.cosine + lon.sine * n.subsolarLon.sine;
    const Extended sine = latitude.sine * n.sun.declinationSine() +
                          latitude.cosine * n.sun.declinationCosine() * hourAngleCos;
    // Rounding can carry the sum slightly past 1 when the sun is overhead, and an arcsine of that
    // would be NaN.
    sines[static_cast<std::size_t>(hour)] = std::clamp(sine, -1.0L, 1.0L);
  }
  return sines;
}

}  // namespace quorvex::sun
