/*
 * Shows the core's preview and icon pictures as two fixed-size labels and saves either one through
 * the core. The constructor builds both labels, each with a context-menu save action wired to
 * savePreview or saveIcon, and then draws them. showPictures redraws both from the main window's
 * picture boxes, turning each bitmap into an image with its transparent colour cleared. It also
 * disables the save action while a box is empty.
 */
#include "gui/picturetab.h"

#include <QAction>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace vh {

namespace {

// receiver is cast to PictureTabWidget so the member slot can be connected; the constructor passes
// the widget itself.
QLabel* pictureBox(QWidget* parent, const char* name, const PictureBox& box, const char* actionName,
                   QObject* receiver, void (PictureTabWidget::*slot)()) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  // The box has the size of its bitmap, which is made at the box's initial size.
  label->setFixedSize(box.width, box.height);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* save = new QAction(QString::fromUtf8("Сохранить в файл .."), label);
  save->setObjectName(QString::fromLatin1(actionName));
  QObject::connect(save, &QAction::triggered, static_cast<PictureTabWidget*>(receiver), slot);
  label->addAction(save);
  return label;
}

}  // namespace

PictureTabWidget::PictureTabWidget(MainWindow& mw, QWidget* parent) : QWidget(parent), mw_(mw) {
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QString::fromUtf8("Изображение из каталога описаний юнита:"), this), 0, 0);
  grid->addWidget(new QLabel(QString::fromUtf8("Иконка юнита:"), this), 0, 1);
  preview_ = pictureBox(this, "PreviewImage", mw.pictures.PreviewImage, "N1", this, &PictureTabWidget::savePreview);
  icon_ = pictureBox(this, "InfoIconImage", mw.pictures.InfoIconImage, "MenuItem1", this, &PictureTabWidget::saveIcon);
  grid->addWidget(preview_, 1, 0, Qt::AlignLeft | Qt::AlignTop);
  grid->addWidget(icon_, 1, 1, Qt::AlignLeft | Qt::AlignTop);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(2, 1);
  showPictures();
}

QImage PictureTabWidget::shownImage(const PictureBox& box) {
  const Bitmap& b = box.bitmap;
  if (b.empty()) return QImage();
  // Rows are read width pixels apart, so pixels must hold width × height values. A pixel equal to
  // the transparent colour becomes 0, which is fully transparent; any other pixel gets alpha 255,
  // so 0x00112233 shows as 0xFF112233.
  QImage image(b.width, b.height, QImage::Format_ARGB32);
  const uint32_t key = box.transparentColor();
  for (int y = 0; y < b.height; ++y) {
    auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
    const uint32_t* row = b.pixels.data() + static_cast<std::size_t>(y) * b.width;
    for (int x = 0; x < b.width; ++x) line[x] = row[x] == key ? 0u : (row[x] | 0xFF000000u);
  }
  return image;
}

void PictureTabWidget::showBox(QLabel* label, const PictureBox& box) {
  if (box.empty())
    label->clear();
  else
    label->setPixmap(QPixmap::fromImage(shownImage(box)));
  // Nothing to save from an empty box.
  for (QAction* save : label->actions()) save->setEnabled(!box.empty());
}

void PictureTabWidget::showPictures() {
  showBox(preview_, mw_.pictures.PreviewImage);
  showBox(icon_, mw_.pictures.InfoIconImage);
}

void PictureTabWidget::save(const PictureBox& box, PictureKind kind) {
  // The selected row's caption goes to SavePicture; with no row selected it gets null.
  const int row = mw_.units.selectedIndex();
  const std::string* caption = row >= 0 ? &mw_.units.row(static_cast<std::size_t>(row)).caption : nullptr;
  SavePicture(mw_.dialogs, caption, box, kind);
}

void PictureTabWidget::savePreview() { save(mw_.pictures.PreviewImage, PictureKind::Preview); }
void PictureTabWidget::saveIcon() { save(mw_.pictures.InfoIconImage, PictureKind::Icon); }

}  // namespace vh
