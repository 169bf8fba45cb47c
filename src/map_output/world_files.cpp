#include "map_output/world_files.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace quorvex::map {

namespace {

namespace fs = std::filesystem;

constexpr const char* coastlinesFile = "coastlines.txt";
constexpr const char* landMaskFile = "land_mask.txt";

std::vector<fs::path> dataFolders() {
  std::vector<fs::path> folders;
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    folders.push_back(program.parent_path().parent_path() / "share" / "quorvex");
    folders.push_back(program.parent_path() / "share" / "quorvex");  // the build tree
  }
  folders.emplace_back(QUORVEX_INSTALL_DATA_DIR);
  // Where the Debian package puts it, for a copy of the program elsewhere.
  if (fs::path(QUORVEX_INSTALL_DATA_DIR) != "/usr/share/quorvex") {
    folders.emplace_back("/usr/share/quorvex");
  }
  return folders;
}

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

Expected<World> loadWorld() {
  const auto refused = [](std::string text) { return Refusal{Refusal::Kind::badValue, std::move(text)}; };
  const std::vector<fs::path> folders = dataFolders();
  for (const fs::path& folder : folders) {
    const auto coastlineText = readFile(folder / coastlinesFile);
    if (!coastlineText) continue;
    const auto maskText = readFile(folder / landMaskFile);
    if (!maskText) return refused("cannot read " + (folder / landMaskFile).string());
    auto coastlines = parseCoastlines(*coastlineText);
    // Empty, cut short or changed: the program's own data, so reinstalling mends it.
    if (!coastlines) return refused((folder / coastlinesFile).string() + " is damaged (empty, cut short or changed)");
    auto land = parseLandMask(*maskText);
    if (!land) return refused((folder / landMaskFile).string() + " is damaged (empty, cut short or changed)");
    return World{std::move(*coastlines), std::move(*land)};
  }
  std::string message = std::string("the coastline data (") + coastlinesFile +
                        ") is not installed; looked in";
  for (const fs::path& folder : folders) message += " " + folder.string();
  return refused(message);
}

}  // namespace quorvex::map
