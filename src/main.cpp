#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

#include "app/editor.h"
#include "catalogue/reader.h"
#include "gui/mainwindow.h"
#include "gui/qtdialogs.h"
#include "gui/qttext.h"

namespace {

// An error that no operation handles ends the current user action with a message box;
// the program goes on running.
class EditorApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      QMessageBox::critical(activeWindow(), applicationName(), QString::fromUtf8(e.what()));
    } catch (...) {
      QMessageBox::critical(activeWindow(), applicationName(), QString::fromUtf8("Непредвиденная ошибка."));
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  EditorApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(vh::kAppTitle));

  vh::QtDialogs dialogs;
  vh::Workspace ws(dialogs);
  ws.decimalSeparator = QLocale::system().decimalPoint().at(0).toLatin1();
  // The settings file is read beside the executable, not from the current folder.
  vh::FormCreate(ws, vh::toUtf8(QDir(QCoreApplication::applicationDirPath()).filePath(vh::kSettingsFileName)));

  vh::TVRHueMain window(ws);
  dialogs.setParent(&window);
  window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                         window.screen()->availableGeometry()));
  window.show();

  QStringList args = QApplication::arguments();
  if (args.size() > 1) window.loadFile(QFileInfo(args[1]).absoluteFilePath());
  return QApplication::exec();
}
