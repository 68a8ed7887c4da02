#include "gui/appicon.h"

#include <gtest/gtest.h>

#include <QImage>

namespace vh {
namespace {

// The drawing is built in and the SVG plugins draw it: an icon that cannot be drawn
// leaves the window and the task bar with the platform's blank picture.
TEST(AppIcon, DrawsAtMenuAndWindowSizes) {
  for (int size : {16, 48, 256}) {
    QImage image = appIcon().pixmap(size, size).toImage();
    ASSERT_FALSE(image.isNull()) << size;
    EXPECT_EQ(image.width(), size);
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) == 255;
    EXPECT_GT(opaque, size * size / 4) << size;
  }
}

}  // namespace
}  // namespace vh
