#pragma once
// The main window without its widgets: the workspace every operation works on, plus
// the state the window shows of it (caption, enabled commands, the two selectors above
// the unit list, what the editor tabs show). The gui draws this and forwards each user
// action to one of the operations below.
#include <memory>
#include <string>

#include "catalogue/workspace.h"
#include "checks/checks.h"
#include "editing/binding.h"
#include "pictures/pictures.h"
#include "views/filters.h"

namespace vh {

namespace fs {
class FileLock;
}

inline constexpr const char* kAppTitle =
    "\"Varnholt\" Units Editor for MOD builders by Quillon (SKELDRAM addon ONLY)";
inline constexpr const char* kUnitFileTitle = "Найдите файл \"crusaders_unit_prod11.txt\"";

// Enabled state of the window's commands, as UpdateCommands sets it.
struct Commands {
  bool load = true;
  bool save = false;
  bool copy = false;
  bool find = false;
  bool addMod = false;
  bool exportMod = false;
  bool clearMods = false;
  bool showMod = false;
  bool remove = false;
  bool rename = false;
  bool editorButtons = false;  // the thirteen small buttons of the property editor
  // "Правка": undo and redo with the step they would take, and the bulk edit.
  bool undo = false;
  bool redo = false;
  std::string undoText = "Отменить";   // "Отменить: Стоимость — Copper_Lancers"
  std::string redoText = "Повторить";
  std::string historyNote;             // why steps were dropped or the history cleared
  bool bulkEdit = false;
  bool compare = false;  // "Сравнить с файлом…"
  bool check = false;  // "Проверка": a roster is loaded
  bool operator==(const Commands&) const = default;
};

// A MainWindow is a Workspace, so every subsystem operation takes it as it is.
struct MainWindow : Workspace {
  explicit MainWindow(Dialogs& dialogs) : Workspace(dialogs) {}

  std::string caption = kAppTitle;  // UTF-8
  Commands commands;
  Selector factionSelector;  // "Показать юниты фракции:"
  Selector filterSelector;   // "Отметить юниты в списке:"
  int factionImage = -1;     // the large shield beside the faction selector
  EditorView editor;         // what the editor tabs show
  PictureTab pictures;       // the two boxes of the tab "Картинки"
  // The last text searched for (file text), which find again looks for.
  std::string findText;
  // A short note for the status bar (a search that found nothing); the window shows it
  // and empties it.
  std::string notice;
  // The picture library and its command channel; without them no picture is drawn.
  PictureBridge* pictureBridge = nullptr;
  Clipboard* clipboard = nullptr;
  // The rows chosen in the list, in list order: the selected row and any others picked
  // with Ctrl or Shift, the first target set of the bulk edit.
  std::vector<std::size_t> listSelection;
  // The lock of the loaded roster (app/rosterlock.h), and whether another editor held it so
  // that the roster was opened read-only: nothing of it may then be changed on disk.
  std::shared_ptr<fs::FileLock> rosterLock;
  std::string rosterLockPath;
  bool readOnly = false;
  // The findings of the last "Проверка" (app/rostercheck.h), and whether one ran on the
  // roster now loaded.
  std::vector<Finding> findings;
  bool checked = false;
};

// The caption of the main window for a unit production file.
std::string captionFor(const std::string& path);

void UpdateCommands(MainWindow& mw);

// A row of the unit list gains the selection (-1 or an index out of range: none). The
// old row loses it first: ClearEditor and UpdateCommands; then the new row is shown
// (FillEditor, the choices of "Спешивается в") and UpdateCommands again. Selecting the
// row that is already selected does nothing. A new selection seals the step being typed.
void SelectUnit(MainWindow& mw, int row);
// The rows chosen in the list (Ctrl and Shift) changed: the editor shows the current row
// when it is among them, else the first of them (SelectUnit), and they become the list
// selection of the bulk edit.
void ChooseRows(MainWindow& mw, std::vector<std::size_t> chosen, int current);
// Shows the selected unit again, e.g. after a rename or a list editor changed it. The
// picture boxes are emptied, then the unit's pictures drawn (ShowUnitPictures), so no
// picture of another unit stays beside this unit's data.
void FillEditor(MainWindow& mw);
// Empties the editor tabs, e.g. after the selected row was removed; the picture boxes too.
void ClearEditor(MainWindow& mw);

// A change in a bound field control (tag = field + 1): the record changes as
// ChangeEditorFields says, and the editor shows the stored value (a TAB, CR or LF as a
// blank; the old value when the change was refused). Returns true when the record changed.
bool ChangeEditorFields(MainWindow& mw, int tag, ControlKind kind, const std::string& text, bool checked);

// Typing in "Название" (UTF-8, as typed): TypeUnitName. The editor shows the typed text
// while it waits, otherwise what the record holds. Returns true when the record changed.
bool TypeUnitName(MainWindow& mw, const std::string& typed);
// The name field lost the focus: a text still waiting is a change now (ChangeEditorFields,
// so a refused one is told and the field shows the unit's name again).
bool EndUnitNameTyping(MainWindow& mw);

// The change handlers of the two selectors: the text shown (typed, or the chosen
// item's: a text equal to an item takes that item's index), then its filter.
void TypeFaction(MainWindow& mw, std::string text);
void TypeFilter(MainWindow& mw, std::string text);
// After a load, a duplicate or a mod import: both filters with the selectors' current
// items, the faction filter first.
void ApplyFilters(MainWindow& mw);

// "Статистика": the table in the text editor window, then UpdateCommands.
void ShowStatistics(MainWindow& mw);

}  // namespace vh
