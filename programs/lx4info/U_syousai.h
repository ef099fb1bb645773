#pragma once
// The kiosk's detail dialog: one item's bibliographic and holding data with its lending status, opened from
// a hit of the search page or a row of the result list.
#include <QDialog>
#include <QHash>
#include <QSize>

#include "C_info.h"
#include "search/KioskRecords.h"

class QComboBox;
class QFormLayout;
class QFrame;
class QPlainTextEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace lx::ui {
class GestureArea;
class ClickLabel;
}

namespace lx::info {

class TSyousaiDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TSyousaiDialog(CInfo& program, QWidget* parent = nullptr);

  // ClearSyousaiFields.
  void ClearSyousaiFields();
  // Fills the fields from the records (ShowBsyosiDetail, ShowLsyosiDetail mode 0).
  void ShowDetail(const search::KioskDetail& basic, const search::DetailFields& holding);
  // The text of a field by its control name (EbookN, CBkinka, Lkasidasi, ...).
  QString Field(const QString& name) const;
  void SetField(const QString& name, const QString& value);

  void FormActivate();
  bool FormCloseQuery();
  void FormGesture(int gesture);
  void PCbaseChange(int page);
  void BhenkouClick();
  void ResizeKit1ExitResize(double x, double y);
  // The Jr texts (SetDefaultSyousaiTexts) and the custom ones from the settings table (SetCustomSyousaiTexts).
  void SetDefaultSyousaiTexts();
  void SetCustomSyousaiTexts(const SettingsTable& table);

  QLabel* Lkeyword = nullptr;
  QLabel* Lznum = nullptr;
  QLabel* Lsentory = nullptr;
  QLabel* Lkasidasi = nullptr;
  QLabel* Image1 = nullptr;
  QTabWidget* PCbase = nullptr;
  QWidget* TSkihon = nullptr;
  QWidget* TSsyousai = nullptr;
  QWidget* TSweb = nullptr;
  QWidget* TSkobetu = nullptr;
  QTableWidget* SGdata = nullptr;
  QPushButton* Bhenkou = nullptr;
  QFrame* Pweb = nullptr;
  QFrame* Pirai = nullptr;
  QPlainTextEdit* Mirai = nullptr;
  QPushButton* Birai = nullptr;
  QPushButton* Bcan = nullptr;
  QPushButton* Bkihonset = nullptr;
  QPushButton* BBclose = nullptr;
  ui::GestureArea* gestures = nullptr;

  // Called when the dialog closes: restarts the idle timer of its opener.
  std::function<void()> closed;

 private:
  QWidget* Add(QWidget* page, const QString& label, const QString& name, int kind);
  QFormLayout* FormOf(QWidget* field) const;
  void ShowPage(QWidget* page);

  CInfo& program_;
  QSize design_;
  QHash<QString, QWidget*> fields_;
  QHash<QString, QLabel*> labels_;
  QHash<QWidget*, QList<QFormLayout*>> forms_;
  bool gesturePaging_ = false;
};

}  // namespace lx::info
