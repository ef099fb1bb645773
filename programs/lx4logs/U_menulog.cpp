/*
 * Lets the user edit which programs are logged, at what level and with which items. list_ is the
 * working copy: a click on a line copies it into the panel, the apply button writes the panel back
 * into list_, and ShowList paints the list from it after such changes. Only BsaveClick writes
 * these edits to the file, whereas the presets and the suspension box write at once. FormActivate
 * loads list_ and has to run before the dialog is shown.
 */
#include "U_menulog.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

#include "C_logeturan.h"
#include "platform/CommaText.h"
#include "ui/ClickLabel.h"
#include "ui/Hints.h"
#include "ui/Gestures.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::logs {
namespace {

ui::ClickLabel* Link(const QString& text, QWidget* parent) {
  auto* l = new ui::ClickLabel(text, parent);
  l->setLinkStyle();
  return l;
}

}  // namespace

// remembering may be an empty function, so it is tested before each call. The constructor loads no
// settings; until FormActivate has run, the list is empty.
TMenuDialog::TMenuDialog(CLogs& program, QWidget* parent, std::function<bool()> remembering)
    : QDialog(parent), program_(program), remembering_(std::move(remembering)) {
  setWindowTitle(QStringLiteral("ログを記録するメニュー"));
  resize(760, 560);
  // The hints of the boxes and buttons show in the dialog's own status bar.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* root = new QHBoxLayout;
  root->setContentsMargins(9, 9, 9, 0);
  outer->addLayout(root, 1);
  auto* bar = new QStatusBar(this);
  bar->setObjectName(QStringLiteral("StatusBar1"));
  bar->setSizeGripEnabled(false);
  outer->addWidget(bar);
  ui::ShowHintsIn(this, bar);
  auto* left = new QVBoxLayout;
  CLBmenu = new QListWidget(this);
  left->addWidget(CLBmenu, 1);
  CBnologitiji = new QCheckBox(QStringLiteral("一時的に全てのログ記録を停止する"), this);
  left->addWidget(CBnologitiji);
  auto* all = new QHBoxLayout;
  Lchkall = Link(QStringLiteral("全て有効にする"), this);
  Lchkall->setStatusTip(QStringLiteral("クリックするたびに「記録レベル」を変更します。"));
  Lchknon = Link(QStringLiteral("全て無効にする"), this);
  Lchknon->setStatusTip(QStringLiteral("クリックすると、「記録レベル」を「ログ機能を無効にする」に変更します。"));
  all->addWidget(Lchkall);
  all->addWidget(Lchknon);
  left->addLayout(all);
  root->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  Plogmode = new QFrame(this);
  Plogmode->setFrameShape(QFrame::Box);
  auto* panel = new QVBoxLayout(Plogmode);
  panel->addWidget(new QLabel(QStringLiteral("◇個別メニューのログ設定："), Plogmode));
  Lmenuname = new QLabel(Plogmode);
  panel->addWidget(Lmenuname);
  RBlogkinsi = new QRadioButton(QStringLiteral("ログ機能を無効にする"), Plogmode);
  RBlogerr = new QRadioButton(QStringLiteral("重要なログのみ有効にする"), Plogmode);
  RBlogerr->setStatusTip(QStringLiteral("通常運用で必要なログのみを記録します。この設定が標準です。"));
  RBlogall = new QRadioButton(QStringLiteral("全てのログを有効にする"), Plogmode);
  RBlogall->setStatusTip(QStringLiteral("システムの動作を詳細に追跡する場合に設定して下さい。追跡が終われば解除して下さい。"));
  for (QRadioButton* b : {RBlogkinsi, RBlogerr, RBlogall}) panel->addWidget(b);
  // Captions and hints are matched by index, and the index is also that of the box in MaskBoxes
  // and BoxesMask, so the order here is part of how a mask is read.
  const QString captions[] = {QStringLiteral("日付"), QStringLiteral("時刻"), QStringLiteral("メニュー名"),
                              QStringLiteral("コール位置"), QStringLiteral("コールコード"), QStringLiteral("コメント"),
                              QStringLiteral("起動端末名"), QStringLiteral("起動ユーザー名")};
  const QString hints[] = {QStringLiteral("日付はログのファイル名になるので、必ずチェックを付けます。"),
                           QStringLiteral("ログ記録時の時刻を保存します。"),
                           QStringLiteral("実行中のメニュー番号を記録します。（メニュー名はメニュー番号から参照します。）"),
                           QStringLiteral("メニュー無いのどの位置で、ログ記録が行われたかを記録します。"),
                           QStringLiteral("ログを呼び出した理由（主にエラーコード）を記録します。"),
                           QStringLiteral("ログ解析の参考となるような説明を記録します。"),
                           QStringLiteral("メニューが実行されている端末名を記録します。"),
                           QStringLiteral("メニューを実行しているログオンユーザー名を記録します。")};
  for (int i = 0; i < 8; ++i) {
    // The array counts from 0 and the object names from 1: CB[3] is named CB4 and is box 4 of the
    // mask rules.
    CB[static_cast<size_t>(i)] = new QCheckBox(captions[i], Plogmode);
    CB[static_cast<size_t>(i)]->setStatusTip(hints[i]);
    CB[static_cast<size_t>(i)]->setObjectName(QStringLiteral("CB%1").arg(i + 1));
    auto* line = new QHBoxLayout;
    line->addWidget(CB[static_cast<size_t>(i)]);
    // The items normally recorded carry a red mark.
    if (i == 0 || i == 2 || i == 3 || i == 4) {
      auto* mark = new QLabel(QStringLiteral("＊"), Plogmode);
      mark->setStyleSheet(QStringLiteral("color: red"));
      line->addWidget(mark);
    }
    line->addStretch();
    panel->addLayout(line);
  }
  // The first box is fixed on. For that reason the loops that fill or clear the boxes start at 1,
  // and BhaneiClick reads this one as checked.
  CB[0]->setChecked(true);
  CB[0]->setEnabled(false);
  Lsetall = Link(QStringLiteral("全項目を有効にする"), Plogmode);
  panel->addWidget(Lsetall);
  auto* apply = new QHBoxLayout;
  Bhanei = new QPushButton(QStringLiteral("設定をリストに反映"), Plogmode);
  Bhanei->setStatusTip(QStringLiteral("このパネルの設定を、左のリストの選択したメニューに反映します。＜設定を保存＞をクリックするまでは変更されません。"));
  BhaneiCan = new QPushButton(QStringLiteral("中止"), Plogmode);
  apply->addWidget(Bhanei);
  apply->addWidget(BhaneiCan);
  panel->addLayout(apply);
  // The panel opens only when CLBmenuClick has taken up a line; before that there is no item for
  // its settings to go to.
  Plogmode->setEnabled(false);
  right->addWidget(Plogmode);
  auto* presets = new QHBoxLayout;
  Bsetall = new QPushButton(QStringLiteral("最大限のログ"), this);
  Bsetmid = new QPushButton(QStringLiteral("推奨ログ"), this);
  Bsetsmall = new QPushButton(QStringLiteral("最小限のログ"), this);
  for (QPushButton* b : {Bsetall, Bsetmid, Bsetsmall}) {
    b->setStatusTip(QStringLiteral("クリックする度に、全メニューの設定を３つのプリセット値に変更します。"));
    presets->addWidget(b);
  }
  right->addLayout(presets);
  Brenew = new QPushButton(QStringLiteral("メニューを再構成"), this);
  Brenew->setStatusTip(QStringLiteral("システム設定されているメニュー情報を再読み込みして、ログ対象のメニューを再編成します。"));
  Bsave = new QPushButton(QStringLiteral("設定を保存"), this);
  Bsave->setStatusTip(QStringLiteral("変更内容を保存します。"));
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  for (QPushButton* b : {Brenew, Bsave, BBclose}) right->addWidget(b);
  Lsetumei = Link(QStringLiteral("設定値の説明"), this);
  right->addWidget(Lsetumei);
  Image1 = ui::GestureHintPicture(this, QStringLiteral(
      "Windows Touch&Gesture のスペースです。Gesture=↓↑  動作＝グリッドの垂直スクロール／Gesture=チェック 動作=フォームを閉じる"));
  right->addWidget(Image1);
  right->addStretch();
  root->addLayout(right);

  // The explanation of a list line, over the list until it is closed.
  Psetumei = new QFrame(this);
  Psetumei->setFrameShape(QFrame::Box);
  Psetumei->setAutoFillBackground(true);
  auto* help = new QVBoxLayout(Psetumei);
  const QString explanation[] = {
      QStringLiteral("◆ログの設定値と動作"),
      QStringLiteral("例：１０１，書誌登録，１００１１００１，１"),
      QStringLiteral("①メニュー番号"),
      QStringLiteral("②メニュー名"),
      QStringLiteral("③ログ記録項目：右パネルの各記録項目の設定状態を上から順に記録（0=記録しない　１＝記録する）"),
      QStringLiteral("　通常は、＊印の項目を記録します。"),
      QStringLiteral("④ログ記録レベル：右パネルの各記録レベルの設定状態を記録"),
      QStringLiteral("　0 = ログ機能を無効にする"),
      QStringLiteral("　1 = 重要なログのみ有効にする：メニューの動作中に、問題が発生した時に、その時の状態のログを記録します。（推奨）"),
      QStringLiteral("　2 = 全てのログを有効にする：メニュー動作中の、全てのログを記録します。メニューによっては、ログ記録量が多くなります。")};
  for (const QString& line : explanation) {
    auto* l = new QLabel(line, Psetumei);
    l->setWordWrap(true);
    help->addWidget(l);
  }
  LclosePsetu = Link(QStringLiteral("このパネルを閉じる"), Psetumei);
  help->addWidget(LclosePsetu);
  Psetumei->hide();

  // A click on a line takes it up also when it is the current one (after 中止 or 反映), as do the arrow keys;
  // the focus coming to the list makes a line current without choosing it, and takes up nothing.
  connect(CLBmenu, &QListWidget::itemSelectionChanged, this, [this] {
    if (!CLBmenu->selectedItems().isEmpty()) CLBmenuClick(CLBmenu->currentRow());
  });
  connect(CLBmenu, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { CLBmenuClick(CLBmenu->row(item)); });
  connect(Bhanei, &QPushButton::clicked, this, &TMenuDialog::BhaneiClick);
  // Cancelling only lets the line go. list_ was not touched while the panel was being edited, so
  // there is nothing to put back.
  connect(BhaneiCan, &QPushButton::clicked, this, &TMenuDialog::ClearMenuLogPanel);
  connect(Lsetall, &ui::ClickLabel::clicked, this, &TMenuDialog::LsetallClick);
  connect(Lchkall, &ui::ClickLabel::clicked, this, &TMenuDialog::LchkallClick);
  connect(Lchknon, &ui::ClickLabel::clicked, this, &TMenuDialog::LchknonClick);
  connect(Brenew, &QPushButton::clicked, this, &TMenuDialog::BrenewClick);
  connect(Bsetall, &QPushButton::clicked, this, [this] { PresetClick(LogPreset::Maximum); });
  connect(Bsetmid, &QPushButton::clicked, this, [this] { PresetClick(LogPreset::Recommended); });
  connect(Bsetsmall, &QPushButton::clicked, this, [this] { PresetClick(LogPreset::Minimum); });
  // clicked comes from the user alone, not from setChecked, so ShowList can set the box from
  // list_.suspended without writing the file.
  connect(CBnologitiji, &QCheckBox::clicked, this, &TMenuDialog::CBnologitijiClick);
  connect(Bsave, &QPushButton::clicked, this, &TMenuDialog::BsaveClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::reject);
  // The explanation stands in the list's place while it is read; the list keeps its room and comes back when
  // the explanation closes.
  QSizePolicy keep = CLBmenu->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  CLBmenu->setSizePolicy(keep);
  connect(Lsetumei, &ui::ClickLabel::clicked, this, [this] {
    // The panel keeps a margin of 12 on each side up to a limit of 460 by 380. At 760 by 560 the
    // limits apply; in a dialog 400 wide it becomes 400 - 24 = 376 wide.
    Psetumei->setGeometry(12, 12, std::min(width() - 24, 460), std::min(height() - 24, 380));
    CLBmenu->hide();
    Psetumei->show();
    Psetumei->raise();
  });
  connect(LclosePsetu, &ui::ClickLabel::clicked, Psetumei, [this] {
    Psetumei->hide();
    CLBmenu->show();
  });
  // finished follows both accept and reject, so the window place is handled the same way after a
  // preset, the close button or a gesture.
  connect(this, &QDialog::finished, this, &TMenuDialog::FormClose);
  gestures = new ui::GestureArea(this, {ui::sgiCheck, ui::sgiChevronDown, ui::sgiDown, ui::sgiUp,
                                        ui::sgiSemiCircleRight, ui::sgiSemiCircleLeft});
  connect(gestures, &ui::GestureArea::Gesture, this, &TMenuDialog::FormGesture);
  CLBmenu->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // Taken before the remembered place is loaded, so the limit passed to the shrink gesture is the
  // size as built, not one left from an earlier session.
  creationSize_ = size();
  place.Load(this, QStringLiteral("lxz_log_2"));
  LX_NAME_CONTROLS(CLBmenu, CBnologitiji, Plogmode, Lmenuname, RBlogkinsi, RBlogerr, RBlogall, Bhanei, BhaneiCan,
                   Lsetall, Lchkall, Lchknon, Brenew, Bsetall, Bsetmid, Bsetsmall, Bsave, BBclose, Lsetumei, Psetumei,
                   LclosePsetu, Image1, gestures);
}

// Writes the window place only while remembering is switched on at the moment of closing. The
// edits in list_ are not saved here.
void TMenuDialog::FormClose() {
  if (remembering_ && remembering_()) place.Save(true);
}

void TMenuDialog::ResetWindowState() { place.Reset(); }

void TMenuDialog::FormGesture(int gesture) {
  QScrollBar* bar = CLBmenu->verticalScrollBar();
  switch (gesture) {
    case ui::sgiCheck:
    // Closes without saving. Edits that were not saved are lost, since the next opening loads the
    // file again.
    case ui::sgiChevronDown: reject(); break;
    case ui::sgiDown: bar->setValue(bar->value() + 14); break;
    case ui::sgiUp: bar->setValue(std::max(0, bar->value() - 14)); break;
    case ui::sgiSemiCircleRight: ui::ZoomWindowIn(this); break;
    case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(this, creationSize_); break;
    default: break;
  }
}

void TMenuDialog::FormActivate() {
  if (remembering_ && remembering_()) ui::ApplyLabelDialogWindowState(place);
  const bool touch = program_.session.touchMode == 1;
  Image1->setVisible(touch);
  gestures->setActive(touch);
  // Without a settings file the list is made up from the menu list, so the user has lines to edit
  // and save; nothing is written to the file by this dialog until then.
  if (LoadLogEnvList(program_.session, list_) != 0) RebuildLogEnvFromMenuList(program_.session, list_);
  // The panel may still hold a row number from the last opening, which need not fit the list just
  // loaded.
  ClearMenuLogPanel();
  ShowList();
}

// Rebuilds the widget from list_.items, one line for each item in the same order, so a widget row
// is also the index into items. CLBmenuClick relies on this, which is why an item that cannot be
// split into four fields is shown too and not skipped.
void TMenuDialog::ShowList() {
  // Clearing and filling would otherwise send selection signals, and these would take up a line in
  // the panel in the middle of the rebuild.
  const QSignalBlocker block(CLBmenu);
  CLBmenu->clear();
  for (const QString& item : list_.items) {
    auto* it = new QListWidgetItem(item, CLBmenu);
    const QStringList f = platform::SplitCommaText(item);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    // The tick stands for a level other than 0: an item ending in ",1" or ",2" is ticked, one
    // ending in ",0" is not.
    it->setCheckState(f.size() == 4 && f[3] != QLatin1String("0") ? Qt::Checked : Qt::Unchecked);
  }
  CBnologitiji->setChecked(list_.suspended);
  // During a suspension no line can be chosen, although the links and buttons beside the list
  // still work.
  CLBmenu->setEnabled(!list_.suspended);
}

void TMenuDialog::CLBmenuClick(int row) {
  if (row < 0 || row >= list_.items.size()) return;
  const QStringList f = platform::SplitCommaText(list_.items[row]);
  // A line without exactly four fields cannot be edited; the panel stays as it was, along with the
  // line it held before.
  if (f.size() != 4) return;
  editing_ = row;
  // Kept as a copy because the panel shows only the level and the boxes. The code, the name and
  // the mask position without a box come from here when the item is put together again.
  editingFields_ = f;
  Lmenuname->setText(f[0] + QStringLiteral(": ") + f[1]);
  (f[3] == QLatin1String("0") ? RBlogkinsi : f[3] == QLatin1String("1") ? RBlogerr : RBlogall)->setChecked(true);
  // Box n stands for mask position n - 1. With "10111000" box 2 is on, box 3 off, boxes 4, 5 and 6
  // on, and boxes 7 and 8 off; box 1 has no position and is skipped by the loop.
  const std::array<bool, 8> boxes = MaskBoxes(f[2]);
  for (int i = 1; i < 8; ++i) CB[static_cast<size_t>(i)]->setChecked(boxes[static_cast<size_t>(i)]);
  Plogmode->setEnabled(true);
}

void TMenuDialog::BhaneiClick() {
  if (editing_ >= 0 && editing_ < list_.items.size()) {
    // The third button is not tested: CLBmenuClick has always set one of the three, so if neither
    // of the first two is on, the level is 2.
    const QString level = RBlogkinsi->isChecked() ? QStringLiteral("0") : RBlogerr->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
    std::array<bool, 8> boxes{};
    for (int i = 0; i < 8; ++i) boxes[static_cast<size_t>(i)] = CB[static_cast<size_t>(i)]->isChecked();
    // The old mask goes in as well because its position 8 has no box and must survive: "10111001"
    // with the program box switched on becomes "11111001". The change is in list_ only; the file
    // follows with the save.
    list_.items[editing_] = MenuLogItem(editingFields_, BoxesMask(boxes, editingFields_.value(2)), level);
    ShowList();
  }
  // ShowList has dropped the selection, so the panel lets go of the line too. A second press then
  // finds editing_ at -1 and changes nothing.
  ClearMenuLogPanel();
}

// Sets the panel to the state of no line taken up. editing_ at -1 is what stops BhaneiClick from
// writing, whatever the boxes show.
void TMenuDialog::ClearMenuLogPanel() {
  editing_ = -1;
  Lmenuname->clear();
  for (QRadioButton* b : {RBlogkinsi, RBlogerr, RBlogall}) {
    // In an exclusive group Qt does not let the checked button be switched off. Exclusiveness is
    // lifted for the moment of clearing and then put back, so that the next click again leaves one
    // button on.
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
  }
  for (int i = 1; i < 8; ++i) CB[static_cast<size_t>(i)]->setChecked(false);
  Plogmode->setEnabled(false);
}

// Switches boxes 2 to 8 of the panel by setall_ and not by what the boxes show, and the caption
// then names what the next click does. The level is left alone, and the item changes only when the
// panel is applied.
void TMenuDialog::LsetallClick() {
  setall_ = !setall_;
  for (int i = 1; i < 8; ++i) CB[static_cast<size_t>(i)]->setChecked(setall_);
  Lsetall->setText(setall_ ? QStringLiteral("全項目を無効にする") : QStringLiteral("全項目を有効にする"));
}

// Gives all four-field items one level, in turn 1 and 2, and keeps their masks. After
// LchknonClick, which leaves chkall_ at 0, the first click gives 1 and the second 2.
void TMenuDialog::LchkallClick() {
  // Let go first; if a line stayed in the panel, applying it later would put the old level back
  // over the one set here.
  ClearMenuLogPanel();
  chkall_ = chkall_ == 1 ? 2 : 1;
  for (QString& item : list_.items) {
    const QStringList f = platform::SplitCommaText(item);
    if (f.size() == 4) item = MenuLogItem(f, f[2], QString::number(chkall_));
  }
  ShowList();
}

void TMenuDialog::LchknonClick() {
  ClearMenuLogPanel();
  CB[0]->setChecked(true);
  // Makes the next click on the other link begin at level 1. The masks are kept here too, so
  // switching back on restores which items were recorded, though not each program's former level.
  chkall_ = 0;
  for (QString& item : list_.items) {
    const QStringList f = platform::SplitCommaText(item);
    if (f.size() == 4) item = MenuLogItem(f, f[2], QStringLiteral("0"));
  }
  ShowList();
}

// Replaces the items with fresh ones from the menu list, so masks and levels edited so far are
// gone from the list. The file keeps its content until the user saves; closing without saving
// undoes the rebuild.
void TMenuDialog::BrenewClick() {
  RebuildLogEnvFromMenuList(program_.session, list_);
  ClearMenuLogPanel();
  ShowList();
}

void TMenuDialog::PresetClick(LogPreset preset) {
  if (WriteLogPreset(program_.session, preset) == 0) ui::ShowMessage(this, kLogEnvUpdatedText);
  else ui::ShowMessage(this, QStringLiteral("ログ設定ファイルを更新できませんでした！"));
  // The preset goes straight to the file and not into list_, so the dialog closes whether or not
  // the write succeeded. The next opening reads the file again, and edits that were not saved are
  // dropped.
  accept();
}

// Writes the switch at once, without waiting for the save. The box has already changed when this
// runs, so each failing path sets it back and leaves list_.suspended and the list as they were.
void TMenuDialog::CBnologitijiClick() {
  const bool on = CBnologitiji->isChecked();
  const int r = SetLogSuspension(program_.session, on);
  if (r == -3) {
    ui::ShowMessage(this, kLogEnvMissingText);
    const QSignalBlocker block(CBnologitiji);
    CBnologitiji->setChecked(!on);
    return;
  }
  if (r != 0) {
    ui::ShowMessage(this, QStringLiteral("ログ設定ファイルを更新できませんでした！"));
    const QSignalBlocker block(CBnologitiji);
    CBnologitiji->setChecked(!on);
    return;
  }
  list_.suspended = on;
  // The file's switch line is now this one: a later save merges against it.
  LogEnvList reread;
  // Only the lines as read are taken over, not the items, so edits the user has not saved yet stay
  // in the list. Keeping the old lines would make the next save take the switch line for one
  // changed since loading.
  if (LoadLogEnvList(program_.session, reread) == 0) list_.loaded = reread.loaded;
  ui::ShowMessage(this, kLogEnvUpdatedText);
  CLBmenu->setEnabled(!on);
}

void TMenuDialog::BsaveClick() {
  const int r = SaveLogEnvList(program_.session, list_);
  if (r == 0) {
    ui::ShowMessage(this, kLogEnvUpdatedText);
    // Reads back what the save has merged. This refreshes list_.loaded, against which the next
    // save compares, and brings in lines that were changed in the file by others.
    LoadLogEnvList(program_.session, list_);
    ShowList();
  } else if (r == -999) {
    ui::ShowMessage(this, QStringLiteral("ログ設定ファイルを更新できませんでした！"));
  }
}

}  // namespace lx::logs
