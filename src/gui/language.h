#pragma once
// Qt's own texts (the buttons of message boxes, the file dialogs) in Russian, like the
// rest of the editor, whatever the system's language.
class QCoreApplication;

namespace vh {

// Installs Qt's Russian translations on app; false when they are not installed.
bool installQtTranslations(QCoreApplication& app);

}  // namespace vh
