/*
 * Builds IFF picture files byte by byte and checks what decodeIlbm makes of them. The helpers
 * write big-endian numbers, padded chunks, a BMHD header and a FORM wrapper. decodeIlbm fills a
 * DecodedPicture with width, height and 0xAARRGGBB pixels, and can report an error text. One test
 * checks that planar ILBM pictures read the same raw and ByteRun-packed. One checks a chunky PBM
 * picture with padded rows and a transparent index. One checks that a set of broken files is
 * refused.
 */
#include "picturelib/ilbm.h"

#include <gtest/gtest.h>

namespace vh::picturelib {
namespace {

// Only the low 16 bits of v are used, high byte first, so 0x1234 gives the bytes 0x12, 0x34.
std::string be16(int v) { return {char((v >> 8) & 0xFF), char(v & 0xFF)}; }
std::string be32(uint32_t v) { return be16(int(v >> 16)) + be16(int(v & 0xFFFF)); }
std::string chunk(const std::string& id, const std::string& data) {
  // The length field counts the data alone, and an odd length adds one zero pad byte. For example,
  // chunk("ANNO", "x") is 4 + 4 + 1 + 1 = 10 bytes, with a length field of 1.
  return id + be32(uint32_t(data.size())) + data + (data.size() % 2 ? std::string(1, '\0') : "");
}
std::string bmhd(int w, int h, int planes, int masking, int compression, int transparent = 0) {
  // The 20 data bytes are width, height, x and y origin 0, planes, masking, compression, a zero
  // pad byte, the transparent index, the two aspect bytes, then page width and height equal to the
  // picture's.
  return chunk("BMHD", be16(w) + be16(h) + be16(0) + be16(0) + char(planes) + char(masking) + char(compression) +
                           '\0' + be16(transparent) + '\x0A' + '\x0B' + be16(w) + be16(h));
}
std::string form(const std::string& kind, const std::string& chunks) {
  // The FORM length covers the four-byte kind plus the chunks, not the FORM id or the length field
  // itself.
  return "FORM" + be32(uint32_t(4 + chunks.size())) + kind + chunks;
}
std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s.push_back(char(b));
  return s;
}

// CMAP holds three bytes per entry, so kCmap's entries 0 to 3 are black, red, green and blue, each
// read with alpha 255.
constexpr uint32_t kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
const std::string kCmap = chunk("CMAP", bytes({0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}));

// 4 x 2, two planes: the top row holds the colours 0 1 2 3, the bottom row colour 0.
const std::vector<uint32_t> kExpected = {kBlack, kRed, kGreen, kBlue, kBlack, kBlack, kBlack, kBlack};

TEST(Ilbm, PlanarPicturesReadTheSameUncompressedAndByteRunCompressed) {
  // Each 4-pixel row holds plane 0 and then plane 1, each padded to two bytes. In the top row,
  // plane 0 is 0x50 (0101) and plane 1 is 0x30 (0011), which give the indexes 0, 1, 2, 3.
  const std::string plain = bytes({0x50, 0x00, 0x30, 0x00, 0x00, 0x00, 0x00, 0x00});
  // A no-op code, two literal runs and one repeat run that spans both planes of a row.
  const std::string packed = bytes({0x80, 0x01, 0x50, 0x00, 0x01, 0x30, 0x00, 0xFD, 0x00});
  // In ByteRun, 0x80 is skipped, 0x01 copies the next two bytes, and 0xFD (-3) repeats 0x00 four
  // times. That expands to the same 8 bytes as the plain body.
  for (const auto& [compression, body] : {std::pair{0, plain}, std::pair{1, packed}}) {
    DecodedPicture p;
    std::string error;
    ASSERT_TRUE(decodeIlbm(form("ILBM", bmhd(4, 2, 2, 0, compression) + kCmap + chunk("BODY", body)), p, &error))
        << error;
    EXPECT_EQ(p.width, 4);
    EXPECT_EQ(p.height, 2);
    EXPECT_EQ(p.pixels, kExpected) << "compression " << compression;
  }
}

// The PBM body holds one byte per pixel. The 3-pixel row is padded to 4, so the trailing 0 is
// padding. The odd-sized ANNO chunk must be skipped along with its pad byte.
TEST(Ilbm, ChunkyPicturesWithPaddedRowsAndATransparentColour) {
  // 3 x 1 at 8 bits per pixel; rows are padded to an even width; index 2 is transparent.
  const std::string cmap = chunk("CMAP", bytes({0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}));
  DecodedPicture p;
  ASSERT_TRUE(decodeIlbm(form("PBM ", bmhd(3, 1, 8, 2, 0, 2) + chunk("ANNO", "x") + cmap +
                                          chunk("BODY", bytes({1, 2, 3, 0}))),
                         p));
  // Masking 2 with transparent index 2 clears only the alpha of index 2's green. Indexes 1 and 3
  // stay opaque red and blue.
  EXPECT_EQ(p.pixels, (std::vector<uint32_t>{kRed, kGreen & 0x00FFFFFF, kBlue}));
}

// Each input must return false. The twelve-plane and unknown-compression bodies are as long as a
// raw body of that shape would be, so the refusal cannot come from short data.
TEST(Ilbm, MalformedInputIsRefusedWithoutReadingPastTheEnd) {
  // This valid packed picture is the base for the two cut cases. Keeping its first 20 bytes leaves
  // FORM, size, kind and the BMHD id and length, but none of the header's data.
  const std::string good = form("ILBM", bmhd(4, 2, 2, 0, 1) + kCmap +
                                            chunk("BODY", bytes({0x01, 0x50, 0x00, 0x01, 0x30, 0x00, 0xFD, 0x00})));
  struct Case {
    const char* what;
    std::string data;
  };
  const Case cases[] = {
      {"a PNG", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, '\0')},
      {"text", "not a picture at all"},
      {"cut in the body", good.substr(0, good.size() - 3)},
      {"cut in the header", good.substr(0, 20)},
      {"no body", form("ILBM", bmhd(4, 2, 2, 0, 0) + kCmap)},
      {"no header", form("ILBM", kCmap + chunk("BODY", "abcd"))},
      {"zero width", form("ILBM", bmhd(0, 2, 2, 0, 0) + chunk("BODY", "abcd"))},
      {"too large", form("ILBM", bmhd(65535, 65535, 8, 0, 0) + chunk("BODY", "abcd"))},
      {"unknown compression", form("ILBM", bmhd(4, 2, 2, 0, 7) + chunk("BODY", "abcdefgh"))},
      {"twelve planes", form("ILBM", bmhd(4, 2, 12, 0, 0) + chunk("BODY", std::string(48, 'a')))},
      {"a chunk longer than the file", form("ILBM", "BMHD" + be32(0x7FFFFFF0) + "abcd")},
  };
  for (const Case& c : cases) {
    DecodedPicture p;
    EXPECT_FALSE(decodeIlbm(c.data, p)) << c.what;
  }
}

}  // namespace
}  // namespace vh::picturelib
