#pragma once
// The unit operations that carry a unit's files along: duplicate, delete and rename,
// with find and the two file list actions beside them.
//
// Each works on the selected row of the unit list, asks its questions through the
// dialogs interface and changes the unit files on disk at once; the unit production
// file and the companion files change only when they are saved. The refreshes of the
// window afterwards (columns, filters, commands) are the caller's.
//
// Unit names are file text (Windows-1251); paths are native UTF-8 paths; message
// texts are UTF-8.
#include <string>
#include <vector>

#include "catalogue/workspace.h"

namespace vh {

// The new-name dialog preset with text (file text); on OK the entered text replaces
// it and the result is true.
bool AskNewName(Dialogs& dialogs, std::string& text);

// The refusal of a new name for a duplicate as its message, or "" when the name is
// accepted: empty, a character outside "A" to "z", then the name rule of every unit
// name (catalogue/entryrules.h), then a name already in the list (letter case counts).
// Rename and the mod import take the name rule alone.
std::string DuplicateNameProblem(const Workspace& ws, const std::string& name);

// The path with the first occurrence of oldName (ASCII letter case ignored) in its
// own last part replaced by newName; the folders above are never touched. A folder
// (keepRest false) drops whatever followed the name in its last part. Returns "" when
// the last part does not hold oldName. Names are UTF-8.
std::string ReplaceUnitNameInPath(const std::string& path, const std::string& oldName, const std::string& newName,
                                  bool keepRest = true);

// "Дублировать": asks for a new name, appends the new unit and offers to copy the
// file set. Returns the new row, for the caller to select, or -1 when none was added.
int DuplicateUnit(Workspace& ws);
// Copies the file set of the unit P to names formed with N and fills N's lists. A copy
// never takes the place of a search folder, a folder holding one or a roster file.
void CopyUnitFileSet(Workspace& ws, const std::string& P, const std::string& N);

// "Удалить": after its questions deletes the files and folders of the selected unit's
// lists that it owns and removes its row; what another listed unit has a claim on, and
// the places of no unit, stay and are named in one message. Afterwards no row is
// selected (the caller empties the editor). The same questions for every caller. True
// when the row was removed.
bool DeleteUnit(Workspace& ws);

// "Переименовать": gives the selected unit a new name and moves the files and folders
// it owns to names formed with it. A new name takes no existing file's place without
// the question "Файл существует:..." (No keeps that file and leaves the unit's file
// under its old name), never one that another unit owns, and never a file whose name
// differs only in letter case (unless the file system itself ignores case). All or
// nothing: when a move fails, every move made is put back.
enum class RenameResult {
  Renamed,
  Declined,  // no unit, the stock question answered No, the dialog cancelled
  Refused,   // the name rule, or a name already in the list
  Failed,    // a move failed: everything was put back, the unit keeps its name (an error box)
};
RenameResult RenameUnit(Workspace& ws);

// The first row whose caption holds text (ASCII letter case ignored), or -1 (also for an
// empty text). The rows are searched in order (the rows as the list view shows them;
// empty: the list's own order) from the one after row `after` (-1: from the first),
// wrapping round to the first.
int FindUnitRow(const Workspace& ws, const std::string& text, int after = -1,
                const std::vector<std::size_t>& order = {});
// A double click on a unit's file (its full path): a ".txt" file opens in the text
// editor window; any other is offered to be replaced by a picture file of the user's.
void UnitFileAction(Workspace& ws, const std::string& file);
// A double click on a common file: opens it in the text editor window.
void CommonFileAction(Workspace& ws, const std::string& file);

}  // namespace vh
