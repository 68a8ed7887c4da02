// The bridge with a library loaded from disk: a stand-in beside this test's executable,
// found by the library's bare name as the editor finds its own.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "gui/qtclipboard.h"
#include "pictures/pictures.h"

namespace vh {
namespace {

std::string standinCalls(const SharedLibrary& peek) {
  auto calls = reinterpret_cast<const char* (*)()>(peek.symbol("standinCalls"));
  return calls ? calls() : "(no log)";
}

TEST(PictureBridgeLoaded, FindsTheLibraryBesideTheExecutableAndSendsTheCommandsOnTheClipboard) {
  PictureBridge bridge;
  bridge.start();
  ASSERT_TRUE(bridge.loaded());
  ASSERT_NE(bridge.GetBMP, nullptr);
  ASSERT_NE(bridge.Parse, nullptr);
  SharedLibrary peek;  // the same library again, for its log
  ASSERT_TRUE(peek.load(VH_PICTURE_LIBRARY_NAME));

  // What the user copied, in two formats, comes back after the pictures are drawn.
  auto* copied = new QMimeData;
  copied->setText(QStringLiteral("скопировано"));
  copied->setData(QStringLiteral("application/x-vh-test"), QByteArray("\x01\x02", 2));
  QGuiApplication::clipboard()->setMimeData(copied);

  QtClipboard clipboard;
  PictureTab tab;
  ShowUnitPictures(bridge, clipboard, tab,
                   {"/g/Textures/Men/Kestrel_Riders_w.bif", "/g/Textures/Men/Review_Panel/Info_Pics/a b.bif"});
  EXPECT_EQ(standinCalls(peek),
            "GetBMP\n"
            "Parse BIF_LoadFromFile '/g/Textures/Men/Review_Panel/Info_Pics/a b.bif' \n"
            "Parse BIF_SaveFrameToBmp 1\n"
            "GetBMP\n"
            "Parse BIF_LoadFromFile '/g/Textures/Men/Review_Panel/Info_Pics/a b.bif' \n"
            "Parse BIF_SaveFrameToBmp 1\n");
  const QMimeData* now = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->text(), QStringLiteral("скопировано"));
  EXPECT_EQ(now->data(QStringLiteral("application/x-vh-test")), QByteArray("\x01\x02", 2));

  bridge.end();
  EXPECT_FALSE(bridge.loaded());
  EXPECT_EQ(bridge.GetBMP, nullptr);
  EXPECT_EQ(bridge.Parse, nullptr);
}

}  // namespace
}  // namespace vh
