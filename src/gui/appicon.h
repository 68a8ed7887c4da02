#pragma once
#include <QIcon>

namespace vh {

// The program's icon: the SVG drawing that the desktop menu entry shows too. Windows builds
// carry no SVG plugins and take the same drawing from its ICO file (vh-genicon draws it).
inline QIcon appIcon() {
#if defined(_WIN32)
  return QIcon(QStringLiteral(":/icons/windows/net.varnholtmods.units_editor.ico"));
#else
  return QIcon(QStringLiteral(":/icons/net.varnholtmods.units_editor.svg"));
#endif
}

}  // namespace vh
