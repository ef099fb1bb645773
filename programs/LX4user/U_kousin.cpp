/*
 * Leads from a loaded roster file to a batch update of pupil records. The file fills LBfiledata,
 * clicks there set the first and last line, and SGtaiou ties file columns to user items;
 * BtourokuClick copies these settings into a KousinRun, which UpdateFromRoster works through away
 * from the window's thread. A clicked ID that does not fit the configured format opens a side
 * panel, for which the dialog widens itself. Showing, placing and hiding that panel all go by
 * idStrip_, which is 0 while the dialog has its normal width.
 */
#include "U_kousin.h"

#include <algorithm>
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/MappingGrid.h"
#include "U_user.h"
#include "frame/OpLog.h"
#include "platform/CommaText.h"
#include "store/users/UserIds.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "windows/users/RosterSteps.h"
#include "ui/MessageBox.h"
#include "ui/ClickLabel.h"
#include "ui/PanelDrag.h"
#include "ui/NamedControls.h"
#include "ui/LongJob.h"
#include "ui/WindowPlace.h"

namespace lx::luser {

namespace {

// The label belongs to parent, so callers may drop the pointer. A name is given just where the
// label should carry an object name.
QLabel* Caption(const QString& text, QWidget* parent, const char* name = nullptr) {
  auto* l = new QLabel(text, parent);
  if (name) l->setObjectName(QLatin1String(name));
  return l;
}

}  // namespace

TKousinDialog::TKousinDialog(TMainForm& main) : QDialog(&main), main_(main) {
  setWindowTitle(QStringLiteral("〈利用者管理〉　ファイルを利用して在校生を更新する"));
  auto* layout = new QVBoxLayout(this);
  // ① the way of finding the users.
  layout->addWidget(Caption(QStringLiteral("①次のリストから、▼をクリックして「IDで更新」か「利用者登録フォルダー」を選んで下さい。"), this, "Lstep1"));
  auto* top = new QHBoxLayout;
  CBinnendo = new QComboBox(this);
  CBinnendo->setMaxVisibleItems(20);
  CBinnendo->setToolTip(QStringLiteral("更新方法を指定します。「IDを含むファイルを使用する場合は、IDで更新」を選んで下さい。より確実に更新でき真祖。"));
  Lizitaimode = new QLabel(QStringLiteral("異字体を標準字体で置換"), this);
  Lizitaimode->hide();
  top->addWidget(CBinnendo);
  top->addWidget(Lizitaimode);
  top->addStretch(1);
  layout->addLayout(top);
  layout->addWidget(Caption(QStringLiteral("IDで更新する場合は、IDから入学年度を取得するので、異なる入学年度の生徒を混在させて更新することができます。"), this));
  layout->addWidget(Caption(QStringLiteral("氏名で更新する場合は、指定した入学年度の生徒のみを更新できます。"), this));
  // ② the file.
  auto* load = new QHBoxLayout;
  load->addWidget(Caption(QStringLiteral("②利用者ファイルを読み込みます。"), this, "Lstep2"));
  Bfile = new QPushButton(QStringLiteral("ファイルを選択"), this);
  load->addWidget(Bfile);
  load->addStretch(1);
  layout->addLayout(load);
  LBfiledata = new QListWidget(this);
  layout->addWidget(LBfiledata, 1);
  // ③ the range.
  layout->addWidget(Caption(QStringLiteral("③次のリストボックスから、更新に使用する先頭データをクリックして下さい。"), this, "Lstep3"));
  layout->addWidget(Caption(QStringLiteral("同様に、次のリストボックスから、更新に使用する最終データをクリックして下さい。"), this));
  Estartnum = new QLineEdit(this);
  Estartnum->setToolTip(QStringLiteral("開始番号を直接入力する事もできます。"));
  Eendnum = new QLineEdit(this);
  Eendnum->setToolTip(QStringLiteral("終了番号を直接入力する事もできます。"));
  Bst = new QPushButton(QStringLiteral("再設定"), this);
  Bed = new QPushButton(QStringLiteral("再設定"), this);
  Bstedend = new QPushButton(QStringLiteral("設定終了"), this);
  Bstedend->setToolTip(QStringLiteral("更新を行うデータの範囲を再設定します。"));
  Lsted = new QLabel(this);
  // The four controls must be created before this call, since it takes their pointers by value and
  // returns the row for the button and the hint to join.
  QHBoxLayout* range = userforms::RosterRangeRow(this, Estartnum, Bst, Eendnum, Bed);
  range->addWidget(Bstedend);
  range->addWidget(Lsted);
  layout->addLayout(range);
  // ④ the mapping.
  layout->addWidget(Caption(QStringLiteral("④更新に使用するデータ項目の対応を指定します。"), this, "Lstep4"));
  SGtaiou = new MappingGrid(userforms::RosterUpdateItems(), this);
  layout->addWidget(SGtaiou);
  auto* map = new QHBoxLayout;
  Bcan = new QPushButton(QStringLiteral("取り消し"), this);
  Bclearset = new QPushButton(QStringLiteral("設定をやり直す"), this);
  Bclearset->setToolTip(QStringLiteral("ファイルのデータ対応を、設定し直します。"));
  Bidopen = new QPushButton(QStringLiteral("ＩＤ形式表示とオプション"), this);
  Bidopen->setToolTip(QStringLiteral("現在設定されている、利用者バーコードの書式を表示します。"));
  Lsavetaiou = ui::LinkLabel(QStringLiteral("対応設定を保存"), this);
  Lloadtaiou = ui::LinkLabel(QStringLiteral("対応設定を呼び出す"), this);
  Lopsion = ui::LinkLabel(QStringLiteral("オプション設定"), this);
  CBnameTikan = new QCheckBox(QStringLiteral("氏名を置換"), this);
  CBnameTikan->setToolTip(QStringLiteral("利用者データの姓と名の間にスペースがなく、更新データにスペースがある場合、氏名を置換して、登録データの適正化を行います。"));
  // Hidden and unchecked at first, so replaceNames is false for a run unless the user opens the
  // option through Lopsion and ticks it.
  CBnameTikan->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{Bcan, Bclearset, Bidopen, Lsavetaiou, Lloadtaiou, Lopsion, CBnameTikan})
    map->addWidget(w);
  layout->addLayout(map);
  // Has to come before the connections further down, because they use Baddid, which is created in
  // there and is null until then.
  BuildIdPanel();
  // ⑤ the run.
  layout->addWidget(Caption(QStringLiteral("⑤＜更新ボタン＞をクリックすると、作業を開始します。"), this, "Lstep5"));
  auto* run = new QHBoxLayout;
  Btouroku = new QPushButton(QStringLiteral("更　　新"), this);
  Btouroku->setToolTip(QStringLiteral("画面の設定に従って、更新を開始します。開始後、途中で止めることはできません。"));
  CBerrlist = new QComboBox(this);
  CBerrlist->setEditable(true);
  CBerrlist->setEditText(QStringLiteral("更新ログ"));
  CBerrlist->setToolTip(QStringLiteral("更新エラーのログを表示します。"));
  Bsavelog = new QPushButton(QStringLiteral("保存"), this);
  auto* Lhyouziexp = ui::LinkLabel(QStringLiteral("説明を表示"), this);
  Lhyouziexp->setObjectName(QStringLiteral("Lhyouziexp"));
  connect(Lhyouziexp, &ui::ClickLabel::clicked, this, [this] { main_.N5Click(2); });
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Bclose"));
  for (QWidget* w : std::initializer_list<QWidget*>{Btouroku, CBerrlist, Bsavelog, Lhyouziexp, close}) run->addWidget(w);
  layout->addLayout(run);
  for (auto [w, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
           {CBinnendo, "CBinnendo"}, {Bfile, "Bfile"}, {LBfiledata, "LBfiledata"}, {Estartnum, "Estartnum"},
           {Eendnum, "Eendnum"}, {Bst, "Bst"}, {Bed, "Bed"}, {Bstedend, "Bstedend"}, {Lsted, "Lsted"},
           {SGtaiou, "SGtaiou"}, {Bcan, "Bcan"}, {Bclearset, "Bclearset"}, {Bidopen, "Bidopen"},
           {Lsavetaiou, "Lsavetaiou"}, {Lloadtaiou, "Lloadtaiou"}, {Lopsion, "Lopsion"},
           {CBnameTikan, "CBnameTikan"}, {Btouroku, "Btouroku"}, {CBerrlist, "CBerrlist"},
           {Lizitaimode, "Lizitaimode"}})
    w->setObjectName(QLatin1String(name));

  // Entry 0 is the update by ID and the folder names follow. BtourokuClick passes the current text
  // itself as the method, so rewording this entry changes what UpdateFromRoster receives.
  CBinnendo->addItem(QStringLiteral("IDで更新"));
  CBinnendo->addItems(main_.program().folders);
  CBinnendo->setCurrentIndex(0);

  connect(Bfile, &QPushButton::clicked, this, &TKousinDialog::BfileClick);
  connect(LBfiledata, &QListWidget::currentRowChanged, this, &TKousinDialog::LBfiledataClick);
  connect(SGtaiou, &QTableWidget::cellClicked, this, &TKousinDialog::SGtaiouClick);
  connect(Bst, &QPushButton::clicked, this, &TKousinDialog::BstClick);
  connect(Bed, &QPushButton::clicked, this, &TKousinDialog::BedClick);
  connect(Bstedend, &QPushButton::clicked, this, &TKousinDialog::BstedendClick);
  connect(Bcan, &QPushButton::clicked, SGtaiou, &MappingGrid::RemovePicked);
  connect(Bclearset, &QPushButton::clicked, SGtaiou, [this] { SGtaiou->ClearMappings(); });
  connect(Bidopen, &QPushButton::clicked, this, [this] {
    // One button serves both ways, with the panel's own visibility as the state; a panel closed
    // through its link is therefore opened again by the next click.
    if (Pid->isVisible()) HideIdPanel();
    else ShowIdPanel();
  });
  connect(Baddid, &QPushButton::clicked, this, &TKousinDialog::BaddidClick);
  connect(Lsavetaiou, &ui::ClickLabel::clicked, this, &TKousinDialog::LsavetaiouClick);
  connect(Lloadtaiou, &ui::ClickLabel::clicked, this, &TKousinDialog::LloadtaiouClick);
  connect(Lopsion, &ui::ClickLabel::clicked, CBnameTikan, &QWidget::show);
  connect(Btouroku, &QPushButton::clicked, this, &TKousinDialog::BtourokuClick);
  connect(Bsavelog, &QPushButton::clicked, this, &TKousinDialog::BsavelogClick);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  place_.Load(this, QStringLiteral("lxz_user_3"));
  connect(this, &QDialog::finished, this, [this] {
    // The panel is closed before the placement is saved, so that the stored width is without the
    // strip. A dialog of 700 widened by 309 would otherwise be saved as 1009.
    HideIdPanel();
    place_.Save(false);
  });
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TKousinDialog::FormActivate);
  LX_NAME_CONTROLS(CBinnendo, Bfile, Lizitaimode, LBfiledata, Estartnum, Eendnum, Lsted, SGtaiou, Bcan, Bclearset,
                   Lsavetaiou, Lloadtaiou, Lgetid, Eaddid, Baddid, CBnameTikan, Btouroku, CBerrlist, Bsavelog, Lhyouziexp);
}

// The format is read once, while the dialog is being constructed; the labels for it are not filled
// again by the other methods here. The panel is left hidden, for ShowIdPanel to open.
void TKousinDialog::BuildIdPanel() {
  // The user-ID form of the system settings, as the main window shows it; a panel dragged with the mouse.
  const store::users::UserIdFormat& f = main_.program().state.idFormat;
  Pid = new QFrame(this);
  Pid->setObjectName(QStringLiteral("Pid"));
  Pid->setFrameShape(QFrame::Panel);
  auto* grid = new QGridLayout(Pid);
  // The row moves on with the last widget placed in it, so a widget added to a grid row belongs
  // before the call that carries row++.
  int row = 0;
  grid->addWidget(Caption(QStringLiteral("ＩＤフォーマット："), Pid), row++, 0, 1, 4);
  Lgetid = Caption(QString(), Pid, "Lgetid");
  grid->addWidget(Caption(QStringLiteral("読み込んだファイルのID番号："), Pid), row, 0, 1, 2);
  grid->addWidget(Lgetid, row++, 2, 1, 2);
  Lusbarmode = Caption(store::users::UserBarcodeModeLabel(f.mode), Pid, "Lusbarmode");
  // A custom number has a meaning just in the custom barcode mode; in other modes dashes stand in
  // its place.
  Luscustumnum =
      Caption(f.mode == store::users::kBarcodeCustom ? f.customNumber : QStringLiteral("----"), Pid, "Luscustumnum");
  grid->addWidget(Caption(QStringLiteral("現在のＩＤバーコード設定:"), Pid), row, 0);
  grid->addWidget(Lusbarmode, row, 1);
  grid->addWidget(Caption(QStringLiteral("カスタム番号："), Pid), row, 2);
  grid->addWidget(Luscustumnum, row++, 3);
  grid->addWidget(Caption(QStringLiteral("全桁数："), Pid), row, 0);
  grid->addWidget(Caption(QString::number(f.digits), Pid, "Luszenketa"), row++, 1);
  // Each entry becomes one grid row of four labels: a caption and value for the start position,
  // then the same for the length. The captions are narrow literals decoded with fromUtf8 below, so
  // they must be compiled as UTF-8, while the object names pass through QLatin1String and must
  // stay plain Latin characters.
  const struct {
    const char* startCaption;
    const char* startName;
    int start;
    const char* lengthCaption;
    const char* lengthName;
    int length;
  } pairs[] = {
      {"種別開始位置：", "Lussyust", f.kindStart, "種別桁数：", "Lussyulen", f.kindLength},
      {"識別開始位置：", "Lussikist", f.identStart, "識別桁数：", "Lussikilen", f.identLength},
      {"館番号開始位置：", "Luskanst", f.schoolStart, "館番郷桁数：", "Luskanlen", f.schoolLength},
      {"年度開始位置：", "Lusnenst", f.yearStart, "年度桁数：", "Lusnenlen", f.yearLength},
      {"番号開始位置：", "Lusbanst", f.numberStart, "番号桁数：", "Lusbanlen", f.numberLength},
  };
  for (const auto& p : pairs) {
    grid->addWidget(Caption(QString::fromUtf8(p.startCaption), Pid), row, 0);
    grid->addWidget(Caption(QString::number(p.start), Pid, p.startName), row, 1);
    grid->addWidget(Caption(QString::fromUtf8(p.lengthCaption), Pid), row, 2);
    grid->addWidget(Caption(QString::number(p.length), Pid, p.lengthName), row++, 3);
  }
  Eaddid = new QLineEdit(Pid);
  Eaddid->setObjectName(QStringLiteral("Eaddid"));
  Baddid = new QPushButton(QStringLiteral("付加"), Pid);
  Baddid->setObjectName(QStringLiteral("Baddid"));
  grid->addWidget(Caption(QStringLiteral("付加番号："), Pid), row, 0);
  grid->addWidget(Eaddid, row, 1);
  grid->addWidget(Baddid, row++, 2);
  auto* note = Caption(QStringLiteral("番号を付加して対処できる場合は、付加する番号を入力後＜付加＞ボタンをクリックして下さい。"), Pid);
  note->setWordWrap(true);
  grid->addWidget(note, row++, 0, 1, 4);
  auto* Lpidclose = ui::LinkLabel(QStringLiteral("閉じる"), Pid);
  Lpidclose->setObjectName(QStringLiteral("Lpidclose"));
  grid->addWidget(Lpidclose, row, 3);
  connect(Lpidclose, &ui::ClickLabel::clicked, this, &TKousinDialog::HideIdPanel);
  // The panel lies over the dialog and is in none of its layouts, so it needs a filled background
  // to cover what is underneath.
  Pid->setAutoFillBackground(true);
  Pid->hide();
  new ui::PanelDrag(Pid);
}

void TKousinDialog::ShowIdPanel() {
  // In a strip of its own that the dialog grows by at its right while the panel is open, so that it covers
  // none of the steps; it is still dragged wherever the person wants it. The dialog stays on the screen.
  if (idStrip_ == 0) {
    // Gives the panel its real width first, as the strip is computed from it. With a panel 300
    // wide and a right margin of 9 the strip is 309, and a dialog of 700 grows to 1009. The right
    // margin grows by the same 309, so the steps keep the width they had.
    Pid->adjustSize();
    const QMargins margins = layout()->contentsMargins();
    const int before = width();
    idStrip_ = Pid->width() + margins.right();
    layout()->setContentsMargins(margins + QMargins(0, 0, idStrip_, 0));
    // Applies the new margins now instead of at the next pass of the event loop, so the resize
    // works with the current layout.
    layout()->activate();
    resize(before + idStrip_, height());
    // Resizing calls PlaceIdPanel through resizeEvent, for which idStrip_ is already set above.
    // The direct call covers a resize that leaves the size unchanged and so sends no event.
    PlaceIdPanel();
  }
  Pid->show();
  Pid->raise();
}

// The open panel at the top of its strip, the grown dialog inside the screen (again once the window system
// has taken the new size).
void TKousinDialog::PlaceIdPanel() {
  const QMargins margins = layout()->contentsMargins();
  // Taking the strip off again yields the original margin. With the numbers from ShowIdPanel, 318
  // - 309 gives 9, and the panel's left edge lands at 1009 - 9 - 300 = 700, just where the dialog
  // used to end.
  const int right = margins.right() - idStrip_;
  // The height is limited to the space below the top margin, so a low dialog does not push the
  // panel past its bottom edge.
  Pid->resize(Pid->width(), std::min(Pid->sizeHint().height(), height() - margins.top()));
  Pid->move(width() - right - Pid->width(), margins.top());
  ui::KeepOnScreen(this);
}

void TKousinDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // While idStrip_ is 0 nothing here touches Pid, which is still null until BuildIdPanel has run.
  // With the panel open, resizing the dialog brings a dragged panel back to its strip.
  if (idStrip_ != 0) PlaceIdPanel();
}

void TKousinDialog::HideIdPanel() {
  Pid->hide();
  // The finished handler calls this whether or not the panel is open, so without this return a
  // closed panel would make the dialog narrower by nothing but still redo its layout.
  if (idStrip_ == 0) return;
  const int before = width();
  // Takes off exactly what ShowIdPanel added, so a width the user changed meanwhile is respected:
  // a dialog pulled from 1009 to 1100 ends at 791. The margin has to shrink before the resize,
  // since the layout's minimum width could otherwise hold the dialog at the wider size.
  layout()->setContentsMargins(layout()->contentsMargins() - QMargins(0, 0, idStrip_, 0));
  layout()->activate();
  resize(before - idStrip_, height());
  idStrip_ = 0;
}

void TKousinDialog::FormActivate() {
  ui::ApplyLabelDialogWindowState(place_);
  Lizitaimode->setVisible(main_.program().state.variantMode);
}

void TKousinDialog::BfileClick() {
  // When no roster is loaded, the hint and the click state stay as they were.
  if (!userforms::LoadRosterIntoList(this, LBfiledata, QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt"))) return;
  endNext_ = false;
  Lsted->setText(QStringLiteral("開始データをクリックして下さい。"));
  Lsted->show();
}

void TKousinDialog::LBfiledataClick(int position) {
  // The list reports row -1 when it has no current line, for example after being cleared.
  if (position < 0) return;
  // True means the end line is wanted next; false ends the prompting and hides the hint.
  if (userforms::PickRosterLine(position, LBfiledata, SGtaiou, Estartnum, Eendnum, endNext_))
    Lsted->setText(QStringLiteral("終了データをクリックして下さい。"));
  else
    Lsted->hide();
}

void TKousinDialog::SGtaiouClick(int row, int column) {
  // Goes on just when item 1, whose value is treated as the user ID below, is the picked item and
  // the click is on row 2 outside column 0. Clicks elsewhere in the grid are left to the grid
  // itself.
  if (row != 2 || SGtaiou->selectedItem() != 1 || column <= 0) return;
  const QString id = SGtaiou->Cell(2, column);
  Lgetid->setText(id);
  // Any result but 0 means that the ID does not fit the format. The user is told, the ID is logged
  // and the panel opens, where the ID stands next to the configured positions and a number to add
  // can be entered. The mapping is not undone here.
  if (store::users::CheckUserIdLength(id, main_.program().state.idFormat) != 0) {
    ui::ShowMessage(this, QStringLiteral("ファイルのIDデータの形式が、設定形式と異なります！"));
    frame::AppendOpLog(main_.program().session, 0, QStringLiteral("204018"), QStringLiteral("更新：ID形式不正"), id);
    ShowIdPanel();
  }
}

void TKousinDialog::BstClick() { userforms::AskRosterStartAgain(Estartnum, Lsted, endNext_); }

void TKousinDialog::BedClick() { userforms::AskRosterEndAgain(Eendnum, Lsted, endNext_); }

void TKousinDialog::BstedendClick() { userforms::CloseRosterRange(this, Estartnum, Eendnum, Lsted); }

// A typed number counts once the button is clicked, and it stays in force for later runs until the
// next click. Empty or non-numeric text gives 0, and leading zeros are lost: "007" becomes 7.
void TKousinDialog::BaddidClick() { addedNumber_ = Eaddid->text().toLongLong(); }

void TKousinDialog::LsavetaiouClick() { userforms::SaveUpdateMapping(this, SGtaiou); }

void TKousinDialog::LloadtaiouClick() { userforms::LoadUpdateMapping(this, SGtaiou); }

void TKousinDialog::BsavelogClick() { userforms::SaveRunLog(this, CBerrlist); }

void TKousinDialog::BtourokuClick() {
  CBerrlist->clear();
  // Every setting is copied out of the controls before the job starts, so the worker has no need
  // to read a widget.
  KousinRun run;
  run.method = CBinnendo->currentText();
  // An empty field is passed as -1, which keeps a limit that was not given apart from an entered
  // number.
  run.start = Estartnum->text().isEmpty() ? -1 : platform::FieldInt(Estartnum->text());
  run.end = Eendnum->text().isEmpty() ? -1 : platform::FieldInt(Eendnum->text());
  // The items are numbered from 1, in the grid as in run.field; element 0 is not filled here.
  for (int c = 1; c <= 5; ++c) run.field[static_cast<size_t>(c)] = SGtaiou->Mapping(c);
  run.addedNumber = addedNumber_;
  run.replaceNames = CBnameTikan->isChecked();
  // The run writes a file for every pupil of the roster, seconds on a share, and cannot be stopped once started:
  // it runs off the window's thread, which paints under the wait cursor meanwhile (ui/LongJob.h).
  auto o = std::make_shared<KousinOutcome>();
  const QStringList lines = userforms::ListLines(LBfiledata);
  // The first callable does the update and the second shows its result. Both hold the outcome
  // through the shared pointer, so it lives as long as either of them, and lines and run are
  // captured by value because this handler may have returned by then.
  ui::LongJob::Of(this).Run(
      [this, o, lines, run](ui::LongJob&) { *o = UpdateFromRoster(main_.program(), lines, run); },
      [this, o] {
        // A failed run shows its message and nothing else: the roster lines, the log and the main
        // window's grid are left as they are.
        if (o->result != 0) {
          ui::ShowMessage(this, o->message);
          return;
        }
        // Bounded by both counts, since item(i) returns null beyond the end of the list. Each
        // returned text replaces the roster line at the same position.
        for (int i = 0; i < o->marked.size() && i < LBfiledata->count(); ++i) LBfiledata->item(i)->setText(o->marked[i]);
        CBerrlist->addItems(o->log);
        ShowHandledFiles(main_.program(), o->handled);
        main_.RefreshGrid();
        // Set after addItems, because filling an empty combo box selects its first entry and would
        // put that text into the edit field.
        CBerrlist->setEditText(QString::number(o->log.size()) + QStringLiteral(" 件のエラーログ"));
        ui::ShowMessage(this, KousinDoneMessage(o->updated));
      });
}

}  // namespace lx::luser
