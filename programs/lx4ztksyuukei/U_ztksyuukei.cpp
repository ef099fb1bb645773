/*
 * Runs the re-tally window: it starts the rebuild, shows its totals and four problem lists, and
 * leads from a list to a text file or to another program that corrects the items. The constructor
 * builds the controls, then the frame, then calls FormCreate, which reads the settings and the
 * current values. A click on the run button sends RebuildZtoukeiFiles to a long job; its result is
 * moved into program_.last, and the output and batch buttons read their lists from there. Programs
 * for correction are started through StartWaited, which keeps this window minimised while they
 * run.
 */
#include "U_ztksyuukei.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <memory>

#include "frame/OpLog.h"
#include "frame/WindowState.h"
#include "windows/frame/ProgramWindow.h"
#include "platform/CommaText.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "platform/ShellOpen.h"
#include "ui/ClickLabel.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/LongJob.h"
#include "ui/MessageBox.h"
#include "ui/WindowPlace.h"
#include "ui/NamedControls.h"

namespace lx::ztksyuukei {

namespace {
// These arrays, the lists in ShowRebuildResult and RetallyListFile share one index: 0 class, 1
// cost item, 2 acceptance, 3 material number. Reordering one of them alone would tie a button to
// another row's list.
const char* const kRowTitles[] = {"分類不明数：", "費目不明数：", "受入不明数：", "登録番号なし："};
const char* const kListNames[] = {"CBbunhumei", "CBhimohumei", "CBukehumei", "CBznerr"};
const char* const kOutNames[] = {"BkekkaBout", "BkekkaHout", "BkekkaUout", "Bkekkaznerr"};
// Three names only, because the material number row gets no batch button.
const char* const kBatchNames[] = {"BikkatuB", "BikkatuH", "BikkatuU"};
// lx4ikkatusyosi's argument per list: class 2, cost item 4, acceptance 1.
const char* const kBatchArgs[] = {"2", "4", "1"};
}  // namespace

TMainForm::TMainForm(CZtksyuukei& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kRetallyCaption);
  // Only the system menu (with its close box) among the border icons; designed at 746 x 330, centred.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  resize(746, 330);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* v = new QVBoxLayout(central);
  v->setSpacing(3);
  v->setContentsMargins(8, 4, 8, 4);
  v->addWidget(new QLabel(QStringLiteral("◆蔵書統計再集計（蔵書統計集計データ作成）"), central));
  v->addWidget(new QLabel(QStringLiteral("全書誌データから蔵書統計を集計する為のデータを再構築し、蔵書統計を集計します。"), central));
  CBsiryou = new QCheckBox(QStringLiteral("未設定の資料種別を「図書」とする"), central);
  CBsyubetu = new QCheckBox(QStringLiteral("未設定の受入種別を「購入」とする"), central);
  CBsiryou->setChecked(true);
  CBsyubetu->setChecked(true);
  BsyuukeiOK = new QPushButton(QStringLiteral("再集計実行"), central);
  BsyuukeiOK->setObjectName(QStringLiteral("BsyuukeiOK"));
  BsyuukeiOK->setStatusTip(QStringLiteral("上記設定で、書誌データから蔵書統計を再集計します。この集計には、除籍や不明の資料も含みます。"));
  auto* settings = new QHBoxLayout;
  settings->addWidget(CBsiryou);
  settings->addWidget(CBsyubetu);
  settings->addStretch();
  settings->addWidget(BsyuukeiOK);
  v->addLayout(settings);
  v->addWidget(new QLabel(QStringLiteral("通常は上記チェックボックスのチェックをはずさないで下さい。（意図的に未設定のまま集計する場合を除く。）"), central));
  Lhaitaexp = new QLabel(QStringLiteral("集計処理は他の端末の登録を待って、ファイルごとに排他制御して行います。"), central);
  Lhaitaexp->hide();
  v->addWidget(Lhaitaexp);
  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("集計結果"), central), 0, 1);
  g->addWidget(new QLabel(QStringLiteral("現在の値"), central), 0, 2);
  Lkekkalastnum = new QLabel(QStringLiteral("0"), central);
  Llastzn = new QLabel(QStringLiteral("99"), central);
  Lkekkatotal = new QLabel(QStringLiteral("0"), central);
  Ltotal = new QLabel(QStringLiteral("99"), central);
  g->addWidget(new QLabel(QStringLiteral("最終登録番号："), central), 1, 0);
  g->addWidget(Lkekkalastnum, 1, 1);
  g->addWidget(Llastzn, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("蔵書総数:"), central), 2, 0);
  g->addWidget(Lkekkatotal, 2, 1);
  g->addWidget(Ltotal, 2, 2);
  // Grid rows 0 to 2 hold the headings, the last number and the total, so list i sits in row 3 + i
  // and the material number errors end up in row 6.
  for (int i = 0; i < 4; ++i) {
    g->addWidget(new QLabel(QString::fromUtf8(kRowTitles[i]), central), 3 + i, 0);
    Lcount[i] = new QLabel(QStringLiteral("0"), central);
    Lcount[i]->setStatusTip(QStringLiteral("所定の書誌が未入力か不正な値が入力されています。書誌の修正が必要です。"));
    CBlist[i] = new QComboBox(central);
    CBlist[i]->setObjectName(QString::fromLatin1(kListNames[i]));
    CBlist[i]->setStatusTip(QStringLiteral("所定の不明書誌の登録番号をリストします。リストを選択して、書誌を修正することができます。"));
    Bout[i] = new QPushButton(QStringLiteral("出力"), central);
    Bout[i]->setObjectName(QString::fromLatin1(kOutNames[i]));
    Bout[i]->setStatusTip(QStringLiteral("登録番号のリストを出力します。"));
    Bout[i]->setEnabled(false);
    g->addWidget(Lcount[i], 3 + i, 1);
    g->addWidget(CBlist[i], 3 + i, 2);
    g->addWidget(Bout[i], 3 + i, 3);
    connect(Bout[i], &QPushButton::clicked, this, [this, i] { ListOutClick(i); });
    // Row 3 can be listed and output, but it has no batch button and choosing an entry there does
    // not enable Bsyosisyuusei. Code that touches Bikkatu has to stay below index 3.
    if (i < 3) {
      Bikkatu[i] = new QPushButton(QStringLiteral("一括書誌変更"), central);
      Bikkatu[i]->setObjectName(QString::fromLatin1(kBatchNames[i]));
      Bikkatu[i]->setStatusTip(QStringLiteral("リストされたデータを一括して「書誌変更」します。出力した番号リストファイルを利用することができます。"));
      Bikkatu[i]->setEnabled(false);
      g->addWidget(Bikkatu[i], 3 + i, 4);
      connect(Bikkatu[i], &QPushButton::clicked, this, [this, i] { BikkatuClick(i); });
      // activated is emitted for a choice by the user, not when code fills the box, so refilling
      // the lists after a rebuild does not set chosenNumber.
      connect(CBlist[i], &QComboBox::activated, this, [this, i] { ListChosen(i); });
    }
  }
  v->addLayout(g);
  Lproblems = new QLabel(central);
  Lproblems->setWordWrap(true);
  Lproblems->hide();
  v->addWidget(Lproblems);
  Bsyosisyuusei = new QPushButton(QStringLiteral("選択した登録番号の書誌を修正します。"), central);
  Bsyosisyuusei->setObjectName(QStringLiteral("Bsyosisyuusei"));
  Bsyosisyuusei->setEnabled(false);
  Bclose = new QPushButton(QStringLiteral("閉じる"), central);
  Bclose->setObjectName(QStringLiteral("Bclose"));
  auto* version = new ui::ClickLabel(QStringLiteral("バージョン情報"), central);
  version->setLinkStyle();
  Lver = version;
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Bsyosisyuusei);
  bottom->addWidget(Lver);
  bottom->addStretch();
  bottom->addWidget(Bclose);
  v->addLayout(bottom);
  PGB = new QProgressBar(central);
  PGB->hide();
  v->addWidget(PGB);
  statusBar();
  connect(BsyuukeiOK, &QPushButton::clicked, this, &TMainForm::BsyuukeiOKClick);
  connect(Bsyosisyuusei, &QPushButton::clicked, this, &TMainForm::BsyosisyuuseiClick);
  connect(Bclose, &QPushButton::clicked, this, &QWidget::close);
  new ui::FormScaler(this, QSize(746, 330));
  ui::CenterOnScreen(this);

  frame_ = new frame::ProgramFrame(this, program_.session, RetallyProgramInfo());
  connect(version, &ui::ClickLabel::clicked, frame_, &frame::ProgramFrame::N7Click);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  // The placement is saved only if LoadRetallyWindowState found that it is to be remembered. The
  // handler returns true, so it does not hold the window open.
  events->closeQuery = [this] {
    if (rememberState_) place_.Save(true);
    frame_->FormClose();
    return true;
  };
  // Called after the controls and frame_ exist, since it runs the frame's own FormCreate and
  // writes to Lhaitaexp, Llastzn and Ltotal.
  FormCreate();
  LX_NAME_CONTROLS(CBsiryou, CBsyubetu, BsyuukeiOK, Bsyosisyuusei, Bclose, Lhaitaexp, Lver, Lkekkalastnum, Llastzn,
                   Lkekkatotal, Ltotal, Lproblems, PGB);
}

void TMainForm::FormCreate() {
  // The number is read before the frame's FormCreate, but a missing file is reported only after
  // that has succeeded. If the frame refuses the start, nothing more is logged, read or shown
  // here.
  const bool noTerminalSettings = ReadRetallyTerminalNumber(program_.session) < 0;
  if (!frame_->FormCreate()) return;
  if (noTerminalSettings) {
    frame::AppendOpLog(program_.session, 1, QStringLiteral("111006"), QStringLiteral("端末設定ファイルリード：失敗"),
                       QStringLiteral("不在"));
    ui::ShowMessage(this, QStringLiteral("端末設定ファイルが見つかりません！"));
  }
  // A missing system settings file is only logged; the start continues without a message.
  if (!QFile::exists(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.txt"))))
    frame::AppendOpLog(program_.session, 1, QStringLiteral("111005"), QStringLiteral("システム設定ファイルリード：失敗"),
                       QStringLiteral("不在"));
  program_.Start();
  Lhaitaexp->setVisible(program_.session.lockMode > 0);
  LoadRetallyWindowState();
  if (program_.ebaseRead == 0) {
    Llastzn->setText(QString::number(program_.ebase.lastMaterialNumber));
    const int total = program_.ebase.collectionTotal();
    // A total of 0 or less is shown as an empty field, not as a number.
    Ltotal->setText(total > 0 ? QString::number(total) : QString());
  }
}

void TMainForm::LoadRetallyWindowState() {
  // Two names are in play: the existence of the lxz_ztoukei_1 file decides whether placement is
  // remembered at all, while the placement itself is kept under lxz_zsyuukei_1.
  rememberState_ = QFile::exists(platform::MapPath(frame::WindowStateFilePath(QStringLiteral("lxz_ztoukei_1"))));
  if (rememberState_) place_.Load(this, QStringLiteral("lxz_zsyuukei_1"));
}

void TMainForm::FormActivate() {
  frame_->FormActivate();
  // Taken before the flag is set, so the default size and position apply to the first activation
  // only. Without it, a window the user had moved would jump back to the corner each time it
  // became active again.
  const bool first = !activated_;
  activated_ = true;
  if (!rememberState_) return;
  if (place_.loaded()) {
    ui::ApplyLabelDialogWindowState(place_);
  } else if (first) {
    // No state of its own yet: the designed size in the top-left corner.
    resize(746, 330);
    move(0, 0);
  }
}

int TMainForm::StartWaited(const QString& name, const QString& argument) {
  platform::WaitHooks hooks;
  hooks.beforeWait = [this] { showMinimized(); };
  hooks.afterWait = [this] {
    showNormal();
    raise();
    activateWindow();
  };
  return platform::StartProgram(name, argument, platform::StartKind::Wait, hooks);
}

void TMainForm::BsyuukeiOKClick() {
  // Both check boxes are copied into the tables before the job starts, so the rebuild need not
  // touch the controls from its own thread.
  program_.tables.defaultKindBook = CBsiryou->isChecked();
  program_.tables.defaultAcceptPurchase = CBsyubetu->isChecked();
  // The lists of the run before are emptied as this one begins; the window shows them while it goes.
  for (QComboBox* list : CBlist) list->clear();
  PGB->setValue(0);
  PGB->show();
  // The rebuild reads the whole collection (seconds on a share) off the window's thread; the bar moves per
  // file pair and the window paints meanwhile.
  auto result = std::make_shared<RebuildResult>();
  // Both lambdas share ownership of the result, so it lives until the job has filled it and the
  // second lambda has taken it. Labels and lists are changed only in that second step, because Qt
  // widgets belong to the window's thread.
  ui::LongJob::Of(this).Run(
      [this, result](ui::LongJob& job) {
        *result = RebuildZtoukeiFiles(program_.session, program_.tables, job.MovesBar(PGB));
      },
      [this, result] {
        program_.last = std::move(*result);
        ShowRebuildResult();
      });
}

void TMainForm::ShowRebuildResult() {
  PGB->hide();
  const RebuildResult& r = program_.last;
  Lkekkatotal->setText(QString::number(r.total));
  Lkekkalastnum->setText(QString::number(r.highest));
  // Pointers into program_.last, in row order. Three entries in bunruiUnknown give the count "3",
  // three lines in the first box and both buttons of that row enabled; an empty list disables
  // them.
  const QStringList* lists[] = {&r.bunruiUnknown, &r.himokuUnknown, &r.ukeireUnknown, &r.numberErrors};
  for (int i = 0; i < 4; ++i) {
    Lcount[i]->setText(QString::number(lists[i]->size()));
    CBlist[i]->clear();
    CBlist[i]->addItems(*lists[i]);
    Bout[i]->setEnabled(!lists[i]->isEmpty());
    if (i < 3) Bikkatu[i]->setEnabled(!lists[i]->isEmpty());
  }
  Lproblems->setText(r.problems.join(u'\n'));
  Lproblems->setVisible(!r.problems.isEmpty());
  // The current values change only when the control record was written. After a failure they keep
  // the earlier figures beside the new ones in the result column.
  if (r.ebaseResult == 0) {
    Llastzn->setText(QString::number(r.ebase.lastMaterialNumber));
    Ltotal->setText(QString::number(r.ebase.collectionTotal()));
  }
  // Files that could not be tallied and a control record that could not be written are reported
  // separately, so one run can bring up both messages.
  if (!r.problems.isEmpty())
    ui::ShowMessage(this, QStringLiteral("次のファイルは集計できませんでした！\n") + r.problems.join(u'\n'));
  if (r.ebaseResult != 0) {
    frame::AppendOpLog(program_.session, 1, QStringLiteral("111003"), QStringLiteral("蔵書基礎データ記録：失敗"),
                       QString::number(r.ebaseResult));
    ui::ShowMessage(this, QStringLiteral("蔵書基礎データ（最終登録番号・蔵書総数）を記録できませんでした！ ercode=") +
                              QString::number(r.ebaseResult));
  }
}

void TMainForm::ListOutClick(int list) {
  const QStringList* lists[] = {&program_.last.bunruiUnknown, &program_.last.himokuUnknown,
                                &program_.last.ukeireUnknown, &program_.last.numberErrors};
  const ListFile& f = RetallyListFile(list);
  // The path goes in unmapped because WriteRetallyList maps it itself; the existence check and the
  // opening below need the mapped form.
  const int rc = WriteRetallyList(*lists[list], f.path);
  if (rc == -1) {
    ui::ShowMessage(this, f.emptyText);
    return;
  }
  // A failed write and a file that is absent afterwards end in the same message, and nothing is
  // opened.
  if (rc != 0 || !QFile::exists(platform::MapPath(f.path))) {
    ui::ShowMessage(this, QStringLiteral("出力できません！（ファイル不在）"));
    return;
  }
  platform::OpenDocument(platform::MapPath(f.path));
}

void TMainForm::ListChosen(int list) {
  // The three lists share one choice: the latest pick replaces a number chosen in another row.
  chosenNumber = CBlist[list]->currentText();
  Bsyosisyuusei->setEnabled(true);
}

void TMainForm::BsyosisyuuseiClick() {
  const int number = platform::FieldInt(chosenNumber);
  // Zero or a negative number is refused before anything is logged or started, and the choice and
  // the button stay as they are.
  if (number <= 0) {
    ui::ShowMessage(this, QStringLiteral("選択した登録番号が無効です！"));
    return;
  }
  frame::AppendOpLog(program_.session, 0, QStringLiteral("111002"), QStringLiteral("書誌登録コール"),
                     chosenNumber + QStringLiteral("_y"));
  // For number 120 the program receives "120 y", while the log line above records "120_y".
  StartWaited(QStringLiteral("lx4ztouroku"), QString::number(number) + QStringLiteral(" y"));
  // The choice is used up by the call, so the next correction needs a new pick. The lists
  // themselves stay unchanged until the next rebuild.
  chosenNumber.clear();
  Bsyosisyuusei->setEnabled(false);
}

void TMainForm::BikkatuClick(int list) {
  // Only three lists here, matching kBatchArgs; the index must be 0 to 2, as the constructor's
  // connections guarantee.
  const QStringList* lists[] = {&program_.last.bunruiUnknown, &program_.last.himokuUnknown,
                                &program_.last.ukeireUnknown};
  const QString native = platform::MapPath(kHandoffPath);
  // The previous handoff file goes first, so the existence check below cannot be satisfied by a
  // list left from an earlier call.
  QFile::remove(native);
  if (WriteRetallyList(*lists[list], kHandoffPath) != 0 || !QFile::exists(native)) {
    ui::ShowMessage(this, QStringLiteral("仮ファイルを作成できませんでした！"));
    return;
  }
  // The question comes after the file is written, so answering no leaves the handoff file in place
  // and merely starts nothing.
  if (ui::AskYesNo(this, QStringLiteral("{一括書誌修正}起動の確認"),
                   QStringLiteral("このメニューを中断して{一括書誌修正}を起動します。")) != ui::Answer::Yes)
    return;
  // The argument tells the other program which kind of list it gets: row 1, the cost item, sends
  // "4".
  StartWaited(QStringLiteral("lx4ikkatusyosi"), QString::fromLatin1(kBatchArgs[list]));
}

}  // namespace lx::ztksyuukei
