/*
 * Draws a picture through the "picture" module, whose entry point is looked up by name at run
 * time.
 */
#include "map/picture_output.h"

#include "map/picture.h"
#include "module/module.h"

namespace quorvex::map {

std::optional<std::string> drawPicture(std::ostream& out, PictureFormat format, const MufMap& map,
                                       const MapDescription& description, const World& world,
                                       int hour) {
  using Write = bool(std::ostream&, PictureFormat, const MufMap&, const MapDescription&,
                     const World&, int, std::string&);
  std::string why;
  // A C name carries no parameter types, so Write has to be kept equal to the module's definition
  // by hand.
  Write* write = module::function<Write>("picture", "quorvex_picture_write", why);
  if (write && write(out, format, map, description, world, hour, why)) return std::nullopt;
  return why;
}

}  // namespace quorvex::map
