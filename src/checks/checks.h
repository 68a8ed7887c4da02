#pragma once
// The roster check: what would break the game, found in the loaded workspace before the
// modder starts it. Plain functions over the workspace that change nothing and read
// nothing from the disk (what the load saw of the files is in ws.loadRecord); the
// window's panel and the command line show the same list.
//
// Findings come in list order of the units, each unit's in the order of the check table
// (then by field), the findings of a file (entries that name no unit) last.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/workspace.h"

namespace vh {

enum class FindingLevel { Error, Warning };

// Every check, in the order of the table (and of each unit's findings).
enum class Check {
  DuplicateName,
  CaseName,
  BadName,
  FieldCount,
  NotNumber,
  Enum,
  Dismount,
  Fear,
  Label,
  ParamMissing,
  ParamValue,
  Projectile,
  NoIcon,
  NoPreview,
  NoDescription,
  NoScreenName,
  NoGroupName,
  DeadPage,
  DeadPageName,
  UnitFile,
  OrphanText,
};

struct CheckInfo {
  Check check;
  const char* code;  // the stable code: "duplicate-name", ...
  FindingLevel level;
};
// The table of every check.
const std::vector<CheckInfo>& CheckTable();
const CheckInfo& InfoOf(Check check);
// The check of a code, or null for a code that names none.
const CheckInfo* FindCheck(std::string_view code);

// Where a finding points: a field of the unit, a key of its parameter string, one of its
// texts, its dead-page lines or its files; or nothing.
enum class FindingPlace { None, Field, Param, Description, ScreenName, GroupName, DeadPage, Files };

struct Finding {
  Check check = Check::DuplicateName;
  FindingLevel level = FindingLevel::Error;
  // A unit's finding: its row when the check ran and the row's identity, which stays
  // with the unit when rows come and go. A finding of a file has none.
  bool ofUnit = false;
  std::size_t row = 0;
  UnitId unit = 0;
  std::string caption;  // the unit's name (file text); "" for a file's finding
  FindingPlace place = FindingPlace::None;
  int field = -1;       // FindingPlace::Field
  std::string key;      // FindingPlace::Param: the parameter key
  std::string path;     // the file concerned (a unit's unreadable file, a companion file)
  std::string text;     // what is wrong and what would fix it (UTF-8)

  const char* code() const { return InfoOf(check).code; }
};

// Runs the checks (only those of `only` when it is not empty).
std::vector<Finding> CheckRoster(const Workspace& ws, const std::vector<Check>& only = {});

// "error" or "warning", for the command line; "ошибка" or "предупреждение" for the window.
const char* LevelCode(FindingLevel level);
const char* LevelText(FindingLevel level);
// The FIELD of a finding on the command line: the field number, the parameter key, one
// of "description", "screen", "group", "deadpage", "files", or "" when there is none.
std::string FindingFieldCode(const Finding& finding);
// The field as the editor labels it (UTF-8): "Стоимость", "Основные параметры: Бонус
// атаки", "Полное описание юнита", ...; "" when there is none.
std::string FindingFieldLabel(const Finding& finding);


// How many findings are errors.
std::size_t CountErrors(const std::vector<Finding>& findings);

}  // namespace vh
