#include "gui/icons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <cmath>
#include <functional>

namespace vh {
namespace {

using Picture = std::function<QPixmap(int, qreal)>;

// Every picture of a set exists at its size, and no two of them look the same.
void expectDistinct(const Picture& picture, int first, int count, QSize size) {
  std::vector<QImage> images;
  for (int i = first; i < first + count; ++i) {
    QPixmap pm = picture(i, 1.0);
    ASSERT_FALSE(pm.isNull()) << i;
    EXPECT_EQ(pm.size(), size) << i;
    images.push_back(pm.toImage());
  }
  for (std::size_t a = 0; a < images.size(); ++a)
    for (std::size_t b = a + 1; b < images.size(); ++b) EXPECT_NE(images[a], images[b]) << a + first << " " << b + first;
  EXPECT_TRUE(picture(first - 1, 1.0).isNull());
  EXPECT_TRUE(picture(first + count, 1.0).isNull());
}

// At a scale factor of 2 a picture is drawn with twice the pixels, not enlarged: its
// pixmap has the doubled size, reports the ratio, and differs from the small drawing
// blown up pixel by pixel.
void expectSharp(const QPixmap& small, const QPixmap& doubled, const char* what) {
  EXPECT_EQ(doubled.size(), small.size() * 2) << what;
  EXPECT_EQ(doubled.devicePixelRatio(), 2.0) << what;
  const QImage blownUp = small.toImage().scaled(small.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  EXPECT_NE(doubled.toImage().convertToFormat(blownUp.format()), blownUp) << what;
}

double luminance(QColor c) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The share of a picture's opaque pixels that stand out from background (contrast of 3
// or more, the level readable for small graphics).
double readableShare(const QPixmap& pm, QColor background) {
  const QImage image = pm.toImage();
  int opaque = 0, readable = 0;
  const double lb = luminance(background);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      QColor c = image.pixelColor(x, y);
      if (c.alpha() < 200) continue;
      ++opaque;
      const double l = luminance(c);
      if ((std::max(l, lb) + 0.05) / (std::min(l, lb) + 0.05) >= 3.0) ++readable;
    }
  return opaque ? double(readable) / opaque : 0.0;
}

}  // namespace

TEST(Icons, SetsAreCompleteAndDistinct) {
  expectDistinct([](int i, qreal r) { return icons::stateMark(i, r); }, 1, icons::kStateMarks, QSize(16, 16));
  expectDistinct([](int i, qreal r) { return icons::smallShield(i, r); }, 0, icons::kSmallShields, QSize(18, 20));
  expectDistinct([](int i, qreal r) { return icons::largeShield(i, r); }, 0, icons::kLargeShields, QSize(34, 40));
}

TEST(Icons, SharpAtScaleFactorTwo) {
  for (int mark = 1; mark <= icons::kStateMarks; ++mark)
    expectSharp(icons::stateMark(mark), icons::stateMark(mark, 2.0), "mark");
  for (int i : {0, 1, 2, 17, 35}) expectSharp(icons::smallShield(i), icons::smallShield(i, 2.0), "small shield");
  for (int i : {0, 1, 2, 34}) expectSharp(icons::largeShield(i), icons::largeShield(i, 2.0), "large shield");
  expectSharp(icons::findGlyph(), icons::findGlyph(2.0), "find");
  expectSharp(icons::ellipsisGlyph(), icons::ellipsisGlyph(2.0), "ellipsis");
  // The buttons' icons carry a drawing for the doubled size.
  EXPECT_EQ(icons::findIcon().pixmap(QSize(16, 16), 2.0).size(), QSize(32, 32));
  EXPECT_EQ(icons::ellipsisIcon().availableSizes().size(), 3);
}

TEST(Icons, StockMarkAndNoFactionShieldStandOut) {
  const QColor selection = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
  for (QColor background : {QColor(Qt::white), selection}) {
    EXPECT_GE(readableShare(icons::stateMark(2), background), 0.25) << background.name().toStdString();
    EXPECT_GE(readableShare(icons::smallShield(0), background), 0.25) << background.name().toStdString();
  }
}

}  // namespace vh
