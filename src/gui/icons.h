#pragma once
// The editor's own pictures: eight state marks (16 x 16), 36 small faction shields
// (18 x 20) and 35 large ones (34 x 40). Index 0 of the shields means "no faction",
// index 1 "all factions"; the others are distinct heraldic designs.
#include <QIcon>
#include <QPixmap>

#include "platform/dialogs.h"

namespace vh::icons {

constexpr int kStateMarks = 8;
constexpr int kSmallShields = 36;
constexpr int kLargeShields = 35;

// Every picture is drawn for a device pixel ratio (the screen's), so it stays sharp at
// any scale factor: the pixmap holds size x dpr pixels and reports dpr.
// mark 1..8; anything else gives a null pixmap.
QPixmap stateMark(int mark, qreal dpr = 1.0);
QPixmap smallShield(int index, qreal dpr = 1.0);
QPixmap largeShield(int index, qreal dpr = 1.0);
// A magnifier for the find button.
QPixmap findGlyph(qreal dpr = 1.0);
// The "..." of the small buttons beside the property editor's fields.
QPixmap ellipsisGlyph(qreal dpr = 1.0);
// The icon of a message box of that kind (size x size, 32 in a message box), drawn for
// the ratio rather than scaled up from a small bitmap, so it stays sharp.
QPixmap messageIcon(MessageKind kind, int size, qreal dpr = 1.0);
// The two glyphs as icons holding drawings for ratios 1, 2 and 3.
QIcon findIcon();
QIcon ellipsisIcon();

}  // namespace vh::icons
