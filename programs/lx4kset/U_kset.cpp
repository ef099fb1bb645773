/*
 * Builds the hub window from two tables, HubButtons() and OldImports(), and turns presses into
 * program starts or table imports. The button panel and the import panel share the window: showing
 * one hides the other. An import takes two steps: BmiselxiClick converts a chosen file into the
 * list and notes its target table in importTable_, then BsavelxiClick asks for confirmation and
 * writes the listed lines to that table. ForgetImport returns to the state with nothing pending,
 * and both steps rely on it. The constructor ends with FormCreate, which decides whether the
 * program may run at all.
 */
#include "U_kset.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "windows/frame/ProgramWindow.h"
#include "platform/Launch.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/MessageBox.h"
#include "ui/WindowPlace.h"
#include "ui/NamedControls.h"

namespace lx::kset {
namespace {

// Reports the mouse entering or leaving a widget.
class HoverFilter : public QObject {
 public:
  HoverFilter(QObject* parent, std::function<void(bool)> onHover) : QObject(parent), onHover_(std::move(onHover)) {}

 protected:
  // The event is only observed: the base class result lets it go on to the widget, so buttons
  // still react normally. A mouse move counts as being inside, just like entering.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) onHover_(true);
    if (event->type() == QEvent::Leave) onHover_(false);
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(bool)> onHover_;
};

}  // namespace

TMainForm::TMainForm(frame::Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
  setWindowTitle(kKsetCaption);
  resize(760, 520);
  auto* central = new QWidget(this);
  auto* root = new QVBoxLayout(central);

  Pbase = new QFrame(central);
  Pbase->setMouseTracking(true);
  auto* grid = new QGridLayout(Pbase);
  // Next free row of each column, so the columns fill independently: the third entry with column 1
  // lands in row 2 of the middle column, however many buttons the left one has.
  int rows[3] = {0, 0, 0};
  for (const HubButton& b : HubButtons()) {
    auto* button = new QPushButton(b.caption, Pbase);
    button->setObjectName(b.name);
    button->setEnabled(b.enabled);
    button->setMinimumHeight(40);
    grid->addWidget(button, rows[b.column]++, b.column);
    buttons_[b.name] = button;
    // The lambdas keep a reference to the table element, not a copy, so the vector behind
    // HubButtons() must stay in place as long as the form lives. The same holds for OldImports()
    // below.
    connect(button, &QPushButton::clicked, this, [this, &b] { SettingsButtonClick(b); });
    // The button is the filter's parent, so the filter is deleted together with it.
    button->installEventFilter(new HoverFilter(button, [this, &b](bool in) { BschoolMouseMove(in ? &b : nullptr); }));
  }
  // The flag is ignored here: entering, moving on or leaving the bare panel clears the
  // explanation.
  Pbase->installEventFilter(new HoverFilter(Pbase, [this](bool) { BschoolMouseMove(nullptr); }));
  root->addWidget(Pbase);
  Pexp = new QFrame(central);
  Pexp->setFrameShape(QFrame::Box);
  auto* exp = new QVBoxLayout(Pexp);
  Lexp = new QLabel(Pexp);
  Lexp->setWordWrap(true);
  Lexp->setMinimumHeight(60);
  exp->addWidget(Lexp);
  root->addWidget(Pexp);

  // The import panel: hidden until the menu shows it, it then covers the buttons.
  Pv32inport = new QFrame(central);
  Pv32inport->setFrameShape(QFrame::Box);
  Pv32inport->setMouseTracking(true);
  auto* imp = new QVBoxLayout(Pv32inport);
  imp->addWidget(new QLabel(QStringLiteral("VERIZED3.2の環境データをインポート"), Pv32inport));
  imp->addWidget(new QLabel(QStringLiteral("この作業では、VERIZED3.2の環境設定データにアクセスできる必要があります。"), Pv32inport));
  imp->addWidget(new QLabel(QStringLiteral("インポートを実行すると、既登録の設定データが上書きされ、全てインポートデータに修正されるので注意して下さい。"), Pv32inport));
  auto* files = new QGridLayout;
  int i = 0;
  for (const OldImport& o : OldImports()) {
    auto* button = new QPushButton(o.caption, Pv32inport);
    button->setObjectName(o.name);
    // Three buttons to a row: the fifth one (i = 4) goes to row 1, column 1.
    files->addWidget(button, i / 3, i % 3);
    ++i;
    // Shares the map with the hub buttons, so names must be unique across both tables; a repeated
    // name would replace the earlier button in lookups.
    buttons_[o.name] = button;
    connect(button, &QPushButton::clicked, this, [this, &o] { BmiselxiClick(o); });
    button->installEventFilter(new HoverFilter(button, [this, &o](bool in) { BmiselxiMouseMove(in ? &o : nullptr); }));
  }
  imp->addLayout(files);
  Llxiexp = new QLabel(Pv32inport);
  imp->addWidget(Llxiexp);
  imp->addWidget(new QLabel(QStringLiteral("インポートする環境データ："), Pv32inport));
  LBlxidata = new QListWidget(Pv32inport);
  imp->addWidget(LBlxidata, 1);
  auto* actions = new QHBoxLayout;
  Bsavelxi = new QPushButton(QStringLiteral("インポート実行"), Pv32inport);
  Bsavelxi->setEnabled(false);
  Bcanlxi = new QPushButton(QStringLiteral("中止"), Pv32inport);
  auto* close = new ui::ClickLabel(QStringLiteral("このパネルを閉じる"), Pv32inport);
  close->setLinkStyle();
  connect(close, &ui::ClickLabel::clicked, this, &TMainForm::Lv32PcloseClick);
  Lv32Pclose = close;
  actions->addWidget(Bsavelxi);
  actions->addWidget(Bcanlxi);
  actions->addStretch();
  actions->addWidget(Lv32Pclose);
  imp->addLayout(actions);
  Pv32inport->hide();
  root->addWidget(Pv32inport, 1);

  auto* bottom = new QHBoxLayout;
  Lidhttp = new QLabel(central);
  BBclose = new QPushButton(QStringLiteral("閉じる"), central);
  bottom->addWidget(Lidhttp);
  bottom->addStretch();
  bottom->addWidget(BBclose);
  root->addLayout(bottom);
  setCentralWidget(central);
  statusBar();  // SBhelp

  QMenu* menu = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "Mmenu");
  QMenu* importMenu = ui::Named(menu->addMenu(QStringLiteral("環境データのインポート")), "N101");
  connect(ui::Named(importMenu->addAction(QStringLiteral("VERIZED3.2環境データのインポート")), "V321"), &QAction::triggered, this,
          &TMainForm::V321Click);
  connect(ui::Named(menu->addAction(QStringLiteral("このメニューを終了する")), "N2"), &QAction::triggered, this, &QWidget::close);
  // Must exist before the help menu connects to its slots and before FormCreate calls it.
  frame_ = new frame::ProgramFrame(this, session_, KsetProgramInfo());
  frame_->AttachLabels(nullptr, nullptr, Lidhttp);
  QMenu* help = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "Mhelp");
  connect(ui::Named(help->addAction(QStringLiteral("このメニューの最新版をダウンロード")), "N4"), &QAction::triggered, frame_,
          &frame::ProgramFrame::N29Click);
  connect(ui::Named(help->addAction(QStringLiteral("バージョン情報")), "N6"), &QAction::triggered, frame_, &frame::ProgramFrame::N7Click);

  connect(Bsavelxi, &QPushButton::clicked, this, &TMainForm::BsavelxiClick);
  connect(Bcanlxi, &QPushButton::clicked, this, &TMainForm::BcanlxiClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
  LX_NAME_CONTROLS(Pbase, Pexp, Lexp, Pv32inport, Llxiexp, LBlxidata, Bsavelxi, Bcanlxi, Lv32Pclose, Lidhttp,
                   BBclose);
}

void TMainForm::FormCreate() {
  startFolder_ = QDir::currentPath();
  if (!frame_->FormCreate()) {
    // quit() has no effect before the event loop runs, so it is queued with a zero timer. started_
    // stays false, which tells callers that the form did not come up.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return;
  }
  started_ = true;
}

void TMainForm::FormActivate() { frame_->FormActivate(); }

// Closing is never refused; the query serves as the moment to let the frame do its closing work.
bool TMainForm::FormCloseQuery() {
  frame_->FormClose();
  return true;
}

QPushButton* TMainForm::Button(const QString& name) const {
  const auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : it->second;
}

void TMainForm::SettingsButtonClick(const HubButton& button) {
  // A disabled button sends no click; this covers direct calls.
  if (!button.enabled) return;
  // Out of the way while the program runs, back in its normal size afterwards, whatever the start gave.
  platform::StartProgram(button.program, button.argument, platform::StartKind::Wait, ui::MinimizedWhileWaiting(this));
  hide();
  showNormal();
}

void TMainForm::BschoolMouseMove(const HubButton* button) { Lexp->setText(button ? button->explanation : QString()); }

void TMainForm::V321Click() {
  Pbase->hide();
  Pexp->hide();
  Pv32inport->show();
}

// Only switches the panels. A conversion still listed stays pending and is offered again when the
// panel is reopened.
void TMainForm::Lv32PcloseClick() {
  Pv32inport->hide();
  Pbase->show();
  Pexp->show();
}

void TMainForm::BmiselxiMouseMove(const OldImport* import) { Llxiexp->setText(import ? OldImportHint(*import) : QString()); }

// The list, the table number and the import button change together: the button is enabled only
// while importTable_ names a table.
void TMainForm::ForgetImport() {
  LBlxidata->clear();
  importTable_ = 0;
  Bsavelxi->setEnabled(false);
}

void TMainForm::BmiselxiClick(const OldImport& import) {
  ui::FileDialogOptions o;
  o.defaultExt = QStringLiteral("lxi");
  o.filter = QStringLiteral("環境データ|*.lxi|CSVデータ|*.csv|テキストデータ|*.txt|全て|*.*");
  o.fileName = import.oldFile;
  const ui::FileChoice choice = ui::OpenFileDialog(this, o);
  // Cancelling the dialog leaves an earlier conversion listed and ready.
  if (!choice.ok) return;
  // Back to the folder noted in FormCreate, so that relative paths keep their meaning whatever
  // folder was browsed.
  QDir::setCurrent(startFolder_);
  // Cleared before converting, so a failed file cannot leave the previous entries importable under
  // another button.
  ForgetImport();
  QStringList entries;
  const int rc = ConvertOldFile(choice.path, import.reader, entries);
  if (rc != 0) {
    // Nothing is offered for import; a file that is no settings file at all is named.
    const QString text = ConvertFailedText(choice.path, rc);
    if (!text.isEmpty()) ui::ShowMessage(this, text);
    return;
  }
  LBlxidata->addItems(entries);
  importTable_ = import.table;
  // Success with no entries also enables the button: a file of a header and blank lines gives an
  // empty list, and importing it empties the table.
  Bsavelxi->setEnabled(true);
}

void TMainForm::BsavelxiClick() {
  if (importTable_ == 0) return;
  if (ui::AskYesNo(this, QStringLiteral("インポートの確認"),
                   QStringLiteral("実行すると現在の環境データは上書きされます。\nインポートしますか?")) == ui::Answer::Yes) {
    QStringList entries;
    // The lines written are the list's own texts, such as "1,A,", so the items must hold the exact
    // table lines and nothing decorative.
    for (int i = 0; i < LBlxidata->count(); ++i) entries.append(LBlxidata->item(i)->text());
    const int rc = ImportOldEntries(session_, importTable_, entries);
    ui::ShowMessage(this, ImportResultText(importTable_, rc));
    if (rc != 0) return;  // the entries stay listed for another try
  }
  // Reached after a successful import and also after declining, so a "no" means choosing the file
  // again.
  ForgetImport();
}

void TMainForm::BcanlxiClick() { ForgetImport(); }

}  // namespace lx::kset
