/*
 * Carries out one map request, from its options to the exit status. runMap settles the format
 * first, since the later checks depend on whether the result is a terminal map, a picture or data.
 * It refuses bad combinations before the costly steps, then loads the world if something is to be
 * drawn, computes the map and hands it to the terminal, a data writer or the picture drawer.
 * Messages go to `err`, so they do not mix with a map written to `out`.
 */
#include "map/map_command.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>
#include <variant>

#include "map/data_output.h"
#include "map/muf_map.h"
#include "map/picture_layout.h"
#include "map/picture_output.h"
#include "map/terminal_map.h"
#include "map/world_files.h"

namespace quorvex::map {

namespace {

// Takes each character as unsigned char because tolower is undefined for negative values, which a
// plain char can hold outside ASCII.
std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::optional<Projection::Kind> projectionOfName(const std::string& name) {
  const std::string lower = lowerCase(name);
  if (lower == "azimuthal") return Projection::Kind::azimuthal;
  if (lower == "plate-carree") return Projection::Kind::plateCarree;
  return std::nullopt;
}

// Compares exactly, so the name must be in lower case already, as chosenFormat returns it.
bool isFormat(const std::string& name) {
  return std::find(std::begin(formatNames), std::end(formatNames), name) != std::end(formatNames);
}

// The format asked for, else the output file's, else the terminal when
// standard output is one and CSV when it is not.
std::optional<std::string> chosenFormat(const MapRequest& request, bool outIsTerminal) {
  // An unknown name is passed on as it is, for runMap to refuse. Nothing is returned only when
  // there is no --format and the output file's name tells no format.
  if (request.format) return lowerCase(*request.format);
  if (request.output) return formatOfFileName(*request.output);
  return outIsTerminal ? "terminal" : "csv";
}

}  // namespace

std::optional<std::string> formatOfFileName(const std::string& fileName) {
  // The last dot counts: "day.1.PNG" gives "png". A dot in a directory's name does no harm:
  // "out.d/map" gives "d/map", which matches no format.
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
  // Reached only with an output name and no --format, so *request.output holds a value here.
  if (!format) {
    err << "quorvex map: cannot tell the format from the name " << *request.output
        << "; give --format png, svg, csv or geojson\n";
    return exitUsage;
  }
  if (!isFormat(*format)) {
    // The file name and the defaults yield listed names, so only a given --format can fail and
    // *request.format holds a value.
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
  // The default is a valid name, so a failure means that --projection was given and can be quoted.
  const std::optional<Projection::Kind> projection = projectionOfName(request.projection.value_or("azimuthal"));
  if (!projection) {
    err << "quorvex map: --projection " << *request.projection << " is not one of azimuthal, plate-carree\n";
    return exitUsage;
  }
  if (request.hours && lowerCase(*request.hours) != "all") {
    err << "quorvex map: --hours takes only \"all\" (the day on one sheet); give --hour H for one hour\n";
    return exitUsage;
  }
  if (request.hours && request.hour) {
    err << "quorvex map: give --hours all (the day on one sheet) or --hour H, not both\n";
    return exitUsage;
  }
  if (request.hours && !picture) {
    err << "quorvex map: --hours all draws the day on one sheet, as --format png or svg\n";
    return exitUsage;
  }
  // Tests the request's own projection, because the local one has a value even when none was asked
  // for. Data formats refuse these options instead of dropping them in silence.
  if (!terminal && !picture && (request.projection || request.band || request.description.path)) {
    err << "quorvex map: --projection, --band and --to are drawn on pictures and the terminal map; "
        << *format << " holds every cell's MUF\n";
    return exitUsage;
  }
  // A copy, because the request is const and the path's MUF is filled in further down.
  MapDescription description = request.description;
  if (description.path && isSameLocation(description.mapCase, *description.path)) {
    err << "quorvex map: --to " << description.path->toText
        << " is the station itself: there is no great circle to it\n";
    return exitBadValue;
  }
  if (terminal && request.output) {
    err << "quorvex map: the terminal map is not written to a file; give --format png, svg, "
           "csv or geojson with --output\n";
    return exitUsage;
  }
  if (terminal) {
    // Asked before the map is computed, so that an unsuitable terminal is refused without the
    // wait.
    if (auto why = whyNoTerminalMap()) {
      err << terminalMapRefusal(*why);
      return exitUsage;
    }
  }
  if (*format == "png" && !request.output && outIsTerminal) {
    err << "quorvex map: a PNG picture is not written to a terminal; give --output FILE\n";
    return exitUsage;
  }

  World world;
  // The data formats draw no coastlines or other world shapes, so they run without the world files
  // and `world` stays empty.
  if (terminal || picture) {
    auto loaded = loadWorld();
    if (auto* message = std::get_if<std::string>(&loaded)) {
      err << "quorvex map: " << *message << "\n";
      return exitBadValue;
    }
    world = std::move(std::get<World>(loaded));
  }

  // hardware_concurrency may return 0 when the number is not known; at least one thread must do
  // the work.
  const unsigned threads =
      request.threads != 0 ? request.threads : std::max(1u, std::thread::hardware_concurrency());
  const MufMap map = computeMufMap(description.mapCase, *grid, threads);
  if (description.path) {
    // The path's own figures from the one prediction, as a cell's are.
    MapPath& path = *description.path;
    // Replaces whatever MUF the request's path carried, so the labels show figures for this run's
    // case.
    path.muf = dayOfMufTo(description.mapCase, Destination{path.toLat, path.toLon});
  }
  // Only a warning: the map is still written, with those cells left without a value.
  if (map.cellsWithoutValue != 0) {
    err << "quorvex map: " << map.cellsWithoutValue
        << " cells have no value (the arithmetic failed for their paths)\n";
  }

  if (terminal) {
    std::string whyNot;
    const TerminalMapStart start{*projection, request.hour.value_or(0), request.band};
    // Can still fail although whyNoTerminalMap found nothing; the reason then comes back in
    // whyNot.
    if (!showTerminalMap(map, description, world, start, whyNot)) {
      err << terminalMapRefusal(whyNot);
      return exitUsage;
    }
    return exitOk;
  }

  std::ofstream file;
  if (request.output) {
    // Opening empties an existing file, so it waits until the checks, the loading and the
    // computing are done: a refused request leaves the old file as it was.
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
    writeGeoJson(sink, map, description, request.hour);
  } else {
    PictureOptions options;
    options.format = *format == "png" ? PictureFormat::png : PictureFormat::svg;
    options.projection = *projection;
    options.band = request.band;
    // One hour (0 unless given), or the day's 24 on one sheet.
    if (!request.hours) options.hour = request.hour.value_or(0);
    const auto error = drawPicture(sink, options, map, description, world);
    // A write that failed is told below, naming the file.
    if (error && sink) {
      err << "quorvex map: cannot draw the picture: " << *error << "\n";
      return exitBadValue;
    }
  }
  // Pushes out what the stream still buffers, so that a full disk shows in the test below and not
  // after exitOk has been returned.
  sink.flush();
  if (!sink) {
    // A reader that stopped early (head) has what it wanted: no message.
    if (!request.output && errno == EPIPE) return exitBadValue;
    err << "quorvex map: cannot write " << request.output.value_or("standard output");
    // errno may still be 0 when the stream failed without a system call failing; the message then
    // gives no reason.
    if (errno != 0) err << ": " << std::strerror(errno);
    err << "\n";
    return exitBadValue;
  }
  return exitOk;
}

}  // namespace quorvex::map
