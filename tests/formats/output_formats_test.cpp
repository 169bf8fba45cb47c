// The one table of output formats: which command takes each name, which
// file names choose which format, and the lists the messages show.
#include "formats/output_formats.h"

#include <gtest/gtest.h>

namespace quorvex {
namespace {

constexpr FormatCommand predict = FormatCommand::predict;
constexpr FormatCommand plan = FormatCommand::plan;
constexpr FormatCommand map = FormatCommand::map;

TEST(OutputFormats, EachCommandTakesItsOwnNames) {
  // One column for each command, where none means that the command does not take the name. The
  // same name can differ between them: json is a format for predict and plan but not for map.
  struct Row {
    const char* name;
    std::optional<OutputFormat> forPredict;
    std::optional<OutputFormat> forPlan;
    std::optional<OutputFormat> forMap;
  };
  constexpr std::nullopt_t none = std::nullopt;
  const Row rows[] = {
      {"report", OutputFormat::report, none, none},
      {"bands", OutputFormat::bands, none, none},
      {"text", none, OutputFormat::text, none},
      {"csv", OutputFormat::csv, OutputFormat::csv, OutputFormat::csv},
      {"json", OutputFormat::json, OutputFormat::json, none},
      {"words", OutputFormat::words, OutputFormat::words, OutputFormat::words},
      {"terminal", none, none, OutputFormat::terminal},
      {"png", none, none, OutputFormat::png},
      {"svg", none, none, OutputFormat::svg},
      {"geojson", none, none, OutputFormat::geojson},
      {"CSV", none, none, none},  // exact names; map folds the case first
      {"", none, none, none},
      {"pdf", none, none, none},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(formatNamed(predict, row.name), row.forPredict);
    EXPECT_EQ(formatNamed(plan, row.name), row.forPlan);
    EXPECT_EQ(formatNamed(map, row.name), row.forMap);
  }
}

TEST(OutputFormats, AnOutputFilesExtensionChoosesTheMapsFormat) {
  struct Row {
    const char* fileName;
    std::optional<OutputFormat> format;
  };
  // The extension is matched in either case, so map.SVG is an SVG. Only a dot in the last part of
  // the path counts: "a.b/map" has no extension, and "map." has an empty one that names nothing.
  const Row rows[] = {
      {"map.png", OutputFormat::png},         {"map.SVG", OutputFormat::svg},
      {"cells.csv", OutputFormat::csv},       {"cells.geojson", OutputFormat::geojson},
      {"cells.json", OutputFormat::geojson},  // the map has no plain JSON
      {"a.b/map", std::nullopt},              {"map", std::nullopt},
      {"map.txt", std::nullopt},              {"map.", std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(formatOfFileName(map, row.fileName), row.format) << row.fileName;
  }
  // The same extension depends on the command: .json means GeoJSON for the map but plain JSON
  // here.
  EXPECT_EQ(formatOfFileName(predict, "cases.json"), OutputFormat::json);
}

TEST(OutputFormats, TheListsTheHelpAndMessagesShow) {
  // The given separator stands only before the last name, with commas between the others; passing
  // a comma, as below, gives an even list.
  EXPECT_EQ(formatNames(predict, " or "), "report, bands, csv, json or words");
  EXPECT_EQ(formatNames(plan, " or "), "text, csv, json or words");
  EXPECT_EQ(formatNames(map, " or "), "terminal, png, svg, csv, words, geojson or geotiff");
  EXPECT_EQ(formatNames(map, ", "), "terminal, png, svg, csv, words, geojson, geotiff");
  // With true the list keeps only formats written to files, so terminal and words drop out.
  EXPECT_EQ(formatNames(map, " or ", true), "png, svg, csv, geojson or geotiff");
}

TEST(OutputFormats, OnlyThePictureAndTheGeoTiffAreNotText) {
  // The loop runs over the table itself, so an entry added later is held to these rules too.
  for (const OutputFormatEntry& entry : outputFormats) {
    EXPECT_EQ(entry.text, entry.format != OutputFormat::png && entry.format != OutputFormat::geotiff)
        << entry.name;
    // Addresses are compared, so the lookup must return the table's own entry and not a copy. Two
    // entries for one format would fail here, since the lookup can return only one of them.
    EXPECT_EQ(&entryOf(entry.format), &entry);
    // Being text and being written to files are separate properties: csv has both, words is text
    // only, and png is written to files without being text.
    EXPECT_EQ(writtenToFiles(entry),
              entry.format != OutputFormat::terminal && entry.format != OutputFormat::report &&
                  entry.format != OutputFormat::bands && entry.format != OutputFormat::text &&
                  entry.format != OutputFormat::words)
        << entry.name;
  }
}

}  // namespace
}  // namespace quorvex
