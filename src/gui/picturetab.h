#pragma once
// The tab "Картинки": the preview picture at the left, the icon at the right, each with
// the context menu "Сохранить в файл ..". It draws the core's two picture boxes and
// forwards the save commands.
#include <QWidget>

#include "app/window.h"

class QLabel;

namespace vh {

class PictureTabWidget : public QWidget {
  Q_OBJECT
 public:
  PictureTabWidget(MainWindow& mw, QWidget* parent = nullptr);
  // Draws both boxes as the core holds them.
  void showPictures();

  QLabel* previewImage() const { return preview_; }
  QLabel* infoIconImage() const { return icon_; }

  // A box's bitmap as the screen shows it: pixels of its transparent colour left out.
  static QImage shownImage(const PictureBox& box);

 public slots:
  void savePreview();  // N1
  void saveIcon();     // MenuItem1

 private:
  void showBox(QLabel* label, const PictureBox& box);
  void save(const PictureBox& box, PictureKind kind);

  MainWindow& mw_;
  QLabel* preview_ = nullptr;
  QLabel* icon_ = nullptr;
};

}  // namespace vh
