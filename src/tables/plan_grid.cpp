#include "tables/plan_grid.h"

#include "bands/band_colours.h"
#include "bands/palette.h"

namespace quorvex::tables {

namespace {

constexpr const char* degree = "\xc2\xb0";
constexpr const char* ellipsis = "\xe2\x80\xa6";

// The first `count` characters of a UTF-8 text.
std::string firstCharacters(const std::string& text, std::size_t count) {
  std::string cut;
  std::size_t seen = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && seen++ == count) break;
    cut += c;
  }
  return cut;
}

std::string fitted(const std::string& text, std::size_t width) {
  if (characterCount(text) <= width) return text;
  return firstCharacters(text, width - 1) + ellipsis;
}

std::string metres(int band) { return std::to_string(amateurBands[static_cast<std::size_t>(band)].metres); }

Look lookOf(const TerminalLook& look) {
  Look result;
  result.background = look.background;
  result.foreground = look.foreground;
  result.reverse = look.reverse;
  return result;
}

// An hour's cell, two characters: the band's metres, or "-".
Part cellOf(Single muf, const std::optional<int>& band, int colours) {
  const CellBand highest = bandOf(muf);
  if (band) {
    const bool open = bandOpen(muf, *band);
    Part part{open ? padLeft(metres(*band), 2) : " -", {}};
    if (colours > 0) {
      part.look = lookOf(terminalLook(open ? BandState::open : BandState::closed, false, colours));
    }
    return part;
  }
  if (highest.kind != CellKind::band) return Part{" -", {}};
  Part part{padLeft(metres(highest.band), 2), {}};
  if (colours > 0) part.look = lookOf(terminalLook(highest, false, colours));
  return part;
}

std::string azimuth(const std::optional<int>& value) {
  return value ? std::to_string(*value) + degree : std::string("none");
}

}  // namespace

int openHours(const PlanRow& row, int band) {
  if (row.sameLocation) return 0;
  int hours = 0;
  for (const Single muf : row.muf) hours += bandOpen(muf, band) ? 1 : 0;
  return hours;
}

std::vector<StyledLine> planGrid(const PlanGrid& grid) {
  std::vector<StyledLine> lines;
  const auto say = [&](const std::string& text) { lines.emplace_back(fitted(text, 80)); };
  if (grid.band) {
    say(std::string(amateurBands[static_cast<std::size_t>(*grid.band)].name) + " by the hour from " + grid.from);
  } else {
    say("Highest band open by the hour from " + grid.from);
  }
  say(grid.caseText + "; local time " + grid.zoneName);
  if (grid.band) {
    say("MUF for the short path only. \"" + metres(*grid.band) + "\": the band is open; \"-\": closed.");
  } else {
    say("MUF for the short path only. A cell: the highest band open in metres, \"-\" none.");
  }
  if (grid.localHalfHours) say("Local hours: the hour the local clock shows as each UTC hour begins.");
  lines.emplace_back();

  std::string utc = padRight("UTC", planLabelWidth);
  std::string local = padRight("Local", planLabelWidth);
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    utc += (hour < 10 ? " 0" : " ") + std::to_string(hour);
    local += " " + padLeft(grid.localHours[static_cast<std::size_t>(hour)], 2);
  }
  lines.emplace_back(utc);
  lines.emplace_back(local);

  for (const PlanRow& row : grid.rows) {
    StyledLine line(padRight(fitted(row.label, planLabelWidth), planLabelWidth));
    if (row.sameLocation) {
      line.add(" same location");
    } else {
      for (const Single muf : row.muf) {
        line.add(" ");
        const Part cell = cellOf(muf, grid.band, grid.colours);
        line.add(cell.text, cell.look);
      }
    }
    lines.push_back(line);
  }

  lines.emplace_back();
  say("Headings from the station: the short path's, its length, the long path's.");
  for (const PlanRow& row : grid.rows) {
    std::string key = padRight(fitted(row.label, planLabelWidth), planLabelWidth) + " " + row.name;
    if (row.sameLocation) {
      key += ": the station itself";
    } else {
      const WayRound& s = row.geometry.shortPath;
      key += ": " + azimuth(s.azimuthFromTransmitter) + " " + std::to_string(s.kilometres) + " km, long path " +
             azimuth(row.geometry.longPath.azimuthFromTransmitter);
      if (grid.band) key += ", " + std::to_string(openHours(row, *grid.band)) + " h open";
    }
    say(key);
  }
  return lines;
}

}  // namespace quorvex::tables
