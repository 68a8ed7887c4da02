// Our picture library, loaded from disk and driven through the bridge and the clipboard.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <vector>

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <QLabel>
#include <QPushButton>

#include "app/editor.h"
#include "gui/mainwindow.h"
#include "gui/picturetab.h"
#include "gui/qtclipboard.h"
#include "support/sample.h"
#include "support/scripted_dialogs.h"
#include "pictures/pictures.h"
#include "support/tempdir.h"

namespace vh {
namespace {

// Encodes image in memory in the given Qt format and returns the raw bytes, so a test can write
// real PNG or BMP content under any file name.
std::string encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toStdString();
}

// A 4 x 2 two-plane ILBM: top row colours 0 1 2 3 (black, red, green, blue), bottom row 3.
std::string smallIlbm() {
  // Writes v big-endian in n bytes, most significant first: be(20, 4) gives "\0\0\0\x14" and be(4,
  // 2) gives "\0\x04".
  auto be = [](uint32_t v, int n) {
    std::string s;
    for (int i = n - 1; i >= 0; --i) s.push_back(char((v >> (8 * i)) & 0xFF));
    return s;
  };
  std::string bmhd = be(4, 2) + be(2, 2) + be(0, 4) + "\x02" + std::string("\0\0\0", 3) + be(0, 2) + "\x0A\x0B" +
                     be(4, 2) + be(2, 2);
  std::string cmap("\0\0\0\xFF\0\0\0\xFF\0\0\0\xFF", 12);
  std::string body("\x50\x00\x30\x00\xF0\x00\xF0\x00", 8);
  // Each chunk is its tag, a 4-byte size and its data; the sizes 20, 12 and 8 are the lengths of
  // bmhd, cmap and body.
  std::string chunks = "BMHD" + be(20, 4) + bmhd + "CMAP" + be(12, 4) + cmap + "BODY" + be(8, 4) + body;
  // The FORM size counts the "ILBM" tag and the chunks: 4 + (8 + 20) + (8 + 12) + (8 + 8) = 68.
  return "FORM" + be(uint32_t(4 + chunks.size()), 4) + "ILBM" + chunks;
}

class PictureLibraryTest : public ::testing::Test {
 protected:
  // Each test loads the library file afresh and stops at once if it or its GetBMP and Parse entry
  // points could not be resolved.
  void SetUp() override {
    bridge.start(VH_PICTURE_LIBRARY_FILE);
    ASSERT_TRUE(bridge.loaded());
    ASSERT_NE(bridge.GetBMP, nullptr);
    ASSERT_NE(bridge.Parse, nullptr);
  }
  // The picture at path drawn into a fresh 50 x 50 box.
  PictureBox draw(const std::string& path) {
    // A new box for every call, so no earlier drawing can remain in it.
    PictureBox box(50, 50);
    DrawBifPicture(bridge, clipboard, box, path);
    return box;
  }

  test::TempDir dir;
  QtClipboard clipboard;
  PictureBridge bridge;
};

TEST_F(PictureLibraryTest, DecodesByContentWhateverTheName) {
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(QColor(10, 20, 30));
  image.setPixel(2, 1, qRgb(200, 100, 50));
  struct Case {
    const char* name;
    std::string bytes;
    uint32_t topLeft;
    uint32_t inside;  // at (2, 1)
  };
  const Case cases[] = {
      {"png inside.bif", encoded(image, "PNG"), 0xFF0A141E, 0xFFC86432},
      {"bmp inside.BIF", encoded(image, "BMP"), 0xFF0A141E, 0xFFC86432},
      {"it's an ilbm.bif", smallIlbm(), 0xFF000000, 0xFF0000FF},
      {"paint.lbm", smallIlbm(), 0xFF000000, 0xFF0000FF},
      {"Пикеты.png", encoded(image, "PNG"), 0xFF0A141E, 0xFFC86432},
  };
  for (const Case& c : cases) {
    // dir.write stores the bytes and returns the file's path, so the name alone decides nothing
    // about the format.
    const PictureBox box = draw(dir.write(c.name, c.bytes));
    // The box keeps its 50 x 50 size whatever the picture's size.
    ASSERT_EQ(box.bitmap.width, 50) << c.name;
    // The fill colour (10, 20, 30) reads back as 0xFF0A141E, and the pixel (200, 100, 50) as
    // 0xFFC86432.
    EXPECT_EQ(box.bitmap.pixel(0, 0), c.topLeft) << c.name;
    EXPECT_EQ(box.bitmap.pixel(2, 1), c.inside) << c.name;
    // (4, 4) lies outside both the 3 x 2 image and the 4 x 2 ILBM, so it keeps the blank colour.
    EXPECT_EQ(box.bitmap.pixel(4, 4), kBlankBitmapColor) << c.name;
  }
}

TEST_F(PictureLibraryTest, WhatItCannotReadRendersAsAnEmptyBitmap) {
  const std::string good = dir.write("good.bif", smallIlbm());
  std::string cut = smallIlbm();
  // Dropping the last 4 bytes cuts the BODY chunk short of its declared size.
  cut.resize(cut.size() - 4);
  std::vector<std::string> unreadable = {
      dir.write("text.bif", "BIF placeholder: preview\r\n"),
      dir.write("empty.bif", ""),
      dir.write("cut.lbm", cut),
      dir.file("missing.bif"),
      dir.path(),
  };
#ifndef _WIN32  // Windows has no FIFOs
  const std::string fifo = dir.file("pipe.bif");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  unreadable.push_back(fifo);
#endif
  for (const std::string& path : unreadable) {
    // Drawing a readable picture first shows that a failed read leaves none of it behind.
    draw(good);  // a picture before must not show through
    const PictureBox box = draw(path);
    ASSERT_FALSE(box.empty()) << path;
    EXPECT_EQ(box.bitmap.pixel(0, 0), kBlankBitmapColor) << path;
    // After a failed read the library's bitmap reports a size of 0 x 0.
    const VhBifBitmap* b = bridge.GetBMP();
    EXPECT_EQ(b->width, 0) << path;
    EXPECT_EQ(b->height, 0) << path;
  }
}

TEST_F(PictureLibraryTest, EveryPictureOfTheDemoInstallIsRead) {
  int pictures = 0;
  for (const char* folder : {"/Textures/Men/Review_Panel", "/Textures/Men/Review_Panel/Info_Pics"}) {
    const QDir dir(QStringLiteral(VH_SAMPLE_DIR) + folder);
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files)) {
      draw(file.filePath().toStdString());
      const VhBifBitmap* b = bridge.GetBMP();
      EXPECT_GT(b->width, 0) << file.fileName().toStdString();
      EXPECT_GT(b->height, 0) << file.fileName().toStdString();
      ++pictures;
    }
  }
  // Makes sure the folders held files, so the loop cannot pass by checking nothing.
  EXPECT_GT(pictures, 0);
}

TEST_F(PictureLibraryTest, TheWindowShowsTheSampleUnitsPictures) {
  test::ScriptedDialogs dialogs;
  MainWindow mw(dialogs);
  FormCreate(mw, test::SampleInstall() + "/RUDad.INI");
  // The window is wired to the fixture's loaded library and clipboard before it is constructed.
  mw.pictureBridge = &bridge;
  mw.clipboard = &clipboard;
  TVRHueMain window(mw);
  window.loadFile(QString::fromStdString(test::SampleInstall() + "/crusaders_unit_prod11.txt"));
  auto* preview = window.findChild<QLabel*>("PreviewImage");
  auto* icon = window.findChild<QLabel*>("InfoIconImage");
  ASSERT_TRUE(preview && icon);

  struct Case {
    const char* unit;
    bool picture;  // both an icon and a preview
  };
  // PNG icon and preview; a BMP icon with an IFF ILBM preview; a unit without pictures.
  for (const Case& c : {Case{"Kestrel_Riders", true}, Case{"Lowmoor_Flails", true}, Case{"Tinker_Slingers", false},
                        Case{"Kestrel_Riders", true}}) {
    // Kestrel_Riders comes again last, so its pictures must return after a unit without any.
    const int row = mw.units.find(c.unit);
    ASSERT_GE(row, 0) << c.unit;
    window.selectRow(row);
    EXPECT_EQ(!preview->pixmap().isNull(), c.picture) << c.unit;
    EXPECT_EQ(!icon->pixmap().isNull(), c.picture) << c.unit;
    if (!c.picture) continue;
    // The preview's frame colour is opaque; the blank rest of the box is transparent.
    const QImage shown = preview->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(shown.pixel(1, 1)), 255) << c.unit;
    // (0, 447) is the bottom-left corner of the 366 x 448 preview box.
    EXPECT_EQ(qAlpha(shown.pixel(0, 447)), 0) << c.unit;
    // The icon's background colour is its bottom-left pixel.
    const QImage shownIcon = icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(shownIcon.pixel(0, 0)), 0) << c.unit;
    EXPECT_EQ(qAlpha(shownIcon.pixel(25, 25)), 255) << c.unit;
  }
  // No error box was shown for any of the units.
  EXPECT_TRUE(dialogs.shown.empty());
  // "Показать все" is shown, and never enabled.
  auto* showAll = window.findChild<QPushButton*>("LoadImagesBtn");
  ASSERT_NE(showAll, nullptr);
  EXPECT_FALSE(showAll->isEnabled());
}

}  // namespace
}  // namespace vh
