/*
 * Answers every question about a format by walking the one table in its order, so a new row
 * reaches the lookup by name, the lookup by extension and the listing together. Those three put
 * each row through accepts, which keeps a command from being given a format it does not take.
 */
#include "formats/output_formats.h"

#include <vector>

#include "numeric/text.h"

namespace quorvex {

const OutputFormatEntry& entryOf(OutputFormat format) {
  for (const OutputFormatEntry& entry : outputFormats) {
    if (entry.format == format) return entry;
  }
  return outputFormats.front();  // every format has its row
}

bool accepts(FormatCommand command, const OutputFormatEntry& entry) {
  switch (command) {
    case FormatCommand::predict: return entry.forPredict;
    case FormatCommand::plan: return entry.forPlan;
    case FormatCommand::map: break;
  }
  return entry.forMap;
}

// Only the first slot is looked at, so a row with a single extension must hold it there.
bool writtenToFiles(const OutputFormatEntry& entry) { return !entry.extensions.front().empty(); }

std::optional<OutputFormat> formatNamed(FormatCommand command, std::string_view name) {
  for (const OutputFormatEntry& entry : outputFormats) {
    if (accepts(command, entry) && entry.name == name) return entry.format;
  }
  return std::nullopt;
}

std::optional<OutputFormat> formatOfFileName(FormatCommand command, std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string extension = lowerCase(fileName.substr(dot + 1));
  for (const OutputFormatEntry& entry : outputFormats) {
    // The command decides what a shared extension means: "map.json" gives geojson for map, whose
    // json row is skipped here, but json for plan.
    if (!accepts(command, entry)) continue;
    for (std::string_view known : entry.extensions) {
      // A name ending in a dot has an empty extension, which must not match an unused slot.
      if (!known.empty() && known == extension) return entry.format;
    }
  }
  return std::nullopt;
}

std::string formatNames(FormatCommand command, std::string_view lastSeparator, bool filesOnly) {
  std::vector<std::string_view> names;
  for (const OutputFormatEntry& entry : outputFormats) {
    if (accepts(command, entry) && (!filesOnly || writtenToFiles(entry))) names.push_back(entry.name);
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // With " or " predict gives "report, bands, csv or json"; a single name gets no separator.
    if (i > 0) text += i + 1 == names.size() ? lastSeparator : std::string_view(", ");
    text += names[i];
  }
  return text;
}

}  // namespace quorvex
