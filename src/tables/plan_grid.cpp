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

std::vector<StyledLine> planGridHead(const PlanGridHead& head) {
  std::vector<StyledLine> lines;
  const auto say = [&](const std::string& text) { lines.emplace_back(fitted(text, 80)); };
  if (head.band) {
    say(std::string(amateurBands[static_cast<std::size_t>(*head.band)].name) + " by the hour from " + head.from);
  } else {
    say("Highest band open by the hour from " + head.from);
  }
  if (!head.fromTakenAs.empty()) say(head.fromTakenAs);
  say(head.caseText + "; local time " + head.zoneName);
  if (head.band) {
    say("MUF for the short path only. \"" + metres(*head.band) + "\": the band is open; \"-\": closed.");
  } else {
    say("MUF for the short path only. A cell: the highest band open in metres, \"-\" none.");
  }
  if (head.localHalfHours) say("Local hours: the hour the local clock shows as each UTC hour begins.");
  lines.emplace_back();

  std::string utc = padRight("UTC", planLabelWidth);
  std::string local = padRight("Local", planLabelWidth);
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    utc += (hour < 10 ? " 0" : " ") + std::to_string(hour);
    local += " " + padLeft(head.localHours[static_cast<std::size_t>(hour)], 2);
  }
  lines.emplace_back(utc);
  lines.emplace_back(local);
  return lines;
}

StyledLine planGridRow(const PlanGridHead& head, const PlanRow& row) {
  StyledLine line(padRight(fitted(row.label, planLabelWidth), planLabelWidth));
  if (row.sameLocation) {
    line.add(" same location");
  } else {
    for (const Single muf : row.muf) {
      line.add(" ");
      const Part cell = cellOf(muf, head.band, head.colours);
      line.add(cell.text, cell.look);
    }
  }
  return line;
}

void PlanKey::add(const PlanRow& row) {
  if (named_.size() == planKeyRows) {
    ++unnamed_;
    return;
  }
  std::string key = padRight(fitted(row.label, planLabelWidth), planLabelWidth) + " " + row.name;
  if (row.sameLocation) {
    key += ": the station itself";
  } else {
    const WayRound& s = row.geometry.shortPath;
    key += ": " + azimuth(s.azimuthFromTransmitter) + " " + std::to_string(s.kilometres) + " km, long path " +
           azimuth(row.geometry.longPath.azimuthFromTransmitter);
    if (band_) key += ", " + std::to_string(openHours(row, *band_)) + " h open";
  }
  named_.push_back(fitted(key, 80));
  takenAs_.push_back(row.takenAs.empty() ? "" : fitted(std::string(planLabelWidth + 1, ' ') + row.takenAs, 80));
}

std::vector<StyledLine> PlanKey::lines() const {
  std::vector<StyledLine> lines;
  lines.emplace_back();
  lines.emplace_back("Headings from the station: the short path's, its length, the long path's.");
  for (std::size_t i = 0; i < named_.size(); ++i) {
    lines.emplace_back(named_[i]);
    if (!takenAs_[i].empty()) lines.emplace_back(takenAs_[i]);
  }
  if (unnamed_ > 0) {
    lines.emplace_back(fitted("And " + std::to_string(unnamed_) +
                                  (unnamed_ == 1 ? " more destination" : " more destinations") +
                                  ": --format json gives the headings of all.",
                              80));
  }
  return lines;
}

std::vector<StyledLine> planGrid(const PlanGrid& grid) {
  std::vector<StyledLine> lines = planGridHead(grid);
  PlanKey key(grid.band);
  for (const PlanRow& row : grid.rows) {
    lines.push_back(planGridRow(grid, row));
    key.add(row);
  }
  for (StyledLine& line : key.lines()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace quorvex::tables
