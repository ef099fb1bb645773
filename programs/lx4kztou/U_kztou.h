#pragma once
// The simple registration window: the number entry, the lookup by ISBN, the basic and per-library pages
// with their record previews, "登録" and "中止", the menus of the edition.
#include <QMainWindow>

#include <functional>

#include "C_kztou.h"
#include "windows/registration/FieldControls.h"
#include "windows/registration/SaitourokuPanel.h"
#include "store/registration/RegistrationLists.h"
#include "ui/ImeReading.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::kztou {

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CKztou& program, QWidget* parent = nullptr);

  QFrame *Pznum, *Popac, *Ptouroku, *Psyosi, *Pkitouroku;
  QLineEdit *Eznum, *Ejan;
  QPushButton *Bznumenter, *Bzup, *Bzdown, *BBclose, *Bjanenter, *Btouroku, *Bcancel, *Bkobetukan, *Bkobetuyobi;
  QLabel *Llastzn, *Lkaritouroku, *Lschoolnum, *Lhaita, *Lidhttp, *Lnohit, *Lrt1, *Lrt2, *Lrt3, *Lrt4;
  QLabel *Lrtex1, *Lrtex2, *Lrtex3, *Lrtex4;  // the sources' captions beside the marks
  QTabWidget *PCbase, *PCkobetu;
  QCheckBox* CBzyoseki;
  QAction *N2, *N3, *N4, *N5, *N10, *N22;

  QLineEdit* edit(const QString& name) const { return fields_.edit(name); }
  QComboBox* list(const QString& name) const { return fields_.list(name); }
  QPlainTextEdit* memo(const QString& name) const { return fields_.memo(name); }

  // Handlers (public so that tests drive them as a click would).
  void BznumenterClick();
  void BzupClick();
  void BzdownClick();
  void BjanenterClick();
  void EjanExit();
  void EznumEnter();
  // The several-hits panel: "この書誌を利用" of a row (1-5), "閉じる"; "中止" stops a lookup.
  void Bndl1OKClick(int row);
  void BopaccanClick();
  QFrame* Pndllist;
  QLabel* LndlTitle[5];
  QPushButton* BndlOK[5];
  QPushButton* Bopaccan;
  void N3Click();   // 登録して画面初期化 (also "登  録")
  void N4Click();   // 登録して画面を残す
  void N10Click();  // 登録してこのメニューを終了
  void N5Click();   // 登録中止 (also "中止")
  void N22Click();  // インデックス再構築
  void CBzyosekiClick();
  void BkobetukanClick();
  void BkobetuyobiClick();
  void BtodayClick();
  // A field left (name, reading, classification, prices) and Enter in a code list (CBmise: the bookshop).
  void FieldExit(const QString& field);
  void CodeListEnter(const QString& list);
  // Enter in a field of the record pages: the focus to the next field of the edition's chain, on its page.
  void MoveOnEnter(const QString& field);
  // The per-PC settings panel: shown or hidden by "書誌登録の端末設定"; "登録" saves it.
  void N31Click();
  // `panel` shown from a menu, the other menu panels closed.
  void ShowMenuPanel(QWidget* panel);
  void BsavetanmatuClick();
  // The other-record reference: "他の書誌を参照", Enter in the number field, "この書誌を参照", "閉じる".
  void N30Click();
  void EsansyounumKeyPress();
  void BoksansyouClick();
  QFrame* Psansyou;
  QLineEdit* Esansyounum;
  QPlainTextEdit* Msansyou;
  QPushButton* Boksansyou;
  QAction* N30;
  // The re-registration list: "再登録が必要な資料の一覧", "再登録開始", "削除", "変更を保存", "閉じる".
  void N14Click();
  void BsaiOKClick();
  void BsaiDELClick();
  void BsaiKOUSINClick();
  registrationwindow::SaitourokuPanel* Psai;
  QListWidget* LBsai;
  QPushButton *BsaiOK, *BsaiDEL, *BsaiKOUSIN;
  QAction* N14;
  // The index settings: "インデックス設定" shows them, "登録" saves, "標準設定に戻す", "閉じる".
  void N8Click();
  void BsaveindexClick();
  QFrame* Pselect;
  QCheckBox* CBindex[store::kIndexItemCount];
  QAction* N8;
  // Touch mode: the gesture panels of the basic and the per-library pages.
  void Gesture(QTabWidget* pages, int id);
  QFrame *Pgesture1, *Pgesture2;
  QFrame* Ptanmatu;
  QLabel* Pbarcodeformat;
  QComboBox *CBwebdatahani, *CBautoload, *CBndlken, *CBschool, *CBsintyaku, *CBkobetuminyuu, *CBkobetukanhokan,
      *CBhurigana;
  QCheckBox *CBbunE, *CBbunC, *CBbunK, *CBchuwagaki;  // records 37 (Ｋ→K+分類 hidden) and 38
  // The holding page: the tax rate saved by "登録", the up-downs of the tax and discount rates, "自動ﾛｰﾄﾞ".
  QPushButton* Bszeisave;
  QSpinBox *UDzei, *UDwari;
  QCheckBox* CBautokobetuload;
  void BszeisaveClick();
  void CBautokobetuloadClick();
  // The basic page's "再検索", "NDL再検索", "表示初期化"; the holding page's "表示初期化" and "新着に追加"; the
  // "再確認" of both record pages; the reference panel's "エンター" and "再入力".
  QPushButton *Bndlagain, *Bndlsai, *Bkihonclear, *Bkobetuclear, *Bkihonset, *Bkobetuset, *Bsanenter, *Bsanagain;
  QCheckBox* CBsintyakuN;
  void BndlagainClick();
  void BndlsaiClick();
  void BkihonclearClick();
  void BkobetuclearClick();
  void BkihonsetClick();
  void BkobetusetClick();
  QAction* N31;

  void ControlsToForm();
  void FormToControls();
  // The fields into the form, `change` on it, the form back into the fields.
  void EditForm(const std::function<void()>& change);

 private:
  void BuildPages(QWidget* parent);
  void BuildMenus();
  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void Show(const QString& message);
  // "登録して画面初期化", "登録して画面を残す", "登録してこのメニューを終了", "他の書誌を参照", "登録中止", "登  録".
  void EnableRegistrationMenus();
  bool AskContinueWhenLocked();
  bool ConfirmMissingHoldingData();
  int Register(int keep, int failSerial);
  void SetEntryLoaded();
  void SetWaitingForNumber();
  void ShowLookupMarks();
  void ShowLookupOutcome();
  void BuildTerminalPanel(QWidget* parent);
  void ShowTerminalPanel();
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
 private:
  ui::ImeReadingCapture* reading_ = nullptr;

  CKztou& program_;
  frame::ProgramFrame* frame_ = nullptr;
  registrationwindow::FieldControls fields_;
  bool started_ = false;
  bool activated_ = false;
  bool closing_ = false;
  bool ended_ = false;
};

}  // namespace lx::kztou
