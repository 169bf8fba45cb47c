// The paths a case can take: one of fifteen preset destinations from the
// own station, a given point from the own station, or two given points;
// the labels of their ends and the ranges a given point must lie in.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/earth_point.h"
#include "rules/refusal.h"

namespace quorvex::rules {

enum class PathType { preset, toGivenPoint, betweenGivenPoints };

inline constexpr int toGivenPointPath = 16;
inline constexpr int betweenGivenPointsPath = 17;

// A destination seen from the own station, in whole degrees.
struct Preset {
  int path;                   // its number in the menu, 1 to 15
  std::string_view menuText;  // shown after the callsign, so it starts with a space
  std::string_view label;     // the receiver's label in the report
  EarthPoint point;
};

// Paths 1 to 15, in menu order.
inline constexpr std::array<Preset, 15> presets = {{
    {1, " to San Francisco", "to San Francisco", EarthPoint::fromWestLongitude(38, 122)},
    {2, " to Rio de Janeiro", "to Rio de Janeiro", EarthPoint::fromWestLongitude(-23, 44)},
    {3, " to Buenos Aires", "to Buenos Aires", EarthPoint::fromWestLongitude(-35, 58)},
    {4, " to Lima, Peru", "to Lima, Peru", EarthPoint::fromWestLongitude(-12, 77)},
    {5, " to Hawaii", "to Hawaii", EarthPoint::fromWestLongitude(22, 158)},
    {6, " to Japan", "to Japan", EarthPoint::fromWestLongitude(36, -140)},
    {7, " to Sydney, Australia", "to Sydney, Australia", EarthPoint::fromWestLongitude(-34, -151)},
    {8, " to Calcutta, India", "to Calcutta, India", EarthPoint::fromWestLongitude(22, -88)},
    {9, " to Paris", "to Paris", EarthPoint::fromWestLongitude(49, -2)},
    {10, " to Warsaw", "to Warsaw", EarthPoint::fromWestLongitude(52, -21)},
    {11, " to Moscow", "to Moscow", EarthPoint::fromWestLongitude(56, -38)},
    {12, " to Tunis", "to Tunis", EarthPoint::fromWestLongitude(37, -10)},
    {13, " to Liberia", "to Liberia", EarthPoint::fromWestLongitude(6, 8)},
    {14, " to Kenya", "to Kenya", EarthPoint::fromWestLongitude(-2, -37)},
    // The menu names the country; the report's label stays short.
    {15, " to Pretoria, U of SA", "to Pretoria", EarthPoint::fromWestLongitude(-26, -28)},
}};

// The kind of path a menu choice names; a choice such as 2.5 lies inside
// the range but names no path, and is refused like one outside it.
std::optional<PathType> pathTypeOf(Single choice);
// The preset a choice names, or nothing.
const Preset* presetOf(Single choice);

// The labels of a path's ends: the own station's callsign (even an empty
// one) for paths 1 to 16, the preset's label or "Receiver" for the other
// end; "Transmitter" and "Receiver" between two given points.
inline constexpr std::string_view transmitterLabel = "Transmitter";
inline constexpr std::string_view receiverLabel = "Receiver";
struct EndLabels {
  std::string transmitter;
  std::string receiver;
};
EndLabels labelsOf(Single choice, std::string_view callsign);

// A given point: the latitude in -90..90, then the longitude in -360..360.
// The own station of paths 1 to 16 is taken as typed, without this test.
inline constexpr Single highestLatitude = 90;
inline constexpr Single highestLongitude = 360;
std::optional<Refusal> checkGivenPoint(const EarthPoint& point);

}  // namespace quorvex::rules
