/*
 * Turns a Comparison into table rows and filters them. setLines copies every line, and at that
 * moment the caption of its unit and all four shown texts, so later changes to either list do not
 * alter what a row says. data() reads only these copies. CompareFilter decides by the kept kinds
 * and captions, looked up by source row.
 */
#include "gui/comparemodel.h"

#include <QFont>

#include "gui/qttext.h"

namespace vh {
namespace {

// A field by its label and number ("Стоимость (поле 2)"); a field without a control has
// its number in its label already.
QString whatOf(const Difference& d) {
  const QString label = fromUtf8(DiffLabel(d));
  // Lines that are not field lines, and labels already starting with "Поле ", come back unchanged.
  // Any other field label gets its number appended, e.g. " (поле 2)" for field 2.
  if (d.kind != DiffKind::Field || label.startsWith(QString::fromUtf8("Поле "))) return label;
  return label + QString::fromUtf8(" (поле %1)").arg(d.field);
}

}  // namespace

void CompareModel::setLines(const Comparison& c, const UnitList& here, const UnitList& there) {
  beginResetModel();
  lines_ = c.lines;
  captions_.clear();
  shown_.clear();
  captions_.reserve(lines_.size());
  shown_.reserve(lines_.size());
  for (const Difference& d : lines_) {
    // The caption comes from this list when the line's here index is in range, else from the other
    // list when there is in range, else it is empty.
    const bool mine = d.here < here.size();
    captions_.push_back(mine ? here.row(d.here).caption : d.there < there.size() ? there.row(d.there).caption : "");
    shown_.push_back({fromBytes(captions_.back()), whatOf(d), fromBytes(d.hereValue), fromBytes(d.thereValue)});
  }
  endResetModel();
}

int CompareModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int CompareModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant CompareModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Shown& s = shown_[static_cast<std::size_t>(index.row())];
  const Difference& d = line(index.row());
  const bool unitOnly = d.kind == DiffKind::OnlyHere || d.kind == DiffKind::OnlyThere;
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    switch (index.column()) {
      case UnitColumn: return s.unit;
      case WhatColumn: return s.what;
      // For a unit present on one side only, the value columns read "есть" or "нет" for each side
      // instead of values, and the row is bold.
      case HereColumn: return unitOnly ? QString::fromUtf8(d.kind == DiffKind::OnlyHere ? "есть" : "нет") : s.here;
      case ThereColumn: return unitOnly ? QString::fromUtf8(d.kind == DiffKind::OnlyThere ? "есть" : "нет") : s.there;
      default: return {};
    }
  }
  if (role == Qt::FontRole && unitOnly) {
    QFont font;
    font.setBold(true);
    return font;
  }
  return {};
}

QVariant CompareModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const captions[ColumnCount] = {"Юнит", "Что различается", "Здесь", "Там"};
  return section >= 0 && section < ColumnCount ? QString::fromUtf8(captions[section]) : QVariant();
}

void CompareFilter::setKind(DiffFilter kind) {
  kind_ = kind;
  invalidateFilter();
}

void CompareFilter::setUnitText(const std::string& fileText) {
  unitText_ = fileText;
  invalidateFilter();
}

bool CompareFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  const auto* model = static_cast<const CompareModel*>(sourceModel());
  // A row shows when its kind passes the kind filter and its kept caption matches the unit text.
  return ShownBy(kind_, model->line(sourceRow).kind) && CaptionMatches(model->caption(sourceRow), unitText_);
}

}  // namespace vh
