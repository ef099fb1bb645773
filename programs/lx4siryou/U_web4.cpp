/*
 * Builds and runs the dialog that prepares a library's public web data: the published settings,
 * the search index and the notices. The constructor creates the controls, then fills them from the
 * saved files. ShowInfo and PanelInfo, like ShowNotices and PanelNotices, are mirror pairs that
 * carry data between controls and structures, and the save handlers work from those structures.
 * SendFile uploads what was saved before, not unsaved edits, so saving comes first. The index
 * build is handed to the parent dialog, which also holds the flag for a running build.
 */
#include "U_web4.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QVBoxLayout>


#include "U_mokuroku.h"
#include "holdinglists/ListReaders.h"
#include "menus/MakerPages.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/ShellOpen.h"
#include "platform/UrlText.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/Script.h"
#include "ui/WaitCursor.h"

namespace lx::siryou {

using namespace holdinglists;

namespace {

const QString kSaveFailedText = QStringLiteral("保存できませんでした！");
const QString kLoginCaption = QStringLiteral("WEBサーバーへのログイン");

// Puts a control's hint into the hint label while the mouse is over it; leaving the control for the
// background clears it (the background's own hint is empty).
class HintFilter : public QObject {
 public:
  // The control is made the parent, so the filter is deleted together with the control it watches.
  HintFilter(QObject* parent, QLabel* label, QString text) : QObject(parent), label_(label), text_(std::move(text)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Enter) label_->setText(text_);
    // The text is compared first, so that a leave arriving after another control has set its hint
    // does not wipe that one.
    if (e->type() == QEvent::Leave && label_->text() == text_) label_->clear();
    return false;
  }

 private:
  QLabel* label_;
  QString text_;
};

// Adding the body layout moves its widgets under the new frame, so controls created on the dialog
// end up as children of their panel.
QFrame* Panel(QWidget* parent, const QString& title, QLayout* body) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::Panel);
  auto* v = new QVBoxLayout(f);
  v->addWidget(new QLabel(title, f));
  v->addLayout(body);
  return f;
}

}  // namespace

// The HTTP session is created once here and deleted in the destructor, so the sends of one dialog
// share it.
TWeb4Dialog::TWeb4Dialog(CSiryou& program, TMokurokuDialog& mokuroku)
    : QDialog(&mokuroku), program_(program), mokuroku_(mokuroku), web_(new platform::HttpSession) {
  setWindowTitle(kWeb4Caption);
  setModal(true);
  BuildControls();
  // The files of an earlier run, when there are any; the start values otherwise.
  KoukaiInfo info;
  // ShowInfo runs whatever this load returns, while the notices are shown on success alone;
  // otherwise the texts set in BuildControls stay in place.
  LoadKoukaiinfo(info);
  ShowInfo(info);
  Osirase notices;
  if (LoadOsirase(notices) == 0) ShowNotices(notices);
}

TWeb4Dialog::~TWeb4Dialog() { delete web_; }

// Lhint must exist before the first call, since the filter keeps the pointer to it.
void TWeb4Dialog::Hint(QWidget* control, const QString& text) {
  control->installEventFilter(new HintFilter(control, Lhint, text));
}

// The panel is created outside the dialog's layout, hidden and with a filled background, so that
// it can later cover the whole window. Panel and close link go back through the reference
// parameters; connecting the link is left to the caller.
void TWeb4Dialog::BuildExplanation(QFrame*& panel, const QString& title, const QString& text,
                                   ui::ClickLabel*& close) {
  panel = new QFrame(this);
  panel->setFrameShape(QFrame::Panel);
  panel->setAutoFillBackground(true);
  auto* v = new QVBoxLayout(panel);
  v->addWidget(new QLabel(title, panel));
  auto* body = new QLabel(text, panel);
  body->setWordWrap(true);
  v->addWidget(body, 1);
  close = new ui::ClickLabel(QStringLiteral("このパネルを閉じる"), panel);
  close->setLinkStyle();
  v->addWidget(close);
  panel->hide();
}

// Shows one explanation and hides the other; null hides both. The panel is sized to the window at
// each showing, and raise puts it above the controls that would otherwise be drawn over it.
void TWeb4Dialog::ShowExplanation(QFrame* panel) {
  for (QFrame* p : {Pweb3, Pweb4}) p->setVisible(p == panel);
  if (!panel) return;
  panel->setGeometry(rect());
  panel->raise();
}

// The panels are in no layout, so they follow the window's size only through this handler.
void TWeb4Dialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  for (QFrame* p : {Pweb3, Pweb4}) p->setGeometry(rect());
}

// Lhint is created first because the hints need it, though it joins the layout last. The other
// methods assume that this has run, since it sets the control pointers they use.
void TWeb4Dialog::BuildControls() {
  auto* v = new QVBoxLayout(this);
  Lhint = new QLabel(this);
  Lhint->setWordWrap(true);
  Lhint->setAutoFillBackground(true);
  Lhint->setStyleSheet(QStringLiteral("color: blue; background-color: rgb(235, 254, 231);"));
  Lhint->setMinimumHeight(36);

  auto* addressRow = new QHBoxLayout;
  Ekoukaiurl = new QLineEdit(kUnsetText, this);
  addressRow->addWidget(Ekoukaiurl);
  Panel4 = Panel(this, QStringLiteral("◆Web公開サーバーアドレス"), addressRow);
  v->addWidget(Panel4);

  auto* settings = new QGridLayout;
  Eschlname = new QLineEdit(kUnsetText, this);
  Elibname = new QLineEdit(kUnsetText, this);
  auto* schoolLabel = new QLabel(QStringLiteral("◇学校名："), this);
  auto* libraryLabel = new QLabel(QStringLiteral("◇図書館名："), this);
  settings->addWidget(schoolLabel, 0, 0);
  settings->addWidget(Eschlname, 0, 1, 1, 2);
  settings->addWidget(libraryLabel, 1, 0);
  settings->addWidget(Elibname, 1, 1, 1, 2);
  auto* dataLabel = new QLabel(QStringLiteral("◇公開データの自動取得："), this);
  auto* msgLabel = new QLabel(QStringLiteral("◇お知らせの自動取得："), this);
  // Radio buttons with the same parent exclude each other by default; separate groups keep the
  // data choice and the notice choice independent.
  auto* dataGroup = new QButtonGroup(this);
  auto* msgGroup = new QButtonGroup(this);
  RBdataNO = new QRadioButton(QStringLiteral("無効"), this);
  RBdataOK = new QRadioButton(QStringLiteral("有効"), this);
  RBmsgNO = new QRadioButton(QStringLiteral("無効"), this);
  RBmsgOK = new QRadioButton(QStringLiteral("有効"), this);
  dataGroup->addButton(RBdataNO);
  dataGroup->addButton(RBdataOK);
  msgGroup->addButton(RBmsgNO);
  msgGroup->addButton(RBmsgOK);
  RBdataNO->setChecked(true);
  RBmsgNO->setChecked(true);
  settings->addWidget(dataLabel, 2, 0);
  settings->addWidget(RBdataNO, 2, 1);
  settings->addWidget(RBdataOK, 2, 2);
  settings->addWidget(msgLabel, 3, 0);
  settings->addWidget(RBmsgNO, 3, 1);
  settings->addWidget(RBmsgOK, 3, 2);
  Panel3 = Panel(this, QStringLiteral("◆Web公開設定データ"), settings);
  v->addWidget(Panel3);

  auto* sizes = new QHBoxLayout;
  auto* sizeGroup = new QButtonGroup(this);
  RBindex5000 = new QRadioButton(QStringLiteral("５０００冊"), this);
  RBindex10000 = new QRadioButton(QStringLiteral("1万冊"), this);
  RBindex15000 = new QRadioButton(QStringLiteral("１５０００冊"), this);
  RBindex20000 = new QRadioButton(QStringLiteral("２００００冊"), this);
  RBindex30000 = new QRadioButton(QStringLiteral("３００００冊"), this);
  RBindexall = new QRadioButton(QStringLiteral("全て"), this);
  for (QRadioButton* b : {RBindex5000, RBindex10000, RBindex15000, RBindex20000, RBindex30000, RBindexall}) {
    sizeGroup->addButton(b);
    sizes->addWidget(b);
  }
  // 10000 is also the size that PanelInfo and ShowInfo fall back on, so the three places have to
  // change together.
  RBindex10000->setChecked(true);
  Panel2 = Panel(this, QStringLiteral("◆Web公開書誌データ"), sizes);
  v->addWidget(Panel2);

  auto* notices = new QGridLayout;
  Emsg1title = new QLineEdit(QStringLiteral("開館日の案内"), this);
  Emsg2title = new QLineEdit(QStringLiteral("イベント案内"), this);
  Emsg3title = new QLineEdit(QStringLiteral("図書館の利用について"), this);
  Mmsg1 = new QPlainTextEdit(QStringLiteral("お知らせ１"), this);
  Mmsg2 = new QPlainTextEdit(QStringLiteral("お知らせ２"), this);
  Mmsg3 = new QPlainTextEdit(QStringLiteral("お知らせ３"), this);
  QLineEdit* titles[] = {Emsg1title, Emsg2title, Emsg3title};
  QPlainTextEdit* texts[] = {Mmsg1, Mmsg2, Mmsg3};
  const QString noticeHints[] = {
      QStringLiteral("一般利用者へのお知らせを入力します。お知らせ１の初期設定は、開館案内ですが、任意に変更して下さい。"),
      QStringLiteral("一般利用者へのお知らせを入力します。お知らせ２の初期設定は、イベント案内ですが、任意に変更して下さい。"),
      QStringLiteral("一般利用者へのお知らせを入力します。お知らせ３の初期設定は、利用案内ですが、任意に変更して下さい。")};
  for (int k = 0; k < 3; ++k) {
    // 0xFF11 is the full-width digit one, so k from 0 to 2 gives the labels １ to ３. Each notice
    // takes two grid rows, 2k for the title and 2k+1 for the text; the third ends at row 5 and the
    // date follows in row 6.
    notices->addWidget(new QLabel(QStringLiteral("お知らせ%1：").arg(QChar(0xFF11 + k)), this), 2 * k, 0);
    notices->addWidget(titles[k], 2 * k, 1);
    texts[k]->setMaximumHeight(48);
    notices->addWidget(texts[k], 2 * k + 1, 1);
  }
  notices->addWidget(new QLabel(QStringLiteral("発行日"), this), 6, 0);
  Losirasedate = new QLabel(this);
  notices->addWidget(Losirasedate, 6, 1);
  Panel7 = Panel(this, QStringLiteral("◆Web公開設「お知らせ」"), notices);
  v->addWidget(Panel7);

  auto* nbooks = new QHBoxLayout;
  auto* nbookGroup = new QButtonGroup(this);
  RBnbook50 = new QRadioButton(QStringLiteral("５０冊"), this);
  RBnbook100 = new QRadioButton(QStringLiteral("１００冊"), this);
  RBnbook200 = new QRadioButton(QStringLiteral("２００冊"), this);
  for (QRadioButton* b : {RBnbook50, RBnbook100, RBnbook200}) {
    nbookGroup->addButton(b);
    nbooks->addWidget(b);
  }
  RBnbook100->setChecked(true);
  Bnbook = new QPushButton(QStringLiteral("新着データファイル作成"), this);
  Bsendnbook = new QPushButton(QStringLiteral("新着データファイル送信"), this);
  nbooks->addWidget(Bnbook);
  nbooks->addWidget(Bsendnbook);
  Pnbook = Panel(this, QString(), nbooks);
  // Though the panel is hidden, its radio buttons still carry nbookCount from ShowInfo to
  // PanelInfo, so a loaded 50 or 200 is kept when the settings are saved again.
  Pnbook->hide();
  v->addWidget(Pnbook);

  auto* buttons = new QGridLayout;
  Bsave = new QPushButton(QStringLiteral("設定を一括保存"), this);
  Bkoukai = new QPushButton(QStringLiteral("公開設定データファイル作成・更新"), this);
  Bsendkoukai = new QPushButton(QStringLiteral("公開設定データファイル送信"), this);
  Bindex = new QPushButton(QStringLiteral("検索データファイル作成"), this);
  Bsendindex = new QPushButton(QStringLiteral("検索データファイル送信"), this);
  Bsavemsg = new QPushButton(QStringLiteral("お知らせ作成・更新"), this);
  Bsendmsg = new QPushButton(QStringLiteral("お知らせファイル送信"), this);
  BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  buttons->addWidget(Bsave, 0, 0);
  buttons->addWidget(Bkoukai, 0, 1);
  buttons->addWidget(Bsendkoukai, 0, 2);
  buttons->addWidget(Bindex, 1, 1);
  buttons->addWidget(Bsendindex, 1, 2);
  buttons->addWidget(Bsavemsg, 2, 1);
  buttons->addWidget(Bsendmsg, 2, 2);
  buttons->addWidget(BBclose, 2, 0);
  v->addLayout(buttons);

  Pindex = new QFrame(this);
  Pindex->setFrameShape(QFrame::Panel);
  auto* progress = new QHBoxLayout(Pindex);
  Lindexexp = new QLabel(kBuildingText, Pindex);
  PBindex = new QProgressBar(Pindex);
  Ldtcount = new QLabel(Pindex);
  progress->addWidget(Lindexexp);
  progress->addWidget(PBindex, 1);
  progress->addWidget(Ldtcount);
  Pindex->hide();
  v->addWidget(Pindex);

  auto* links = new QHBoxLayout;
  Label65 = new ui::ClickLabel(QStringLiteral("V4形式での公開の説明はこちら"), this);
  Label18 = new ui::ClickLabel(QStringLiteral("V３形式での公開の説明はこちら"), this);
  Label65->setLinkStyle();
  Label18->setLinkStyle();
  links->addWidget(Label65);
  links->addWidget(Label18);
  v->addLayout(links);
  BuildExplanation(
      Pweb3, QStringLiteral("◆Ｖ３形式のＷｅｂ公開について"),
      QStringLiteral("Ｖ３形式では、ＷＥＢページで新着図書と図書の検索を公開します。\n"
                     "１．「公開用WEBページファイル作成」で新着図書ページと検索ページを作り、画像と一緒に保存します。\n"
                     "２．蔵書目録のメニューから、新着データ tosyo.txt と検索データ index.txt を作ります。\n"
                     "３．ページと画像とデータファイルを、WEBサーバーの一つのフォルダーにアップロードします。\n"
                     "データの更新日が変わった時はページを、データを更新する度にデータファイルを、アップロードし直して下さい。"),
      Label30);
  BuildExplanation(
      Pweb4, QStringLiteral("◆Ｖ４形式のＷｅｂ公開について"),
      QStringLiteral("Ｖ４形式では、閲覧プログラムで蔵書を公開します。\n"
                     "１．学校のホームページに、閲覧プログラムのダウンロードへのリンクと、公開データへのリンクを作ります。\n"
                     "２．このウィンドウで公開設定データと検索データを作り、データのリンク先にアップロードします。\n"
                     "３．検索データは、時々作り直してアップロードして下さい。\n"
                     "利用者はデータと閲覧プログラムを一つのフォルダーにダウンロードして閲覧プログラムを起動します。"
                     "初めての起動でデスクトップに「図書館書誌検索」のアイコンが作られます。"),
      Lcloseweb4P);
  Label13 = new ui::ClickLabel(QStringLiteral("閲覧プログラムのダウンロードページを開く"), Pweb4);
  Label13->setLinkStyle();
  Pweb4->layout()->addWidget(Label13);
  v->addWidget(Lhint);

  // Hints: the background and the panels clear it.
  Hint(this, QString());
  for (QWidget* w : {static_cast<QWidget*>(Panel2), static_cast<QWidget*>(Panel3), static_cast<QWidget*>(Panel7)})
    Hint(w, QString());
  Hint(Bsave, QStringLiteral("表示されている全ての設定情報を一括して保存します。（サーバ0への送信は行われません。）"));
  Hint(Bkoukai, QStringLiteral("現在の設定情報を、場所を指定して保存すると共に、既定の情報として保存します。"));
  Hint(Bindex, QStringLiteral("検索用データを作成し、場所を指定して保存するとともに、既定の情報として保存します。"));
  Hint(Bsendindex, QStringLiteral("検索用データを作成し、WEBサーバーに送信します。"));
  Hint(Panel4, QStringLiteral("公開用データをアップロードするWEBサーバーのアドレスを指定します。学校のネットワークの設定によって"
                              "は、送信できない場合があります。"));
  // The casts give the braced list one element type; from a line edit pointer and a label pointer
  // the compiler could not deduce one.
  for (QWidget* w : {static_cast<QWidget*>(Eschlname), static_cast<QWidget*>(schoolLabel)})
    Hint(w, QStringLiteral("一般利用者の閲覧画面に表示する学校名を設定します。"));
  for (QWidget* w : {static_cast<QWidget*>(Elibname), static_cast<QWidget*>(libraryLabel)})
    Hint(w, QStringLiteral("一般利用者の閲覧画面に表示する図書館名を設定します。"));
  Hint(Bsendkoukai, QStringLiteral("公開設定ファイルを、WEBサーバーに送信します。"));
  for (QWidget* w : {static_cast<QWidget*>(RBdataNO), static_cast<QWidget*>(RBdataOK), static_cast<QWidget*>(dataLabel)})
    Hint(w, QStringLiteral("公開メニューを起動時に、サーバーにアクセスして公開データを自動更新するかどうかを指定します。データの"
                           "更新が滞る場合は、「無効」にしておくといいでしょう。"));
  for (QWidget* w : {static_cast<QWidget*>(RBmsgNO), static_cast<QWidget*>(msgLabel)})
    Hint(w, QStringLiteral("公開メニューを起動時に、サーバーにアクセスして「お知らせ」を受信するかを設定します。「お知らせ」を公"
                           "開しない場合は「無効」に設定します。"));
  for (int k = 0; k < 3; ++k) {
    Hint(titles[k], noticeHints[k]);
    Hint(texts[k], noticeHints[k]);
  }
  Hint(Bsavemsg, QStringLiteral("「お知らせ」ファイルを、場所を指定して保存すると共に、既定の情報として保存します。"));
  Hint(Bsendmsg, QStringLiteral("「お知らせ」ファイルを、WEBサーバーに送信します。"));

  connect(Bsave, &QPushButton::clicked, this, &TWeb4Dialog::BsaveClick);
  connect(Bkoukai, &QPushButton::clicked, this, &TWeb4Dialog::BkoukaiClick);
  connect(Bindex, &QPushButton::clicked, this, &TWeb4Dialog::BindexClick);
  connect(Bsavemsg, &QPushButton::clicked, this, &TWeb4Dialog::BsavemsgClick);
  connect(Bsendkoukai, &QPushButton::clicked, this, [this] { SendFile(kPublishedSettingsName); });
  connect(Bsendindex, &QPushButton::clicked, this, [this] { SendFile(kWebIndexName); });
  connect(Bsendmsg, &QPushButton::clicked, this, [this] { SendFile(kNoticesName); });
  connect(BBclose, &QPushButton::clicked, this, &QDialog::accept);
  connect(Label13, &ui::ClickLabel::clicked, this, &TWeb4Dialog::Label13Click);
  connect(Label65, &ui::ClickLabel::clicked, this, [this] { ShowExplanation(Pweb4); });
  connect(Label18, &ui::ClickLabel::clicked, this, [this] { ShowExplanation(Pweb3); });
  connect(Label30, &ui::ClickLabel::clicked, this, &TWeb4Dialog::Lcloseweb4PClick);
  connect(Lcloseweb4P, &ui::ClickLabel::clicked, this, &TWeb4Dialog::Lcloseweb4PClick);
  LX_NAME_CONTROLS(Lhint, Ekoukaiurl, Eschlname, Elibname, RBdataNO, RBdataOK, RBmsgNO, RBmsgOK, RBindex5000,
                   RBindex10000, RBindex15000, RBindex20000, RBindex30000, RBindexall, Emsg1title, Emsg2title,
                   Emsg3title, Mmsg1, Mmsg2, Mmsg3, Losirasedate, RBnbook50, RBnbook100, RBnbook200, Bnbook,
                   Bsendnbook, Bsave, Bkoukai, Bsendkoukai, Bindex, Bsendindex, Bsavemsg, Bsendmsg, BBclose, Pindex,
                   Lindexexp, PBindex, Ldtcount, Label65, Label18, Label13, Label30, Lcloseweb4P);
}

// Collects the settings from the controls as they stand, saved or not. An index size of 0 stands
// for all books; when none of the tested buttons is checked, the results are 100 and 10000, the
// same defaults as in BuildControls.
KoukaiInfo TWeb4Dialog::PanelInfo() const {
  KoukaiInfo info;
  info.address = Ekoukaiurl->text();
  info.nbookCount = RBnbook50->isChecked() ? 50 : RBnbook200->isChecked() ? 200 : 100;
  info.indexSize = RBindex5000->isChecked()    ? 5000
                   : RBindex15000->isChecked() ? 15000
                   : RBindex20000->isChecked() ? 20000
                   : RBindex30000->isChecked() ? 30000
                   : RBindexall->isChecked()   ? 0
                                               : 10000;
  info.schoolName = Eschlname->text();
  info.libraryName = Elibname->text();
  info.dataFetch = RBdataOK->isChecked();
  info.noticeFetch = RBmsgOK->isChecked();
  return info;
}

// The reverse of PanelInfo. A value without a button of its own selects the default one: a book
// count of 75 checks RBnbook100, and the next PanelInfo then returns 100. Checking one button
// clears the others of its group.
void TWeb4Dialog::ShowInfo(const KoukaiInfo& info) {
  Ekoukaiurl->setText(info.address);
  (info.nbookCount == 50 ? RBnbook50 : info.nbookCount == 200 ? RBnbook200 : RBnbook100)->setChecked(true);
  (info.indexSize == 5000    ? RBindex5000
   : info.indexSize == 15000 ? RBindex15000
   : info.indexSize == 20000 ? RBindex20000
   : info.indexSize == 30000 ? RBindex30000
   : info.indexSize == 0     ? RBindexall
                             : RBindex10000)
      ->setChecked(true);
  Eschlname->setText(info.schoolName);
  Elibname->setText(info.libraryName);
  (info.dataFetch ? RBdataOK : RBdataNO)->setChecked(true);
  (info.noticeFetch ? RBmsgOK : RBmsgNO)->setChecked(true);
}

Osirase TWeb4Dialog::PanelNotices() const {
  Osirase n;
  n.date = Losirasedate->text();
  const QLineEdit* titles[] = {Emsg1title, Emsg2title, Emsg3title};
  const QPlainTextEdit* texts[] = {Mmsg1, Mmsg2, Mmsg3};
  for (int k = 0; k < 3; ++k) {
    // The memo's lines as CR LF text, as the notices file keeps them.
    n.notices[k] = {titles[k]->text(), texts[k]->toPlainText().replace(u'\n', QStringLiteral("\r\n"))};
  }
  return n;
}

void TWeb4Dialog::ShowNotices(const Osirase& n) {
  Losirasedate->setText(n.date);
  QLineEdit* titles[] = {Emsg1title, Emsg2title, Emsg3title};
  QPlainTextEdit* texts[] = {Mmsg1, Mmsg2, Mmsg3};
  for (int k = 0; k < 3; ++k) {
    titles[k]->setText(n.notices[k].title);
    // replace works in place, so a copy is changed and n stays as it was. The editor works with
    // bare line feeds; PanelNotices puts the carriage returns back.
    QString text = n.notices[k].text;
    texts[k]->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  }
}

// 3 and 4 open straight on an explanation, 0 on the settings. explanationOnly has to be set before
// exec, which returns only after the dialog has ended, because the close link reads the flag in
// between.
int TWeb4Dialog::ShowFor(int explanation) {
  explanationOnly = explanation != 0;
  ShowExplanation(explanation == 3 ? Pweb3 : explanation == 4 ? Pweb4 : nullptr);
  return exec();
}

// Stores the settings without sending anything; the notices are not part of it and have their own
// button.
void TWeb4Dialog::BsaveClick() {
  ui::ShowMessage(this, SaveKoukaiinfo(PanelInfo()) == 0 ? QStringLiteral("設定データを保存しました。")
                                                         : QStringLiteral("設定データの保存に失敗しました！"));
}

void TWeb4Dialog::BkoukaiClick() {
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("テキストファイル|*.txt");
  o.defaultExt = QStringLiteral("txt");
  o.fileName = kPublishedSettingsName;
  ui::ShowMessage(this, QStringLiteral("ファイル名 koukaiinfo.txt は変更してはいけません！"));
  const ui::FileChoice choice = ui::SaveFileDialog(this, o);
  if (!choice.ok) return;
  // -2 means that the chosen file was written but the program's own settings were not saved, so
  // the message reports both. Any other non-zero result is reported as a failed save.
  const int rc = PublishKoukaiinfo(PanelInfo(), choice.path);
  if (rc == 0) ui::ShowMessage(this, choice.path + QStringLiteral(" に保存しました。"));
  else if (rc == -2)
    ui::ShowMessage(this, choice.path + QStringLiteral(" に保存しました。\n設定データの保存に失敗しました！"));
  else ui::ShowMessage(this, kSaveFailedText);
}

void TWeb4Dialog::BsavemsgClick() {
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("テキストファイル|*.txt");
  o.defaultExt = QStringLiteral("txt");
  o.fileName = kNoticesName;
  ui::ShowMessage(this, QStringLiteral("ファイル名 osirase.txt は変更してはいけません！"));
  const ui::FileChoice choice = ui::SaveFileDialog(this, o);
  if (!choice.ok) return;
  const int rc = SaveOsirase(PanelNotices(), choice.path);
  // Only -1 ends here. With -2 the chosen file exists and just the standing copy failed, so the
  // method goes on and adds a second line to the message.
  if (rc == -1) {
    ui::ShowMessage(this, kSaveFailedText);
    return;
  }
  Osirase saved;
  // The date label is read back from the file just written, so that it shows what was stored; if
  // the reading fails, the old date stays.
  if (LoadOsirase(saved, choice.path) == 0) Losirasedate->setText(saved.date);
  ui::ShowMessage(this, choice.path + QStringLiteral(" に保存しました。") +
                            (rc == -2 ? QStringLiteral("\n") + WebInfoPath(kNoticesName) + QStringLiteral(" に保存できませんでした！")
                                      : QString()));
}

void TWeb4Dialog::BindexClick() {
  if (mokuroku_.publishing) return;  // a build is running
  const KoukaiInfo info = PanelInfo();
  // Size 0, the choice of all books, becomes a ceiling of 50000.
  const int size = info.indexSize == 0 ? 50000 : info.indexSize;
  ui::ShowMessage(this, QString::number(size));
  QList<int> files;
  // A negative result is an error code and is shown as it is. The same call fills files, which the
  // writer below needs.
  const int used = CountUsedPlaces(&files);
  if (used < 0) {
    ui::ShowMessage(this, QStringLiteral("蔵書エントリーファイルが見つかりません！ err=") + QString::number(used));
    return;
  }
  // With 7200 places in use and a size of 10000 the limit is 7200; with 26000 in use it is 10000.
  // It serves both as the bar's maximum and as the writer's limit.
  const int limit = used < size ? used : size;
  // The flag lives in the parent dialog, so it can be seen outside this one. It is set before the
  // build is handed over, and this method does not clear it.
  mokuroku_.publishing = true;
  setEnabled(false);
  Lindexexp->setText(kBuildingText);
  PBindex->setRange(0, limit);
  PBindex->setValue(0);
  Pindex->show();
  // repaint draws at once without waiting for the event loop, so the progress strip is visible
  // before the build begins.
  Pindex->repaint();
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("テキストファイル|*.txt");
  o.defaultExt = QStringLiteral("txt");
  o.fileName = kWebIndexName;
  // The writer holds its own copies of limit and files and reports through progress alone. The
  // last callback is what undoes the setEnabled(false) above, so the dialog stays locked until it
  // is called.
  mokuroku_.BuildPublished({this, Pindex, Lindexexp, Ldtcount, PBindex}, kWebIndexName, o,
                           [limit, files](QStringList& lines, const PublishProgress& progress) {
                             return WriteWebindex(limit, files, lines, progress);
                           },
                           [this] { setEnabled(true); });
}

// Takes the login from the askLogin hook when one is set, then from a scripted line, and asks the
// user only when neither applies. false means cancelled; on the script and user paths login is
// then unchanged.
bool TWeb4Dialog::AskLogin(UploadLogin& login) {
  if (askLogin) return askLogin(login);
  const QString text = QStringLiteral("WEBサーバーのユーザー名とパスワードを入力して下さい。\n（ログインが要らない時は空のまま）");
  const ui::ScriptedLine scripted = ui::TakeScriptedLine();
  if (scripted.source != ui::AnswerSource::User) {
    // A script that supplies no line counts as Cancel, as does that word in upper or lower case.
    // The log receives OK or Cancel and not the line itself.
    const bool cancel = !scripted.taken || scripted.line.compare(QStringLiteral("Cancel"), Qt::CaseInsensitive) == 0;
    ui::LogShown(kLoginCaption, text, cancel ? QStringLiteral("Cancel") : QStringLiteral("OK"), !scripted.taken);
    if (cancel) return false;
    // The user name runs to the first tab and the password is everything after it, further tabs
    // included; a line without a tab gives an empty password.
    login = {scripted.line.section(u'\t', 0, 0), scripted.line.section(u'\t', 1)};
    return true;
  }
  QDialog box(this);
  box.setWindowTitle(kLoginCaption);
  auto* form = new QFormLayout(&box);
  form->addRow(new QLabel(text, &box));
  auto* user = new QLineEdit(&box);
  user->setObjectName(QStringLiteral("Euser"));
  auto* password = new QLineEdit(&box);
  password->setObjectName(QStringLiteral("Epassword"));
  password->setEchoMode(QLineEdit::Password);
  form->addRow(QStringLiteral("ユーザー名："), user);
  form->addRow(QStringLiteral("パスワード："), password);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
  if (box.exec() != QDialog::Accepted) return false;
  login = {user->text(), password->text()};
  return true;
}

// Returns 0 when sent, -1 for no connection, -2 for no file, -3 for a rejected address, -4 for a
// cancelled login, -5 for a timeout, -401 for a refused login and otherwise the negative HTTP
// status. Each outcome but the cancelled login shows a message.
int TWeb4Dialog::SendFile(const QString& name) {
  // The address is checked before anything is read or asked, so a rejected one does not lead to a
  // login prompt.
  const QString address = Ekoukaiurl->text().trimmed();
  if (!platform::IsWebAddress(address)) {
    ui::ShowMessage(this, QStringLiteral("WEBサーバーのアドレスが正しくありません！\nhttp:// または https:// で始まるアドレスを"
                                         "設定して下さい。"));
    return -3;
  }
  // The upload carries the login: never in the clear.
  if (!platform::LoginTransportSafe(address)) {
    ui::ShowMessage(this, kLoginNeedsHttpsText);
    return -3;
  }
  QByteArray body;
  bool found = false;
  // The settings are encoded anew from the saved values, while the other files go out byte for
  // byte as stored. Edits not yet saved are therefore not sent, although the address itself comes
  // from the panel.
  if (name == kPublishedSettingsName) {
    KoukaiInfo info;
    found = LoadKoukaiinfo(info) == 0;
    if (found) body = platform::EncodeLines(PublishedKoukaiInfoLines(info));
  } else {
    found = platform::ReadWholeFile(platform::MapPath(WebInfoPath(name)), body);
  }
  if (!found) {
    ui::ShowMessage(this, QStringLiteral("送信する %1 がありません。\n先にファイルを作成して下さい。").arg(name));
    return -2;
  }
  // The login is asked for once and kept in memory for later sends of this dialog, an empty one
  // too. A cancel leaves loginHeld_ false, so the next send asks again.
  if (!loginHeld_) {
    if (!AskLogin(login_)) return -4;
    loginHeld_ = true;
  }
  platform::HttpResponse r;
  {
    // The inner block ends the wait cursor before one of the message boxes below appears.
    ui::WaitCursor wait;
    // The name is appended without a separator, so a folder address has to end in a slash.
    r = web_->Put({.url = address + name, .body = body, .contentType = "text/plain; charset=Shift_JIS",
                   .user = login_.user, .password = login_.password, .timeoutMs = uploadTimeoutMs});
  }
  if (platform::HttpAccepted(r)) {
    ui::ShowMessage(this, name + QStringLiteral(" を送信しました。"));
    return 0;
  }
  // The status is looked at only when the exchange itself succeeded. 403 is treated like 401 and
  // also returns -401.
  if (r.result == platform::kHttpOk && (r.status == 401 || r.status == 403)) {
    // The login was refused: forget it, so the next send asks again.
    loginHeld_ = false;
    login_ = {};
    ui::ShowMessage(this, QStringLiteral("WEBサーバーにログインできませんでした！\n%1 を送信できませんでした！").arg(name));
    return -401;
  }
  // The timeout has to be tested before the general failure, as it too is a result other than
  // kHttpOk.
  if (r.result == platform::kHttpTimedOut) {
    ui::ShowMessage(this, QStringLiteral("WEBサーバーが応答しません。\n%1 を送信できませんでした！").arg(name));
    return -5;
  }
  if (r.result != platform::kHttpOk) {
    ui::ShowMessage(this, QStringLiteral("WEBサーバーに接続できませんでした。\n%1 を送信できませんでした！").arg(name));
    return -1;
  }
  // Reached when the server answered with a status that is neither accepted nor a refused login:
  // 404 returns -404.
  ui::ShowMessage(this, QStringLiteral("%1 を送信できませんでした！ err=%2").arg(name).arg(r.status));
  return -r.status;
}

void TWeb4Dialog::Label13Click() { platform::OpenAddress(menus::MakerFileAddress(QStringLiteral("lx4koukai.exe"))); }

// Closing an explanation uncovers the settings again, unless ShowFor opened the dialog just for
// the explanation; then the dialog ends as well. The flag is cleared before that, so it does not
// carry over.
void TWeb4Dialog::Lcloseweb4PClick() {
  ShowExplanation(nullptr);
  if (explanationOnly) {
    explanationOnly = false;
    accept();
  }
}

}  // namespace lx::siryou
