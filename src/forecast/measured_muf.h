// Today's ionosphere against the model: the ionosonde nearest a path that
// measured within the hour, its MUF for a 3,000 km hop, and the model's
// MUF for a 3,000 km path centred on that station along the path's
// bearing at the same hour with the case's activity. The ratio is shown;
// only a now-cast applies it. Pure.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "case/case.h"
#include "model/constants.h"

namespace quorvex {

// Which stations count, and where they are looked for.
inline constexpr double ionosondeReachKm = 2000;  // from the path's point
inline constexpr double longPathKm = 4000;        // beyond: a point 1,500 km from each end
inline constexpr double endPointKm = 1500;
inline constexpr double hopKm = 3000;             // MUF(3000)
inline constexpr int lowestUsableConfidence = 25;  // or unknown
inline constexpr std::chrono::minutes oldestMeasurement{60};

struct MeasuredMuf {
  std::string name;  // the station's, as served (escaped where shown)
  std::string code;
  double distanceKm = 0;  // from the nearest of the path's points
  sky::Instant time;      // of the measurement
  std::chrono::minutes age{0};
  double measured = 0;               // its MUF(3000), MHz
  std::optional<Single> predicted;   // the model's, MHz; none where its arithmetic fails
  std::optional<double> ratio;       // measured / predicted
  // The 3,000 km path the model was asked for, centred on the station.
  EarthPoint hopFrom;
  EarthPoint hopTo;
};

// What the check found: the nearest qualifying station, or none.
struct MeasuredMufCheck {
  int hour = 0;  // UTC, the hour now
  std::optional<MeasuredMuf> nearest;
};

// The points a path's ionosondes are looked for around: its short path's
// midpoint, or the two points 1,500 km from each end on a path longer than
// 4,000 km; on the report's sphere of 69 miles a degree.
std::vector<EarthPoint> ionosondePoints(EarthPoint from, EarthPoint to);

// The case's check at the hour now (the UTC hour of the time the
// ionosondes are judged against): nothing when the case has no ionosondes
// kept for today or the path is one point or two antipodes.
std::optional<MeasuredMufCheck> measuredMufOf(const Case& c, const ModelConstants& constants);

// "Millstone Hill, 420 km, 12 min ago: MUF(3000) 21.3 MHz measured, 18.5
// MHz predicted, ×1.15", or "no ionosonde within 2,000 km": one sentence,
// for the band table's now line and plan's key. The station's name escaped.
std::string measuredMufSentence(const MeasuredMufCheck& check);
// Where the measurements come from, named wherever they show.
inline constexpr std::string_view measuredMufSource = "GIRO ionosonde network, CC BY-NC-SA";

}  // namespace quorvex
