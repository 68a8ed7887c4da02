/*
 * Maps message kinds to their names, and button sets to the answer that Enter gives and the answer
 * that changes nothing. Also quotes paths for messages.
 */
#include "platform/dialogs.h"

#include "platform/fs.h"

namespace vh {

const char* kindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information: return "information";
    case MessageKind::Confirmation: return "confirmation";
    case MessageKind::Error: return "error";
    case MessageKind::Warning: return "warning";
  }
  // Reached only for a value outside the enumerators; each switch here ends with such a fallback.
  return "information";
}

Answer defaultAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::Yes;
    case Buttons::YesNoDefaultNo: return Answer::No;
    case Buttons::YesNoCancel:
    case Buttons::SaveDiscardCancel: return Answer::Cancel;
  }
  return Answer::Ok;
}

Answer refusal(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo: return Answer::No;
    case Buttons::YesNoCancel:
    case Buttons::SaveDiscardCancel: return Answer::Cancel;
  }
  return Answer::Ok;
}

// On non-Windows systems fs::native turns backslashes into slashes before the quotes are added.
std::string quoted(const std::string& path) { return "\"" + fs::native(path) + "\""; }

}  // namespace vh
