#pragma once
// The lines of a comparison as a table (unit, what differs, value here, value there) and
// its filter by unit and by kind. The model keeps the texts of the lines as they were when
// the comparison was made, so that a list changed since never shows a row of another unit.
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <vector>

#include "compare/compare.h"

namespace vh {

class CompareModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  enum Column { UnitColumn, WhatColumn, HereColumn, ThereColumn, ColumnCount };

  // The lines of c, the rows of here and there naming their units.
  void setLines(const Comparison& c, const UnitList& here, const UnitList& there);
  const Difference& line(int row) const { return lines_[static_cast<std::size_t>(row)]; }
  const std::string& caption(int row) const { return captions_[static_cast<std::size_t>(row)]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  struct Shown {
    QString unit, what, here, there;
  };
  std::vector<Difference> lines_;
  std::vector<std::string> captions_;  // file text, for the unit filter
  std::vector<Shown> shown_;
};

class CompareFilter : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  void setKind(DiffFilter kind);
  void setUnitText(const std::string& fileText);

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  DiffFilter kind_ = DiffFilter::All;
  std::string unitText_;
};

}  // namespace vh
