#pragma once
// The record detail dialog: one item's basic record on two tabs, its holding record with the lending status
// on a third; file and print output of the item; the look-up by material number.
#include <QDialog>
#include <QHash>
#include <QSize>

#include "C_skensaku.h"
#include "DialogPlace.h"
#include "frame/WindowState.h"
#include "search/HitRows.h"
#include "windows/webholdings/TWebSyozouPage.h"
#include "weblookup/WebSyozouStatus.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class QFrame;
class QPlainTextEdit;
class QTableWidget;

namespace lx::ui {
class GestureArea;
}

namespace lx::skensaku {

class TSyousaiDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TSyousaiDialog(CSkensaku& program, QWidget* parent = nullptr);

  // Empties every record field, Lznum, Lsentory and Lhenkigen, and the lending status.
  void ClearDetailFields();
  // Fills the dialog for a material number through the engine's OpenSearchResult: 0, or -1 when the item
  // has no record place (the message is shown by the caller).
  int ShowItem(int materialNumber, const QString& keyword);
  // Fills the dialog from a record place (the result list's row). 0, or -1 when the basic record cannot be
  // read.
  // The item of a list row; the free e-text choices are looked up with the row's title (`listTitle`).
  int ShowItemAtPlace(int materialNumber, int placeFile, int placeRecord, const QString& keyword, const QString& mark,
                      const QString& listTitle);
  // The lending status of the item on show.
  void ShowLendingStatus();
  void LookUpByNumber();
  void BfileClick();
  void BprintClick();
  void BdelsyosiClick();
  void BhenkouClick();
  void BniiClick();
  bool FormCloseQuery();
  void FormActivate();
  // The outside links (U_syousailinks.cpp): the authority search, the free e-text choice, the number panel's
  // small mode and "再指定".
  void Btenkyo1Click();
  void Btenkyo2Click();
  void Button1Click();
  void CBaozoraClick(int index);
  void ShowChoiceList(const QString& title);
  void BsmallClick();
  void LbangouresetClick();
  // The web holdings tab (U_syousaiweb.cpp). PrepareWebHoldings runs once the school settings are read: with
  // the web permission it loads the group members, the region list and the own region.
  void PrepareWebHoldings();
  void PCbaseChange(int page);
  void BiraiClick();
  // 0 shown; 9 web forbidden or the fetch failed.
  int ShowWebSyozou(const QString& id);
  bool webPermission() const { return webPermission_; }
  // Touch gestures (U_gestures.cpp), active in the touch mode.
  void ActivateGestures();
  void FormGesture(int gesture);

  QString Field(const QString& name) const;
  const DetailOutput& output() const { return output_; }

  int modeTag = 0;  // 1: look-up by material number
  QLabel* Lkeyword = nullptr;
  QLabel* Lznum = nullptr;
  QLabel* Lsentory = nullptr;
  QLabel* Lzyoseki = nullptr;
  QLabel* Lhenkigen = nullptr;
  QComboBox* CBkasidasi = nullptr;
  QTabWidget* PCbase = nullptr;
  QPushButton* BBclose = nullptr;
  QPushButton* Bfile = nullptr;
  QPushButton* Bprint = nullptr;
  QPushButton* Bnii = nullptr;
  QPushButton* Bdelsyosi = nullptr;
  QPushButton* Bhenkou = nullptr;
  QCheckBox* CBpre = nullptr;
  QFrame* Pbangou = nullptr;
  QLineEdit* Etourokubangou = nullptr;
  QPushButton* Bbangouenter = nullptr;
  QPushButton* Bsmall = nullptr;
  int bsmallTag = 0;
  QLabel* Lbangoureset = nullptr;
  QPushButton* Btenkyo1 = nullptr;
  QPushButton* Btenkyo2 = nullptr;
  QPushButton* Button1 = nullptr;
  QFrame* Paozora = nullptr;
  QComboBox* CBaozora = nullptr;
  QStringList aozoraList;  // LBaozora
  webholdingsview::TWebSyozouPage* TSweb = nullptr;  // "他館所蔵状況"
  QLabel* Lselfsyozou = nullptr;
  QLabel* Image1 = nullptr;  // the gesture space, shown in touch mode
  // The last address the links opened (also what the browser was given).
  QString openedAddress;

 private:
  void SetField(const QString& name, const QString& value);
  void Fill(const search::DetailFields& fields);

  void BuildLinks(QWidget* numberPanel, QBoxLayout* below);
  void BuildWebTab();
  void BuildGestures();
  ui::GestureArea* gestures_ = nullptr;
  QSize creationSize_;
  QString WebBase() const;
  void OpenLink(const QString& address);

  CSkensaku& program_;
  DialogPlace place_;
  QHash<QString, QWidget*> fields_;
  DetailOutput output_;       // what the outputs write: Mbsyosi, Mlsyosi and the header texts
  search::SearchSlot slot_;   // the entry slot of the item on show
  bool webPermission_ = false;
};

}  // namespace lx::skensaku
