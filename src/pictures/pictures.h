#pragma once
// Unit pictures: the bridge to the picture library, the two picture boxes of the tab
// "Картинки", drawing one picture into a box and saving a box as a Windows bitmap.
#include <cstdint>
#include <string>
#include <vector>

#include "pictures/contract.h"
#include "platform/dialogs.h"
#include "platform/library.h"

namespace vh {

// A picture in memory: rows from the top, each pixel 0xAARRGGBB.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  Bitmap() = default;
  Bitmap(int w, int h, uint32_t fill);
  bool empty() const { return width <= 0 || height <= 0; }
  uint32_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  uint32_t& pixel(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The clipboard as the picture library's command channel. The gui implements it with
// the system clipboard; the library reads the same clipboard.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Empties the clipboard, then puts the plain text (UTF-8) on it.
  virtual void setText(const std::string& text) = 0;
  // Remembers everything the clipboard holds now, in every format ...
  virtual void saveContents() = 0;
  // ... and puts it back.
  virtual void restoreContents() = 0;
};

// The picture library, loaded once per run. Loading fails silently: without the library
// no picture is drawn and nothing else changes.
class PictureBridge {
 public:
  // Bridge start: loads the library by name through the system's library search and
  // resolves both entry points by their export names (one not found stays null).
  // Does nothing when already loaded.
  void start(const std::string& libraryName = VH_PICTURE_LIBRARY_NAME);
  // Bridge end: frees the library; the entry points become null.
  void end();
  // Entry points inside this process (the tests' stand-ins).
  void attach(VhGetBmpFn getBmp, VhParseFn parse);

  bool loaded() const { return loaded_; }
  VhGetBmpFn GetBMP = nullptr;
  VhParseFn Parse = nullptr;

 private:
  SharedLibrary library_;
  bool loaded_ = false;
};

// A picture box. It keeps one bitmap, made white the first time something is drawn,
// of the box's size at that moment; later pictures are drawn into the same bitmap. The
// box shows the bitmap transparently: pixels of the colour of its bottom-left pixel
// are not drawn.
struct PictureBox {
  int width = 0;
  int height = 0;
  Bitmap bitmap;  // empty until something is drawn

  PictureBox(int w, int h) : width(w), height(h) {}
  bool empty() const { return bitmap.empty(); }
  // The colour that the box leaves transparent (0 for an empty box).
  uint32_t transparentColor() const;
  // Drops the bitmap: the box shows nothing.
  void clear() { bitmap = Bitmap(); }
};

inline constexpr uint32_t kBlankBitmapColor = 0xFFFFFFFF;

// The two boxes of the tab "Картинки".
struct PictureTab {
  PictureBox PreviewImage{366, 448};  // "Изображение из каталога описаний юнита:"
  PictureBox InfoIconImage{50, 50};   // "Иконка юнита:"
};

// Draws the picture at path (a full native path) into the box through the library:
// loads it with the first command, renders it with the second, and draws the library's
// bitmap at (0, 0) over what the box held, clipped to the box's bitmap. Does nothing
// when the library is not loaded.
void DrawBifPicture(PictureBridge& bridge, Clipboard& clipboard, PictureBox& box, const std::string& path);

// The pictures of a unit, shown each time the editor is filled for it: both boxes are
// cleared, then each file of the unit file list whose path holds "REVIEW_PANEL" is
// drawn into the icon box and, then, each one holding "INFO_PICS" into the preview box
// (letter case ignored). What the user had on the clipboard is put back afterwards.
void ShowUnitPictures(PictureBridge& bridge, Clipboard& clipboard, PictureTab& tab,
                      const std::vector<std::string>& unitFiles);

// The name the save dialog proposes: the unit's name and "_ICON.bmp" or "_INFO.bmp".
enum class PictureKind { Preview, Icon };
std::string ProposedPictureName(const std::string& unitName, PictureKind kind);

// A Windows bitmap file (24 bits per pixel, rows from the bottom) of the picture.
std::string EncodeBmp(const Bitmap& bitmap);

// The save dialog of the pictures.
FileRequest SavePictureRequest(const std::string& proposedName);

// Save picture: with a selected unit (unitName non-null) asks for a file under the
// proposed name and writes the box's bitmap there; an error box names a file that could
// not be written. Nothing happens without a selected unit or on Cancel.
// unitName is file text (Windows-1251); returns true when a file was written.
bool SavePicture(Dialogs& dialogs, const std::string* unitName, const PictureBox& box, PictureKind kind);

}  // namespace vh
