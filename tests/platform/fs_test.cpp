/*
 * Tests the fs layer inside a temporary folder. It checks case-blind resolution of paths written
 * with either slash, folder creation and removal, listings with attributes, renames and deletes,
 * writes that report errors, path splitting, and resolution under a listing cache.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/fs.h"
#include "support/tempdir.h"

namespace vh {

TEST(FileSystem, ResolvesWindowsPathsCaseBlind) {
  test::TempDir dir;
  dir.write("loc/eng/Names.TXT", "n");
  dir.write("Textures/Men/deadpage coords.txt", "d");
  EXPECT_TRUE(fs::isFile(dir.path() + "\\Loc\\Eng\\names.txt"));
  // resolve swaps each component for the name found on disk by case-blind match, and writes the
  // result with forward slashes.
  EXPECT_EQ(fs::resolve(dir.path() + "/LOC/ENG/names.txt"), dir.path() + "/loc/eng/Names.TXT");
  EXPECT_TRUE(fs::isFile(dir.path() + "/textures\\MEN/DeadPage Coords.txt"));
  // The parts that match nothing are kept as given, after the parts that matched.
  EXPECT_EQ(fs::resolve(dir.path() + "/LOC/new/x.txt"), dir.path() + "/loc/new/x.txt");
  // A name that is only a prefix of a file's name does not match it.
  EXPECT_FALSE(fs::exists(dir.path() + "/loc/eng/names.tx"));
  std::string data;
  EXPECT_TRUE(fs::readAll(dir.path() + "/LOC/ENG/NAMES.TXT", data));
  EXPECT_EQ(data, "n");
}

TEST(FileSystem, FoldersFilesAndAttributes) {
  test::TempDir dir;
  // createDir makes only the last component, so it fails while a is missing. createDirs makes each
  // missing level and accepts backslashes.
  EXPECT_FALSE(fs::createDir(dir.file("a/b")));  // one level only
  EXPECT_TRUE(fs::createDirs(dir.file("a\\b\\c")));
  EXPECT_TRUE(fs::isDir(dir.file("a/b/c")));
  EXPECT_TRUE(fs::createDirs(dir.file("a/b/c/")));  // already there
  EXPECT_TRUE(fs::createDirs(dir.file("A/B/e")));   // parents found in other letter case
  EXPECT_TRUE(fs::isDir(dir.file("a/b/e")));
  dir.write("f", "a file");
  EXPECT_FALSE(fs::createDirs(dir.file("f")));      // a file of that name
  EXPECT_FALSE(fs::createDirs(dir.file("f/g/h")));  // a file where a parent should be
  EXPECT_TRUE(fs::removeEmptyDir(dir.file("a/b/e")));
  EXPECT_TRUE(fs::createDir(dir.file("a/d")));
  EXPECT_FALSE(fs::removeEmptyDir(dir.file("a")));  // not empty
  EXPECT_TRUE(fs::removeEmptyDir(dir.file("a/b/c")));
  dir.write("a/.hidden", "");
  std::string ro = dir.write("a/ro.txt", "");
  ::chmod(ro.c_str(), 0444);
  std::vector<fs::Entry> entries;
  // a now holds .hidden, b, d and ro.txt. Sorted by name they sit at indexes 0 to 3. The dot name
  // is reported hidden, and the 0444 mode is reported read-only.
  ASSERT_TRUE(fs::list(dir.file("a"), entries));
  std::sort(entries.begin(), entries.end(), [](auto& x, auto& y) { return x.name < y.name; });
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].name, ".hidden");
  EXPECT_TRUE(entries[0].hidden);
  EXPECT_TRUE(entries[1].directory);  // b
  EXPECT_TRUE(entries[3].readOnly);   // ro.txt
  EXPECT_FALSE(entries[2].readOnly);  // d
  EXPECT_FALSE(fs::list(dir.file("none"), entries));
}

TEST(FileSystem, RenameRefusesAnExistingTargetAndDeleteWorks) {
  test::TempDir dir;
  std::string a = dir.write("a.txt", "A");
  std::string b = dir.write("b.txt", "B");
  // renameFile refuses to overwrite, and the target keeps its content.
  EXPECT_FALSE(fs::renameFile(a, b));
  EXPECT_EQ(test::readFile(b), "B");
  EXPECT_TRUE(fs::removeFile(b));
  EXPECT_FALSE(fs::exists(b));
  // The source is given as A.TXT and is found case-blind as a.txt.
  EXPECT_TRUE(fs::renameFile(dir.file("A.TXT"), b));
  EXPECT_EQ(test::readFile(b), "A");
  EXPECT_FALSE(fs::removeFile(dir.path()));  // never a folder
}

TEST(FileSystem, WriteReportsFailureAndFolderParts) {
  test::TempDir dir;
  std::string err;
  // A failed write must fill the error text.
  EXPECT_FALSE(fs::writeAll(dir.file("no/such/folder/x"), "x", &err));
  EXPECT_FALSE(err.empty());
  EXPECT_TRUE(fs::writeAll(dir.file("x"), "bytes\r\n", &err));
  EXPECT_EQ(test::readFile(dir.file("x")), "bytes\r\n");
  // folderOf keeps the trailing separator and gives an empty string for a bare name. fileNameOf
  // splits on either separator.
  EXPECT_EQ(fs::folderOf("C:\\Games\\V\\crusaders_unit_prod11.txt"), "C:\\Games\\V\\");
  EXPECT_EQ(fs::folderOf("/home/u/game/units.txt"), "/home/u/game/");
  EXPECT_EQ(fs::folderOf("units.txt"), "");
  EXPECT_EQ(fs::fileNameOf("a/b\\c.txt"), "c.txt");
}

}  // namespace vh

namespace vh {

TEST(FileSystem, ListingCacheResolvesLikeWithout) {
  test::TempDir dir;
  dir.write("Game/Textures/Men/Unit_W.bif", "x");
  const std::string base = dir.path() + "/game/textures/men/";
  // While the cache lives, resolve must give the same results as without it, including for a name
  // that does not exist yet.
  fs::FolderListingCache cache;
  EXPECT_EQ(fs::resolve(base + "unit_w.bif"), dir.path() + "/Game/Textures/Men/Unit_W.bif");
  EXPECT_EQ(fs::resolve(base + "new.bif"), dir.path() + "/Game/Textures/Men/new.bif");
  // A file made after the folder was listed is found under its own name.
  dir.write("Game/Textures/Men/new.bif", "y");
  EXPECT_TRUE(fs::exists(dir.path() + "/game/textures/men/new.bif"));
  {
    fs::FolderListingCache inner;  // nested: the same listings
    EXPECT_EQ(fs::resolve(base + "UNIT_w.BIF"), dir.path() + "/Game/Textures/Men/Unit_W.bif");
  }
  // Once the inner cache has gone, the outer one still resolves as before.
  EXPECT_EQ(fs::resolve(base + "UNIT_w.BIF"), dir.path() + "/Game/Textures/Men/Unit_W.bif");
}

}  // namespace vh
