#include <gtest/gtest.h>

#include <QApplication>

#include "gui/language.h"

int main(int argc, char** argv) {
  // Gui tests never need a display (test discovery runs this binary too).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  vh::installQtTranslations(app);  // as the editor does
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
