/*
 * Backs the check-list dialogs that edit a unit's list fields from the settings' factions,
 * provinces, buildings or specialities. A field's text is read by picking name-like tokens out of
 * it, and those tokens tick the offered names. The ticked names are written back as one bare name
 * or as a quoted, comma-separated list. ListEditorClick ties it together: it finds the field and
 * runs EditCheckList, or a plain line editor when the button has no list. It then applies the
 * button's rule and stores the result through ChangeEditorFields. Labels of the old text that the
 * new value drops must be confirmed first.
 */
#include "editing/checklist.h"

#include <algorithm>

#include "editing/binding.h"
#include "platform/cp1251.h"
#include "platform/text.h"

namespace vh {

namespace {

// A token character is an ASCII digit or any byte from 'A' to 'z', a range that also takes in the
// underscore and the few signs between the two letter blocks. Any other byte ends a token,
// including the bytes of code page 1251 letters.
bool tokenChar(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 65 && c <= 122); }

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

}  // namespace

std::vector<std::string> NameTokens(std::string_view value) {
  std::vector<std::string> tokens;
  std::string current;
  // The loop runs one step past the end so that a token at the end of the text is closed. Runs
  // shorter than two characters are dropped: "KETHRAN(1)" gives only KETHRAN.
  for (std::size_t i = 0; i <= value.size(); ++i) {
    if (i < value.size() && tokenChar(static_cast<unsigned char>(value[i]))) {
      current += value[i];
      continue;
    }
    if (current.size() >= 2) tokens.push_back(current);
    current.clear();
  }
  return tokens;
}

std::string CheckListValue(const std::vector<std::string>& names) {
  if (names.empty()) return {};
  // One name is written bare; several are written as "A, B" inside double quotes.
  if (names.size() == 1) return names.front();
  return "\"" + joined(names) + "\"";
}

std::vector<std::string> ValueLabels(std::string_view value) {
  auto unwrap = [&value](char open, char close) {
    if (value.size() >= 2 && value.front() == open && value.back() == close) value = value.substr(1, value.size() - 2);
  };
  // Surrounding blanks come off first, then quotes, then braces, so "{A, B}" inside quotes yields
  // the labels A and B.
  value = trimBlanks(value);
  unwrap('"', '"');
  unwrap('{', '}');
  std::vector<std::string> labels;
  // The <= makes sure the text after the last comma is read. Empty pieces, as from "A,,B" or an
  // empty value, are dropped.
  for (std::size_t start = 0; start <= value.size();) {
    std::size_t comma = value.find(',', start);
    if (comma == std::string_view::npos) comma = value.size();
    std::string_view label = trimBlanks(value.substr(start, comma - start));
    if (!label.empty()) labels.emplace_back(label);
    start = comma + 1;
  }
  return labels;
}

void CheckListModel::open(const std::vector<std::string>& offered, std::string_view value) {
  names = offered;
  ticked.assign(names.size(), false);
  std::vector<std::string> tokens = NameTokens(value);
  // A name is ticked only when it appears as a whole token of the field, with letter case
  // counting.
  for (std::size_t i = 0; i < names.size(); ++i)
    ticked[i] = std::find(tokens.begin(), tokens.end(), names[i]) != tokens.end();
}

std::string CheckListModel::value() const {
  std::vector<std::string> chosen;
  for (std::size_t i = 0; i < names.size() && i < ticked.size(); ++i)
    if (ticked[i]) chosen.push_back(names[i]);
  return CheckListValue(chosen);
}

std::optional<std::string> ApplyListRule(ListRule rule, const std::string& accepted) {
  switch (rule) {
    case ListRule::Braces: return WithBuildingBraces(accepted);
    case ListRule::NoFaction:
      // A label containing FACTION anywhere refuses the whole value.
      if (accepted.find("FACTION") != std::string::npos) return std::nullopt;
      break;
    case ListRule::Plain: break;
  }
  return accepted;
}

namespace {

// The labels of the old field text that the new one will not hold, leaving out those the
// user took out on purpose: a label that ticked a name when the dialog opened ("KETHRAN"
// or "KETHRAN(1)" for KETHRAN) whose tick the user then took away.
std::vector<std::string> labelsLost(std::string_view old, const std::string& now, const CheckListModel& opened,
                                    const CheckListModel& closed) {
  const std::vector<std::string> kept = ValueLabels(now);
  std::vector<std::string> lost;
  for (const std::string& label : ValueLabels(old)) {
    if (std::find(kept.begin(), kept.end(), label) != kept.end()) continue;
    if (std::find(lost.begin(), lost.end(), label) != lost.end()) continue;
    const std::vector<std::string> tokens = NameTokens(label);
    bool unticked = false;
    // A label is kept out of the lost list when one of its tokens is a name that was ticked on
    // opening and is no longer ticked.
    for (std::size_t i = 0; i < opened.names.size() && i < closed.ticked.size(); ++i)
      unticked = unticked || (opened.ticked[i] && !closed.ticked[i] &&
                              std::find(tokens.begin(), tokens.end(), opened.names[i]) != tokens.end());
    if (!unticked) lost.push_back(label);
  }
  return lost;
}

}  // namespace

std::optional<std::string> EditCheckList(CheckListDialog& dialog, Dialogs& dialogs,
                                         const std::vector<std::string>& names, std::string_view value, ListRule rule) {
  dialog.model.open(names, value);
  // A copy of the ticks as they were on opening, used to tell deliberate unticks apart from labels
  // that the list never offered.
  const CheckListModel opened = dialog.model;
  // Each time the confirmation is declined, the dialog opens again with the ticks as they were
  // left, until an OK is confirmed or the dialog is cancelled.
  for (;;) {
    // Cancel leaves the field as it is.
    if (!dialog.showModal()) return std::nullopt;
    // A value the rule refuses leaves the field as it is: nothing is lost.
    std::optional<std::string> field = ApplyListRule(rule, dialog.model.value());
    if (!field) break;
    const std::vector<std::string> lost = labelsLost(value, *field, opened, dialog.model);
    if (lost.empty()) break;
    // A settings file without one of the unit's labels must not strip it silently.
    if (dialogs.confirm("Этих названий нет среди отмеченных в списке, они будут удалены из поля:\r\n" +
                        cp1251ToUtf8(joined(lost)) + "\r\nПродолжить?"))
      break;
  }
  // The value is returned without the rule applied; ListEditorClick applies the rule again, and
  // that is how a refused value reaches its message.
  return dialog.model.value();
}

const std::vector<ListEditorButton>& listEditorButtons() {
  using S = ListSource;
  using R = ListRule;
  // Each entry gives the button's name, the unit field it edits, the dialog title, the list its
  // names come from and the rule for the result. S::None opens a plain line editor instead of a
  // list.
  static const std::vector<ListEditorButton> table = {
      {"SpeedButton2", 11, "Редактор фракций", S::Factions, R::Plain},
      {"SpeedButton8", 27, "Редактор фракций", S::Factions, R::NoFaction},
      {"SpeedButton9", 28, "Редактор фракций", S::Factions, R::Plain},
      {"SpeedButton3", 12, "Редактор провинций", S::Provinces, R::Plain},
      {"SpeedButton10", 29, "Редактор провинций", S::Provinces, R::Plain},
      {"SpeedButton5", 16, "Редактор строений", S::Buildings, R::Braces},
      {"SpeedButton6", 17, nullptr, S::Specialities, R::Plain},
      {"SpeedButton1", 10, nullptr, S::None, R::Plain},
      {"SpeedButton4", 14, nullptr, S::None, R::Plain},
      {"SpeedButton11", 26, nullptr, S::None, R::Plain},
      {"SpeedButton12", 44, nullptr, S::None, R::Plain},
      {"SpeedButton13", 45, nullptr, S::None, R::Plain},
  };
  return table;
}

const ListEditorButton* findListEditorButton(std::string_view button) {
  for (const ListEditorButton& b : listEditorButtons())
    if (button == b.button) return &b;
  return nullptr;
}

const std::vector<std::string>& listNames(const Workspace& ws, ListSource source) {
  // A source without a list offers no names.
  static const std::vector<std::string> none;
  switch (source) {
    case ListSource::Factions: return ws.settings.factions;
    case ListSource::Provinces: return ws.settings.provinces;
    case ListSource::Buildings: return ws.settings.buildings;
    case ListSource::Specialities: return ws.settings.specialities;
    case ListSource::None: break;
  }
  return none;
}

std::string WithBuildingBraces(const std::string& value) {
  // One bare name becomes "{NAME}", and a quoted list "A, B" becomes "{A, B}" inside the quotes.
  if (value.find('"') == std::string::npos) return "{" + value + "}";
  // Several names: the braces go inside the quotes.
  std::string inner = value.size() >= 2 ? value.substr(1, value.size() - 2) : std::string();
  return "\"{" + inner + "}\"";
}

bool ListEditorClick(Workspace& ws, const ListEditorButton& button, CheckListDialog* dialog) {
  TVRHUnit* unit = ws.units.selectedUnit();
  // A unit of an older format may end before the field: its control is disabled and
  // there is nothing to edit.
  if (!unit || static_cast<std::size_t>(button.field) >= unit->Fields.size()) return false;
  const std::string current(unit->field(static_cast<std::size_t>(button.field)));
  std::string result;
  if (button.source == ListSource::None) {
    std::optional<std::string> line = ws.dialogs.editLine(current);
    if (!line) return false;
    result = *line;
  } else {
    // A list button with no dialog to show does nothing.
    if (!dialog) return false;
    std::optional<std::string> accepted =
        EditCheckList(*dialog, ws.dialogs, listNames(ws, button.source), current, button.rule);
    if (!accepted) return false;
    std::optional<std::string> ruled = ApplyListRule(button.rule, *accepted);
    if (!ruled) {
      // The field takes no label containing FACTION; when that refuses a change, say so
      // instead of ignoring the OK. OK on the value the field already holds changes nothing.
      if (*accepted != current)
        ws.dialogs.inform("Поле \"Королевские фракции\" оставлено без изменений: значение " + cp1251ToUtf8(*accepted) +
                          " содержит \"FACTION\", а такие названия в этом поле не допускаются.");
      return false;
    }
    result = *ruled;
  }
  // Accepting the text the field already holds makes no step in the history.
  if (result == current) return false;
  // The tag is the field number plus one. Separate makes this OK a history step of its own instead
  // of joining earlier typing.
  return ChangeEditorFields(ws, button.field + 1, ControlKind::Edit, result, false, EditMerge::Separate);
}

}  // namespace vh
