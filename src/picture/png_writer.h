// A picture written as PNG with libpng, a palette of 256 colours where the
// picture's own colours allow: the map's flat colours kept exact, the
// antialiased shades of lines and words taken to the nearest of the others
// kept. About a third of the size of the full-colour file cairo writes.
// Part of the module "picture".
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace quorvex::map {

// `pixels` are 0x??RRGGBB, `stride` to a row; `exact` the colours that must
// come out as they are. False, with the reason, when libpng fails or the
// stream refuses the bytes (the stream then failed).
bool writePalettePng(std::ostream& out, const std::uint32_t* pixels, int width, int height, int stride,
                     const std::vector<unsigned>& exact, std::string& why);

}  // namespace quorvex::map
