// The picture library built with the editor. It keeps the contract of pictures/contract.h:
// "BIF_LoadFromFile '<path>' " reads a picture file, "BIF_SaveFrameToBmp 1" renders it
// into the bitmap that GetBMP hands out. Pictures are recognised by their content, never
// by their file name: whatever the toolkit's image readers know (BMP, PNG and the other
// formats present on the machine) and IFF ILBM/PBM through our own decoder. A file it
// cannot read renders as an empty bitmap. The game's own picture encoding is not known
// here; a library that reads it can take this one's place.
#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <vector>

#include "picturelib/ilbm.h"
#include "pictures/contract.h"

namespace {

// Larger files are no pictures of a unit; reading one would only cost memory.
constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;

struct LibraryState {
  QImage picture;                // the picture of the last load command (null when unreadable)
  std::vector<uint32_t> frame;   // the pixels the bitmap object points at
  VhBifBitmap bitmap{0, 0, nullptr};
};

LibraryState& state() {
  static LibraryState s;
  return s;
}

QImage decode(const QByteArray& bytes) {
  const std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (vh::picturelib::looksLikeIlbm(data)) {
    vh::picturelib::DecodedPicture p;
    if (!vh::picturelib::decodeIlbm(data, p)) return QImage();
    QImage image(p.width, p.height, QImage::Format_ARGB32);
    for (int y = 0; y < p.height; ++y)
      std::copy_n(p.pixels.data() + static_cast<std::size_t>(y) * p.width, p.width,
                  reinterpret_cast<uint32_t*>(image.scanLine(y)));
    return image;
  }
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  return reader.read();
}

void loadFromFile(const QString& path) {
  LibraryState& s = state();
  s.picture = QImage();
  // Only regular files: a FIFO or device would block or never end.
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > kMaxFileBytes) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = file.read(kMaxFileBytes + 1);
  if (bytes.size() > kMaxFileBytes) return;
  s.picture = decode(bytes);
}

void saveFrame() {
  LibraryState& s = state();
  s.frame.clear();
  s.bitmap = VhBifBitmap{0, 0, nullptr};
  if (s.picture.isNull()) return;
  // 32-bit pixels without alpha are already opaque 0xFFRRGGBB: no conversion needed.
  const QImage image = s.picture.format() == QImage::Format_RGB32 ? s.picture
                                                                   : s.picture.convertToFormat(QImage::Format_ARGB32);
  const int w = image.width(), h = image.height();
  s.frame.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    std::copy_n(reinterpret_cast<const uint32_t*>(image.constScanLine(y)), w,
                s.frame.data() + static_cast<std::size_t>(y) * w);
  s.bitmap = VhBifBitmap{w, h, s.frame.data()};
}

void runCommand(const QString& command) {
  const QString loadPrefix = QStringLiteral(VH_CMD_LOAD_PREFIX);
  const QString loadSuffix = QStringLiteral(VH_CMD_LOAD_SUFFIX);
  if (command.startsWith(loadPrefix) && command.endsWith(loadSuffix) &&
      command.size() >= loadPrefix.size() + loadSuffix.size()) {
    // Everything between the first and the last quote, so a quote in a name is kept.
    loadFromFile(command.mid(loadPrefix.size(), command.size() - loadPrefix.size() - loadSuffix.size()));
  } else if (command == QStringLiteral(VH_CMD_SAVE_FRAME)) {
    saveFrame();
  }
}

}  // namespace

// The entry points under their contract export names (see pictures/contract.h).
extern "C" {
VH_LIBRARY_EXPORT VhBifBitmap* vhPictureLibraryGetBmp(void) __asm__(VH_EXPORT_GETBMP);
VH_LIBRARY_EXPORT void vhPictureLibraryParse(void) __asm__(VH_EXPORT_PARSE);
}

VhBifBitmap* vhPictureLibraryGetBmp(void) { return &state().bitmap; }

void vhPictureLibraryParse(void) {
  // The commands come on the clipboard of the application that loaded the library.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  runCommand(QGuiApplication::clipboard()->text());
}
