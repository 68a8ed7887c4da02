// Selecting a unit in a 5,000-unit list fills the property editor and the other tabs;
// it must fit in one frame (16 ms). Runs offscreen; prints the time per selection, first
// with the picture library not loaded, then with it and every selected unit owning an
// icon and a preview picture (the demo install's PNG pictures). Then the comparison
// window on another version of the roster: opening it, and comparing again after an
// edit in the main window (which it does after every change of the list).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/editor.h"
#include "gui/comparemodel.h"
#include "gui/comparewindow.h"
#include "gui/mainwindow.h"
#include "gui/unitmodel.h"
#include "gui/qtclipboard.h"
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
  const std::vector<std::string> names = vh::synthetic::unitNames(plan);
  std::ofstream(path, std::ios::binary) << vh::synthetic::unitProductionFile(names);

  // Alternate between mounted and unmounted units so both refills of the dismount list count.
  const int rounds = 200;
  auto rowOf = [](int i) { return (i * 37) % 5000; };

  // Every unit that the run selects owns an icon and a preview picture.
  auto slurp = [](const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string preview = slurp(VH_SAMPLE_DIR "/Textures/Men/Review_Panel/Info_Pics/Kestrel_Riders.bif");
  const std::string icon = slurp(VH_SAMPLE_DIR "/Textures/Men/Review_Panel/ashford_spearmenx_icon.bif");
  std::filesystem::create_directories(dir + "/Textures/Men/Review_Panel/Info_Pics");
  std::ofstream(dir + "/RUDad.INI", std::ios::binary)
      << "[Search Dirs]\r\nDir1=Textures\\Men\\Review_Panel\\\r\nDir2=Textures\\Men\\Review_Panel\\Info_Pics\\\r\n";
  for (int i = 0; i < rounds; ++i) {
    const std::string& name = names[static_cast<std::size_t>(rowOf(i))];
    std::ofstream(dir + "/Textures/Men/Review_Panel/Info_Pics/" + name + ".bif", std::ios::binary) << preview;
    std::ofstream(dir + "/Textures/Men/Review_Panel/" + name + "x_icon.bif", std::ios::binary) << icon;
  }

  vh::QtDialogs dialogs;
  vh::MainWindow ws(dialogs);
  vh::FormCreate(ws, dir + "/RUDad.INI");
  vh::PictureBridge bridge;
  vh::QtClipboard clipboard;
  ws.clipboard = &clipboard;
  vh::TVRHueMain window(ws);
  window.show();
  window.loadFile(QString::fromStdString(path));

  auto run = [&](const char* what) {
    window.selectRow(-1);
    QElapsedTimer timer;
    double worst = 0, total = 0;
    for (int i = 0; i < rounds; ++i) {
      timer.start();
      window.selectRow(rowOf(i));
      QApplication::processEvents();
      double ms = timer.nsecsElapsed() / 1e6;
      worst = std::max(worst, ms);
      total += ms;
    }
    std::printf("Select a unit in a 5,000-unit list (fill the editor, %s): mean %.2f ms, worst %.2f ms (target < 16 ms)\n",
                what, total / rounds, worst);
  };
  run("no picture library");
  bridge.start(VH_PICTURE_LIBRARY_FILE);
  if (!bridge.loaded()) {
    std::fprintf(stderr, "cannot load the picture library %s\n", VH_PICTURE_LIBRARY_FILE);
    return 1;
  }
  ws.pictureBridge = &bridge;
  run("with an icon and a preview picture");
  if (ws.pictures.PreviewImage.empty() || ws.pictures.InfoIconImage.empty()) {
    std::fprintf(stderr, "the pictures were not drawn\n");
    return 1;
  }

  // The same roster with every 10th unit's cost, parameter or name changed.
  vh::synthetic::InstallPlan varied = plan;
  varied.searchFolders = 0;
  varied.companions = false;
  varied.variedUnits = 500;
  const std::string other = vh::synthetic::writeInstall(dir + "/other", varied);
  std::unique_ptr<vh::OtherRoster> roster = vh::LoadOtherRoster(dialogs, other, dir + "/RUDad.INI");
  if (!roster) return 1;
  QElapsedTimer timer;
  timer.start();
  window.compareMenu()->showComparison(std::move(roster));
  QApplication::processEvents();
  const double open = timer.nsecsElapsed() / 1e6;
  vh::CompareWindow* compare = window.compareMenu()->window();
  std::printf("Open the comparison window on 5,000 units, %d lines: %.1f ms (target: no visible pause, < 100 ms)\n",
              compare->model()->rowCount(), open);
  double worst = 0, total = 0;
  for (int i = 0; i < 50; ++i) {
    timer.start();
    window.model()->refreshRow(rowOf(i));  // as an edit of a field refreshes its row
    QApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    worst = std::max(worst, ms);
    total += ms;
  }
  std::printf("Compare again after an edit: mean %.2f ms, worst %.2f ms (target < 16 ms)\n", total / 50, worst);
  return 0;
}
