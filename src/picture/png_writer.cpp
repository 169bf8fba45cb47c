#include "picture/png_writer.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <limits>
#include <unordered_map>

namespace quorvex::map {

namespace {

constexpr std::size_t paletteSize = 256;

struct Palette {
  std::vector<unsigned> colours;              // 0xRRGGBB, at most 256
  std::unordered_map<unsigned, std::uint8_t> index;
};

long distance(unsigned a, unsigned b) {
  const long red = static_cast<long>((a >> 16) & 0xFF) - static_cast<long>((b >> 16) & 0xFF);
  const long green = static_cast<long>((a >> 8) & 0xFF) - static_cast<long>((b >> 8) & 0xFF);
  const long blue = static_cast<long>(a & 0xFF) - static_cast<long>(b & 0xFF);
  return red * red + green * green + blue * blue;
}

// The exact colours that the picture has, then its most frequent others;
// every other colour to its nearest among them.
Palette paletteOf(const std::unordered_map<unsigned, std::size_t>& counts, const std::vector<unsigned>& exact) {
  Palette palette;
  const auto add = [&](unsigned colour) {
    if (palette.colours.size() < paletteSize && palette.index.emplace(colour, palette.colours.size()).second) {
      palette.colours.push_back(colour);
    }
  };
  for (unsigned colour : exact) {
    if (counts.count(colour & 0xFFFFFF)) add(colour & 0xFFFFFF);
  }
  std::vector<std::pair<std::size_t, unsigned>> byCount;
  byCount.reserve(counts.size());
  for (const auto& [colour, count] : counts) byCount.emplace_back(count, colour);
  // The most frequent first; ties by colour, so that the file is the same every run.
  std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  for (const auto& entry : byCount) add(entry.second);
  const std::size_t kept = palette.colours.size();
  for (const auto& entry : byCount) {
    if (palette.index.count(entry.second)) continue;
    std::size_t best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < kept; ++i) {
      const long d = distance(entry.second, palette.colours[i]);
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
    palette.index.emplace(entry.second, static_cast<std::uint8_t>(best));
  }
  return palette;
}

struct Sink {
  std::ostream* out;
};

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  sink->out->write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
  if (!*sink->out) png_error(png, "write error");
}

void flushBytes(png_structp png) { static_cast<Sink*>(png_get_io_ptr(png))->out->flush(); }

// libpng's faults are kept for the caller to say, never printed on standard
// error by libpng itself; a fault ends the encoding by encode()'s long jump.
void keepFault(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message ? message : "";
  png_longjmp(png, 1);
}
void ignoreWarning(png_structp, png_const_charp) {}

// libpng reports a fault by a long jump: nothing here has a destructor to skip.
bool encode(Sink* sink, png_structp png, png_infop info, const png_color* colours, int count,
            png_bytep* rows, int width, int height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, sink, writeBytes, flushBytes);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours, count);
  // The one part of a picture that cannot be shared among threads (one
  // deflate stream): level 7 takes a sixth of level 9's time for a file
  // about 5 % larger (measured on an hour's map at 1 degree).
  png_set_compression_level(png, 7);
  // Indices, not intensities: the filters that predict from neighbours only
  // make them look random (measured: a fifth larger with them).
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

}  // namespace

bool writePalettePng(std::ostream& out, const std::uint32_t* pixels, int width, int height, int stride,
                     const std::vector<unsigned>& exact, std::string& why) {
  // Counted by runs: most pixels are their left neighbour's colour.
  std::unordered_map<unsigned, std::size_t> counts;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
    for (int x = 0; x < width;) {
      const unsigned colour = row[x] & 0xFFFFFF;
      int end = x + 1;
      while (end < width && (row[end] & 0xFFFFFF) == colour) ++end;
      counts[colour] += static_cast<std::size_t>(end - x);
      x = end;
    }
  }
  const Palette palette = paletteOf(counts, exact);
  std::vector<png_color> colours;
  for (unsigned c : palette.colours) {
    colours.push_back(png_color{static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)});
  }
  std::vector<png_byte> indices(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
    png_byte* line = indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    unsigned last = ~0u;
    png_byte index = 0;
    for (int x = 0; x < width; ++x) {
      const unsigned colour = row[x] & 0xFFFFFF;
      if (colour != last) {
        index = palette.index.at(colour);
        last = colour;
      }
      line[x] = index;
    }
    rows[static_cast<std::size_t>(y)] = line;
  }
  std::string fault;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &fault, keepFault, ignoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    why = "libpng cannot start";
    return false;
  }
  Sink sink{&out};
  const bool written = encode(&sink, png, info, colours.data(), static_cast<int>(colours.size()), rows.data(),
                              width, height);
  png_destroy_write_struct(&png, &info);
  if (!written) why = out ? "libpng failed: " + fault : "write error";
  return written;
}

}  // namespace quorvex::map
