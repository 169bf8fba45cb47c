// The output formats of `quorvex predict`, `quorvex plan` and `quorvex map`: one table of
// their names, the command that accepts each, the file extensions that
// name it and whether it is text, as cli/commands.cpp is the one list of
// subcommands.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quorvex {

enum class OutputFormat { report, bands, text, terminal, png, svg, csv, json, geojson, geotiff, words };

enum class FormatCommand { predict, plan, map };

struct OutputFormatEntry {
  OutputFormat format;
  std::string_view name;  // as --format takes it
  bool forPredict;
  bool forPlan;
  bool forMap;
  // The extensions of an output file's name that choose it, without the
  // dot; none for a format not written to a named file.
  std::array<std::string_view, 2> extensions;
  bool text;  // characters, not bytes a terminal would show as garbage
};

// In the order the commands' help and messages list them.
inline constexpr std::array<OutputFormatEntry, 11> outputFormats = {{
    {OutputFormat::report, "report", true, false, false, {}, true},
    {OutputFormat::bands, "bands", true, false, false, {}, true},  // the band table
    {OutputFormat::text, "text", false, true, false, {}, true},    // the plan's grid
    {OutputFormat::terminal, "terminal", false, false, true, {}, true},
    {OutputFormat::png, "png", false, false, true, {"png"}, false},
    {OutputFormat::svg, "svg", false, false, true, {"svg"}, true},
    {OutputFormat::csv, "csv", true, true, true, {"csv"}, true},
    {OutputFormat::json, "json", true, true, false, {"json"}, true},
    // sentences for a screen reader: no table, every figure named
    {OutputFormat::words, "words", true, true, true, {}, true},
    {OutputFormat::geojson, "geojson", false, false, true, {"geojson", "json"}, true},
    {OutputFormat::geotiff, "geotiff", false, false, true, {"tif", "tiff"}, false},
}};

const OutputFormatEntry& entryOf(OutputFormat format);
bool accepts(FormatCommand command, const OutputFormatEntry& entry);
// Whether an output file's name can choose the format (the terminal map is
// shown, not written).
bool writtenToFiles(const OutputFormatEntry& entry);

// The format of that exact name the command accepts.
std::optional<OutputFormat> formatNamed(FormatCommand command, std::string_view name);
// The format the extension of a file's name chooses for the command (the
// extension compared in lower case).
std::optional<OutputFormat> formatOfFileName(FormatCommand command, std::string_view fileName);

// The names the command accepts, in table order, joined by ", " and the
// last by `lastSeparator`: "report, csv or json". With `filesOnly` only
// those written to files.
std::string formatNames(FormatCommand command, std::string_view lastSeparator,
                        bool filesOnly = false);

}  // namespace quorvex
