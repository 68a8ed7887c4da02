/*
 * Decodes an IFF FORM ILBM (bit planes) or PBM (one byte per pixel) picture into 0xAARRGGBB
 * pixels. decodeIlbm walks the chunks, keeping the last BMHD, CMAP, CAMG and BODY. It then checks
 * the header and the body length before allocating, and completes the palette with a grey ramp,
 * extra-half-brite doubling and padding. A BodyReader hands out one row at a time, stored or
 * byte-run unpacked, and each row becomes pixels, with a mask plane or transparent index clearing
 * alpha.
 */
#include "picturelib/ilbm.h"

#include <array>
#include <optional>

namespace vh::picturelib {
namespace {

// Big-endian reads; the caller must have checked that the bytes lie inside d.
uint32_t be32(std::string_view d, std::size_t at) {
  return (uint32_t(uint8_t(d[at])) << 24) | (uint32_t(uint8_t(d[at + 1])) << 16) |
         (uint32_t(uint8_t(d[at + 2])) << 8) | uint32_t(uint8_t(d[at + 3]));
}
uint16_t be16(std::string_view d, std::size_t at) {
  return uint16_t((uint8_t(d[at]) << 8) | uint8_t(d[at + 1]));
}

bool fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

// The BMHD fields in use; transparent is the colour index whose pixels get alpha 0 when masking is
// 2.
struct Header {
  int width = 0;
  int height = 0;
  int planes = 0;
  int masking = 0;      // 0 none, 1 mask plane, 2 transparent colour, 3 lasso
  int compression = 0;  // 0 none, 1 byte run
  int transparent = 0;
};

constexpr uint32_t kCamgHam = 0x800;
constexpr uint32_t kCamgEhb = 0x80;
// Large enough for any picture a modder keeps; guards the allocation against a header
// that claims more than any file could hold.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

// Reads the body as a stream of rows, unpacking byte runs across row boundaries as
// writers do.
class BodyReader {
 public:
  BodyReader(std::string_view body, bool compressed) : body_(body), compressed_(compressed) {}
  // Fills n bytes; false when the body ends first or a run is malformed.
  bool read(uint8_t* out, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
      if (!compressed_) {
        if (pos_ >= body_.size()) return false;
        out[done++] = uint8_t(body_[pos_++]);
        continue;
      }
      if (literal_ > 0) {
        if (pos_ >= body_.size()) return false;
        out[done++] = uint8_t(body_[pos_++]);
        --literal_;
        continue;
      }
      if (repeat_ > 0) {
        out[done++] = repeatByte_;
        --repeat_;
        continue;
      }
      if (pos_ >= body_.size()) return false;
      // Byte-run code: 0..127 copies the next code+1 bytes, and -1..-127 repeats the next byte
      // 1-code times (code -3 gives four copies); -128 is skipped. Unfinished runs stay in
      // literal_ or repeat_ for the next call, so a run may cross a row.
      const int8_t code = int8_t(body_[pos_++]);
      if (code >= 0) {
        literal_ = std::size_t(code) + 1;
      } else if (code != -128) {
        if (pos_ >= body_.size()) return false;
        repeatByte_ = uint8_t(body_[pos_++]);
        repeat_ = std::size_t(-code) + 1;
      }
    }
    return true;
  }

 private:
  std::string_view body_;
  bool compressed_;
  std::size_t pos_ = 0;
  std::size_t literal_ = 0;
  std::size_t repeat_ = 0;
  uint8_t repeatByte_ = 0;
};

}  // namespace

bool looksLikeIlbm(std::string_view data) {
  if (data.size() < 12 || data.substr(0, 4) != "FORM") return false;
  const std::string_view kind = data.substr(8, 4);
  return kind == "ILBM" || kind == "PBM ";
}

bool decodeIlbm(std::string_view data, DecodedPicture& out, std::string* error) {
  out = DecodedPicture();
  if (!looksLikeIlbm(data)) return fail(error, "not an IFF picture");
  const bool chunky = data.substr(8, 4) == "PBM ";
  // The form may claim more than the file holds (a cut-off copy): read what is there.
  std::size_t end = std::min<std::size_t>(data.size(), std::size_t(be32(data, 4)) + 8);

  std::optional<Header> header;
  std::vector<uint32_t> palette;
  uint32_t camg = 0;
  std::optional<std::string_view> body;
  // A later BMHD, CMAP or BODY replaces an earlier one.
  for (std::size_t at = 12; at + 8 <= end;) {
    const std::string_view id = data.substr(at, 4);
    const std::size_t size = be32(data, at + 4);
    const std::size_t start = at + 8;
    // Only a BODY may overrun: it is cut at end and the walk stops after it, so a truncated copy
    // still decodes.
    if (size > end - start) {
      if (id != "BODY") return fail(error, "a chunk runs past the end of the file");
    }
    const std::string_view chunk = data.substr(start, std::min(size, end - start));
    if (id == "BMHD") {
      if (chunk.size() < 20) return fail(error, "short bitmap header");
      Header h;
      h.width = be16(chunk, 0);
      h.height = be16(chunk, 2);
      h.planes = uint8_t(chunk[8]);
      h.masking = uint8_t(chunk[9]);
      h.compression = uint8_t(chunk[10]);
      h.transparent = be16(chunk, 12);
      header = h;
    } else if (id == "CMAP") {
      palette.clear();
      for (std::size_t i = 0; i + 3 <= chunk.size(); i += 3)
        palette.push_back(0xFF000000u | (uint32_t(uint8_t(chunk[i])) << 16) |
                          (uint32_t(uint8_t(chunk[i + 1])) << 8) | uint32_t(uint8_t(chunk[i + 2])));
    } else if (id == "CAMG" && chunk.size() >= 4) {
      camg = be32(chunk, 0);
    } else if (id == "BODY") {
      body = chunk;
    }
    if (size > end - start) break;
    // E.g. a 5-byte chunk at offset 12 is followed by the next one at 12 + 8 + 5 + 1 = 26.
    at = start + size + (size & 1);  // chunks are padded to an even length
  }
  if (!header) return fail(error, "no bitmap header");
  if (!body) return fail(error, "no picture data");
  const Header& h = *header;
  if (h.width <= 0 || h.height <= 0) return fail(error, "empty picture");
  // 8192 x 8192 is exactly the limit and passes; one more row fails.
  if (static_cast<long long>(h.width) * h.height > kMaxPixels) return fail(error, "picture too large");
  if (h.compression > 1) return fail(error, "unknown compression");
  if (camg & kCamgHam) return fail(error, "hold-and-modify pictures are not supported");

  // PBM needs exactly 8 planes; ILBM takes 1 to 8 with a palette, or 24 or 32 as true colour.
  const bool trueColour = !chunky && (h.planes == 24 || h.planes == 32);
  if (chunky ? h.planes != 8 : !(trueColour || (h.planes >= 1 && h.planes <= 8)))
    return fail(error, "unsupported number of planes");

  if (!trueColour) {
    const std::size_t colours = std::size_t(1) << h.planes;
    if (palette.empty()) {  // no colour map: a grey ramp
      for (std::size_t i = 0; i < colours; ++i) {
        // Evenly spaced greys, e.g. 2 planes give 0, 85, 170, 255.
        const uint32_t g = colours > 1 ? uint32_t(i * 255 / (colours - 1)) : 0;
        palette.push_back(0xFF000000u | (g << 16) | (g << 8) | g);
      }
    }
    // Extra-half-brite: 32 halved copies follow the first 32 colours, e.g. 0xFF8040 gives
    // 0x7F4020, still opaque.
    if ((camg & kCamgEhb) && h.planes == 6 && palette.size() >= 32) {
      palette.resize(32);
      for (std::size_t i = 0; i < 32; ++i) {
        const uint32_t c = palette[i];
        palette.push_back(0xFF000000u | ((c >> 1) & 0x7F7F7F));
      }
    }
    // Opaque black padding keeps every index a pixel can form, below 1 << planes, inside the
    // palette.
    palette.resize(std::max(palette.size(), colours), 0xFF000000u);
  }

  // A body too short for the picture is refused before the picture is allocated: a stored
  // row takes its full size, a byte-run row at least one byte per 128.
  const bool maskRow = !chunky && h.masking == 1;
  // E.g. ILBM 320 wide with 5 planes and no mask: 40 bytes per plane, 200 per row; a PBM row is
  // the width rounded up to even.
  const std::size_t rowBytes = chunky ? std::size_t(h.width) + (h.width & 1)
                                      : ((std::size_t(h.width) + 15) / 16) * 2 * std::size_t(h.planes + (maskRow ? 1 : 0));
  const std::size_t needed = rowBytes * std::size_t(h.height);
  // With 200 such rows, 40000 bytes are needed: a stored body must hold them all, a byte-run body
  // at least 313 bytes.
  if ((h.compression == 0 ? body->size() : body->size() * 128) < needed) return fail(error, "picture data ends early");

  BodyReader reader(*body, h.compression == 1);
  out.width = h.width;
  out.height = h.height;
  out.pixels.assign(std::size_t(h.width) * std::size_t(h.height), 0);
  const bool maskPlane = !chunky && h.masking == 1;
  // Pixels of the transparent colour's index are left undrawn.
  const bool keyed = !trueColour && h.masking == 2;
  const std::size_t planeBytes = ((std::size_t(h.width) + 15) / 16) * 2;
  std::vector<uint8_t> row;
  for (int y = 0; y < h.height; ++y) {
    uint32_t* dst = out.pixels.data() + std::size_t(y) * std::size_t(h.width);
    if (chunky) {
      row.resize(std::size_t(h.width) + (h.width & 1));
      if (!reader.read(row.data(), row.size())) return fail(error, "picture data ends early");
      for (int x = 0; x < h.width; ++x) {
        dst[x] = palette[row[std::size_t(x)]];
        if (keyed && row[std::size_t(x)] == h.transparent) dst[x] &= 0x00FFFFFF;
      }
    } else {
      const int planes = h.planes + (maskPlane ? 1 : 0);
      // An ILBM row holds each plane's bytes in turn, plane 0 first, then the mask plane.
      row.resize(planeBytes * std::size_t(planes));
      if (!reader.read(row.data(), row.size())) return fail(error, "picture data ends early");
      for (int x = 0; x < h.width; ++x) {
        // The leftmost pixel is the high bit, e.g. x = 10 reads bit 5 of byte 1; plane p gives bit
        // p of the value.
        const std::size_t byte = std::size_t(x) >> 3;
        const int bit = 7 - (x & 7);
        uint32_t value = 0;
        for (int p = 0; p < h.planes; ++p)
          value |= uint32_t((row[std::size_t(p) * planeBytes + byte] >> bit) & 1) << p;
        if (trueColour) {
          // Planes 0-7 are red, 8-15 green, 16-23 blue and 24-31 alpha.
          const uint32_t r = value & 0xFF, g = (value >> 8) & 0xFF, b = (value >> 16) & 0xFF;
          const uint32_t a = h.planes == 32 ? (value >> 24) & 0xFF : 0xFF;
          dst[x] = (a << 24) | (r << 16) | (g << 8) | b;
        } else {
          dst[x] = palette[value];
          if (keyed && value == uint32_t(h.transparent)) dst[x] &= 0x00FFFFFF;
        }
        // A clear mask bit zeroes alpha, as keying does, and keeps the colour.
        if (maskPlane && !((row[std::size_t(h.planes) * planeBytes + byte] >> bit) & 1)) dst[x] &= 0x00FFFFFF;
      }
    }
  }
  return true;
}

}  // namespace vh::picturelib
