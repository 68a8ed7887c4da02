// Draws the pictures of the demo install: for every unit icon and preview file there
// (named as the game names them, with the ".bif" suffix) a picture of our own, stored as
// PNG or BMP, and each ".lbm" preview as an IFF ILBM. The pictures are plain shapes in
// colours taken from the unit's name, so every run gives the same files.
//
//   vh-genpictures SAMPLE_FOLDER
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// Icons are drawn on this colour; it is their bottom-left pixel, which the editor leaves
// transparent.
const QColor kIconKey(255, 0, 255);

quint32 nameHash(const QString& name) {
  quint32 h = 2166136261u;
  for (QChar c : name.toUpper()) h = (h ^ c.unicode()) * 16777619u;
  return h;
}

QColor colour(quint32 h, int shift, int lightness) {
  return QColor::fromHsl(static_cast<int>((h >> shift) % 360), 150, lightness);
}

QPainterPath shield(const QRectF& r) {
  QPainterPath p;
  p.moveTo(r.left(), r.top());
  p.lineTo(r.right(), r.top());
  p.lineTo(r.right(), r.top() + r.height() * 0.55);
  p.quadTo(r.right(), r.bottom() - r.height() * 0.1, r.center().x(), r.bottom());
  p.quadTo(r.left(), r.bottom() - r.height() * 0.1, r.left(), r.top() + r.height() * 0.55);
  p.closeSubpath();
  return p;
}

QImage icon(const QString& unit) {
  const quint32 h = nameHash(unit);
  QImage image(50, 50, QImage::Format_RGB32);
  image.fill(kIconKey);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);  // keep the key colour's edge clean
  const QPainterPath s = shield(QRectF(6, 4, 38, 42));
  p.fillPath(s, colour(h, 0, 45));
  p.setPen(QPen(colour(h, 9, 80), 4));
  p.drawLine(QPointF(10, 12 + h % 10), QPointF(40, 38 - (h >> 4) % 10));
  p.setPen(QPen(QColor(30, 30, 30), 2));
  p.drawPath(s);
  return image;
}

QImage preview(const QString& unit) {
  const quint32 h = nameHash(unit);
  QImage image(300, 400, QImage::Format_RGB32);
  image.fill(QColor(236, 222, 190));  // parchment
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(120, 90, 50), 6));
  p.drawRect(QRectF(3, 3, 294, 394));
  // A standard behind the figure.
  p.setPen(QPen(QColor(90, 60, 30), 5));
  p.drawLine(QPointF(220, 40), QPointF(220, 360));
  p.fillRect(QRectF(222, 45, 60, 70), colour(h, 0, 45));
  p.fillRect(QRectF(222, 70, 60, 14), colour(h, 9, 80));
  // The figure: head, body, legs and a weapon.
  const QColor cloth = colour(h, 5, 40);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(210, 170, 140));
  p.drawEllipse(QPointF(140, 110), 28, 32);
  p.setBrush(cloth);
  p.drawRoundedRect(QRectF(100, 145, 80, 130), 18, 18);
  p.fillRect(QRectF(108, 270, 24, 90), cloth.darker(140));
  p.fillRect(QRectF(148, 270, 24, 90), cloth.darker(140));
  p.setPen(QPen(QColor(70, 70, 80), 6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(70, 60 + h % 40), QPointF(70, 370));
  p.fillPath(shield(QRectF(112, 170, 56, 64)), colour(h, 0, 45));
  return image;
}

// An IFF ILBM of the picture in 8 planes, each plane row byte-run compressed.
QByteArray ilbm(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  const int w = image.width(), h = image.height();
  auto be16 = [](QByteArray& out, int v) { out.append(char((v >> 8) & 0xFF)).append(char(v & 0xFF)); };
  auto be32 = [&](QByteArray& out, quint32 v) { be16(out, int(v >> 16)); be16(out, int(v & 0xFFFF)); };
  auto chunk = [&](QByteArray& out, const char* id, const QByteArray& data) {
    out.append(id, 4);
    be32(out, quint32(data.size()));
    out.append(data);
    if (data.size() % 2) out.append('\0');
  };
  QByteArray bmhd;
  be16(bmhd, w);
  be16(bmhd, h);
  be32(bmhd, 0);
  bmhd.append(char(8)).append(char(0)).append(char(1)).append(char(0));  // planes, masking, compression
  be16(bmhd, 0);
  bmhd.append(char(10)).append(char(11));
  be16(bmhd, w);
  be16(bmhd, h);
  QByteArray cmap;
  const QList<QRgb> table = image.colorTable();
  for (int i = 0; i < 256; ++i) {
    const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
    cmap.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
  }
  const int planeBytes = ((w + 15) / 16) * 2;
  QByteArray body;
  QByteArray row(planeBytes, '\0');
  for (int y = 0; y < h; ++y) {
    const uchar* line = image.constScanLine(y);
    for (int plane = 0; plane < 8; ++plane) {
      row.fill('\0');
      for (int x = 0; x < w; ++x)
        if ((line[x] >> plane) & 1) row[x >> 3] = char(uchar(row[x >> 3]) | (0x80 >> (x & 7)));
      // Byte runs: repeats of three or more, literals otherwise, at most 128 a run.
      for (int i = 0; i < planeBytes;) {
        int run = 1;
        while (i + run < planeBytes && run < 128 && row[i + run] == row[i]) ++run;
        if (run >= 3) {
          body.append(char(1 - run)).append(row[i]);
          i += run;
          continue;
        }
        int lit = 1;
        while (i + lit < planeBytes && lit < 128 &&
               !(i + lit + 2 < planeBytes && row[i + lit] == row[i + lit + 1] && row[i + lit] == row[i + lit + 2]))
          ++lit;
        body.append(char(lit - 1)).append(row.mid(i, lit));
        i += lit;
      }
    }
  }
  QByteArray chunks;
  chunk(chunks, "BMHD", bmhd);
  chunk(chunks, "CMAP", cmap);
  chunk(chunks, "BODY", body);
  QByteArray out("FORM");
  be32(out, quint32(4 + chunks.size()));
  out.append("ILBM").append(chunks);
  return out;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

QByteArray encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

}  // namespace



int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: vh-genpictures SAMPLE_FOLDER\n");
    return 2;
  }
  const QDir icons(QString::fromLocal8Bit(argv[1]) + "/Textures/Men/Review_Panel");
  const QDir previews(icons.filePath("Info_Pics"));
  if (!icons.exists() || !previews.exists()) {
    std::fprintf(stderr, "no Textures/Men/Review_Panel/Info_Pics in %s\n", argv[1]);
    return 1;
  }
  int written = 0;
  bool ok = true;
  const QStringList iconFiles = icons.entryList({"*.bif"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (int i = 0; i < iconFiles.size(); ++i) {
    QString unit = iconFiles[i];
    unit.chop(QStringLiteral("x_icon.bif").size());
    // Half of the icons as BMP, half as PNG: the library tells them apart by content.
    ok &= writeFile(icons.filePath(iconFiles[i]), encoded(icon(unit), i % 2 ? "BMP" : "PNG"));
    ++written;
  }
  for (const QString& file : previews.entryList({"*.bif", "*.lbm"}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    const QString unit = file.left(file.lastIndexOf('.'));
    const QImage image = preview(unit);
    ok &= writeFile(previews.filePath(file), file.endsWith(".lbm", Qt::CaseInsensitive) ? ilbm(image) : encoded(image, "PNG"));
    ++written;
  }
  std::printf("%d pictures written\n", written);
  return ok ? 0 : 1;
}
