/*
 * Builds the registration window in code and turns clicks, focus changes and Enter into steps on
 * the form record in program_. A handler typically copies the controls into the form, calls a
 * store, weblookup or edition function, and copies the form back, so typed text not copied first
 * is lost. The window has two states: SetWaitingForNumber puts it in the first, and
 * BznumenterClick leads to SetEntryLoaded once a number is open. The constructor creates the
 * controls, connects them, attaches the frame and runs FormCreate, which reads the settings;
 * FormActivate completes the display on the first activation.
 */
#include "U_kztou.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>

#include "frame/KidouRecord.h"
#include "frame/ProgramStart.h"
#include "windows/frame/ProgramWindow.h"
#include "windows/registration/WindowSteps.h"
#include "platform/CommaText.h"
#include "platform/Launch.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/Prices.h"
#include "store/registration/FormRecordText.h"
#include "store/registration/IndexSettings.h"
#include "store/registration/RegistrationSettings.h"
#include "ui/FormEvents.h"
#include "ui/Gestures.h"
#include "ui/MessageBox.h"
#include "ui/PanelDrag.h"
#include "weblookup/LookupOnDesk.h"
#include "ui/NamedControls.h"

namespace lx::kztou {

using store::CodeTableButtonOf;
using store::NormalizeSeparator;
using store::ReadingFieldOf;

namespace {

using Form = store::RegistrationForm;
using registrationwindow::FieldCaption;

// The record pages' fields after the heads both windows share, with this edition's captions. "基本書誌" does
// not show the national bibliography number and bibliographic ID; "詳細基本書誌" is a hidden page whose
// values are kept and recorded ("｜" splits fill the second fields).
const FieldCaption kBasic[] = {{"Eisbn", "ＩＳＢＮ："}, {"Ebunrui", "分類番号："}, {"Epage", "ページ数："},
                               {"Esize", "サイズ："}, {"Ekanzi", "巻次："}};
const FieldCaption kBasicDetail[] = {{"Ehanb", "版別："}};
const FieldCaption kContents[] = {{"Mtyuuki", "一般注記："}, {"Mnaiyou", "内容注記："}, {"Msyuuroku", "収録作品："},
                                  {"Mtyosya", "著者詳細："}, {"Msankou", "参考書誌："}};
// The first string of a pair is the key by which edit(), list(), FieldExit and the Enter chain
// find the field; the second is its caption. Renaming a key such as "Eszei" here alone would cut
// the field off from its up-down and its price calculation.
const FieldCaption kHolding[] = {{"Eukey", "受入年月日："}, {"Ekprice", "購入価格："}, {"Eszei", "消費税："},
                                 {"Ezprice", "税込価格："}, {"Ewari", "割引率："}, {"Ebunrui2", "分類番号（個別館）："}};
const FieldCaption kHoldingLists[] = {{"CBsiryou", "資料種別："}, {"CBhimoku", "支出費目："}, {"CBsyubetu", "受入種別："},
                                      {"CBmise", "購入書店："}, {"CBwsiki", "割引計算式："}, {"CBzsiki", "税計算式："}};
const FieldCaption kHoldingDetail[] = {{"Egenbo", "原簿番号："}, {"Etosyo", "図書記号："}, {"Etuika", "追加データ："}};
const FieldCaption kHoldingDetailLists[] = {{"CBbetu", "別置名："}, {"CBkyouka", "所属・教科："}, {"CBtana", "書棚名："},
                                            {"CBkinka", "禁帯/可貸："}};

// While `panel` is shown, it stands in `other`'s place: `other` is hidden and `place`, the panel's scroll area
// (one that takes the height `other` had), shown, so that the window keeps its size.
class StandsInPlaceOf : public QObject {
 public:
  // Parented to the panel, so it is deleted together with it and needs no owner in the window.
  StandsInPlaceOf(QWidget* panel, QWidget* other, QWidget* place) : QObject(panel), other_(other), place_(place) {
    panel->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    // ShowToParent and HideToParent arrive when the panel itself is shown or hidden, even while
    // its parent is invisible. The panel sits inside `place_`, which is hidden at that moment, so
    // a plain Show event would not come and the swap would not start.
    if (event->type() == QEvent::ShowToParent) {
      other_->hide();
      place_->show();
    } else if (event->type() == QEvent::HideToParent) {
      place_->hide();
      other_->show();
    }
    // The event is only observed; returning false lets the panel handle it as usual.
    return false;
  }

 private:
  QWidget* other_;
  QWidget* place_;
};

QFrame* Panel(QWidget* parent, const char* name) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::StyledPanel);
  f->setObjectName(QString::fromLatin1(name));
  return f;
}

QPushButton* Button(QWidget* parent, const QString& caption, const char* name) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

}  // namespace

TMainForm::TMainForm(CKztou& program, QWidget* parent)
    : QMainWindow(parent),
      program_(program) {
  // OpenWindow supplies the central widget, its layout and the number row, and fills in Pznum and
  // Eznum. The panels below are stacked in the order in which they are added to `layout`, so
  // moving an addWidget call moves the panel on screen.
  const auto [central, layout, zn] = registrationwindow::OpenWindow(this, kKztouCaption, {900, 640}, Pznum, Eznum);
  Bznumenter = Button(Pznum, QStringLiteral("エンター"), "Bznumenter");
  Bzup = Button(Pznum, QStringLiteral("▲"), "Bzup");
  Bzdown = Button(Pznum, QStringLiteral("▼"), "Bzdown");
  for (QWidget* w : {static_cast<QWidget*>(Bznumenter), static_cast<QWidget*>(Bzup), static_cast<QWidget*>(Bzdown)})
    zn->addWidget(w);
  zn->addWidget(new QLabel(QStringLiteral("最終登録番号："), Pznum));
  Llastzn = new QLabel(QStringLiteral("0"), Pznum);
  Llastzn->setObjectName(QStringLiteral("Llastzn"));
  Lkaritouroku = new QLabel(Pznum);
  Lschoolnum = new QLabel(Pznum);
  Lschoolnum->hide();
  Lhaita = new QLabel(Pznum);
  Lidhttp = new QLabel(QStringLiteral("◆"), Pznum);
  for (QWidget* w : {Llastzn, Lkaritouroku, Lschoolnum, Lhaita, Lidhttp}) zn->addWidget(w);
  zn->addStretch(1);
  BBclose = Button(Pznum, QStringLiteral("メニューの終了"), "BBclose");
  zn->addWidget(BBclose);
  layout->addWidget(Pznum);

  Popac = Panel(central, "Popac");
  auto* op = new QHBoxLayout(Popac);
  op->addWidget(new QLabel(QStringLiteral("ＩＳＢＮ／ＪＡＮ："), Popac));
  Ejan = new QLineEdit(Popac);
  fields_.AttachNumberFields(Eznum, Ejan);
  Ejan->setObjectName(QStringLiteral("Ejan"));
  Bjanenter = Button(Popac, QStringLiteral("エンター"), "Bjanenter");
  Bopaccan = Button(Popac, QStringLiteral("中止"), "Bopaccan");
  Lnohit = new QLabel(QStringLiteral("データが見つかりません！"), Popac);
  Lnohit->hide();
  op->addWidget(Ejan);
  op->addWidget(Bjanenter);
  op->addWidget(Bopaccan);
  op->addWidget(Lnohit);
  Lrt1 = new QLabel(QStringLiteral("○"), Popac);
  Lrt2 = new QLabel(QStringLiteral("○"), Popac);
  Lrt3 = new QLabel(QStringLiteral("○"), Popac);
  Lrt4 = new QLabel(QStringLiteral("○"), Popac);
  const char* const sources[] = {"NDLサーチ１：", "WCPM:", "NDLサーチ２：", "NDL-OPAC："};
  QLabel* marks[] = {Lrt1, Lrt2, Lrt3, Lrt4};
  // Addresses of the member pointers, so that the loop can create each label and store it in its
  // member. Pass i = 0 fills Lrtex1 with the first source's caption and places it directly before
  // its mark Lrt1.
  QLabel** captions[] = {&Lrtex1, &Lrtex2, &Lrtex3, &Lrtex4};
  for (int i = 0; i < 4; ++i) {
    *captions[i] = new QLabel(QString::fromUtf8(sources[i]), Popac);
    (*captions[i])->setObjectName(QStringLiteral("Lrtex%1").arg(i + 1));
    op->addWidget(*captions[i]);
    op->addWidget(marks[i]);
  }
  layout->addWidget(Popac);

  Pndllist = Panel(central, "Pndllist");
  auto* pn = new QGridLayout(Pndllist);
  pn->addWidget(new QLabel(QStringLiteral("複数の書誌が見つかりました"), Pndllist), 0, 0, 1, 2);
  for (int i = 0; i < 5; ++i) {
    LndlTitle[i] = new QLabel(Pndllist);
    LndlTitle[i]->setObjectName(QStringLiteral("Lndl%1Title").arg(i + 1));
    BndlOK[i] = Button(Pndllist, QStringLiteral("この書誌を利用"), "BndlOK");
    BndlOK[i]->setObjectName(QStringLiteral("Bndl%1OK").arg(i + 1));
    // Grid row 0 holds the heading, so hit i goes into row i + 1 and the close button into row 6,
    // below the fifth hit.
    pn->addWidget(LndlTitle[i], 1 + i, 0);
    pn->addWidget(BndlOK[i], 1 + i, 1);
    // `i` is captured by value because the loop variable is gone when the click comes. The handler
    // gets the row counted from 1: the button with i = 0 sends 1, the last one sends 5.
    connect(BndlOK[i], &QPushButton::clicked, this, [this, i] { Bndl1OKClick(i + 1); });
  }
  auto* closeHits = Button(Pndllist, QStringLiteral("閉じる"), "Lpndllistclose");
  pn->addWidget(closeHits, 6, 1);
  connect(closeHits, &QPushButton::clicked, Pndllist, &QWidget::hide);
  Pndllist->hide();
  layout->addWidget(Pndllist);

  Psyosi = Panel(central, "Psyosi");
  BuildPages(Psyosi);
  // The record pages scroll where the window is lower than they are tall: the form keeps its designed size
  // of 900 x 640, within a 1280 x 800 screen with its title bar.
  auto* pages = new QScrollArea(central);
  pages->setObjectName(QStringLiteral("SBsyosi"));
  pages->setFrameShape(QFrame::NoFrame);
  pages->setWidgetResizable(true);
  pages->setWidget(Psyosi);
  layout->addWidget(pages, 1);

  Ptouroku = Panel(central, "Ptouroku");
  auto* pt = new QHBoxLayout(Ptouroku);
  pt->addWidget(new QLabel(QStringLiteral("この書誌の登録"), Ptouroku));
  Btouroku = Button(Ptouroku, QStringLiteral("登  録"), "Btouroku");
  Bcancel = Button(Ptouroku, QStringLiteral("中止"), "Bcancel");
  pt->addWidget(Btouroku);
  pt->addWidget(Bcancel);
  layout->addWidget(Ptouroku);

  Pkitouroku = Panel(central, "Pkitouroku");
  auto* pk = new QVBoxLayout(Pkitouroku);
  pk->addWidget(new QLabel(QStringLiteral("既登録の資料です。"), Pkitouroku));
  pk->addWidget(new QLabel(QStringLiteral("上書き修正が可能です。"), Pkitouroku));
  Pkitouroku->hide();
  layout->addWidget(Pkitouroku);
  BuildTerminalPanel(central);
  auto* terminal = new QScrollArea(central);
  terminal->setFrameShape(QFrame::NoFrame);
  terminal->setWidgetResizable(true);
  terminal->setWidget(Ptanmatu);
  Ptanmatu->hide();
  terminal->hide();
  layout->addWidget(terminal, 1);
  // Created after Ptanmatu and its scroll area were hidden, so those calls do not reach the filter
  // and the window starts with the record pages in view. Both scroll areas have stretch 1 in the
  // layout, which lets one take the height the other gives up.
  new StandsInPlaceOf(Ptanmatu, pages, terminal);

  Psansyou = Panel(central, "Psansyou");
  auto* ps = new QVBoxLayout(Psansyou);
  auto* psn = new QHBoxLayout;
  psn->addWidget(new QLabel(QStringLiteral("参照する書誌の登録番号："), Psansyou));
  Esansyounum = new QLineEdit(Psansyou);
  Esansyounum->setObjectName(QStringLiteral("Esansyounum"));
  psn->addWidget(Esansyounum);
  ps->addLayout(psn);
  Msansyou = new QPlainTextEdit(Psansyou);
  Msansyou->setReadOnly(true);
  ps->addWidget(Msansyou);
  Bsanenter = Button(Psansyou, QStringLiteral("エンター"), "Bsanenter");
  psn->addWidget(Bsanenter);
  Boksansyou = Button(Psansyou, QStringLiteral("参照する"), "Boksansyou");
  // Disabled until EsansyounumKeyPress has read a record with result 0. BoksansyouClick does not
  // check again that there is a record to take over, so this state of the button is its guard.
  Boksansyou->setEnabled(false);
  Bsanagain = Button(Psansyou, QStringLiteral("再入力"), "Bsanagain");
  auto* closeRef = Button(Psansyou, QStringLiteral("中止"), "Bcansansyou");
  auto* psb = new QHBoxLayout;
  psb->addWidget(Boksansyou);
  psb->addWidget(Bsanagain);
  psb->addWidget(closeRef);
  ps->addLayout(psb);
  Psansyou->hide();
  layout->addWidget(Psansyou);
  connect(Esansyounum, &QLineEdit::returnPressed, this, &TMainForm::EsansyounumKeyPress);
  connect(Boksansyou, &QPushButton::clicked, this, &TMainForm::BoksansyouClick);
  connect(closeRef, &QPushButton::clicked, Psansyou, &QWidget::hide);
  connect(Bsanenter, &QPushButton::clicked, this, &TMainForm::EsansyounumKeyPress);
  connect(Bsanagain, &QPushButton::clicked, this, [this] {
    Msansyou->clear();
    Esansyounum->clear();
    Boksansyou->setEnabled(false);
    Esansyounum->setFocus();
  });

  Pselect = Panel(central, "Pselect");
  Pselect->setToolTip(QStringLiteral("インデックスを作成する書誌項目にチェックを付けて下さい。"));
  auto* pse = new QGridLayout(Pselect);
  for (int i = 0; i < store::kIndexItemCount; ++i) {
    CBindex[i] = new QCheckBox(store::IndexItemCaption(i), Pselect);
    // The number is padded to two digits: i = 0 gives "CB01", i = 3 gives "CB04". The grid has
    // five columns, so item 7 stands in row 1, column 2. Rows 0 to 3 have room for 20 items before
    // row 4, where the three buttons are.
    CBindex[i]->setObjectName(QStringLiteral("CB%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    pse->addWidget(CBindex[i], i / 5, i % 5);
    // A click changes the working settings at once, and closing the panel does not take it back;
    // BsaveindexClick stores them. `clicked` is not emitted by setChecked, so filling the boxes in
    // N8Click does not write into the settings.
    connect(CBindex[i], &QCheckBox::clicked, this,
            [this, i](bool on) { program_.indexSettings.on[static_cast<size_t>(i)] = on; });
  }
  auto* saveIndex = Button(Pselect, QStringLiteral("登録"), "Bsaveindex");
  auto* standard = Button(Pselect, QStringLiteral("標準設定に戻す"), "Bsetdef");
  auto* closeIndex = Button(Pselect, QStringLiteral("閉じる"), "Lpindexclose");
  pse->addWidget(saveIndex, 4, 2);
  pse->addWidget(standard, 4, 3);
  pse->addWidget(closeIndex, 4, 4);
  Pselect->hide();
  layout->addWidget(Pselect);
  connect(saveIndex, &QPushButton::clicked, this, &TMainForm::BsaveindexClick);
  connect(standard, &QPushButton::clicked, this, [this] {
    // Replaces the working settings as a whole and shows them in the boxes. Nothing is stored
    // until the panel's register button is pressed.
    program_.indexSettings = store::IndexSettings::Standard();
    for (int i = 0; i < store::kIndexItemCount; ++i) CBindex[i]->setChecked(program_.indexSettings.on[static_cast<size_t>(i)]);
  });
  connect(closeIndex, &QPushButton::clicked, Pselect, &QWidget::hide);

  Psai = new registrationwindow::SaitourokuPanel(central, QStringLiteral("再登録が必要な資料の一覧"));
  LBsai = Psai->LBsai;
  BsaiOK = Psai->BsaiOK;
  BsaiDEL = Psai->BsaiDEL;
  BsaiKOUSIN = Psai->BsaiKOUSIN;
  layout->addWidget(Psai);
  connect(LBsai, &QListWidget::itemClicked, Psai, &registrationwindow::SaitourokuPanel::LineClicked);
  connect(BsaiOK, &QPushButton::clicked, this, &TMainForm::BsaiOKClick);
  connect(BsaiDEL, &QPushButton::clicked, this, &TMainForm::BsaiDELClick);
  connect(BsaiKOUSIN, &QPushButton::clicked, this, &TMainForm::BsaiKOUSINClick);

  // Gesture panels: check or chevron down closes, left and right move through the visible pages.
  auto* gestures = new QHBoxLayout;
  Pgesture1 = Panel(central, "Pgesture1");
  Pgesture2 = Panel(central, "Pgesture2");
  // Needs PCbase and PCkobetu, which BuildPages has created by now. Inside this loop `pages` is
  // the tab widget that the gesture turns, not the scroll area of the same name declared further
  // up.
  for (auto [panel, pages] : {std::pair{Pgesture1, PCbase}, std::pair{Pgesture2, PCkobetu}}) {
    (new QHBoxLayout(panel))->addWidget(new QLabel(QStringLiteral("← →　✓"), panel));
    auto* area = new ui::GestureArea(panel, {ui::sgiCheck, ui::sgiChevronDown, ui::sgiLeft, ui::sgiRight});
    connect(area, &ui::GestureArea::Gesture, this, [this, pages](int id) { Gesture(pages, id); });
    // Hidden and without effect until FormCreate has read the session: touchMode 1 shows the two
    // panels and activates their gesture areas.
    panel->hide();
    gestures->addWidget(panel);
  }
  layout->addLayout(gestures);
  setCentralWidget(central);
  // The first call creates the status bar; the return value is not needed.
  statusBar();

  // The overlay panels move with the left mouse button.
  for (QWidget* w : {static_cast<QWidget*>(Ptanmatu), static_cast<QWidget*>(Psansyou), static_cast<QWidget*>(Pselect),
                     static_cast<QWidget*>(Psai), static_cast<QWidget*>(Pndllist)})
    ui::DragWithMouse(w);
  BuildMenus();
  connect(Eznum, &QLineEdit::returnPressed, this, &TMainForm::BznumenterClick);
  connect(Bznumenter, &QPushButton::clicked, this, &TMainForm::BznumenterClick);
  connect(Bzup, &QPushButton::clicked, this, &TMainForm::BzupClick);
  connect(Bzdown, &QPushButton::clicked, this, &TMainForm::BzdownClick);
  connect(Ejan, &QLineEdit::returnPressed, this, &TMainForm::BjanenterClick);
  connect(Bjanenter, &QPushButton::clicked, this, &TMainForm::BjanenterClick);
  connect(Bopaccan, &QPushButton::clicked, this, &TMainForm::BopaccanClick);
  connect(Btouroku, &QPushButton::clicked, this, &TMainForm::N3Click);
  connect(Bcancel, &QPushButton::clicked, this, &TMainForm::N5Click);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  connect(CBzyoseki, &QCheckBox::clicked, this, &TMainForm::CBzyosekiClick);
  for (QLineEdit* e : fields_.edits()) {
    // textEdited comes from the user's typing and not from setText. Filling the fields by
    // FormToControls therefore leaves unsavedEntry alone, where textChanged would mark an entry as
    // unsaved as soon as it was loaded.
    connect(e, &QLineEdit::textEdited, this, [this] { program_.unsavedEntry = true; });
    e->installEventFilter(this);
  }
  for (QComboBox* c : fields_.lists()) {
    // Focus and keys of an editable list go to its inner line edit, so the filter has to sit
    // there. lineEdit() is null for a list that is not editable, so every list in fields_ must be
    // editable. eventFilter finds the list by the watched object's name, which the line edit
    // therefore has to carry.
    c->lineEdit()->installEventFilter(this);
  }
  Ejan->installEventFilter(this);
  Eznum->installEventFilter(this);
  reading_ = new ui::ImeReadingCapture(this);
  for (const char* name : {"EbookN", "EsrN", "EwriterN", "EpubN"}) reading_->Watch(edit(QLatin1String(name)));

  // The frame must exist before FormCreate, which asks it whether the program may start. The close
  // query is set before that too, so that a close is answered by FormCloseQuery from the
  // beginning.
  frame_ = new frame::ProgramFrame(this, program_.session, KztouProgramInfo());
  frame_->AttachLabels(Lhaita, nullptr, Lidhttp);
  frame_->AddHelpItems(ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "N6"));
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  FormCreate();
  LX_NAME_CONTROLS(Pznum, Popac, Ptouroku, Psyosi, Pkitouroku, Eznum, Ejan, Bznumenter, Bzup, Bzdown, BBclose,
                   Bjanenter, Btouroku, Bcancel, Bkobetukan, Bkobetuyobi, Llastzn, Lkaritouroku, Lschoolnum, Lhaita,
                   Lidhttp, Lnohit, Lrt1, Lrt2, Lrt3, Lrt4, PCbase, PCkobetu, CBzyoseki, N2, N3, N4, N5, N10, N22,
                   Pndllist, Bopaccan, Psansyou, Esansyounum, Msansyou, Boksansyou, N30, Psai, LBsai, BsaiOK, BsaiDEL,
                   BsaiKOUSIN, N14, Pselect, N8, Pgesture1, Pgesture2, Ptanmatu, Pbarcodeformat, CBwebdatahani,
                   CBautoload, CBndlken, CBschool, CBsintyaku, CBkobetuminyuu, CBkobetukanhokan, N31);
}

// Creates the two page controls side by side and registers their fields in fields_. The
// constructor's loops over edits() and lists() and its lookups by name depend on this having run.
// A field has to be added before code that calls edit() or list() for it.
void TMainForm::BuildPages(QWidget* parent) {
  auto* box = new QHBoxLayout(parent);
  PCbase = new QTabWidget(parent);
  PCkobetu = new QTabWidget(parent);
  PCbase->setObjectName(QStringLiteral("PCbase"));
  PCkobetu->setObjectName(QStringLiteral("PCkobetu"));
  box->addWidget(PCbase, 1);
  box->addWidget(PCkobetu, 1);
  auto page = [](QTabWidget* tabs, const QString& title) {
    auto* w = new QWidget(tabs);
    auto* form = new QFormLayout(w);
    tabs->addTab(w, title);
    return std::pair{w, form};
  };
  auto addEdit = [this](QWidget* w, QFormLayout* form, const FieldCaption& f) { fields_.AddEdit(w, form, f); };
  auto addList = [this](QWidget* w, QFormLayout* form, const FieldCaption& l) {
    // An editable combo box completes typed text by default. That would turn a typed code into the
    // text of some entry before CodeListEnter has looked the code up, so the completer is removed.
    fields_.AddList(w, form, l)->setCompleter(nullptr);
    const QString name = QLatin1String(l.name);
    // "設定": the code table's editor, waited for; the list is reloaded afterwards.
    if (QPushButton* b = fields_.AddCodeTableButton(w, form, name))
      connect(b, &QPushButton::clicked, this, [this, name] {
        // The typed values go into the form before the editor starts, since FormToControls below
        // rewrites the controls from the form. Without this copy, everything entered since the
        // last one would be lost when the editor is closed.
        ControlsToForm();
        platform::StartProgram(QStringLiteral("lx4kobetuenv"), QLatin1String(CodeTableButtonOf(name)->argument),
                               platform::StartKind::Wait);
        // StartKind::Wait returns once the editor has ended, so the table is read here with the
        // changes made in it.
        ReloadCodeTable(program_, name);
        FormToControls();
      });
  };
  auto addMemo = [this](QWidget* w, QFormLayout* form, const char* name, const QString& caption) {
    fields_.AddMemo(w, form, QLatin1String(name), caption);
  };
  auto [basic, bf] = page(PCbase, QStringLiteral("基本書誌"));
  for (const FieldCaption& f : registrationwindow::kSharedBasicFields) addEdit(basic, bf, f);
  for (const FieldCaption& f : kBasic) addEdit(basic, bf, f);
  // "再検索" while the ISBN field holds a number (always the fullest data range), "NDL再検索", "表示初期化".
  Bndlagain = Button(basic, QStringLiteral("再検索"), "Bndlagain");
  Bndlagain->setToolTip(QStringLiteral("再検索は、常に可能な限り詳細なデータを取得します。"));
  Bndlagain->hide();
  Bndlsai = Button(basic, QStringLiteral("NDL再検索"), "Bndlsai");
  Bkihonclear = Button(basic, QStringLiteral("表示初期化"), "Bkihonclear");
  auto* basicButtons = new QHBoxLayout;
  for (QPushButton* b : {Bndlagain, Bndlsai, Bkihonclear}) basicButtons->addWidget(b);
  basicButtons->addStretch();
  bf->addRow(basicButtons);
  // textChanged also follows setText, so the button appears when a lookup or a loaded record fills
  // in the ISBN, and goes when the field is cleared.
  connect(edit(QStringLiteral("Eisbn")), &QLineEdit::textChanged, Bndlagain,
          [this](const QString& t) { Bndlagain->setVisible(!t.isEmpty()); });
  connect(Bndlagain, &QPushButton::clicked, this, &TMainForm::BndlagainClick);
  connect(Bndlsai, &QPushButton::clicked, this, &TMainForm::BndlsaiClick);
  connect(Bkihonclear, &QPushButton::clicked, this, &TMainForm::BkihonclearClick);
  auto [basicDetail, bdf] = page(PCbase, QStringLiteral("詳細基本書誌"));
  for (const FieldCaption& f : registrationwindow::kSharedBasicDetailFields) addEdit(basicDetail, bdf, f);
  for (const FieldCaption& f : kBasicDetail) addEdit(basicDetail, bdf, f);
  // The tab is hidden but keeps its index, so count() still includes it and indices 2 and 3 stay
  // with the two pages that follow. Gesture has to test isTabVisible for this reason.
  PCbase->setTabVisible(PCbase->indexOf(basicDetail), false);
  auto [contents, cf] = page(PCbase, QStringLiteral("内容・収録・著者情報"));
  for (const FieldCaption& f : kContents) addMemo(contents, cf, f.name, QString::fromUtf8(f.caption));
  auto [record, rf] = page(PCbase, QStringLiteral("登録書誌データ"));
  addMemo(record, rf, "Mbsyosi", QString());
  memo(QStringLiteral("Mbsyosi"))->setReadOnly(true);
  Bkihonset = Button(record, QStringLiteral("再確認"), "Bkihonset");
  rf->addRow(QString(), Bkihonset);
  connect(Bkihonset, &QPushButton::clicked, this, &TMainForm::BkihonsetClick);
  auto [holding, hf] = page(PCkobetu, QStringLiteral("個別館書誌"));
  for (const FieldCaption& f : kHolding) addEdit(holding, hf, f);
  for (const FieldCaption& l : kHoldingLists) addList(holding, hf, l);
  CBzyoseki = fields_.AddZyosekiBox(holding, hf);
  // The up-downs follow their fields and set them (the tax rate, the discount rate).
  const auto upDown = [&](const char* name, const QString& field) {
    auto* ud = new QSpinBox(holding);
    ud->setObjectName(QLatin1String(name));
    ud->setRange(0, 100);
    // The field must have been added by the loop over kHolding, since the result is used in both
    // connections without a null test.
    QLineEdit* e = edit(field);
    connect(ud, &QSpinBox::valueChanged, e, [e](int v) {
      if (e->text() != QString::number(v)) e->setText(QString::number(v));
    });
    connect(e, &QLineEdit::textChanged, ud, [ud](const QString& t) {
      const QSignalBlocker block(ud);
      ud->setValue(qBound(0, platform::FieldInt(t), 100));
    });
    return ud;
  };
  UDzei = upDown("UDzei", QStringLiteral("Eszei"));
  UDwari = upDown("UDwari", QStringLiteral("Ewari"));
  Bszeisave = Button(holding, QStringLiteral("登録"), "Bszeisave");
  auto* rates = new QHBoxLayout;
  rates->addWidget(new QLabel(QStringLiteral("消費税率："), holding));
  rates->addWidget(UDzei);
  rates->addWidget(Bszeisave);
  rates->addWidget(new QLabel(QStringLiteral("割引率："), holding));
  rates->addWidget(UDwari);
  hf->addRow(rates);
  connect(Bszeisave, &QPushButton::clicked, this, &TMainForm::BszeisaveClick);
  Bkobetukan = Button(holding, QStringLiteral("記憶"), "Bkobetukan");
  Bkobetuyobi = Button(holding, QStringLiteral("呼出"), "Bkobetuyobi");
  CBautokobetuload = new QCheckBox(QStringLiteral("自動ﾛｰﾄﾞ"), holding);
  CBautokobetuload->setObjectName(QStringLiteral("CBautokobetuload"));
  connect(CBautokobetuload, &QCheckBox::clicked, this, &TMainForm::CBautokobetuloadClick);
  connect(Bkobetukan, &QPushButton::clicked, this, &TMainForm::BkobetukanClick);
  connect(Bkobetuyobi, &QPushButton::clicked, this, &TMainForm::BkobetuyobiClick);
  auto* today = Button(holding, QStringLiteral("今日"), "Btoday");
  Bkobetuclear = Button(holding, QStringLiteral("表示初期化"), "Bkobetuclear");
  connect(Bkobetuclear, &QPushButton::clicked, this, &TMainForm::BkobetuclearClick);
  CBsintyakuN = new QCheckBox(QStringLiteral("新着に追加"), holding);
  CBsintyakuN->setObjectName(QStringLiteral("CBsintyakuN"));
  // The defaults' buttons on one line, the date's, the clearing and the new-arrival box on the next: on one
  // line they were wider than the page, and the two boxes lost their captions.
  for (const auto& line : {std::initializer_list<QWidget*>{Bkobetukan, Bkobetuyobi, CBautokobetuload},
                           std::initializer_list<QWidget*>{today, Bkobetuclear, CBsintyakuN}}) {
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : line) buttons->addWidget(w);
    buttons->addStretch();
    hf->addRow(buttons);
  }
  // Kept equal to the per-PC choice 34, in both directions; either sets the following registrations.
  connect(CBsintyakuN, &QCheckBox::clicked, this, [this](bool on) {
    program_.options.sintyaku = on;
    // setCurrentIndex does not emit `activated`, so the terminal panel's handler does not run in
    // answer; it sets CBsintyakuN itself when the choice is made over there.
    CBsintyaku->setCurrentIndex(on ? 1 : 0);
  });
  connect(today, &QPushButton::clicked, this, &TMainForm::BtodayClick);
  auto [detail, df] = page(PCkobetu, QStringLiteral("詳細個別館書誌"));
  for (const FieldCaption& f : kHoldingDetail) addEdit(detail, df, f);
  for (const FieldCaption& l : kHoldingDetailLists) addList(detail, df, l);
  auto [hrecord, hr] = page(PCkobetu, QStringLiteral("個別館登録書誌データ"));
  addMemo(hrecord, hr, "Mlsyosi", QString());
  memo(QStringLiteral("Mlsyosi"))->setReadOnly(true);
  Bkobetuset = Button(hrecord, QStringLiteral("再確認"), "Bkobetuset");
  hr->addRow(QString(), Bkobetuset);
  connect(Bkobetuset, &QPushButton::clicked, this, &TMainForm::BkobetusetClick);
  // Each page control is as wide as its visible tabs, so that every tab shows its caption whole.
  for (QTabWidget* tabs : {PCbase, PCkobetu}) {
    tabs->setUsesScrollButtons(false);
    // Measured after all tabs are added and the detailed basic page is hidden, so the width covers
    // the captions that are really shown. A page added after this loop would not be counted.
    tabs->setMinimumWidth(tabs->tabBar()->sizeHint().width() + 8);
  }
}

// Menu entries and buttons share handlers: N3 does the same as Btouroku, N5 the same as Bcancel,
// N2 the same as BBclose. N3, N4, N10, N30 and N5 are switched with the state of the entry, so a
// new action that needs an open number belongs in the lists of EnableRegistrationMenus and
// SetWaitingForNumber as well.
void TMainForm::BuildMenus() {
  QMenu* menu = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "N1");
  N31 = menu->addAction(QStringLiteral("書誌登録の端末設定"));
  N8 = menu->addAction(QStringLiteral("インデックス設定"));
  N22 = menu->addAction(QStringLiteral("・インデックス再構築"));
  connect(N8, &QAction::triggered, this, &TMainForm::N8Click);
  N14 = menu->addAction(QStringLiteral("再登録が必要な資料の一覧"));
  connect(N14, &QAction::triggered, this, &TMainForm::N14Click);
  connect(N31, &QAction::triggered, this, &TMainForm::N31Click);
  N2 = menu->addAction(QStringLiteral("このメニューを終了する"));
  N10 = menuBar()->addAction(QStringLiteral("登録してこのメニューを終了"));
  ui::Named(menuBar()->addAction(QStringLiteral("|")), "N11");
  N3 = menuBar()->addAction(QStringLiteral("登録して画面初期化"));
  N4 = menuBar()->addAction(QStringLiteral("登録して画面を残す"));
  N30 = menuBar()->addAction(QStringLiteral("他の書誌を参照"));
  N5 = menuBar()->addAction(QStringLiteral("登録中止"));
  connect(N30, &QAction::triggered, this, &TMainForm::N30Click);
  connect(N22, &QAction::triggered, this, &TMainForm::N22Click);
  connect(N2, &QAction::triggered, this, &QWidget::close);
  connect(N10, &QAction::triggered, this, &TMainForm::N10Click);
  connect(N3, &QAction::triggered, this, &TMainForm::N3Click);
  connect(N4, &QAction::triggered, this, &TMainForm::N4Click);
  connect(N5, &QAction::triggered, this, &TMainForm::N5Click);
}

// ---- copying -------------------------------------------------------------------------------------------

void TMainForm::ControlsToForm() { fields_.ToForm(program_.form); }

// The second half of the round trip: whatever the controls show that is not in the form is
// overwritten. Lkaritouroku is outside fields_ and is therefore set separately, from SBhelpPanel1.
void TMainForm::FormToControls() {
  const Form& f = program_.form;
  fields_.ToControls(f);
  Lkaritouroku->setText(f.SBhelpPanel1);
}

// ---- start, activation, close --------------------------------------------------------------------------

void TMainForm::Show(const QString& message) { ui::ShowMessage(this, message); }

// Runs at the end of the constructor, before the window is shown. The order of the reads matters:
// the options come first, since they decide on the automatic load of the defaults and on the
// lookup panel further down, and ShowTerminalPanel has to follow all the reads whose values it
// displays.
void TMainForm::FormCreate() {
  CKztou& p = program_;
  QString message;
  store::ReadZtourokuTerminalSettings(p.session, p.options, &message);
  if (!message.isEmpty()) Show(message);
  message.clear();
  if (!frame_->FormCreate()) {
    // started_ stays false, so FormCloseQuery lets the window close without any closing steps, and
    // ended_ makes FormActivate return at once.
    ended_ = true;
    return;
  }
  p.web.webErrorEventCode = QStringLiteral("601017");
  if (ReadStartSettings(p, &message) != 0) {
    if (!message.isEmpty()) Show(message);
    // Marked as started although the settings are missing: the close then goes through
    // CloseWindow, which is given RestartTarget and with it the settings program that belongs to
    // startFailure. Values and lists below are not loaded.
    started_ = true;
    return;
  }
  Lschoolnum->setText(p.schoolNumberText);
  store::GiveBackUnfinishedPlace(p.session);
  store::GiveBackPlacesOfEndedImports(p.session);
  if (p.makerWebOff) Lidhttp->setText(QStringLiteral("◇"));
  p.rememberedTaxRate = store::ReadTaxRateFile();
  LoadCodeTablesIntoForm(p);
  // This list has two fixed entries set here.
  p.form.CBkinka.items = {QStringLiteral("0:可貸"), QStringLiteral("1:禁帯")};
  if (p.options.autoLoad) LoadKobetuSettings(p, 0);
  store::ReadEbase(p.state);
  store::LoadIndexWordSettings(p);
  // The panel's visibility also decides how an entry begins: SetEntryLoaded goes to the lookup
  // field when it is shown and straight to the title field when it is not.
  Popac->setVisible(p.options.ndlSearch);
  ShowTerminalPanel();
  for (QFrame* panel : {Pgesture1, Pgesture2}) {
    panel->setVisible(p.session.touchMode == 1);
    ui::GestureArea::Of(panel)->setActive(p.session.touchMode == 1);
  }
  started_ = true;
  // Also the first display of all that was loaded above, because it begins with FormToControls.
  SetWaitingForNumber();
}

void TMainForm::FormActivate() {
  // Activation comes again whenever the user returns to the window, but the steps below belong to
  // the first time alone. After a failed frame start they are left out altogether.
  if (activated_ || ended_) return;
  activated_ = true;
  CKztou& p = program_;
  if (!registrationwindow::OpenActivation(this, p.startFailure, *frame_, PCbase, PCkobetu, p)) return;
  Ptouroku->show();
  if (!edit(QStringLiteral("Eisbn"))->text().isEmpty()) Ejan->setText(edit(QStringLiteral("Eisbn"))->text());
  ShowLookupMarks();
  const int lock = p.session.lockMode;
  // Modes 1 to 3 show the label. Mode 2 reads "自動排他", mode 3 "排他有効" and mode 1 "排他無効"; any other
  // mode gets that last text too, but hidden.
  Lhaita->setVisible(lock >= 1 && lock <= 3);
  Lhaita->setText(lock == 2 ? QStringLiteral("自動排他") : lock == 3 ? QStringLiteral("排他有効") : QStringLiteral("排他無効"));
}

// The first source is shown at every depth, and each further one needs one step more. Depth 0
// shows Lrt1 alone, depth 2 shows Lrt1 to Lrt3, depth 3 all four. It has to be called again when
// webSearchDepth changes, as the terminal panel does.
void TMainForm::ShowLookupMarks() {
  const int depth = weblookup::LookupDepthOf(program_.webSearchDepth);
  // A source's caption goes with its mark.
  for (QLabel* l : {Lrt2, Lrtex2}) l->setVisible(depth > 0);
  for (QLabel* l : {Lrt3, Lrtex3}) l->setVisible(depth > 1);
  for (QLabel* l : {Lrt4, Lrtex4}) l->setVisible(depth > 2);
}

bool TMainForm::FormCloseQuery() {
  // closing_ is set when the close has already been decided, as in N22Click. Before started_ there
  // is no entry that could be unsaved. In both cases the window goes without a question.
  if (closing_ || !started_) return true;
  // Declining incomplete per-library data keeps the window open; a failure is logged (601008) and shown, and
  // the window closes.
  return registrationwindow::CloseWindow(
      this, program_, fields_, *frame_, closing_, [this] { return Register(0, 8) != store::kRegistrationDeclined; },
      [this] { return RestartTarget(program_.startFailure); });
}

// Hands over to the index program and drops an open entry without asking. Since closing_ makes
// FormCloseQuery return at once, the steps of CloseWindow do not run; the log line, the release of
// the entry and the start record are therefore done here, before close().
void TMainForm::N22Click() {
  CKztou& p = program_;
  p.Log(0, 15, QStringLiteral("終了"), frame::kNoDetail);
  p.unsavedEntry = false;
  LetGoOfEntry(p);
  frame::UpdateKidouRecord(p.session, p.session.terminalNumber, 601, 0, QString());
  closing_ = true;
  ended_ = true;
  platform::StartProgram(QStringLiteral("lx4mkindex"), QStringLiteral("601"), platform::StartKind::InPlace);
  close();
}

// ---- number entry --------------------------------------------------------------------------------------

bool TMainForm::AskContinueWhenLocked() {
  Show(store::kLockHeldText);
  return ui::AskYesNo(this, store::kLockContinueCaption, store::kLockContinueQuestion) == ui::Answer::Yes;
}

bool TMainForm::ConfirmMissingHoldingData() {
  return ui::AskYesNo(this, store::kMissingHoldingDataCaption, store::kMissingHoldingDataQuestion) == ui::Answer::Yes;
}

// The number controls are locked while an entry is open, so that the number on the screen stays
// the one held in program_.state. SetWaitingForNumber is the counterpart and unlocks them; a
// control added to one of the two usually belongs in the other.
void TMainForm::SetEntryLoaded() {
  for (QWidget* w : {static_cast<QWidget*>(Bzup), static_cast<QWidget*>(Bzdown), static_cast<QWidget*>(Eznum),
                     static_cast<QWidget*>(Bznumenter)})
    w->setEnabled(false);
  Psyosi->setEnabled(true);
  for (QWidget* w : {static_cast<QWidget*>(Ejan), static_cast<QWidget*>(Bjanenter), static_cast<QWidget*>(Bopaccan),
                     static_cast<QWidget*>(Bcancel)})
    w->setEnabled(true);
  // With the lookup panel shown the number waits for its ISBN scan: the registration menus come when the
  // lookup field is left or its lookup has run.
  N5->setEnabled(true);
  // isVisibleTo asks whether the panel would be visible with the window shown, so the answer does
  // not depend on the window being on screen already.
  if (Popac->isVisibleTo(this)) {
    Ejan->setFocus();
    return;
  }
  EnableRegistrationMenus();
  edit(QStringLiteral("EbookN"))->setFocus();
}

void TMainForm::EnableRegistrationMenus() {
  for (QAction* a : {N3, N4, N10, N30, N5}) a->setEnabled(true);
  Btouroku->setEnabled(true);
}

// Brings the window back to waiting for a number. The caller has to deal with the open entry
// first, since locks and reserved places are not touched here and the form is shown just as it is.
void TMainForm::SetWaitingForNumber() {
  FormToControls();
  PCbase->setCurrentIndex(0);
  PCkobetu->setCurrentIndex(0);
  // Disabled before Ejan is: a lookup field that loses the focus runs EjanExit, which enables the
  // registration menus as long as Psyosi is enabled. EjanExit and N14Click both read this state as
  // "an entry is open".
  Psyosi->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(Ejan), static_cast<QWidget*>(Bjanenter), static_cast<QWidget*>(Bopaccan),
                     static_cast<QWidget*>(Btouroku),
                     static_cast<QWidget*>(Bcancel)})
    w->setEnabled(false);
  for (QAction* a : {N3, N4, N10, N30, N5}) a->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(Bzup), static_cast<QWidget*>(Bzdown), static_cast<QWidget*>(Eznum),
                     static_cast<QWidget*>(Bznumenter)})
    w->setEnabled(true);
  Llastzn->setText(QString::number(program_.state.ebase.lastMaterialNumber));
  // Comes last because a disabled field cannot take the focus. Entering the field also runs
  // EznumEnter, which drops a pending cancel.
  Eznum->setFocus();
}

// The one way to open a number: typing, the up and down buttons and the re-registration list all
// end here. An opened number switches the window to the loaded state, a cancelled one leaves the
// number field as it is, and any other result selects the number for the next try.
void TMainForm::BznumenterClick() {
  ControlsToForm();
  const store::EntryOutcome out =
      MaterialNumberEntry(program_, Eznum->text(), [this] { return AskContinueWhenLocked(); });
  FormToControls();
  if (out.result == store::kEntryOpened && out.existing) {
    // The message (unless "確認表示しない"), then the notice panel for two seconds.
    if (!out.message.isEmpty()) Show(out.message);
    Pkitouroku->show();
    // The timer does not hold up the handler, so the entry is already open for typing while the
    // notice is still shown.
    QTimer::singleShot(2000, Pkitouroku, &QWidget::hide);
  } else if (!out.message.isEmpty()) {
    Show(out.message);
  }
  if (out.result == store::kEntryOpened) {
    SetEntryLoaded();
    // Read back from the controls so that NoteCalledUp sees the form exactly as the controls hold
    // it, not as it was before it was displayed.
    ControlsToForm();
    store::NoteCalledUp(program_);
  } else if (out.result != store::kEntryCancelled) {
    Psyosi->setEnabled(false);
    // A number that did not open stays in its field, selected, so that the next scan replaces it.
    Eznum->setFocus();
    Eznum->selectAll();
  }
}

void TMainForm::BzupClick() {
  const int n = store::StepToFreeNumber(program_, true);
  // Zero or less means that there is no number to step to; the field keeps its content. A number
  // that is found takes the same path as a typed one, with its lock question and messages.
  if (n <= 0) return;
  Eznum->setText(QString::number(n));
  BznumenterClick();
}

void TMainForm::BzdownClick() {
  const int n = store::StepToFreeNumber(program_, false);
  if (n <= 0) return;
  Eznum->setText(QString::number(n));
  BznumenterClick();
}

void TMainForm::BjanenterClick() {
  // Set by BopaccanClick or N5Click. One lookup start is given up for it and the flag is cleared,
  // so the next Enter searches again.
  if (program_.cancelPending) {
    program_.cancelPending = false;
    return;
  }
  ControlsToForm();
  // An empty lookup field falls back to the ISBN of the record, so a loaded record can be looked
  // up without typing its number again.
  const QString code = Ejan->text().isEmpty() ? edit(QStringLiteral("Eisbn"))->text() : Ejan->text();
  // The rows of an earlier lookup are put away before program_.lookup is replaced, as their
  // buttons would otherwise act on the new outcome. ShowLookupOutcome opens the panel again if
  // this lookup has several hits too.
  Pndllist->hide();
  const QString message = RunLookup(program_, code);
  FormToControls();
  ShowLookupOutcome();
  if (!message.isEmpty()) Show(message);
  EnableRegistrationMenus();
  // RunLookup leaves the flag set when several hits wait for a choice; for the window the lookup
  // has ended with this click.
  program_.lookupRunning = false;
  edit(QStringLiteral("EbookN"))->setFocus();
}

void TMainForm::EjanExit() {
  // Leaving the lookup field right after a cancel is swallowed once.
  if (program_.cancelPending) {
    program_.cancelPending = false;
    return;
  }
  // An enabled Psyosi means that a number is open. Leaving the field without a search thus makes
  // the entry registrable, while the loss of focus caused by SetWaitingForNumber does not.
  if (Psyosi->isEnabled()) EnableRegistrationMenus();
  program_.lookupRunning = false;
}

void TMainForm::EznumEnter() { program_.cancelPending = false; }

void TMainForm::ShowLookupOutcome() {
  const weblookup::CascadeOutcome& o = program_.lookup;
  QLabel* marks[] = {Lrt1, Lrt2, Lrt3, Lrt4};
  // A source that was not asked keeps its present mark. With the first two of four sources asked,
  // Lrt1 and Lrt2 change while Lrt3 and Lrt4 stay.
  for (size_t i = 0; i < 4; ++i)
    if (o.asked[i]) marks[i]->setText(o.marks[i]);
  Lnohit->setVisible(o.kind == weblookup::CascadeOutcome::kNothingFound);
  // Other outcomes leave the panel as it is: hiding it is left to the callers, before a new lookup
  // or after a choice has been found.
  if (o.kind != weblookup::CascadeOutcome::kSeveralHits) return;
  for (size_t i = 0; i < 5; ++i) {
    const weblookup::SruHitRow& hit = program_.web.SruHitRows[i];
    LndlTitle[i]->setText(hit.title + QStringLiteral("　") + hit.writer + QStringLiteral("　") + hit.publisher +
                          QStringLiteral("　") + hit.date);
    // There are five rows for up to five hits. A row without a hit is hidden together with its
    // button, so that it cannot be chosen.
    LndlTitle[i]->setVisible(hit.visible);
    BndlOK[i]->setVisible(hit.visible);
  }
  Pndllist->show();
}

void TMainForm::Bndl1OKClick(int row) {
  ControlsToForm();
  const QString message = UseLookupHit(program_, row);
  FormToControls();
  ShowLookupOutcome();
  // The panel goes once the chosen record has been found. With any other outcome it stays open, so
  // that another row can be tried.
  if (program_.lookup.kind == weblookup::CascadeOutcome::kFound) Pndllist->hide();
  if (!message.isEmpty()) Show(message);
}

void TMainForm::BopaccanClick() {
  // A lookup stopped: the choice panel goes, the next lookup start is swallowed once.
  program_.lookupRunning = false;
  program_.cancelPending = true;
  Pndllist->hide();
  // The typed fields are saved into the form before the defaults are loaded into it;
  // FormToControls then shows both together.
  ControlsToForm();
  if (program_.options.autoLoad) LoadKobetuSettings(program_, 2);
  FormToControls();
}

// ---- registration --------------------------------------------------------------------------------------

int TMainForm::Register(int keep, int failSerial) {
  ControlsToForm();
  store::RegistrationSteps steps;
  const int rc = RegisterCurrent(program_, keep, failSerial, [this] { return ConfirmMissingHoldingData(); }, &steps);
  // The messages are shown one after another, in the order in which they are delivered, before the
  // fields are refreshed.
  for (const QString& m : store::TakeRegistrationMessages(program_, steps)) Show(m);
  FormToControls();
  return rc;
}

// After a registration, registered or failed (the failure is shown and logged), the number leaves the form:
// its lock and, when nothing was stored, its reserved place go. Declining incomplete data changes nothing.
void TMainForm::N3Click() {
  if (Register(0, 10) == store::kRegistrationDeclined) return;
  AbandonEntry(program_);
  SetWaitingForNumber();
}

void TMainForm::N4Click() {
  const int rc = Register(1, 11);
  // Declined means that nothing was stored and the user wants to complete the data, so number,
  // lock and fields all have to stay.
  if (rc == store::kRegistrationDeclined) return;
  program_.unsavedEntry = false;
  LetGoOfEntry(program_);
  // The basic data stay for the next item, unless the basic record could not be written.
  store::SwitchEntryPage(program_.form, program_.state, rc == store::kRegistrationNotStored ? 2 : 0);
  // The number just handled would otherwise come back into its field, because SetWaitingForNumber
  // fills the controls from the form.
  program_.form.Eznum.clear();
  SetWaitingForNumber();
}

void TMainForm::N10Click() {
  if (Register(0, 14) == store::kRegistrationDeclined) return;
  // Cleared before close(), so that the close query does not find an unsaved entry and offer to
  // register it a second time. This holds after a failed registration too, which has been reported
  // by then.
  program_.unsavedEntry = false;
  close();
}

// Cancels the open entry. The controls are read first so that EntryNeedsRegistering judges what is
// on the screen. The question appears only if it reports something to register; otherwise the
// entry is abandoned at once.
void TMainForm::N5Click() {
  CKztou& p = program_;
  p.cancelPending = true;
  ControlsToForm();
  if (store::EntryNeedsRegistering(p) && ui::AskYesNo(this, kCancelCaption, kCancelQuestion) != ui::Answer::Yes) return;
  AbandonEntry(p);
  SetWaitingForNumber();
}

void TMainForm::CBzyosekiClick() {
  ControlsToForm();
  Form& f = program_.form;
  // The box has three states, counted in the form: 0 goes to 1, 1 to 2 and 2 back to 0.
  // FormToControls then shows the new state.
  f.CBzyoseki = (f.CBzyoseki + 1) % 3;
  program_.unsavedEntry = true;
  FormToControls();
}

void TMainForm::BkobetukanClick() {
  // The saved lines are built from the form and not from the controls, so a value typed just
  // before the click needs this copy to be saved.
  ControlsToForm();
  Show(SaveKztouKobetuSettings(program_));
}

void TMainForm::BkobetuyobiClick() {
  EditForm([this] {
    LoadKobetuSettings(program_, 1);
    // Taken from the options after the load, so that the box shows what applies from then on.
    CBautokobetuload->setChecked(program_.options.autoLoad);
  });
}

// "自動ﾛｰﾄﾞ": the automatic load of the defaults follows the box; ticked, the defaults are applied at once.
void TMainForm::CBautokobetuloadClick() {
  program_.options.autoLoad = CBautokobetuload->isChecked();
  // The choice has two controls, this box and number 31 of the terminal panel. setCurrentIndex
  // sends no `activated`, so the panel's handler does not answer; in the other direction that
  // handler sets this box.
  CBautoload->setCurrentIndex(program_.options.autoLoad ? 1 : 0);
  if (program_.options.autoLoad) BkobetuyobiClick();
}

// "登録" beside the tax rate: the rate into the tax-rate file, also the rate of the following new numbers.
void TMainForm::BszeisaveClick() {
  ControlsToForm();
  Show(store::SaveTaxRate(program_));
}

// ---- fields ----------------------------------------------------------------------------------------------

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Ejan && event->type() == QEvent::FocusOut) EjanExit();
  if (watched == Eznum && event->type() == QEvent::FocusIn) EznumEnter();
  const QString name = watched->objectName();
  // Capturing starts on entering a name field that has a reading field, provided the automatic
  // reading is switched on. FieldExit finishes it.
  if (event->type() == QEvent::FocusIn && !ReadingFieldOf(name).isEmpty() && program_.options.hurigana)
    reading_->Begin();
  if (event->type() == QEvent::FocusOut && fields_.edits().contains(name)) FieldExit(name);
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (fields_.lists().contains(name)) {
        // The typed code is resolved while the list still has the focus, and after that the focus
        // moves on. Returning true keeps the Enter from the combo box, which would handle it in
        // its own way.
        CodeListEnter(name);
        MoveOnEnter(name);
        return true;
      }
      // An edit without a next field lets Enter through to the base class and keeps the focus.
      // "Eisbn" moves on to "CBmise", while "Ebunrui2" ends the chain. Moving the focus causes a
      // FocusOut, so FieldExit runs for the field left this way too.
      if (fields_.edits().contains(name) && !NextFieldOnEnter(name).isEmpty()) {
        MoveOnEnter(name);
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// Applies the rule of the field just left. Everything is worked out in the form between the two
// copies, so a rule may change several fields at once, as the price rules do.
void TMainForm::FieldExit(const QString& field) {
  // Capturing may not be active, for instance with the option switched off; the reading is then
  // empty and NameFieldExit is called all the same.
  const QString reading = !ReadingFieldOf(field).isEmpty() && reading_->active() ? reading_->Finish() : QString();
  ControlsToForm();
  Form& f = program_.form;
  if (!ReadingFieldOf(field).isEmpty()) {
    NameFieldExit(f, field, reading);
  } else if (field == QLatin1String("EbookY") || field == QLatin1String("EwriterY")) {
    // Put back after ReadingFieldExit, so that whatever that shared step does to the book symbol
    // has no effect here. Leaving "EbookY" thus keeps a typed symbol, and leaving "EwriterY"
    // replaces it by one made from the reading.
    const QString symbol = f.Etosyo;
    ReadingFieldExit(program_, field);
    f.Etosyo = symbol;
    // The edition's book symbol: the first two characters of the author reading, set when that is left (the
    // title reading leaves a typed symbol alone).
    if (field == QLatin1String("EwriterY")) f.Etosyo = store::MakeTosyoKigou(2, f.EwriterY, QString());
  } else if (field == QLatin1String("Ebunrui")) {
    const bool emptied = BunruiExit(program_, [this](const QString& caption, const QString& question) {
      return ui::AskYesNo(this, caption, question) == ui::Answer::Yes;
    });
    // The questions asked by BunruiExit can change the two replacement options, so the boxes of
    // the terminal panel are set to match.
    CBbunE->setChecked(program_.options.bunE);
    CBbunC->setChecked(program_.options.bunC);
    // An emptied number has to be typed again. The empty field is shown before the focus goes back
    // to it.
    if (emptied) {
      FormToControls();
      edit(field)->setFocus();
      return;
    }
  } else if (field == QLatin1String("Eteika") || field == QLatin1String("Ewari")) {
    // The starting price depends on the field that was left: list price and discount rate
    // calculate from the list price, while purchase price and tax calculate from the purchase
    // price, so a purchase price typed by hand remains the starting value.
    ComputePricesFromTeika(f);
  } else if (field == QLatin1String("Ekprice") || field == QLatin1String("Eszei")) {
    ComputePricesFromKprice(f);
  } else if (field == QLatin1String("Epage") || field == QLatin1String("Esize") || field == QLatin1String("EpubY")) {
    // A pointer to member selects the target, so the three fields share one statement: leaving
    // "Epage" writes f.Epage, "Esize" f.Esize and "EpubY" f.EpubY.
    f.*(field == QLatin1String("Epage") ? &Form::Epage : field == QLatin1String("Esize") ? &Form::Esize : &Form::EpubY) =
        NormalizeSeparator(field, edit(field)->text());
  }
  FormToControls();
}

void TMainForm::MoveOnEnter(const QString& field) {
  const QString next = NextFieldOnEnter(field);
  QWidget* w = edit(next);
  // The next name can be an edit or a list, so both are tried; an empty or unknown name leaves the
  // focus where it is. The target may be on another page: going from "Eisbn" to "CBmise" changes
  // from PCbase to PCkobetu, and FocusOnItsPage is given both controls.
  if (!w) w = list(next);
  if (w) registrationwindow::FocusOnItsPage(w, {PCbase, PCkobetu});
}

void TMainForm::CodeListEnter(const QString& name) {
  ControlsToForm();
  Form& f = program_.form;
  if (name == QLatin1String("CBmise")) {
    // A code that matches no shop empties the field, so that no unknown code stays in it.
    if (SelectMiseByCode(program_) < 0) f.CBmise.Clear();
  } else if (name == QLatin1String("CBkyouka")) {
    KyoukaEnter(f.CBkyouka);
  } else if (name != QLatin1String("CBtana") && name != QLatin1String("CBwsiki") && name != QLatin1String("CBzsiki") &&
             name != QLatin1String("CBkinka")) {
    store::ListField* l = name == QLatin1String("CBsiryou")    ? &f.CBsiryou
                          : name == QLatin1String("CBhimoku")  ? &f.CBhimoku
                          : name == QLatin1String("CBsyubetu") ? &f.CBsyubetu
                                                               : &f.CBbetu;
    SelectListByCode(*l, l == &f.CBbetu);
  }
  program_.unsavedEntry = true;
  FormToControls();
}

void TMainForm::BndlagainClick() {
  ControlsToForm();
  Pndllist->hide();
  PCbase->setCurrentIndex(0);
  PCkobetu->setCurrentIndex(0);
  // Searches with the ISBN of the record, not with the lookup field, and with depth 3 whatever the
  // settings say. Both page controls were turned to their first page so that the new data are in
  // view.
  const QString message = RunLookup(program_, edit(QStringLiteral("Eisbn"))->text(), 3);
  FormToControls();
  ShowLookupOutcome();
  if (!message.isEmpty()) Show(message);
}

// Runs a change of the form between the two copies. `change` should work on program_.form: what it
// writes directly into a field control is overwritten by the copy that follows. It is called at
// once, so it may capture local variables by reference.
void TMainForm::EditForm(const std::function<void()>& change) {
  ControlsToForm();
  change();
  FormToControls();
}

// Marks the form for a later search; no lookup runs here. The mark counts as a change to the
// entry.
void TMainForm::BndlsaiClick() {
  EditForm([this] {
    store::MarkNdlResearch(program_.form);
    program_.unsavedEntry = true;
  });
}

void TMainForm::BkihonclearClick() {
  // Mode 1 clears the basic side, mode 0 in BkobetuclearClick the per-library side.
  EditForm([this] { store::SwitchEntryPage(program_.form, program_.state, 1); });
  edit(QStringLiteral("EbookN"))->setFocus();
}

void TMainForm::BkobetuclearClick() {
  EditForm([this] { store::SwitchEntryPage(program_.form, program_.state, 0); });
  list(QStringLiteral("CBmise"))->setFocus();
}

// "再確認": the record texts registering would store, built again from the fields.
void TMainForm::BkihonsetClick() {
  bool overflow = false;
  // The result is kept and the message shown after the round trip, so that the fields already hold
  // the rebuilt text when the box appears.
  EditForm([&] { overflow = store::BuildBsyosiFromForm(program_.form, program_.state, program_.values); });
  if (overflow) Show(store::kRecordOverflowMessage);
}

void TMainForm::BkobetusetClick() {
  bool overflow = false;
  // The edition's own builder is used for the per-library record, while the basic record above is
  // built by the shared one.
  EditForm([&] { overflow = store::BuildLsyosiFromFormSimple(program_.form, program_.state, program_.values); });
  if (overflow) Show(store::kRecordOverflowMessage);
}

void TMainForm::BtodayClick() { edit(QStringLiteral("Eukey"))->setText(store::MakeTodayText()); }

// ---- other-record reference, gestures ------------------------------------------------------------------

void TMainForm::N30Click() {
  Esansyounum->clear();
  Msansyou->clear();
  Boksansyou->setEnabled(false);
  ShowMenuPanel(Psansyou);
  Esansyounum->setFocus();
}

void TMainForm::EsansyounumKeyPress() {
  QString basic;
  // Result -1 means no such record: a message is shown and the text box is left alone. Result -2
  // puts an error text into the box. Only 0 enables the use button, so a record that could not be
  // read properly cannot be taken over.
  const int rc = LookUpReferenceRecord(program_, Esansyounum->text(), &basic);
  if (rc == -1) Show(QStringLiteral("指定した書誌が見つかりません！"));
  else if (rc == -2) Msansyou->setPlainText(store::kBsyosiErrorText);
  else Msansyou->setPlainText(basic);
  Boksansyou->setEnabled(rc == 0);
}

void TMainForm::BoksansyouClick() {
  // Disabled again at once, so that the next use needs a new search.
  Boksansyou->setEnabled(false);
  Psansyou->hide();
  UseReferenceRecord(program_);
  program_.unsavedEntry = true;
  FormToControls();
  edit(QStringLiteral("EbookN"))->setFocus();
}

void TMainForm::N8Click() {
  // The boxes are set from the working settings at each opening, which include clicks from an
  // earlier opening that were not stored.
  for (int i = 0; i < store::kIndexItemCount; ++i) CBindex[i]->setChecked(program_.indexSettings.on[static_cast<size_t>(i)]);
  ShowMenuPanel(Pselect);
}

void TMainForm::BsaveindexClick() {
  Show(store::SaveIndexSettings(program_.session, program_.indexSettingsSaved, program_.indexSettings) == 0
           ? QStringLiteral("更新しました。")
                                                             : QStringLiteral("インデックス設定を更新できませんでした！"));
  // The panel closes after a failure as well; the working settings keep the choice, so opening it
  // again and saving repeats the attempt.
  Pselect->hide();
}

void TMainForm::N14Click() {
  // An enabled Psyosi tells the panel that an entry is open. An empty answer means there was no
  // refusal; any other text is the reason to show.
  const QString refusal = Psai->Open(Psyosi->isEnabled());
  if (!refusal.isEmpty()) Show(refusal);
}

void TMainForm::BsaiOKClick() {
  store::SaitourokuChoice chosen;
  const int taken = Psai->TakeChosenLine(program_.session, chosen);
  // A negative result is an invalid line and is reported, zero ends the step silently, and a
  // positive one goes on with the chosen number.
  if (taken < 0) Show(store::kSaitourokuLineInvalidText);
  if (taken <= 0) return;
  Psai->hide();
  Eznum->setText(chosen.number);
  // Opens the number as if it had been typed. The lookup code is set afterwards, because opening
  // the number refreshes the controls from the form.
  BznumenterClick();
  // The lookup field gets the ISBN.
  if (!chosen.lookupCode.isEmpty()) Ejan->setText(chosen.lookupCode);
}

void TMainForm::BsaiDELClick() { Psai->DeleteChosenLine(); }

void TMainForm::BsaiKOUSINClick() {
  BsaiKOUSIN->setEnabled(false);
  if (store::SaveSaitourokuList(program_.session, Psai->list) != 0) Show(QStringLiteral("再登録データを保存できませんでした！"));
}

void TMainForm::Gesture(QTabWidget* pages, int id) {
  if (id == ui::sgiCheck || id == ui::sgiChevronDown) {
    // Goes through FormCloseQuery like any other close, so an unsaved entry is not skipped.
    close();
    return;
  }
  // Cyclically through the visible pages: the hidden detailed basic page is skipped.
  if (id != ui::sgiRight && id != ui::sgiLeft) return;
  const int n = pages->count();
  // Going left is written as n - 1 steps to the right, which keeps the index from becoming
  // negative. On PCbase, with four pages and page 1 hidden, left from page 2 gives (2 + 3) % 4 =
  // 1, which is skipped, and then (1 + 3) % 4 = 0. Right from page 0 passes 1 and stops at 2.
  const int step = id == ui::sgiRight ? 1 : n - 1;
  int i = pages->currentIndex();
  do i = (i + step) % n;
  while (!pages->isTabVisible(i) && i != pages->currentIndex());
  pages->setCurrentIndex(i);
}

// ---- per-PC settings -------------------------------------------------------------------------------------

void TMainForm::BuildTerminalPanel(QWidget* parent) {
  Ptanmatu = Panel(parent, "Ptanmatu");
  auto* form = new QFormLayout(Ptanmatu);
  form->addRow(new QLabel(QStringLiteral("書誌登録の環境設定"), Ptanmatu));
  form->addRow(new QLabel(QStringLiteral("この設定は、｛書誌登録｝メニュー（このメニュー）に適用されます。"), Ptanmatu));
  // The position of an entry is its value: currentIndex goes straight into the options, and the
  // leading digit of the text repeats it. Entries must not be reordered, and a new one belongs at
  // the end.
  auto choice = [&](const char* name, const QString& caption, const QStringList& items) {
    auto* c = new QComboBox(Ptanmatu);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    form->addRow(caption, c);
    return c;
  };
  CBautoload = choice("CBautoload", QStringLiteral("31 個別館データのロード"), {"0,ロードしない", "1,ロードする"});
  CBndlken = choice("CBndlken", QStringLiteral("32 NDL-OPACの検索"), {"0,検索しない", "1,検索する"});
  CBschool = choice("CBschool", QStringLiteral("33 学校番号の検査"),
                    {"0,検査しない（下6桁を利用）", "1,検査しない（下5桁を利用）", "2,検査する（他校を除外）"});
  CBsintyaku = choice("CBsintyaku", QStringLiteral("34 新着データの追加"), {"0,追加しない", "1,追加する"});
  CBkobetuminyuu = choice("CBkobetuminyuu", QStringLiteral("35 個別館未入力のチェック"), {"0,チェックしない", "1,チェックする"});
  CBkobetukanhokan =
      choice("CBkobetukanhokan", QStringLiteral("40 ＊印の個別館未入力を自動補完"), {"0,補完しない", "1,補完する"});
  CBhurigana = choice("CBhurigana", QStringLiteral("36 フリガナの自動入力"), {"0,自動入力しない", "1,自動入力する"});
  CBbunE = new QCheckBox(QStringLiteral("Ｅ→726"), Ptanmatu);
  CBbunE->setObjectName(QStringLiteral("CBbunE"));
  CBbunC = new QCheckBox(QStringLiteral("Ｃ→779.8"), Ptanmatu);
  CBbunC->setObjectName(QStringLiteral("CBbunC"));
  CBbunK = new QCheckBox(QStringLiteral("Ｋ→K+分類"), Ptanmatu);
  CBbunK->setObjectName(QStringLiteral("CBbunK"));
  CBbunK->hide();
  auto* bunrui = new QHBoxLayout;
  for (QCheckBox* b : {CBbunE, CBbunC, CBbunK}) bunrui->addWidget(b);
  form->addRow(QStringLiteral("37 分類番号の置換"), bunrui);
  CBchuwagaki = new QCheckBox(QStringLiteral("確認表示しない"), Ptanmatu);
  CBchuwagaki->setObjectName(QStringLiteral("CBchuwagaki"));
  form->addRow(QStringLiteral("38 上書き修正モードの確認"), CBchuwagaki);
  CBwebdatahani = choice("CBwebdatahani", QStringLiteral("WEB取得のデータ範囲"), {});
  CBwebdatahani->addItems({QStringLiteral("０,基本データのみ取得"), QStringLiteral("１,内容データを取得"),
                           QStringLiteral("２,その他のデータを取得"), QStringLiteral("３,可能な全データを取得")});
  auto* format = Button(Ptanmatu, QStringLiteral("バーコードフォーマットを表示"), "Bbarformat");
  form->addRow(QString(), format);
  Pbarcodeformat = new QLabel(Ptanmatu);
  Pbarcodeformat->setObjectName(QStringLiteral("Pbarcodeformat"));
  Pbarcodeformat->hide();
  form->addRow(Pbarcodeformat);
  connect(format, &QPushButton::clicked, this, [this] {
    const store::MaterialNumberLayout& l = program_.layout;
    // The text is built anew at each click, just before the label is shown or hidden, so it
    // follows the present number format. Start and length are written as a pair: a start of 3 with
    // a length of 5 reads "3/5".
    Pbarcodeformat->setText(program_.numberModeText + QStringLiteral("　桁数：") + QString::number(l.totalLength) +
                            QStringLiteral("　学校番号：") + QString::number(l.schoolStart) + QLatin1Char('/') +
                            QString::number(l.schoolLength) + QStringLiteral("　登録番号：") +
                            QString::number(l.collectionStart) + QLatin1Char('/') + QString::number(l.collectionLength));
    Pbarcodeformat->setVisible(!Pbarcodeformat->isVisible());
  });
  auto* save = Button(Ptanmatu, QStringLiteral("登録"), "Bsavetanmatu");
  auto* hide = Button(Ptanmatu, QStringLiteral("閉じる"), "Bclosetanmatu");
  form->addRow(save, hide);
  form->addRow(new QLabel(QStringLiteral("登録せずにこのパネルを閉じると、今回のメニュー起動時のみこの設定は有効です。"), Ptanmatu));
  Ptanmatu->hide();
  connect(save, &QPushButton::clicked, this, &TMainForm::BsavetanmatuClick);
  // Closing takes nothing back: the choices were applied when they were made and hold until the
  // program ends, as the note in the panel says.
  connect(hide, &QPushButton::clicked, this, [this] {
    Ptanmatu->hide();
    Pbarcodeformat->hide();
  });
  // Reads all the lists, whichever one was changed, and brings the dependent controls into line:
  // the two boxes on the record page, the lookup panel and the source marks. A new list needs a
  // line here, one in ShowTerminalPanel and a place in the loop that connects them.
  auto apply = [this] {
    store::ZtourokuOptions& o = program_.options;
    o.autoLoad = CBautoload->currentIndex() == 1;
    o.ndlSearch = CBndlken->currentIndex() == 1;
    o.schoolCheck = CBschool->currentIndex();
    o.sintyaku = CBsintyaku->currentIndex() == 1;
    o.warnMissing = CBkobetuminyuu->currentIndex() == 1;
    o.completeHolding = CBkobetukanhokan->currentIndex() == 1;
    o.hurigana = CBhurigana->currentIndex() == 1;
    CBautokobetuload->setChecked(o.autoLoad);
    CBsintyakuN->setChecked(o.sintyaku);
    program_.webSearchDepth = CBwebdatahani->currentIndex();
    Popac->setVisible(o.ndlSearch);
    ShowLookupMarks();
  };
  // `activated` is sent for a choice by the user and not for setCurrentIndex. With
  // currentIndexChanged, the first line of ShowTerminalPanel would already copy the lists not yet
  // set back over the options just read.
  for (QComboBox* c : {CBautoload, CBndlken, CBschool, CBsintyaku, CBkobetuminyuu, CBkobetukanhokan, CBhurigana,
                       CBwebdatahani})
    connect(c, &QComboBox::activated, this, apply);
  connect(CBbunE, &QCheckBox::clicked, this, [this](bool on) { program_.options.bunE = on; });
  connect(CBbunC, &QCheckBox::clicked, this, [this](bool on) { program_.options.bunC = on; });
  connect(CBchuwagaki, &QCheckBox::clicked, this, [this](bool on) { program_.options.noExistingNotice = on; });
}

// The reverse of the panel's `apply`: options to controls. It also sets the check boxes, whose
// clicks write their own option directly.
void TMainForm::ShowTerminalPanel() {
  const store::ZtourokuOptions& o = program_.options;
  CBautoload->setCurrentIndex(o.autoLoad ? 1 : 0);
  CBndlken->setCurrentIndex(o.ndlSearch ? 1 : 0);
  CBschool->setCurrentIndex(o.schoolCheck);
  CBsintyaku->setCurrentIndex(o.sintyaku ? 1 : 0);
  CBkobetuminyuu->setCurrentIndex(o.warnMissing ? 1 : 0);
  CBkobetukanhokan->setCurrentIndex(o.completeHolding ? 1 : 0);
  CBhurigana->setCurrentIndex(o.hurigana ? 1 : 0);
  CBbunE->setChecked(o.bunE);
  CBbunC->setChecked(o.bunC);
  CBbunK->setChecked(o.bunK);
  CBchuwagaki->setChecked(o.noExistingNotice);
  CBautokobetuload->setChecked(o.autoLoad);
  CBsintyakuN->setChecked(o.sintyaku);
  // The stored depth goes through LookupDepthOf, which ShowLookupMarks uses as well, so the list
  // and the marks agree.
  CBwebdatahani->setCurrentIndex(weblookup::LookupDepthOf(program_.webSearchDepth));
}

void TMainForm::N31Click() {
  if (Ptanmatu->isVisible()) Ptanmatu->hide();
  else ShowMenuPanel(Ptanmatu);
}

void TMainForm::ShowMenuPanel(QWidget* panel) {
  // The menus' panels stand in the window's rows: one at a time, so that the window keeps its size.
  for (QWidget* w : {static_cast<QWidget*>(Ptanmatu), static_cast<QWidget*>(Psansyou), static_cast<QWidget*>(Pselect)})
    if (w != panel) w->hide();
  // For Ptanmatu this also swaps out the record pages, through the event filter created in the
  // constructor.
  panel->show();
}

void TMainForm::BsavetanmatuClick() {
  // The web data range goes into the system settings; a failure is said, not passed over.
  const int web = store::SaveWebDataRange(program_.session, CBwebdatahani->currentIndex());
  if (web != 0) Show(store::WebDataRangeNotSavedText(web));
  const int rc = store::SaveZtourokuTerminalSettings(program_.session, program_.options);
  Show(rc != 0 ? QStringLiteral("端末設定の更新ができませんでした！") : QStringLiteral("端末設定を更新しました。"));
  Ptanmatu->hide();
}

}  // namespace lx::kztou
