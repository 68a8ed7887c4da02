#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QStyle>

#include <cstring>
#include <iostream>

#include "app/editor.h"
#include "app/startup.h"
#include "app/version.h"
#include "app/windowmemory.h"
#include "catalogue/reader.h"
#include "gui/appicon.h"
#include "gui/checklisteditor.h"
#include "gui/language.h"
#include "gui/mainwindow.h"
#include "gui/qtclipboard.h"
#include "gui/qtdialogs.h"
#include "gui/qttext.h"
#include "gui/unitparamsdlg.h"
#include "platform/console.h"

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

// --help and --version answer on stdout before any window or display is needed.
bool answeredCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::cout << "varnholt-units-editor " << vh::kVersion << '\n';
      return true;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << "varnholt-units-editor " << vh::kVersion << ": the " << vh::kProductName << ".\n"
                << "usage: varnholt-units-editor [UNIT_FILE]\n"
                   "       varnholt-units-editor --time-load UNIT_FILE\n"
                   "Opens UNIT_FILE (the game's crusaders_unit_prod11.txt) when given.\n"
                   "--time-load opens the window, loads UNIT_FILE, prints\n"
                   "\"loaded N units in T ms\" and ends (status 1 when no unit was loaded).\n"
                   "Settings: RUDad.INI beside this program, else the one in the user's\n"
                   "configuration folder, copied from the installed template at the first start.\n"
                   "F1 in the window shows the version and the settings file in use.\n";
      return true;
    }
  }
  return false;
}

// Loads a unit file into the shown window as "Загрузить" would and prints how long that
// took, the list on screen included; for measuring the editor without a person at it.
int timeLoad(vh::MainWindow& ws, vh::TVRHueMain& window, const QString& path) {
  QCoreApplication::processEvents();  // the window is up before the clock starts
  QElapsedTimer clock;
  clock.start();
  window.loadFile(QFileInfo(path).absoluteFilePath());
  QCoreApplication::processEvents();
  const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  std::cout << "loaded " << ws.units.size() << " units in " << QString::number(ms, 'f', 1).toStdString() << " ms"
            << std::endl;
  return ws.units.size() > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // On Windows the editor is a windowed program: what it prints reaches the console it was
  // started from.
  vh::console::attachParentConsole();
  if (answeredCommandLine(argc, argv)) return 0;
  EditorApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(vh::kAppTitle));
  QApplication::setApplicationVersion(QString::fromUtf8(vh::kVersion));
  vh::installQtTranslations(app);
  QApplication::setWindowIcon(vh::appIcon());
  // Ties the windows to the desktop entry, so the menu entry and the window share one icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("net.varnholtmods.units_editor"));

  // The picture library is loaded once, before the main window, and freed when the
  // program ends; without it the pictures stay empty and nothing is said.
  vh::PictureBridge pictureBridge;
  pictureBridge.start();
  vh::QtClipboard clipboard;

  vh::QtDialogs dialogs;
  vh::MainWindow ws(dialogs);
  ws.pictureBridge = &pictureBridge;
  ws.clipboard = &clipboard;
  ws.decimalSeparator = QLocale::system().decimalPoint().at(0).toLatin1();
  // The settings file is read beside the executable, not from the current folder; an
  // installed editor falls back to the user's configuration folder.
  std::string exeFolder = vh::toUtf8(QDir(QCoreApplication::applicationDirPath()).absolutePath()) + "/";
  const vh::SettingsPlaces places = vh::InstalledSettingsPlaces(exeFolder);
  const std::string settings = vh::LocateSettings(places);
  vh::FormCreate(ws, settings);

  vh::TVRHueMain window(ws);
  dialogs.setParent(&window);
  // The dialogs are created once, after the main window, and reused until the end.
  vh::TCheckListEditorForm checkListEditor(&window);
  vh::TUnitParamsEditDlg unitParamsDialog(settings, &window);
  window.setEditorDialogs(&unitParamsDialog, &checkListEditor);
  // How the width is shared between the list and the tabs, kept from the last run.
  if (!places.configFolder.empty()) window.setLayoutMemory(places.configFolder + vh::kWindowMemoryFile);
  window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                         window.screen()->availableGeometry()));
  QShortcut about(QKeySequence::HelpContents, &window);
  QObject::connect(&about, &QShortcut::activated, &window, [&window, &settings] {
    QMessageBox::about(&window, QString::fromUtf8(vh::kProductName), QString::fromUtf8(vh::AboutText(settings)));
  });
  window.show();

  QStringList args = QApplication::arguments();
  if (args.size() > 1 && args[1] == QStringLiteral("--time-load")) {
    if (args.size() != 3) {
      std::cerr << "usage: varnholt-units-editor --time-load UNIT_FILE\n";
      return 2;
    }
    // A missing file would stop at the error box, waiting for a person.
    if (!QFileInfo(args[2]).isFile()) {
      std::cerr << "varnholt-units-editor: no unit file " << vh::toUtf8(args[2]) << '\n';
      return 1;
    }
    return timeLoad(ws, window, args[2]);
  }
  if (args.size() > 1) window.loadFile(QFileInfo(args[1]).absoluteFilePath());
  return QApplication::exec();
}
