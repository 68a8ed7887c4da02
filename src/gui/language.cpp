#include "gui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vh {

bool installQtTranslations(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  // "qt_ru" bundles qtbase_ru and the other modules' catalogues.
  if (!translator->load(QStringLiteral("qt_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace vh
