// The catalogue search main window's detail-mode panel (limits, start mode, switches and presets, movable
// with the mouse), and the menu items around the settings: synonym search off, save without a message,
// kana extension off, the print template download and the update history.
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "U_skensaku.h"

#include "platform/ShellOpen.h"
#include "ui/HistoryPanel.h"
#include "ui/MessageBox.h"
#include "ui/ClickLabel.h"
#include "ui/NamedControls.h"
#include "ui/PanelDrag.h"

namespace lx::skensaku {
namespace {

const int kMaxHitValues[] = {50, 100, 500, 1000, 0};
const int kIttidoValues[] = {100, 75, 66, 50, 33, 25, 0};

QLabel* Link(const QString& text, const QString& hint, QWidget* parent, std::function<void()> onClick) {
  auto* l = new ui::ClickLabel(text, parent);
  l->setLinkStyle();
  l->setToolTip(hint);
  l->setStatusTip(hint);
  QObject::connect(l, &ui::ClickLabel::clicked, l, std::move(onClick));
  return l;
}

// The explanations shown when a switch's box is clicked.
QString SwitchExplanation(SearchSwitch w) {
  switch (w) {
    case SearchSwitch::AutoSplit:
      return QStringLiteral("[自動区切り]チェックを付けると、検索キーを自動的に抽出して検索します。チェックを外すと、区切り記号（/やSPなど）のみで検索キーを分割します。");
    case SearchSwitch::WordSplit:
      return QStringLiteral("チェックを付けると、検索語を、語尾を含めない単語で抽出します。チェックを外すと語尾を含む文節で抽出します。。");
    case SearchSwitch::OneCharWords:
      return QStringLiteral("[1語の検索キー]チェックを付けると、１文字の語での検索が有効になり、検索対象は広がりますが、無効なデータも多くヒットします。");
    case SearchSwitch::HoldingRecords:
      return QStringLiteral("[個別間も検索]チェックを付けると、個別間書誌データを検索します。検索対象を絞り込むことができますが、検索に時間がかかります。");
    case SearchSwitch::KanaDictionary:
      return QStringLiteral("[単語辞書]チェックを付けると、検索語から単語辞書を使って適切にキーワードを抽出し、より精度の高い検索を実行します。");
    case SearchSwitch::CompoundDictionary:
      return QStringLiteral("[複合語辞書]チェックを付けると、検索語からかな複合語辞書を使って適切にキーワードを抽出し、より精度の高い検索を実行します。");
    case SearchSwitch::SingleKanjiDictionary:
      return QStringLiteral("[単漢字辞書]チェックを付けると、検索語から無効な単漢字を除外して適切にキーワードを抽出し、より精度の高い検索を実行します。");
    default: return QString();
  }
}

// The check box of a switch on the detail-mode panel.
const char* SwitchBoxName(SearchSwitch w) {
  switch (w) {
    case SearchSwitch::AutoSplit: return "CBauto";
    case SearchSwitch::WordSplit: return "CBtango";
    case SearchSwitch::OneCharWords: return "CBmono";
    case SearchSwitch::HoldingRecords: return "CBzenKobetu";
    case SearchSwitch::KanaDictionary: return "CBtango_zisyo";
    case SearchSwitch::CompoundDictionary: return "CBhukugou_zisyo";
    case SearchSwitch::SingleKanjiDictionary: return "CBtankanji_zisyo";
    case SearchSwitch::KanaExtension: return "CBkana";
    case SearchSwitch::Synonyms: break;
  }
  return "";
}

}  // namespace

void TMainForm::BuildDetailModePanel(QBoxLayout* right) {
  Label17 = Link(QStringLiteral("検索詳細モードを表示："), QStringLiteral("検索条件の詳細を設定を行うパネルを表示します。"), this,
                 [this] { Label17Click(); });
  right->addWidget(ui::Named(Label17, "Label17"));
  Lweb = new QLabel(QStringLiteral("Web運用しない"), this);
  right->addWidget(Lweb);
  // "再指定" of the classification mode: a new number, the list emptied.
  if (auto* pbun = qobject_cast<QGridLayout*>(Pbunrui->layout()))
    pbun->addWidget(ui::Named(Link(QStringLiteral("再指定"), QString(), Pbunrui, [this] { LbangouresetClick(); }), "Lbangoureset"), 2, 1);

  // The panel opens as a small window of its own in front of the search window (Label17Click), so that it
  // covers none of the window's fields, and is dragged by its face as by its title bar.
  Pkensakumode = new QFrame(centralWidget(), Qt::Tool);
  Pkensakumode->setWindowTitle(QStringLiteral("検索詳細モード設定"));
  Pkensakumode->setFrameShape(QFrame::Panel);
  Pkensakumode->setFrameShadow(QFrame::Raised);
  Pkensakumode->setAutoFillBackground(true);
  auto* grid = new QGridLayout(Pkensakumode);
  CBmaxhitnum = new QComboBox(Pkensakumode);
  CBmaxhitnum->addItems({QStringLiteral("５０冊"), QStringLiteral("１００冊"), QStringLiteral("５００冊"),
                         QStringLiteral("１０００冊"), QStringLiteral("制限なし")});
  CBittido = new QComboBox(Pkensakumode);
  CBittido->addItems({QStringLiteral("１００％のみ"), QStringLiteral("７８％以上"), QStringLiteral("６６％以上"),
                      QStringLiteral("５０％以上"), QStringLiteral("３３％以上"), QStringLiteral("２５％以上"),
                      QStringLiteral("すべて")});
  CBkidoumode = new QComboBox(Pkensakumode);
  CBkidoumode->addItems({QStringLiteral("インデックス検索"), QStringLiteral("全文検索")});
  CBkobetu = new QCheckBox(QStringLiteral("個別館も検索 無効"), Pkensakumode);
  CBkobetu->setToolTip(QStringLiteral("チェックを付けると、個別館書誌データも検索対象としますが、その分、検索に時間がかかります。"));
  grid->addWidget(ui::Named(new QLabel(QStringLiteral("最大検索数："), Pkensakumode), "Label16"), 0, 0);
  grid->addWidget(CBmaxhitnum, 0, 1);
  grid->addWidget(ui::Named(new QLabel(QStringLiteral("一致度制限："), Pkensakumode), "Label18"), 1, 0);
  grid->addWidget(CBittido, 1, 1);
  grid->addWidget(ui::Named(new QLabel(QStringLiteral("起動時のモード："), Pkensakumode), "Label19"), 2, 0);
  grid->addWidget(CBkidoumode, 2, 1);
  grid->addWidget(CBkobetu, 3, 0, 1, 2);

  auto box = [this](SearchSwitch w, const QString& caption, QWidget* parent) {
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(QLatin1String(SwitchBoxName(w)));
    switchBoxes_.insert(static_cast<int>(w), b);
    connect(b, &QCheckBox::clicked, this, [this, w](bool on) {
      if (const QString e = SwitchExplanation(w); !e.isEmpty()) Lsetumei2->setText(e);
      SwitchClick(w, on);
    });
    return b;
  };
  auto* common = new QGroupBox(QStringLiteral("共通動作："), Pkensakumode);
  common->setObjectName(QStringLiteral("PcommonMode"));
  auto* cl = new QVBoxLayout(common);
  cl->addWidget(new QLabel(QStringLiteral("◇検索語の抽出方法"), common));
  cl->addWidget(box(SearchSwitch::AutoSplit, QStringLiteral("自動区切り 有効"), common));
  cl->addWidget(box(SearchSwitch::WordSplit, QStringLiteral("単語区切り 有効"), common));
  cl->addWidget(box(SearchSwitch::OneCharWords, QStringLiteral("1語の検索キー 無効"), common));
  cl->addWidget(box(SearchSwitch::KanaExtension, QStringLiteral("カナ拡張検索"), common));
  auto* index = new QGroupBox(QStringLiteral("ｲﾝﾃﾞｯｸｽ検索の動作："), Pkensakumode);
  index->setObjectName(QStringLiteral("PindexMode"));
  auto* il = new QVBoxLayout(index);
  il->addWidget(new QLabel(QStringLiteral("◇インデックス辞書"), index));
  il->addWidget(box(SearchSwitch::KanaDictionary, QStringLiteral("単語辞書　有効"), index));
  il->addWidget(box(SearchSwitch::CompoundDictionary, QStringLiteral("複合語辞書　有効"), index));
  il->addWidget(box(SearchSwitch::SingleKanjiDictionary, QStringLiteral("単漢字辞書　有効"), index));
  il->addWidget(new QLabel(QStringLiteral("◇設定プリセット"), index));
  auto* full = new QGroupBox(QStringLiteral("全文検索の動作："), Pkensakumode);
  full->setObjectName(QStringLiteral("PzenbunMode"));
  auto* fl = new QVBoxLayout(full);
  fl->addWidget(new QLabel(QStringLiteral("◇個別館情報"), full));
  fl->addWidget(box(SearchSwitch::HoldingRecords, QStringLiteral("個別館も検索 無効"), full));
  fl->addWidget(new QLabel(QStringLiteral("◇設定プリセット"), full));
  for (const PresetInfo& p : Presets()) {
    QLabel* l = Link(p.caption, p.hint, p.fullScan ? full : index, [this, which = p.preset] { PresetClick(which); });
    l->setObjectName(p.label);
    (p.fullScan ? fl : il)->addWidget(l);
  }
  grid->addWidget(common, 0, 2, 4, 1);
  grid->addWidget(index, 0, 3, 4, 1);
  grid->addWidget(full, 0, 4, 4, 1);
  Bsavemode = new QPushButton(QStringLiteral("設定を保存"), Pkensakumode);
  grid->addWidget(Bsavemode, 4, 0);
  grid->addWidget(ui::Named(Link(QStringLiteral("このパネルを閉じる"), QString(), Pkensakumode, [this] { PskmodecloseClick(); }), "Pskmodeclose"), 4, 4);
  Pkensakumode->adjustSize();
  Pkensakumode->hide();
  ui::DragWithMouse(Pkensakumode);
  connect(Bsavemode, &QPushButton::clicked, this, &TMainForm::BsavemodeClick);
  // The panel's own box for the holding records is the full scan's switch, as "個別館も検索" of its group is.
  connect(CBkobetu, &QCheckBox::clicked, this, [this](bool on) { SwitchClick(SearchSwitch::HoldingRecords, on); });
  connect(CBmaxhitnum, &QComboBox::activated, this, &TMainForm::CBmaxhitnumClick);
  connect(CBittido, &QComboBox::activated, this, &TMainForm::CBittidoClick);
  connect(CBkidoumode, &QComboBox::activated, this, &TMainForm::CBkidoumodeClick);

  // The update history, shown from the help menu.
  Pkousinrireki = new QFrame(centralWidget());
  Pkousinrireki->setFrameShape(QFrame::Panel);
  Pkousinrireki->setAutoFillBackground(true);
  auto* hl = new QVBoxLayout(Pkousinrireki);
  hl->addWidget(new QLabel(QStringLiteral("このメニューの更新履歴"), Pkousinrireki));
  hl->addWidget(new QLabel(QStringLiteral("各BLDでの主な変更点を説明します。"), Pkousinrireki));
  auto* memo = new QPlainTextEdit(UpdateHistoryText(), Pkousinrireki);
  memo->setObjectName(QStringLiteral("Mmemo"));
  memo->setReadOnly(true);
  hl->addWidget(memo);
  hl->addWidget(ui::Named(Link(QStringLiteral("このパネルを閉じる"), QString(), Pkousinrireki, [this] { LclosePrirekiClick(); }), "LclosePrireki"));
  Pkousinrireki->resize(420, 260);
  Pkousinrireki->hide();
  ui::OpenAsHistoryWindow(Pkousinrireki);
  LX_NAME_CONTROLS(Lweb, Pkensakumode, CBmaxhitnum, CBittido, CBkidoumode, CBkobetu, Bsavemode, Pkousinrireki);
}

void TMainForm::SyncDetailModePanel() {
  if (!Pkensakumode) return;  // the panel is built after the first option menus
  for (auto it = switchBoxes_.cbegin(); it != switchBoxes_.cend(); ++it) {
    const auto which = static_cast<SearchSwitch>(it.key());
    const bool on = SearchSwitchOn(program_, which);
    const QSignalBlocker block(it.value());
    it.value()->setChecked(on);
    const SwitchCell c = CellOfSwitch(which);
    if (!c.onCaption.isEmpty()) it.value()->setText(on ? c.onCaption : c.offCaption);
  }
  const search::SearchOptions& o = program_.options;
  SwitchBox(SearchSwitch::WordSplit)
      ->setText(WordSplitCaption(wordSplitBoxOver_, SearchSwitchOn(program_, SearchSwitch::WordSplit)));
  SwitchBox(SearchSwitch::WordSplit)->setEnabled(o.autoSplit);
  for (int i = 0; i < 5; ++i)
    if (kMaxHitValues[i] == o.maxHits) CBmaxhitnum->setCurrentIndex(i);
  for (int i = 0; i < 7; ++i)
    if (kIttidoValues[i] == o.threshold) CBittido->setCurrentIndex(i);
  CBkidoumode->setCurrentIndex(o.fullTextStart ? 1 : 0);
  {
    const QSignalBlocker block(CBkobetu);
    CBkobetu->setChecked(o.holdingRecords);  // its caption stays as the form has it
  }
  N37->setChecked(!SearchSwitchOn(program_, SearchSwitch::Synonyms));
  N55->setChecked(!SearchSwitchOn(program_, SearchSwitch::KanaExtension));
}

void TMainForm::LbangouresetClick() {
  LBitiran->clear();
  Lhitnum->setText(QStringLiteral("0"));
  Psecond->hide();
  LBkeylist->clear();
  Ebunrui->clear();
  Ebunrui->setFocus();
}

void TMainForm::Label17Click() {
  if (Pkensakumode->isVisible()) {
    Pkensakumode->hide();
    return;
  }
  // First opened, it stands over the window below the key panel, leaving the search key field free; moved,
  // it opens where it was put (on the screen: KeepWindowsOnScreen).
  if (!detailPanelPlaced_) {
    const QWidget* keys = Pbunrui->isVisible() ? Pbunrui : Pkey;
    Pkensakumode->move(geometry().x() + 40, keys->mapToGlobal(QPoint(0, keys->height())).y() + 8);
    detailPanelPlaced_ = true;
  }
  Pkensakumode->show();
  Pkensakumode->raise();
  Pkensakumode->activateWindow();
}

void TMainForm::PskmodecloseClick() {
  Pkensakumode->hide();
  FocusSearchKey();
}

void TMainForm::BsavemodeClick() {
  N21Click();  // saved, refused or not written, as the menu item says it
  Pkensakumode->hide();
  FocusSearchKey();
}

void TMainForm::PresetClick(Preset preset) {
  const PresetInfo& p = PresetOf(preset);
  (p.fullScan ? RBzenbun : RBauto)->setChecked(true);  // a changed mode runs its button's steps first
  ApplyPreset(program_, preset);
  SyncOptionControls();
  if (preset == Preset::InSonomama) {
    // Splitting only at the separators: no word splitting to choose, no index dictionary.
    SwitchBox(SearchSwitch::WordSplit)->setEnabled(false);
    SwitchItem(SearchSwitch::WordSplit)->setEnabled(false);
    SwitchItem(SearchSwitch::KanaDictionary)->setText(QStringLiteral("インデックス辞書 無効"));
    SwitchBox(SearchSwitch::KanaDictionary)->setText(QStringLiteral("インデックス辞書 無効"));
  }
  Lsetumei2->setText(p.explanation);
}

void TMainForm::CBmaxhitnumClick(int index) {
  if (index >= 0 && index < 5) MaxHitClick(kMaxHitValues[index]);
}

void TMainForm::CBittidoClick(int index) {
  if (index >= 0 && index < 7) IttidoClick(kIttidoValues[index]);
}

void TMainForm::CBkidoumodeClick(int index) {
  program_.options.fullTextStart = index == 1;
  program_.settings.set(43, 1, QString::number(index == 1 ? 1 : 0));
  (index == 1 ? RBzenbun : RBauto)->setChecked(true);  // a changed mode runs its button's steps
  SyncOptionControls();
}

// The item explains the start mode; selecting its search mode runs the mode button's steps only when the
// mode changes, so in the mode already chosen the dictionaries and the holding records stay as they are.
void TMainForm::StartModeClick(bool fullScan) {
  Lsetumei2->setText(fullScan ? QStringLiteral("この検索では、検索のためのインデックスは不要ですが、全書誌データを対象とするので、検索時間は、書誌数に依存します。")
                              : QStringLiteral("この検索には、検索のためのインデックスが必要です。インデックスのみを対象とするので、高速に検索できます。"));
  SetSearchSwitch(program_, SearchSwitch::HoldingRecords, false);  // CBkobetu off
  SetSearchSwitch(program_, SearchSwitch::AutoSplit, true);
  SetSearchSwitch(program_, SearchSwitch::WordSplit, false);
  SetSearchSwitch(program_, SearchSwitch::OneCharWords, false);
  (fullScan ? RBzenbun : RBauto)->setChecked(true);
  program_.options.fullTextStart = fullScan;
  program_.settings.set(43, 1, fullScan ? QStringLiteral("1") : QStringLiteral("0"));
  SyncOptionControls();
}

void TMainForm::N37Click() { SwitchClick(SearchSwitch::Synonyms, false); }

void TMainForm::N38Click() { SaveSearchSettings(program_); }

void TMainForm::N55Click() { SwitchClick(SearchSwitch::KanaExtension, false); }

void TMainForm::N27Click() {
  if (program_.session.readOnly) {
    ui::ShowMessage(this, kReadOnlyRefusal);
    return;
  }
  openedAddress = PrintTemplateAddress(program_.options.printWorkbook);
  platform::OpenAddress(openedAddress);
}

void TMainForm::N58Click() {
  Pkousinrireki->raise();
  Pkousinrireki->show();
}

void TMainForm::LclosePrirekiClick() { Pkousinrireki->hide(); }

}  // namespace lx::skensaku
