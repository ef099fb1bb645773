#pragma once
// The kiosk's result list: the hits of a search (or the books of a new-arrivals class) as a grid that pupils
// sort by column and scroll with the scroll labels or touch gestures; a row opens in the detail dialog.
//
// The rows are kept as records (LBkari): one per listed item, the texts of columns 1 to 9. The grid shows
// them with their running numbers, at least 5010 rows and as many as the list holds, so every hit is listed.
#include <QAbstractTableModel>
#include <QDialog>
#include <QList>
#include <QSize>
#include <QStringList>

#include <array>
#include <functional>

#include "C_info.h"

class QLabel;
class QPushButton;
class QTableView;

namespace lx::ui {
class ClickLabel;
class GestureArea;
}

namespace lx::info {

class TSyousaiDialog;

inline constexpr int kItiranColumns = 12;
inline constexpr int kItiranMinimumRows = 5010;

// One listed item: the texts of columns 1 to 9 (material number, title, series, author, class, year,
// acceptance date, place file, place record).
using ItiranRecord = QStringList;

// The grid's model: row r shows record r with its running number r + 1 in column 0.
class ItiranModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  void SetRecords(const QList<ItiranRecord>& records);
  const QList<ItiranRecord>& records() const { return records_; }
  QString Cell(int row, int column) const;

 private:
  QList<ItiranRecord> records_;
};

// The records sorted by column k (1-7) as text, then by the whole record; ascending or descending.
QList<ItiranRecord> SortItiranRecords(const QList<ItiranRecord>& records, int column, bool ascending);

class TItiranDialog : public QDialog {
  Q_OBJECT

 public:
  TItiranDialog(CInfo& program, TSyousaiDialog* syousai, QWidget* parent = nullptr);
  // The detail dialog, when it is created after the list.
  void SetSyousai(TSyousaiDialog* syousai) { syousai_ = syousai; }

  // What the opener fills: the records (LBkari), the key and the count, and the grid back at row 0.
  void SetRecords(const QList<ItiranRecord>& records, const QString& keyword);
  const QList<ItiranRecord>& records() const { return model_->records(); }

  void FormActivate();
  bool FormCloseQuery();
  void FormGesture(int gesture);
  // Opens row r in the detail dialog. 0 shown; 1 an empty row (nothing); -1 the record cannot be read.
  int SGitiranClick(int row);
  // Sorts by column k + 1 (Ls1 = 0 .. Ls7 = 6), switching that title's direction.
  void Ls1Click(int k);
  void LupClick();
  void LtopClick();
  void LdownClick();
  void LbtmClick();
  void ResizeKit1ExitResize(double x, double y);
  void SetDefaultItiranTexts();
  void SetCustomItiranTexts(const SettingsTable& table);

  int TopRow() const;
  void SetTopRow(int row);
  int LeftCol() const;
  void SetLeftCol(int column);

  QLabel* Lkeyword = nullptr;
  QLabel* Lhitnum = nullptr;
  int hitCount = 0;  // Lhitnum's tag: the filled rows
  QTableView* SGitiran = nullptr;
  QPushButton* BBclose = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Image2 = nullptr;
  ui::GestureArea* gestures = nullptr;
  std::array<int, 7> sortTags{};  // Ls1..Ls7 tags: 1 ascending
  std::function<void()> closed;

 private:
  QLabel* Label(const QString& name, const QString& text);

  CInfo& program_;
  TSyousaiDialog* syousai_;
  ItiranModel* model_;
  QSize design_;
  QHash<QString, QLabel*> labels_;
};

}  // namespace lx::info
