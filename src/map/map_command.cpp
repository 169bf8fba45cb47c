#include "map/map_command.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>
#include <variant>

#include "formats/output_formats.h"
#include "io/closed_output.h"
#include "map/data_output.h"
#include "map/muf_map.h"
#include "map/picture.h"
#include "map/picture_output.h"
#include "map/terminal_map.h"
#include "map/world_files.h"
#include "numeric/text.h"

namespace quorvex::map {

namespace {

constexpr FormatCommand mapCommand = FormatCommand::map;

}  // namespace

int runMap(const MapRequest& request, std::ostream& out, std::ostream& err, bool outIsTerminal) {
  const auto grid = MapGrid::withCellDegrees(request.gridDegrees);
  if (!grid) {
    err << "quorvex map: --grid must be 2, 1 or 0.5 degrees\n";
    return exitUsage;
  }
  // The format asked for, else the output file's, else the terminal when
  // standard output is one and CSV when it is not.
  std::optional<OutputFormat> format;
  if (request.format) {
    format = formatNamed(mapCommand, lowerCase(*request.format));
    if (!format) {
      err << "quorvex map: --format " << *request.format << " is not one of "
          << formatNames(mapCommand, ", ") << "\n";
      return exitUsage;
    }
  } else if (request.output) {
    format = formatOfFileName(mapCommand, *request.output);
    if (!format) {
      err << "quorvex map: cannot tell the format from the name " << *request.output
          << "; give --format " << formatNames(mapCommand, " or ", true) << "\n";
      return exitUsage;
    }
  } else {
    format = outIsTerminal ? OutputFormat::terminal : OutputFormat::csv;
  }
  const OutputFormatEntry& entry = entryOf(*format);
  if (request.hour && (*request.hour < 0 || *request.hour >= hoursPerDay)) {
    err << "quorvex map: --hour " << *request.hour << " is not an hour from 0 to 23\n";
    return exitBadValue;
  }
  const bool terminal = !writtenToFiles(entry);
  const bool picture = *format == OutputFormat::png || *format == OutputFormat::svg;
  if (terminal && request.output) {
    err << "quorvex map: the terminal map is not written to a file; give --format "
        << formatNames(mapCommand, " or ", true) << " with --output\n";
    return exitUsage;
  }
  if (terminal) {
    if (auto why = whyNoTerminalMap()) {
      err << terminalMapRefusal(*why);
      return exitUsage;
    }
  }
  if (!entry.text && !request.output && outIsTerminal) {
    std::string name(entry.name);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    err << "quorvex map: a " << name << " picture is not written to a terminal; give --output FILE\n";
    return exitUsage;
  }

  World world;
  if (terminal || picture) {
    auto loaded = loadWorld();
    if (auto* message = std::get_if<std::string>(&loaded)) {
      err << "quorvex map: " << *message << "\n";
      return exitBadValue;
    }
    world = std::move(std::get<World>(loaded));
  }

  const unsigned threads =
      request.threads != 0 ? request.threads : std::max(1u, std::thread::hardware_concurrency());
  const MufMap map = computeMufMap(request.description.mapCase, *grid, threads);
  if (map.cellsWithoutValue != 0) {
    err << "quorvex map: " << map.cellsWithoutValue
        << " cells have no value (the arithmetic failed for their paths)\n";
  }

  if (terminal) {
    std::string whyNot;
    if (!showTerminalMap(map, request.description, world, request.hour.value_or(0), whyNot)) {
      err << terminalMapRefusal(whyNot);
      return exitUsage;
    }
    return exitOk;
  }

  std::ofstream file;
  if (request.output) {
    file.open(*request.output, std::ios::binary | std::ios::trunc);
    if (!file) {
      err << "quorvex map: cannot write " << *request.output << ": " << std::strerror(errno) << "\n";
      return exitBadValue;
    }
  }
  std::ostream& sink = request.output ? static_cast<std::ostream&>(file) : out;
  errno = 0;  // what a failed write leaves here says why
  if (*format == OutputFormat::csv) {
    writeCsv(sink, map, request.hour);
  } else if (*format == OutputFormat::geojson) {
    writeGeoJson(sink, map, request.description, request.hour);
  } else {
    const PictureFormat kind = *format == OutputFormat::png ? PictureFormat::png : PictureFormat::svg;
    if (auto error = drawPicture(sink, kind, map, request.description, world,
                                  request.hour.value_or(0))) {
      err << "quorvex map: cannot write the picture: " << *error << "\n";
      return exitBadValue;
    }
  }
  sink.flush();
  if (!sink) {
    // A reader that stopped early (head) has what it wanted: the run ends
    // as the broken pipe ends `cat`.
    if (!request.output) endIfReaderGone(errno);
    err << "quorvex map: cannot write " << request.output.value_or("standard output");
    if (errno != 0) err << ": " << std::strerror(errno);
    err << "\n";
    return exitBadValue;
  }
  return exitOk;
}

}  // namespace quorvex::map
