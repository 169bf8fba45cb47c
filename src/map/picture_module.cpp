// The module "picture": the map's pictures drawn with cairo, opened only by
// a run that writes one.
#include "map/picture.h"

extern "C" __attribute__((visibility("default"))) bool quorvex_picture_write(
    std::ostream& out, quorvex::map::PictureFormat format, const quorvex::map::MufMap& map,
    const quorvex::map::MapDescription& description, const quorvex::map::World& world, int hour,
    std::string& why) {
  if (auto error = quorvex::map::writePicture(out, format, map, description, world, hour)) {
    why = std::move(*error);
    return false;
  }
  return true;
}
