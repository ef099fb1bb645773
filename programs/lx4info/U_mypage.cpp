/*
 * Lets a logged-in pupil read and edit the own reading records, memos, nickname and password.
 * SetPage takes a copy of the page before the dialog is shown; the handlers then change that copy
 * in memory, and SavePage hands it to the kiosk back end. The list on screen and the records of
 * the copy run in parallel, row for row, so a handler that changes one has to change the other.
 * Side panels share one column and are swapped by an event filter that watches them being shown
 * and hidden. Closing asks about pending changes where mypageChanged_ is set, then empties the
 * copy for the next pupil.
 */
#include "U_mypage.h"

#include <tuple>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "ui/FileDialog.h"
#include "ui/Hints.h"
#include "ui/MessageBox.h"

namespace lx::info {

namespace {

// The parent owns the button, so callers may drop the pointer. The rectangle is in the parent's
// coordinates, which matters for buttons inside a panel.
QPushButton* Button(QWidget* parent, const QString& name, const QString& text, const QRect& at) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(at);
  return b;
}

}  // namespace

// Places the widgets at fixed positions and wires them up. Padd, Pmemo, Pnickname and Ppass all
// start at (390, 66), so they would cover one another if shown together; PanelInColumn keeps them
// apart. A new panel for this spot also needs the event filter and a place in that method's lists.
TMypageDialog::TMypageDialog(CInfo& program, QWidget* parent) : QDialog(parent), program_(program) {
  setObjectName(QStringLiteral("TMypageDialog"));
  setWindowTitle(QStringLiteral("マイページ"));
  resize(776, 518);
  Lusername = new QLabel(this);
  Lusername->setObjectName(QStringLiteral("Lusername"));
  Lusername->setGeometry(10, 8, 460, 30);
  auto* idCaption = new QLabel(QStringLiteral("ＩＤ："), this);
  idCaption->setGeometry(10, 40, 50, 24);
  Lid = new QLabel(this);
  Lid->setObjectName(QStringLiteral("Lid"));
  Lid->setGeometry(60, 40, 140, 24);
  auto* userCaption = new QLabel(QStringLiteral("アカウント："), this);
  userCaption->setGeometry(210, 40, 100, 24);
  Luser = new QLabel(this);
  Luser->setObjectName(QStringLiteral("Luser"));
  Luser->setGeometry(310, 40, 170, 24);
  // These three labels are never laid out or shown here; they carry the number, date and
  // registration number of a record as text. The loop runs over the addresses of the members so
  // that it can assign them.
  for (QLabel** l : {&Lnum, &Ldate, &Lznum}) {
    *l = new QLabel(this);
    (*l)->hide();
  }
  Lnum->setObjectName(QStringLiteral("Lnum"));
  Ldate->setObjectName(QStringLiteral("Ldate"));
  Lznum->setObjectName(QStringLiteral("Lznum"));
  auto* listCaption = new QLabel(QStringLiteral("読書の記録（リスト）："), this);
  listCaption->setGeometry(10, 66, 300, 22);
  LBkiroku = new QListWidget(this);
  LBkiroku->setObjectName(QStringLiteral("LBkiroku"));
  LBkiroku->setGeometry(10, 90, 370, 282);
  ui::SetHint(LBkiroku, QStringLiteral("メモを追加・修正するデータをクリックして下さい。"));
  Bdel = Button(this, QStringLiteral("Bdel"), QStringLiteral("削除"), QRect(10, 474, 70, 36));
  ui::SetHint(Bdel, QStringLiteral("選択した読書記録を削除します。削除が有効になるのは、＜保存＞してからです。"));
  // Deleting needs a chosen record: LBkirokuClick turns the button on, and SetPage and BdelClick
  // turn it off again.
  Bdel->setEnabled(false);
  Pmemo = new QWidget(this);
  Pmemo->setObjectName(QStringLiteral("Pmemo"));
  Pmemo->setGeometry(390, 66, 376, 336);
  auto* memoCaption = new QLabel(QStringLiteral("メモの記録："), Pmemo);
  memoCaption->setGeometry(0, 0, 376, 26);
  Ltitle = new QLabel(Pmemo);
  Ltitle->setObjectName(QStringLiteral("Ltitle"));
  Ltitle->setGeometry(0, 28, 376, 30);
  Mmemo = new QPlainTextEdit(Pmemo);
  Mmemo->setObjectName(QStringLiteral("Mmemo"));
  Mmemo->setGeometry(0, 60, 376, 175);
  ui::SetHint(Mmemo, QStringLiteral("感想などを記入します。"));
  Bmemook = Button(Pmemo, QStringLiteral("Bmemook"), QStringLiteral("追加・変更"), QRect(0, 245, 120, 40));
  Bmemocan = Button(Pmemo, QStringLiteral("Bmemocan"), QStringLiteral("中　止"), QRect(128, 245, 120, 40));
  Bzdel = Button(Pmemo, QStringLiteral("Bzdel"), QStringLiteral("消去"), QRect(256, 245, 120, 40));
  auto* eraseNote = new QLabel(
      QStringLiteral("既登録のメモを消去するには、＜消去＞をクリックしてから、＜追加・更新＞をクリックして下さい。"), Pmemo);
  eraseNote->setObjectName(QStringLiteral("Lzdel"));
  eraseNote->setWordWrap(true);
  eraseNote->setGeometry(0, 290, 376, 44);
  Pmemo->hide();
  Pfirst = new QWidget(this);
  Pfirst->setObjectName(QStringLiteral("Pfirst"));
  Pfirst->setGeometry(10, 376, 370, 92);
  Lfirst = new QLabel(QStringLiteral("ようこそマイページへ。　このページには、あなたの貸出記録が保存されます。このページのプライバシーを守る為に、まずパスワードを変更して下さい。"), Pfirst);
  Lfirst->setObjectName(QStringLiteral("Lfirst"));
  Lfirst->setWordWrap(true);
  Lfirst->setGeometry(0, 0, 370, 62);
  Lclosefirst = Button(Pfirst, QStringLiteral("Lclosefirst"), QStringLiteral("閉じる"), QRect(275, 64, 95, 28));
  Pfirst->hide();
  // The nickname and password panels.
  auto* Lnickhenkou = Button(this, QStringLiteral("Lnickhenkou"), QStringLiteral("変更"), QRect(480, 8, 80, 30));
  ui::SetHint(Lnickhenkou, QStringLiteral("ニックネームを変更します。"));
  auto* Lphenkou = Button(this, QStringLiteral("Lphenkou"), QStringLiteral("パスワード変更"), QRect(570, 8, 160, 30));
  ui::SetHint(Lphenkou, QStringLiteral("パスワードを変更します。"));
  Pnickname = new QWidget(this);
  Pnickname->setObjectName(QStringLiteral("Pnickname"));
  Pnickname->setGeometry(390, 66, 376, 140);
  auto* nickCaption = new QLabel(QStringLiteral("あなたのニックネームを登録して下さい。"), Pnickname);
  nickCaption->setObjectName(QStringLiteral("Lnickname"));
  nickCaption->setGeometry(0, 0, 376, 24);
  Enickname = new QLineEdit(Pnickname);
  Enickname->setObjectName(QStringLiteral("Enickname"));
  Enickname->setGeometry(0, 26, 376, 30);
  auto* nickNote = new QLabel(QStringLiteral("ニックネームはマイページだけで標示される名前です。"), Pnickname);
  nickNote->setObjectName(QStringLiteral("Lnicknote"));
  nickNote->setGeometry(0, 58, 376, 24);
  Bnickok = Button(Pnickname, QStringLiteral("Bnickok"), QStringLiteral("登録"), QRect(0, 90, 95, 40));
  auto* Bnickcan = Button(Pnickname, QStringLiteral("Bnickcan"), QStringLiteral("中止"), QRect(100, 90, 95, 40));
  Pnickname->hide();
  Ppass = new QWidget(this);
  Ppass->setObjectName(QStringLiteral("Ppass"));
  Ppass->setGeometry(390, 66, 376, 300);
  auto* passCaption = new QLabel(QStringLiteral("パスワードの変更："), Ppass);
  passCaption->setGeometry(0, 0, 376, 24);
  Eoldpass = new QLineEdit(Ppass);
  Enewpass1 = new QLineEdit(Ppass);
  Enewpass2 = new QLineEdit(Ppass);
  // Three rows of 58 pixels each, a caption of 22 and a field below it: y runs 28, 86, 144 and
  // ends at 202. The buttons then sit at 206 and the note at 252, ending at 296 inside the panel's
  // 300.
  int y = 28;
  for (auto [e, name, caption] : {std::tuple{Eoldpass, "Eoldpass", "現在のパスワード："},
                                  std::tuple{Enewpass1, "Enewpass1", "新しいパスワード："},
                                  std::tuple{Enewpass2, "Enewpass2", "新しいパスワードの再入力："}}) {
    auto* l = new QLabel(QString::fromUtf8(caption), Ppass);
    l->setGeometry(0, y, 376, 22);
    e->setObjectName(QString::fromLatin1(name));
    e->setEchoMode(QLineEdit::Password);
    e->setGeometry(0, y + 22, 376, 30);
    // The filter turns Enter in these fields into PassFieldEnter, which is what leads to the
    // change button being enabled.
    e->installEventFilter(this);
    y += 58;
  }
  ui::SetHint(Enewpass1, QStringLiteral("（英数字のみ）"));
  Bpassok = Button(Ppass, QStringLiteral("Bpassok"), QStringLiteral("変更"), QRect(0, y + 4, 95, 40));
  // Stays off until PassFieldEnter has accepted the old password and two equal new ones.
  Bpassok->setEnabled(false);
  auto* Bpasscan = Button(Ppass, QStringLiteral("Bpasscan"), QStringLiteral("中止"), QRect(100, y + 4, 95, 40));
  auto* passNote = new QLabel(QStringLiteral("アカウントのうち、あなたが変更できるのはパスワードだけです。"), Ppass);
  passNote->setObjectName(QStringLiteral("Lpassnote"));
  passNote->setWordWrap(true);
  passNote->setGeometry(0, y + 50, 376, 44);
  Ppass->hide();
  // The nickname field opens empty, not with the present nickname. Showing the panel is enough to
  // push the others aside, because the event filter reacts to it.
  connect(Lnickhenkou, &QPushButton::clicked, this, [this] {
    Enickname->clear();
    Pnickname->show();
    Pnickname->raise();
  });
  connect(Bnickcan, &QPushButton::clicked, Pnickname, &QWidget::hide);
  connect(Bnickok, &QPushButton::clicked, this, &TMypageDialog::BnickokClick);
  connect(Lphenkou, &QPushButton::clicked, this, [this] {
    Ppass->show();
    Ppass->raise();
    Eoldpass->setFocus();
  });
  connect(Bpasscan, &QPushButton::clicked, this, [this] {
    Bpassok->setEnabled(false);
    Pfirst->hide();
    Ppass->hide();
  });
  connect(Bpassok, &QPushButton::clicked, this, &TMypageDialog::BpassokClick);

  // Adding a reading record by registration number or by a title search.
  Padd = new QWidget(this);
  Padd->setObjectName(QStringLiteral("Padd"));
  Padd->setGeometry(390, 66, 376, 172);
  auto* addCaption = new QLabel(QStringLiteral("読書記録の追加："), Padd);
  addCaption->setGeometry(0, 0, 376, 22);
  const struct {
    QLineEdit** edit;
    const char* name;
    const char* label;
    const char* hint;
  } fields[] = {{&Eznum, "Eznum", "登録番号で追加：", "登録番号を指定して、読書記録に追加します。"},
                {&Etitle, "Etitle", "タイトルで検索：", "タイトルやキーワードで検索して、読書記録に追加します。"},
                {&Edate, "Edate", "日付：",
                 "読書日を入力します。特に指定しない場合は、＜今日＞ボタンをクリックして、今日の日付を指定して下さい。"}};
  // The rows lie at 24, 54 and 84, and fy ends at 114. The today button therefore goes to fy - 30
  // = 84, level with the date field, and the two lower buttons to 136, ending at 170 inside the
  // panel's 172.
  int fy = 24;
  for (const auto& f : fields) {
    auto* l = new QLabel(QString::fromUtf8(f.label), Padd);
    l->setGeometry(0, fy, 110, 28);
    auto* e = new QLineEdit(Padd);
    e->setObjectName(QString::fromLatin1(f.name));
    // The date field is narrower than the others: it ends at 110 + 110 = 220, which leaves room
    // for the today button at 226.
    e->setGeometry(110, fy, f.edit == &Edate ? 110 : 266, 28);
    ui::SetHint(e, QString::fromUtf8(f.hint));
    e->installEventFilter(this);
    *f.edit = e;
    fy += 30;
  }
  Btoday = Button(Padd, QStringLiteral("Btoday"), QStringLiteral("今日"), QRect(226, fy - 30, 55, 28));
  auto* dateForm = new QLabel(QStringLiteral("形式： YYYY/MM/DD"), Padd);
  dateForm->setGeometry(110, fy, 266, 20);
  Baddkiroku = Button(Padd, QStringLiteral("Baddkiroku"), QStringLiteral("追　加"), QRect(0, fy + 22, 180, 34));
  Baddcan = Button(Padd, QStringLiteral("Baddcan"), QStringLiteral("再入力"), QRect(196, fy + 22, 180, 34));
  ui::SetHint(Baddcan, QStringLiteral("入力を消去し、再指定します。"));

  Psyosi = new QWidget(this);
  Psyosi->setObjectName(QStringLiteral("Psyosi"));
  // Starts four pixels below Padd, which ends at 66 + 172 = 238. Both are visible together while a
  // search result is shown.
  Psyosi->setGeometry(390, 242, 376, 226);
  auto* found = new QLabel(QStringLiteral("検索資料一覧："), Psyosi);
  found->setGeometry(0, 0, 150, 20);
  Lhitnum = new QLabel(QStringLiteral("0 件"), Psyosi);
  Lhitnum->setObjectName(QStringLiteral("Lhitnum"));
  Lhitnum->setGeometry(160, 0, 216, 20);
  LBitiran = new QListWidget(Psyosi);
  LBitiran->setObjectName(QStringLiteral("LBitiran"));
  LBitiran->setGeometry(0, 22, 376, 64);
  // The three label rows lie at 88, 110 and 132, so the contents box starts at 154 and ends at
  // 190, just above the buttons at 194.
  int sy = 88;
  for (auto [label, caption] : {std::pair{&Lznum2, "登録番号："}, std::pair{&Ltitle2, "タイトル："}, std::pair{&Ltyosya, "著者："}}) {
    auto* c = new QLabel(QString::fromUtf8(caption), Psyosi);
    c->setGeometry(0, sy, 80, 20);
    *label = new QLabel(Psyosi);
    (*label)->setGeometry(80, sy, 296, 20);
    sy += 22;
  }
  Lznum2->setObjectName(QStringLiteral("Lznum2"));
  Ltitle2->setObjectName(QStringLiteral("Ltitle2"));
  Ltyosya->setObjectName(QStringLiteral("Ltyosya"));
  auto* contents = new QLabel(QStringLiteral("内容："), Psyosi);
  contents->setGeometry(0, sy, 80, 20);
  Mnaiyou = new QPlainTextEdit(Psyosi);
  Mnaiyou->setObjectName(QStringLiteral("Mnaiyou"));
  Mnaiyou->setReadOnly(true);
  Mnaiyou->setGeometry(80, sy, 296, 36);
  BsyosiOK = Button(Psyosi, QStringLiteral("BsyosiOK"), QStringLiteral("この資料を追加"), QRect(0, 194, 180, 32));
  Bagain = Button(Psyosi, QStringLiteral("Bagain"), QStringLiteral("再検索"), QRect(196, 194, 180, 32));
  ui::SetHint(Bagain, QStringLiteral("検索結果を消去し、再検索します。"));
  Psyosi->hide();

  Bdelall = Button(this, QStringLiteral("Bdelall"), QStringLiteral("アカウントの削除"), QRect(86, 474, 130, 36));
  ui::SetHint(Bdelall, QStringLiteral("あなたのマイページの全データとアカウントを削除します。復活できないので注意して下さい。"));
  Bfile = Button(this, QStringLiteral("Bfile"), QStringLiteral("ﾌｧｲﾙ出力"), QRect(222, 474, 90, 36));
  ui::SetHint(Bfile, QStringLiteral("マイページのデータをファイル出力します。出力したファイルの取り出しについては、係の人に相談して下さい。"));
  Lmyhelp = Button(this, QStringLiteral("Lmyhelp"), QStringLiteral("マイページの使い方"), QRect(318, 474, 140, 36));
  Lmyhelp->setFlat(true);

  Bsaveexit = Button(this, QStringLiteral("Bsaveexit"), QStringLiteral("保存してログアウト"), QRect(470, 474, 170, 36));
  BBclose = Button(this, QStringLiteral("BBclose"), QStringLiteral("ログアウト"), QRect(646, 474, 120, 36));
  ui::SetHint(BBclose, QStringLiteral("変更などがあっても、保存しないでログアウトします。"));

  // The memo, nickname and password panels open in the adding panel's place, one at a time.
  for (QWidget* p : {Pmemo, Pnickname, Ppass}) p->installEventFilter(this);

  connect(LBkiroku, &QListWidget::itemClicked, this, &TMypageDialog::LBkirokuClick);
  connect(Bmemook, &QPushButton::clicked, this, &TMypageDialog::BmemookClick);
  connect(Bmemocan, &QPushButton::clicked, this, [this] {
    Mmemo->clear();
    Pmemo->hide();
  });
  // Clears the editor alone; the record keeps its memo until BmemookClick writes the empty text
  // into it.
  connect(Bzdel, &QPushButton::clicked, Mmemo, &QPlainTextEdit::clear);
  connect(Bdel, &QPushButton::clicked, this, &TMypageDialog::BdelClick);
  connect(Bsaveexit, &QPushButton::clicked, this, &TMypageDialog::BsaveexitClick);
  // Closing the welcome note leads straight on to the password panel, since the note asks for a
  // password change.
  connect(Lclosefirst, &QPushButton::clicked, this, [this] {
    Pfirst->hide();
    Ppass->show();
    Ppass->raise();
  });
  connect(LBitiran, &QListWidget::itemClicked, this, &TMypageDialog::LBitiranClick);
  connect(BsyosiOK, &QPushButton::clicked, this, &TMypageDialog::BsyosiOKClick);
  connect(Bagain, &QPushButton::clicked, this, &TMypageDialog::BagainClick);
  connect(Btoday, &QPushButton::clicked, this, &TMypageDialog::BtodayClick);
  connect(Baddkiroku, &QPushButton::clicked, this, &TMypageDialog::BaddkirokuClick);
  connect(Baddcan, &QPushButton::clicked, this, &TMypageDialog::BaddcanClick);
  connect(Bdelall, &QPushButton::clicked, this, &TMypageDialog::BdelallClick);
  connect(Bfile, &QPushButton::clicked, this, &TMypageDialog::BfileClick);
  // myhelp is not created in this constructor; while the pointer is null the button does nothing.
  connect(Lmyhelp, &QPushButton::clicked, this, [this] {
    if (!myhelp) return;
    myhelp->show();
    myhelp->raise();
  });
  // Goes through closeEvent, so FormCloseQuery still asks about saving when mypageChanged_ is set.
  connect(BBclose, &QPushButton::clicked, this, &QDialog::close);
  // Enter in a field presses no button of the dialog.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
}

// Call this before showing the dialog, because showEvent leads to FormActivate, which reads page_.
// It also undoes what the last session left behind: closing_ stays true after an account was
// deleted, and the memo panel or the delete button may still be on. An empty first text hides the
// welcome note, though FormActivate may bring it back.
void TMypageDialog::SetPage(const kiosk::KioskMypage& page, const QString& first) {
  page_ = page;
  mypageChanged_ = false;
  closing_ = false;
  // No pupil sees what the one before typed into the password fields.
  for (QLineEdit* e : {Eoldpass, Enewpass1, Enewpass2}) e->clear();
  Bpassok->setEnabled(false);
  Lid->setText(page.userId);
  Luser->setText(page.account);
  Lusername->setText(page.nickname + QStringLiteral("さんのマイページ"));
  Lfirst->setText(first);
  Pfirst->setVisible(!first.isEmpty());
  Pfirst->raise();
  Pmemo->hide();
  Bdel->setEnabled(false);
  ShowRecords();
}

// Rebuilds the list so that row i shows page_.records[i]. The click, memo and delete handlers use
// the list row directly as the index into the records.
void TMypageDialog::ShowRecords() {
  LBkiroku->clear();
  LBkiroku->addItems(page_.records);
}

// Opens the memo panel for the clicked record. A record has at least four comma-separated fields:
// number, date, registration number and title; a memo may follow. "5,D,N,T" opens with an empty
// memo, while "5,D,N" has three fields and is refused.
void TMypageDialog::LBkirokuClick() {
  // Emptied before the checks, so that a record without a memo does not show the text of the one
  // clicked before.
  Mmemo->clear();
  const int row = LBkiroku->currentRow();
  if (row < 0 || row >= page_.records.size()) return;
  const QStringList f = platform::SplitCommaText(page_.records[row]);
  if (f.size() <= 3) {
    ui::ShowMessage(this, QStringLiteral("この記録は変更できません！"));
    return;
  }
  Lnum->setText(f[0]);
  Ldate->setText(f[1]);
  Lznum->setText(f[2]);
  Ltitle->setText(f[3]);
  if (f.size() > 4) Mmemo->setPlainText(kiosk::MypageMemoShown(f));
  Bdel->setEnabled(true);
  Pmemo->show();
  Pmemo->raise();
  Mmemo->setFocus();
}

// Rebuilds the chosen record from its first four fields and the editor's text, so an old memo is
// replaced, not extended. The same four-field minimum as in LBkirokuClick guards the indexing. The
// panel stays open afterwards.
void TMypageDialog::BmemookClick() {
  const int row = LBkiroku->currentRow();
  if (row < 0 || row >= page_.records.size()) return;
  const QStringList f = platform::SplitCommaText(page_.records[row]);
  if (f.size() < 4) return;
  page_.records[row] = f[0] + QLatin1Char(',') + f[1] + QLatin1Char(',') + f[2] + QLatin1Char(',') + f[3] +
                       QLatin1Char(',') + kiosk::MypageMemoForm(Mmemo->toPlainText());
  // The list holds its own copy of the text, so the row has to be updated along with the record.
  LBkiroku->item(row)->setText(page_.records[row]);
  mypageChanged_ = true;
}

void TMypageDialog::BdelClick() {
  const int row = LBkiroku->currentRow();
  if (row >= 0 && row < page_.records.size()) {
    page_.records.removeAt(row);
    // takeItem removes the row but hands the item over to the caller, so it must be deleted here.
    // Removing the same row from both sides keeps the later rows aligned.
    delete LBkiroku->takeItem(row);
  }
  Pmemo->hide();
  Bdel->setEnabled(false);
}

// The back end reports success as 0. A failure is shown to the pupil here, so callers need no
// message of their own.
bool TMypageDialog::SavePage() {
  if (kiosk::SaveMypagePage(program_.session, page_) == 0) return true;
  ui::ShowMessage(this, QStringLiteral("マイページを保存できませんでした！"));
  return false;
}

void TMypageDialog::BsaveexitClick() {
  if (!SavePage()) return;  // the page stays open with its changes, to be saved again
  // Cleared before close(), or FormCloseQuery would ask about changes that have just been saved.
  mypageChanged_ = false;
  close();
}

// Runs at every close event and always lets the dialog close. The conditions are tested left to
// right, so the question appears only when there are changes and the account was not just deleted.
bool TMypageDialog::FormCloseQuery() {
  if (!closing_ && mypageChanged_ &&
      ui::AskYesNo(this, QStringLiteral("更新の確認"), QStringLiteral("マイページを更新しますか？")) == ui::Answer::Yes)
    SavePage();
  mypageChanged_ = false;
  // Drops the records and the password kept in memory, so that nothing of this pupil remains in
  // page_ after the logout.
  page_ = kiosk::KioskMypage{};
  program_.idleTicks = 0;
  return true;
}

// Changes the nickname in page_ and in the heading at once; the stored page follows at the next
// save. Without a nickname line mypageChanged_ keeps its value, so this change alone does not
// bring up the question at closing.
void TMypageDialog::BnickokClick() {
  ui::ShowMessage(this, QStringLiteral("ニックネームの変更は、このページを保存しなければ有効になりません。"));
  // Typed commas, blanks and quotes become full-width, so that the nickname stays one field.
  page_.nickname = kiosk::MypageFieldText(Enickname->text());
  Lusername->setText(page_.nickname + QStringLiteral("さんのマイページ"));
  // A page without its nickname line says so; the nickname is written all the same at the next save.
  if (page_.nicknameLine) mypageChanged_ = true;
  else ui::ShowMessage(this, QStringLiteral("ニックネームの変更に失敗しました！（タグデータ不在）"));
  Pfirst->hide();
  Pnickname->hide();
}

// Enter in a password field: 0 is the old password, 1 the new one, 2 its repetition. The old
// password is checked at 0 and again at 2, because a pupil can reach the last field with the mouse
// without pressing Enter in the first. An empty new password is refused with the same message as
// two different ones.
void TMypageDialog::PassFieldEnter(int field) {
  // The old password is checked against the one the pupil logged in with (kept in memory only).
  if (field != 1 && Eoldpass->text() != page_.password) {
    ui::ShowMessage(this, QStringLiteral("現在のパスワードが不正です！"));
    Eoldpass->clear();
    Eoldpass->setFocus();
    return;
  }
  if (field == 0) {
    Enewpass1->setFocus();
  } else if (field == 1) {
    Enewpass2->setFocus();
  } else if (Enewpass1->text() != Enewpass2->text() || Enewpass1->text().isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("パスワードが一致しません！"));
  } else {
    Bpassok->setEnabled(true);
    Bpassok->setFocus();
  }
}

void TMypageDialog::BpassokClick() {
  page_.newPassword = Enewpass1->text();
  // A second change in the same session is checked against page_.password, so it must already be
  // the new one.
  page_.password = page_.newPassword;
  ui::ShowMessage(this, QStringLiteral("パスワードの変更は、このページを保存しなければ有効になりません。"));
  mypageChanged_ = true;
  // The texts have been taken over above; clearing the fields leaves no typed password for the
  // next time the panel opens.
  for (QLineEdit* e : {Eoldpass, Enewpass1, Enewpass2}) e->clear();
  Pfirst->hide();
  Bpassok->setEnabled(false);
  Ppass->hide();
}

// Serves two purposes: panels being shown or hidden are reported to PanelInColumn and the event
// goes on as usual, while Enter in a watched field is handled here.
bool TMypageDialog::eventFilter(QObject* watched, QEvent* event) {
  if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
      (watched == Pmemo || watched == Pnickname || watched == Ppass))
    PanelInColumn(static_cast<QWidget*>(watched), event->type() == QEvent::Show);
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == Eznum) EznumEnter();
      else if (watched == Etitle) EtitleEnter();
      else if (watched == Edate) {}  // Enter presses no button
      else if (watched == Eoldpass) PassFieldEnter(0);
      else if (watched == Enewpass1) PassFieldEnter(1);
      else if (watched == Enewpass2) PassFieldEnter(2);
      else return QDialog::eventFilter(watched, event);
      // Swallows the key, so neither the field nor the dialog acts on Enter a second time.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Gives the right-hand column to one panel and returns it to Padd when the last one closes. For
// example, with a search open, Pmemo hides Padd and Psyosi and sets searchShown_; opening Ppass
// then hides Pmemo; closing Ppass brings both back.
void TMypageDialog::PanelInColumn(QWidget* panel, bool shown) {
  if (shown) {
    if (!Padd->isHidden()) {
      // Read only while Padd still has the column. When one panel replaces another, Psyosi is
      // already hidden, and reading it then would forget that the search was open.
      searchShown_ = !Psyosi->isHidden();
      Padd->hide();
      Psyosi->hide();
    }
    // Each hide here sends a hide event and re-enters this method through the filter; that inner
    // call returns early because the new panel is not hidden.
    for (QWidget* p : {Pmemo, Pnickname, Ppass})
      if (p != panel) p->hide();
    return;
  }
  // Hidden by the dialog's closing: it comes back as it was.
  if (!panel->isHidden() || !Pmemo->isHidden() || !Pnickname->isHidden() || !Ppass->isHidden()) return;
  Padd->show();
  if (searchShown_) Psyosi->show();
  searchShown_ = false;
}

// FormCloseQuery must run before the event is accepted, while page_ still holds the data to save.
// There is no way to cancel the closing.
void TMypageDialog::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  event->accept();
}

void TMypageDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

// Runs at each showing, after SetPage has filled page_. The focus goes to the registration number
// unless the password panel is open. The test for a non-empty account keeps a page without one
// from matching an empty password.
void TMypageDialog::FormActivate() {
  program_.idleTicks = 0;
  if (Ppass->isHidden()) Eznum->setFocus();
  // The password is still the one user management gave: the account name.
  if (!page_.account.isEmpty() && page_.password == page_.account) Pfirst->show();
}

// ---- adding a record ----

bool TMypageDialog::ShowMaterial(const QString& typed) {
  // Both are filled by the lookup. The labels are set after it succeeds, so a failed lookup leaves
  // the previous material on display.
  QString number;
  search::KioskDetail detail;
  if (!kiosk::MypageMaterial(typed, number, detail)) return false;
  Lznum2->setText(number);
  Ltitle2->setText(detail.title);
  Ltyosya->setText(detail.author);
  Mnaiyou->setPlainText(detail.contents);
  return true;
}

// Looks the number up and shows the material; nothing is added to the records yet.
void TMypageDialog::EznumEnter() {
  if (Eznum->text().isEmpty()) return;
  if (!ShowMaterial(Eznum->text())) {
    ui::ShowMessage(this, QStringLiteral("指定した資料の書誌が見つかりません。"));
    return;
  }
  // The lookup returns its own form of the number, and this replaces what was typed, so that the
  // field and the shown material agree.
  Eznum->setText(Lznum2->text());
  Psyosi->show();
}

// Fills the hit list from a keyword search. An empty field just clears the list. Zero and negative
// results are both treated as nothing found.
void TMypageDialog::EtitleEnter() {
  LBitiran->clear();
  if (Etitle->text().isEmpty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int n = search::SearchByKeyword(search_, Etitle->text());
  // The wait cursor is an application-wide override and is taken off before the message box can
  // open.
  QApplication::restoreOverrideCursor();
  if (n <= 0) {
    Lhitnum->setText(QStringLiteral("0 件"));
    ui::ShowMessage(this, QStringLiteral("見つかりませんでした！"));
  } else {
    LBitiran->addItems(search_.data);
    Lhitnum->setText(QString::number(n) + QStringLiteral(" 件"));
    Psyosi->show();
  }
  // The list has its own copies of the rows, so the search state can be reset; the next search
  // starts from a fresh one.
  search_ = search::KioskSearchState{};
}

// Takes the registration number out of a hit's text. The row "12/T/A" becomes "12,T,A", three
// parts, and 12 is looked up. With a further slash in the title there are more parts, and the
// pupil is asked to type the data instead.
void TMypageDialog::LBitiranClick() {
  QListWidgetItem* item = LBitiran->currentItem();
  if (!item) return;
  QString row = item->text();
  row.replace(QLatin1Char('/'), QLatin1Char(','));
  const QStringList f = platform::SplitCommaText(row);
  // Three parts with an empty number name no material, so the click is passed over without a
  // message.
  if (f.size() == 3 && f[0].isEmpty()) return;
  if (f.size() != 3 || !ShowMaterial(f[0]))
    ui::ShowMessage(this, QStringLiteral("この資料は、自動取得できません。\n登録番号とタイトルをキーボードから入力して下さい。"));
}

// Clears the shown material and hides the panel. The hit list keeps its rows until EtitleEnter
// clears it.
void TMypageDialog::EmptySearch() {
  Lznum2->clear();
  Ltitle2->clear();
  Ltyosya->clear();
  Mnaiyou->clear();
  Psyosi->hide();
}

// Copies the shown material into the input fields; the record itself is made by BaddkirokuClick.
// The copying has to come first, because EmptySearch clears the labels it reads from.
void TMypageDialog::BsyosiOKClick() {
  Eznum->setText(Lznum2->text());
  Etitle->setText(Ltitle2->text());
  EmptySearch();
}

void TMypageDialog::BagainClick() {
  EmptySearch();
  Eznum->clear();
  Etitle->clear();
  Etitle->setFocus();
}

// Writes the date in the form that the note below the field asks for; in Qt's format MM is the
// month, while mm would be minutes.
void TMypageDialog::BtodayClick() { Edate->setText(platform::Today().toString(QStringLiteral("yyyy/MM/dd"))); }

void TMypageDialog::BaddkirokuClick() {
  // Typed commas, blanks and quotes become full-width: the record keeps its four fields.
  Lnum->setText(QString::number(page_.records.size() + 1));
  // The hidden label takes the number as typed; the record below gets the converted form.
  Lznum->setText(Eznum->text());
  const QString entry = Lnum->text() + QLatin1Char(',') + kiosk::MypageFieldText(Edate->text()) + QLatin1Char(',') +
                        kiosk::MypageFieldText(Eznum->text()) + QLatin1Char(',') + kiosk::MypageFieldText(Etitle->text());
  // Appended to the records and to the list alike, so the new row and its index match. The entry
  // has four fields and no memo, which is enough for LBkirokuClick to open it.
  page_.records << entry;
  LBkiroku->addItem(entry);
  mypageChanged_ = true;
  // Empties the input fields for the next record, which also keeps a second click from adding the
  // same book again.
  BaddcanClick();
}

void TMypageDialog::BaddcanClick() {
  Eznum->clear();
  Etitle->clear();
  Edate->clear();
  Eznum->setFocus();
}

// ---- the page as a whole ----

bool TMypageDialog::BdelallClick() {
  ui::ShowMessage(this, QStringLiteral("あなたのアカウントとマイページ情報を全て削除します。\n削除した情報は、復活できないので注意して下さい。"));
  if (ui::AskYesNo(this, QStringLiteral("削除の確認"), QStringLiteral("本当に削除してよろしいか？")) != ui::Answer::Yes) return false;
  // Nothing on screen or in page_ is cleared before the back end has reported success with 0.
  if (kiosk::DeleteMypagePage(program_.session, page_) != 0) {
    // The page stays as it was, open, so that the pupil can try again or ask at the desk.
    ui::ShowMessage(this, QStringLiteral("マイページを削除できませんでした！"));
    return false;
  }
  mypageChanged_ = false;
  page_ = kiosk::KioskMypage{};
  Lusername->clear();
  Lid->clear();
  Luser->clear();
  Mmemo->clear();
  Ltitle->clear();
  LBkiroku->clear();
  Pmemo->hide();
  // Must be set before close(): it tells FormCloseQuery neither to ask nor to save, as there is no
  // account left to write to. SetPage resets it for the next login.
  closing_ = true;
  close();
  return true;
}

// Returns true only when the copy was written; cancelling the file dialog returns false without a
// message.
bool TMypageDialog::BfileClick() {
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt");
  o.defaultExt = QStringLiteral("csv");
  const ui::FileChoice choice = ui::SaveFileDialog(this, o);
  if (!choice.ok) return false;
  // The page as last saved, in its stored form; the result is the copy's own.
  const bool copied = kiosk::CopyMypageFile(page_, choice.path);
  ui::ShowMessage(this, copied ? QDir::toNativeSeparators(choice.path) + QStringLiteral(" に保存しました。")
                               : QStringLiteral("保存できませんでした！"));
  return copied;
}

}  // namespace lx::info
