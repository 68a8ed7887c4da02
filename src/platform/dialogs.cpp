#include "platform/dialogs.h"

namespace vh {

const char* kindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information: return "information";
    case MessageKind::Confirmation: return "confirmation";
    case MessageKind::Error: return "error";
    case MessageKind::Warning: return "warning";
  }
  return "information";
}

}  // namespace vh
