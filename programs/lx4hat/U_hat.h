#pragma once
// The order book window "LXBASEV4・発注帳簿管理": the entry panel (発注帳簿への入力), the order list
// SGdata (発注帳簿一覧, drawn from the program's order book), the receive panel, the menus and the three
// dialogs it creates at start. The rules live in the data files of this folder; the handlers here connect
// them to the controls. Split by task: U_hat.cpp start, activation, close and save; U_hatEntry.cpp entry,
// lookup and duplicate check; U_hatList.cpp the list, sorts, renumbering and receiving; U_hatMenus.cpp menus,
// outputs and window state.
#include <QAbstractTableModel>
#include <QMainWindow>
#include <QStringList>

#include "C_hat.h"
#include "OrderEditing.h"
#include "platform/Http.h"

class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTableView;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class ClickLabel;
class FormScaler;
class GestureArea;
}  // namespace lx::ui

namespace lx::hat {

class TDenpyouDialog;
class TToukeiDialog;
class TZyuuhukuDialog;

inline const QString kSaveAskCaption = QStringLiteral("保存の確認");
inline const QString kSaveAskText = QStringLiteral("変更を保存しますか?");
inline const QString kSavedText = QStringLiteral("発注データを保存しました。");
inline const QString kSaveFailedText = QStringLiteral("発注データを保存できませんでした！\n変更は画面に残っています。");
inline const QString kRepeatLookupText =
    QStringLiteral("検索データを何度も送信しないで下さい。\nWEBからのリターンをお待ち下さい。");
inline const QString kGridFullText =
    QStringLiteral("発注帳簿一覧が一杯の為、追加できません！\n受入済・削除データを除去して保存して下さい。");
inline const QString kHandoffNotSavedText =
    QStringLiteral("発注データを保存できなかった為、受入登録を中止します！");

// The order list as a table over the program's order book: 20 columns, at least kOrderGridRows rows (every
// order of a longer book is shown), the 17 headings of the order columns.
class OrderGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit OrderGridModel(const store::OrderBook& book, QObject* parent) : QAbstractTableModel(parent), book_(book) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // The book changed: redraw everything.
  void Refresh();

 private:
  const store::OrderBook& book_;
};

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CHat& program, QWidget* parent = nullptr);
  ~TMainForm() override;

  // ---- controls (names as the form names them) ----
  QGroupBox* Pupdate = nullptr;
  QLineEdit* Ehnum = nullptr;
  QComboBox* CBstate = nullptr;
  QComboBox* CBmise = nullptr;
  QLineEdit* Eisbn = nullptr;
  QLineEdit* Etitle = nullptr;
  QLineEdit* Esr = nullptr;
  QLineEdit* Ewriter = nullptr;
  QLineEdit* Epubc = nullptr;
  QLineEdit* Epuby = nullptr;
  QLineEdit* Eteika = nullptr;
  QComboBox* CBhimoku = nullptr;
  QComboBox* CBsiryou = nullptr;
  QLineEdit* Ebunrui = nullptr;
  QLabel* LsyosiID = nullptr;  // hidden: the bibliographic identifier (column 13)
  QLabel* Lzenkoku = nullptr;  // hidden: the national bibliography number of the lookup
  QLabel* Lhatdate = nullptr;
  QLabel* Lukedate = nullptr;
  QDateEdit* DTPhat = nullptr;
  QDateEdit* DTPuke = nullptr;
  QPushButton* Badd = nullptr;
  QPushButton* Bkousin = nullptr;
  QPushButton* Bdel = nullptr;
  QPushButton* Bcan = nullptr;
  QPushButton* Bisbnenter = nullptr;
  QPushButton* Bukeire = nullptr;
  QPushButton* Bsave = nullptr;
  QCheckBox* CBdeldel = nullptr;
  QCheckBox* CBdeluke = nullptr;
  QCheckBox* CBdelmode = nullptr;
  QPushButton* BBclose = nullptr;
  QPushButton* Breturn = nullptr;
  QLabel* Lschool = nullptr;
  QLabel* Linputmode = nullptr;
  QLabel* Lhaita = nullptr;
  QLabel* Lhaitawait = nullptr;
  QLabel* Lidhttp = nullptr;
  QLabel* Lsortmode = nullptr;
  QTableView* SGdata = nullptr;
  OrderGridModel* SGmodel = nullptr;
  ui::ClickLabel* Ltoprow = nullptr;
  ui::ClickLabel* Luprow = nullptr;
  ui::ClickLabel* Ldownrow = nullptr;
  ui::ClickLabel* Lbtmrow = nullptr;
  ui::ClickLabel* Lleft = nullptr;
  ui::ClickLabel* Lright = nullptr;
  // The receive panel.
  QWidget* Pukeire = nullptr;
  QBoxLayout* receiveRoom_ = nullptr;  // the list's row, where the receive panel stands when shown
  QListWidget* LBukeire = nullptr;
  QLabel* Lukeirecount = nullptr;
  QPushButton* Bsbclose = nullptr;
  QPushButton* Bseldel = nullptr;
  QPushButton* Bukeireall = nullptr;
  // The update history panel.
  QWidget* Pkousinrireki = nullptr;
  // Menu items.
  QAction *N52 = nullptr, *N53 = nullptr, *N54 = nullptr;  // renumberings
  QAction *N40 = nullptr, *N41 = nullptr, *N42 = nullptr;  // code tables
  QAction *N44 = nullptr, *N45 = nullptr;                  // lookup off / on
  QAction* KN[4] = {};                                     // input item modes 0..3
  QAction* N48 = nullptr;                                  // 設定を保存
  QAction *N10 = nullptr, *N17 = nullptr;                  // 印刷 / ファイル出力
  QAction* N14[5] = {};                                    // the five lists
  QAction* N32 = nullptr;                                  // プレビューを表示
  QAction* Sort[8] = {};
  QAction *N19 = nullptr, *N20 = nullptr;                  // 未発注を一括発注する / 個別に指定して発注する
  QAction *N35 = nullptr, *N36 = nullptr;                  // 現在の選択データを受入 / データを選択して受入

  TDenpyouDialog* DenpyouDialog = nullptr;
  TZyuuhukuDialog* ZyuuhukuDialog = nullptr;
  TToukeiDialog* ToukeiDialog = nullptr;

  CHat& program() { return program_; }
  frame::ProgramFrame* programFrame() { return frame_; }
  // The order shown in the panel (its book index; -1 when none is picked). The row is followed by its
  // identity, so sorting and renumbering never point the panel at another order.
  int pickedRow() const;
  bool receiveSelection() const { return receiveSelection_; }
  bool sheetPick() const { return sheetPick_; }
  int sortMode() const { return sortMode_; }
  bool lookupBusy() const { return lookupBusy_; }
  // The destination of the order book output: 0 print, 1 print with preview, 2 file.
  int OutputDestination() const;

  // ---- handlers ----
  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void BaddClick();
  void BkousinClick();
  void BdelClick();
  void BcanClick();
  void BsaveClick();
  void EtitleChange();
  void CBmiseChange();
  void BisbnenterClick();
  void EnterIn(QWidget* field);  // the Enter key in an entry field (EisbnKeyPress, EtitleKeyPress, ...)
  void DTPhatChange();
  void DTPukeChange();
  void CBdelmodeClick();
  void CBdeldelClick();
  void ClearEntryPanel();
  void IsbnStep();
  void TitleStep();
  void SGdataClick();
  void LtoprowClick();
  void LuprowClick();
  void LdownrowClick();
  void LbtmrowClick();
  void LleftClick();
  void LrightClick();
  void FormGesture(int gesture);
  void ResizeKit1ExitResize(double x, double y);
  void N23Click(int mode);  // the eight sorts
  void N52Click();
  void N53Click();
  void N54Click();
  void N36Click();
  void BsbcloseClick();
  void LBukeireClick();
  void BseldelClick();
  void BukeireallClick();
  void N2Click();  // このメニューを閉じる
  void CodeTableClick(int table);  // N40Click, N41Click, N42Click
  void N44Click();
  void N45Click();
  void KNClick(int mode);  // KN0Click, KN3Click
  void N48Click();
  void N10Click();
  void N17Click();
  void N14Click(int kind);
  void N32Click();
  void N39Click();  // the print-macro downloads
  void N34Click();  // 発注統計
  void N19Click();
  void N20Click();
  void BreturnClick();
  void N50Click();  // オリジナルに戻す
  void N51Click();  // 終了時の状態を保存
  void N55Click();  // このメニューの更新情報

  // Saves the order book with the removal options; shows the outcome and logs a save. The save's result.
  int SaveOrders();
  // The order book output (WriteOrderBook): 0 done or nothing to print, -1 the save dialog was cancelled.
  int WriteOrderBook(int kind, int destination);
  // The order sheets (WriteOrderSheets) from the sheet dialog's check list.
  int WriteOrderSheets(bool print, bool preview);
  // Redraws the list from the book.
  void RefreshGrid();
  // The sheet dialog closed: the individual ordering ends.
  void EndSheetPick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildEntryPanel(QWidget* parent);
  void BuildList(QWidget* parent);
  void BuildReceivePanel(QWidget* parent);
  void BuildMenus();
  void FocusByMode();
  void ClearLookedUpFields();  // the nine fields an add, change or delete empties
  void ShowLookupFields();
  OrderEntry EntryFromPanel();
  void FillPanelFromRow(int row);
  void SetEditButtons(bool picked);
  void MarkChanged();
  void UpdateReceiveCount();
  void ApplySettingsChecks();
  void EndProgram();
  bool RunDuplicateDialog();

  CHat& program_;
  frame::ProgramFrame* frame_ = nullptr;
  ui::FormScaler* scaler_ = nullptr;
  ui::GestureArea* gestures_ = nullptr;
  QSize designSize_;
  QList<int> designWidths_;
  quint64 pickedId_ = 0;
  bool lookupBusy_ = false;
  bool receiveSelection_ = false;
  bool sheetPick_ = false;
  int sortMode_ = 0;
  bool endAtActivation_ = false;
  bool firstActivation_ = true;
  bool closing_ = false;
  bool ended_ = false;
};

}  // namespace lx::hat
