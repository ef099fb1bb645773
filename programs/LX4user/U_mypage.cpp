/*
 * Manages the my-page accounts of the pupils in one user folder. Choosing a folder opens it in the
 * main window's grid and copies that grid into rows_, with the names in names_ under the same
 * index; the handlers then change rows_ and call ShowRows to redraw the table. Account names are
 * typed, imported or dealt from a word list, and BmkmypageClick passes the rows on for creation.
 * Password reset and deletion work on the stored records, for the row last clicked, kept in
 * current_, or for the whole folder. Closing empties the rows and the main window's grid.
 */
#include "U_mypage.h"

#include <algorithm>

#include <QComboBox>
#include <QScrollBar>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "U_user.h"
#include "frame/OpLog.h"
#include "platform/ChosenFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "store/users/UserPaths.h"
#include "ui/Gestures.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/Hints.h"
#include "ui/ImeMode.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::luser {

namespace su = store::users;

namespace {
// Tells whether an account already exists in one of its three states. Rows for which this holds
// are left out when rows are selected for creation.
bool IsCreatedState(const QString& s) {
  return s == su::kAccountStateNew || s == su::kAccountStateInitial || s == su::kAccountStateOwn;
}
}  // namespace

TMypageDialog::TMypageDialog(TMainForm& main) : QDialog(&main), main_(main) {
  setWindowTitle(QStringLiteral("マイページの管理"));
  resize(720, 560);
  // The root folder is made as soon as the dialog is constructed, before a user folder can be
  // chosen.
  platform::MakeFolders(platform::MapPath(su::kMypageRoot));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  CBuserfnm = new QComboBox(this);
  ui::SetHint(CBuserfnm, QStringLiteral("利用者フォルダー名は、利用者区分（S=生徒）と登録年度（西暦下２桁）で構成されます。　"));
  Lusernum = new QLabel(QStringLiteral("登録件数"), this);
  top->addWidget(CBuserfnm);
  top->addWidget(Lusernum);
  layout->addLayout(top);
  SGuser = new QTableWidget(0, 5, this);
  SGuser->setHorizontalHeaderLabels({QString(), QStringLiteral("ID"), QStringLiteral("氏名"), QStringLiteral("アカウント"),
                                     QStringLiteral("状態")});
  SGuser->verticalHeader()->hide();
  SGuser->setSelectionBehavior(QAbstractItemView::SelectRows);
  SGuser->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The table stays disabled until a folder with at least one user has been read.
  SGuser->setEnabled(false);
  layout->addWidget(SGuser, 1);
  Pacount = new QWidget(this);
  auto* pa = new QHBoxLayout(Pacount);
  Eacount = new QLineEdit(Pacount);
  ui::SetImeMode(Eacount, ui::ImeMode::Off);
  auto* Biancan = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), Pacount);
  pa->addWidget(new QLabel(QStringLiteral("アカウントを入力して下さい。"), Pacount));
  pa->addWidget(Eacount);
  pa->addWidget(new QLabel(QStringLiteral("エンター"), Pacount));
  pa->addWidget(new QLabel(QStringLiteral("半角英数字のみ使用できます。"), Pacount));
  pa->addWidget(Biancan);
  Pacount->hide();
  layout->addWidget(Pacount);
  auto* b1 = new QHBoxLayout;
  Bmkmypage = new QPushButton(QStringLiteral("マイページアカウント作成"), this);
  Bselall = new QPushButton(QStringLiteral("全て選択"), this);
  Bcanall = new QPushButton(QStringLiteral("全て解除"), this);
  Busefile = new QPushButton(QStringLiteral("アカウントのインポート"), this);
  Bpassreset = new QPushButton(QStringLiteral("パスワードをリセット"), this);
  ui::SetHint(Bpassreset, QStringLiteral("パスワードを、アカウント名と同じにリセットします。"));
  Bdelsel = new QPushButton(QStringLiteral("アカウントを消去"), this);
  for (QPushButton* b : {Bmkmypage, Bselall, Bcanall, Busefile, Bpassreset, Bdelsel}) b1->addWidget(b);
  // The import file's form, shown and hidden by its link.
  Lexpfile = ui::LinkLabel(QStringLiteral("データ形式"), this);
  Lexpfile->setObjectName(QStringLiteral("Lexpfile"));
  b1->addWidget(Lexpfile);
  layout->addLayout(b1);
  Pinportexp = new QFrame(this);
  Pinportexp->setObjectName(QStringLiteral("Pinportexp"));
  Pinportexp->setFrameShape(QFrame::Panel);
  auto* pe = new QVBoxLayout(Pinportexp);
  pe->addWidget(new QLabel(QStringLiteral("ID番号とアカウント名がコンマで区切られたテキスト形式のファイルが使用できます。"), Pinportexp));
  pe->addWidget(new QLabel(QStringLiteral("ID番号 , アカウント名"), Pinportexp));
  auto* Lpexpclose = ui::LinkLabel(QStringLiteral("閉じる"), Pinportexp);
  Lpexpclose->setObjectName(QStringLiteral("Lpexpclose"));
  pe->addWidget(Lpexpclose, 0, Qt::AlignRight);
  Pinportexp->hide();
  layout->addWidget(Pinportexp);
  connect(Lexpfile, &ui::ClickLabel::clicked, this, [this] { Pinportexp->setVisible(!Pinportexp->isVisible()); });
  connect(Lpexpclose, &ui::ClickLabel::clicked, Pinportexp, &QWidget::hide);
  auto* b2 = new QHBoxLayout;
  Bdelall = new QPushButton(QStringLiteral("削除実行"), this);
  BcreateAN = new QPushButton(QStringLiteral("自動作成"), this);
  auto* BBclose = new QPushButton(QStringLiteral("閉じる"), this);
  b2->addWidget(new QLabel(QStringLiteral("利用者のマイページとアカウントを全て削除する："), this));
  b2->addWidget(Bdelall);
  b2->addWidget(new QLabel(QStringLiteral("利用者のアカウント名を自動作成する："), this));
  b2->addWidget(BcreateAN);
  b2->addWidget(BBclose);
  layout->addLayout(b2);
  auto* touch = new QHBoxLayout;
  Image1 = new QLabel(QStringLiteral("ジェスチャー：チェック＝閉じる　上下＝リストの送り"), this);
  Image2 = new QLabel(QStringLiteral("半円＝画面の拡大・縮小"), this);
  for (QLabel* l : {Image1, Image2}) {
    l->hide();
    touch->addWidget(l);
  }
  touch->addStretch(1);
  layout->addLayout(touch);
  StatusBar1 = new QStatusBar(this);
  layout->addWidget(StatusBar1);
  ui::ShowHintsIn(this, StatusBar1);
  // Choosing a folder enables five of these. Bmkmypage waits for a row that can be created, and
  // Bpassreset and Bdelsel wait for a click on a row with an account name.
  for (QPushButton* b : {Bmkmypage, Bselall, Bcanall, Busefile, Bpassreset, Bdelsel, Bdelall, BcreateAN}) b->setEnabled(false);

  // The activated signal comes from a choice by the user and not from setCurrentIndex, so
  // refilling or resetting the box opens no folder. Choosing the same entry again reads the folder
  // anew.
  connect(CBuserfnm, &QComboBox::activated, this, &TMypageDialog::CBuserfnmClick);
  connect(SGuser, &QTableWidget::cellClicked, this, [this](int r, int) { SGuserClick(r); });
  connect(Eacount, &QLineEdit::returnPressed, this, &TMypageDialog::EacountKeyPress);
  connect(Biancan, &QPushButton::clicked, this, [this] {
    Eacount->clear();
    Pacount->hide();
  });
  connect(Bselall, &QPushButton::clicked, this, &TMypageDialog::BselallClick);
  connect(Bcanall, &QPushButton::clicked, this, &TMypageDialog::BcanallClick);
  connect(Bmkmypage, &QPushButton::clicked, this, &TMypageDialog::BmkmypageClick);
  connect(Busefile, &QPushButton::clicked, this, &TMypageDialog::BusefileClick);
  connect(Bpassreset, &QPushButton::clicked, this, &TMypageDialog::BpassresetClick);
  connect(Bdelsel, &QPushButton::clicked, this, &TMypageDialog::BdelselClick);
  connect(Bdelall, &QPushButton::clicked, this, &TMypageDialog::BdelallClick);
  connect(BcreateAN, &QPushButton::clicked, this, &TMypageDialog::BcreateANClick);
  connect(BBclose, &QPushButton::clicked, this, &QDialog::accept);
  // Taken before the remembered placement comes into play, so the zoom gestures have the dialog's
  // own design size as their reference.
  design_ = size();
  gestures_ = new ui::GestureArea(this, {ui::sgiCheck, ui::sgiChevronDown, ui::sgiDown, ui::sgiUp,
                                         ui::sgiSemiCircleRight, ui::sgiSemiCircleLeft});
  connect(gestures_, &ui::GestureArea::Gesture, this, &TMypageDialog::FormGesture);
  place_.Load(this, QStringLiteral("lxz_user_4"));
  connect(this, &QDialog::finished, this, [this] { place_.Save(false); });
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMypageDialog::FormActivate);
  // This runs when the dialog has already ended and its result is dropped, so FormCloseQuery can
  // tidy up here but cannot keep the dialog open.
  connect(this, &QDialog::finished, this, [this] { FormCloseQuery(); });
  LX_NAME_CONTROLS(CBuserfnm, Lusernum, Image1, Image2, StatusBar1, SGuser, Pacount, Eacount, Biancan, Bmkmypage,
                   Bselall, Bcanall, Busefile, Bpassreset, Bdelsel, Bdelall, BcreateAN, BBclose);
}

void TMypageDialog::FormGesture(int gesture) {
  switch (gesture) {
    case ui::sgiCheck:
    case ui::sgiChevronDown:
      accept();
      return;
    default:
      // 17 rows on or back (the top row from 0 to 4995), and the zoom.
      ui::ZoomOrRowGesture(this, gesture, design_, SGuser->verticalScrollBar(), 17, 4995);
  }
}

void TMypageDialog::FormActivate() {
  ui::ApplyLabelDialogWindowState(place_);
  const bool touch = main_.program().session.touchMode == 1;
  gestures_->setActive(touch);
  Image1->setVisible(touch);
  Image2->setVisible(touch);
  const QSignalBlocker block(CBuserfnm);
  CBuserfnm->clear();
  // Just folders starting with S, those of the pupils, are offered.
  for (const QString& f : main_.program().folders)
    if (f.startsWith(QLatin1Char('S'))) CBuserfnm->addItem(f);
  // Adding to an empty box selects its first entry. The selection is taken off again, so that the
  // user has to choose a folder before any row is shown.
  CBuserfnm->setCurrentIndex(-1);
}

// Rewrites the whole table from rows_ and names_, so handlers change the data first and then call
// this. Table row r always shows rows_[r], which is what lets a clicked row number serve as an
// index.
void TMypageDialog::ShowRows() {
  SGuser->setRowCount(static_cast<int>(rows_.size()));
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    const su::MypageRow& row = rows_[static_cast<size_t>(r)];
    // A star before the number marks a selected row: the first row reads "*1" when selected and
    // "1" otherwise. A missing name comes out as an empty text.
    const QString cells[5] = {(row.selected ? QStringLiteral("*") : QString()) + QString::number(r + 1), row.userId,
                              names_.value(r), row.accountName, row.state};
    for (int c = 0; c < 5; ++c) {
      QTableWidgetItem* item = SGuser->item(r, c);
      // Cells that already have an item keep it and just get a new text; the table takes ownership
      // of an item set here.
      if (!item) SGuser->setItem(r, c, item = new QTableWidgetItem);
      item->setText(cells[c]);
    }
  }
}

void TMypageDialog::CBuserfnmClick() {
  rows_.clear();
  names_.clear();
  // No row of the new folder has been clicked yet. An index kept from the old folder would point
  // the account entry, the reset and the deletion at a different pupil.
  current_ = -1;
  folder_ = CBuserfnm->currentText();
  CUser& p = main_.program();
  // Must come before the loop below, which reads the users from the program's shared grid and not
  // from the folder.
  OpenUserFolder(p, folder_);
  main_.SetUserEntryMode(1);
  main_.RefreshGrid();
  // Reading stops at the first row with an empty column 0, or at the smaller of 5000 and
  // kUserRows, so the users have to stand without gaps.
  for (int r = 0; r < 5000 && r < su::UserGrid::kUserRows && !p.grid.cell(r, 0).isEmpty(); ++r) {
    su::MypageRow row;
    row.userId = p.grid.cell(r, 1);
    row.accountName = p.grid.cell(r, 14);
    if (!row.accountName.isEmpty()) {
      const int state = su::ReadAccountState(row.userId, row.accountName);
      // A negative state means that the account could not be confirmed. With the name cleared the
      // row counts as having no account, and a click on it asks for a name, while the state text
      // still comes from the negative code.
      if (state < 0) row.accountName.clear();
      row.state = su::AccountStateText(state);
    }
    // A row and its name are added together, because the other methods look both up by the same
    // index.
    rows_.push_back(row);
    names_ << p.grid.cell(r, 2);
  }
  ShowRows();
  SGuser->setEnabled(!rows_.empty());
  Lusernum->setText(QString::number(rows_.size()) + QStringLiteral(" ﾕｰｻﾞｰ"));
  for (QPushButton* b : {Bselall, Bcanall, Busefile, Bdelall, BcreateAN}) b->setEnabled(true);
}

void TMypageDialog::SGuserClick(int r) {
  if (r < 0 || r >= static_cast<int>(rows_.size())) return;
  // Remembered before the returns below, as the account entry, the reset and the deletion find
  // their row through it.
  current_ = r;
  SGuser->setCurrentCell(r, 0);
  su::MypageRow& row = rows_[static_cast<size_t>(r)];
  if (row.userId.isEmpty() || names_.value(r).isEmpty()) return;
  // A row without an account name gets the input panel instead of being selected. EacountKeyPress
  // completes the entry when Enter is pressed.
  if (row.accountName.isEmpty()) {
    Eacount->clear();
    Pacount->show();
    Eacount->setFocus();
    return;
  }
  Bpassreset->setEnabled(true);
  Bdelsel->setEnabled(true);
  // An account that already exists can be reset or deleted, for which the buttons were just
  // enabled, but it is not selected for creation.
  if (IsCreatedState(row.state)) return;
  row.selected = !row.selected;
  Bmkmypage->setEnabled(true);
  ShowRows();
}

void TMypageDialog::EacountKeyPress() {
  // Choosing another folder sets current_ to -1 while the input panel may still be open; Enter
  // then has no effect.
  if (current_ < 0 || current_ >= static_cast<int>(rows_.size())) return;
  su::MypageRow& row = rows_[static_cast<size_t>(current_)];
  row.accountName = Eacount->text();
  // The row is selected along with its new name, so it is included in the next creation without
  // another click.
  row.selected = true;
  Pacount->hide();
  Bmkmypage->setEnabled(true);
  Eacount->clear();
  ShowRows();
}

// Selects the rows that have an ID, a name and an account name but no existing account. Of 30 rows
// with 4 lacking an account name and 10 already created, 16 are selected. The create button ends
// up enabled just when at least one row qualified.
void TMypageDialog::BselallClick() {
  Bmkmypage->setEnabled(false);
  bool any = false;
  for (size_t r = 0; r < rows_.size(); ++r) {
    su::MypageRow& row = rows_[r];
    if (!row.userId.isEmpty() && !names_.value(static_cast<int>(r)).isEmpty() && !row.accountName.isEmpty() &&
        !IsCreatedState(row.state)) {
      row.selected = true;
      any = true;
    }
  }
  Bmkmypage->setEnabled(any);
  ShowRows();
}

void TMypageDialog::BcanallClick() {
  Bmkmypage->setEnabled(false);
  for (su::MypageRow& row : rows_) row.selected = false;
  ShowRows();
}

void TMypageDialog::BmkmypageClick() {
  // The rows and the folder go to the store side, and the callable lets it put a question to the
  // user from there: it shows that an account exists and returns true just when overwriting is
  // answered with Yes.
  su::CreateMypageAccounts(rows_, folder_, [this] {
    ui::ShowMessage(this, su::kAccountExistsMessage);
    return ui::AskYesNo(this, su::kAccountOverwriteCaption, su::kAccountOverwriteQuestion) == ui::Answer::Yes;
  });
  Bmkmypage->setEnabled(false);
  // Importing stays off after a creation until a folder is chosen again, which also reads the
  // account states anew.
  Busefile->setEnabled(false);
  ShowRows();
}

void TMypageDialog::BusefileClick() {
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt");
  const ui::FileChoice c = ui::OpenFileDialog(this, o);
  if (!c.ok) return;
  // Result 0 makes creation possible and -2 reports a file that is too large; other results bring
  // no message here. The table is redrawn in all of these cases.
  const int rc = su::ImportAccountNames(c.path, rows_);
  if (rc == 0) Bmkmypage->setEnabled(true);
  else if (rc == -2) ui::ShowMessage(this, platform::kChosenFileTooLargeText);
  ShowRows();
}

void TMypageDialog::BpassresetClick() {
  if (current_ >= 0 && current_ < static_cast<int>(rows_.size())) {
    const su::MypageRow& row = rows_[static_cast<size_t>(current_)];
    su::MypageWork work;
    // Operation 0 prepares the password reset and leaves the path and the lines in work;
    // SaveMypage below then stores them. Results -8 and -9 are reported as a missing my page, and
    // other non-zero results as a bad user ID.
    const int r = su::EditMypageRecords(0, row.userId, row.accountName, work);
    if (r == -8 || r == -9) ui::ShowMessage(this, su::kMypageMissingMessage);
    else if (r != 0) ui::ShowMessage(this, QStringLiteral("ユーザーIDが不正です！"));
    else
      ui::ShowMessage(this, su::SaveMypage(work.path, work.lines) == 0 ? QStringLiteral("初期化しました。")
                                                                      : QStringLiteral("初期化できませんでした！"));
  }
  // Both buttons go off whatever the result, so the next reset or deletion needs a fresh click on
  // a row.
  Bpassreset->setEnabled(false);
  Bdelsel->setEnabled(false);
}

void TMypageDialog::BdelselClick() {
  if (current_ >= 0 && current_ < static_cast<int>(rows_.size())) {
    su::MypageRow& row = rows_[static_cast<size_t>(current_)];
    frame::Session& session = main_.program().session;
    const QString userFile = su::UserFilePathIn(folder_, row.userId);
    su::MypageWork work;
    // Operation 2 deletes the page. After -7, or after a result reported as a bad ID, the account
    // line is left alone; 0, -8 and -9 go on to its removal.
    const int r = su::EditMypageRecords(2, row.userId, row.accountName, work);
    // A missing page does not end the work. With -9 the message appears, both tests below fail,
    // and RemoveAccountLine still clears the line that led to the missing page.
    if (r == -8 || r == -9) ui::ShowMessage(this, su::kMypageMissingMessage);
    if (r == -7) {
      ui::ShowMessage(this, QStringLiteral("削除できませんでした！"));
      frame::AppendOpLog(session, 1, QStringLiteral("204020"), QStringLiteral("マイページ削除：失敗"), userFile);
    } else if (r != 0 && r != -8 && r != -9) {
      ui::ShowMessage(this, QStringLiteral("ユーザーIDが不正です！"));
      frame::AppendOpLog(session, 1, QStringLiteral("204021"), QStringLiteral("マイページ削除：ID不正"), userFile);
    } else if (su::RemoveAccountLine(userFile) == 0) {
      ui::ShowMessage(this, QStringLiteral("マイページ（アカウント）を削除しました。"));
      // With the name gone the row counts as having no account, so clicking it opens the input
      // panel for a new one.
      row.accountName.clear();
      row.state.clear();
      frame::AppendOpLog(session, 0, QStringLiteral("204022"), QStringLiteral("マイページ+アカウント削除：成功"), userFile);
    } else {
      ui::ShowMessage(this, QStringLiteral("マイページのみ削除しました。"));
      frame::AppendOpLog(session, 0, QStringLiteral("204023"), QStringLiteral("マイページ削除：成功"), userFile);
    }
    ShowRows();
  }
  Bpassreset->setEnabled(false);
  Bdelsel->setEnabled(false);
}

void TMypageDialog::BdelallClick() {
  if (ui::AskYesNo(this, QStringLiteral("一括削除の確認"),
                   QStringLiteral("表示されている全利用者のﾏｲﾍﾟｰｼﾞとｱｶｳﾝﾄを削除します。よろしいか?")) != ui::Answer::Yes)
    return;
  frame::Session& session = main_.program().session;
  for (su::MypageRow& row : rows_) {
    // The first row without an ID ends the loop, so rows after it are not handled.
    if (row.userId.isEmpty()) break;
    bool page = false;
    bool pageLeft = false;  // a page that is still there keeps its account line, the only way to reach it
    // A row without an account name has no page to delete, but removing an account line from its
    // user file is still tried below.
    if (!row.accountName.isEmpty()) {
      su::MypageWork work;
      const int r = su::EditMypageRecords(2, row.userId, row.accountName, work);
      if (r == -9) ui::ShowMessage(this, su::kMypageMissingMessage);
      page = r == 0;
      pageLeft = r == -7;
    }
    // With pageLeft set the account line is not touched at all. Result 0 and a removed line give
    // the complete deletion, 0 with a line that could not be removed gives the page alone, and -9
    // with a removed line gives the account alone. Result -7 ends in the failure log with the
    // row's state unchanged.
    const bool account = !pageLeft && su::RemoveAccountLine(su::UserFilePathIn(folder_, row.userId)) == 0;
    if (page && account) {
      row.state = QStringLiteral("削除完了");
      frame::AppendOpLog(session, 0, QStringLiteral("204024"), QStringLiteral("マイページ+アカウント削除：成功"), row.userId);
    } else if (page) {
      row.state = QStringLiteral("ﾏｲﾍﾟｰｼﾞ削除");
      frame::AppendOpLog(session, 0, QStringLiteral("204025"), QStringLiteral("マイページ削除：成功"), row.userId);
    } else if (account) {
      row.state = QStringLiteral("ｱｶｳﾝﾄ削除");
      frame::AppendOpLog(session, 0, QStringLiteral("204026"), QStringLiteral("アカウント削除：成功"), row.userId);
    } else {
      frame::AppendOpLog(session, 1, QStringLiteral("204027"), QStringLiteral("マイページ+アカウント削除：失敗"), row.userId);
    }
  }
  ShowRows();
  // Both stay off until a folder is chosen again, since the deletion has just gone through all of
  // this one.
  BcreateAN->setEnabled(false);
  Bdelall->setEnabled(false);
}

void TMypageDialog::BcreateANClick() {
  // Switched off before the question, so both buttons stay off after a No as well, until a folder
  // is chosen again.
  BcreateAN->setEnabled(false);
  Bdelall->setEnabled(false);
  ui::ShowMessage(this, QStringLiteral("アカウント名を、既定の単語を使って自動作成します。\n単語は400件登録されているので、401以上の利用者には、\n同じ単語が割り当てられます。"));
  if (ui::AskYesNo(this, QStringLiteral("ｱｶｳﾝﾄ名作成の確認"), QStringLiteral("作業を継続しますか?")) != ui::Answer::Yes) return;
  QStringList words;
  const int n = su::LoadAccountWords(words);
  // A negative count means that the word file was not found, and 0 that it holds no words. Both
  // leave before the rows are touched.
  if (n < 0) {
    ui::ShowMessage(this, QStringLiteral("単語ファイルが見つかりません！"));
    return;
  }
  if (n == 0) {
    ui::ShowMessage(this, QStringLiteral("単語が未登録です！"));
    return;
  }
  dealer_.Assign(words, rows_);
  // The dealt names are shown for checking first; the accounts are created when this button is
  // clicked.
  Bmkmypage->setEnabled(true);
  ShowRows();
}

// Puts the dialog back to having no folder, so a later activation starts from an empty table.
bool TMypageDialog::FormCloseQuery() {
  rows_.clear();
  names_.clear();
  SGuser->setRowCount(0);
  // This grid belongs to the main window, and CBuserfnmClick filled it with the chosen folder. It
  // is emptied and redrawn so that the main window does not go on showing that folder.
  main_.program().grid.Clear();
  main_.RefreshGrid();
  CBuserfnm->setCurrentIndex(-1);
  for (QPushButton* b : {Bmkmypage, Busefile, Bselall, Bcanall}) b->setEnabled(false);
  return true;
}

}  // namespace lx::luser
