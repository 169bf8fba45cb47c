#include "map/map_command.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>
#include <variant>

#include "map/data_output.h"
#include "map/muf_map.h"
#include "map/picture.h"
#include "map/terminal_map.h"
#include "map/world_files.h"
#include "numeric/text.h"

namespace quorvex::map {

namespace {

bool isFormat(const std::string& name) {
  return std::find(std::begin(formatNames), std::end(formatNames), name) != std::end(formatNames);
}

// The format asked for, else the output file's, else the terminal when
// standard output is one and CSV when it is not.
std::optional<std::string> chosenFormat(const MapRequest& request, bool outIsTerminal) {
  if (request.format) return lowerCase(*request.format);
  if (request.output) return formatOfFileName(*request.output);
  return outIsTerminal ? "terminal" : "csv";
}

}  // namespace

std::optional<std::string> formatOfFileName(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  const std::string extension = lowerCase(fileName.substr(dot + 1));
  if (extension == "png" || extension == "svg" || extension == "csv" || extension == "geojson") {
    return extension;
  }
  if (extension == "json") return "geojson";
  return std::nullopt;
}

int runMap(const MapRequest& request, std::ostream& out, std::ostream& err, bool outIsTerminal) {
  const auto grid = MapGrid::withCellDegrees(request.gridDegrees);
  if (!grid) {
    err << "quorvex map: --grid must be 2, 1 or 0.5 degrees\n";
    return exitUsage;
  }
  const auto format = chosenFormat(request, outIsTerminal);
  if (!format) {
    err << "quorvex map: cannot tell the format from the name " << *request.output
        << "; give --format png, svg, csv or geojson\n";
    return exitUsage;
  }
  if (!isFormat(*format)) {
    err << "quorvex map: --format " << *request.format
        << " is not one of terminal, png, svg, csv, geojson\n";
    return exitUsage;
  }
  if (request.hour && (*request.hour < 0 || *request.hour >= hoursPerDay)) {
    err << "quorvex map: --hour " << *request.hour << " is not an hour from 0 to 23\n";
    return exitBadValue;
  }
  const bool terminal = *format == "terminal";
  const bool picture = *format == "png" || *format == "svg";
  if (terminal && request.output) {
    err << "quorvex map: the terminal map is not written to a file; give --format png, svg, "
           "csv or geojson with --output\n";
    return exitUsage;
  }
  if (terminal && !outIsTerminal) {
    err << "quorvex map: the terminal map needs a terminal; give another --format\n";
    return exitUsage;
  }
  if (*format == "png" && !request.output && outIsTerminal) {
    err << "quorvex map: a PNG picture is not written to a terminal; give --output FILE\n";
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
      err << "quorvex map: cannot use the terminal: " << whyNot << "\n";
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
  if (*format == "csv") {
    writeCsv(sink, map, request.hour);
  } else if (*format == "geojson") {
    writeGeoJson(sink, map, request.description, request.hour);
  } else {
    const PictureFormat kind = *format == "png" ? PictureFormat::png : PictureFormat::svg;
    if (auto error = writePicture(sink, kind, map, request.description, world,
                                  request.hour.value_or(0))) {
      err << "quorvex map: cannot write the picture: " << *error << "\n";
      return exitBadValue;
    }
  }
  sink.flush();
  if (!sink) {
    // A reader that stopped early (head) has what it wanted: no message.
    if (!request.output && errno == EPIPE) return exitBadValue;
    err << "quorvex map: cannot write " << request.output.value_or("standard output");
    if (errno != 0) err << ": " << std::strerror(errno);
    err << "\n";
    return exitBadValue;
  }
  return exitOk;
}

}  // namespace quorvex::map
