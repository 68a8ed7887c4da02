/*
 * Exercises the tabs beside the property editor against the sample install: the file and folder
 * lists of the selected unit, its three description texts, its dead-page lines, the faction and
 * filter selectors that mark rows, and the buttons that open text views or export a mod. The first
 * test works on a recursive copy of the sample because it edits a unit; the second loads the
 * sample in place and sends the export to a separate temporary folder. Both build MainWindow over
 * ScriptedDialogs, run FormCreate and load the unit file before anything else.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <filesystem>

#include "app/window.h"
#include "app/editor.h"
#include "mods/mods.h"
#include "gui/mainwindow.h"
#include "support/sample.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {

// The tabs beside the property editor on a copy of the sample install.
TEST(UnitTabs, FilesTextsAndDeadPagesOfTheSelectedUnit) {
  test::TempDir dir;
  // The INI and unit file paths below point into this copy.
  std::filesystem::copy(VH_SAMPLE_DIR, dir.path() + "/game", std::filesystem::copy_options::recursive);
  test::ScriptedDialogs dialogs;
  MainWindow ws(dialogs);
  FormCreate(ws, dir.path() + "/game/RUDad.INI");
  TVRHueMain main(ws);
  main.loadFile(QString::fromStdString(dir.path() + "/game/crusaders_unit_prod11.txt"));
  auto* common = main.findChild<QTreeWidget*>("CommonFilesListView");
  // Four common files are listed as soon as the file loads, before any row is selected; the first
  // is the dead-page coordinates file under Textures/Men.
  ASSERT_EQ(common->topLevelItemCount(), 4);
  EXPECT_TRUE(common->topLevelItem(0)->text(0).endsWith("Textures/Men/deadpage coords.txt"));

  int row = ws.units.find("Kestrel_Riders");
  ASSERT_GE(row, 0);
  main.selectRow(row);
  auto* files = main.findChild<QTreeWidget*>("UnitFilesListView");
  auto* dirs = main.findChild<QTreeWidget*>("UnitDirsListView");
  QStringList shown;
  // Only column 0 is collected, and the checks use contains, so they hold for both the mixed-case
  // and the upper-case picture names the sample has for this unit.
  for (int i = 0; i < files->topLevelItemCount(); ++i) shown << files->topLevelItem(i)->text(0);
  EXPECT_TRUE(shown.join('|').contains("Kestrel_Riders_w.bif")) << shown.join('|').toStdString();
  EXPECT_TRUE(shown.join('|').contains("KESTREL_RIDERS_S.BIF"));
  ASSERT_EQ(dirs->topLevelItemCount(), 1);
  EXPECT_TRUE(dirs->topLevelItem(0)->text(0).endsWith("kestrel_riders"));
  auto* longDesc = main.findChild<QLineEdit*>("LongDescEdit");
  EXPECT_EQ(longDesc->text(), "Mounted bowmen who circle the field like hunting kestrels.");
  EXPECT_EQ(main.findChild<QLineEdit*>("ShortDescEdit")->text(), "Kestrel Riders");
  EXPECT_EQ(main.findChild<QLineEdit*>("ShortDescsEdit")->text(), "Companies of Kestrel Riders");
  auto* memo = main.findChild<QPlainTextEdit*>("DeadPageMemo");
  // The memo shows the unit's four dead-page lines joined by \n.
  EXPECT_EQ(memo->toPlainText(), "840 96 120 24\n840 120 120 24\n840 144 120 24\n840 168 120 24");
  EXPECT_EQ(ws.units.firstModified(), -1);

  // The dead-page lines change the record without marking it; the texts mark it.
  TVRHUnit& unit = *ws.units.row(static_cast<std::size_t>(row)).unit;
  memo->setPlainText("1 2 3 4");
  // The memo text is split into lines: one line with no newline becomes a one-element vector.
  EXPECT_EQ(unit.DeadPageLines, std::vector<std::string>{"1 2 3 4"});
  EXPECT_FALSE(unit.Modified);
  longDesc->setText("Swift riders.");
  EXPECT_EQ(unit.LongDescription, "Swift riders.");
  EXPECT_TRUE(unit.Modified);

  // Deselecting empties the lists and fields but leaves the record as edited.
  main.selectRow(-1);
  EXPECT_EQ(files->topLevelItemCount(), 0);
  EXPECT_EQ(longDesc->text(), "");
  EXPECT_EQ(memo->toPlainText(), "");
  EXPECT_EQ(unit.LongDescription, "Swift riders.");
}

TEST(UnitTabs, SelectorsMarkRowsAndStatisticsOpenTheViewer) {
  test::ScriptedDialogs dialogs;
  MainWindow ws(dialogs);
  FormCreate(ws, test::SampleInstall() + "/RUDad.INI");
  TVRHueMain main(ws);
  main.loadFile(QString::fromStdString(test::SampleInstall() + "/crusaders_unit_prod11.txt"));
  auto* factions = main.findChild<QComboBox*>("ComboBox14");
  // Choosing a faction sets the core's faction selector text, gives some rows a non-negative
  // shield value and puts a picture into Image1.
  factions->setCurrentIndex(factions->findText("KETHRAN"));
  EXPECT_EQ(ws.factionSelector.text, "KETHRAN");
  int shielded = 0;
  for (const UnitRow& row : ws.units.rows()) shielded += row.shield >= 0;
  EXPECT_GT(shielded, 0);
  EXPECT_FALSE(main.findChild<QLabel*>("Image1")->pixmap().isNull());

  auto* filters = main.findChild<QComboBox*>("ComboBox15");
  filters->setCurrentIndex(2);  // missile troops of any projectile
  std::vector<std::string> matches;
  for (const UnitRow& row : ws.units.rows()) {
    // Every row gets one of the two marks; matches keep the order of the rows in the list.
    EXPECT_TRUE(row.mark == MarkMatch || row.mark == MarkNoMatch) << row.caption;
    if (row.mark == MarkMatch) matches.push_back(row.caption);
  }
  EXPECT_EQ(matches, (std::vector<std::string>{"Greyhill_Archers", "Fenreach_Slingers", "Duskwatch_Crossbows",
                                               "Cinder_Javelins", "Amberfield_Yeomen", "Tallow_Bowmen",
                                               "Mistral_Archers", "Wicker_Crossbows", "Tinker_Slingers",
                                               "Rookery_Skirmishers"}));

  // One text view with a line for each unit plus one more line.
  main.findChild<QPushButton*>("BitBtn2")->click();
  ASSERT_EQ(dialogs.textViews.size(), 1u);
  EXPECT_EQ(dialogs.textViews[0].lines.size(), ws.units.size() + 1);

  main.findChild<QPushButton*>("ShowUnitsBtn")->click();
  ASSERT_EQ(dialogs.textViews.size(), 2u);
  EXPECT_EQ(dialogs.textViews[1].caption, "Просмотр списка не стандартных юнитов");
  EXPECT_FALSE(dialogs.textViews[1].lines.empty());
  // The shown lines must equal what ModReportLines builds from the same window.
  EXPECT_EQ(dialogs.textViews[1].lines, ModReportLines(ws));

  // "Экспорт мода" writes the mod below the chosen folder and touches no row.
  test::TempDir out;
  // The scripted file answer is the path the export writes to; its text must contain Heron_Spears
  // followed by a tab.
  dialogs.files = {out.path() + "/MODunits.txt"};
  const std::size_t rows = ws.units.size();
  main.findChild<QPushButton*>("ExportUnitsBtn")->click();
  EXPECT_NE(test::readFile(out.path() + "/MODunits.txt").find("Heron_Spears\t"), std::string::npos);
  EXPECT_EQ(ws.units.size(), rows);
  EXPECT_TRUE(dialogs.texts(MessageKind::Error).empty());
}

}  // namespace vh
