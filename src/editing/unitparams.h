#pragma once
// The unit parameters dialog's model: the parameter string (field 21) split into its
// twenty-two named values, edited one by one and composed back in canonical form.
// The window only shows this model; the command line drives it the same way.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/workspace.h"

namespace vh {

inline constexpr const char* kUnitParamsCaption = "Редактор параметров юнита";

// One control of the dialog: the key it edits, its name, label and group box (UTF-8;
// nullptr for none). In the dialog's table order, which is also the order in which the
// command line lists them.
struct ParamControl {
  const char* key;
  const char* name;
  const char* label;
  const char* group;
  bool checkBox;
};
const std::vector<ParamControl>& paramControls();
// The control of a parameter key, or nullptr for a key the dialog has none for.
const ParamControl* FindParamControl(std::string_view key);

// The twenty-two keys in the order in which the string is written.
const std::vector<const char*>& canonicalParamKeys();

// The projectile types offered when there is no settings file.
const std::vector<std::string>& builtInProjectileTypes();
// The dialog's projectile list: the built-in names when the settings file does not
// exist, otherwise the values of its "Projectile Type" section (empty when the section
// is missing or empty).
std::vector<std::string> ProjectileTypes(const std::string& settingsPath);

// A value as the string holds it: the text after the character that follows the first
// occurrence of key, up to the next ")" (or the end, where the string's closing quote
// is not part of it), without the blanks around it. Unlike GetParamValue it keeps
// every character, so "1.5" stays "1.5". A missing key gives "".
std::string ParamValueAsWritten(std::string_view key, std::string_view params);

class UnitParamsModel {
 public:
  std::string caption = kUnitParamsCaption;  // UTF-8
  std::vector<std::string> projectileTypes;  // file text
  bool samurai = false;

  // The text of a control by key (file text); SAMURAI is the check box instead.
  std::string& text(std::string_view key);
  const std::string& text(std::string_view key) const;

  // Every control from the string, so nothing of an earlier opening survives.
  void load(std::string_view params);
  // The canonical string: the twenty-two entries in order, each value as the control
  // holds it, SAMURAI as YES or NO; nothing else of the old string is kept.
  std::string compose() const;

 private:
  std::vector<std::string> texts_ = std::vector<std::string>(canonicalParamKeys().size());
};

// The window that shows the model modally; true when closed with OK. Whatever shows it
// (the window's dialog, the command line) is created through this constructor, which
// fills the projectile list from the settings file once (the built-in names when there
// is no such file).
class UnitParamsDialog {
 public:
  explicit UnitParamsDialog(const std::string& settingsPath) { model.projectileTypes = ProjectileTypes(settingsPath); }
  virtual ~UnitParamsDialog() = default;
  UnitParamsModel model;
  virtual bool showModal() = 0;
};

// Opens the dialog on params; on OK replaces params with the composed string.
bool EditParams(UnitParamsDialog& dialog, std::string& params);

// The button beside "Основные параметры": the dialog for the selected unit, the field
// stored when the composed text differs, and the list columns refreshed either way.
// Returns true when the field changed.
bool SpeedButton7Click(Workspace& ws, UnitParamsDialog& dialog);

}  // namespace vh
