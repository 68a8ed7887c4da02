#pragma once
// The editor's own pictures: eight state marks (16 x 16), 36 small faction shields
// (18 x 20) and 35 large ones (34 x 40). Index 0 of the shields means "no faction",
// index 1 "all factions"; the others are distinct heraldic designs.
#include <QPixmap>

namespace vh::icons {

constexpr int kStateMarks = 8;
constexpr int kSmallShields = 36;
constexpr int kLargeShields = 35;

// mark 1..8; anything else gives a null pixmap.
QPixmap stateMark(int mark);
QPixmap smallShield(int index);
QPixmap largeShield(int index);
// A magnifier for the find button.
QPixmap findGlyph();
// The "..." of the small buttons beside the property editor's fields.
QPixmap ellipsisGlyph();

}  // namespace vh::icons
