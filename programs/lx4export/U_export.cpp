/*
 * Builds the export window and leads the operator from a kind of data through its options and
 * output path to the preview dialog. A click on a kind label sets kind_ and shows that kind's
 * panel; the panel's button enables Bfile, Bfile reveals Bnext, and Bnext or the range panel's
 * Btodata ends in OpenPreview. That step copies the state of the controls into program_.options
 * before it opens DataDialog. The handlers share kind_, the current choice, and filling_, which is
 * set while code changes the item list so that CLBsyosiClick ignores changes the operator did not
 * make.
 */
#include "U_export.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "U_data.h"
#include "windows/frame/ProgramWindow.h"
#include "windows/frame/ToolFoot.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::exportprog {
namespace {

const QString kBlue = QStringLiteral("color: blue;");
const QString kRed = QStringLiteral("color: red;");

QFrame* Panel(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::StyledPanel);
  f->hide();
  return f;
}

ui::ClickLabel* CloseLabel(QWidget* parent) {
  auto* l = new ui::ClickLabel(QStringLiteral("×"), parent);
  l->setToolTip(QStringLiteral("蔵書書誌データのエクスポートを中止して、このパネルを閉じる"));
  l->setCursor(Qt::PointingHandCursor);
  return l;
}

// Replaces the rows, so a refill drops the earlier ticks. Constructing an item with the list as
// parent appends it and gives the list ownership, so the order of the texts becomes the row order.
void FillList(QListWidget* list, const QStringList& texts, bool checkable) {
  list->clear();
  for (const QString& t : texts) {
    auto* item = new QListWidgetItem(t, list);
    if (checkable) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      // The item already belongs to the list here, so this can emit itemChanged; FillItemLists
      // holds filling_ for that reason.
      item->setCheckState(Qt::Checked);
    }
  }
}

// Enter in a field moves the focus on (EstnumKeyPress, EednumKeyPress).
class EnterMoves : public QObject {
 public:
  // The field is the filter's parent, so the filter is deleted with the field and the caller need
  // not keep the pointer. next_ is only borrowed.
  EnterMoves(QWidget* field, QWidget* next) : QObject(field), next_(next) { field->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      // Key_Return is the main key, Key_Enter the keypad's. Returning true consumes the press, so
      // the field itself never handles it.
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        next_->setFocus();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* next_;
};

}  // namespace

// The order matters: controls first, then the list contents, then the connections. FormCreate
// comes near the end because it uses frame_ and passes the built window to TDataDialog.
TMainForm::TMainForm(CExport& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kExportCaption);
  resize(760, 620);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* intro = new QLabel(QStringLiteral("LXBASEで使用する主なデータを、「コンマ区切りテキスト形式（CSV形式）」でファイル出力します。"
                                          "元データが数値の場合でも、出力は,文字データとして出力されるので、注意して下さい。"),
                           central);
  intro->setWordWrap(true);
  layout->addWidget(intro);

  auto* kinds = new QGridLayout;
  kinds->addWidget(new QLabel(QStringLiteral("出力対象データ："), central), 0, 0);
  L1 = new ui::ClickLabel(QStringLiteral("蔵書書誌データ："), central);
  L2 = new ui::ClickLabel(QStringLiteral("発注データ："), central);
  L4 = new ui::ClickLabel(QStringLiteral("利用者データ:"), central);
  L5 = new ui::ClickLabel(QStringLiteral("貸出データ:"), central);
  // Row 0 holds the heading, so the four labels take rows 1 to 4; the note in column 1 starts at
  // row 1 and spans those same four rows.
  int row = 1;
  for (ui::ClickLabel* l : {L1, L2, L4, L5}) {
    l->setStyleSheet(kBlue);
    l->setCursor(Qt::PointingHandCursor);
    kinds->addWidget(l, row++, 0);
  }
  auto* note = new QLabel(QStringLiteral("エクスポートされるデータは、全てCSV形式(コンマ区切りテキスト形式）のデータです。"
                                         "数値データも文字として出力されます。出力したデータファイルは、Excelで読み込んで編集する事が可能です。"),
                          central);
  note->setWordWrap(true);
  kinds->addWidget(note, 1, 1, 4, 1);
  layout->addLayout(kinds);

  auto* panels = new QHBoxLayout;
  // The collection panel.
  Psyosi = Panel(central);
  {
    auto* p = new QVBoxLayout(Psyosi);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("書誌データ出力フォーマット："), Psyosi));
    head->addStretch();
    Psyosiclose = CloseLabel(Psyosi);
    head->addWidget(Psyosiclose);
    p->addLayout(head);
    p->addWidget(new QLabel(QStringLiteral("チェックボックスをクリックして、出力する項目にチェックを付けて下さい。"), Psyosi));
    CLBsyosi = new QListWidget(Psyosi);
    p->addWidget(CLBsyosi);
    p->addWidget(new QLabel(QStringLiteral("チェックがついた項目のみを出力します。"), Psyosi));
    auto* buttons = new QHBoxLayout;
    Lselsyosiall = new ui::ClickLabel(QStringLiteral("全て選択に"), Psyosi);
    Ldelsyosiall = new ui::ClickLabel(QStringLiteral("全て非選択に"), Psyosi);
    Lselsyosiall->setLinkStyle();
    Ldelsyosiall->setLinkStyle();
    Bsavekoumoku = new QPushButton(QStringLiteral("設定保存"), Psyosi);
    Loadkoumoku = new QPushButton(QStringLiteral("設定呼出"), Psyosi);
    // The element type is spelled out because the braces mix ClickLabel and QPushButton pointers,
    // from which no common type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{Lselsyosiall, Ldelsyosiall, Bsavekoumoku, Loadkoumoku})
      buttons->addWidget(w);
    p->addLayout(buttons);
    CBjyoseki = new QCheckBox(QStringLiteral("除籍･不明資料を除く"), Psyosi);
    p->addWidget(CBjyoseki);
    Bsyosiok = new QPushButton(QStringLiteral("次へ"), Psyosi);
    p->addWidget(Bsyosiok);
  }
  // The three fixed panels.
  auto fixed = [&](QFrame*& panel, ui::ClickLabel*& close, QListWidget*& list, QPushButton*& ok, const QString& text) {
    panel = Panel(central);
    auto* p = new QVBoxLayout(panel);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(text, panel));
    head->addStretch();
    close = CloseLabel(panel);
    head->addWidget(close);
    p->addLayout(head);
    list = new QListWidget(panel);
    p->addWidget(list);
    ok = new QPushButton(QStringLiteral("次へ"), panel);
    p->addWidget(ok);
    return p;
  };
  fixed(Phat, Lhat, LBhat, Bhatok, QStringLiteral("発注データの出力項目は固定です。"));
  QVBoxLayout* users = fixed(Puser, Luser, LBuser, Buserok, QStringLiteral("利用者データの出力項目は固定です。"));
  RBseito = new QRadioButton(QStringLiteral("生徒"), Puser);
  RBsyokuin = new QRadioButton(QStringLiteral("職員"), Puser);
  RBippan = new QRadioButton(QStringLiteral("一般"), Puser);
  RBall = new QRadioButton(QStringLiteral("全ユーザー"), Puser);
  RBseito->setChecked(true);
  auto* radios = new QHBoxLayout;
  for (QRadioButton* r : {RBseito, RBsyokuin, RBippan, RBall}) radios->addWidget(r);
  // The layout holds the heading at 0, the list at 1 and the button at 2, so inserting at 2 puts
  // the radio buttons between list and button.
  users->insertLayout(2, radios);
  fixed(Pkasi, Lkasi, LBkasi, Bkasidasiok, QStringLiteral("貸出データの出力項目は固定です。"));
  for (QFrame* p : {Psyosi, Phat, Puser, Pkasi}) panels->addWidget(p);
  layout->addLayout(panels, 1);

  auto* options = new QHBoxLayout;
  CBkoumoku = new QCheckBox(QStringLiteral("データ項目を出力する"), central);
  CBkoumoku->setToolTip(QStringLiteral("出力データの先頭行に、書誌項目リストを出力します。"));
  CBaddtag = new QCheckBox(QStringLiteral("データタグ記号を出力する"), central);
  CBaddtag->setToolTip(QStringLiteral("チェックを付けると、データ項目の先頭に、アルファベットのタグ記号を付加します。"));
  options->addWidget(CBkoumoku);
  options->addWidget(CBaddtag);
  options->addStretch();
  layout->addLayout(options);

  auto* file = new QHBoxLayout;
  Bfile = new QPushButton(QStringLiteral("保存先を指定"), central);
  // Stays disabled until PanelOkClick has run for some panel.
  Bfile->setEnabled(false);
  Efile = new QLineEdit(central);
  Bnext = new QPushButton(QStringLiteral("次へ"), central);
  // BfileClick shows this button and BnextClick hides it again on each press, so another preview
  // by this route needs another visit to the file dialog.
  Bnext->hide();
  file->addWidget(Bfile);
  file->addWidget(Efile, 1);
  file->addWidget(Bnext);
  layout->addLayout(file);

  Phani = Panel(central);
  {
    auto* p = new QHBoxLayout(Phani);
    p->addWidget(new QLabel(QStringLiteral("データの出力範囲："), Phani));
    // The start is preset to 1 but the end is left empty, so the operator has to type an end
    // before BtodataClick accepts the range.
    Estnum = new QLineEdit(QStringLiteral("1"), Phani);
    Eednum = new QLineEdit(Phani);
    p->addWidget(Estnum);
    p->addWidget(new QLabel(QStringLiteral("～"), Phani));
    p->addWidget(Eednum);
    p->addWidget(new QLabel(QStringLiteral("一度に出力できるのは5000件までです。"), Phani));
    Btodata = new QPushButton(QStringLiteral("次へ"), Phani);
    p->addWidget(Btodata);
  }
  layout->addWidget(Phani);

  // Besides adding the foot, this supplies frame_, which FormCreate dereferences, and Lidhttp,
  // which FormActivate writes to; it must come before both.
  const frame::ToolFoot foot = frame::AddToolFoot(this, central, layout, program_.session, ExportProgramInfo());
  Lidhttp = foot.Lidhttp;
  BBterm = foot.BBterm;
  frame_ = foot.frame;
  N2 = foot.N2;

  // CBaddtag must exist by now because its state selects the texts. Filling before the itemChanged
  // connection below also keeps the first fill from reaching CLBsyosiClick.
  FillItemLists();
  // Each lambda captures its own label, so the single handler can tell which kind was clicked.
  for (ui::ClickLabel* l : {L1, L2, L4, L5})
    connect(l, &ui::ClickLabel::clicked, this, [this, l] { L1Click(l); });
  for (ui::ClickLabel* l : {Psyosiclose, Lhat, Luser, Lkasi})
    connect(l, &ui::ClickLabel::clicked, this, [this, l] { PsyosicloseClick(l); });
  for (QPushButton* b : {Bsyosiok, Bhatok, Buserok, Bkasidasiok})
    connect(b, &QPushButton::clicked, this, &TMainForm::PanelOkClick);
  connect(Bfile, &QPushButton::clicked, this, &TMainForm::BfileClick);
  connect(Bnext, &QPushButton::clicked, this, &TMainForm::BnextClick);
  connect(Btodata, &QPushButton::clicked, this, &TMainForm::BtodataClick);
  // itemChanged covers ticks changed by mouse and by keyboard alike, but also those set by code,
  // hence the filling_ guard.
  connect(CLBsyosi, &QListWidget::itemChanged, this, [this] { CLBsyosiClick(); });
  connect(Lselsyosiall, &ui::ClickLabel::clicked, this, &TMainForm::LselsyosiallClick);
  connect(Ldelsyosiall, &ui::ClickLabel::clicked, this, &TMainForm::LdelsyosiallClick);
  connect(CBaddtag, &QCheckBox::clicked, this, &TMainForm::CBaddtagClick);
  connect(Bsavekoumoku, &QPushButton::clicked, this, &TMainForm::BsavekoumokuClick);
  connect(Loadkoumoku, &QPushButton::clicked, this, &TMainForm::LoadkoumokuClick);
  // Enter leads from the start field to the end field and from there to the button; the fields own
  // these filters.
  new EnterMoves(Estnum, Eednum);
  new EnterMoves(Eednum, Btodata);

  frame::ToolTipsOnStatusLine(this);
  new ui::FormScaler(this, size());
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
  // Placed after FormCreate because DataDialog is still null before it.
  LX_NAME_CONTROLS(L1, L2, L4, L5, Psyosi, Phat, Puser, Pkasi, Psyosiclose, Lhat, Luser, Lkasi, CLBsyosi, LBhat,
                   LBuser, LBkasi, Lselsyosiall, Ldelsyosiall, Bsavekoumoku, Loadkoumoku, CBjyoseki, Bsyosiok, Bhatok,
                   Buserok, Bkasidasiok, RBseito, RBsyokuin, RBippan, RBall, CBkoumoku, CBaddtag, Bfile, Bnext,
                   BBterm, Efile, Phani, Estnum, Eednum, Btodata, Lidhttp, N2, DataDialog);
}

void TMainForm::FormCreate() {
  // When the frame's own step fails, DataDialog stays null; L1Click and OpenPreview therefore test
  // it before use.
  if (!frame_->FormCreate()) return;
  DataDialog = new TDataDialog(*this);
}

void TMainForm::FormActivate() {
  if (!program_.session.makerWebDisabled) Lidhttp->setText(QStringLiteral("◆"));
  // Activation puts every tick back on, replacing whatever selection the list held.
  SetTicks(AllTicked());
  frame_->FormActivate();
}

// Closing is never refused here; the query serves as the moment to run the frame's closing step.
bool TMainForm::FormCloseQuery() {
  frame_->FormClose();
  return true;
}

// Rebuilds all four lists in the tagged or untagged wording. Only the collection list gets check
// boxes; the other three are for display.
void TMainForm::FillItemLists() {
  const bool tags = CBaddtag->isChecked();
  filling_ = true;
  FillList(CLBsyosi, CollectionItemTexts(tags), true);
  FillList(LBhat, OrderItemTexts(tags), false);
  FillList(LBuser, UserItemTexts(tags), false);
  FillList(LBkasi, LendingItemTexts(tags), false);
  filling_ = false;
}

// Row i stands for item i, so this and SetTicks need the list to hold at least kCollectionItems
// rows, since item(i) is null past the end.
ItemTicks TMainForm::Ticks() const {
  ItemTicks t;
  for (int i = 0; i < kCollectionItems; ++i) t[i] = CLBsyosi->item(i)->checkState() == Qt::Checked;
  return t;
}

// Writes all ticks under filling_, so turning row 0 off and on from code brings up no message.
void TMainForm::SetTicks(const ItemTicks& ticks) {
  filling_ = true;
  for (int i = 0; i < kCollectionItems; ++i) CLBsyosi->item(i)->setCheckState(ticks[i] ? Qt::Checked : Qt::Unchecked);
  filling_ = false;
}

QLabel* TMainForm::KindLabel() const {
  switch (kind_) {
    case ExportKind::Collection: return L1;
    case ExportKind::Orders: return L2;
    case ExportKind::Users: return L4;
    case ExportKind::Lending: return L5;
    case ExportKind::None: break;
  }
  return nullptr;
}

ExportOptions TMainForm::CurrentOptions() const {
  ExportOptions o;
  o.kind = kind_;
  o.ticked = Ticks();
  o.header = CBkoumoku->isChecked();
  o.tags = CBaddtag->isChecked();
  o.exclude = CBjyoseki->isChecked();
  o.startText = Estnum->text();
  o.endText = Eednum->text();
  // The radio buttons exclude one another, and Students is the fallback when none of the other
  // three is checked. The range above is passed on as raw text; only BtodataClick checks it first.
  o.users = RBall->isChecked()       ? UserKinds::All
            : RBippan->isChecked()   ? UserKinds::General
            : RBsyokuin->isChecked() ? UserKinds::Staff
                                     : UserKinds::Students;
  return o;
}

// Starts by resetting all labels and panels, then shows what belongs to the clicked kind, so no
// panel of the previous kind stays open.
void TMainForm::L1Click(ui::ClickLabel* sender) {
  for (ui::ClickLabel* l : {L1, L2, L4, L5}) l->setStyleSheet(kBlue);
  for (QFrame* p : {Psyosi, Phat, Puser, Pkasi, Phani}) p->hide();
  if (DataDialog) DataDialog->Phani->hide();
  const ExportKind clicked = sender == L1   ? ExportKind::Collection
                             : sender == L2 ? ExportKind::Orders
                             : sender == L4 ? ExportKind::Users
                                            : ExportKind::Lending;
  // A second click on the chosen kind cancels it: with Orders chosen, clicking L2 again leaves
  // everything hidden and kind_ at None.
  if (clicked == kind_) {
    kind_ = ExportKind::None;
    return;
  }
  kind_ = clicked;
  sender->setStyleSheet(kRed);
  switch (kind_) {
    case ExportKind::Collection:
      Psyosi->show();
      // PanelOkClick may have hidden this button on an earlier round, so it is brought back with
      // the panel.
      Bsyosiok->show();
      Phani->show();
      break;
    case ExportKind::Orders: Phat->show(); break;
    case ExportKind::Users: Puser->show(); break;
    case ExportKind::Lending: Pkasi->show(); break;
    case ExportKind::None: break;
  }
}

void TMainForm::PsyosicloseClick(ui::ClickLabel* sender) {
  QFrame* panel = sender == Psyosiclose ? Psyosi : sender == Lhat ? Phat : sender == Luser ? Puser : Pkasi;
  // Must come before kind_ is cleared, because KindLabel finds the label through kind_.
  if (QLabel* l = KindLabel()) l->setStyleSheet(kBlue);
  kind_ = ExportKind::None;
  panel->hide();
}

// Shared by the four panel buttons; sender() tells which one to hide. Without a button as sender,
// only Bfile is enabled.
void TMainForm::PanelOkClick() {
  Bfile->setEnabled(true);
  if (auto* b = qobject_cast<QPushButton*>(sender())) b->hide();
}

void TMainForm::BfileClick() {
  // Shown before the dialog opens, so it appears even if the operator cancels; a cancel leaves the
  // path in Efile unchanged.
  Bnext->show();
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("CSV形式|*.csv|テキスト形式|*.txt");
  o.defaultExt = QStringLiteral("csv");
  o.overwritePrompt = false;
  const ui::FileChoice c = ui::SaveFileDialog(this, o);
  if (c.ok) Efile->setText(c.path);
}

void TMainForm::BnextClick() {
  Bnext->hide();
  // With a kind chosen the preview opens (the collection's range as the fields hold it); no kind shows the
  // range panel.
  if (kind_ == ExportKind::None) {
    Phani->show();
    return;
  }
  OpenPreview();
}

void TMainForm::BtodataClick() {
  const int start = LeadingNumber(Estnum->text());
  const int end = LeadingNumber(Eednum->text());
  // Picks the first field at fault, start before end. With 100 and 50 both numbers are valid but
  // reversed, so the start is cleared and 50 stays. Equal numbers pass as a range of one.
  QLineEdit* bad = start < 1 ? Estnum : end < 1 ? Eednum : end < start ? Estnum : nullptr;
  if (bad) {
    bad->clear();
    bad->setFocus();
    return;
  }
  OpenPreview();
}

void TMainForm::OpenPreview() {
  // The options are taken afresh at each opening, so later changes in the window count only from
  // the next preview.
  program_.options = CurrentOptions();
  if (DataDialog) DataDialog->Open();
}

void TMainForm::CLBsyosiClick() {
  // Fires for any row but looks only at row 0, the registration number, which has to stay ticked.
  if (filling_ || CLBsyosi->item(0)->checkState() == Qt::Checked) return;
  ui::ShowMessage(this, kKeepNumberText);
  filling_ = true;
  CLBsyosi->item(0)->setCheckState(Qt::Checked);
  filling_ = false;
}

void TMainForm::LselsyosiallClick() { SetTicks(AllTicked()); }

void TMainForm::LdelsyosiallClick() {
  ItemTicks t;
  t.fill(false);
  // Row 0 stays on even when everything is deselected, matching the rule in CLBsyosiClick.
  t[0] = true;
  SetTicks(t);
}

// The tag setting changes the item texts, so the lists are rebuilt and the operator's selection
// goes back to all ticked.
void TMainForm::CBaddtagClick() {
  FillItemLists();
  SetTicks(AllTicked());
}

void TMainForm::BsavekoumokuClick() {
  if (SaveItemSelection(Ticks()) == 0) ui::ShowMessage(this, kSelectionSavedText);
  else ui::ShowMessage(this, QStringLiteral("エキスポート設定ファイルを出力できませんでした。"));
}

void TMainForm::LoadkoumokuClick() {
  // Starts from the current ticks; on failure the list is not touched, so the operator's selection
  // survives a missing file.
  ItemTicks t = Ticks();
  if (LoadItemSelection(t) != 0) {
    ui::ShowMessage(this, kSelectionMissingText);
    return;
  }
  SetTicks(t);
}

}  // namespace lx::exportprog
