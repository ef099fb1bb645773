#pragma once
// The lending-conditions dialog TKenvDialog ("〈カウンター〉　貸出条件の設定"): the school's lending conditions
// (KASIENV.csv), the counter's per-PC options and the extension calendar. Options take effect when clicked;
// "貸出条件の保存" makes them permanent.
#include <QDialog>
#include <QString>

#include <QList>

#include <array>

#include "circulation/CounterSettings.h"
#include "windows/counter/CounterWindowLinks.h"
#include "windows/frame/DialogWindowState.h"
#include "store/lending/Kasienv.h"
#include "store/lending/MonthCalendar.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableWidget;

namespace lx::ui {
class GestureArea;
}

namespace lx::counterwindow {

inline const QString kKenvCaption = QStringLiteral("〈カウンター〉　貸出条件の設定");
inline const QString kKenvSavedText = QStringLiteral("貸出条件を保存しました。");
inline const QString kKenvSaveFailedText = QStringLiteral("貸出条件を保存できませんでした！ errno=");
inline const QString kCalendarSavedText = QStringLiteral("保存しました。");
inline const QString kCalendarLockedText =
    QStringLiteral("排他抑制により、延長カレンダーを保存できませんでした！\nもう一度お試し下さい。");
inline const QString kRecreateCaption = QStringLiteral("再作成の確認");
inline const QString kStateCheckCaption = QStringLiteral("状態検査の有無");

// The item text of state check `index` (0..5) of the desk checks list: "ﾚ " and the name when on, else two
// blanks and the name.
QString StateCheckText(int index, bool on);
// The simple counter's name of a lookup depth in its dialog ("0:NDL軽データを検索" ... "4:最低限のデータを検索").
QString SimpleLookupDepthText(int depth);
// A click on the item of state check `index`: the check turns over by the item's text (on when it holds no
// "ﾚ"). The new item text.
QString ToggleStateCheck(circulation::CounterTerminalOptions& options, int index, const QString& itemText);

class TKenvDialog : public QDialog {
  Q_OBJECT

 public:
  TKenvDialog(circulation::CounterState& program, CounterWindowLinks& links, QWidget* parent = nullptr);

  // Shows the dialog modally (N13 and the expired-holds panel).
  void Open();

  void FormCreate();
  void FormActivate();
  // The close: the window state saved while window states are remembered.
  void FormClose();
  // Check and chevron close the dialog, the semicircles enlarge and shrink it.
  void FormGesture(int id);
  // Left and right on the calendar's touch panel: the month before and after.
  void PgesCalGesture(int id);
  QLabel* PgesCal = nullptr;
  QLabel* IMGgest = nullptr;
  ui::DialogWindowState windowState;
  ui::GestureArea* GMtouch2 = nullptr;
  void RBmitourokuOKClick();
  void RBmitourokuNOClick();
  void RBopacOKClick();
  void RBopacNOClick();
  void CBtimerClick();
  void CBhikiatekigengireClick();
  void CBsatdayClick();
  void CBbkhyoujiClick();
  void CBbkprintClick();
  void CBushyoujiClick();
  void CBusprintClick();
  void CBkasibtnClick();
  void CBchbooksClick(int row);
  void RBsougoOKClick();
  void RBsougoNOClick();
  void BkasisaveClick();

  // The extension calendar half.
  void PrepareCalendar();
  void BnextmonClick();
  void NbeformonClick();
  void SGentyouCalClick(int row, int column);
  void BentyousaveClick();
  // The three "反映" buttons: month 7 summer, 12 winter, 3 spring.
  void BnatuOKClick(int month);
  void CBsaisakuseiClick(int index);
  int calendarYear() const { return calYear_; }
  int calendarMonth() const { return calMonth_; }
  const store::lending::CalendarGrid& calendarGrid() const { return grid_; }

  QLabel* Lcaldate2 = nullptr;
  QPushButton* Nbeformon = nullptr;
  QPushButton* Bnextmon = nullptr;
  QTableWidget* SGentyouCal = nullptr;
  QPushButton* Bentyousave = nullptr;
  QComboBox* CBsaisakusei = nullptr;
  QPushButton* BnatuOK = nullptr;
  QPushButton* BhuyuOK = nullptr;
  QPushButton* BharuOK = nullptr;

  // The number boxes of codes 1 to 12 (index = code).
  std::array<QComboBox*, 13> numberBox{};
  QComboBox*& CBseitokasimax1 = numberBox[1];
  QComboBox*& CBseitokasimax2 = numberBox[2];
  QComboBox*& CBsyokukasimax = numberBox[3];
  QComboBox*& CBgaibukasimax = numberBox[4];
  QComboBox*& CBseitokikan = numberBox[5];
  QComboBox*& CBsyokukikan = numberBox[6];
  QComboBox*& CBgaibukikan = numberBox[7];
  QComboBox*& CByoyakukikan = numberBox[8];
  QComboBox*& CBnatu = numberBox[9];
  QComboBox*& CBhuyu = numberBox[10];
  QComboBox*& CBharu = numberBox[11];
  QComboBox*& CBzassikikan = numberBox[12];
  QRadioButton* RBzassinewNO = nullptr;
  QRadioButton* RBzassinewOK = nullptr;
  QRadioButton* RBmitourokuOK = nullptr;
  QRadioButton* RBmitourokuNO = nullptr;
  QRadioButton* RBopacOK = nullptr;
  QRadioButton* RBopacNO = nullptr;
  QCheckBox* CBsatday = nullptr;
  QComboBox* CBtimer = nullptr;
  QComboBox* CBhikiatekigengire = nullptr;
  QRadioButton* RBsougoOK = nullptr;
  QRadioButton* RBsougoNO = nullptr;
  QLabel* Lopacmode = nullptr;
  QCheckBox* CBbkhyouji = nullptr;
  QCheckBox* CBbkprint = nullptr;
  QCheckBox* CBushyouji = nullptr;
  QCheckBox* CBusprint = nullptr;
  QCheckBox* CBkasibtn = nullptr;
  QListWidget* CBchbooks = nullptr;
  QLabel* CBchbooksText = nullptr;
  QPushButton* Bkasisave = nullptr;
  QPushButton* BBclose = nullptr;
  QStatusBar* SBhelp = nullptr;
  QString Lnatumemo, Lhuyumemo, Lharumemo;

 protected:
  bool event(QEvent* e) override;

 private:
  // The dialog state as "貸出条件の保存" writes it.
  store::lending::KasienvChoices Choices() const;

  // Reads the month of the hidden calendar into the dialog's slot and the grid, and shows it.
  void ShowMonth();
  void PaintGrid();

  circulation::CounterState& program_;
  CounterWindowLinks& links_;
  int calYear_ = 0, calMonth_ = 0;
  store::lending::CalendarGrid grid_{};
  bool modal_ = false;
  // The rows only the counter shows (reservation period, expired holds, inter-library loan).
  QList<QWidget*> editionOnly_;
  QList<QWidget*> simpleOnly_;  // the simple counter's captions of this PC's options
};

}  // namespace lx::counterwindow
