/*
 * Runs the dictionary editor's window. OpenWordDictionary reads a dictionary into opened_, the
 * state as read, and words_, the working copy; the click handlers change words_ in memory, and
 * SaveWordDictionary writes it and makes the result the new base. Rows of a list box are used as
 * indexes into the list behind it, so the handlers refill the box after changing the list. In
 * start mode 9 kanji move between words_ and unadopted_ in the same way. The constructor calls
 * FormCreate, which only notes a failed start in startState; FormActivate reports it and closes
 * the window.
 */
#include "U_dictionary.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "U_izitai.h"
#include "frame/OpLog.h"
#include "windows/frame/ProgramWindow.h"
#include "frame/SystemSettings.h"
#include "store/collection/IndexDictionaries.h"
#include "index/IndexRebuild.h"
#include "index/MainTerminalSettings.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"
#include "windows/synonyms/U_ruigodic.h"
#include "ui/FormEvents.h"
#include "ui/ImeMode.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::dictionary {
namespace {

const QString kEditHint = QStringLiteral(
    "現在の辞書データを編集します。また、ＱＶＮが提供する追加ファイルをダウンロードして、データをインポートすることもできます。");

QString Explanation(int kind) {
  switch (kind) {
    case 1: return QStringLiteral("ひらがな・カタカナ混じりの言葉など、一つの単語として扱う言葉を登録します。（漢字だけ、カタカナだけの言葉は登録不要です。）");
    case 2: return QStringLiteral("複合語＋半角スラッシュ＋要素１＋半角スラッシュ＋要素２＋・・・\n例：学校教育/教育　特別天然記念物/天然/記念物");
    case 3: return QStringLiteral("インデックスにしない断片や接続詞などを登録します。");
    case 4: return QStringLiteral("単独でインデックス語になってよい漢字を登録します。");
  }
  // A kind outside 1 to 4 has no explanation and gets an empty text.
  return {};
}

// Sets the field with its signals blocked, so that EwordChange does not run and enable buttons for
// a text the program itself put there.
void SetText(QLineEdit* e, const QString& text) {
  e->blockSignals(true);
  e->setText(text);
  e->blockSignals(false);
}

// A flat push button with a hand cursor: it looks like a link but still emits clicked like the
// other buttons.
QPushButton* Link(const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setFlat(true);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

}  // namespace

TMainForm::TMainForm(CDictionary& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kDictionaryCaption);
  resize(900, 640);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* main = new QVBoxLayout(central);
  main->addWidget(new QLabel(QStringLiteral("◇LXBASEV4で使用する辞書の編集を行います。"), central));
  main->addWidget(new QLabel(QStringLiteral("I=書誌インデックス　　S=書誌検索　　U=ユーザー登録"), central));
  auto* rows = new QGridLayout;
  main->addLayout(rows);
  struct Row { const char16_t* title; const char16_t* users; const char16_t* text; QPushButton** button; };
  // The last field is the address of the member that receives the row's button, so one loop both
  // builds the page and fills the six button members.
  const Row table[] = {
      {u"単語辞書：", u"I，S", u"主にかな語・かな漢字混じりの語を、最初に一つのインデックス語として確定します。", &Bkanahen},
      {u"複合語辞書：", u"I，S", u"インデックス構築時と検索語の切り出し時に、複合語を要素に分けます（３要素まで）。", &Bhukugougo},
      {u"除外語辞書：", u"I，S", u"単語辞書の適用後に、インデックスにしない語を取り除きます。", &Bdelhen},
      {u"単漢字辞書：", u"I，S", u"単独で語となる漢字を登録し、意味のない一文字のインデックス語を作らないようにします。", &Btankanhen},
      {u"異字体辞書：", u"S，U", u"主に氏名の異字体を統一します。", &Bizitai},
      {u"類語辞書：", u"S", u"置き換え可能な言葉で検索を広げます。", &Bruigo},
  };
  int r = 0;
  for (const Row& row : table) {
    rows->addWidget(new QLabel(QString::fromUtf16(row.title), central), r, 0);
    rows->addWidget(new QLabel(QString::fromUtf16(row.users), central), r, 1);
    rows->addWidget(new QLabel(QString::fromUtf16(row.text), central), r, 2);
    *row.button = new QPushButton(QStringLiteral("編集"), central);
    (*row.button)->setToolTip(kEditHint);
    (*row.button)->setStatusTip(kEditHint);
    rows->addWidget(*row.button, r, 3);
    ++r;
  }

  Pedit = new QFrame(central);
  Pedit->setFrameShape(QFrame::Panel);
  auto* pe = new QGridLayout(Pedit);
  Ltitle = new QLabel(Pedit);
  pe->addWidget(Ltitle, 0, 0);
  Lclosepanel = Link(QStringLiteral("このパネルを閉じる"), Pedit);
  pe->addWidget(Lclosepanel, 0, 3);
  Lexplain = new QLabel(Pedit);
  Lexplain->setWordWrap(true);
  pe->addWidget(Lexplain, 1, 0, 1, 4);
  LBzisyo = new QListWidget(Pedit);
  pe->addWidget(LBzisyo, 2, 0, 8, 1);
  Lcount = new QLabel(Pedit);
  pe->addWidget(Lcount, 10, 0);
  Eword = new QLineEdit(Pedit);
  ui::SetImeMode(Eword, ui::ImeMode::Hiragana);
  pe->addWidget(Eword, 2, 1, 1, 2);
  Badd = new QPushButton(QStringLiteral("追加"), Pedit);
  Bkousin = new QPushButton(QStringLiteral("変更"), Pedit);
  Bdel = new QPushButton(QStringLiteral("削除"), Pedit);
  Bcan = new QPushButton(QStringLiteral("中止"), Pedit);
  Bsavezisyo = new QPushButton(QStringLiteral("辞書の更新"), Pedit);
  pe->addWidget(Badd, 3, 1);
  pe->addWidget(Bkousin, 3, 2);
  pe->addWidget(Bdel, 4, 1);
  pe->addWidget(Bcan, 4, 2);
  pe->addWidget(Bsavezisyo, 5, 1, 1, 2);
  // Besides being a button, this is the panel's mark for unsaved changes: an edit or import shows
  // it, a save hides it, and BcanClick tests it.
  Bsavezisyo->hide();
  Bkanadown = new QPushButton(QStringLiteral("固定語辞書ダウンロード"), Pedit);
  Bhukugoudown = new QPushButton(QStringLiteral("複合語辞書ダウンロード"), Pedit);
  Bdeldown = new QPushButton(QStringLiteral("除外語辞書ダウンロード"), Pedit);
  Btankandown = new QPushButton(QStringLiteral("単漢字辞書ダウンロード"), Pedit);
  // All four share one grid cell; OpenWordDictionary shows the one that belongs to the open kind
  // and hides the other three.
  for (QPushButton* b : {Bkanadown, Bhukugoudown, Bdeldown, Btankandown}) pe->addWidget(b, 6, 1, 1, 2);
  Ldown = new QLabel(QStringLiteral("ダウンロードデータ："), Pedit);
  pe->addWidget(Ldown, 7, 1);
  LBdown = new QListWidget(Pedit);
  pe->addWidget(LBdown, 8, 1, 1, 2);
  Binport = new QPushButton(QStringLiteral("インポート"), Pedit);
  Binportcan = new QPushButton(QStringLiteral("インポート中止"), Pedit);
  pe->addWidget(Binport, 9, 1);
  pe->addWidget(Binportcan, 9, 2);

  // In the unadopted-kanji review it stands in the editing panel's right half, in place of the word editor's
  // fields.
  Ptankan = new QFrame(Pedit);
  Ptankan->setFrameShape(QFrame::Panel);
  // The frame shares grid cells with the word editor's controls, so it paints its own background
  // instead of letting the panel show through.
  Ptankan->setAutoFillBackground(true);
  auto* pt = new QGridLayout(Ptankan);
  pt->addWidget(new QLabel(QStringLiteral("◆未採用単漢字の編集◆"), Ptankan), 0, 0, 1, 2);
  pt->addWidget(new QLabel(QStringLiteral("未採用の単漢字を現在の単漢字辞書に追加して下さい。不要な漢字はリストから削除して下さい。\n"
                                          "辞書に追加した単漢字は、次回のインデックス再構築時から有効になります。"), Ptankan), 1, 0, 1, 2);
  pt->addWidget(new QLabel(QStringLiteral("未採用の単漢字："), Ptankan), 2, 0);
  LBoutTANKAN = new QListWidget(Ptankan);
  QFont big = LBoutTANKAN->font();
  big.setPointSize(big.pointSize() * 2);
  LBoutTANKAN->setFont(big);
  pt->addWidget(LBoutTANKAN, 3, 0, 5, 1);
  Baddtankan = new QPushButton(QStringLiteral("追加"), Ptankan);
  Baddtankan->setToolTip(QStringLiteral("右の未採用の単漢字リストから、選択した漢字を左のリストに追加します。"));
  Bdeltankan = new QPushButton(QStringLiteral("削除"), Ptankan);
  BtankanSelDel = new QPushButton(QStringLiteral("選択を削除"), Ptankan);
  Bsavetankanzi = new QPushButton(QStringLiteral("単漢字辞書を更新"), Ptankan);
  BsaveTANKAN = new QPushButton(QStringLiteral("未採用の単漢字を保存して、処理を終了"), Ptankan);
  pt->addWidget(Baddtankan, 3, 1);
  pt->addWidget(Bdeltankan, 4, 1);
  pt->addWidget(BtankanSelDel, 5, 1);
  pt->addWidget(Bsavetankanzi, 6, 1);
  pt->addWidget(BsaveTANKAN, 7, 1);
  // These wait for a selected row or a first change. BsaveTANKAN stays enabled, since the
  // remaining list can be stored without any edit.
  for (QPushButton* b : {Baddtankan, Bdeltankan, BtankanSelDel, Bsavetankanzi}) b->setEnabled(false);
  pe->addWidget(Ptankan, 2, 1, 9, 3);
  Ptankan->hide();
  main->addWidget(Pedit);
  Pedit->hide();

  BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  main->addWidget(BBclose, 0, Qt::AlignRight);
  statusBar();

  // Must exist before FormCreate below, which calls into it.
  frame_ = new frame::ProgramFrame(this, program_.session, DictionaryProgramInfo());
  connect(Bkanahen, &QPushButton::clicked, this, [this] { OpenWordDictionary(1); });
  connect(Bhukugougo, &QPushButton::clicked, this, [this] { OpenWordDictionary(2); });
  connect(Bdelhen, &QPushButton::clicked, this, [this] { OpenWordDictionary(3); });
  connect(Btankanhen, &QPushButton::clicked, this, [this] { OpenWordDictionary(4); });
  connect(Bizitai, &QPushButton::clicked, this, &TMainForm::BizitaiClick);
  connect(Bruigo, &QPushButton::clicked, this, &TMainForm::BruigoClick);
  connect(LBzisyo, &QListWidget::itemClicked, this, &TMainForm::LBzisyoClick);
  connect(Eword, &QLineEdit::textChanged, this, &TMainForm::EwordChange);
  connect(Badd, &QPushButton::clicked, this, &TMainForm::BaddClick);
  connect(Bkousin, &QPushButton::clicked, this, &TMainForm::BkousinClick);
  connect(Bdel, &QPushButton::clicked, this, &TMainForm::BdelClick);
  connect(Bcan, &QPushButton::clicked, this, &TMainForm::BcanClick);
  connect(Bsavezisyo, &QPushButton::clicked, this, &TMainForm::BsavezisyoClick);
  connect(Lclosepanel, &QPushButton::clicked, this, &TMainForm::LclosepanelClick);
  connect(Bkanadown, &QPushButton::clicked, this, &TMainForm::BkanadownClick);
  connect(Bhukugoudown, &QPushButton::clicked, this, &TMainForm::BhukugoudownClick);
  connect(Binport, &QPushButton::clicked, this, &TMainForm::BinportClick);
  connect(Binportcan, &QPushButton::clicked, this, &TMainForm::BinportcanClick);
  connect(LBoutTANKAN, &QListWidget::itemClicked, this, &TMainForm::LBoutTANKANClick);
  connect(Baddtankan, &QPushButton::clicked, this, &TMainForm::BaddtankanClick);
  connect(Bdeltankan, &QPushButton::clicked, this, &TMainForm::BdeltankanClick);
  connect(BtankanSelDel, &QPushButton::clicked, this, &TMainForm::BtankanSelDelClick);
  connect(Bsavetankanzi, &QPushButton::clicked, this, &TMainForm::BsavetankanziClick);
  connect(BsaveTANKAN, &QPushButton::clicked, this, &TMainForm::BsaveTANKANClick);
  // Goes through close(), so closeEvent still runs the frame's closing steps.
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);

  // Comes after the widgets and connections because start mode 9 already fills and shows the
  // editing panel here, and before the dialogs because it sets program_.startFolder when that is
  // empty and RuigoDialog is given that folder.
  FormCreate();
  IzitaiDialog = new TIzitaiDialog(program_, this);
  RuigoDialog = new ruigo::TRuigoDialog(program_.session, program_.startFolder, this);
  LX_NAME_CONTROLS(Pedit, Ltitle, Lexplain, LBzisyo, Lcount, Eword, Badd, Bkousin, Bdel, Bcan, Bsavezisyo, Bkanadown,
                   Bhukugoudown, Bdeldown, Btankandown, Ldown, LBdown, Binport, Binportcan, Ptankan, LBoutTANKAN,
                   Baddtankan, Bdeltankan, BtankanSelDel, Bsavetankanzi, BsaveTANKAN, BBclose, IzitaiDialog);
  LX_NAME_CONTROLS(Bkanahen, Bhukugougo, Bdelhen, Btankanhen, Bizitai, Bruigo, Lclosepanel);
}

TMainForm::~TMainForm() = default;

// Prepares the start in steps that can each end it early. A missing file is only recorded in
// startState, because the window is still under construction; started_ becomes true only after the
// frame's own start succeeded, and closeEvent relies on that.
void TMainForm::FormCreate() {
  CDictionary& p = program_;
  if (p.startFolder.isEmpty()) p.startFolder = QDir::currentPath();
  // The review opens dictionary 4 first, so that words_ holds the current kanji before the
  // unadopted ones are listed beside it.
  if (p.startMode == kModeTankanji) {
    Lclosepanel->setText(QStringLiteral(" 処理終了 "));
    OpenWordDictionary(4);
    Ptankan->show();
    const QString out = QDir(p.startFolder).filePath(index::kUnadoptedKanjiName);
    if (!QFileInfo(out).isFile()) {
      // Returning here skips the settings check, so if both files are missing only this state is
      // reported.
      p.startState = 1;
      return;
    }
    LoadUnadopted(out);
  }
  if (!QFileInfo(platform::MapPath(frame::kSystemSettingsPath)).isFile()) {
    // The frame's start has not run at this point, so the log settings are read separately to let
    // the failed start still be logged. 112 and 1 are the program code and start event that
    // DictionaryProgramInfo also gives.
    frame::ReadLogSettings(p.session, 112);
    frame::AppendOpLog(p.session, 0, frame::EventCode(112, 1), QStringLiteral("インデックス辞書編集・起動"),
                       QStringLiteral("－"));
    p.startState = 4;
    return;
  }
  // Filled by the reader when it has something to tell the user; an empty text means no message.
  QString created;
  index::ReadTanmatuMainDefaults(p.session, created);
  if (!created.isEmpty()) ui::ShowMessage(this, created);
  if (!frame_->FormCreate()) return;
  started_ = true;
  // A list put aside earlier by BsaveTANKANClick replaces the one loaded from the start folder
  // above; the two are not merged. This comes last, so it happens only after a successful start.
  const QString saved = platform::MapPath(index::kSavedUnadoptedKanjiPath);
  if (p.startMode == kModeTankanji && QFileInfo(saved).isFile()) LoadUnadopted(saved);
}

// Runs at each activation of the window, not just the first, so the one-time work below is guarded
// by values that are reset before they are acted on.
void TMainForm::FormActivate() {
  if (program_.startState > 0) {
    const int state = program_.startState;
    // Cleared before the message is shown: closing a message box activates the window again, and
    // the report would otherwise be repeated.
    program_.startState = 0;
    ui::ShowMessage(this, state == 1 ? QStringLiteral("未採用単漢字ファイルが見つかりません！")
                                     : QStringLiteral("システム設定ファイルが見つかりません！"));
    // Queued to the event loop, so the window closes after this activation handler has returned
    // rather than inside it.
    QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  frame_->FormActivate();
  // Started for one dialog alone: the window is hidden and closing the dialog ends the program (closing a
  // hidden window would leave the process running, and its caller waiting for it).
  if (program_.startMode == kModeIzitai) {
    // Reset first, for the same reason as startState: a later activation must not open the dialog
    // a second time.
    program_.startMode = 0;
    hide();
    // exec returns only when the dialog is closed, so the ending can simply follow it.
    IzitaiDialog->exec();
    EndFromDialog();
  } else if (program_.startMode == kModeRuigo) {
    program_.startMode = 0;
    hide();
    // Here show() returns at once, so the ending hangs on the finished signal. The connection
    // serves one time only, which keeps a second finish from ending the program again.
    connect(RuigoDialog, &QDialog::finished, this, &TMainForm::EndFromDialog, Qt::SingleShotConnection);
    RuigoDialog->setModal(false);
    RuigoDialog->show();
  }
}

// close() comes first because it leads to closeEvent and so to the frame's closing steps; after
// that the application is ended explicitly.
void TMainForm::EndFromDialog() {
  close();
  ui::TerminateApplication();
}

void TMainForm::closeEvent(QCloseEvent* e) {
  // The close steps also run when the program ends from the dialog of start mode 7 or 8.
  if (started_) {
    // Cleared before the call, so a second close event does not run the closing steps twice. It is
    // still false after a failed start, and then the frame is not closed because it was never
    // started.
    started_ = false;
    frame_->FormClose();
  }
  e->accept();
}

// Replaces the whole unadopted list. A file that cannot be read gives an empty list, and empty
// lines are dropped: 亜, an empty line and 哀 become two rows.
void TMainForm::LoadUnadopted(const QString& path) {
  QStringList lines;
  if (platform::LoadTextLines(path, lines) != 0) lines.clear();
  lines.removeAll(QString());
  platform::SortListText(lines);
  unadopted_ = lines;
  ShowUnadopted();
}

// Refilled from scratch so that row n of the box is again unadopted_[n]; the handlers use
// currentRow as that index. Refilling also drops the selection, which is why they disable the
// buttons that need one.
void TMainForm::ShowUnadopted() {
  LBoutTANKAN->clear();
  LBoutTANKAN->addItems(unadopted_);
}

// Keeps row n of the box equal to words_[n] and the count in step with it. Clearing the box also
// loses the current row.
void TMainForm::ShowWords() {
  LBzisyo->clear();
  LBzisyo->addItems(words_);
  Lcount->setText(QStringLiteral("登録語数：") + QString::number(words_.size()));
}

// Shows downList_ as an offer to import; nothing enters words_ until BinportClick. The cancel
// button appears only after a download just made, not when the file was already there on opening.
void TMainForm::ShowDownList(bool withCancel) {
  LBdown->clear();
  LBdown->addItems(downList_);
  Ldown->show();
  LBdown->show();
  Binport->show();
  Binportcan->setVisible(withCancel);
}

void TMainForm::HideDownList() {
  for (QWidget* w : std::initializer_list<QWidget*>{Ldown, LBdown, Binport, Binportcan}) w->hide();
}

// Returns the editor to its state without a selection. The text is cleared through SetText, since
// a textChanged signal would enable Bdel and Bcan again.
void TMainForm::ClearInput() {
  selected_ = false;
  SetText(Eword, QString());
  for (QPushButton* b : {Badd, Bkousin, Bdel, Bcan}) b->setEnabled(false);
}

// Switches the panel to another kind; an unknown kind leaves everything as it was.
void TMainForm::OpenWordDictionary(int kind) {
  const index::WordDictionaryKind* k = index::WordDictionaryKindOf(kind);
  if (!k) return;
  kind_ = kind;
  Ltitle->setText(k->title);
  Lexplain->setText(Explanation(kind));
  Pedit->show();
  Bkanadown->setVisible(kind == 1);
  Bhukugoudown->setVisible(kind == 2);
  Bdeldown->setVisible(kind == 3);
  Btankandown->setVisible(kind == 4);
  ClearInput();
  // The save later receives both lists: opened_ as the state this editor started from and words_
  // with the changes.
  opened_ = index::ReadWordDictionary(kind);
  words_ = opened_;
  ShowWords();
  downList_.clear();
  // A download file already in the dictionary folder is offered for import straight away.
  if (platform::LoadTextLines(index::kDictionaryFolder + k->downName, downList_) == 0) ShowDownList(false);
  else HideDownList();
  // For dictionary 4 the input field takes the focus only in start mode 0; the review has no use
  // for it and hides it just below.
  if (kind != 4 || program_.startMode == 0) Eword->setFocus();
  // In the unadopted-kanji review its panel takes the place of the word editor's right half: the editor's
  // fields and buttons step aside, whichever dictionary is opened.
  if (program_.startMode == kModeTankanji)
    for (QWidget* w : std::initializer_list<QWidget*>{Eword, Badd, Bkousin, Bdel, Bcan, Bsavezisyo, Bkanadown, Bhukugoudown,
                                                      Bdeldown, Btankandown, Ldown, LBdown, Binport, Binportcan})
      w->hide();
}

void TMainForm::LBzisyoClick() {
  const int row = LBzisyo->currentRow();
  if (row < 0) return;
  if (program_.startMode == kModeTankanji) {
    // In the review a selection may exist in only one of the two lists, because it decides the
    // direction: a row on this side can only be moved out of the dictionary.
    LBoutTANKAN->clearSelection();
    BtankanSelDel->setEnabled(false);
    Baddtankan->setEnabled(false);
    Bdeltankan->setEnabled(true);
    return;
  }
  // Set before the text, because setText triggers EwordChange, which reads it to choose between
  // adding and changing.
  selected_ = true;
  Eword->setText(words_.value(row));
  // Enabled explicitly as well: setText emits no signal when the field already holds the same
  // text, and EwordChange then does not run.
  Bkousin->setEnabled(true);
  Bdel->setEnabled(true);
  Bcan->setEnabled(true);
}

// A typed text is either a new word or a new form of the selected one, so Badd and Bkousin are
// enabled in turn. Bdel is enabled even without a selection; BdelClick then removes no word and
// just clears the input.
void TMainForm::EwordChange() {
  Badd->setEnabled(!selected_);
  Bkousin->setEnabled(selected_);
  Bdel->setEnabled(true);
  Bcan->setEnabled(true);
}

// Common end of add, change and delete. Cleaning comes before ShowWords, since it may alter the
// list and the rows must match the result.
void TMainForm::AfterEdit() {
  index::CleanWordList(words_);
  ShowWords();
  ClearInput();
  Bsavezisyo->show();
}

void TMainForm::BaddClick() {
  words_.append(index::TypedDictionaryWord(Eword->text()));
  AfterEdit();
  Eword->setFocus();
}

void TMainForm::BkousinClick() {
  const int row = LBzisyo->currentRow();
  // selected_ alone is not enough: an import refills the box without resetting it, so it can be
  // true while there is no current row.
  if (selected_ && row >= 0 && row < words_.size()) words_[row] = index::TypedDictionaryWord(Eword->text());
  AfterEdit();
}

void TMainForm::BdelClick() {
  const int row = LBzisyo->currentRow();
  if (selected_ && row >= 0 && row < words_.size()) words_.removeAt(row);
  AfterEdit();
  Eword->setFocus();
}

void TMainForm::BcanClick() {
  ClearInput();
  HideDownList();
  // A hidden save button means no unsaved change, so there is nothing to ask. isHidden looks at
  // the button's own state and not at whether its parent is visible.
  if (Bsavezisyo->isHidden()) return;
  if (ui::AskYesNo(this, QStringLiteral("辞書更新の確認"), QStringLiteral("辞書が変更されています。\n更新しますか？")) !=
      ui::Answer::Yes)
    return;
  BsavezisyoClick();
}

int TMainForm::SaveWordDictionary() {
  // The save works on a copy, so words_ is still what the user edited if it fails.
  QStringList edited = words_;
  const int rc = index::SaveWordDictionary(program_.session, kind_, opened_, edited);
  if (rc == index::kZisyoSaved) {
    // The written list becomes the new starting state, so that the next save compares against it
    // and not against the list first read.
    opened_ = edited;
    words_ = edited;
    ShowWords();
    SetText(Eword, QString());
    Bsavezisyo->hide();
    return 0;
  }
  if (rc == index::kZisyoEmpty) {
    SetText(Eword, QString());
    // Nothing was written, so opened_ stays; the caller turns -1 into the message.
    Bsavezisyo->hide();
    return -1;
  }
  // kind_ was set by OpenWordDictionary only after the same lookup had succeeded, so an entry
  // exists while the panel is open.
  const index::WordDictionaryKind* k = index::WordDictionaryKindOf(kind_);
  ui::ShowError(this, QStringLiteral("確認"),
                rc == index::kZisyoReadOnly ? QStringLiteral("この端末は読み取り専用です。辞書は更新できません。")
                : rc == index::kZisyoLockRefused
                    ? QStringLiteral("他の端末が辞書を更新中です。しばらくしてからもう一度更新して下さい。")
                    : QStringLiteral("辞書ファイルに書き込めませんでした！\n") + index::kDictionaryFolder + k->fileName);
  return rc;
}

// Speaks only for 0 and -1; for the other results SaveWordDictionary has already shown its error.
void TMainForm::BsavezisyoClick() {
  const int rc = SaveWordDictionary();
  if (rc == 0) ui::ShowMessage(this, QStringLiteral("辞書を更新しました。"));
  else if (rc == -1) ui::ShowMessage(this, QStringLiteral("更新できませんでした！"));
}

void TMainForm::LclosepanelClick() {
  kind_ = 0;
  ClearInput();
  HideDownList();
  Bsavezisyo->hide();
  Pedit->hide();
  // In the review this button carries the caption for ending the work, so it closes the window
  // too.
  if (program_.startMode == kModeTankanji) close();
}

// Leads the user through a download made in the browser: name the folder to save to, open the
// address, then look for the file. The program does not fetch the file itself, so the list is read
// only after the second message has been shown.
void TMainForm::Download(int kind) {
  const index::WordDictionaryKind* k = index::WordDictionaryKindOf(kind);
  ui::ShowMessage(this, QStringLiteral("ダイアログが開いたら\n　　") + SettingsFolderText(program_.startFolder) +
                            QStringLiteral("　　に\n保存して下さい。（開く(実行)ではありません。）"));
  if (program_.openAddress) program_.openAddress(DownloadAddress(kind));
  ui::ShowMessage(this, QStringLiteral("ダウンロードが終わったら＜インポート＞ボタンをクリックして下さい。"));
  downList_.clear();
  if (platform::LoadTextLines(index::kDictionaryFolder + k->downName, downList_) == 0) {
    ShowDownList(true);
  } else {
    ui::ShowMessage(this, QStringLiteral("辞書ファイルが見つかりません！"));
    HideDownList();
  }
}

void TMainForm::BkanadownClick() { Download(1); }
void TMainForm::BhukugoudownClick() { Download(2); }

// Merges the offered lines into words_ in memory and then cleans the merged list as after a typed
// edit. The dictionary file is unchanged until the user saves.
void TMainForm::BinportClick() {
  words_ += index::WordEntriesOfLines(downList_);
  index::CleanWordList(words_);
  ShowWords();
  HideDownList();
  Bsavezisyo->show();
}

void TMainForm::BinportcanClick() {
  kind_ = 0;
  ClearInput();
  HideDownList();
  Pedit->hide();
  if (program_.startMode == kModeTankanji) close();
}

void TMainForm::BizitaiClick() { IzitaiDialog->exec(); }
void TMainForm::BruigoClick() { RuigoDialog->exec(); }

// Counterpart of the review branch in LBzisyoClick: a row here can be moved into the dictionary or
// dropped, so removal from the other list is disabled.
void TMainForm::LBoutTANKANClick() {
  LBzisyo->clearSelection();
  Bdeltankan->setEnabled(false);
  Baddtankan->setEnabled(true);
  BtankanSelDel->setEnabled(true);
}

// Moves only the selected kanji, as the button's hint says.
void TMainForm::BaddtankanClick() {
  const int row = LBoutTANKAN->currentRow();
  Bsavetankanzi->setEnabled(true);
  Baddtankan->setEnabled(false);
  BtankanSelDel->setEnabled(false);
  if (row < 0 || row >= unadopted_.size()) return;
  // takeAt removes and returns the kanji in one step, so it leaves one list as it enters the
  // other.
  words_.append(unadopted_.takeAt(row));
  index::CleanWordList(words_);
  ShowWords();
  ShowUnadopted();
}

void TMainForm::BdeltankanClick() {
  const int row = LBzisyo->currentRow();
  Bsavetankanzi->setEnabled(true);
  Bdeltankan->setEnabled(false);
  if (row < 0 || row >= words_.size()) return;
  // The kanji goes back to the unadopted side, which is sorted again because it was appended at
  // the end. words_ needs no new sorting, as taking an entry out keeps the order of the rest.
  unadopted_.append(words_.takeAt(row));
  platform::SortListText(unadopted_);
  ShowWords();
  ShowUnadopted();
}

// Drops the kanji from unadopted_ without putting it into the dictionary, so it does not enable
// Bsavetankanzi; the shorter list is what BsaveTANKANClick would store.
void TMainForm::BtankanSelDelClick() {
  const int row = LBoutTANKAN->currentRow();
  if (row >= 0 && row < unadopted_.size()) unadopted_.removeAt(row);
  ShowUnadopted();
  BtankanSelDel->setEnabled(false);
  Baddtankan->setEnabled(false);
}

void TMainForm::BsavetankanziClick() {
  QStringList edited = words_;
  const int rc = index::SaveWordDictionary(program_.session, 4, opened_, edited);
  // On any failure both lists and the button stay as they are, so the user can try again without
  // repeating the moves.
  if (rc != index::kZisyoSaved) {
    ui::ShowError(this, QStringLiteral("確認"),
                  rc == index::kZisyoReadOnly ? QStringLiteral("この端末は読み取り専用です。辞書は更新できません。")
                  : rc == index::kZisyoLockRefused
                      ? QStringLiteral("他の端末が辞書を更新中です。しばらくしてからもう一度更新して下さい。")
                  : rc == index::kZisyoEmpty ? QStringLiteral("更新できませんでした！")
                                             : QStringLiteral("辞書ファイルに書き込めませんでした！"));
    return;
  }
  opened_ = edited;
  words_ = edited;
  ShowWords();
  frame::AppendOpLog(program_.session, 0, frame::EventCode(408, 11), QStringLiteral("インデックス構築・終了"),
                     QStringLiteral("未採用単漢字辞書追加"));
  // Saving settles the review: kanji still unadopted are discarded, and the list put aside earlier
  // is deleted so that the next review does not load it again.
  unadopted_.clear();
  ShowUnadopted();
  QFile::remove(platform::MapPath(index::kSavedUnadoptedKanjiPath));
  ui::ShowMessage(this, QStringLiteral("単漢字辞書を更新しました。"));
  Bsavetankanzi->setEnabled(false);
}

// Puts the rest of the review aside: the remaining unadopted kanji are stored where FormCreate
// looks in the next start mode 9. Changes to words_ are not written here; that is
// BsavetankanziClick's part.
void TMainForm::BsaveTANKANClick() {
  if (program_.session.readOnly) {
    ui::ShowError(this, QStringLiteral("確認"), QStringLiteral("この端末は読み取り専用です。辞書は更新できません。"));
    return;
  }
  if (index::SaveSavedUnadoptedKanji(unadopted_) != 0) {
    ui::ShowError(this, QStringLiteral("確認"), QStringLiteral("ファイルに書き込めませんでした！\n") + index::kSavedUnadoptedKanjiPath);
    return;
  }
  frame::AppendOpLog(program_.session, 0, frame::EventCode(408, 10), QStringLiteral("インデックス構築・終了"),
                     QStringLiteral("未採用単漢字仮保存"));
  Ptankan->hide();
  Pedit->hide();
}

}  // namespace lx::dictionary
