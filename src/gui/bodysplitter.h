#pragma once
// The splitter between the unit list and the tabs: when its width changes it shares the
// width out as its owner decides, rather than by fixed stretch factors.
#include <QResizeEvent>
#include <QSplitter>
#include <functional>

namespace vh {

class BodySplitter : public QSplitter {
 public:
  using QSplitter::QSplitter;
  // The widths of the children for the splitter's width.
  std::function<QList<int>(int)> sizesFor;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QSplitter::resizeEvent(event);
    if (sizesFor && event->size().width() != event->oldSize().width()) setSizes(sizesFor(width()));
  }
};

}  // namespace vh
