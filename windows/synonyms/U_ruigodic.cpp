/*
 * Edits a dictionary of word replacements in two stages. Word pairs are first collected as text
 * lines in the provisional list LBkaridata, by typing, editing or loading a file; the registration
 * panel then passes all those lines to the search module, which writes the dictionary. Export,
 * import and the dictionary's own list work on the stored dictionary directly, though an import
 * also refills the provisional list. The handlers steer the user by enabling and disabling
 * buttons, and baddTag_ tells the add button whether it appends a line or rewrites one.
 */
#include "U_ruigodic.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ChosenFile.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "search/Synonyms.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/ImeMode.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/HistoryPanel.h"
#include "ui/PanelDrag.h"

namespace lx::ruigo {
namespace {

// Label and pattern alternate between the bars, so this makes two choices: CSV files first, then
// text files.
const QString kFilter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt");
const QString kSaveFailed = QStringLiteral("保存できませんでした！");

// The label is also the connection's context object, so the callback is dropped with the label.
// That matters because the callbacks passed in capture the dialog, which owns the label directly
// or through a panel.
QLabel* Link(const QString& text, const QString& hint, QWidget* parent, std::function<void()> onClick) {
  auto* l = new ui::ClickLabel(text, parent);
  l->setLinkStyle();
  l->setToolTip(hint);
  QObject::connect(l, &ui::ClickLabel::clicked, l, std::move(onClick));
  return l;
}

QPushButton* Button(const QString& text, const QString& hint, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setToolTip(hint);
  return b;
}

}  // namespace

// Builds the window from top to bottom, then the two hidden panels, and connects the buttons last,
// when every control exists. The links are connected as they are made, since Link takes their
// action.
TRuigoDialog::TRuigoDialog(frame::Session& session, const QString& startFolder, QWidget* parent)
    : QDialog(parent), session_(session), startFolder_(startFolder) {
  setWindowTitle(QStringLiteral("書誌検索・類語辞書編集"));
  resize(771, 507);
  auto* root = new QVBoxLayout(this);
  root->addWidget(new QLabel(QStringLiteral("検索時に、類語や異字体、別名などの検索を自動的に行わせる為の言葉を登録します。"), this));
  const QString wordHint = QStringLiteral("「元の言葉」をキー語として、「置き換える言葉」を、類語辞書に登録します。");
  auto* words = new QGridLayout;
  Emoto = new QLineEdit(this);
  Emoto->setToolTip(wordHint);
  Etikan = new QLineEdit(this);
  Etikan->setToolTip(wordHint);
  for (QLineEdit* e : {Emoto, Etikan}) ui::SetImeMode(e, ui::ImeMode::Hiragana);
  // A field with the input method closed: the focus goes there before each file dialog and straight on to
  // the base word. Nobody types into it, so it shows nothing (no box without a caption among the links).
  Eimeclose = new QLineEdit(this);
  Eimeclose->setFrame(false);
  Eimeclose->setFixedSize(1, 1);
  Eimeclose->setStyleSheet(QStringLiteral("background: transparent;"));
  ui::SetImeMode(Eimeclose, ui::ImeMode::Off);
  // Without this filter the focus would stay in the one-pixel field; eventFilter passes it on to
  // Emoto.
  Eimeclose->installEventFilter(this);
  words->addWidget(new QLabel(QStringLiteral("元の言葉："), this), 0, 0);
  words->addWidget(Emoto, 0, 1);
  words->addWidget(new QLabel(QStringLiteral("ｴﾝﾀｰ"), this), 0, 2);
  words->addWidget(new QLabel(QStringLiteral("置き換える言葉："), this), 1, 0);
  words->addWidget(Etikan, 1, 1);
  words->addWidget(new QLabel(QStringLiteral("ｴﾝﾀｰ"), this), 1, 2);
  Bagain = Button(QStringLiteral("再入力"), QStringLiteral("登録する語を、再入力します。"), this);
  Badd = Button(QStringLiteral("追加・変更"), QStringLiteral("類語辞書の仮データに追加します。この操作では、まだ類語辞書には登録しません。"), this);
  // Stays off until Enter in one word field finds the other one filled, or until a line is opened
  // for editing.
  Badd->setEnabled(false);
  CBsougo = new QCheckBox(QStringLiteral("逆の置換も登録"), this);
  CBsougo->setToolTip(QStringLiteral("「元の言葉」と「置き換える言葉」を入れ替えた類語も追加します。"));
  CBsougo->setChecked(true);
  Lhensyuu = new QLabel(QStringLiteral("編集モード"), this);
  Lhensyuu->setStyleSheet(QStringLiteral("color: red;"));
  Lhensyuu->hide();
  words->addWidget(Bagain, 0, 3);
  words->addWidget(Badd, 1, 3);
  words->addWidget(CBsougo, 2, 1);
  words->addWidget(Lhensyuu, 2, 3);
  root->addLayout(words);

  root->addWidget(new QLabel(QStringLiteral("登録準備できた言葉の一覧："), this));
  auto* listRow = new QHBoxLayout;
  LBkaridata = new QListWidget(this);
  LBkaridata->setToolTip(QStringLiteral("類語辞書に登録する仮データです。クリックして選択すると、編修・削除が可能です。"));
  listRow->addWidget(LBkaridata, 1);
  auto* listButtons = new QVBoxLayout;
  listButtons->addWidget(new QLabel(QStringLiteral("逆も置換＝1"), this));
  listButtons->addWidget(new QLabel(QStringLiteral("逆は置換しない＝0"), this));
  Bhensyuu = Button(QStringLiteral("編集"), QStringLiteral("選択したデータを編修します。"), this);
  Bdell = Button(QStringLiteral("削除"), QStringLiteral("選択したデータを削除します。"), this);
  Bhozonkari = Button(QStringLiteral("保存"), QStringLiteral("上のリストに標示されている類語仮データを、ファイルを指定して保存します。"), this);
  Bload = Button(QStringLiteral("読込"), QStringLiteral("テキスト形式の類語仮データを読み込んで、上のリストに追加します。"), this);
  Bzisyotouroku = Button(QStringLiteral("辞書に登録"), QStringLiteral("類語辞書の登録パネルを開きます。（まだ追加しません。）"), this);
  // Editing and deleting wait for a click on a line, saving for the first line added.
  for (QPushButton* b : {Bhensyuu, Bdell, Bhozonkari}) b->setEnabled(false);
  for (QPushButton* b : {Bhensyuu, Bdell, Bhozonkari, Bload, Bzisyotouroku}) listButtons->addWidget(b);
  // The registration panel's room, under the buttons beside the list it registers.
  auto* registrationRoom = new QWidget(this);
  listButtons->addWidget(registrationRoom);
  listButtons->addStretch();
  listRow->addLayout(listButtons);
  root->addLayout(listRow, 1);

  auto* links = new QHBoxLayout;
  Lexport = Link(QStringLiteral("類語辞書のエクスポート"), QStringLiteral("現在の類語辞書のデータを、テキスト形式ファイルとして出力します。"), this,
                 [this] { LexportClick(); });
  Linport = Link(QStringLiteral("類語辞書のインポート"), QStringLiteral("類語辞書ファイルをインポートします。現在の類語辞書は、初期化されます。"), this,
                 [this] { LinportClick(); });
  Lruigoitiran = Link(QStringLiteral("類語の一覧を表示"), QStringLiteral("現在の類語辞書の登録状況を、リストとして表示します。"), this,
                      [this] { LruigoitiranClick(); });
  links->addWidget(Lexport);
  links->addWidget(Linport);
  links->addWidget(Eimeclose);
  links->addWidget(Lruigoitiran);
  links->addStretch();
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  links->addWidget(BBclose);
  root->addLayout(links);
  auto* panel1 = new QLabel(QStringLiteral(
      "詳細な類語辞書を利用すると、人名や言葉の表記のばらつきを解消する事ができますが、検索に要する時間が増加します。類語辞書は、不要な置き換えをできるだけ避け、効率よく検索できるように、適正な登録が必要です。"), this);
  panel1->setWordWrap(true);
  panel1->setFrameShape(QFrame::Box);
  root->addWidget(panel1);

  // The registration panel floats in its room and can be dragged.
  Ptouroku = new QFrame(this);
  Ptouroku->setFrameShape(QFrame::Panel);
  Ptouroku->setFrameShadow(QFrame::Raised);
  // A child widget paints no background of its own by default, so the buttons beneath would show
  // through the panel.
  Ptouroku->setAutoFillBackground(true);
  auto* pt = new QVBoxLayout(Ptouroku);
  pt->addWidget(new QLabel(QStringLiteral("類語辞書に登録"), Ptouroku));
  RBadd = new QRadioButton(QStringLiteral("現在の辞書に追加"), Ptouroku);
  RBadd->setToolTip(QStringLiteral("現在登録されている辞書データはそのまま残り、さらに今回のデータを追加します。"));
  RBadd->setChecked(true);
  RBnew = new QRadioButton(QStringLiteral("辞書を初期化後に追加"), Ptouroku);
  RBnew->setToolTip(QStringLiteral("現在の類語辞書のデータを初期化下後で、今回のデータを類語辞書に登録します。"));
  Btouroku = Button(QStringLiteral("登録開始"), QStringLiteral("登録を開始します。"), Ptouroku);
  Bcan = Button(QStringLiteral("中止"), QStringLiteral("登録を中止します。"), Ptouroku);
  Btouroku->setEnabled(false);
  pt->addWidget(RBadd);
  pt->addWidget(RBnew);
  auto* ptb = new QHBoxLayout;
  ptb->addWidget(Btouroku);
  ptb->addWidget(Bcan);
  pt->addLayout(ptb);
  // No layout of the dialog holds this panel, so it takes its size from its own contents here.
  Ptouroku->adjustSize();
  Ptouroku->hide();
  ui::OpenInRoom(Ptouroku, registrationRoom);

  Pruigo = new QFrame(this);
  Pruigo->setFrameShape(QFrame::Panel);
  Pruigo->setAutoFillBackground(true);
  auto* pr = new QVBoxLayout(Pruigo);
  auto* prHead = new QHBoxLayout;
  prHead->addWidget(new QLabel(QStringLiteral("現在の類語一覧："), Pruigo));
  LruigoNUM = new QLabel(QStringLiteral("0 件"), Pruigo);
  prHead->addWidget(LruigoNUM);
  prHead->addStretch();
  Lruigolist = Link(QStringLiteral("閉じる"), QString(), Pruigo, [this] { LruigolistClick(); });
  prHead->addWidget(Lruigolist);
  pr->addLayout(prHead);
  LBruigo = new QListWidget(Pruigo);
  pr->addWidget(LBruigo);
  Pruigo->resize(520, 360);
  Pruigo->hide();
  // The dictionary's list opens as a window of its own in front of the dialog, over none of its fields.
  ui::OpenAsWindow(Pruigo, QStringLiteral("現在の類語一覧"));

  connect(Emoto, &QLineEdit::returnPressed, this, &TRuigoDialog::EmotoKeyPress);
  connect(Etikan, &QLineEdit::returnPressed, this, &TRuigoDialog::EtikanKeyPress);
  connect(Badd, &QPushButton::clicked, this, &TRuigoDialog::BaddClick);
  connect(Bagain, &QPushButton::clicked, this, &TRuigoDialog::BagainClick);
  connect(LBkaridata, &QListWidget::itemClicked, this, &TRuigoDialog::LBkaridataClick);
  connect(Bdell, &QPushButton::clicked, this, &TRuigoDialog::BdellClick);
  connect(Bhensyuu, &QPushButton::clicked, this, &TRuigoDialog::BhensyuuClick);
  connect(Bhozonkari, &QPushButton::clicked, this, &TRuigoDialog::BhozonkariClick);
  connect(Bload, &QPushButton::clicked, this, &TRuigoDialog::BloadClick);
  connect(Bzisyotouroku, &QPushButton::clicked, this, &TRuigoDialog::BzisyotourokuClick);
  connect(Btouroku, &QPushButton::clicked, this, &TRuigoDialog::BtourokuClick);
  connect(Bcan, &QPushButton::clicked, this, &TRuigoDialog::BcanClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::close);
  LX_NAME_CONTROLS(Emoto, Etikan, Eimeclose, CBsougo, Lhensyuu, LBkaridata, BBclose, Ptouroku, RBadd, RBnew, Pruigo, LruigoNUM,
                   LBruigo);
  LX_NAME_CONTROLS(Lexport, Linport, Lruigoitiran, Lruigolist);
  LX_NAME_CONTROLS(Bagain, Badd, Bhensyuu, Bdell, Bhozonkari, Bload, Bzisyotouroku, Btouroku, Bcan);
}

// Copies the lines in display order. Saving and registering both use this, so words still in the
// input fields are not included until they have been added.
QStringList TRuigoDialog::KariItems() const {
  QStringList items;
  for (int i = 0; i < LBkaridata->count(); ++i) items.append(LBkaridata->item(i)->text());
  return items;
}

// Enter in the base word looks at the other field: if that is filled, the add button is enabled
// and focused, so a further key press can add the pair; if it is empty, the focus goes there.
void TRuigoDialog::EmotoKeyPress() {
  if (!Etikan->text().isEmpty()) {
    Badd->setEnabled(true);
    Badd->setFocus();
  } else {
    Etikan->setFocus();
  }
}

// The mirror of EmotoKeyPress. Together they let the two words be typed in either order, with the
// add button reached from whichever field is finished last.
void TRuigoDialog::EtikanKeyPress() {
  if (!Emoto->text().isEmpty()) {
    Badd->setEnabled(true);
    Badd->setFocus();
  } else {
    Emoto->setFocus();
  }
}

void TRuigoDialog::BaddClick() {
  // The line holds the reverse flag, the base word and the replacement. With the box checked, base
  // word A and replacement B give "1,A,B"; unchecked, "0,A,B". BhensyuuClick takes the same three
  // parts apart again.
  const QString item = (CBsougo->isChecked() ? QStringLiteral("1,") : QStringLiteral("0,")) + Emoto->text() +
                       QLatin1Char(',') + Etikan->text();
  // Rewriting needs both the edit mark and a current row. If the list has no current row, the
  // words are appended as a new line instead of being lost.
  if (baddTag_ == 1 && LBkaridata->currentRow() >= 0) {
    LBkaridata->currentItem()->setText(item);
    baddTag_ = 0;
  } else {
    baddTag_ = 0;
    LBkaridata->addItem(item);
    // Past 15 items the list shows its last five at the top.
    if (LBkaridata->count() > 15) LBkaridata->scrollToItem(LBkaridata->item(LBkaridata->count() - 5), QAbstractItemView::PositionAtTop);
  }
  Btouroku->setEnabled(LBkaridata->count() > 0);
  // Both fields are emptied below, so the button goes off until the next pair is complete.
  Badd->setEnabled(false);
  Lhensyuu->hide();
  Bhozonkari->setEnabled(true);
  Emoto->clear();
  Etikan->clear();
  Emoto->setFocus();
}

// Also leaves edit mode: the line that was being edited keeps its old text, and the next add
// appends. The reverse box keeps its setting.
void TRuigoDialog::BagainClick() {
  Emoto->clear();
  Etikan->clear();
  Badd->setEnabled(false);
  Lhensyuu->hide();
  baddTag_ = 0;
  Emoto->setFocus();
}

// Fires for a click on an item, not on the empty area below the lines, so there is a line for the
// two buttons to work on.
void TRuigoDialog::LBkaridataClick() {
  Bhensyuu->setEnabled(true);
  Bdell->setEnabled(true);
}

void TRuigoDialog::BdellClick() {
  // takeItem gives up ownership, so the item must be deleted here. With no current row it returns
  // null, and deleting null does nothing.
  delete LBkaridata->takeItem(LBkaridata->currentRow());
  Btouroku->setEnabled(LBkaridata->count() > 0);
  // After a removal Qt makes a neighbouring line current. Switching both buttons off requires a
  // fresh click before that line can be edited or deleted.
  Bdell->setEnabled(false);
  Bhensyuu->setEnabled(false);
}

// Puts the chosen line back into the input fields. The line itself stays in the list unchanged
// until BaddClick replaces its text.
void TRuigoDialog::BhensyuuClick() {
  if (LBkaridata->currentRow() < 0) return;
  const QStringList f = platform::SplitCommaText(LBkaridata->currentItem()->text());
  // Loaded files can bring in lines of another shape. Such a line is left alone, and the indexes 0
  // to 2 below are valid only after this check.
  if (f.size() != 3) return;
  Emoto->setText(f[1]);
  Etikan->setText(f[2]);
  CBsougo->setChecked(f[0] == QLatin1String("1"));
  Bdell->setEnabled(false);
  Bhensyuu->setEnabled(false);
  Badd->setEnabled(true);
  // From here the add button rewrites the current line; BaddClick and BagainClick set the mark
  // back to 0. Lhensyuu shows the user the same state.
  baddTag_ = 1;
  Lhensyuu->show();
}

bool TRuigoDialog::eventFilter(QObject* watched, QEvent* event) {
  // Moving the focus does not consume the event: it still goes to the base class below.
  if (watched == Eimeclose && event->type() == QEvent::FocusIn) Emoto->setFocus();  // EimecloseEnter
  return QDialog::eventFilter(watched, event);
}

// Runs the open or save dialog for all four file actions. An empty result means the user
// cancelled, and each caller stops there without a message.
QString TRuigoDialog::ChooseFile(const QString& title, const QString& fileName, bool save) {
  Eimeclose->setFocus();
  ui::FileDialogOptions o;
  o.title = title;
  o.fileName = fileName;
  o.filter = kFilter;
  o.defaultExt = defaultExt_;
  // A file to read has to exist already, while a save may name a new one.
  o.mustExist = !save;
  const ui::FileChoice c = save ? ui::SaveFileDialog(this, o) : ui::OpenFileDialog(this, o);
  // A file dialog can change the process's current folder, which would shift every relative path
  // used later. It is set back on a cancel too.
  QDir::setCurrent(startFolder_);
  return c.ok ? c.path : QString();
}

void TRuigoDialog::BhozonkariClick() {
  const QString file = ChooseFile(QStringLiteral("類語仮データを保存します。"), platform::MapPath(QStringLiteral("C:\\LX4TMP\\類語仮")), true);
  if (file.isEmpty()) return;
  // Success takes both a zero result from the write and the file being there afterwards; otherwise
  // the failure text is shown.
  const bool ok = platform::SaveTextLines(file, KariItems()) == 0 && QFileInfo::exists(file);
  ui::ShowMessage(this, ok ? file + QStringLiteral(" に保存しました。") : kSaveFailed);
}

void TRuigoDialog::BloadClick() {
  // The trailing slash makes this a folder with no file name suggested, unlike the save dialog,
  // which proposes one.
  const QString file = ChooseFile(QStringLiteral("類語仮データを読み込みます。"), platform::MapPath(QStringLiteral("C:\\LX4TMP")) + QLatin1Char('/'), false);
  if (file.isEmpty()) return;
  QStringList lines;
  // A result of 0 means the lines were read, and -2 gets the size message. On failure the list has
  // not been touched yet.
  if (const int read = platform::LoadChosenTextFile(file, lines); read != 0) {
    ui::ShowMessage(this, read == -2 ? platform::kChosenFileTooLargeText : file + QStringLiteral(" を読み込めませんでした！"));
    return;
  }
  // Appends to the lines already in the list, so several files can be gathered before registering.
  LBkaridata->addItems(lines);
  Btouroku->setEnabled(true);
}

// Opens the panel and writes nothing. An empty list has nothing to register, so the click is
// ignored. Raising puts the panel above the sibling widgets it may overlap.
void TRuigoDialog::BzisyotourokuClick() {
  if (LBkaridata->count() == 0) return;
  Ptouroku->raise();
  Ptouroku->show();
}

void TRuigoDialog::BtourokuClick() {
  // Clearing has to come before registering, or it would remove the lines just added. With RBadd
  // chosen the existing dictionary is kept.
  if (RBnew->isChecked()) search::InitRuigoZisyo(session_);
  int count = 0;
  // Passes every provisional line, selected or not, and leaves the list filled afterwards. `count`
  // starts at 0 so the messages below have a number even if the call sets none.
  const int rc = search::RegisterRuigoKaridata(session_, KariItems(), &count);
  Ptouroku->hide();
  // The read-only result ends without a message of its own; the panel is already hidden by then.
  if (rc == search::kRuigoReadOnly) return;
  if (rc == search::kRuigoLockRefused) {
    ui::ShowMessage(this, QStringLiteral("排他制御により処理が抑制されました！"));
    return;
  }
  QString text = QStringLiteral("終了しました。\n") + QString::number(count) + QStringLiteral(" 件処理しました。");
  // A file that could not be written is said so, never reported as done.
  if (rc == search::kRuigoWriteFailed) text = QStringLiteral("類語辞書に書き込めませんでした！\n") + QString::number(count) + QStringLiteral(" 件処理しました。");
  ui::ShowMessage(this, text);
}

// Hides the panel only; the provisional lines and the chosen radio button remain for the next
// opening.
void TRuigoDialog::BcanClick() { Ptouroku->hide(); }

void TRuigoDialog::LexportClick() {
  // ChooseFile reads defaultExt_, so it has to be set before the call; the suggested name has no
  // extension.
  defaultExt_ = QStringLiteral("txt");
  const QString file = ChooseFile(QStringLiteral("類語辞書をエクスポートします。"), platform::MapPath(QStringLiteral("C:\\LX4TMP\\類語辞書")), true);
  if (file.isEmpty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int rc = search::ExportRuigoZisyo(session_, file);
  // Override cursors are stacked, so each set needs exactly one restore. It comes before the
  // message so that the box is not shown under a wait cursor.
  QApplication::restoreOverrideCursor();
  ui::ShowMessage(this, rc == 0 && QFileInfo::exists(file) ? file + QStringLiteral(" に保存しました。") : kSaveFailed);
}

void TRuigoDialog::LinportClick() {
  defaultExt_ = QStringLiteral("txt");
  const QString file = ChooseFile(QStringLiteral("類語辞書をインポートします。"), platform::MapPath(QStringLiteral("C:\\LX4TMP\\類語辞書")), false);
  if (file.isEmpty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QStringList lastFile;
  const int n = search::ImportRuigoZisyo(session_, file, &lastFile);
  QApplication::restoreOverrideCursor();
  // Zero counts as a failure as well as the negative codes. The provisional list is replaced only
  // after this check, so a failed import leaves it as it was.
  if (n < 1) {
    ui::ShowMessage(this, n == search::kRuigoTooLarge ? platform::kChosenFileTooLargeText
                                                      : QStringLiteral("インポートできませんでした！"));
    return;
  }
  // The provisional list shows the lines of the last dictionary file written.
  LBkaridata->clear();
  LBkaridata->addItems(lastFile);
  ui::ShowMessage(this, QStringLiteral("類語辞書をインポートしました。(") + QString::number(n) + QStringLiteral("件)"));
}

// Reads the dictionary afresh on each click, so changes registered or imported since the last
// opening appear. Lines still in the provisional list are not part of it.
void TRuigoDialog::LruigoitiranClick() {
  Pruigo->raise();
  Pruigo->show();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QStringList lines;
  const int n = search::ListRuigoLines(lines);
  // Clearing first keeps a repeated click from doubling the lines.
  LBruigo->clear();
  LBruigo->addItems(lines);
  QApplication::restoreOverrideCursor();
  LruigoNUM->setText(QString::number(n) + QStringLiteral(" 件"));
}

// Hiding keeps the panel and its contents alive for reuse; the next LruigoitiranClick refills
// them.
void TRuigoDialog::LruigolistClick() { Pruigo->hide(); }

}  // namespace lx::ruigo
