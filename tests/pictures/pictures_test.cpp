#include "pictures/pictures.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/cp1251.h"
#include "platform/fs.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

// A picture library inside the test: it records every call with the clipboard text that
// Parse saw, and renders the picture registered for the last loaded path (an empty
// bitmap for a path it does not know).
struct FakeLibrary {
  std::string clipboard;
  std::vector<std::string> calls;
  std::map<std::string, Bitmap> pictures;
  std::string loaded;
  Bitmap frame;
  VhBifBitmap bitmap{0, 0, nullptr};
};
FakeLibrary* fake = nullptr;

VhBifBitmap* fakeGetBmp() {
  fake->calls.push_back("GetBMP");
  return &fake->bitmap;
}

void fakeParse() {
  const std::string& c = fake->clipboard;
  fake->calls.push_back("Parse " + c);
  const std::string prefix = "BIF_LoadFromFile '";
  if (c.rfind(prefix, 0) == 0 && c.size() >= prefix.size() + 2) {
    fake->loaded = c.substr(prefix.size(), c.size() - prefix.size() - 2);
  } else if (c == "BIF_SaveFrameToBmp 1") {
    auto it = fake->pictures.find(fake->loaded);
    fake->frame = it == fake->pictures.end() ? Bitmap() : it->second;
    fake->bitmap = VhBifBitmap{fake->frame.width, fake->frame.height,
                               fake->frame.empty() ? nullptr : fake->frame.pixels.data()};
  }
}

class FakeClipboard : public Clipboard {
 public:
  void setText(const std::string& text) override { fake->clipboard = text; }
  void saveContents() override { saved_ = fake->clipboard; }
  void restoreContents() override { fake->clipboard = saved_; }

 private:
  std::string saved_;
};

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kWhite = 0xFFFFFFFF;

class PicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake = &library;
    bridge.attach(fakeGetBmp, fakeParse);
  }
  void TearDown() override { fake = nullptr; }

  FakeLibrary library;
  FakeClipboard clipboard;
  PictureBridge bridge;
  PictureTab tab;
};

TEST_F(PicturesTest, DrawCallsTheEntryPointsInOrderWithTheTwoCommands) {
  PictureBox box(50, 50);
  DrawBifPicture(bridge, clipboard, box, "C:\\G\\a b.bif");
  EXPECT_EQ(library.calls, (std::vector<std::string>{"GetBMP", "Parse BIF_LoadFromFile 'C:\\G\\a b.bif' ",
                                                     "Parse BIF_SaveFrameToBmp 1"}));
}

TEST_F(PicturesTest, WalkDrawsIconsAndPreviewsByPathCaseBlindLaterOverEarlier) {
  library.pictures["/g/Textures/Men/Review_Panel/a_icon.bif"] = Bitmap(8, 8, kGreen);
  library.pictures["/g/review_panel/info_pics/both.bif"] = Bitmap(4, 4, kRed);
  library.pictures["/g/Textures/Men/Review_Panel/Info_Pics/a.bif"] = Bitmap(2, 3, kBlue);
  library.pictures["/g/Textures/Men/a_w.bif"] = Bitmap(366, 448, kRed);
  ShowUnitPictures(bridge, clipboard, tab,
                   {"/g/Textures/Men/Review_Panel/a_icon.bif", "/g/review_panel/info_pics/both.bif",
                    "/g/Textures/Men/a_w.bif", "/g/Textures/Men/Review_Panel/Info_Pics/a.bif"});

  // The icon box: the icon, then the path holding both names drawn over it.
  const Bitmap& icon = tab.InfoIconImage.bitmap;
  ASSERT_EQ(icon.width, 50);
  ASSERT_EQ(icon.height, 50);
  EXPECT_EQ(icon.pixel(3, 3), kRed);
  EXPECT_EQ(icon.pixel(7, 7), kGreen);
  EXPECT_EQ(icon.pixel(8, 8), kWhite);
  // The preview box: the later picture over the earlier, the earlier's edges still there.
  const Bitmap& preview = tab.PreviewImage.bitmap;
  ASSERT_EQ(preview.width, 366);
  ASSERT_EQ(preview.height, 448);
  EXPECT_EQ(preview.pixel(1, 2), kBlue);
  EXPECT_EQ(preview.pixel(3, 3), kRed);
  EXPECT_EQ(preview.pixel(2, 0), kRed);
  EXPECT_EQ(preview.pixel(4, 4), kWhite);
  // A file of neither kind is never loaded.
  for (const std::string& call : library.calls) EXPECT_EQ(call.find("a_w.bif"), std::string::npos) << call;
}

TEST_F(PicturesTest, PicturesAreClippedAndTheBottomLeftPixelIsTransparent) {
  Bitmap big(60, 70, kRed);
  big.pixel(0, 49) = kBlue;  // the box's bottom-left pixel once clipped to 50 x 50
  library.pictures["/Review_Panel/x.bif"] = big;
  ShowUnitPictures(bridge, clipboard, tab, {"/Review_Panel/x.bif"});
  ASSERT_EQ(tab.InfoIconImage.bitmap.width, 50);
  ASSERT_EQ(tab.InfoIconImage.bitmap.height, 50);
  EXPECT_EQ(tab.InfoIconImage.transparentColor(), kBlue);

  // A smaller picture leaves the blank bitmap's white at the bottom-left.
  library.pictures["/Review_Panel/x.bif"] = Bitmap(10, 10, kRed);
  ShowUnitPictures(bridge, clipboard, tab, {"/Review_Panel/x.bif"});
  EXPECT_EQ(tab.InfoIconImage.transparentColor(), kWhite);
}

TEST_F(PicturesTest, SemiTransparentPixelsBlendOverWhatLiesBelow) {
  library.pictures["/Info_Pics/a.bif"] = Bitmap(1, 1, kRed);
  library.pictures["/Info_Pics/b.bif"] = Bitmap(1, 1, 0x800000FF);  // half blue
  library.pictures["/Info_Pics/c.bif"] = Bitmap(1, 1, 0x0000FF00);  // fully transparent
  ShowUnitPictures(bridge, clipboard, tab, {"/Info_Pics/a.bif", "/Info_Pics/b.bif", "/Info_Pics/c.bif"});
  EXPECT_EQ(tab.PreviewImage.bitmap.pixel(0, 0), 0xFF7F0080u);
}

TEST_F(PicturesTest, EachFillClearsBothBoxesAndPutsTheUsersClipboardBack) {
  library.pictures["/Review_Panel/Info_Pics/a.bif"] = Bitmap(4, 4, kRed);
  library.clipboard = "what the modder copied";
  ShowUnitPictures(bridge, clipboard, tab, {"/Review_Panel/Info_Pics/a.bif"});
  EXPECT_FALSE(tab.PreviewImage.empty());
  EXPECT_FALSE(tab.InfoIconImage.empty());
  EXPECT_EQ(library.clipboard, "what the modder copied");

  // The next unit has no pictures: nothing of the earlier one stays, and the clipboard
  // is left alone.
  library.calls.clear();
  ShowUnitPictures(bridge, clipboard, tab, {"/Textures/Men/b_w.bif"});
  EXPECT_TRUE(tab.PreviewImage.empty());
  EXPECT_TRUE(tab.InfoIconImage.empty());
  EXPECT_TRUE(library.calls.empty());
}

TEST_F(PicturesTest, AFileTheLibraryCannotReadLeavesABlankBox) {
  ShowUnitPictures(bridge, clipboard, tab, {"/Info_Pics/unknown.bif"});
  ASSERT_FALSE(tab.PreviewImage.empty());
  EXPECT_EQ(tab.PreviewImage.bitmap.pixel(0, 0), kWhite);
}

TEST(PictureBridge, AMissingLibraryIsNotedSilentlyAndDrawsNothing) {
  PictureBridge bridge;
  bridge.start("vh-no-such-picture-library");
  EXPECT_FALSE(bridge.loaded());
  EXPECT_EQ(bridge.GetBMP, nullptr);
  EXPECT_EQ(bridge.Parse, nullptr);
  FakeLibrary library;
  fake = &library;
  library.clipboard = "kept";
  FakeClipboard clipboard;
  PictureTab tab;
  ShowUnitPictures(bridge, clipboard, tab, {"/Review_Panel/Info_Pics/a.bif"});
  EXPECT_TRUE(tab.PreviewImage.empty());
  EXPECT_TRUE(tab.InfoIconImage.empty());
  EXPECT_EQ(library.clipboard, "kept");
  fake = nullptr;
}

TEST(SavePicture, ProposesTheUnitsNameAndWritesAWindowsBitmap) {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  PictureBox box(3, 2);
  box.bitmap = Bitmap(3, 2, kWhite);
  box.bitmap.pixel(0, 0) = kRed;   // top-left
  box.bitmap.pixel(2, 1) = kBlue;  // bottom-right
  const std::string unit = utf8ToCp1251("Кречет_Riders");

  struct Case {
    PictureKind kind;
    const char* proposed;
  };
  for (const Case& c : {Case{PictureKind::Icon, "Кречет_Riders_ICON.bmp"}, Case{PictureKind::Preview, "Кречет_Riders_INFO.bmp"}}) {
    const std::string target = dir.file(c.proposed);
    dialogs.files.push_back(target);
    ASSERT_TRUE(SavePicture(dialogs, &unit, box, c.kind));
    const FileRequest& r = dialogs.fileRequests.back();
    EXPECT_EQ(r.fileName, c.proposed);
    EXPECT_EQ(r.mode, FileRequest::Mode::Save);
    EXPECT_EQ(r.title, "Введите имя файла для сохранения картинки");
    EXPECT_EQ(r.filter, "Bitmaps (*.bmp)|*.bmp");
    EXPECT_EQ(r.defaultExt, "bmp");
    EXPECT_TRUE(r.askOverwrite);

    const std::string bmp = test::readFile(target);
    ASSERT_EQ(bmp.size(), 54u + 2 * 12);  // two rows of 9 bytes padded to 12
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<uint8_t>(bmp[28]), 24);  // bits per pixel
    // Rows are stored from the bottom, pixels as blue, green, red.
    EXPECT_EQ(bmp.substr(54 + 6, 3), std::string("\xFF\x00\x00", 3));
    EXPECT_EQ(bmp.substr(54 + 12, 3), std::string("\x00\x00\xFF", 3));
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(SavePicture, NothingWithoutAUnitOrOnCancelAndAnErrorNamingAnUnwritableFile) {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  PictureBox box(50, 50);
  EXPECT_FALSE(SavePicture(dialogs, nullptr, box, PictureKind::Icon));
  EXPECT_TRUE(dialogs.fileRequests.empty());

  const std::string unit = "Kestrel_Riders";
  EXPECT_FALSE(SavePicture(dialogs, &unit, box, PictureKind::Icon));  // the dialog is cancelled
  EXPECT_TRUE(dialogs.shown.empty());

  // A folder that does not exist, and a bitmap being replaced when the disk fails at each
  // step: an error box names the file, and the old bitmap stays whole.
  const std::string old = dir.write("old/Kestrel_Riders_ICON.bmp", "the old bitmap");
  struct Case {
    std::string target;
    fs::fault::Op op;
  };
  const Case cases[] = {{dir.path() + "/no such folder/Kestrel_Riders_ICON.bmp", fs::fault::Op::Open},
                        {old, fs::fault::Op::Write}, {old, fs::fault::Op::Sync}, {old, fs::fault::Op::Rename}};
  for (const Case& c : cases) {
    dialogs.shown.clear();
    dialogs.files.push_back(c.target);
    if (c.target == old) fs::fault::failNth(c.op, 1, 28 /* ENOSPC */);
    EXPECT_FALSE(SavePicture(dialogs, &unit, box, PictureKind::Icon)) << fs::fault::name(c.op);
    fs::fault::reset();
    const auto errors = dialogs.texts(MessageKind::Error);
    ASSERT_EQ(errors.size(), 1u) << fs::fault::name(c.op);
    EXPECT_NE(errors[0].find(c.target), std::string::npos) << errors[0];
    EXPECT_EQ(test::readFile(old), "the old bitmap") << fs::fault::name(c.op);
  }
}

}  // namespace
}  // namespace vh
