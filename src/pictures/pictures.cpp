/*
 * Shows library-rendered pictures in the editor's boxes and saves boxes as BMP files.
 * PictureBridge holds the library's two entry points, either looked up after loading or attached
 * directly. DrawBifPicture drives them through the clipboard: a load command and then a save-frame
 * command, each followed by Parse. It then draws the library's bitmap into a box. ShowUnitPictures
 * does so for each matching file of a unit while keeping the user's clipboard. EncodeBmp writes a
 * box as a 24-bit BMP with transparency flattened onto white.
 */
#include "pictures/pictures.h"

#include <algorithm>

#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh {

Bitmap::Bitmap(int w, int h, uint32_t fill)
    : width(std::max(w, 0)), height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

// Loads at most once; after a failed load the bridge stays unloaded and may be started again.
// Callers use the entry points only when both are non-null.
void PictureBridge::start(const std::string& libraryName) {
  if (loaded_) return;
  if (!library_.load(libraryName)) return;
  loaded_ = true;
  GetBMP = reinterpret_cast<VhGetBmpFn>(library_.symbol(VH_EXPORT_GETBMP));
  Parse = reinterpret_cast<VhParseFn>(library_.symbol(VH_EXPORT_PARSE));
}

void PictureBridge::end() {
  GetBMP = nullptr;
  Parse = nullptr;
  loaded_ = false;
  library_.unload();
}

// Any loaded library is dropped first; loaded_ then keeps start from loading over the attached
// functions.
void PictureBridge::attach(VhGetBmpFn getBmp, VhParseFn parse) {
  end();
  GetBMP = getBmp;
  Parse = parse;
  loaded_ = true;
}

// The bottom-left pixel, row 0 being the top row; 0 for an empty bitmap.
uint32_t PictureBox::transparentColor() const {
  if (bitmap.empty()) return 0;
  return bitmap.pixel(0, bitmap.height - 1);
}

namespace {

// Straight-alpha source over an opaque destination.
uint32_t blendOver(uint32_t dst, uint32_t src) {
  // Per channel, rounded: a = 128 with white over black gives (255*128 + 127) / 255 = 128.
  const uint32_t a = src >> 24;
  if (a == 255) return src;
  if (a == 0) return dst;
  auto mix = [a](uint32_t d, uint32_t s) { return (s * a + d * (255 - a) + 127) / 255; };
  const uint32_t r = mix((dst >> 16) & 0xFF, (src >> 16) & 0xFF);
  const uint32_t g = mix((dst >> 8) & 0xFF, (src >> 8) & 0xFF);
  const uint32_t b = mix(dst & 0xFF, src & 0xFF);
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

void drawAtOrigin(Bitmap& target, const VhBifBitmap& source) {
  if (!source.pixels || source.width <= 0 || source.height <= 0) return;
  // Clipped to both sizes; source rows are stepped by the source's full width.
  const int w = std::min(target.width, static_cast<int>(source.width));
  const int h = std::min(target.height, static_cast<int>(source.height));
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = source.pixels + static_cast<std::size_t>(y) * source.width;
    uint32_t* out = &target.pixel(0, y);
    // Most pictures are opaque: their rows are copied as they are.
    if (std::all_of(row, row + w, [](uint32_t p) { return (p >> 24) == 0xFF; })) {
      std::copy_n(row, w, out);
      continue;
    }
    for (int x = 0; x < w; ++x) out[x] = blendOver(out[x], row[x]);
  }
}

bool containsUpper(const std::string& path, std::string_view part) {
  return asciiUpper(path).find(part) != std::string::npos;
}

}  // namespace

void DrawBifPicture(PictureBridge& bridge, Clipboard& clipboard, PictureBox& box, const std::string& path) {
  if (!bridge.GetBMP || !bridge.Parse) return;
  // The library renders each save-frame command into the one bitmap object it owns, so b, taken
  // first, shows the new frame after the second Parse.
  const VhBifBitmap* b = bridge.GetBMP();
  clipboard.setText(VH_CMD_LOAD_PREFIX + path + VH_CMD_LOAD_SUFFIX);
  bridge.Parse();
  clipboard.setText(VH_CMD_SAVE_FRAME);
  bridge.Parse();
  // Only an empty box starts from the blank colour; otherwise the picture lands over what the box
  // already shows.
  if (box.bitmap.empty()) box.bitmap = Bitmap(box.width, box.height, kBlankBitmapColor);
  if (b) drawAtOrigin(box.bitmap, *b);
}

void ShowUnitPictures(PictureBridge& bridge, Clipboard& clipboard, PictureTab& tab,
                      const std::vector<std::string>& unitFiles) {
  tab.PreviewImage.clear();
  tab.InfoIconImage.clear();
  if (!bridge.GetBMP || !bridge.Parse) return;
  bool saved = false;
  for (const std::string& path : unitFiles) {
    // Matched ignoring ASCII case; a path holding both parts goes to both boxes, and a later match
    // is drawn over an earlier one.
    const bool icon = containsUpper(path, "REVIEW_PANEL");
    const bool preview = containsUpper(path, "INFO_PICS");
    // The user's clipboard is saved once, before the first command replaces it.
    if ((icon || preview) && !saved) {
      clipboard.saveContents();
      saved = true;
    }
    if (icon) DrawBifPicture(bridge, clipboard, tab.InfoIconImage, path);
    if (preview) DrawBifPicture(bridge, clipboard, tab.PreviewImage, path);
  }
  if (saved) clipboard.restoreContents();
}

std::string ProposedPictureName(const std::string& unitName, PictureKind kind) {
  return unitName + (kind == PictureKind::Icon ? "_ICON.bmp" : "_INFO.bmp");
}

std::string EncodeBmp(const Bitmap& bitmap) {
  const uint32_t w = static_cast<uint32_t>(std::max(bitmap.width, 0));
  const uint32_t h = static_cast<uint32_t>(std::max(bitmap.height, 0));
  // Rows are padded to four bytes: width 5 needs 15 bytes, stored as 16.
  const uint32_t rowBytes = (w * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * h;
  std::string out;
  out.reserve(54 + imageBytes);
  auto u16 = [&out](uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  // A 14-byte file header and a 40-byte info header make the 54 bytes before the pixels, all
  // little-endian.
  out += "BM";
  u32(54 + imageBytes);
  u32(0);
  u32(54);
  u32(40);  // BITMAPINFOHEADER
  u32(w);
  u32(h);   // positive: rows from the bottom
  u16(1);
  u16(24);
  u32(0);   // no compression
  u32(imageBytes);
  u32(3780);  // 96 dots per inch
  u32(3780);
  u32(0);
  u32(0);
  // Runs from h - 1 down to 0, bottom row first; the unsigned test compares before it decrements.
  for (uint32_t row = h; row-- > 0;) {
    for (uint32_t x = 0; x < w; ++x) {
      // Bitmaps in a box are opaque; a pixel that is not is flattened onto white.
      const uint32_t p = blendOver(0xFFFFFFFFu, bitmap.pixel(static_cast<int>(x), static_cast<int>(row)));
      out.push_back(static_cast<char>(p & 0xFF));
      out.push_back(static_cast<char>((p >> 8) & 0xFF));
      out.push_back(static_cast<char>((p >> 16) & 0xFF));
    }
    out.append(rowBytes - w * 3, '\0');
  }
  return out;
}

FileRequest SavePictureRequest(const std::string& proposedName) {
  FileRequest r;
  r.mode = FileRequest::Mode::Save;
  r.title = "Введите имя файла для сохранения картинки";
  r.filter = "Bitmaps (*.bmp)|*.bmp";
  r.defaultExt = "bmp";
  r.askOverwrite = true;
  r.fileName = proposedName;
  return r;
}

bool SavePicture(Dialogs& dialogs, const std::string* unitName, const PictureBox& box, PictureKind kind) {
  if (!unitName) return false;
  const std::optional<std::string> path =
      dialogs.chooseFile(SavePictureRequest(cp1251ToUtf8(ProposedPictureName(*unitName, kind))));
  if (!path) return false;
  // A box that shows nothing is saved as the blank bitmap of its size.
  const std::string bytes = EncodeBmp(box.empty() ? Bitmap(box.width, box.height, kBlankBitmapColor) : box.bitmap);
  // Through the safe write: a file being replaced stays whole until the new one is complete.
  std::string reason;
  if (!fs::writeAll(*path, bytes, &reason)) {
    // The path and the write's reason are shown; false is returned, as for a cancelled dialog.
    dialogs.error("Не удалось сохранить картинку в файл \"" + *path + "\"\r\n" + reason);
    return false;
  }
  return true;
}

}  // namespace vh
