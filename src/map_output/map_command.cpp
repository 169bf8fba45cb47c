#include "map_output/map_command.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>
#include <variant>

#include "console/escaped_text.h"
#include "files/file_replace.h"
#include "formats/output_formats.h"
#include "gis/data_output.h"
#include "gis/gis_output.h"
#include "io/closed_output.h"
#include "map/band_areas.h"
#include "map/muf_map.h"
#include "map_output/world_files.h"
#include "numeric/text.h"
#include "picture/picture.h"
#include "picture/picture_layout.h"
#include "picture/picture_output.h"
#include "terminal_map/terminal_map.h"

namespace quorvex::map {

namespace {

constexpr FormatCommand mapCommand = FormatCommand::map;

// A typed value as a message shows it: its controls escaped, cut short.
std::string shown(std::string_view typed) { return escapedForMessage(typed, 60, "\u2026"); }

// What the system or a library says of a failure, shown so too.
std::string reasonShown(std::string_view reason) { return escapedForMessage(reason, 200, "\u2026"); }

std::optional<Projection::Kind> projectionOfName(const std::string& name) {
  const std::string lower = lowerCase(name);
  if (lower == "azimuthal") return Projection::Kind::azimuthal;
  if (lower == "plate-carree") return Projection::Kind::plateCarree;
  return std::nullopt;
}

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
      err << "quorvex map: --format " << shown(*request.format) << " is not one of "
          << formatNames(mapCommand, ", ") << "\n";
      return exitUsage;
    }
  } else if (request.output) {
    format = formatOfFileName(mapCommand, *request.output);
    if (!format) {
      err << "quorvex map: cannot tell the format from the name " << shown(*request.output)
          << "; give --format " << formatNames(mapCommand, " or ", true) << "\n";
      return exitUsage;
    }
  } else {
    format = outIsTerminal ? OutputFormat::terminal : OutputFormat::csv;
  }
  if (request.hour && (*request.hour < 0 || *request.hour >= hoursPerDay)) {
    err << "quorvex map: --hour " << *request.hour << " is not an hour from 0 to 23\n";
    return exitBadValue;
  }
  const bool terminal = *format == OutputFormat::terminal;
  const bool picture = *format == OutputFormat::png || *format == OutputFormat::svg;
  const std::optional<Projection::Kind> projection = projectionOfName(request.projection.value_or("azimuthal"));
  if (!projection) {
    err << "quorvex map: --projection " << shown(*request.projection) << " is not one of azimuthal, plate-carree\n";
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
  if (!terminal && !picture && (request.projection || request.band || request.description.path)) {
    err << "quorvex map: --projection, --band and --to are drawn on pictures and the terminal map; "
        << entryOf(*format).name << " holds every cell's MUF\n";
    return exitUsage;
  }
  MapDescription description = request.description;
  if (description.path && isSameLocation(description.mapCase, *description.path)) {
    err << "quorvex map: --to " << shown(description.path->toText)
        << " is the station itself: there is no great circle to it\n";
    return exitBadValue;
  }
  if (terminal && request.output) {
    err << "quorvex map: the terminal map is not written to a file; give --format "
        << formatNames(mapCommand, " or ", true) << " with --output\n";
    return exitUsage;
  }
  if (terminal) {
    if (auto why = whyNoTerminalMap(request.environment)) {
      err << terminalMapRefusal(*why);
      return exitUsage;
    }
  }
  if (*format == OutputFormat::png && !request.output && outIsTerminal) {
    err << "quorvex map: a PNG picture is not written to a terminal; give --output FILE\n";
    return exitUsage;
  }
  if (*format == OutputFormat::geotiff && !request.output && outIsTerminal) {
    err << "quorvex map: a GeoTIFF is not written to a terminal; give --output FILE\n";
    return exitUsage;
  }
  if (request.cells && *format != OutputFormat::geojson) {
    err << "quorvex map: --cells is for --format geojson\n";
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
  const auto reportCellsWithoutValue = [&err](std::size_t count) {
    if (count == 0) return;
    err << "quorvex map: " << count
        << " cells have no value (the arithmetic failed for their paths)\n";
  };
  // A file that cannot be written is said before any work. A file is
  // replaced whole: the output goes into a temporary beside it, renamed
  // over it once complete, so that a failure or a signal leaves the old
  // file as it was. A device or FIFO is written where it is.
  const std::string sinkName = request.output ? shown(*request.output) : "standard output";
  const auto cannotWrite = [&](const std::string& reason) {
    err << "quorvex map: cannot write " << sinkName << ": " << reasonShown(reason) << "\n";
    return exitOutputFailed;
  };
  std::optional<files::FileReplacement> replacement;
  std::ofstream device;
  if (request.output) {
    try {
      if (files::replaceable(*request.output)) {
        replacement.emplace(*request.output, 0666);
      } else {
        device.open(*request.output, std::ios::binary | std::ios::trunc);
        if (!device) return cannotWrite(std::strerror(errno));
      }
    } catch (const files::FileError& error) {
      return cannotWrite(error.reason);
    }
  }
  // The data formats are computed as they are written; the others need
  // the whole map first.
  const bool streamed = *format == OutputFormat::csv || (*format == OutputFormat::geojson && request.cells);
  std::optional<MufMap> computed;
  if (!streamed) {
    computed = computeMufMap(description.mapCase, *grid, threads);
    reportCellsWithoutValue(computed->cellsWithoutValue);
  }
  if (description.path) {
    // The path's own figures from the one prediction, as a cell's are.
    MapPath& path = *description.path;
    path.muf = dayOfMufTo(description.mapCase, path.to);
  }

  if (terminal) {
    std::string whyNot;
    const TerminalMapStart start{*projection, request.hour.value_or(0), request.band};
    if (!showTerminalMap(*computed, description, world, start, request.environment, whyNot)) {
      err << terminalMapRefusal(whyNot);
      return exitUsage;
    }
    return exitOk;
  }

  std::ostream& sink = replacement ? replacement->stream() : request.output ? device : out;
  // Why a write failed: the replacement keeps its errno; a stream's is
  // what its failed write left.
  const auto writeError = [&] { return replacement ? replacement->writeError() : errno; };
  // A reader that stopped early (head) has what it wanted: the run ends as
  // the broken pipe ends `cat`.
  const auto writeFailed = [&](int error) {
    if (!request.output) endIfReaderGone(error);
    err << "quorvex map: cannot write " << sinkName;
    if (error != 0) err << ": " << std::strerror(error);
    err << "\n";
    return exitOutputFailed;
  };
  if (streamed) {
    const StreamedMap written =
        *format == OutputFormat::csv
            ? writeCsv(sink, request.description.mapCase, *grid, request.hour, threads)
            : writeGeoJsonCells(sink, request.description, *grid, request.hour, threads);
    if (!written.complete) return writeFailed(replacement ? replacement->writeError() : written.writeError);
    reportCellsWithoutValue(written.cellsWithoutValue);
  } else if (*format == OutputFormat::geotiff) {
    errno = 0;  // what a failed write leaves here says why
    // Built in memory and written through the sink: GDAL writing a file
    // itself says of a full disk only that libtiff failed, without errno.
    if (const auto failed = writeGeoTiff(sink, *computed, request.description, hourList(request.hour), threads)) {
      err << "quorvex map: cannot make the GeoTIFF: " << reasonShown(*failed) << "\n";
      return exitBadValue;
    }
    if (!sink) return writeFailed(writeError());
  } else if (*format == OutputFormat::geojson) {
    const std::vector<int> hours = hourList(request.hour);
    std::vector<std::vector<ClassArea>> areas;
    if (const auto failed = dissolveBands(classGridsOf(*computed, hours, threads), threads, areas)) {
      err << "quorvex map: cannot make the GeoJSON: " << reasonShown(*failed) << "\n";
      return exitBadValue;
    }
    errno = 0;  // what a failed write leaves here says why
    writeGeoJsonBands(sink, request.description, hours, areas);
    if (!sink) return writeFailed(writeError());
  } else {
    errno = 0;  // what a failed write leaves here says why
    PictureOptions options;
    options.format = *format == OutputFormat::png ? PictureFormat::png : PictureFormat::svg;
    options.projection = *projection;
    options.band = request.band;
    // One hour (0 unless given), or the day's 24 on one sheet.
    if (!request.hours) options.hour = request.hour.value_or(0);
    const auto error = drawPicture(sink, options, *computed, description, world);
    // A write that failed is told below, naming the file.
    if (error && sink) {
      err << "quorvex map: cannot draw the picture: " << reasonShown(*error) << "\n";
      return exitBadValue;
    }
    if (!sink) return writeFailed(writeError());
  }
  if (replacement) {
    try {
      replacement->commit();
    } catch (const files::FileError& error) {
      return cannotWrite(error.reason);
    }
    return exitOk;
  }
  errno = 0;
  sink.flush();
  if (!sink) return writeFailed(errno);
  if (request.output) {
    device.close();  // a full disk may show only now
    if (!device) return writeFailed(errno);
  }
  return exitOk;
}

}  // namespace quorvex::map
