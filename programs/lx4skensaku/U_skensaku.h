#pragma once
// The catalogue search's main window: the keyword, re-search, second and classification searches, the
// provisional hit list, and the doors to the detail and result list dialogs.
#include <QHash>
#include <QSize>
#include <QList>
#include <QMainWindow>

#include "C_skensaku.h"
#include "SearchPresets.h"

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class GestureArea;
}

namespace lx::skensaku {

class TSyousaiDialog;
class TItiranDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CSkensaku& program, QWidget* parent = nullptr);

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();

  void BkeywordenterClick();   // keyword search (Enter in Ekeyword, "エンター･検索", "再検索")
  void BsaikensakuClick();     // re-search after removing words
  void BkeydelClick();
  void Bkeywordenter2Click();  // second search
  void BsecondcanClick();
  void LBitiranClick(int row);
  void CBsortChange();
  void BitiranClick();
  void N2Click();              // 登録番号で検索
  void N40Click();             // 分類番号で検索
  void BbunruienterClick();
  void BagainClick();
  void BpubncanClick();
  void BpubycanClick();
  void BimemodeClick();
  void BupClick();
  void BdownClick();

  // Options, limits, settings and tools.
  void RBautoClick();
  void RBzenbunClick();
  void SwitchClick(SearchSwitch which, bool on);
  void MaxHitClick(int value);
  void IttidoClick(int value);
  void N21Click();   // 設定を保存
  void N10Click();   // インデックスの再構築
  void N46Click();   // インデックス辞書の編集
  void N35Click();   // 類語辞書の編集
  void N8Click();    // Ｗｅｂ書誌検索
  // The detail-mode panel, the presets and the further menu items (U_skensakumode.cpp).
  // Touch gestures (U_gestures.cpp).
  void FormGesture(int gesture);
  void Label17Click();
  void LbangouresetClick();  // 再指定 of the classification mode
  void PskmodecloseClick();
  void BsavemodeClick();
  void PresetClick(Preset preset);  // LsetInnormalClick … LsetZensonomamaClick
  void CBmaxhitnumClick(int index);
  void CBittidoClick(int index);
  void CBkidoumodeClick(int index);
  void StartModeClick(bool fullScan);  // N30Click, N32Click: 起動時の検索モード
  void N37Click();  // 類語検索: 無効にする
  void N38Click();  // 類語検索: 設定を保存 (no message)
  void N55Click();  // 入力文字のみで検索
  void N27Click();  // 印刷マクロのダウンロード
  void N58Click();  // このメニューの更新履歴
  void LclosePrirekiClick();
  QCheckBox* SwitchBox(SearchSwitch which) const { return switchBoxes_.value(static_cast<int>(which)); }
  QFrame* Pkensakumode = nullptr;
  QFrame* Pkousinrireki = nullptr;
  QLabel* Label17 = nullptr;
  QComboBox* CBmaxhitnum = nullptr;
  QComboBox* CBittido = nullptr;
  QComboBox* CBkidoumode = nullptr;
  QCheckBox* CBkobetu = nullptr;
  QPushButton* Bsavemode = nullptr;
  QAction* N37 = nullptr;
  QAction* N55 = nullptr;
  QAction* N27 = nullptr;
  QAction* N58 = nullptr;
  QString openedAddress;  // the last address a menu item opened
  QLabel* Image2 = nullptr;  // the gesture space, shown in touch mode
  // Brings the menu marks, captions and labels in step with the options.
  void SyncOptionControls();
  QAction* SwitchItem(SearchSwitch which) const { return switchItems_.value(static_cast<int>(which)); }
  QList<QAction*> maxHitItems, ittidoItems;
  QAction* N30 = nullptr;
  QAction* N32 = nullptr;

  bool started() const { return started_; }
  TSyousaiDialog* syousai() const { return syousai_; }
  TItiranDialog* itiran() const { return itiran_; }

  QLabel* Lhitnum = nullptr;
  QLabel* Llastzn = nullptr;
  QLabel* Lmaxhit = nullptr;
  QLabel* Littido = nullptr;
  QLabel* Lkenmode = nullptr;
  QLabel* Lhaita = nullptr;
  QLabel* Lhaitawait = nullptr;
  QLabel* Lidhttp = nullptr;
  QLabel* Lweb = nullptr;
  QLabel* Lsetumei1 = nullptr;  // the explanation of the search mode
  QLabel* Lsetumei2 = nullptr;
  QLabel* Lsetumei3 = nullptr;
  QComboBox* CBsort = nullptr;
  QPushButton* Bitiran = nullptr;
  QListWidget* LBitiran = nullptr;
  QPushButton* Bup = nullptr;
  QPushButton* Bdown = nullptr;
  QPushButton* BBclose = nullptr;
  QRadioButton* RBauto = nullptr;
  QRadioButton* RBzenbun = nullptr;
  QLineEdit* Ekeyword = nullptr;
  QPushButton* Bkeywordenter = nullptr;
  QPushButton* Bagain = nullptr;
  QListWidget* LBkeylist = nullptr;
  QPushButton* Bkeydel = nullptr;
  QPushButton* Bsaikensaku = nullptr;
  QLineEdit* EpubN = nullptr;
  QLineEdit* EpubY = nullptr;
  QRadioButton* RBizen = nullptr;
  QRadioButton* RBitti = nullptr;
  QRadioButton* RBikou = nullptr;
  QPushButton* Bkensaku2 = nullptr;
  QPushButton* Bpubncan = nullptr;
  QPushButton* Bpubycan = nullptr;
  QPushButton* Bimemode = nullptr;
  int bimemodeTag = 0;
  QProgressBar* PBzenbun = nullptr;
  QFrame* Psiborikomi = nullptr;  // the explanation, the search words and the narrowing
  QFrame* Psecond = nullptr;
  QLineEdit* Ekeyword2 = nullptr;
  QPushButton* Bkeywordenter2 = nullptr;
  QPushButton* Bsecondcan = nullptr;
  QFrame* Pkey = nullptr;     // the basic search panel
  QFrame* Pbunrui = nullptr;  // the classification mode, in the basic search panel's place while shown
  QLineEdit* Ebunrui = nullptr;
  QPushButton* Bbunruienter = nullptr;

 private:
  // The focus into the search key field, or into the classification number's in the classification mode.
  void FocusSearchKey();
  void ShowList();
  // Lists state.itiran in LBitiran; the rows in view get their titles when they come into view.
  void ShowHitLines();
  void ShowTitlesInView();
  void ShowOutcome(const SearchOutcome& o);
  void ReadConditions();
  void OpenHit(int materialNumber);
  int Order() const;

  // The menu bar (U_menus.cpp).
  void BuildMenus();
  void BuildSettingsMenu(QMenu* n4);
  void BuildHelpMenu(QMenu* n3);
  void BuildDetailModePanel(QBoxLayout* right);
  void SyncDetailModePanel();
  void BuildGestures();
  void ActivateGestures();
  ui::GestureArea* gestures_ = nullptr;
  QSize creationSize_;
  QHash<int, QCheckBox*> switchBoxes_;
  void RunAndWait(const QString& file, const QString& argument);

  QHash<int, QAction*> switchItems_;
  // A switch chosen from its menu item: the box follows, and the word-splitting item and box take the
  // "単語で検索" captions that automatic splitting's and word splitting's items write.
  void MenuSwitchClick(SearchSwitch which, bool on);
  // A caption written over word splitting's own one, kept while the switch stays in the state it was written
  // for.
  struct CaptionOver {
    QString text;
    bool forOn = false;
  };
  static QString WordSplitCaption(CaptionOver& over, bool on);
  CaptionOver wordSplitItemOver_, wordSplitBoxOver_;
  QButtonGroup* years_ = nullptr;
  CSkensaku& program_;
  frame::ProgramFrame* frame_ = nullptr;
  TSyousaiDialog* syousai_ = nullptr;
  TItiranDialog* itiran_ = nullptr;
  bool started_ = false;
  bool activated_ = false;
  bool detailPanelPlaced_ = false;  // the detail-mode panel has been opened once: it keeps its place
};

}  // namespace lx::skensaku
