#include "gui/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <cmath>

namespace vh::icons {
namespace {

QPixmap blank(int w, int h, qreal dpr) {
  QPixmap pm(qRound(w * dpr), qRound(h * dpr));
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  return pm;
}

QIcon iconOf(QPixmap (*draw)(qreal)) {
  QIcon icon;
  for (qreal dpr : {1.0, 2.0, 3.0}) icon.addPixmap(draw(dpr));
  return icon;
}

// The outline of a heater shield inside a w x h box.
QPainterPath shieldPath(double w, double h) {
  QPainterPath p;
  double m = 1.0;
  p.moveTo(m, m);
  p.lineTo(w - m, m);
  p.lineTo(w - m, h * 0.5);
  p.quadTo(w - m, h * 0.85, w / 2, h - m);
  p.quadTo(m, h * 0.85, m, h * 0.5);
  p.closeSubpath();
  return p;
}

struct Tinctures {
  QColor field, charge;
};

const std::array<QColor, 9> kColours = {
    QColor(178, 34, 34),   // gules
    QColor(30, 70, 160),   // azure
    QColor(20, 120, 60),   // vert
    QColor(110, 40, 130),  // purpure
    QColor(20, 20, 20),    // sable
    QColor(230, 190, 40),  // or
    QColor(235, 235, 235), // argent
    QColor(200, 100, 20),  // tenné
    QColor(60, 140, 170),  // celeste
};

// Faction designs from index 2 on: eight divisions times a palette step, so no two
// shields share both their design and their colours.
void paintFaction(QPainter& g, int index, double w, double h) {
  int k = index - 2;
  int design = k % 8;
  const int fieldColour = (k / 8 + k) % 5;        // one of the dark tinctures
  int chargeColour = 5 + (k / 8 + k * 3) % 4;     // one of the light ones
  // Light blue on blue hardly shows at 18 x 20 pixels: such shields take argent, which
  // no other blue shield of the same design uses.
  if (fieldColour == 1 && chargeColour == 8) chargeColour = 6;
  const QColor& field = kColours[fieldColour];
  const QColor& charge = kColours[chargeColour];
  QPainterPath outline = shieldPath(w, h);
  g.setClipPath(outline);
  g.fillRect(QRectF(0, 0, w, h), field);
  g.setPen(Qt::NoPen);
  g.setBrush(charge);
  switch (design) {
    case 0: g.drawRect(QRectF(w / 2, 0, w / 2, h)); break;            // per pale
    case 1: g.drawRect(QRectF(0, h * 0.45, w, h)); break;             // per fess
    case 2:                                                            // cross
      g.drawRect(QRectF(w * 0.4, 0, w * 0.2, h));
      g.drawRect(QRectF(0, h * 0.32, w, h * 0.18));
      break;
    case 3: {  // saltire
      QPen pen(charge, w * 0.18);
      g.setPen(pen);
      g.drawLine(QPointF(0, 0), QPointF(w, h));
      g.drawLine(QPointF(w, 0), QPointF(0, h));
      break;
    }
    case 4: {  // chevron
      QPen pen(charge, w * 0.2);
      g.setPen(pen);
      g.drawPolyline(QPolygonF({QPointF(0, h * 0.8), QPointF(w / 2, h * 0.3), QPointF(w, h * 0.8)}));
      break;
    }
    case 5: g.drawEllipse(QPointF(w / 2, h * 0.45), w * 0.24, w * 0.24); break;  // roundel
    case 6: {  // bend
      QPen pen(charge, w * 0.22);
      g.setPen(pen);
      g.drawLine(QPointF(0, 0), QPointF(w, h));
      break;
    }
    case 7:  // chief
      g.drawRect(QRectF(0, 0, w, h * 0.3));
      break;
  }
  g.setClipping(false);
}

QPixmap shield(int index, int count, int w, int h, qreal dpr) {
  if (index < 0 || index >= count) return {};
  QPixmap pm = blank(w, h, dpr);
  QPainter g(&pm);
  g.setRenderHint(QPainter::Antialiasing);
  QPainterPath outline = shieldPath(w, h);
  if (index == 0) {
    // No faction: a dark shield struck through in white, readable on white and on the
    // selection colour alike.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(45, 45, 45));
    g.drawPath(outline);
    g.setClipPath(outline);
    g.setPen(QPen(QColor(240, 240, 240), w > 20 ? 3.0 : 2.0));
    g.drawLine(QPointF(0, h), QPointF(w, 0));
    g.setClipping(false);
    g.setPen(QPen(QColor(40, 40, 40), w > 20 ? 1.5 : 1.0));
    g.setBrush(Qt::NoBrush);
    g.drawPath(outline);
    return pm;
  }
  if (index == 1) {
    // All factions: quartered in four colours.
    g.setClipPath(outline);
    g.fillRect(QRectF(0, 0, w / 2.0, h / 2.0), kColours[0]);
    g.fillRect(QRectF(w / 2.0, 0, w / 2.0, h / 2.0), kColours[1]);
    g.fillRect(QRectF(0, h / 2.0, w / 2.0, h / 2.0), kColours[5]);
    g.fillRect(QRectF(w / 2.0, h / 2.0, w / 2.0, h / 2.0), kColours[2]);
    g.setClipping(false);
  } else {
    paintFaction(g, index, w, h);
  }
  g.setPen(QPen(QColor(40, 40, 40), w > 20 ? 1.5 : 1.0));
  g.setBrush(Qt::NoBrush);
  g.drawPath(outline);
  return pm;
}

}  // namespace

QPixmap stateMark(int mark, qreal dpr) {
  if (mark < 1 || mark > kStateMarks) return {};
  QPixmap pm = blank(16, 16, dpr);
  QPainter g(&pm);
  g.setRenderHint(QPainter::Antialiasing);
  QPen outline(QColor(40, 40, 40), 1.0);
  g.setPen(outline);
  switch (mark) {
    case 1: {  // mod unit: an orange diamond with a plus
      g.setBrush(QColor(240, 140, 30));
      g.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(15, 8), QPointF(8, 15), QPointF(1, 8)}));
      g.setPen(QPen(Qt::white, 2));
      g.drawLine(QPointF(8, 5), QPointF(8, 11));
      g.drawLine(QPointF(5, 8), QPointF(11, 8));
      break;
    }
    case 2:  // stock unit: a dark blue disc in a white ring, seen on white and on the selection
      g.setBrush(Qt::white);
      g.drawEllipse(QRectF(1, 1, 14, 14));
      g.setPen(Qt::NoPen);
      g.setBrush(QColor(25, 45, 95));
      g.drawEllipse(QRectF(3.5, 3.5, 9, 9));
      break;
    case 3:  // filter match: a green tick
      g.setBrush(QColor(40, 160, 60));
      g.drawEllipse(QRectF(1, 1, 14, 14));
      g.setPen(QPen(Qt::white, 2));
      g.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 11), QPointF(11.5, 5)}));
      break;
    case 4:  // no match: a red bar
      g.setBrush(QColor(200, 50, 50));
      g.drawEllipse(QRectF(1, 1, 14, 14));
      g.setPen(QPen(Qt::white, 2));
      g.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
      break;
    case 5:  // a yellow triangle
      g.setBrush(QColor(240, 210, 40));
      g.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 14.5), QPointF(1, 14.5)}));
      break;
    case 6:  // a purple square
      g.setBrush(QColor(130, 60, 160));
      g.drawRect(QRectF(2.5, 2.5, 11, 11));
      break;
    case 7: {  // a cyan hexagon
      QPolygonF hex;
      for (int i = 0; i < 6; ++i)
        hex << QPointF(8 + 6.5 * std::cos(i * M_PI / 3), 8 + 6.5 * std::sin(i * M_PI / 3));
      g.setBrush(QColor(40, 180, 200));
      g.drawPolygon(hex);
      break;
    }
    case 8:  // a grey ring
      g.setBrush(Qt::NoBrush);
      g.setPen(QPen(QColor(120, 120, 120), 2.5));
      g.drawEllipse(QRectF(3, 3, 10, 10));
      break;
  }
  return pm;
}

QPixmap smallShield(int index, qreal dpr) { return shield(index, kSmallShields, 18, 20, dpr); }
QPixmap largeShield(int index, qreal dpr) { return shield(index, kLargeShields, 34, 40, dpr); }

QPixmap findGlyph(qreal dpr) {
  QPixmap pm = blank(16, 16, dpr);
  QPainter g(&pm);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(50, 50, 50), 2));
  g.drawEllipse(QRectF(2, 2, 8, 8));
  g.drawLine(QPointF(9, 9), QPointF(14, 14));
  return pm;
}

QPixmap ellipsisGlyph(qreal dpr) {
  QPixmap pm = blank(16, 16, dpr);
  QPainter g(&pm);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(50, 50, 50));
  for (int i = 0; i < 3; ++i) g.drawEllipse(QPointF(3.5 + i * 4.5, 11), 1.3, 1.3);
  return pm;
}

QPixmap messageIcon(MessageKind kind, int size, qreal dpr) {
  QPixmap pm = blank(size, size, dpr);
  QPainter g(&pm);
  g.setRenderHint(QPainter::Antialiasing);
  g.scale(size / 32.0, size / 32.0);  // drawn on a 32 x 32 grid
  g.setPen(Qt::NoPen);
  const QColor white(255, 255, 255);
  switch (kind) {
    case MessageKind::Warning: {
      g.setBrush(QColor(232, 170, 20));
      g.setPen(QPen(QColor(180, 120, 0), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      g.drawPolygon(QPolygonF({QPointF(16, 2.5), QPointF(30, 28.5), QPointF(2, 28.5)}));
      g.setPen(Qt::NoPen);
      g.setBrush(QColor(40, 40, 40));
      g.drawRoundedRect(QRectF(14.4, 10, 3.2, 11), 1.4, 1.4);
      g.drawEllipse(QPointF(16, 24.6), 1.9, 1.9);
      break;
    }
    case MessageKind::Error: {
      g.setBrush(QColor(200, 40, 40));
      g.drawEllipse(QRectF(2, 2, 28, 28));
      g.setPen(QPen(white, 3.4, Qt::SolidLine, Qt::RoundCap));
      g.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
      g.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
      break;
    }
    case MessageKind::Information: {
      g.setBrush(QColor(40, 100, 190));
      g.drawEllipse(QRectF(2, 2, 28, 28));
      g.setBrush(white);
      g.drawEllipse(QPointF(16, 9.6), 2.2, 2.2);
      g.drawRoundedRect(QRectF(14.2, 13.5, 3.6, 11.5), 1.2, 1.2);
      break;
    }
    case MessageKind::Confirmation: {
      g.setBrush(QColor(40, 100, 190));
      g.drawEllipse(QRectF(2, 2, 28, 28));
      // The question mark: an arc, a short stem and a dot.
      QPainterPath hook;
      hook.moveTo(11.2, 12.4);
      hook.cubicTo(11.2, 6.6, 20.8, 6.6, 20.8, 12.2);
      hook.cubicTo(20.8, 15.6, 16, 15.8, 16, 19.2);
      g.setBrush(Qt::NoBrush);
      g.setPen(QPen(white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      g.drawPath(hook);
      g.setPen(Qt::NoPen);
      g.setBrush(white);
      g.drawEllipse(QPointF(16, 24), 2.1, 2.1);
      break;
    }
  }
  return pm;
}

QIcon findIcon() { return iconOf(&findGlyph); }
QIcon ellipsisIcon() { return iconOf(&ellipsisGlyph); }

}  // namespace vh::icons
