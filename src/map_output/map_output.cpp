#include "map_output/map_output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>
#include <variant>

#include "console/escaped_text.h"
#include "files/file_replace.h"
#include "gis/data_output.h"
#include "gis/gis_output.h"
#include "dxcc/country_file_io.h"
#include "map/band_areas.h"
#include "map/map_words.h"
#include "map_output/world_files.h"
#include "picture/picture_layout.h"
#include "picture/picture_output.h"
#include "terminal_map/terminal_map.h"

namespace quorvex::map {

namespace {

// A typed value as a message shows it: its controls escaped, cut short.
std::string shown(std::string_view typed) { return escapedForMessage(typed, 60, "\u2026"); }

// What the system or a library says of a failure, shown so too.
std::string reasonShown(std::string_view reason) { return escapedForMessage(reason, 200, "\u2026"); }

MapFailure failure(MapFailure::Kind kind, std::string text, int writeError = 0) {
  return MapFailure{kind, std::move(text), writeError};
}

}  // namespace

std::optional<MapFailure> makeMap(const MapOrder& order, std::ostream& standardOutput, const MapNote& note) {
  const MapDescription& description = order.description;
  const bool terminal = order.format == OutputFormat::terminal;
  const bool picture = order.format == OutputFormat::png || order.format == OutputFormat::svg;
  World world;
  if (terminal || picture) {
    Expected<World> loaded = loadWorld();
    if (!loaded) return failure(MapFailure::Kind::cannotMake, loaded.refusal().text);
    world = std::move(loaded).value();
  }

  const unsigned threads = order.threads != 0 ? order.threads : std::max(1u, std::thread::hardware_concurrency());
  const auto noteCellsWithoutValue = [&note](std::size_t count) {
    if (count == 0) return;
    note(std::to_string(count) + " cells have no value (the arithmetic failed for their paths)");
  };
  // A file that cannot be written is said before any work. A file is
  // replaced whole: the output goes into a temporary beside it, renamed
  // over it once complete, so that a failure or a signal leaves the old
  // file as it was. A device or FIFO is written where it is.
  const std::string sinkName = order.output ? shown(*order.output) : "standard output";
  const auto cannotWrite = [&](const std::string& reason) {
    return failure(MapFailure::Kind::cannotWrite, "cannot write " + sinkName + ": " + reasonShown(reason));
  };
  std::optional<files::FileReplacement> replacement;
  std::ofstream device;
  if (order.output) {
    try {
      if (files::replaceable(*order.output)) {
        replacement.emplace(*order.output, 0666);
      } else {
        device.open(*order.output, std::ios::binary | std::ios::trunc);
        if (!device) return cannotWrite(std::strerror(errno));
      }
    } catch (const files::FileError& error) {
      return cannotWrite(error.reason);
    }
  }
  // The data formats are computed as they are written; the others need
  // the whole map first.
  const bool streamed = order.format == OutputFormat::csv || (order.format == OutputFormat::geojson && order.cells);
  std::optional<MufMap> computed;
  if (!streamed) {
    computed = computeMufMap(description.mapCase, order.grid, threads);
    noteCellsWithoutValue(computed->cellsWithoutValue);
  }
  if (terminal) {
    const TerminalMapStart start{order.projection, order.hour.value_or(0), order.band};
    const Expected<Done> shown = showTerminalMap(*computed, description, world, start, order.environment);
    if (!shown) return failure(MapFailure::Kind::cannotShow, terminalMapRefusal(shown.refusal().text));
    return std::nullopt;
  }

  std::ostream& sink = replacement ? replacement->stream() : order.output ? device : standardOutput;
  // Why a write failed: the replacement keeps its errno; a stream's is
  // what its failed write left.
  const auto writeError = [&] { return replacement ? replacement->writeError() : errno; };
  const auto writeFailed = [&](int error) {
    std::string text = "cannot write " + sinkName;
    if (error != 0) text += std::string(": ") + std::strerror(error);
    return failure(MapFailure::Kind::cannotWrite, text, order.output ? 0 : error);
  };
  if (streamed) {
    const StreamedMap written =
        order.format == OutputFormat::csv
            ? writeCsv(sink, description.mapCase, order.grid, order.hour, threads)
            : writeGeoJsonCells(sink, description, order.grid, order.hour, threads);
    if (!written.complete) return writeFailed(replacement ? replacement->writeError() : written.writeError);
    noteCellsWithoutValue(written.cellsWithoutValue);
  } else if (order.format == OutputFormat::words) {
    // The country file's entities name the places; without it the words
    // go without them, and say why once.
    std::vector<NamedPlace> places;
    const auto countryFile = dxcc::readCountryFile(dxcc::installedCountryFile);
    if (const auto* file = std::get_if<dxcc::CountryFile>(&countryFile)) {
      for (const dxcc::Entity& entity : file->entities()) {
        if (entity.dxcc) places.push_back({entity.name, GeoPoint(entity.facts.position)});
      }
    } else {
      note("no places named: " + std::get<std::string>(countryFile));
    }
    errno = 0;  // what a failed write leaves here says why
    sink << mapWords(*computed, description, order.hour.value_or(0), order.band, places);
    sink.flush();
    if (!sink) return writeFailed(writeError());
  } else if (order.format == OutputFormat::geotiff) {
    errno = 0;  // what a failed write leaves here says why
    // Built in memory and written through the sink: GDAL writing a file
    // itself says of a full disk only that libtiff failed, without errno.
    if (const auto failed = writeGeoTiff(sink, *computed, description, hourList(order.hour), threads)) {
      return failure(MapFailure::Kind::cannotMake, "cannot make the GeoTIFF: " + reasonShown(*failed));
    }
    if (!sink) return writeFailed(writeError());
  } else if (order.format == OutputFormat::geojson) {
    const std::vector<int> hours = hourList(order.hour);
    std::vector<std::vector<ClassArea>> areas;
    if (const auto failed = dissolveBands(classGridsOf(*computed, hours, threads), threads, areas)) {
      return failure(MapFailure::Kind::cannotMake, "cannot make the GeoJSON: " + reasonShown(*failed));
    }
    errno = 0;  // what a failed write leaves here says why
    writeGeoJsonBands(sink, description, hours, areas);
    if (!sink) return writeFailed(writeError());
  } else {
    errno = 0;  // what a failed write leaves here says why
    PictureOptions options;
    options.format = order.format == OutputFormat::png ? PictureFormat::png : PictureFormat::svg;
    options.projection = order.projection;
    options.band = order.band;
    options.threads = threads;
    // One hour (0 unless given), or the day's 24 on one sheet.
    if (!order.sheet) options.hour = order.hour.value_or(0);
    const auto error = drawPicture(sink, options, *computed, description, world);
    // A write that failed is told below, naming the file.
    if (error && sink) return failure(MapFailure::Kind::cannotMake, "cannot draw the picture: " + reasonShown(*error));
    if (!sink) return writeFailed(writeError());
  }
  if (replacement) {
    try {
      replacement->commit();
    } catch (const files::FileError& error) {
      return cannotWrite(error.reason);
    }
    return std::nullopt;
  }
  errno = 0;
  sink.flush();
  if (!sink) return writeFailed(errno);
  if (order.output) {
    device.close();  // a full disk may show only now
    if (!device) return writeFailed(errno);
  }
  return std::nullopt;
}

}  // namespace quorvex::map
