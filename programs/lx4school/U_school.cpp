#include "U_school.h"

#include <QActionGroup>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include "U_users.h"
#include "U_web.h"
#include "frame/OpLog.h"
#include "frame/ProgramStart.h"
#include "windows/frame/ProgramWindow.h"
#include "menus/MakerPages.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "platform/ShellOpen.h"
#include "ui/WindowPlace.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::school {
namespace {

const QString kSaveCaption = QStringLiteral("保存の確認");
const QString kSaveQuestion = QStringLiteral("変更を保存しますか？");

QLineEdit* Field(QWidget* parent, int maxLength = 0) {
  auto* e = new QLineEdit(parent);
  if (maxLength > 0) e->setMaxLength(maxLength);
  return e;
}

}  // namespace

TMainForm::TMainForm(CSchool& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kSchoolCaption);
  resize(640, 480);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* form = new QFormLayout;
  Eschoolnum = Field(central);
  Eschoolname = Field(central);
  Egakunen = Field(central, 2);
  Ekumi = Field(central, 2);
  Eninzuu = Field(central, 3);
  Eacount = Field(central, 20);
  Epass1 = Field(central, 20);
  Epass2 = Field(central, 20);
  LX_NAME_CONTROLS(Eschoolnum, Eschoolname, Egakunen, Ekumi, Eninzuu, Eacount, Epass1, Epass2);
  Epass1->setEchoMode(QLineEdit::Password);
  Epass2->setEchoMode(QLineEdit::Password);
  form->addRow(QStringLiteral("0.学校番号："), Eschoolnum);
  form->addRow(QStringLiteral("1.学校名（図書館名）："), Eschoolname);
  form->addRow(QStringLiteral("2.学年数："), Egakunen);
  form->addRow(QStringLiteral("3.１学年の組数："), Ekumi);
  form->addRow(QStringLiteral("4.１クラスの人数："), Eninzuu);
  form->addRow(QStringLiteral("マスターアカウント名："), Eacount);
  form->addRow(QStringLiteral("パスワード："), Epass1);
  form->addRow(QStringLiteral("パスワードの確認入力："), Epass2);
  layout->addLayout(form);
  layout->addWidget(new QLabel(QStringLiteral("マスターアカウント名とパスワードは、半角英数字２０文字以内で入力して下さい。"), central));
  layout->addStretch();
  auto* bottom = new QHBoxLayout;
  Lhaita = new QLabel(central);
  Lidhttp = new QLabel(central);
  bottom->addWidget(Lhaita);
  bottom->addWidget(Lidhttp);
  bottom->addStretch();
  Bsougo = new QPushButton(QStringLiteral("相互貸借"), central);
  BBok = new QPushButton(QStringLiteral("登  録"), central);
  BBok->setEnabled(false);
  BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  bottom->addWidget(Bsougo);
  bottom->addWidget(BBok);
  bottom->addWidget(BBclose);
  layout->addLayout(bottom);
  setCentralWidget(central);
  statusBar();

  frame_ = new frame::ProgramFrame(this, program_.session, SchoolProgramInfo());
  frame_->AttachLabels(Lhaita, nullptr, Lidhttp);
  QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル"));
  file->setObjectName(QStringLiteral("Mfile"));
  connect(ui::Named(file->addAction(QStringLiteral("*認証設定")), "N_ninsyou"), &QAction::triggered, this, &TMainForm::N_ninsyouClick);
  connect(ui::Named(file->addAction(QStringLiteral("*システム設定")), "N_system"), &QAction::triggered, this, &TMainForm::N_systemClick);
  connect(ui::Named(file->addAction(QStringLiteral("このメニューを終了する")), "N3"), &QAction::triggered, this, &QWidget::close);
  connect(ui::Named(menuBar()->addAction(QStringLiteral("相互貸借")), "Msougo"), &QAction::triggered, this, &TMainForm::MsougoClick);
  connect(ui::Named(menuBar()->addAction(QStringLiteral("ＷＥＢ運用")), "Mweb"), &QAction::triggered, this, &TMainForm::MwebClick);
  QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ"));
  help->setObjectName(QStringLiteral("Mhelp"));
  connect(ui::Named(help->addAction(QStringLiteral("ＷＥＢマニュアルを見る")), "Web1"), &QAction::triggered, frame_,
          &frame::ProgramFrame::Web1Click);
  connect(ui::Named(help->addAction(QStringLiteral("ＷＥＢへのファイル送信手順")), "WebSendFile"), &QAction::triggered, this,
          &TMainForm::WebSendFileClick);
  connect(ui::Named(help->addAction(QStringLiteral("このメニューの最新版をダウンロード")), "N29"), &QAction::triggered, frame_,
          &frame::ProgramFrame::N29Click);
  QMenu* window = help->addMenu(QStringLiteral("起動時のウィンドウ表示"));
  window->setObjectName(QStringLiteral("Mwindow"));
  auto* items = new QActionGroup(this);
  N33 = window->addAction(QStringLiteral("オリジナルに戻す"));
  N34 = window->addAction(QStringLiteral("終了時の状態を保つ"));
  for (QAction* a : {N33, N34}) {
    a->setCheckable(true);
    items->addAction(a);
  }
  N33->setChecked(true);
  connect(N33, &QAction::triggered, this, &TMainForm::N33Click);
  connect(N34, &QAction::triggered, this, &TMainForm::N34Click);
  connect(ui::Named(help->addAction(QStringLiteral("バージョン情報")), "N7"), &QAction::triggered, frame_, &frame::ProgramFrame::N7Click);

  const QList<QLineEdit*> order = {Eschoolnum, Eschoolname, Egakunen, Ekumi, Eninzuu, Eacount, Epass1, Epass2};
  for (qsizetype i = 0; i < order.size(); ++i) {
    connect(order[i], &QLineEdit::textChanged, this, &TMainForm::FieldChange);
    if (i + 1 < order.size()) {
      QLineEdit* next = order[i + 1];
      connect(order[i], &QLineEdit::returnPressed, next, [next] { next->setFocus(); });
    }
  }
  connect(Epass2, &QLineEdit::returnPressed, this, &TMainForm::Epass2Enter);
  connect(Eschoolnum, &QLineEdit::editingFinished, this, &TMainForm::EschoolnumExit);
  connect(BBok, &QPushButton::clicked, this, &TMainForm::BBokClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  connect(Bsougo, &QPushButton::clicked, this, &TMainForm::MsougoClick);

  // The hints go to the status bar while the mouse is over their control.
  for (QWidget* w : findChildren<QWidget*>())
    if (!w->toolTip().isEmpty() && w->statusTip().isEmpty()) w->setStatusTip(w->toolTip());
  new ui::FormScaler(this, size());

  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();

  // The two dialogs, created after the main form, read the table it loaded.
  UserDialog = new TUserDialog(program_, this);
  UserDialog->setOwnSchool = [this](const QString& n, const QString& s) { SetOwnSchool(n, s); };
  UserDialog->ownSchoolSaved = [this] { OwnSchoolSaved(); };
  UserDialog->remembering = [this] { return Remembering(); };
  WebDialog = new TWebDialog(program_, this);
  WebDialog->ownSchool = [this] { return std::make_pair(Eschoolnum->text(), Eschoolname->text()); };
  WebDialog->remembering = [this] { return Remembering(); };
  if (Remembering()) {
    N34->setChecked(true);
  }
  LX_NAME_CONTROLS(Lhaita, Lidhttp, Bsougo, BBok, BBclose, UserDialog, WebDialog);
  LX_NAME_CONTROLS(N33, N34);
}

void TMainForm::FormCreate() {
  CSchool& p = program_;
  // This PC's terminal number (a missing file gets this program's default set) before the launch record.
  QString message;
  ReadTanmatuNumberOrDefaults(p, message);
  if (!message.isEmpty()) ui::ShowMessage(this, message);
  // Log settings and the start line, the system settings and the launch record, the school table, then the
  // update offer. A chosen update ends the program once the start steps below have run, without its close
  // steps.
  const bool goOn = frame_->FormCreate([this, &p] {
    if (LoadSchoolSettingsTable(p) != 0) {
      frame::AppendOpLog(p.session, 1, frame::EventCode(2, 1), QStringLiteral("起動"),
                         QStringLiteral("学校設定の失敗"));
      ui::ShowMessage(this, kSchoolRequiredText);
    }
  });
  const QSignalBlocker b1(Eschoolnum), b2(Eschoolname), b3(Egakunen), b4(Ekumi), b5(Eninzuu);
  Eschoolnum->setText(PadSchoolNumber(p.table.Value(0)));
  Eschoolname->setText(p.table.Value(1));
  Egakunen->setText(p.table.Value(2));
  Ekumi->setText(p.table.Value(3));
  Eninzuu->setText(p.table.Value(4));
  const QString group = GroupFilePath(p.table.Value(14));
  if (group.isEmpty() || !QFileInfo::exists(platform::MapPath(group)))
    frame::AppendOpLog(p.session, 1, frame::EventCode(2, 2), QStringLiteral("起動"), QStringLiteral("ユーザーグループファイル取得失敗"));
  CreateDefaultTables();
  if (ReadMasterAccount(p.master) == 0 && p.master.found) {
    const QSignalBlocker b6(Eacount);
    Eacount->setText(p.master.name);
  }
  frame::AppendOpLog(p.session, 0, frame::EventCode(2, SchoolProgramInfo().startEvent), QStringLiteral("起動"),
                     frame::kNoDetail);
  started_ = goOn;
}

void TMainForm::CreateDefaultTables() {
  struct Step {
    DefaultTable table;
    int event;
    const char* detail;
  };
  const Step steps[] = {{DefaultTable::Siryou, 3, "資料種別ファイルの初期化実行"},
                        {DefaultTable::Syubetu, 4, "受入種別ファイルの初期化実行"},
                        {DefaultTable::Haibun, 5, "図書配分比率ファイルの初期化実行"},
                        {DefaultTable::Hansize, 6, "版サイズファイルの初期化実行"}};
  for (const Step& s : steps) {
    if (WriteDefaultTableFile(program_, s.table) == 0)
      frame::AppendOpLog(program_.session, 1, frame::EventCode(2, s.event), QStringLiteral("学校設定起動時"),
                         QString::fromUtf8(s.detail));
  }
}

void TMainForm::FormActivate() {
  frame_->FormActivate();
  Eschoolnum->setFocus();
  program_.tracking = true;
}

void TMainForm::FieldChange() {
  if (!program_.tracking) return;
  program_.pending = true;
  BBok->setEnabled(true);
}

void TMainForm::EschoolnumExit() {
  QString out;
  if (!NormaliseSchoolNumber(Eschoolnum->text(), out)) {
    ui::ShowMessage(this, kSchoolNumberRangeText);
    return;
  }
  if (out != Eschoolnum->text()) Eschoolnum->setText(out);
}

void TMainForm::Epass2Enter() {
  if (Epass1->text().isEmpty()) {
    ui::ShowMessage(this, kPasswordEmptyText);
    Epass1->setFocus();
    return;
  }
  if (Epass1->text() != Epass2->text()) {
    ui::ShowMessage(this, kPasswordMismatchText);
    Epass1->clear();
    Epass2->clear();
    Epass1->setFocus();
    return;
  }
  BBok->setFocus();
}

void TMainForm::CopyFieldsToTable() {
  const QLineEdit* fields[5] = {Eschoolnum, Eschoolname, Egakunen, Ekumi, Eninzuu};
  for (int c = 0; c < 5; ++c) {
    const QString v = CleanSettingValue(fields[c]->text());
    if (!v.isEmpty()) program_.table.Set(c, v);
  }
}

int TMainForm::SaveAll() {
  CopyFieldsToTable();
  return SaveSchoolSettings(program_, false, MasterLine(program_.master, Eacount->text(), Epass1->text()));
}

void TMainForm::ReportSaveFailure(int rc) { ui::ShowMessage(this, rc == -3 ? kLockRefusedText : kSaveFailedText); }

void TMainForm::BBokClick() {
  if (Epass1->text() != Epass2->text()) {
    ui::ShowMessage(this, kPasswordMismatchText);
    Epass1->clear();
    Epass2->clear();
    Epass1->setFocus();
    return;
  }
  const int rc = SaveAll();
  if (rc != 0) {
    ReportSaveFailure(rc);
    return;
  }
  BBok->setEnabled(false);
  ui::ShowMessage(this, kSchoolSavedText);
}

bool TMainForm::FormCloseQuery() {
  if (!started_) return true;
  started_ = false;
  if (program_.pending && ui::AskYesNo(this, kSaveCaption, kSaveQuestion) == ui::Answer::Yes) {
    const int rc = SaveAll();
    if (rc != 0) ReportSaveFailure(rc);
  }
  frame_->FormClose();
  if (program_.handOverSystem) {
    platform::StartProgram(QStringLiteral("lx4sysset"), QStringLiteral("0"), platform::StartKind::Wait);
  } else if (program_.handOverLogin) {
    platform::StartProgram(QStringLiteral("LX4ninsyou"), QStringLiteral("0"), platform::StartKind::Wait);
  }
  return true;
}

void TMainForm::N_ninsyouClick() {
  program_.handOverLogin = true;
  close();
}

void TMainForm::N_systemClick() {
  program_.handOverSystem = true;
  close();
}

// Each dialog stands centred over this window before its activation, whose messages are centred over it.
void TMainForm::MsougoClick() {
  ui::CenterOver(UserDialog, this);
  UserDialog->FormActivate();
  UserDialog->exec();
  UserDialog->FormClose();
}

void TMainForm::MwebClick() {
  ui::CenterOver(WebDialog, this);
  WebDialog->FormActivate();
  WebDialog->exec();
  WebDialog->FormClose();
}

void TMainForm::N33Click() {
  frame_->N33Click();  // deletes the files of all three forms
  UserDialog->windowState.remember = false;
  WebDialog->windowState.remember = false;
  N33->setChecked(true);
}

void TMainForm::N34Click() {
  frame_->N34Click();
  N34->setChecked(true);
}

bool TMainForm::Remembering() const {
  return frame_->mainWindowState().remember || (UserDialog && UserDialog->windowState.remember) ||
         (WebDialog && WebDialog->windowState.remember);
}

void TMainForm::WebSendFileClick() {
  platform::OpenAddress(menus::MakerManualAddress(QStringLiteral("websvsendfile")));
}

void TMainForm::SetOwnSchool(const QString& number, const QString& name) {
  Eschoolnum->setText(number);
  Eschoolname->setText(name);
}

void TMainForm::OwnSchoolSaved() {
  program_.pending = false;
  BBok->setEnabled(false);
}

}  // namespace lx::school
