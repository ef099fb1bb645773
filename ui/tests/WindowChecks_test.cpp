// What a person sees of a window: texts cut by the room the style gives them, controls cut off by their
// panels, headings beside the wrong column, radio groups with none ticked, and presses that land on a control
// lying over the one meant.
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>

#include "ui/ColumnHeadings.h"
#include "ui/CutText.h"
#include "ui/GridPainter.h"
#include "ui/InputScript.h"
#include "ui/PanelSlide.h"
#include "ui/WindowChecks.h"
#include "ui/WindowPlace.h"
#include "ui/tests/TestApp.h"

namespace lx::ui {
namespace {

using lx::ui::testing::App;
using lx::ui::testing::RunUntil;
using lx::ui::testing::Settle;

QStringList Names(const QStringList& lines) {
  QStringList names;
  for (const QString& l : lines) names << l.section(QLatin1Char('\t'), 0, 0);
  names.sort();
  return names;
}

template <class W>
W* Named(W* w, const char* name, QWidget* parent, const QRect& at = {}) {
  w->setObjectName(QLatin1String(name));
  w->setParent(parent);
  if (at.isValid()) w->setGeometry(at);
  else w->resize(w->sizeHint());
  return w;
}

void ShowAndSettle(QWidget& form) {
  form.show();
  RunUntil([&form] { return form.isVisible(); }, 200);
  Settle();
}

// Each kind of control at the size its text needs, and squeezed: only the squeezed ones are named. A 60 px
// button whose "OK" fits is no cut (the style's wish of 80 px is no room it needs), nor a squeezed control
// whose form marks its value as free of length.
TEST(WindowChecksTest, CutControlsNamesEachControlWhoseTextTheStyleGivesTooLittleRoom) {
  App();
  QWidget form;
  form.resize(900, 700);
  const QString longText = QStringLiteral("税込み価格で計算する");
  Named(new QPushButton(QStringLiteral("OK")), "Bok", &form, QRect(0, 0, 60, 26));
  Named(new QPushButton(longText), "Bwide", &form, {});
  Named(new QPushButton(longText), "Bnarrow", &form, QRect(0, 40, 60, 26));
  Named(new QPushButton(QStringLiteral("&") + longText), "Bmnemonic", &form, {})->move(0, 80);
  Named(new QCheckBox(longText), "CBfits", &form, {})->move(200, 0);
  Named(new QCheckBox(longText), "CBnarrow", &form, QRect(200, 40, 70, 20));
  Named(new QRadioButton(longText), "RBnarrow", &form, QRect(200, 80, 70, 20));
  auto* combo = Named(new QComboBox, "CBtax", &form, {});
  combo->addItems({QStringLiteral("0:税込み"), QStringLiteral("1:税抜き")});
  combo->resize(combo->sizeHint());
  combo->move(400, 0);
  auto* narrowCombo = Named(new QComboBox, "CBcut", &form, QRect(400, 40, 60, 24));
  narrowCombo->addItems({QStringLiteral("0:税込み"), QStringLiteral("1:税抜き")});
  auto* editable = Named(new QComboBox, "CBeditcut", &form, QRect(400, 80, 60, 24));
  editable->setEditable(true);
  editable->addItem(QStringLiteral("2:10001-20000"));
  auto* spin = Named(new QSpinBox, "SEfits", &form, {});
  spin->setRange(0, 100);
  spin->setSuffix(QStringLiteral(" %"));
  spin->resize(spin->sizeHint());
  spin->move(600, 0);
  auto* narrowSpin = Named(new QSpinBox, "SEcut", &form, QRect(600, 40, 40, 24));
  narrowSpin->setRange(0, 100000);
  narrowSpin->setValue(99999);
  narrowSpin->setSuffix(QStringLiteral(" 円"));
  auto* pages = Named(new QTabWidget, "PCfits", &form, QRect(0, 200, 400, 100));
  pages->addTab(new QWidget, QStringLiteral("費目別蔵書統計"));
  pages->addTab(new QWidget, QStringLiteral("分類別"));
  auto* squeezed = Named(new QTabWidget, "PCcut", &form, QRect(0, 320, 120, 100));
  squeezed->setUsesScrollButtons(false);
  squeezed->setElideMode(Qt::ElideRight);
  for (int i = 0; i < 4; ++i) squeezed->addTab(new QWidget, QStringLiteral("費目別蔵書統計"));
  Named(new QGroupBox(longText), "GBfits", &form, QRect(450, 200, 300, 60));
  Named(new QGroupBox(longText), "GBcut", &form, QRect(450, 280, 60, 60));
  auto* grid = Named(new QTableWidget(2, 2), "SGgrid", &form, QRect(450, 360, 400, 120));
  grid->setHorizontalHeaderLabels({QStringLiteral("登録番号"), QStringLiteral("タイトル")});
  grid->setColumnWidth(1, 30);  // "タイトル" elided
  Named(new QPushButton(longText), "Btitle", &form, QRect(0, 500, 60, 26));
  MarkFreeLength(form.findChild<QPushButton*>(QStringLiteral("Btitle")));
  ShowAndSettle(form);

  EXPECT_EQ(Names(CutControls(form)), (QStringList{"Bnarrow", "CBcut", "CBeditcut", "CBnarrow", "GBcut", "PCcut:0",
                                                   "PCcut:1", "PCcut:2", "PCcut:3", "RBnarrow", "SEcut", "SGgrid:heading 1"}))
      << CutControls(form).join('\n').toStdString();
}

// In the columns of a list at their set widths: a date cut in a narrow column and an amount one pixel short
// are named, once each column, as a title cut at the column's edge is; a date in a hidden column, a date
// that wraps whole onto the two lines its row has, and the rows out of view are not. A grid painted as the
// result lists are needs only its own offset of 2 pixels, not the style's margins.
TEST(WindowChecksTest, CutCellsNamesColumnsThatCutTheirTexts) {
  App();
  QWidget form;
  form.resize(900, 400);
  auto* grid = Named(new QTableWidget(40, 5), "SGitiran", &form, QRect(0, 0, 600, 200));
  grid->setWordWrap(false);
  const QFontMetrics fm(grid->font());
  const QString date = QStringLiteral("2026/12/31"), amount = QStringLiteral("¥12,345");
  for (int r = 0; r < 40; ++r) {
    grid->setItem(r, 0, new QTableWidgetItem(date));
    grid->setItem(r, 1, new QTableWidgetItem(QStringLiteral("はらぺこあおむしのぼうけん")));
    grid->setItem(r, 2, new QTableWidgetItem(date));
    grid->setItem(r, 3, new QTableWidgetItem(r == 2 ? amount : QStringLiteral("1")));
  }
  grid->setItem(39, 4, new QTableWidgetItem(date));  // out of view: what a person sees is the rows in view
  grid->setColumnWidth(0, fm.horizontalAdvance(date) / 2);
  grid->setColumnWidth(1, 40);
  grid->setColumnWidth(2, 10);
  grid->hideColumn(2);
  grid->setColumnWidth(4, 10);
  // The amount's column: whole at the width the style measures it, cut a pixel less.
  QStyleOptionViewItem option;
  option.initFrom(grid);
  grid->setColumnWidth(3, grid->itemDelegate()->sizeHint(option, grid->model()->index(2, 3)).width() + 1);  // and the grid line
  auto* wrapping = Named(new QTableWidget(1, 1), "SGwrap", &form, QRect(620, 0, 250, 120));
  wrapping->setItem(0, 0, new QTableWidgetItem(QStringLiteral("2026/12/31 10:30")));
  wrapping->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("2026/12/31")) + 20);
  wrapping->setRowHeight(0, 3 * fm.height());
  auto* shaded = Named(new QTableWidget(1, 1), "SGshaded", &form, QRect(620, 150, 250, 100));
  PaintRowsShaded(shaded, ShadedRows::Odd);
  shaded->setItem(0, 0, new QTableWidgetItem(date));
  shaded->setColumnWidth(0, fm.horizontalAdvance(date) + kPlainCellOffset + 1);
  ShowAndSettle(form);

  const QStringList cut = CutCells(form);
  EXPECT_EQ(Names(cut), (QStringList{"SGitiran:column 0", "SGitiran:column 1"})) << cut.join('\n').toStdString();
  MarkFreeLength(grid, 1);
  grid->setColumnWidth(3, grid->columnWidth(3) - 1);
  grid->setColumnWidth(0, 20);
  wrapping->setRowHeight(0, fm.height());
  shaded->setColumnWidth(0, shaded->columnWidth(0) - 2);
  EXPECT_EQ(Names(CutCells(form)), (QStringList{"SGitiran:column 0", "SGitiran:column 3", "SGshaded:column 0", "SGwrap:column 0"}))
      << CutCells(form).join('\n').toStdString();
  EXPECT_TRUE(CutCells(form).first().contains(date)) << CutCells(form).first().toStdString();
}

// Every cell a column cuts counts: a name elided, a message, an ISBN-10 ending in X; a column marked as one of
// free length is left out, and the grid's other columns still count.
TEST(WindowChecksTest, CutCellsCountsEveryCutTextButInAFreeLengthColumn) {
  App();
  struct Case {
    const char* what;
    const char* text;
    bool freeColumn;
    bool found;
  };
  const Case cases[] = {
      {"a pupil's name", "パッテン　与一郎", false, true},
      {"a message", "返却期限を過ぎています", false, true},
      {"an ISBN-10", "4-8340-0082-X", false, true},
      {"a column of free length", "パッテン　与一郎", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget form;
    form.resize(400, 200);
    auto* grid = Named(new QTableWidget(2, 2), "SGlist", &form, QRect(0, 0, 380, 180));
    grid->setItem(0, 0, new QTableWidgetItem(QString::fromUtf8(c.text)));
    grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("2026/12/31")));
    grid->setColumnWidth(0, grid->fontMetrics().horizontalAdvance(QString::fromUtf8(c.text)) / 2);
    if (c.freeColumn) MarkFreeLength(grid, 0);
    ShowAndSettle(form);
    EXPECT_EQ(Names(CutCells(form)), c.found ? QStringList{"SGlist:column 0"} : QStringList()) << CutCells(form).join('\n').toStdString();
    grid->setColumnWidth(1, 30);
    EXPECT_TRUE(Names(CutCells(form)).contains(QStringLiteral("SGlist:column 1")));
  }
}

// A panel opened over a field (a history panel), one over another panel, and one over a label are found, named
// with what they cover; a panel marked as lying over a control by design, a panel under the controls it holds
// or lies beside, and a panel whose neighbour only touches it, are not.
TEST(WindowChecksTest, PanelsOverNamesAPanelLyingOverAControlOrAPanel) {
  App();
  struct Case {
    const char* what;
    std::function<void(QWidget& form)> make;
    QStringList found;
  };
  const auto panel = [](const char* name, QWidget* parent, const QRect& at) {
    auto* p = Named(new QFrame, name, parent, at);
    Named(new QLabel(QStringLiteral("更新履歴")), "Ltitle", p, QRect(4, 4, 80, 20));
    return p;
  };
  const Case cases[] = {
      {"a history panel over a field",
       [&](QWidget& form) {
         Named(new QLineEdit, "Ekey", &form, QRect(10, 10, 200, 24));
         panel("Prireki", &form, QRect(100, 0, 200, 150));
       },
       {"Prireki\tEkey"}},
      {"a panel over a panel",
       [&](QWidget& form) {
         panel("Pkensaku", &form, QRect(10, 10, 200, 150));
         panel("Prireki", &form, QRect(150, 100, 200, 150));
       },
       {"Prireki\tPkensaku"}},
      {"a panel marked as lying over the field",
       [&](QWidget& form) {
         Named(new QLineEdit, "Ekey", &form, QRect(10, 10, 200, 24));
         MarkLiesOver(panel("Pcal", &form, QRect(100, 0, 200, 150)), {QStringLiteral("Ekey")});
       },
       {}},
      {"a panel under a field and a panel beside one",
       [&](QWidget& form) {
         QFrame* back = panel("Pback", &form, QRect(0, 0, 300, 100));
         back->lower();
         Named(new QLineEdit, "Ekey", &form, QRect(10, 40, 200, 24));
         panel("Pside", &form, QRect(300, 40, 90, 100));  // touching the panel under the field
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget form;
    form.resize(400, 300);
    c.make(form);
    ShowAndSettle(form);
    QStringList found;
    for (const QString& f : PanelsOver(form)) found << f.section(QLatin1Char('\t'), 0, 1);
    found.sort();
    EXPECT_EQ(found, c.found) << PanelsOver(form).join('\n').toStdString();
  }
}

// A box that gives an error code, or says a sentence in English, is named; a box that names the spreadsheet
// program by its name, a file name or a path, is not.
TEST(WindowChecksTest, BoxTextFaultsNameErrorCodesAndLatinWords) {
  const QStringList words = {QStringLiteral("Excel")};
  struct Case {
    const char* text;
    QStringList faults;
  };
  const Case cases[] = {
      {"仮ﾌｧｲﾙを作成できませんでした！ ercode=-1", {"error code ercode=-1"}},
      {"Excelが開いたら、印刷して下さい。", {}},
      {"Could not open the file.", {"Latin Could not open the file"}},
      {"読込みに失敗しました。(-3)", {"error code -3"}},
      {"C:\\LX4LENV\\KASIENV.csv がありません。2026-12-21", {}},
      {"プログラム（lx32bar）がインストールされていません！", {}},
      {"セットアップドライブの \\LXBASEGYO フォルダーに", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BoxTextFaults(QString::fromUtf8(c.text), words), c.faults) << c.text;
}

// A button half outside its panel and a control under the scroll area a too large dialog was given that lies
// beyond its view are cut off; a panel floating over a button, a border a pixel over, a panel sliding open,
// and what a grid or a form's own scroll box holds beyond its view are not.
TEST(WindowChecksTest, ControlsOutsideNamesWhatTheWindowOrItsPanelsCutOff) {
  App();
  QWidget form;
  form.resize(600, 500);
  auto* panel = Named(new QWidget, "Ppanel", &form, QRect(0, 0, 200, 100));
  Named(new QPushButton(QStringLiteral("登録")), "Bhalf", panel, QRect(150, 10, 100, 26));
  Named(new QPushButton(QStringLiteral("閉じる")), "Bborder", panel, QRect(0, 75, 100, 26));  // a pixel over
  Named(new QPushButton(QStringLiteral("検索")), "Bcovered", &form, QRect(0, 120, 100, 26));
  auto* floating = Named(new QWidget, "Pfloat", &form, QRect(0, 110, 200, 60));
  floating->setStyleSheet(QStringLiteral("background: yellow;"));
  floating->raise();
  auto* own = Named(new QScrollArea, "SBbox", &form, QRect(300, 0, 200, 100));
  auto* ownPage = new QWidget;
  ownPage->resize(200, 400);
  Named(new QPushButton(QStringLiteral("次へ")), "Bbelow", ownPage, QRect(0, 300, 100, 26));
  own->setWidget(ownPage);
  auto* added = Named(new QScrollArea, "DlgScroll", &form, QRect(300, 200, 200, 100));
  added->setProperty(kAddedScrollProperty, true);
  auto* addedPage = new QWidget;
  addedPage->resize(200, 400);
  Named(new QPushButton(QStringLiteral("更新")), "Bupdate", addedPage, QRect(0, 300, 100, 26));
  added->setWidget(addedPage);
  // A panel sliding open is not yet at its place and size.
  Named(new QFrame, "Psliding", panel, QRect(50, 50, 400, 30))->setProperty(kSlidingProperty, true);
  ShowAndSettle(form);

  EXPECT_EQ(Names(ControlsOutside(form)), (QStringList{"Bhalf", "Bupdate"})) << ControlsOutside(form).join('\n').toStdString();
  // Once scrolled by the user, what the view shows is the user's choice.
  added->verticalScrollBar()->setValue(50);
  EXPECT_EQ(Names(ControlsOutside(form)), QStringList{"Bhalf"});
}

// A heading label over the next column, set headings beside Qt's numbers, and a grid that cannot scroll
// sideways with columns beyond its view; a grid that scrolls on purpose and headings all set are no fault.
TEST(WindowChecksTest, HeadingFaultsNameHeadingsOffTheirColumnsAndNumberedOrHiddenColumns) {
  App();
  QWidget form;
  form.resize(900, 600);
  auto* grid = Named(new QTableWidget(3, 3), "SGitiran", &form, QRect(0, 40, 400, 150));
  grid->horizontalHeader()->hide();
  auto* strip = Named(new ColumnHeadings(grid, &form), "Pheadings", &form, QRect(0, 10, 400, 24));
  auto* number = new QLabel(QStringLiteral("登録番号："));
  strip->Add(number, 0);
  strip->Add(new QLabel(QStringLiteral("タイトル")), 1);
  auto* mixed = Named(new QTableWidget(2, 5), "SGmixed", &form, QRect(420, 40, 450, 100));
  mixed->setHorizontalHeaderLabels({QStringLiteral("書店"), QStringLiteral("冊数"), QStringLiteral("金額")});
  auto* whole = Named(new QTableWidget(2, 3), "SGwhole", &form, QRect(420, 160, 450, 100));
  whole->setHorizontalHeaderLabels({QStringLiteral("書店"), QStringLiteral("冊数"), QStringLiteral("金額")});
  auto* fixed = Named(new QTableWidget(2, 6), "SGfixed", &form, QRect(0, 300, 300, 100));
  fixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* scrolls = Named(new QTableWidget(2, 6), "SGscrolls", &form, QRect(420, 300, 300, 100));
  // A panel sliding open: its grid is not yet at its width.
  auto* sliding = Named(new QWidget, "Phaibun", &form, QRect(0, 420, 200, 120));
  sliding->setProperty(kSlidingProperty, true);
  auto* growing = Named(new QTableWidget(2, 6), "SGmokuhyou", sliding, QRect(0, 0, 150, 100));
  growing->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (QTableWidget* g : {fixed, scrolls, growing})
    for (int c = 0; c < 6; ++c) g->setColumnWidth(c, 80);
  ShowAndSettle(form);
  EXPECT_EQ(Names(HeadingFaults(form)), (QStringList{"SGfixed", "SGmixed"})) << HeadingFaults(form).join('\n').toStdString();

  number->move(number->x() + grid->columnWidth(0), 0);  // over the titles
  const QStringList faults = HeadingFaults(form);
  EXPECT_EQ(Names(faults), (QStringList{"SGfixed", "SGmixed", "column 0"})) << faults.join('\n').toStdString();
}

TEST(WindowChecksTest, UntickedRadioGroupsNameEachGroupWithNoneTicked) {
  App();
  QWidget form;
  form.resize(600, 300);
  auto* items = Named(new QWidget, "Pitems", &form, QRect(0, 0, 200, 100));
  Named(new QRadioButton(QStringLiteral("件名")), "RBkenmei", items, QRect(0, 0, 100, 20));
  Named(new QRadioButton(QStringLiteral("新着")), "RBodnew", items, QRect(0, 30, 100, 20));
  auto* ticked = Named(new QWidget, "Pticked", &form, QRect(200, 0, 200, 100));
  Named(new QRadioButton(QStringLiteral("全て")), "RBall", ticked, QRect(0, 0, 100, 20))->setChecked(true);
  Named(new QRadioButton(QStringLiteral("一部")), "RBpart", ticked, QRect(0, 30, 100, 20));
  // Radio buttons of one button group in two panels.
  auto* group = new QButtonGroup(&form);
  group->setObjectName(QStringLiteral("BGmode"));
  auto* left = Named(new QWidget, "Pleft", &form, QRect(0, 150, 100, 50));
  auto* right = Named(new QWidget, "Pright", &form, QRect(200, 150, 100, 50));
  group->addButton(Named(new QRadioButton(QStringLiteral("貸出")), "RBlend", left, QRect(0, 0, 100, 20)));
  group->addButton(Named(new QRadioButton(QStringLiteral("返却")), "RBreturn", right, QRect(0, 0, 100, 20)));
  // A lone radio button shown, its partner hidden: no group a person sees.
  auto* lone = Named(new QWidget, "Plone", &form, QRect(400, 150, 100, 50));
  Named(new QRadioButton(QStringLiteral("一")), "RBone", lone, QRect(0, 0, 50, 20));
  Named(new QRadioButton(QStringLiteral("二")), "RBtwo", lone, QRect(0, 25, 50, 20))->hide();
  // A group whose panel is off until an item is chosen: no choice yet.
  auto* off = Named(new QWidget, "Plogmode", &form, QRect(0, 220, 200, 60));
  Named(new QRadioButton(QStringLiteral("無効")), "RBlogkinsi", off, QRect(0, 0, 100, 20));
  Named(new QRadioButton(QStringLiteral("全て")), "RBlogall", off, QRect(0, 30, 100, 20));
  off->setEnabled(false);
  ShowAndSettle(form);
  EXPECT_EQ(Names(UntickedRadioGroups(form)), (QStringList{"BGmode", "Pitems"})) << UntickedRadioGroups(form).join('\n').toStdString();
}

// A button under a sibling panel painted by a style sheet cannot be clicked, nor pressed by its caption: the
// step names the panel. A combo's own field and a scroll area's view are parts of the control; a memo takes a
// click on its view.
TEST(WindowChecksTest, AClickReachesOnlyWhatAHandCan) {
  App();
  QWidget form;
  form.resize(400, 300);
  auto* under = Named(new QPushButton(QStringLiteral("このパネルを閉じる")), "Bclose", &form, QRect(10, 10, 150, 26));
  int clicked = 0;
  QObject::connect(under, &QPushButton::clicked, [&clicked] { ++clicked; });
  auto* strip = Named(new QWidget, "Pstrip", &form, QRect(0, 0, 400, 40));
  strip->setStyleSheet(QStringLiteral("background: #ffe0e0;"));
  strip->raise();
  auto* combo = Named(new QComboBox, "CBedit", &form, QRect(10, 60, 150, 26));
  combo->setEditable(true);
  auto* memo = Named(new QPlainTextEdit, "Myotei", &form, QRect(10, 100, 200, 100));
  struct Presses : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::MouseButtonPress) ++n;
      return false;
    }
  } presses;
  memo->viewport()->installEventFilter(&presses);
  // A button of a scroll box below its view: the step scrolls to it first, as a hand does.
  auto* box = Named(new QScrollArea, "SBpages", &form, QRect(220, 100, 170, 100));
  auto* page = new QWidget;
  page->resize(150, 400);
  auto* below = Named(new QPushButton(QStringLiteral("登録")), "Bszeisave", page, QRect(0, 350, 100, 26));
  box->setWidget(page);
  int saved = 0;
  QObject::connect(below, &QPushButton::clicked, [&saved] { ++saved; });
  ShowAndSettle(form);

  EXPECT_EQ(WidgetOnTop(under, under->rect().center(), false), strip);
  EXPECT_EQ(WidgetOnTop(combo, combo->rect().center(), false), nullptr);
  QString onTop;
  EXPECT_EQ(RunInputStep(QStringLiteral("click Bclose"), &onTop), -6);
  EXPECT_EQ(onTop, QStringLiteral("Pstrip"));
  EXPECT_EQ(RunInputStep(QStringLiteral("press このパネル"), &onTop), -6);
  EXPECT_EQ(clicked, 0);
  EXPECT_EQ(RunInputStep(QStringLiteral("click Myotei")), 0);
  EXPECT_EQ(presses.n, 1);
  strip->lower();
  EXPECT_EQ(RunInputStep(QStringLiteral("click Bclose")), 0);
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(RunInputStep(QStringLiteral("click Bszeisave")), 0);
  EXPECT_EQ(saved, 1);
}

// A main window keeps the place it was put at: moved by the program (a panel shown, a place applied again) it
// is named with where it stands and where it was put; a person's move, a resize, hiding and showing it again,
// and a dialog's move are no finding. After a person's move its new place is the one kept.
TEST(WindowChecksTest, MovedByItselfNamesAMainWindowThatLeftWhereItWasPut) {
  App();
  struct Case {
    const char* what;
    std::function<void(QWidget& form, QDialog& dialog)> act;
    QString finding;
  };
  const Case cases[] = {
      {"moved by the program", [](QWidget& form, QDialog&) { form.move(0, 0); }, "0,0\t120,90"},
      {"moved by a move step",
       [](QWidget&, QDialog&) { EXPECT_EQ(RunInputStep(QStringLiteral("move Bok 300,200")), 0); }, ""},
      {"moved by the program after a move step",
       [](QWidget& form, QDialog&) {
         EXPECT_EQ(RunInputStep(QStringLiteral("move Bok 300,200")), 0);
         for (int i = 0; i < 2; ++i) EXPECT_EQ(MovedByItself(form), QString());
         form.move(0, 0);
       },
       "0,0\t300,200"},
      {"moved by a move step, then put back by the reset item",
       [](QWidget& form, QDialog&) {
         EXPECT_EQ(RunInputStep(QStringLiteral("move Bok 300,200")), 0);
         for (int i = 0; i < 2; ++i) EXPECT_EQ(MovedByItself(form), QString());
         form.move(120, 90);  // "オリジナルに戻す": the start place, which is then where the person put it
         ForgetPutPlace(form);
       },
       ""},
      {"moved by a move step, then back at the first place by the program",
       [](QWidget& form, QDialog&) {
         EXPECT_EQ(RunInputStep(QStringLiteral("move Bok 300,200")), 0);
         for (int i = 0; i < 2; ++i) EXPECT_EQ(MovedByItself(form), QString());
         form.move(120, 90);
       },
       "120,90\t300,200"},
      {"made larger", [](QWidget& form, QDialog&) { form.resize(500, 400); }, ""},
      {"hidden and shown elsewhere",
       [](QWidget& form, QDialog&) {
         form.hide();
         EXPECT_EQ(MovedByItself(form), QString());
         form.move(10, 10);
         form.show();
       },
       ""},
      {"its dialog moved", [](QWidget&, QDialog& dialog) { dialog.move(0, 0); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget form;
    form.resize(300, 200);
    form.move(120, 90);
    Named(new QPushButton(QStringLiteral("OK")), "Bok", &form, QRect(10, 10, 80, 26));
    QDialog dialog(&form);
    ShowAndSettle(form);
    dialog.move(200, 200);
    dialog.show();
    // Where it was put is known from the second check on.
    EXPECT_EQ(MovedByItself(form), QString());
    EXPECT_EQ(MovedByItself(form), QString());
    c.act(form, dialog);
    Settle();
    EXPECT_EQ(MovedByItself(form), c.finding);
    EXPECT_EQ(MovedByItself(form), c.finding);
    EXPECT_EQ(MovedByItself(dialog), QString());
  }
}

// While a modal dialog is open a hand reaches only the dialog and the windows opened from it: a button, a
// menu item or a function key of the main window, and a button of a help window the main window owns, lie
// under the dialog; the dialog's own button and
// a help window it owns are reached, and the main window again once the dialog is closed.
TEST(WindowChecksTest, AClickIntoAWindowAModalDialogBlocksIsRefused) {
  App();
  QWidget form;
  form.setObjectName(QStringLiteral("TMainForm"));
  form.resize(400, 300);
  auto* mainButton = Named(new QPushButton(QStringLiteral("検索")), "Bsearch", &form, QRect(10, 10, 100, 26));
  auto* formHelp = new QWidget(&form, Qt::Window);
  formHelp->setObjectName(QStringLiteral("THelpOfForm"));
  formHelp->setGeometry(500, 0, 200, 100);
  auto* formHelpClose = Named(new QPushButton(QStringLiteral("閉じる")), "Bformhelpclose", formHelp, QRect(10, 10, 80, 26));
  ShowAndSettle(form);
  formHelp->show();
  QDialog dialog(&form);
  dialog.setObjectName(QStringLiteral("TKousinDialog"));
  dialog.resize(200, 100);
  auto* dialogButton = Named(new QPushButton(QStringLiteral("説明を表示")), "Bsetumei", &dialog, QRect(10, 10, 100, 26));
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  auto* dialogHelp = new QWidget(&dialog, Qt::Window);
  dialogHelp->setObjectName(QStringLiteral("THelpOfDialog"));
  dialogHelp->setGeometry(500, 200, 200, 100);
  auto* dialogHelpClose = Named(new QPushButton(QStringLiteral("閉じる")), "Bdialoghelpclose", dialogHelp, QRect(10, 10, 80, 26));
  dialogHelp->show();
  Settle();

  const struct {
    QPushButton* button;
    QWidget* onTop;
  } cases[] = {{mainButton, &dialog}, {formHelpClose, &dialog}, {dialogButton, nullptr}, {dialogHelpClose, nullptr}};
  for (const auto& c : cases)
    EXPECT_EQ(WidgetOnTop(c.button, c.button->rect().center(), false), c.onTop) << c.button->objectName().toStdString();
  int searched = 0, chosen = 0;
  QObject::connect(mainButton, &QPushButton::clicked, [&searched] { ++searched; });
  auto* item = new QAction(QStringLiteral("検索条件の設定"), &form);
  item->setShortcut(Qt::Key_F3);
  QObject::connect(item, &QAction::triggered, [&chosen] { ++chosen; });
  for (const QString& step : {QStringLiteral("click Bsearch"), QStringLiteral("menu 検索条件の設定"), QStringLiteral("key Bsearch F3")}) {
    QString onTop;
    EXPECT_EQ(RunInputStep(step, &onTop), -6) << step.toStdString();
    EXPECT_EQ(onTop, QStringLiteral("TKousinDialog []"));
  }
  EXPECT_EQ(searched + chosen, 0);
  dialog.hide();
  Settle();
  EXPECT_EQ(RunInputStep(QStringLiteral("click Bsearch")), 0);
  EXPECT_EQ(RunInputStep(QStringLiteral("menu 検索条件の設定")), 0);
  EXPECT_EQ(RunInputStep(QStringLiteral("key Bsearch F3")), 0);
  EXPECT_EQ(searched + chosen, 3);
}

}  // namespace
}  // namespace lx::ui
