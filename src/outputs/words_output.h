// The outputs in words, for a reader who hears the screen (`--format
// words`): one sentence a line, no table and no ruling characters, every
// figure named and each hour on both clocks.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/path_prediction.h"
#include "outputs/case_facts.h"
#include "tables/band_table.h"
#include "tables/plan_grid.h"

namespace quorvex::outputs {

// The bands of an hour by how often they open, as one sentence: "Most days
// 80 to 20 m; some days 17 and 15 m; closed 12 to 6 m."
std::string bandStatesSentence(Single muf);

// An hour on both clocks: "14 UTC, 9 EST" ("5:30 IST" where the zone's
// offset has minutes).
std::string hourOnBothClocks(int utcHour, const zone::LocalTime& local);

// The case's heading in sentences (its path, date and activity, both ways
// round, the sun at each end), then a line for each UTC hour: "14 UTC,
// 9 EST: MUF 21.1 MHz. Most days 80 to 20 m; some days 17 and 15 m;
// closed 12 to 6 m."
void appendCaseWords(std::string& out, const tables::BandTableCase& table, const LocalDay& local);

// The hours of a day on both clocks, as runs of neighbouring hours (over
// midnight too): "11 to 15 UTC (6 to 10 EST) and 20 UTC (15 EST)", "every
// hour"; empty for none.
std::string hoursText(const std::array<bool, hoursPerDay>& hours, const LocalDay& local);

// The plan's heading in sentences: the station, the date and activity,
// the home clock and what each destination's line says.
std::string planWordsHead(const std::string& from, const std::string& caseText, const std::string& zoneName,
                          std::optional<int> band);

// One destination on one line: its name, then band by band (or for `band`
// alone) the hours it opens on most days and on some days, neighbouring
// bands alike named together, the bands that never open last: "to Paris
// (JN19aa): 80 to 40 m most days every hour; 20 m most days 11 to 15 UTC
// (6 to 10 EST), some days 10 UTC (5 EST); closed 10 and 6 m."
std::string planWordsLine(const tables::PlanRow& row, const LocalDay& local, std::optional<int> band);

}  // namespace quorvex::outputs
