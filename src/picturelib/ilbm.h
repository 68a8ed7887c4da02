#pragma once
// IFF interleaved bitmaps as paint programs keep them (".lbm"): FORM ILBM, bit planes
// with a colour map, and FORM PBM, one byte per pixel. Uncompressed or byte-run
// compressed, with an optional mask plane or transparent colour, extra-half-brite
// palettes and 24/32-plane true colour. Plain C++, no toolkit.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vh::picturelib {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // rows from the top, 0xAARRGGBB, straight alpha
};

// True when the bytes begin like an IFF picture of one of the two kinds.
bool looksLikeIlbm(std::string_view data);

// Decodes the picture; false (with a reason) for anything malformed or not supported.
// Never reads outside data.
bool decodeIlbm(std::string_view data, DecodedPicture& out, std::string* error = nullptr);

}  // namespace vh::picturelib
