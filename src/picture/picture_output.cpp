/*
 * Hands a picture request to the "picture" module, looked up by name, and turns its answer into an
 * optional message.
 */
#include "picture/picture_output.h"

#include "module/module.h"

namespace quorvex::map {

std::optional<std::string> drawPicture(std::ostream& out, const PictureOptions& options, const MufMap& map,
                                       const MapDescription& description, const World& world) {
  using Write = bool(std::ostream&, const PictureOptions&, const MufMap&, const MapDescription&, const World&,
                     std::string&);
  // An extern "C" symbol carries no parameter types, so Write must be kept identical to the
  // module's definition by hand.
  const Expected<Write*> write = module::function<Write>("picture", "quorvex_picture_write");
  if (!write) return write.refusal().text;
  std::string why;
  if ((*write)(out, options, map, description, world, why)) return std::nullopt;
  return why;
}

}  // namespace quorvex::map
