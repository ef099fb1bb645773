/*
 * Handles one material at a time in three ways: discard with statistics and history, destroy with
 * an optional move to another number, and a switch of the withdrawn state. SetMode picks the way
 * and shows the matching panel; EbarKeyPress then looks the number up, fills the labels and opens
 * the next step for that mode. The execute handlers work on shownNumber_ and item_ from that
 * lookup, not on the text still in the number field. A run that reaches its end resets the form,
 * so the next one starts with a new lookup.
 */
#include "U_kobetu.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DiscardRun.h"
#include "FormParts.h"
#include "HaikiFiles.h"
#include "HaikiYotei.h"
#include "U_zhaiki.h"
#include "platform/Clock.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"

namespace lx::zhaiki {

namespace {
const QString kHint = QStringLiteral("処理を実行すると、１度だけ確認があります。それ以降は、処理を中止できないので注意して下さい。");
}  // namespace

TKobetuDialog::TKobetuDialog(TMainForm& main, QWidget* parent) : QDialog(parent), main_(main) {
  setWindowTitle(QStringLiteral("個別処理・廃棄／破棄／除籍"));
  setObjectName(QStringLiteral("KobetuDialog"));
  auto* v = new QVBoxLayout(this);
  Ltitlemode = NamedLabel("Ltitlemode", this);
  Ltitlemode->setStyleSheet(QStringLiteral("font-weight:bold;"));
  Lsetumei = NamedLabel("Lsetumei", this);
  Lsetumei->setWordWrap(true);
  v->addWidget(Ltitlemode);
  v->addWidget(Lsetumei);
  auto* g = new QGridLayout;
  Ebar = new QLineEdit(this);
  Ebar->setObjectName(QStringLiteral("Ebar"));
  g->addWidget(new QLabel(QStringLiteral("登録番号："), this), 0, 0);
  g->addWidget(Ebar, 0, 1);
  Lstate = NamedLabel("Lstate", this);
  g->addWidget(Lstate, 0, 2);
  // Captions and label pointers here run parallel to names below: both need the same order and the
  // same number of entries, since one counter walks through both.
  const std::pair<const char*, QLabel**> rows[] = {
      {"登録番号", &Lznum}, {"ファイル", &Lzfnum},  {"レコード", &Lzdnum},  {"書名", &Ltitle},  {"著者", &Lwriter},
      {"出版社", &Lpubc},   {"出版年", &Lpuby},     {"分類", &Lbunrui},     {"費目", &Lhimoku}, {"受入日", &Lukeire}};
  const char* names[] = {"Lznum", "Lzfnum", "Lzdnum", "Ltitle", "Lwriter", "Lpubc", "Lpuby", "Lbunrui", "Lhimoku", "Lukeire"};
  // Grid row 0 holds the number field, so the rows start at 1 and names is read at r - 1.
  int r = 1;
  for (const auto& [caption, label] : rows) {
    g->addWidget(new QLabel(QString::fromUtf8(caption) + QStringLiteral("："), this), r, 0);
    *label = NamedLabel(names[r - 1], this);
    g->addWidget(*label, r, 1, 1, 2);
    ++r;
  }
  Lhukuhon = new QLabel(QStringLiteral("この資料は「複本」です。"), this);
  Lhukuhon->setObjectName(QStringLiteral("Lhukuhon"));
  Lhukuhon->hide();
  g->addWidget(Lhukuhon, r++, 1);
  v->addLayout(g);

  Phaiki = new QFrame(this);
  Phaiki->setObjectName(QStringLiteral("Phaiki"));
  Phaiki->setFrameShape(QFrame::StyledPanel);
  auto* hg = new QGridLayout(Phaiki);
  hg->addWidget(new QLabel(QStringLiteral("廃棄理由・処理"), Phaiki), 0, 0, 1, 3);
  CBriyuu = new QComboBox(Phaiki);
  CBriyuu->setObjectName(QStringLiteral("CBriyuu"));
  CBriyuu->setPlaceholderText(kReasonPrompt);
  CBriyuu->addItems(kReasonTexts);
  // No entry is preselected. The index -1 is what BhaikiOKClick recognises as "not chosen yet", so
  // reason and process have to be picked on purpose.
  CBriyuu->setCurrentIndex(-1);
  CBsyori = new QComboBox(Phaiki);
  CBsyori->setObjectName(QStringLiteral("CBsyori"));
  CBsyori->setPlaceholderText(kProcessPrompt);
  CBsyori->addItems(kProcessTexts);
  CBsyori->setCurrentIndex(-1);
  Ehaikinendo = new QLineEdit(Phaiki);
  Ehaikinendo->setObjectName(QStringLiteral("Ehaikinendo"));
  Bhaikitoday = NamedButton(QStringLiteral("今年度"), "Bhaikitoday", Phaiki);
  BhaikiOK = NamedButton(QStringLiteral("処理実行"), "BhaikiOK", Phaiki);
  BhaikiOK->setStatusTip(kHint);
  hg->addWidget(new QLabel(QStringLiteral("廃棄の理由："), Phaiki), 1, 0);
  hg->addWidget(CBriyuu, 1, 1, 1, 2);
  hg->addWidget(new QLabel(QStringLiteral("廃棄後の処理："), Phaiki), 2, 0);
  hg->addWidget(CBsyori, 2, 1, 1, 2);
  hg->addWidget(new QLabel(QStringLiteral("廃棄年度："), Phaiki), 3, 0);
  hg->addWidget(Ehaikinendo, 3, 1);
  hg->addWidget(Bhaikitoday, 3, 2);
  hg->addWidget(BhaikiOK, 4, 2);
  v->addWidget(Phaiki);

  Pidou = new QFrame(this);
  Pidou->setObjectName(QStringLiteral("Pidou"));
  Pidou->setFrameShape(QFrame::StyledPanel);
  auto* ig = new QGridLayout(Pidou);
  ig->addWidget(new QLabel(QStringLiteral("ﾃﾞｰﾀの移動と破棄："), Pidou), 0, 0, 1, 3);
  Eidounum = new QLineEdit(Pidou);
  Eidounum->setObjectName(QStringLiteral("Eidounum"));
  Lidoudata = NamedLabel("Lidoudata", Pidou);
  BidouNO = NamedButton(QStringLiteral("移動しない"), "BidouNO", Pidou);
  BhakiidouOK = NamedButton(QStringLiteral("処理実行"), "BhakiidouOK", Pidou);
  BhakiidouOK->setStatusTip(kHint);
  ig->addWidget(new QLabel(QStringLiteral("移動先登録番号："), Pidou), 1, 0);
  ig->addWidget(Eidounum, 1, 1);
  ig->addWidget(BidouNO, 1, 2);
  ig->addWidget(Lidoudata, 2, 0, 1, 2);
  ig->addWidget(BhakiidouOK, 2, 2);
  v->addWidget(Pidou);

  auto* bottom = new QHBoxLayout;
  CBafter = new QComboBox(this);
  CBafter->setObjectName(QStringLiteral("CBafter"));
  CBafter->addItems({QStringLiteral("0:未登録"), QStringLiteral("1:通常"), QStringLiteral("2:除籍"), QStringLiteral("3:不明")});
  CBafter->setEnabled(false);
  BzyosekiOK = NamedButton(QStringLiteral("処理実行"), "BzyosekiOK", this);
  BzyosekiOK->setStatusTip(kHint);
  Bcancel = NamedButton(QStringLiteral("キャンセル"), "Bcancel", this);
  auto* close = NamedButton(QStringLiteral("閉じる"), "Bclose", this);
  bottom->addWidget(new QLabel(QStringLiteral("処理実行後の状態"), this));
  bottom->addWidget(CBafter);
  bottom->addWidget(BzyosekiOK);
  bottom->addStretch();
  bottom->addWidget(Bcancel);
  bottom->addWidget(close);
  v->addWidget(new QLabel(QStringLiteral("処理実行をクリックすると、１度だけ実行の確認があります。「はい」を選ぶと、処理は実行され、中止できません。"), this));
  v->addLayout(bottom);

  connect(Ebar, &QLineEdit::returnPressed, this, &TKobetuDialog::EbarKeyPress);
  connect(Bhaikitoday, &QPushButton::clicked, this, &TKobetuDialog::BhaikitodayClick);
  connect(BhaikiOK, &QPushButton::clicked, this, &TKobetuDialog::BhaikiOKClick);
  connect(Eidounum, &QLineEdit::returnPressed, this, &TKobetuDialog::EidounumKeyPress);
  // textEdited fires when the operator types or scans, not on clear() or setText(), so the
  // handlers can change the field without running this.
  connect(Eidounum, &QLineEdit::textEdited, this, [this] {
    checkedDestination_ = -1;  // a changed destination must be checked again
    BhakiidouOK->setEnabled(false);
  });
  connect(BidouNO, &QPushButton::clicked, this, &TKobetuDialog::BidouNOClick);
  connect(BhakiidouOK, &QPushButton::clicked, this, &TKobetuDialog::BhakiidouOKClick);
  connect(BzyosekiOK, &QPushButton::clicked, this, &TKobetuDialog::BzyosekiOKClick);
  connect(Bcancel, &QPushButton::clicked, this, [this] {
    ResetKobetuDialog();
    Ebar->setFocus();
  });
  // accept() ends in finished, so the close button also passes through FormCloseQuery.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(this, &QDialog::finished, this, &TKobetuDialog::FormCloseQuery);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TKobetuDialog::FormActivate);
  resize(620, 600);
  // When Load reports true, window remembering is switched on for the whole program; FormActivate
  // and FormCloseQuery both follow that flag.
  if (place_.Load(this, QStringLiteral("lxz_zhaiki_2"))) main_.program().rememberWindows = true;
  Phaiki->hide();
  Pidou->hide();
}

void TKobetuDialog::SetMode(int mode, int number) {
  mode_ = mode;
  static const char* const kTitles[] = {"簡易廃棄", "蔵書破棄", "蔵書除籍", "蔵書除籍"};
  static const char* const kTexts[] = {
      "登録番号を個別に指定して、対象の登録データを廃棄します。廃棄統計と廃棄履歴のデータを記録しますが、事務処理上のデータは作成しません。",
      "登録番号を個別に指定して、対象の登録データを破棄します。破棄すると、そのデータは、「登録されなかった」ことになります。（履歴も統計も残りません。）データを移動する場合は、異動先登録番号を入力して下さい。",
      "登録番号を個別に指定して、対象の登録データの除籍状態を変更します。この処理は、個別館書誌データの「除籍フラグ」を変更するだけです。処理実行毎に、状態は交互に変わります。",
      "登録番号を個別に指定して、対象の登録データの除籍状態を変更します。この処理は、個別館書誌データの「除籍フラグ」を変更するだけです。処理実行毎に、状態は交互に変わります。"};
  // The clamp keeps the index inside the two four-entry tables: a mode of 7 shows the texts of 3,
  // and -1 those of 0.
  const int m = std::clamp(mode, 0, 3);
  Ltitlemode->setText(QString::fromUtf8(kTitles[m]));
  Lsetumei->setText(QString::fromUtf8(kTexts[m]));
  Phaiki->setVisible(m == kModeDiscard);
  Pidou->setVisible(m == kModeDestroy);
  // The number is only put in the field here. The labels stay empty and the execute button stays
  // off until EbarKeyPress has looked it up.
  if (m == kModeListChange) Ebar->setText(MaterialText(number));
}

void TKobetuDialog::ResetKobetuDialog() {
  // In the list-change mode the number was given by SetMode, so it survives the reset; in the
  // other modes the field is emptied for the next scan.
  if (mode_ != kModeListChange) Ebar->clear();
  for (QLabel* l : {Lstate, Lznum, Lzfnum, Lzdnum, Ltitle, Lwriter, Lpubc, Lpuby, Lbunrui, Lhimoku, Lukeire}) l->clear();
  Lhukuhon->hide();
  Ehaikinendo->clear();
  CBafter->setCurrentIndex(1);
  // All three execute buttons go off together with the forgotten number, so none of them can run
  // before a lookup or a destination step turns it on again.
  BhaikiOK->setEnabled(false);
  BhakiidouOK->setEnabled(false);
  BzyosekiOK->setEnabled(false);
  shownNumber_ = 0;
  // -1 means no destination has been checked; ScannedMaterialNumber gives 0 or more for a valid
  // number, so the two cannot be confused.
  checkedDestination_ = -1;
}

void TKobetuDialog::FormActivate() {
  ResetKobetuDialog();
  // Has to follow the reset, which empties this field; the other way round the default year would
  // be lost.
  Ehaikinendo->setText(QString::number(main_.program().today.schoolYear));
  Ebar->setFocus();
  if (main_.program().rememberWindows) ui::ApplyLabelDialogWindowState(place_);
}

void TKobetuDialog::FormCloseQuery() {
  Phaiki->hide();
  Pidou->hide();
  if (main_.program().rememberWindows) place_.Save(true);
}

void TKobetuDialog::EbarKeyPress() {
  item_ = DiscardItem{};
  Lhukuhon->hide();
  Ltitle->clear();
  if (Ebar->text().isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("処理する資料の登録番号を入力して下さい！"));
    return;
  }
  // A long scan is cut to its last six digits: "1234567890" is looked up as 567890, and
  // "0000012345" as 12345, shown as "012345".
  const int n = ScannedMaterialNumber(Ebar->text());
  if (n < 0) {
    ui::ShowMessage(this, QStringLiteral("登録番号は数字で入力して下さい！"));
    return;
  }
  const int rc = LookupDiscardItem(n, item_);
  Lstate->setText(EntryStateText(item_.state));
  // Tested before rc, so a destroyed entry gets its own message whatever the lookup returned.
  if (item_.state == store::kStateDestroyed) {
    ui::ShowMessage(this, QStringLiteral("この資料は、廃棄されています！"));
    Ebar->clear();
    return;
  }
  if (rc != 0) {
    ui::ShowMessage(this, QStringLiteral("不正な資料です！"));
    Eidounum->clear();
    return;
  }
  // Set after a successful lookup. Editing the number field afterwards does not change which
  // material the execute buttons act on until Enter is pressed again.
  shownNumber_ = n;
  Ltitle->setText(item_.title);
  Lwriter->setText(item_.author);
  Lpubc->setText(item_.publisher);
  Lpuby->setText(item_.basicYear);
  Lbunrui->setText(item_.classNumber());
  Lhimoku->setText(item_.himoku);
  Lukeire->setText(item_.acceptText);
  Lhukuhon->setVisible(item_.group > 0);
  Lznum->setText(MaterialText(n));
  Lzfnum->setText(QString::number(item_.placeFile));
  Lzdnum->setText(QString::number(item_.placeRecord));
  // Discard and the state switch are ready at once. Destroy first needs a decision about the move,
  // so its button stays off until EidounumKeyPress finds a free number or BidouNOClick declines
  // the move.
  if (mode_ == kModeDiscard) BhaikiOK->setEnabled(true);
  else if (mode_ == kModeDestroy) Eidounum->setFocus();
  else BzyosekiOK->setEnabled(true);
}

void TKobetuDialog::BhaikitodayClick() { Ehaikinendo->setText(QString::number(main_.program().today.schoolYear)); }

// Checks the year, asks for confirmation, checks reason and process, then leaves the work to
// DiscardOneItem and translates its result into messages and log entries. The early returns keep
// the form filled so that the operator can correct it and try again; the paths that reach the end
// reset it.
void TKobetuDialog::BhaikiOKClick() {
  frame::Session& session = main_.program().session;
  bool ok = false;
  const int year = Ehaikinendo->text().trimmed().toInt(&ok);
  // Empty text fails toInt and is refused here as well. Both ends of the range, 1950 and 2100, are
  // accepted.
  if (!ok || year < 1950 || year > 2100) {
    ui::ShowMessage(this, QStringLiteral("廃棄年度が不正です！"));
    return;
  }
  const QString a = MaterialText(shownNumber_);
  const QString caption = QStringLiteral("廃棄の確認");
  if (ui::AskYesNo(this, caption, QStringLiteral("この資料を廃棄処理します。よろしいか?")) != ui::Answer::Yes) return;
  ZhaikiLog(session, 0, 9, QStringLiteral("個別廃棄実行"), a);
  // The two indexes are passed on as the reason and process numbers, so -1 must not get past this
  // point.
  if (CBriyuu->currentIndex() < 0 || CBsyori->currentIndex() < 0) {
    ui::ShowMessage(this, QStringLiteral("廃棄理由・処理方法を選んで下さい！"));
    return;
  }
  // The archive header of a simple discard is its own: its reason, process and today's date.
  const QDate today = platform::Today();
  YoteiHeader h;
  h.reasonIndex = CBriyuu->currentIndex();
  h.reasonText = CBriyuu->currentText();
  h.processIndex = CBsyori->currentIndex();
  h.processText = CBsyori->currentText();
  // The same day is written in two forms: 5 April 2024 is "2024.4.5" in the header and "20240405"
  // in discardDate.
  h.date = MakeTodayTexts(today).dateText;
  DiscardParams params;
  params.header = BuildYoteiHeader(h);
  params.reason = h.reasonIndex;
  params.process = h.processIndex;
  params.discardDate = today.toString(QStringLiteral("yyyyMMdd")).toLatin1();
  // This is the typed year, not one worked out from today's date, so a discard can be counted
  // under another school year than its date suggests.
  params.discardYear = year;
  params.cAsPictureBook = false;
  params.lendingRootMoved = main_.program().lendingRootMoved;
  bool stopped = false;
  // Every question is put to the operator even after a No. With all answered Yes, or with no
  // question, the discard goes on. After a No, a log entry is written and one last question
  // decides: Yes still continues, No sets stopped and returns false.
  const DiscardResult r = DiscardOneItem(session, shownNumber_, params, params.discardDate, [&](const QStringList& qs) {
    bool on = true;
    for (const QString& q : qs) {
      if (ui::AskYesNo(this, caption, q) != ui::Answer::Yes) on = false;
    }
    if (on) return true;
    ZhaikiLog(session, 1, 10, QStringLiteral("廃棄記録失敗！"), QStringLiteral("廃棄統計ファイル作成失敗"));
    if (ui::AskYesNo(this, caption, QStringLiteral("この資料を廃棄処理します。よろしいか?")) == ui::Answer::Yes) return true;
    stopped = true;
    return false;
  });
  // Reported before the outcome is looked at, because several outcomes below return early and the
  // operator would otherwise not hear of records that could not be taken back.
  if (!r.notTakenBack.isEmpty()) {
    const QString line = a + QStringLiteral("：") + r.notTakenBack.join(QStringLiteral("・"));
    ZhaikiLog(session, 1, 25, QStringLiteral("廃棄記録取消失敗！"), line);
    ui::ShowMessage(this, NotTakenBackText({line}));
  }
  if (r.outcome == DiscardOutcome::kNotFound) {
    ui::ShowMessage(this, r.item.state == store::kStateDestroyed ? QStringLiteral("既に廃棄済みです！")
                                                                : QStringLiteral("廃棄処理できませんでした！"));
    return;
  }
  if (r.outcome == DiscardOutcome::kKeptForLending) {
    KeptForLending(r.lending, QStringLiteral("廃棄"));
    return;
  }
  // Tested ahead of the mark failure, so a No from the operator is reported as a stop and not as a
  // failed write.
  if (stopped) {
    ZhaikiLog(session, 1, 11, QStringLiteral("廃棄失敗！"), a);
    ui::ShowMessage(this, QStringLiteral("廃棄処理を中止します。zn=") + a);
    return;
  }
  if (r.outcome == DiscardOutcome::kMarkFailed) {
    ZhaikiLog(session, 1, 12, QStringLiteral("廃棄失敗！"), a + QLatin1Char(',') + QString::number(r.mark));
    ui::ShowMessage(this, QStringLiteral("廃棄失敗！zn=") + a);
  } else {
    // A failed group update does not turn the discard into a failure: it is logged and shown, and
    // the item is still reported as discarded.
    if (r.groupFailed()) {
      ZhaikiLog(session, 1, 23, QStringLiteral("複本グループ更新失敗！"), a + QLatin1Char(',') + QString::number(r.group));
      ui::ShowMessage(this, QStringLiteral("複本グループファイルを更新できませんでした！zn=") + a + QStringLiteral(" (") +
                                QString::number(r.group) + QLatin1Char(')'));
    }
    ui::ShowMessage(this, QStringLiteral("1 件廃棄しました。"));
  }
  ZhaikiLog(session, 0, 13, QStringLiteral("個別廃棄終了！"), QString());
  ResetKobetuDialog();
  Ebar->setFocus();
}

// Checks the destination of a move. Its earlier approval is withdrawn first, so whichever refusal
// follows leaves the execute button off.
void TKobetuDialog::EidounumKeyPress() {
  Lhukuhon->hide();
  BhakiidouOK->setEnabled(false);
  checkedDestination_ = -1;
  // A refused number stays in its field, selected, so that the next scan replaces it.
  auto refuse = [this](const QString& text) {
    ui::ShowMessage(this, text);
    Eidounum->setFocus();
    Eidounum->selectAll();
  };
  if (Eidounum->text().isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("移動する資料の登録番号を入力して下さい！\n移動しない場合は、＜移動しない＞をクリックして下さい。"));
    return;
  }
  const int m = ScannedMaterialNumber(Eidounum->text());
  if (m < 0) return refuse(QStringLiteral("登録番号は数字で入力して下さい！"));
  DiscardItem dest;
  const int rc = ReadZentoryEntry(m, dest);
  // The lookup is read the other way round from EbarKeyPress: rc 0 means the number is taken and
  // is refused. Number 0 is refused whatever the read says; a scan of "3000000" ends up here,
  // since its last six digits are zero.
  if (rc == 0 || m == 0) {
    // For a taken number the title and the copy notice of its present owner are shown, so the
    // operator sees what is in the way.
    if (rc == 0 && LookupDiscardItem(m, dest) == 0) {
      Lidoudata->setText(dest.title);
      Lhukuhon->setVisible(dest.group > 0);
    }
    return refuse(QStringLiteral("既登録の番号です！"));
  }
  Lidoudata->setText(QStringLiteral("未登録の資料です。"));
  // Kept so that BhakiidouOKClick can compare the field with the number that was checked.
  checkedDestination_ = m;
  BhakiidouOK->setEnabled(true);
}

// An empty destination field is how BhakiidouOKClick recognises a destroy without a move, so
// clearing it is the actual choice made here.
void TKobetuDialog::BidouNOClick() {
  Eidounum->clear();
  Lidoudata->clear();
  checkedDestination_ = -1;
  BhakiidouOK->setEnabled(true);
  BhakiidouOK->setFocus();
}

// Destroys the shown item, after moving its data if a destination is given. A successful move
// takes the place of DestroyItem; without one, or when the move fails and the operator still
// agrees, DestroyItem runs.
void TKobetuDialog::BhakiidouOKClick() {
  frame::Session& session = main_.program().session;
  const QString a = MaterialText(shownNumber_);
  if (ui::AskYesNo(this, QStringLiteral("破棄の確認"), QStringLiteral("この資料を破棄します。よろしいか?")) != ui::Answer::Yes)
    return;
  ZhaikiLog(session, 0, 14, QStringLiteral("蔵書破棄実行"), a);
  bool moved = false;
  int result = 0;
  if (!Eidounum->text().isEmpty()) {
    // Only the destination the check found free is moved to; the move checks it again under its lock.
    if (checkedDestination_ < 0 || ScannedMaterialNumber(Eidounum->text()) != checkedDestination_) {
      ui::ShowMessage(this, QStringLiteral("移動先登録番号を確認して下さい！"));
      return;
    }
    DiscardItem again;
    // The item is read again because time has passed since the lookup. If it now lies at another
    // place than item_ says, it is no longer the record the operator saw, and nothing is moved or
    // destroyed.
    if (ReadItemTexts(shownNumber_, again) != 0 || again.place() != item_.place()) {
      ui::ShowMessage(this, QStringLiteral("廃棄処理できませんでした！"));
      return;
    }
    if (!again.basicRead) {
      ZhaikiLog(session, 0, 15, QStringLiteral("蔵書破棄データなし"), a);
      ui::ShowMessage(this, QStringLiteral("指定の資料のデータがありません！"));
      return;
    }
    if (!again.holdingRead && ui::AskYesNo(this, QStringLiteral("移動の確認"), QStringLiteral("基本書誌のみの資料です。移動しますか?")) !=
                                  ui::Answer::Yes) {
      return;
    }
    const int rc = MoveRecordsToNumber(session, main_.program().lendingRootMoved, again, checkedDestination_);
    // A lending refusal goes into result, which skips both the question below and DestroyItem.
    // With rc -11, result is -11 and the item stays. With rc -3, result stays 0, the failure is
    // logged, and a Yes leads on to DestroyItem. With rc -5 the operator gets a message, but the
    // move counts as made and DestroyItem is not run.
    if (IsLendingRefusal(rc)) result = rc;
    if (rc == -5) ui::ShowMessage(this, QStringLiteral("蔵書エントリーデータを記録できませんでした！"));
    if (rc == -2) ui::ShowMessage(this, QStringLiteral("書誌データを移動できませんでした！"));
    if (rc == -3) ui::ShowMessage(this, QStringLiteral("既登録の番号です！"));
    if (rc != 0 && rc != -5 && result == 0) {
      ZhaikiLog(session, 1, 16, QStringLiteral("破棄移動失敗！"), QString::number(rc));
      ui::ShowMessage(this, QStringLiteral("破棄移動失敗！zn=") + a);
      if (ui::AskYesNo(this, QStringLiteral("破棄の確認"), QStringLiteral("移動できませんでした！破棄を実行しますか?")) !=
          ui::Answer::Yes) {
        return;
      }
    } else {
      moved = rc == 0 || rc == -5;
    }
  }
  if (!moved && result == 0) {
    // Without a move (or the move failed and the operator destroys anyway) the item's own records are marked.
    // A move took the item's own entry slot itself.
    DiscardItem fresh;
    // If the fresh read fails, the data from the lookup is used, so the destroy can still be
    // tried.
    if (ReadItemTexts(shownNumber_, fresh) != 0) fresh = item_;
    int marks = 0;
    result = DestroyItem(session, main_.program().lendingRootMoved, fresh, &marks);
    // Nonzero marks with result 0 go to the log only; the operator still gets the message that one
    // item was destroyed.
    if (result == 0 && marks != 0) ZhaikiLog(session, 1, 17, QStringLiteral("破棄不完全！"), QString::number(marks));
  }
  // Refusal codes are nonzero too, so they have to be sorted out before the general failure
  // branch.
  if (IsLendingRefusal(result)) {
    KeptForLending(result, QStringLiteral("破棄"));
  } else if (result != 0) {
    ZhaikiLog(session, 1, 18, QStringLiteral("破棄失敗！"), QString::number(result));
    ui::ShowMessage(this, QStringLiteral("破棄失敗！zn=") + a);
  } else {
    ui::ShowMessage(this, QStringLiteral("1 件破棄しました。"));
  }
  ZhaikiLog(session, 0, 19, QStringLiteral("蔵書破棄終了！"), QString());
  ResetKobetuDialog();
  Eidounum->clear();
  Lidoudata->clear();
  Ebar->setFocus();
}

// Shared by discard and destroy. It reads shownNumber_ for the log and the message, so it must be
// called before ResetKobetuDialog sets that to 0.
void TKobetuDialog::KeptForLending(int code, const QString& action) {
  const QString a = MaterialText(shownNumber_);
  const QString reason = LendingRefusalReason(code);
  ZhaikiLog(main_.program().session, 1, 24, QStringLiteral("貸出中・予約中のため中止"), a + QStringLiteral("：") + reason);
  ui::ShowMessage(this, QStringLiteral("この資料は%1のため%2できません！zn=").arg(reason, action) + a);
}

void TKobetuDialog::BzyosekiOKClick() {
  frame::Session& session = main_.program().session;
  const QString a = MaterialText(shownNumber_);
  // The state comes from the lookup and decides both the wording and the direction: registered
  // becomes withdrawn, while withdrawn, missing or another state goes back to registered.
  const int state = item_.state;
  QString caption = QStringLiteral("除籍の解除確認");
  QString text = QStringLiteral("この資料の除籍を解除します。よろしいか?");
  if (state == store::kStateRegistered) {
    caption = QStringLiteral("除籍の確認");
    text = QStringLiteral("この資料を除籍します。よろしいか?");
  } else if (state == store::kStateMissing) {
    text = QStringLiteral("この資料の不明を解除します。よろしいか?");
  }
  if (ui::AskYesNo(this, caption, text) != ui::Answer::Yes) return;
  ZhaikiLog(session, 0, 20, QStringLiteral("蔵書除籍実行"), a);
  const int rc = SetZentoryState(session, shownNumber_, state,
                                 state == store::kStateRegistered ? store::kStateWithdrawn : store::kStateRegistered);
  if (rc != 0) {
    ZhaikiLog(session, 1, 21, QStringLiteral("除籍記録失敗！"), QString::number(rc));
    ui::ShowMessage(this, QStringLiteral("除籍記録失敗！zn=") + a);
  } else {
    ui::ShowMessage(this, QStringLiteral("除籍を更新しました。"));
  }
  ZhaikiLog(session, 0, 22, QStringLiteral("除籍終了！"), QString());
  // The reset forces a new lookup before the next switch. Without it a second click would start
  // from the old state in item_ and ask for the same change again.
  ResetKobetuDialog();
  Ebar->setFocus();
}

}  // namespace lx::zhaiki
