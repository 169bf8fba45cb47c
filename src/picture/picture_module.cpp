// The module "picture": the map's pictures drawn with cairo, opened only by
// a run that writes one.
#include "picture/picture.h"

extern "C" __attribute__((visibility("default"))) bool quorvex_picture_write(
    std::ostream& out, const quorvex::map::PictureOptions& options, const quorvex::map::MufMap& map,
    const quorvex::map::MapDescription& description, const quorvex::map::World& world, std::string& why) {
  if (auto error = quorvex::map::writePicture(out, options, map, description, world)) {
    why = std::move(*error);
    return false;
  }
  return true;
}
