// Selecting a unit in a 5,000-unit list fills the property editor and the other tabs;
// it must fit in one frame (16 ms). Runs offscreen; prints the time per selection.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/editor.h"
#include "gui/mainwindow.h"
#include "gui/qtdialogs.h"
#include "synthetic.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::string dir = (std::filesystem::temp_directory_path() / "vh-bench-editor").string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  vh::synthetic::InstallPlan plan;
  plan.units = 5000;
  std::string path = dir + "/crusaders_unit_prod11.txt";
  std::ofstream(path, std::ios::binary) << vh::synthetic::unitProductionFile(vh::synthetic::unitNames(plan));

  vh::QtDialogs dialogs;
  vh::MainWindow ws(dialogs);
  vh::FormCreate(ws, dir + "/RUDad.INI");
  vh::TVRHueMain window(ws);
  window.show();
  window.loadFile(QString::fromStdString(path));

  // Alternate between mounted and unmounted units so both refills of the dismount list count.
  const int rounds = 200;
  QElapsedTimer timer;
  double worst = 0, total = 0;
  for (int i = 0; i < rounds; ++i) {
    timer.start();
    window.selectRow((i * 37) % 5000);
    QApplication::processEvents();
    double ms = timer.nsecsElapsed() / 1e6;
    worst = std::max(worst, ms);
    total += ms;
  }
  std::printf("Select a unit in a 5,000-unit list (fill the editor): mean %.2f ms, worst %.2f ms (target < 16 ms)\n",
              total / rounds, worst);
  return 0;
}
