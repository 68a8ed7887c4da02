/*
 * Tests the picture tab alone on a MainWindow with scripted dialogs and no file loaded. The tab
 * turns the bitmaps in mw.pictures into label pixmaps only when showPictures is called, so each
 * step sets bitmaps, calls it and then inspects the labels. It also checks that each box's
 * context-menu action is enabled only while its box shows a picture, and saves that box under a
 * name built from the selected unit.
 */
#include "gui/picturetab.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPixmap>

#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

// Gathers the text of every label anywhere under w.
QStringList labelTexts(const QWidget& w) {
  QStringList texts;
  for (const QLabel* l : w.findChildren<QLabel*>()) texts << l->text();
  return texts;
}

TEST(PictureTab, TwoBoxesWithTheirLabelsSizesAndTransparentBottomLeftColour) {
  test::ScriptedDialogs dialogs;
  MainWindow mw(dialogs);
  PictureTabWidget tab(mw);
  EXPECT_TRUE(labelTexts(tab).contains(QString::fromUtf8("Изображение из каталога описаний юнита:")));
  EXPECT_TRUE(labelTexts(tab).contains(QString::fromUtf8("Иконка юнита:")));
  EXPECT_EQ(tab.previewImage()->size(), QSize(366, 448));
  EXPECT_EQ(tab.infoIconImage()->size(), QSize(50, 50));

  // The whole icon is one colour except a single pixel.
  mw.pictures.InfoIconImage.bitmap = Bitmap(50, 50, 0xFFFF00FF);
  mw.pictures.InfoIconImage.bitmap.pixel(10, 10) = 0xFF102030;
  tab.showPictures();
  const QImage shown = tab.infoIconImage()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(shown.size(), QSize(50, 50));
  // The bottom-left pixel's colour becomes transparent wherever it occurs, so (30, 30) has alpha 0
  // too, while (10, 10) keeps its own colour.
  EXPECT_EQ(qAlpha(shown.pixel(0, 49)), 0);
  EXPECT_EQ(qAlpha(shown.pixel(30, 30)), 0);
  EXPECT_EQ(shown.pixel(10, 10), 0xFF102030u);
  // The preview bitmap was never set, so its label shows no pixmap.
  EXPECT_TRUE(tab.previewImage()->pixmap().isNull());

  mw.pictures.InfoIconImage.clear();
  tab.showPictures();
  EXPECT_TRUE(tab.infoIconImage()->pixmap().isNull());
}

TEST(PictureTab, EachContextMenuSavesItsOwnBoxUnderItsOwnName) {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  MainWindow mw(dialogs);
  PictureTabWidget tab(mw);
  auto* n1 = tab.findChild<QAction*>("N1");
  auto* menuItem1 = tab.findChild<QAction*>("MenuItem1");
  ASSERT_TRUE(n1 && menuItem1);
  EXPECT_EQ(n1->text(), QString::fromUtf8("Сохранить в файл .."));
  EXPECT_TRUE(tab.previewImage()->actions().contains(n1));
  EXPECT_TRUE(tab.infoIconImage()->actions().contains(menuItem1));

  // A box that shows no picture has nothing to save.
  EXPECT_FALSE(n1->isEnabled());
  EXPECT_FALSE(menuItem1->isEnabled());

  // The suggested file names come from the selected unit's name, so a unit is added and selected
  // first.
  auto unit = std::make_unique<TVRHUnit>();
  unit->Fields.assign(52, "");
  unit->Fields.set(0, "Marrow_Levy");
  mw.units.add("Marrow_Levy", std::move(unit));
  mw.units.select(0);
  mw.pictures.PreviewImage.bitmap = Bitmap(366, 448, 0xFF000000);
  mw.pictures.InfoIconImage.bitmap = Bitmap(50, 50, 0xFF0000FF);
  tab.showPictures();
  ASSERT_TRUE(n1->isEnabled() && menuItem1->isEnabled());
  // Answers are taken in request order: the first for the preview, the second for the icon.
  dialogs.files = {dir.file("preview.bmp"), dir.file("icon.bmp")};
  n1->trigger();
  menuItem1->trigger();
  ASSERT_EQ(dialogs.fileRequests.size(), 2u);
  EXPECT_EQ(dialogs.fileRequests[0].fileName, "Marrow_Levy_INFO.bmp");
  EXPECT_EQ(dialogs.fileRequests[1].fileName, "Marrow_Levy_ICON.bmp");
  // Reading the saved files back shows each action wrote its own box, not the other.
  const QImage preview(QString::fromStdString(dir.file("preview.bmp")));
  const QImage icon(QString::fromStdString(dir.file("icon.bmp")));
  EXPECT_EQ(preview.size(), QSize(366, 448));
  EXPECT_EQ(preview.pixel(5, 5), 0xFF000000u);
  EXPECT_EQ(icon.size(), QSize(50, 50));

  // Clearing the icon disables its save action again.
  mw.pictures.InfoIconImage.clear();
  tab.showPictures();
  EXPECT_FALSE(menuItem1->isEnabled());
}

}  // namespace
}  // namespace vh
