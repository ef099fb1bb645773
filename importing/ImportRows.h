#pragma once
// The rows an import run reads: row r (from 1) as its cells, rows past the count empty. Either rows held
// whole (a list, read where it stands) or a routine that gives each row when the run comes to it, so that a
// run over a large file holds its lines as text and one row's cells at a time.
#include <QList>
#include <QStringList>

#include <functional>
#include <utility>

namespace lx::importing {

class ImportRows {
 public:
  // The rows of a list, which must outlive the run.
  ImportRows(const QList<QStringList>& rows)  // NOLINT(google-explicit-constructor): a list is its rows
      : count_(rows.size()), row_([&rows](qsizetype r) { return rows[r - 1]; }) {}
  ImportRows(qsizetype count, std::function<QStringList(qsizetype row)> row) : count_(count), row_(std::move(row)) {}

  qsizetype count() const { return count_; }
  QStringList operator()(qsizetype row) const { return row >= 1 && row <= count_ ? row_(row) : QStringList(); }

 private:
  qsizetype count_ = 0;
  std::function<QStringList(qsizetype)> row_;
};

}  // namespace lx::importing
