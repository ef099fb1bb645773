/*
 * Builds the viewer's main window and ties its controls to the catalogue, update and settings
 * functions, all working on one CKoukai held by reference. The constructor creates the widgets and
 * the three dialogs first, then FormCreate loads settings, index and notices into them, and
 * FormActivate runs the start-up checks once the window becomes active. Class buttons and searches
 * pass their lines to the list dialog for sorting; several lines open its grid, while a single one
 * goes straight to the detail dialog. ShowChoices and ReadChoices carry the settings between
 * program_.settings and the radio buttons, and BsavesetClick saves them. A successful data update
 * ends in Restart, because the new data takes effect at the next start.
 */
#include "U_koukai.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "U_itiran.h"
#include "U_msg.h"
#include "U_syousai.h"
#include "Update.h"
#include "ui/ClickLabel.h"
#include "ui/FormEvents.h"
#include "ui/Hints.h"
#include "ui/ImeMode.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::koukai {
namespace {

struct ClassButton {
  const char16_t* caption;
  const char16_t* code;  // in the message of an empty class
};
// The position is the class index k shared with BB[k] and program_.classLists, so the entries must
// keep their order; position 10 holds the unclassified books.
const ClassButton kClassButtons[kClassLists] = {
    {u"総記(000)", u"000"}, {u"哲学(100)", u"100"}, {u"歴史(200)", u"200"}, {u"社会(300)", u"300"},
    {u"自然(400)", u"400"}, {u"技術(500)", u"500"}, {u"産業(600)", u"600"}, {u"芸術(700)", u"700"},
    {u"言語(800)", u"800"}, {u"文学(900)", u"900"}, {u"分類不明", u"---"}};

const QString kRestartText = QStringLiteral("更新した公開データを有効にするため、このメニューを起動し直します。");

// Class 10 needs its own text because its button caption has no bracketed number: k = 3 gives
// 社会(300) straight from the table, k = 10 gives 分類不明(---).
QString ListClassText(int k) {
  return k == 10 ? QStringLiteral("分類不明(---)") : QString::fromUtf16(kClassButtons[k].caption);
}

// Indexed by the "explanation" property, which is the row number 0 to 4 of the settings panel, so
// the order must match settingLabels in the constructor.
const char16_t* const kExplanations[] = {
    u"このメニューを起動するとき、インターネットを利用して、資料を表示する為の最新のデータがあるかをチェックします。この機能を利用するには、インターネットへの接続環境が必要です。",
    u"このメニューを起動するとき、インターネットを利用して、図書館からの連絡を受信します。この機能を利用するには、インターネットへの接続環境が必要です。",
    u"新着図書を表示する最大数を指定します。上限を大きくすると、このメニューの起動に時間がかかる場合があります。",
    u"資料検索で、ヒットする資料の上限を指定します。上限を小さくすると、検索対象からもれる資料が出ますが、上限を大きくすると、ヒットする資料が増えすぎて、目的の本を探しにくくなる場合があります。",
    u"複数の検索語で検索した時の動作を指定します。「一致率順(OR)」を指定すると、検索語が一つでも一致するとヒットデータとして抽出します。「AND検索」を指定すると、指定した検索語が全て一致した場合のみ、抽出データとします。"};

QLabel* Text(const QString& t, QWidget* parent) {
  auto* l = new QLabel(t, parent);
  l->setWordWrap(true);
  return l;
}

}  // namespace

// Widgets are created before FormCreate fills them and before their names are set. The program
// object must outlive the window, which keeps a reference to it.
TMainForm::TMainForm(CKoukai& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kKoukaiCaption);
  resize(980, 600);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* main = new QVBoxLayout(central);
  Ltitle = new QLabel(QStringLiteral("図書館"), central);
  QFont big = Ltitle->font();
  big.setPointSize(big.pointSize() * 2);
  Ltitle->setFont(big);
  main->addWidget(Ltitle);
  main->addWidget(new QLabel(QStringLiteral("ようこそ図書検索ページへ"), central));
  main->addWidget(Text(QStringLiteral("このメニューからは、図書館に新しく入った本の一覧を確認したり、本校の図書館にどんな本があるかを調べることができます。"), central));

  auto* books = new QFrame(central);
  books->setFrameShape(QFrame::StyledPanel);
  auto* bl = new QGridLayout(books);
  bl->addWidget(new QLabel(QStringLiteral("本の分類ごとに新しく入った本を表示します。"), books), 0, 0, 1, 6);
  bl->addWidget(new QLabel(QStringLiteral("ボタンをクリックして下さい。"), books), 1, 0, 1, 6);
  for (int k = 0; k < kClassLists; ++k) {
    BB[k] = new QPushButton(QString::fromUtf16(kClassButtons[k].caption), books);
    ui::SetHint(BB[k], QString::fromUtf16(kClassButtons[k].caption) + QStringLiteral("の新しく入った本を表示します。"));
    // Two text lines take rows 0 and 1, then six buttons go in a row: k = 7 lands in row 3, column
    // 1.
    bl->addWidget(BB[k], 2 + k / 6, k % 6);
    // k is captured by value, so the button keeps its own class index after the loop has moved on.
    connect(BB[k], &QPushButton::clicked, this, [this, k] { BB00Click(k); });
  }
  main->addWidget(books);

  auto* search = new QFrame(central);
  search->setFrameShape(QFrame::StyledPanel);
  auto* sl = new QVBoxLayout(search);
  sl->addWidget(new QLabel(QStringLiteral("図書館の蔵書から本を探します。"), search));
  sl->addWidget(new QLabel(QStringLiteral("検索する言葉を入力して、エンターキーを押して下さい。"), search));
  Ekeyword = new QLineEdit(search);
  ui::SetImeMode(Ekeyword, ui::ImeMode::Hiragana);
  sl->addWidget(Ekeyword);
  sl->addWidget(Text(QStringLiteral("タイトル、著者、出版者、分類番号、本の内容など何でもよい"), search));
  sl->addWidget(Text(QStringLiteral("あまり長い言葉で検索すると失敗します。短い言葉をスペースで句切って入力すると探しやすくなります。"), search));
  sl->addWidget(Text(QStringLiteral("分類番号や出版年は「半角数字」で、その他は「全角文字」で入力します。"), search));
  main->addWidget(search);
  booksPanel_ = books;
  searchPanel_ = search;

  auto* date = new QHBoxLayout;
  date->addWidget(new QLabel(QStringLiteral("現在表示できる情報は、"), central));
  Ldate = new QLabel(QStringLiteral("    年  月  日"), central);
  date->addWidget(Ldate);
  date->addWidget(new QLabel(QStringLiteral("のものです。"), central));
  date->addStretch();
  main->addLayout(date);
  auto* update = new QHBoxLayout;
  update->addWidget(Text(QStringLiteral("最新の情報があるかも知れません。次のボタンをクリックして、新しい情報をダウンロードして下さい。"), central), 1);
  Bdatakousin = new QPushButton(QStringLiteral("データの更新"), central);
  update->addWidget(Bdatakousin);
  main->addLayout(update);

  auto* links = new QHBoxLayout;
  Lmsgari = ui::LinkLabel(QStringLiteral("図書館からのお知らせを表示"), central);
  // Stays hidden until FormCreate loads stored notices or FormActivate receives new ones.
  Lmsgari->hide();
  links->addWidget(Lmsgari);
  links->addStretch();
  Lver = ui::LinkLabel(QStringLiteral("バージョン"), central);
  Lhelp = ui::LinkLabel(QStringLiteral("このメニューの説明"), central);
  Lsettei = ui::LinkLabel(QStringLiteral("動作設定"), central);
  for (QWidget* w : {static_cast<QWidget*>(Lver), static_cast<QWidget*>(Lhelp), static_cast<QWidget*>(Lsettei)})
    links->addWidget(w);
  Bclose = new QPushButton(QStringLiteral("このメニューを終了する"), central);
  links->addWidget(Bclose);
  main->addLayout(links);

  Psettei = new QFrame(central);
  Psettei->setFrameShape(QFrame::Panel);
  Psettei->setMouseTracking(true);
  auto* pl = new QGridLayout(Psettei);
  pl->addWidget(new QLabel(QStringLiteral("このメニューの動作設定"), Psettei), 0, 0, 1, 4);
  Lcloseset = ui::LinkLabel(QStringLiteral("このパネルを閉じる"), Psettei);
  pl->addWidget(Lcloseset, 0, 4);
  const char16_t* const settingLabels[] = {u"※◇起動時に最新公開データを確認する：", u"※◇起動時に図書館からの案内を確認する：",
                                           u"※◇新着データの抽出数(分類毎)：", u"◇検索データの最大抽出数：",
                                           u"◇検索結果の表示モード："};
  const char* const settingNames[] = {"Lchndata", "Lchmsg", "Lnbooknum", "Lkennum", "Lkenmode"};
  // Collects, per settings row, the label and its radio buttons, so that the pointer over any of
  // them brings up the same explanation.
  QList<QList<QWidget*>> hover(5);
  for (int i = 0; i < 5; ++i) {
    auto* l = new QLabel(QString::fromUtf16(settingLabels[i]), Psettei);
    l->setObjectName(QString::fromLatin1(settingNames[i]));
    pl->addWidget(l, 1 + i, 0);
    hover[i] << l;
  }
  // The radio buttons share the parent Psettei, so without a QButtonGroup per row Qt would treat
  // them as one exclusive set and allow a single choice in the whole panel. Row 0 of the grid
  // holds the heading and column 0 the label, hence row + 1 and c starting at 1.
  auto group = [&](int row, const QList<QRadioButton*>& buttons) {
    auto* g = new QButtonGroup(this);
    int c = 1;
    for (QRadioButton* b : buttons) {
      g->addButton(b);
      pl->addWidget(b, row + 1, c++);
      hover[row] << b;
    }
  };
  RBndataNO = new QRadioButton(QStringLiteral("しない"), Psettei);
  RBndataOK = new QRadioButton(QStringLiteral("する"), Psettei);
  group(0, {RBndataNO, RBndataOK});
  RBmsgNO = new QRadioButton(QStringLiteral("しない"), Psettei);
  RBmsgOK = new QRadioButton(QStringLiteral("する"), Psettei);
  group(1, {RBmsgNO, RBmsgOK});
  const char16_t* const news[] = {u"２５冊", u"５０冊", u"１００冊", u"２００冊"};
  const char16_t* const kens[] = {u"１００冊", u"３００冊", u"５００冊", u"１０００冊"};
  for (int i = 0; i < 4; ++i) {
    RBnew[i] = new QRadioButton(QString::fromUtf16(news[i]), Psettei);
    RBken[i] = new QRadioButton(QString::fromUtf16(kens[i]), Psettei);
  }
  group(2, {RBnew[0], RBnew[1], RBnew[2], RBnew[3]});
  group(3, {RBken[0], RBken[1], RBken[2], RBken[3]});
  RBitti = new QRadioButton(QStringLiteral("一致率順(OR検索)"), Psettei);
  RBand = new QRadioButton(QStringLiteral("AND検索"), Psettei);
  RBor = new QRadioButton(QStringLiteral("OR検索"), Psettei);
  group(4, {RBitti, RBand, RBor});
  // Hidden but still a member of the group: a stored mode 2 checks it in ShowChoices, and
  // ReadChoices returns 2 again until another mode is chosen.
  RBor->hide();
  Lndatamukou = new QLabel(QStringLiteral("機能無効"), Psettei);
  Lmsgmukou = new QLabel(QStringLiteral("機能無効"), Psettei);
  for (QLabel* l : {Lndatamukou, Lmsgmukou}) {
    l->setStyleSheet(QStringLiteral("color: red;"));
    l->hide();
  }
  pl->addWidget(Lndatamukou, 1, 3);
  pl->addWidget(Lmsgmukou, 2, 3);
  pl->addWidget(new QLabel(QStringLiteral("※印の項目は、再起動後有効になります。"), Psettei), 6, 0, 1, 3);
  Msetumei = new QPlainTextEdit(Psettei);
  Msetumei->setReadOnly(true);
  pl->addWidget(Msetumei, 7, 0, 1, 5);
  Bsaveset = new QPushButton(QStringLiteral("設定を保存"), Psettei);
  pl->addWidget(Bsaveset, 8, 4);
  // Inserted at the position of the class panel, so the settings appear where the two panels
  // hidden by ShowSettings were.
  main->insertWidget(main->indexOf(books), Psettei, 1);
  main->addStretch(1);
  Psettei->hide();
  for (int i = 0; i < 5; ++i)
    for (QWidget* w : hover[i]) {
      // The row number travels with the widget, and eventFilter uses it as the index into
      // kExplanations.
      w->setProperty("explanation", i);
      w->installEventFilter(this);
    }
  // The panel itself carries no "explanation" property, which makes eventFilter clear the text
  // when the pointer enters it.
  Psettei->installEventFilter(this);

  SyousaiDialog = new TSyousaiDialog(this);
  ItiranDialog = new TItiranDialog(SyousaiDialog, this);
  // title_ is still empty here. The dialog keeps references to it and to the notices and reads
  // them when shown, so FormCreate can set the title later.
  MsgDialog = new TMsgDialog(program_.notices, title_, this);

  connect(Ekeyword, &QLineEdit::returnPressed, this, &TMainForm::EkeywordKeyPress);
  connect(Bdatakousin, &QPushButton::clicked, this, &TMainForm::BdatakousinClick);
  connect(Bclose, &QPushButton::clicked, this, &QWidget::close);
  connect(Lmsgari, &ui::ClickLabel::clicked, this, &TMainForm::LmsgariClick);
  connect(Lsettei, &ui::ClickLabel::clicked, this, &TMainForm::LsetteiClick);
  connect(Lcloseset, &ui::ClickLabel::clicked, this, &TMainForm::LclosesetClick);
  connect(Bsaveset, &QPushButton::clicked, this, &TMainForm::BsavesetClick);
  connect(Lver, &ui::ClickLabel::clicked, this, &TMainForm::LverClick);
  connect(Lhelp, &ui::ClickLabel::clicked, this, &TMainForm::LhelpClick);
  // A choice takes effect at once (the class lists and the start-up checks at the next start).
  for (QRadioButton* b : Psettei->findChildren<QRadioButton*>()) connect(b, &QRadioButton::clicked, this, &TMainForm::ReadChoices);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);

  // Must come after the widgets exist, since it sets texts, disables buttons and checks the stored
  // choices.
  FormCreate();
  LX_NAME_CONTROLS(Ltitle, Ekeyword, Ldate, Bdatakousin, Bclose, Psettei, RBndataNO, RBndataOK, RBmsgNO, RBmsgOK,
                   RBitti, RBand, RBor, Lndatamukou, Lmsgmukou, Msetumei, Bsaveset, SyousaiDialog, ItiranDialog,
                   MsgDialog, Lmsgari, Lver, Lhelp, Lsettei, Lcloseset);
  // Two digits padded with zero: BB00 to BB10.
  for (int k = 0; k < kClassLists; ++k)
    if (BB[k]) BB[k]->setObjectName(QStringLiteral("BB%1").arg(k, 2, 10, QLatin1Char('0')));
  // Named after the count each one chooses.
  const int newCounts[] = {25, 50, 100, 200};
  // Must stay in step with the captions in kens and the order of RBken: index 2 is captioned ５００冊
  // and named RBken500.
  const int capCounts[] = {100, 300, 500, 1000};
  for (int i = 0; i < 4; ++i) {
    RBnew[i]->setObjectName(QStringLiteral("RBnew%1").arg(newCounts[i]));
    RBken[i]->setObjectName(QStringLiteral("RBken%1").arg(capCounts[i]));
  }
}

TMainForm::~TMainForm() = default;

// The order matters: the published settings come first, then this PC's own, then the published
// switches override the latter, and ShowChoices displays the outcome.
void TMainForm::FormCreate() {
  CKoukai& p = program_;
  if (p.workFolder.isEmpty()) p.workFolder = QDir::currentPath();
  if (p.LoadPublishedSettings() == 0) {
    // Without a library name the title is the school name followed by 図書館. If the published
    // settings fail to load, the label's built-in text serves as title.
    title_ = !p.published.libraryName.isEmpty() ? p.published.libraryName : p.published.schoolName + QStringLiteral("図書館");
    Ltitle->setText(title_);
  } else {
    title_ = Ltitle->text();
  }
  LoadViewerSettings(p.workFolder, p.settings);
  // With no records loaded, the label keeps its blank date pattern.
  if (p.LoadWebIndex() > 0) Ldate->setText(DataDateText(p.localDataDate));
  // A published 0 overrides the stored choice: FormActivate then skips the check, and the disabled
  // pair stays on しない, so ReadChoices keeps reading 0. This must follow LoadViewerSettings, or the
  // stored value would win.
  if (p.published.dataUpdate == 0) {
    p.settings.dataCheck = 0;
    RBndataNO->setEnabled(false);
    RBndataOK->setEnabled(false);
    Lndatamukou->show();
  }
  if (p.published.notices != 0) {
    // The link appears only when stored notices load with result 0; an update at start-up can
    // still show it later.
    if (p.LoadNotices() == 0) Lmsgari->show();
  } else {
    p.settings.noticeCheck = 0;
    RBmsgNO->setEnabled(false);
    RBmsgOK->setEnabled(false);
    Lmsgmukou->show();
  }
  ShowChoices();
  // An empty programFile falls back to the path of the running executable.
  MakeDesktopShortcut(p.programFile.isEmpty() ? QCoreApplication::applicationFilePath() : p.programFile, p.workFolder);
}

// newBooksIndex and capIndex must lie in 0 to 3, as they index the button arrays directly.
// setChecked does not emit clicked, so ReadChoices is not triggered halfway while some buttons
// still show old values.
void TMainForm::ShowChoices() {
  const ViewerSettings& s = program_.settings;
  (s.dataCheck == 1 ? RBndataOK : RBndataNO)->setChecked(true);
  (s.noticeCheck == 1 ? RBmsgOK : RBmsgNO)->setChecked(true);
  RBnew[s.newBooksIndex]->setChecked(true);
  RBken[s.capIndex]->setChecked(true);
  (s.mode == 1 ? RBand : s.mode == 2 ? RBor : RBitti)->setChecked(true);
}

// The reverse of ShowChoices, run at a click on a radio button and again before saving. With
// RBken[1] checked, capIndex becomes 1, the choice of 300. A mode that is neither AND nor OR is
// stored as 0.
void TMainForm::ReadChoices() {
  ViewerSettings& s = program_.settings;
  s.dataCheck = RBndataOK->isChecked() ? 1 : 0;
  s.noticeCheck = RBmsgOK->isChecked() ? 1 : 0;
  for (int i = 0; i < 4; ++i) {
    if (RBnew[i]->isChecked()) s.newBooksIndex = i;
    if (RBken[i]->isChecked()) s.capIndex = i;
  }
  s.mode = RBand->isChecked() ? 1 : RBor->isChecked() ? 2 : 0;
}

void TMainForm::FormActivate() {
  // The message boxes below take the activation away and give it back when closed. The flag is set
  // before they open, so the checks run once per window and are not repeated on each return.
  if (activated_) return;
  activated_ = true;
  // A reader types the search first: the cursor waits in the search line, not on the first class button.
  Ekeyword->setFocus();
  CKoukai& p = program_;
  if (p.settings.dataCheck == 1) {
    // The result is 1 after an update and 0 when the data is already current; other values are
    // reported as an error number. The lambda is the announcement shown when newer data is found.
    const int r = UpdateWebIndex(p.http, p.published.baseAddress, p.workFolder, p.localDataDate, [this] {
      ui::ShowMessage(this, QStringLiteral("新しい公開書誌データが見つかりました。\nサーバーから最新の公開書誌データをダウンロードします。\nダウンロードには数分かかる場合があります。"));
    }, p.fetchTimes);
    if (r == 1) {
      ui::ShowMessage(this, kRestartText);
      Restart();
      // This instance is about to close, so the notice check is left to the next start.
      return;
    }
    if (r == 0) ui::ShowMessage(this, QStringLiteral("書誌データの更新状況を確認しました。\n既に最新のデータです。"));
    else ui::ShowMessage(this, QStringLiteral("サーバーから書誌データの最新版がありますが、更新できませんでした！ err=") + QString::number(r));
  }
  // The setting is tested first, so no request for notices goes out when the check is switched
  // off.
  if (p.settings.noticeCheck == 1 &&
      UpdateNotices(p.http, p.published.baseAddress, p.workFolder, p.localNoticeDate, p.notices, p.fetchTimes) == 1) {
    // The date is taken from the notices now held. MsgDialog refers to the same list, so it needs
    // no further call to show them.
    p.localNoticeDate = holdinglists::PublishedDate(p.notices);
    Lmsgari->setText(QStringLiteral("図書館から新しいお知らせがあります。"));
    Lmsgari->show();
  }
}

void TMainForm::Restart() {
  // The new instance reads the new data; when it cannot be started this one ends all the same.
  if (program_.restart) program_.restart();
  // Closing waits for the event loop, so the handler that called Restart returns before the window
  // closes.
  QTimer::singleShot(0, this, &QWidget::close);
}

// Three cases by size: an empty class gives a message with the number to search for, one book
// opens the detail window, and more open the list. value(k) yields an empty list when the class
// has none.
void TMainForm::BB00Click(int k) {
  const QStringList& list = program_.classLists.value(k);
  if (list.isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("新着データに、この分類の本はありません。\n下の検索パネルから分類番号 '") +
                              QString::fromUtf16(kClassButtons[k].code) + QStringLiteral("' で検索して下さい。"));
    return;
  }
  if (list.size() == 1) {
    // The list dialog is not shown here; it only turns the record line into the sorted form that
    // ShowBookDetail takes.
    ItiranDialog->SetSource(list, false);
    ItiranDialog->BuildSortedList(0);
    // If sorting left nothing, value(0) is an empty string, ShowBookDetail returns -1 and no
    // window opens.
    if (SyousaiDialog->ShowBookDetail(ItiranDialog->sorted().value(0)) == 0) SyousaiDialog->exec();
    return;
  }
  const int rows = ItiranDialog->ListNewBooks(list);
  if (rows == 0) return;
  ItiranDialog->Lkeyword->setText(QStringLiteral("新着分類 ") + ListClassText(k));
  ItiranDialog->Lcount->setText(QString::number(rows));
  ItiranDialog->exec();
}

void TMainForm::EkeywordKeyPress() {
  const QString entry = Ekeyword->text();
  const QStringList words = SplitSearchWords(entry);
  // Empties the list dialog first, so the early returns below, for no usable words or no hits, do
  // not leave the previous search in it.
  ItiranDialog->SetSource({}, true);
  ItiranDialog->BuildSortedList(99);
  ItiranDialog->FillGrid(true);
  if (words.isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("検索する言葉を正しく入力して下さい。"));
    return;
  }
  const ViewerSettings& s = program_.settings;
  const SearchResult r = SearchCatalogue(program_.catalogue, words, s.mode, s.SearchCap());
  // Reaching the cap is only announced; the hits found so far are still shown once the message is
  // closed.
  if (r.capped)
    ui::ShowMessage(this, QStringLiteral("検索データが ") + QString::number(s.SearchCap()) +
                              QStringLiteral("件 を超えました。\n検索する言葉を追加して下さい。"));
  if (r.hits == 0) {
    ui::ShowMessage(this, QStringLiteral("対象のデータは見つかりませんでした！"));
    return;
  }
  ItiranDialog->SetSource(r.results, true);
  ItiranDialog->BuildSortedList(99);
  if (r.hits == 1) {
    // A single hit skips the grid. The detail window shows the text as typed, not the split words.
    if (SyousaiDialog->ShowBookDetail(ItiranDialog->sorted().value(0)) != 0) return;
    SyousaiDialog->Lkeyword->setText(entry);
    SyousaiDialog->exec();
    return;
  }
  // The count shown is the number of rows filled in the grid, not r.hits.
  const int rows = ItiranDialog->FillGrid(true);
  if (rows == 0) return;
  ItiranDialog->Lkeyword->setText(entry);
  ItiranDialog->Lcount->setText(QString::number(rows));
  ItiranDialog->exec();
}

// Makes the same update call as at start-up, whatever dataCheck says, and can be repeated. It
// leaves the notices alone.
void TMainForm::BdatakousinClick() {
  CKoukai& p = program_;
  const int r = UpdateWebIndex(p.http, p.published.baseAddress, p.workFolder, p.localDataDate, [this] {
    ui::ShowMessage(this, QStringLiteral("新しい公開書誌データが見つかりました。\nサーバーから最新の公開書誌データをダウンロードします。\nダウンロードには数分かかる場合があります。"));
  }, p.fetchTimes);
  if (r == 1) {
    ui::ShowMessage(this, kRestartText);
    Restart();
  } else if (r == 0) {
    ui::ShowMessage(this, QStringLiteral("既に最新のデータです。"));
  } else {
    ui::ShowMessage(this, QStringLiteral("更新できませんでした！ err=") + QString::number(r));
  }
}

void TMainForm::LmsgariClick() { MsgDialog->show(); }

void TMainForm::ShowSettings(bool shown) {
  booksPanel_->setVisible(!shown);
  searchPanel_->setVisible(!shown);
  Psettei->setVisible(shown);
  if (!shown) {
    Ekeyword->setFocus();
    return;
  }
  // Focus goes to the first button that is both checked and enabled. With data updates switched
  // off by the published settings, the checked RBndataNO is disabled and passed over for the next
  // row. The save button is the fallback.
  for (QRadioButton* b : Psettei->findChildren<QRadioButton*>())
    if (b->isChecked() && b->isEnabled()) {
      b->setFocus();
      return;
    }
  Bsaveset->setFocus();
}

void TMainForm::LsetteiClick() { ShowSettings(true); }

void TMainForm::LclosesetClick() { ShowSettings(false); }

void TMainForm::BsavesetClick() {
  // The buttons are read once more so that the file matches what the panel shows. If saving fails,
  // the choices still hold for this run, and the panel closes either way.
  ReadChoices();
  ui::ShowMessage(this, SaveViewerSettings(program_.workFolder, program_.settings) == 0
                            ? QStringLiteral("更新しました。")
                            : QStringLiteral("保存できませんでした！"));
  ShowSettings(false);
}

void TMainForm::LverClick() { ui::ShowMessage(this, frame::VersionText(KoukaiProgramInfo())); }

void TMainForm::LhelpClick() {
  // The opener is optional; without one the click does nothing.
  if (program_.openAddress) program_.openAddress(KoukaiProgramInfo().manualAddress);
}

// Reacts only to the pointer entering a widget and passes the event on to the base class in every
// case, so the radio buttons still work normally.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) {
    const QVariant k = watched->property("explanation");
    if (k.isValid()) Msetumei->setPlainText(QString::fromUtf16(kExplanations[k.toInt()]));
    else if (watched == Psettei) Msetumei->clear();
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace lx::koukai
