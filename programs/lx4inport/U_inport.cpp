/*
 * Lets the user choose the kind of data and the file to import, then opens the mapping dialog. The
 * steps release one another: a click on a kind shows its panel and the first next button, that
 * button enables the file button, and a path brings out the second next button, which opens the
 * dialog. The chosen kind is held in the shared program object, with 0 for none, and the click
 * handlers keep colours and panels beside it. The dialog is created only after the frame's own
 * start has succeeded.
 */
#include "U_inport.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "U_taiou.h"
#include "windows/frame/ProgramWindow.h"
#include "windows/frame/ToolFoot.h"
#include "importing/ImportMapping.h"
#include "store/registration/PlaceInHand.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/NamedControls.h"

namespace lx::inport {
namespace {

// Blue marks a kind that can be clicked, red the chosen one; the warning about other terminals is
// red as well.
const QString kBlue = QStringLiteral("color: blue;");
const QString kRed = QStringLiteral("color: red;");

QLabel* Wrapped(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  // Without wrapping, a label asks for the width of its whole text on one line, and these long
  // sentences would force the window wide.
  l->setWordWrap(true);
  return l;
}

}  // namespace

TMainForm::TMainForm(CInport& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kInportCaption);
  resize(904, 541);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  Label4 = Wrapped(QStringLiteral("LXBASEからエクスポートしたデータや、他のソフトで作成されたCSV形式（コンマ区切りテキスト形式）のデータを、"
                                  "LXBASEデータとしてインポートします。データ内容によっては、１００％のインポートを保証する訳ではありませんので、"
                                  "ご注意下さい。"),
                   central);
  layout->addWidget(Label4);
  Lhaitaexp = new QLabel(QStringLiteral("この作業は効率化のために排他制御しません。他の端末は停止させて下さい。"), central);
  Lhaitaexp->setStyleSheet(kRed);
  Lhaitaexp->hide();
  layout->addWidget(Lhaitaexp);

  // Pdata, like Bexe below, is a local variable, so it gets its name here and not in the list of
  // members at the end of the constructor.
  auto* Pdata = ui::Named(new QFrame(central), "Pdata");
  Pdata->setFrameShape(QFrame::StyledPanel);
  auto* pd = new QVBoxLayout(Pdata);
  pd->addWidget(ui::Named(new QLabel(QStringLiteral("入力対象データ："), Pdata), "Ldatamode"));
  pd->addWidget(new QLabel(QStringLiteral("対象のデータをクリックして下さい。（再度クリックすると解除されます。）"), Pdata));
  L1 = new ui::ClickLabel(QStringLiteral("蔵書書誌データ："), Pdata);
  L1->setToolTip(QStringLiteral("外部テキストから、基本書誌データ、個別館書誌データをインポートします。"));
  L2 = new ui::ClickLabel(QStringLiteral("発注データ："), Pdata);
  L2->setToolTip(QStringLiteral("外部テキストデータから、発注データ、発注記録データをインポートします。"));
  for (ui::ClickLabel* l : {L1, L2}) {
    l->setStyleSheet(kBlue);
    l->setCursor(Qt::PointingHandCursor);
    pd->addWidget(l);
  }
  Psyosi = new QFrame(Pdata);
  {
    auto* p = new QVBoxLayout(Psyosi);
    p->addWidget(Wrapped(QStringLiteral("読み込んだテキストデータを、蔵書書誌データとしてインポートします。データファイルをセットして、"
                                        "＜次へ＞ボタンをクリックして下さい。"),
                         Psyosi));
    p->addWidget(new QLabel(QStringLiteral("注意："), Psyosi));
    p->addWidget(Wrapped(QStringLiteral("インポートを実行する前に、インポートデータに含まれる「書店」「費目」「資料種別」「別置」などの"
                                        "個別館情報に未登録のデータが無いように、あらかじめ追加登録しておいて下さい。"),
                         Psyosi));
    Label11 = new ui::ClickLabel(QStringLiteral("　戻る　"), Psyosi);
    Label11->setLinkStyle();
    p->addWidget(Label11);
  }
  // Both panels start hidden; L1Click shows the one that belongs to the chosen kind.
  Psyosi->hide();
  pd->addWidget(Psyosi);
  Phat = new QFrame(Pdata);
  {
    auto* p = new QVBoxLayout(Phat);
    p->addWidget(Wrapped(QStringLiteral("読み込んだテキストデータを、発注データおよび発注記録データとしてインポートします。データファイルを"
                                        "セットして、＜次へ＞ボタンをクリックして下さい。インポートするデータは、現在の発注帳簿に追加されます。"
                                        "同じ発注番号の重複は検査しません。"),
                         Phat));
    Label10 = new ui::ClickLabel(QStringLiteral("　戻る　"), Phat);
    Label10->setLinkStyle();
    p->addWidget(Label10);
  }
  Phat->hide();
  pd->addWidget(Phat);
  Bdatanext = new QPushButton(QStringLiteral("次へ"), Pdata);
  Bdatanext->hide();
  pd->addWidget(Bdatanext);
  // The stretch of 1 gives spare height to this frame, so the file frame below does not grow in
  // its place.
  layout->addWidget(Pdata, 1);

  auto* Bexe = ui::Named(new QFrame(central), "Bexe");
  Bexe->setFrameShape(QFrame::StyledPanel);
  auto* be = new QVBoxLayout(Bexe);
  be->addWidget(new QLabel(QStringLiteral("使用する外部データの場所："), Bexe));
  auto* row = new QHBoxLayout;
  Bfile = new QPushButton(QStringLiteral("ファイルを指定"), Bexe);
  // Disabled until BdatanextClick, so the file dialog cannot be opened before the first step is
  // done. The path field stays open to typing all the while.
  Bfile->setEnabled(false);
  Lfileagain = new ui::ClickLabel(QStringLiteral("再指定"), Bexe);
  Lfileagain->setLinkStyle();
  Lfileagain->hide();
  Bfilenext = new QPushButton(QStringLiteral("次へ"), Bexe);
  Bfilenext->setToolTip(QStringLiteral("指定した場所からファイルを読み込みます。"));
  Bfilenext->hide();
  row->addWidget(Bfile);
  row->addWidget(Lfileagain);
  row->addStretch();
  row->addWidget(Bfilenext);
  be->addLayout(row);
  Efilename = new QLineEdit(Bexe);
  Efilename->setToolTip(QStringLiteral("ファイルダイアログで指定したファイルの場所がセットされますが、手入力で指定することもできます。"));
  be->addWidget(Efilename);
  layout->addWidget(Bexe);

  const frame::ToolFoot foot = frame::AddToolFoot(this, central, layout, program_.session, InportProgramInfo());
  Lidhttp = foot.Lidhttp;
  BBterm = foot.BBterm;
  frame_ = foot.frame;

  // Both labels share one handler, which learns from its argument which of them was clicked.
  connect(L1, &ui::ClickLabel::clicked, this, [this] { L1Click(L1); });
  connect(L2, &ui::ClickLabel::clicked, this, [this] { L1Click(L2); });
  connect(Label11, &ui::ClickLabel::clicked, this, &TMainForm::Label11Click);
  connect(Label10, &ui::ClickLabel::clicked, this, &TMainForm::Label10Click);
  connect(Bdatanext, &QPushButton::clicked, this, &TMainForm::BdatanextClick);
  connect(Bfile, &QPushButton::clicked, this, &TMainForm::BfileClick);
  connect(Lfileagain, &ui::ClickLabel::clicked, this, &TMainForm::LfileagainClick);
  connect(Bfilenext, &QPushButton::clicked, this, &TMainForm::BfilenextClick);
  connect(Efilename, &QLineEdit::textChanged, this, &TMainForm::EfilenameChange);
  // eventFilter sees the button's enter and leave events only because of this call.
  Bfile->installEventFilter(this);

  frame::ToolTipsOnStatusLine(this);
  new ui::FormScaler(this, size());
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  // Comes after the controls, the frame and the connections, since it uses frame_ and Lhaitaexp.
  // The naming below has to follow it, because DataDialog is assigned in there.
  FormCreate();
  LX_NAME_CONTROLS(Label4, Lhaitaexp, Lidhttp, L1, L2, Label11, Label10, Lfileagain, Psyosi, Phat, Bdatanext, Bfile,
                   Bfilenext, BBterm, Efilename, DataDialog);
}

void TMainForm::FormCreate() {
  // When the frame's start fails, nothing below runs and no dialog is created; BfilenextClick
  // checks for that.
  if (!frame_->FormCreate()) return;
  // The places an import run of this PC reserved and never registered before it was killed are free again.
  store::GiveBackPlacesOfEndedImports(program_.session);
  // The warning is shown only for a lock mode above 0.
  Lhaitaexp->setVisible(program_.session.lockMode > 0);
  DataDialog = new TDataDialog(*this);
}

void TMainForm::FormActivate() {
  if (!program_.session.makerWebDisabled) Lidhttp->setText(QStringLiteral("◆"));
  frame_->FormActivate();
  program_.dataKind = 0;
}

bool TMainForm::FormCloseQuery() {
  // The frame's closing work is done here, and the answer is true in every case, so this handler
  // never holds the window open.
  frame_->FormClose();
  return true;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // BfileMouseEnter / BfileMouseLeave.
  if (watched == Bfile && Bfile->isEnabled()) {
    // Pointing at the enabled file button already brings out the next button, so a path can be
    // typed without the file dialog. On leaving, the button goes again only if the path field is
    // still empty.
    if (event->type() == QEvent::Enter) Bfilenext->show();
    else if (event->type() == QEvent::Leave && Efilename->text().isEmpty()) Bfilenext->hide();
  }
  // The event is passed on, so the button still reacts to the mouse as usual.
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::L1Click(ui::ClickLabel* sender) {
  // Everything goes back to the unchosen look first; a second click on the same label can then
  // simply return, and a change of kind leaves no trace of the other one.
  L1->setStyleSheet(kBlue);
  L2->setStyleSheet(kBlue);
  Psyosi->hide();
  Phat->hide();
  Bdatanext->hide();
  const int kind = sender == L1 ? 1 : 2;
  // With kind 2 chosen, a click on L2 sets 0 and leaves both panels hidden, while a click on L1
  // goes straight to 1.
  if (kind == program_.dataKind) {
    program_.dataKind = 0;
    return;
  }
  program_.dataKind = kind;
  sender->setStyleSheet(kRed);
  (kind == 1 ? Psyosi : Phat)->show();
  Bdatanext->show();
}

void TMainForm::BdatanextClick() {
  Bdatanext->hide();
  Bfile->setEnabled(true);
}

QString TMainForm::RunFileDialog(const QString& title) {
  ui::FileDialogOptions o;
  o.title = title;
  o.defaultExt = QStringLiteral("csv");
  o.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt|全てのファイル|*.*");
  // A path that does not exist can be returned too; LoadImportFile answers a missing file with -1.
  // Cancelling gives an empty string.
  o.mustExist = false;
  const ui::FileChoice c = ui::OpenFileDialog(this, o);
  return c.ok ? c.path : QString();
}

void TMainForm::BfileClick() {
  const QString path = RunFileDialog();
  if (path.isEmpty()) return;
  // Setting the text also runs EfilenameChange, but that does nothing while no kind is chosen,
  // hence the explicit show of the next button below.
  Efilename->setText(path);
  Bfile->setEnabled(false);
  Lfileagain->show();
  Bfilenext->show();
}

void TMainForm::EfilenameChange() {
  // With a kind chosen, the next button follows the field: shown for any text, hidden when it is
  // emptied. With none, its visibility is left as it is.
  if (program_.dataKind != 0) Bfilenext->setVisible(!Efilename->text().isEmpty());
}

void TMainForm::LfileagainClick() {
  // Clearing a filled field runs EfilenameChange, which hides the next button if a kind is chosen.
  Efilename->clear();
  Lfileagain->hide();
  Bfile->setEnabled(true);
}

void TMainForm::BfilenextClick() {
  if (!DataDialog) return;
  // The caption is set anew before each opening, as the same dialog object is used every time.
  DataDialog->BBcan->setText(QStringLiteral("中止"));
  Bfile->setEnabled(false);
  DataDialog->Open();
}

void TMainForm::Label11Click() {
  Psyosi->hide();
  L1->setStyleSheet(kBlue);
}

void TMainForm::Label10Click() {
  Phat->hide();
  L2->setStyleSheet(kBlue);
}

}  // namespace lx::inport
