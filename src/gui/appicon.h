#pragma once
#include <QIcon>

namespace vh {

// The program's icon: the SVG drawing that the desktop menu entry shows too.
inline QIcon appIcon() { return QIcon(QStringLiteral(":/icons/net.varnholtmods.units_editor.svg")); }

}  // namespace vh
