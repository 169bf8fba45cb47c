// The amateur bands from 80 m to 6 m, the rule by which an hour's MUF opens
// them, and the one parser of a band's name for every command that takes
// one. Pure, no I/O.
//
// 160 m is not among them: the model never gives less than about 2.4 MHz,
// so it would always read open.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/arith.h"

namespace quorvex {

struct Band {
  int lowestTenths;       // lowest frequency of the band, tenths of a MHz
  std::string_view name;  // "20 m"
  std::string_view mhz;   // "14"
  int metres;             // 20
};

// From the lowest band up: 80, 60, 40, 30, 20, 17, 15, 12, 10 and 6 metres.
inline constexpr std::array<Band, 10> amateurBands{{
    {35, "80 m", "3.5", 80},  {53, "60 m", "5.3", 60},   {70, "40 m", "7", 40},   {101, "30 m", "10.1", 30},
    {140, "20 m", "14", 20},  {181, "17 m", "18.1", 17}, {210, "15 m", "21", 15}, {249, "12 m", "24.9", 12},
    {280, "10 m", "28", 10},  {500, "6 m", "50", 6},
}};
inline constexpr int bandCount = static_cast<int>(amateurBands.size());

// The MUF to one decimal exactly as the report prints it ("14.2").
std::string mufFigure(Single muf);

// The band that figure reaches: the highest whose lowest frequency the
// printed figure reaches, so that a MUF that reads 14.0 opens 20 m whatever
// the digits beyond. An index into amateurBands; nothing below 80 m.
std::optional<int> highestBandOpen(Single muf);
// The same of a figure already printed by mufFigure.
std::optional<int> highestBandOpenIn(std::string_view figure);

// Whether the hour's MUF opens the band (an index into amateurBands): the
// same rule, so a band is open exactly when it is the highest open or below.
bool bandOpen(Single muf, int band);

// How often the band is open in the month the figure stands for. The
// figure is the month's median MUF, so a band just below it opens on about
// half the days; the optimum working frequency, 0.85 of the printed figure,
// is reached on about nine days in ten (the usual working convention).
enum class BandOpening { closed, someDays, mostDays };

// The band's opening by the printed figure: open on most days when its lowest
// frequency is at or below 0.85 of the figure, on some days when it is above
// that but the figure still opens it (bandOpen), else closed. Exact in
// tenths, so the rule never depends on digits the report does not show.
BandOpening bandOpening(Single muf, int band);
BandOpening bandOpeningIn(std::string_view figure, int band);

// The highest band open on most days (an index into amateurBands), if any.
std::optional<int> highestBandOnMostDays(Single muf);
// The same of a figure already printed by mufFigure.
std::optional<int> highestBandOnMostDaysIn(std::string_view figure);

// How every legend and table names a band: "20 m (14 MHz)".
std::string bandWording(int band);

// A band as a person types it: "20m", "20 m", "20" or "20M" (blanks around
// it ignored). Nothing for any other text.
std::optional<int> parseBand(std::string_view text);

// The names parseBand accepts, for a refusal: "80m, 60m, 40m, ... 6m".
std::string acceptedBandNames();

// The refusal of a text that is not a band, naming the accepted ones:
// "\"19m\" is not a band; accepted: 80m, 60m, ..., 6m".
std::string bandRefusal(std::string_view text);

}  // namespace quorvex
