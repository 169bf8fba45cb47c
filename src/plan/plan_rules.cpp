/*
 * Builds one destination's grid row and orders finished rows for sorting. The path case is made
 * first, since the labels, the forecast and the measured figures are all read from it. A fault in
 * the forecast ends the work with no destination, and the station itself keeps its labels and
 * geometry but gets no figures.
 */
#include "plan/plan_rules.h"

#include <algorithm>

#include "case/locator.h"
#include "forecast/forecast.h"
#include "forecast/measured_muf.h"
#include "outputs/predict_output.h"
#include "rules/paths.h"
#include "tables/plan_grid.h"

namespace quorvex::plan {

namespace {

std::string labelOf(const Position& to, const EarthPoint& point) {
  if (to.preset != 0) {
    // Presets count from 1, with 0 for none, so preset 1 reads index 0. The label's first three
    // characters are dropped and the rest ends before its first comma, or runs whole without one.
    const std::string_view label = rules::presets[static_cast<std::size_t>(to.preset - 1)].label.substr(3);
    return std::string(label.substr(0, label.find(',')));
  }
  return locatorOf(BasicEarthPoint<Extended>(point));
}

}  // namespace

Planned planDestination(const Case& station, const std::optional<std::string>& callsign, const std::string& given,
                        const Position& to, const ModelConstants& constants) {
  outputs::PlanDestination d{given, caseTo(station, to, callsign), {}, {}};
  const Case& c = d.pathCase;
  // An entity's row by the call or prefix given, else its own prefix.
  d.row.label = !to.entity                                     ? labelOf(to, c.receiver)
                : to.entity->given == EntityEnd::Given::name ? to.entity->entity.primaryPrefix
                                                             : givenCall(*to.entity);
  d.row.name = to.preset != 0 ? outputs::endName(c.rxLabel, c.receiver)
                              : echoed(given) + " (" + locatorOf(BasicEarthPoint<Extended>(c.receiver)) + ")";
  if (to.entity) d.row.takenAs = outputs::takenAsLine(*to.entity);
  // The one forecast function, as for every other face, and its one
  // "same location" rule.
  const Forecast forecast = forecastOf(c, constants);
  // Must come before the figures and the geometry are read: the geometry below is dereferenced
  // without a check of its own.
  if (forecast.prediction.fault) return {std::nullopt, forecast.prediction.fault};
  d.row.sameLocation = forecast.sameLocation();
  if (!d.row.sameLocation) d.row.muf = forecast.prediction.muf;  // the station itself has no figures
  d.row.geometry = *forecast.geometry();
  if (const auto storm = pathStormOf(c)) d.row.disturbed = storm->disturbed;
  if (!d.row.sameLocation) d.measured = measuredMufOf(c, constants);
  if (d.measured) d.row.keyNotes = outputs::ionosondeLines(*d.measured, std::string(tables::planLabelWidth + 1, ' '));
  return {std::move(d), std::nullopt};
}

void sortByOpenHours(std::vector<outputs::PlanDestination>& destinations, int band) {
  std::stable_sort(destinations.begin(), destinations.end(),
                   [band](const outputs::PlanDestination& a, const outputs::PlanDestination& b) {
                     // Strictly greater, so equal hours keep their given order: 5, 9, 5 becomes 9,
                     // 5, 5 with the earlier 5 still ahead.
                     return tables::openHours(a.row, band) > tables::openHours(b.row, band);
                   });
}

}  // namespace quorvex::plan
