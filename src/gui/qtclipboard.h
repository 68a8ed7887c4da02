#pragma once
// The system clipboard as the picture library's command channel.
#include <QMimeData>
#include <memory>

#include "pictures/pictures.h"

namespace vh {

class QtClipboard : public Clipboard {
 public:
  void setText(const std::string& text) override;
  void saveContents() override;
  void restoreContents() override;

 private:
  std::unique_ptr<QMimeData> saved_;  // a copy of every format, or null for an empty clipboard
};

}  // namespace vh
