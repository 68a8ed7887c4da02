#include "gui/icons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <functional>

namespace vh {
namespace {

// Every picture of a set exists at its size, and no two of them look the same.
void expectDistinct(const std::function<QPixmap(int)>& picture, int first, int count, QSize size) {
  std::vector<QImage> images;
  for (int i = first; i < first + count; ++i) {
    QPixmap pm = picture(i);
    ASSERT_FALSE(pm.isNull()) << i;
    EXPECT_EQ(pm.size(), size) << i;
    images.push_back(pm.toImage());
  }
  for (std::size_t a = 0; a < images.size(); ++a)
    for (std::size_t b = a + 1; b < images.size(); ++b) EXPECT_NE(images[a], images[b]) << a + first << " " << b + first;
  EXPECT_TRUE(picture(first - 1).isNull());
  EXPECT_TRUE(picture(first + count).isNull());
}

TEST(Icons, SetsAreCompleteAndDistinct) {
  expectDistinct(icons::stateMark, 1, icons::kStateMarks, QSize(16, 16));
  expectDistinct(icons::smallShield, 0, icons::kSmallShields, QSize(18, 20));
  expectDistinct(icons::largeShield, 0, icons::kLargeShields, QSize(34, 40));
}

}  // namespace
}  // namespace vh
