/*
 * Builds the check window, turns its twelve boxes into a CheckOptions array and hands that to
 * RunSystemCheck on a LongJob. The box number less one is the shared index of kBoxes, CB and the
 * options, so the three must keep the same order. A click goes through BoxClicked, whose rules
 * tick or clear other boxes through SetBox before a run reads them. The finished report lives only
 * in the LBkensa list: BstartchClick fills it, and BsaveClick reads it back row by row when
 * writing the file.
 */
#include "U_chsys.h"

#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "SystemCheck.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/ShellOpen.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/LongJob.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

extern const char kLxBuildText[];

namespace lx::chsys {

namespace {

// One option box: its caption, whether it starts ticked, and the text Lexp shows while the mouse
// is over it. The strings are UTF-8, hence the fromUtf8 calls where they are used.
struct BoxText {
  const char* caption;
  bool checked;
  const char* hint;
};
const BoxText kBoxes[12] = {
    {"Ｖ４セットアップ状況", true, "Ｖ４セットアップ時に作成されるフォルダーやファイル（メニューファイルを含む）を検査します。"},
    {"LXBASEセットアップドライブ", true, "LXBASEV4システムがインストールされているドライブを検査します。"},
    {"C：ドライブ", true, "このメニューを起動した端末のC：ドライブを検査します。"},
    {"LXBASEDATフォルダー", true, "LXBASEDATフォルダー（書誌データ）の検査を実行します。"},
    {"LXBASEGYOフォルダー", true, "LXBASEGYOフォルダー（LXBASE運用データ）の検査を実行します。"},
    {"LXBASEIDXフォルダー", false, "LXBASEIDXフォルダー（蔵書検索インデックス）の検査を実行します。"},
    {"LXBASEZSXフォルダー", false, "LXBASEZSXフォルダー（書誌IDインデックスデータ）の検査を実行します。"},
    {"LXBASERUIGOフォルダー", false, "LXBASERUIGOフォルダー（類語検索辞書）の検査を実行します。"},
    {"LXBASEMYPGフォルダー", false, "LXBASEMYPGフォルダー（マイページデータ）の詳細な検査を実行します。"},
    {"書誌データ詳細検査", false, "登録されている書誌データの詳細な検査を行います。（この検査には時間がかかります。）"},
    {"貸出データ詳細", false, "貸出データ・貸出統計データの詳細な検査を行います。（この検査には時間がかかります。）"},
    {"インデックス詳細検査", false,
     "インデックス（IDX・ZSX・RUIGO）データの詳細な検査を行います。（この検査には時間がかかります。）"}};

QLabel* Styled(const QString& text, const QString& style, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(style);
  l->setWordWrap(true);
  return l;
}

}  // namespace

// Built once, on the first call, and returned by reference, so callers share one object that lasts
// until the program ends.
const frame::ProgramInfo& Info() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i;
    i.fileName = QStringLiteral("lx4chsys");
    i.caption = kCaption;
    i.buildText = kLxBuildText;
    return i;
  }();
  return info;
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(kCaption);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* v = new QVBoxLayout(central);
  v->addWidget(Styled(QStringLiteral("このメニューを実行すると、LXBASEV4の現在の状態を検査し、フォルダーやファイルの配置状況を"
                                     "リストアップします。点検内容によっては、時間がかかる場合があるので注意して下さい。"),
                      QStringLiteral("font-weight: bold; color: maroon;"), central));
  v->addWidget(Styled(QStringLiteral("点検中は、全ての端末でメニューを起動しないで下さい。"),
                      QStringLiteral("font-weight: bold; color: red;"), central));
  auto* Psettei = ui::Named(new QFrame(central), "Psettei");
  Psettei->setObjectName(QStringLiteral("Psettei"));
  Psettei->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Without mouse tracking a widget gets move events only while a button is held, and the hints
  // would not follow the pointer. The boxes need it for the same reason.
  Psettei->setMouseTracking(true);
  Psettei->installEventFilter(this);
  auto* g = new QGridLayout(Psettei);
  g->addWidget(new QLabel(QStringLiteral("検査内容："), Psettei), 0, 0);
  g->addWidget(new QLabel(QStringLiteral("セットアップドライブ："), Psettei), 0, 1);
  Ldrv = Styled(QString(), QStringLiteral("font-weight: bold; color: blue;"), Psettei);
  Ldrv->setObjectName(QStringLiteral("Ldrv"));
  Ldrv->setAlignment(Qt::AlignCenter);
  g->addWidget(Ldrv, 0, 2);
  for (int i = 0; i < 12; ++i) {
    CB[i] = new QCheckBox(QString::fromUtf8(kBoxes[i].caption), Psettei);
    // The number is padded to two digits, so index 0 is named CB01 and index 11 CB12. The tests
    // find boxes by these names.
    CB[i]->setObjectName(QStringLiteral("CB%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    CB[i]->setChecked(kBoxes[i].checked);
    CB[i]->setMouseTracking(true);
    CB[i]->installEventFilter(this);
    // Three boxes to a row below the heading row: index 7 lands in row 3, column 1. Index 11 ends
    // row 4, which leaves row 5 free for the hint.
    g->addWidget(CB[i], 1 + i / 3, i % 3);
    // The clicked signal comes from the user's clicks and not from setChecked, so ticking the
    // defaults above runs no rule, and SetBox has to call BoxClicked itself.
    connect(CB[i], &QCheckBox::clicked, this, [this, i] { BoxClicked(i); });
  }
  Lexp = Styled(QString(), QStringLiteral("font-weight: bold; color: blue; background: white;"), Psettei);
  Lexp->setObjectName(QStringLiteral("Lexp"));
  g->addWidget(Lexp, 5, 0, 1, 3);
  v->addWidget(Psettei);
  Bstartch = new QPushButton(QStringLiteral("検査を開始"), central);
  Bstartch->setObjectName(QStringLiteral("Bstartch"));
  Bstartch->setStatusTip(QStringLiteral("上記の設定で検査を開始します。"));
  v->addWidget(Bstartch);
  PBkensa = new QProgressBar(central);
  PBkensa->setObjectName(QStringLiteral("PBkensa"));
  PBkensa->hide();
  v->addWidget(PBkensa);
  v->addWidget(Styled(QStringLiteral("検査結果："), QStringLiteral("font-weight: bold; color: green;"), central));
  LBkensa = new QListWidget(central);
  LBkensa->setObjectName(QStringLiteral("LBkensa"));
  v->addWidget(LBkensa, 1);
  auto* foot = new QHBoxLayout;
  Bsave = new QPushButton(QStringLiteral("結果を保存"), central);
  Bsave->setObjectName(QStringLiteral("Bsave"));
  Bsave->setEnabled(false);
  Bsave->setStatusTip(QStringLiteral("ファイルダイアログを開いて、結果リストをファイルに保存します。"));
  CBlook = new QCheckBox(QStringLiteral("保存したファイルを開く"), central);
  CBlook->setObjectName(QStringLiteral("CBlook"));
  CBlook->setStatusTip(QStringLiteral("チェックを付けると、ファイル保存後に、保存したファイルを開きます。この機能はCSV出力のみ有効です。"));
  Lver = new ui::ClickLabel(QStringLiteral("バージョン情報"), central);
  Lver->setObjectName(QStringLiteral("Lver"));
  Lver->setStyleSheet(QStringLiteral("color: grey;"));
  Lver->setCursor(Qt::PointingHandCursor);
  BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  BBclose->setObjectName(QStringLiteral("BBclose"));
  foot->addWidget(Bsave);
  foot->addWidget(CBlook);
  foot->addStretch();
  foot->addWidget(Lver);
  foot->addWidget(BBclose);
  v->addLayout(foot);
  // Never shown: the label just holds the start folder, which FormCreate stores and the save
  // dialog opens in.
  Lsyspath = new QLabel(central);
  Lsyspath->hide();
  // The call creates the status bar, where the status tips set above appear.
  statusBar();
  resize(729, 529);

  connect(Bstartch, &QPushButton::clicked, this, [this] { BstartchClick(); });
  connect(Bsave, &QPushButton::clicked, this, [this] { BsaveClick(); });
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  connect(static_cast<ui::ClickLabel*>(Lver), &ui::ClickLabel::clicked, this,
          [this] { ui::ShowMessage(this, frame::VersionText(Info())); });
  FormCreate();
  LX_NAME_CONTROLS(Lsyspath, Ldrv, Lexp, Lver, Bstartch, BBclose, Bsave, PBkensa, LBkensa, CBlook);
}

void TMainForm::FormCreate() { Lsyspath->setText(QDir::currentPath()); }

QString TMainForm::DriveText() const {
  // The data drive is the folder that stands for it; the report names that folder.
  return platform::DataRoot();
}

void TMainForm::SetBox(int index, bool checked) {
  // A box already in the wanted state stops here, which also ends the chain of rules.
  if (CB[index]->isChecked() == checked) return;
  CB[index]->setChecked(checked);
  BoxClicked(index);  // a box set by a rule counts as clicked, so the rules chain
}

// Applies the rules of the box that has just changed; its new state is already set. Clearing CB05,
// for example, calls SetBox(10, false), which clears CB11 if it was ticked and then runs CB11's
// own rule, which does nothing on clearing.
void TMainForm::BoxClicked(int i) {
  const bool on = CB[i]->isChecked();
  // The cases are box numbers from 1, while SetBox takes indexes from 0: SetBox(3, true) ticks
  // CB04.
  switch (i + 1) {
    case 2:
      if (on) {
        SetBox(3, true);
        SetBox(4, true);
      } else {
        for (int k = 3; k < 12; ++k) SetBox(k, false);
      }
      break;
    case 4:
      if (!on) SetBox(9, false);
      break;
    case 5:
      if (!on) SetBox(10, false);
      break;
    case 6:
      if (!on) SetBox(11, false);
      break;
    case 10:
      if (on) SetBox(3, true);
      break;
    case 11:
      if (on) SetBox(4, true);
      break;
    case 12:
      // The index detail needs an index folder to look into. If none of CB06 to CB08 is ticked,
      // CB06 is added; otherwise the user's choice stands.
      if (on && !CB[5]->isChecked() && !CB[6]->isChecked() && !CB[7]->isChecked()) SetBox(5, true);
      break;
    default:
      break;
  }
}

void TMainForm::BstartchClick() {
  LBkensa->clear();
  CheckOptions options{};
  // The states are copied here, on the window's thread, so the job never touches the check boxes.
  for (int i = 0; i < 12; ++i) options[i] = CB[i]->isChecked();
  // CB02 weighs 0, so ticking it alone, or nothing, gives a sum of 0. A QProgressBar with minimum
  // and maximum both 0 shows a busy indicator, hence at least 1.
  PBkensa->setMaximum(std::max(1, ProgressMaximum(options)));
  PBkensa->setValue(1);
  PBkensa->show();
  const QString drive = DriveText();
  Ldrv->setText(drive);
  // The check lists and dates every file of the data folders, seconds on a share: it runs off the window's
  // thread, which paints and moves the bar meanwhile under the wait cursor (ui/LongJob.h).
  auto report = std::make_shared<QStringList>();
  const int maximum = PBkensa->maximum();
  ui::LongJob::Of(this).Run(
      [this, drive, options, report, maximum](ui::LongJob& job) {
        int at = 1;
        RunSystemCheck(drive, options, *report, [this, &job, &at, maximum](int amount) {
          // The count starts at 1 to match the bar, so the steps would end one too high: with the
          // default boxes 1 + 48 = 49, capped at 48.
          at = std::min(maximum, at + amount);
          // The value is copied into the lambda because the job goes on changing `at`, which is
          // gone once the job's function returns.
          job.Show(0, [this, shown = at] { PBkensa->setValue(shown); });
        });
      },
      [this, report] {
        LBkensa->addItems(*report);
        PBkensa->setValue(PBkensa->maximum());
        // Saving is allowed after any finished run, even one whose report is empty.
        Bsave->setEnabled(true);
        PBkensa->hide();
      });
}

void TMainForm::BsaveClick() {
  ui::FileDialogOptions o;
  o.defaultExt = QStringLiteral("csv");
  o.filter = QStringLiteral("テキストファイル|*.txt|CSVファイル|*.csv");
  o.filterIndex = 2;
  o.initialDir = Lsyspath->text();
  o.overwritePrompt = false;
  const ui::FileChoice choice = ui::SaveFileDialog(this, o);
  if (!choice.ok) return;
  QStringList lines;
  for (int i = 0; i < LBkensa->count(); ++i) lines << LBkensa->item(i)->text();
  // Every line ends with CR LF, the last one too (an empty report is an empty file).
  if (platform::SaveTextLines(choice.path, lines) != 0) {
    ui::ShowMessage(this, choice.path + QStringLiteral(" に保存できませんでした。"));
    return;
  }
  ui::ShowMessage(this, choice.path + QStringLiteral(" に保存しました。"));
  // Opened the ordinary way, by the desktop's program for its type, where the user can see it.
  if (CBlook->isChecked()) platform::OpenDocument(choice.path);
}

// Shows the hint of the box under the mouse and clears it when the mouse is on the bare panel. The
// event is only observed: returning false lets the box handle it as usual.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
    for (int i = 0; i < 12; ++i)
      if (watched == CB[i]) {
        Lexp->setText(QString::fromUtf8(kBoxes[i].hint));
        return false;
      }
    if (watched->objectName() == QLatin1String("Psettei")) Lexp->clear();
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace lx::chsys
