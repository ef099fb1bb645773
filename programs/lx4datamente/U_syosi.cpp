/*
 * Builds and runs the dialog that checks and repairs bibliographic records and their entry files,
 * in four numbered sections with a block survey beside them. A check fills the shared list
 * LBchdata with one line per faulty item and enables that section's repair button. The repair
 * takes its work from the lines still in that list, so lines the user removes are left out. A
 * check must therefore come before its repair, and another check before the next one. The survey
 * works apart from this: it counts blocks of 10,000 numbers, up to five at a time, and does not
 * touch the list.
 */
#include "U_syosi.h"

#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QVBoxLayout>

#include "EntryAnalysis.h"
#include "FloatingPanel.h"
#include "SyosiChecks.h"
#include "U_entory.h"
#include "frame/OpLog.h"
#include "frame/ProgramStart.h"
#include "platform/Launch.h"
#include "platform/Paths.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/RecordFile.h"
#include "ui/ClickLabel.h"
#include "ui/HistoryPanel.h"
#include "ui/LongJob.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/WindowChecks.h"

namespace lx::datamente {

namespace {
const QString kNothingFound = QStringLiteral("修復が必要なデータは見つかりませんでした。");
const QString kRiskHint = QStringLiteral("操作を行うことにより、かえって危険な状態になる場合があるので、注意して下さい。");
// Indexed by section number 1 to 4, as are the two name tables below; entry 0 only fills the place
// so that no index needs shifting. The order must stay that of kSections in the constructor.
const char* const kCheckNames[] = {"", "BsyosiZNkensa", "BsyosiFDkensa", "BsEkensa", "BzEkensa"};
const char* const kRepairNames[] = {"", "BsyosiZNhukugen", "BsyosiFDhukugen", "BsEhukugen", "BzEhukugen"};
const char* const kCountNames[] = {"", "LsyosiZNhusei", "LsyosiFDhuzai", "LentorySEhusei", "LentoryZEhusei"};
// Maps a section number to the repair it starts: 1 gives ZN, 2 FD, 3 SE, 4 ZE. Entry 0 repeats ZN
// only to fill the slot, since sections count from 1.
const RepairKind kKinds[] = {RepairKind::ZN, RepairKind::ZN, RepairKind::FD, RepairKind::SE, RepairKind::ZE};

QLabel* CountLabel(const char* name, QWidget* parent) {
  auto* l = new QLabel(QStringLiteral("0"), parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}
}  // namespace

// Returns 0 when the record was read, -1 when the collection's folder is absent and -2 when the
// read fails. On failure lastNumber is 0 but lastPlaceFile keeps the caller's value, so a caller
// should set it beforehand and test the result before using either number.
int ReadEbaseForCheck(int& lastNumber, int& lastPlaceFile) {
  lastNumber = 0;
  if (!QFileInfo(platform::MapPath(store::kCollectionRoot)).isDir()) return -1;
  QByteArray bytes;
  // Decoding comes only after a successful read, because DecodeEbase gets a bare pointer and
  // cannot tell how many bytes stand behind it.
  if (store::ReadRange(platform::MapPath(store::EbasePath()), 0, store::kEbaseSize, bytes) != 0) return -2;
  const store::EbaseRecord e = store::DecodeEbase(bytes.constData());
  lastNumber = e.lastMaterialNumber;
  lastPlaceFile = e.lastPlaceFile;
  return 0;
}

namespace {
// The eleven survey counts' labels: the total's name, and the stem of a block column's (then its number 1-5);
// the record counts of the last two rows have names of the same style.
struct SurveyNames {
  // Total and column need separate fields because the two do not always share a stem: the third
  // row has Lhontouroku for its total but Lhon1 to Lhon5 for its columns.
  const char* total;
  const char* column;
};
// The row order must match the captions and hints in the constructor, and for the counted rows
// also the order of SurveyCounts, since one index runs through all of them.
constexpr SurveyNames kSurveyNames[TSyosiDialog::kSurveyRows] = {
    {"Lkitouroku", "Lkitouroku"}, {"Lzyoseki", "Lzyoseki"}, {"Lhontouroku", "Lhon"}, {"Lkaritouroku", "Lkari"},
    {"Lkiok", "Lkiok"},           {"Lmiok", "Lmiok"},       {"LhuseiA", "LhuseiA"},  {"LhuseiB", "LhuseiB"},
    {"LhuseiC", "LhuseiC"},       {"LhuseiD", "LhuseiD"},   {"LhuseiE", "LhuseiE"},  {"Lsyosisuu", "Lsyosisuu"},
    {"Lhuseisyosi", "Lhuseisyosi"}};
}  // namespace

QString SurveyTotalName(int row) { return QString::fromLatin1(kSurveyNames[row].total); }
// The column counts from 1 here, while the label arrays count from 0, so callers add 1. For
// example, column 3 and row 2 give "Lhon3".
QString SurveyCountName(int column, int row) { return QString::fromLatin1(kSurveyNames[row].column) + QString::number(column); }

// Gives the place of the result panel for the section just repaired. Section 1 has no case of its
// own and takes the default, which is also where the constructor first puts the panel.
QPoint ResultPanelPosition(int section) {
  switch (section) {
    case 2: return {271, 76};
    case 3: return {192, 96};
    case 4: return {192, 215};
    default: return {165, 226};
  }
}

// Creates every control once and wires it up; the numbers and blocks are filled in later by
// FormActivate, when the dialog is shown. The widgets are owned by their Qt parents, so the member
// pointers need no deleting.
TSyosiDialog::TSyosiDialog(CDatamente& program, QWidget* parent) : QDialog(parent), program_(program) {
  setWindowTitle(QStringLiteral("書誌データ検査"));
  resize(900, 640);
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("蔵書書誌データとエントリーデータの検査・修復"), this));
  auto* warning = new QLabel(
      QStringLiteral("このメニューの操作は、ＬＸＢＡＳＥＶ４での書誌データに関する十分な知識が必要です。操作が必要になったときは、必ず事前にデータのバックアップを行って下さい。不用意に操作すると、データを失う場合があるので、不安な場合はＱＶＮのサポートを受けることをお勧めします。"),
      this);
  warning->setWordWrap(true);
  warning->setStyleSheet(QStringLiteral("color: purple;"));
  v->addWidget(warning);
  v->addWidget(new QLabel(QStringLiteral("※作業は、通常は ① ② ③ ④ の順に行います。"), this));

  auto* last = new QHBoxLayout;
  Llastzn = new QLabel(QStringLiteral("0"), this);
  Llastzn->setObjectName(QStringLiteral("Llastzn"));
  Llastsfn = new QLabel(QStringLiteral("0"), this);
  Llastsfn->setObjectName(QStringLiteral("Llastsfn"));
  Llastsdn = new QLabel(QStringLiteral("0"), this);
  Llastsdn->setObjectName(QStringLiteral("Llastsdn"));
  last->addWidget(new QLabel(QStringLiteral("蔵書最終番号："), this));
  last->addWidget(Llastzn);
  last->addWidget(new QLabel(QStringLiteral("最終書誌ファイル番号："), this));
  last->addWidget(Llastsfn);
  last->addWidget(new QLabel(QStringLiteral("最終書誌データ番号："), this));
  last->addWidget(Llastsdn);
  last->addStretch();
  v->addLayout(last);

  auto* body = new QHBoxLayout;
  auto* sections = new QVBoxLayout;
  struct Section {
    const char* title;
    const char* risk;
    const char* countCaption;
    // The note is optional: a null pointer means that the section gets no note row. Section 3 has
    // none and uses rows 1 and 2 of its grid for the two radio buttons, so a note added there
    // would land on the first of them.
    const char* note;
  } const kSections[] = {
      {},
      {"◆書誌の登録番号ゼロ(不在)の修復", "危険性 中", "現在の不正数：", nullptr},
      {"◆蔵書書誌のエントリーデータ不在修復", "危険性 中", "現在の不在数：", "※｛書誌登録｝で書誌を再登録することでも修復できます。"},
      {"◆書誌エントリーファイルの修復", "危険性 大", "現在の不正数：", nullptr},
      {"◆蔵書エントリーファイルの修復", "危険性 中", "現在の不正数：", nullptr},
  };
  for (int s = 1; s <= 4; ++s) {
    auto* box = new QGroupBox(QString::fromUtf8(kSections[s].title), this);
    auto* g = new QGridLayout(box);
    auto* risk = new QLabel(QString::fromUtf8(kSections[s].risk), box);
    risk->setStatusTip(kRiskHint);
    risk->setToolTip(kRiskHint);
    risk->setStyleSheet(QStringLiteral("color: red;"));
    g->addWidget(risk, 0, 0);
    g->addWidget(new QLabel(QString::fromUtf8(kSections[s].countCaption), box), 0, 1);
    Lcount[s] = CountLabel(kCountNames[s], box);
    g->addWidget(Lcount[s], 0, 2);
    Bcheck[s] = new QPushButton(QStringLiteral("検査"), box);
    Bcheck[s]->setMinimumWidth(48);
    Bcheck[s]->setObjectName(QString::fromLatin1(kCheckNames[s]));
    Brepair[s] = new QPushButton(QStringLiteral("修復"), box);
    Brepair[s]->setObjectName(QString::fromLatin1(kRepairNames[s]));
    // A repair has nothing to work on until a check has listed lines, so ShowCheckLines is the
    // place that enables it.
    Brepair[s]->setEnabled(false);
    Brepair[s]->setMinimumWidth(48);
    g->addWidget(Bcheck[s], 0, 3);
    g->addWidget(Brepair[s], 0, 4);
    if (kSections[s].note) {
      auto* note = new QLabel(QString::fromUtf8(kSections[s].note), box);
      note->setWordWrap(true);
      g->addWidget(note, 1, 0, 1, 5);
    }
    // Section 3 is the one repair with two possible directions. RepairClick reads these buttons
    // and refuses to start while neither is ticked.
    if (s == 3) {
      RBsyosiY = new QRadioButton(QStringLiteral("書誌を変更"), box);
      RBsyosiY->setObjectName(QStringLiteral("RBsyosiY"));
      RBsentoryY = new QRadioButton(QStringLiteral("書誌エントリーを変更"), box);
      RBsentoryY->setObjectName(QStringLiteral("RBsentoryY"));
      const QString hint = QStringLiteral("書誌エントリーに記録された登録番号と、蔵書書誌データに記録された登録番号が一致しないので、どちらを修正するか指定して下さい。");
      RBsyosiY->setStatusTip(hint);
      RBsentoryY->setStatusTip(hint);
      // Which of the two differing numbers to mend is the user's choice: none is ticked.
      box->setProperty(ui::kUserChoiceProperty, true);
      g->addWidget(RBsyosiY, 1, 0, 1, 5);
      g->addWidget(RBsentoryY, 2, 0, 1, 5);
    }
    sections->addWidget(box);
    // The section number is captured by value, because the loop variable is gone by the time a
    // button is clicked.
    connect(Bcheck[s], &QPushButton::clicked, this, [this, s] { CheckClick(s); });
    connect(Brepair[s], &QPushButton::clicked, this, [this, s] { RepairClick(s); });
  }
  auto* explain = new ui::ClickLabel(QStringLiteral("LXBASEV4での書誌の記録について"), this);
  explain->setObjectName(QStringLiteral("LopenPsetumei"));
  explain->setLinkStyle();
  sections->addWidget(explain);
  auto* analysis = new ui::ClickLabel(QStringLiteral("蔵書/書誌・エントリーの分析"), this);
  analysis->setObjectName(QStringLiteral("Lsyosisyousai"));
  analysis->setStatusTip(QStringLiteral("書誌データ登録番号毎の、現在のエントリーデータの値を検査し、異常値がないか調べます。"));
  analysis->setLinkStyle();
  sections->addWidget(analysis);
  Bztkidou = new QPushButton(QStringLiteral("｛蔵書登録｝を起動"), this);
  Bztkidou->setObjectName(QStringLiteral("Bztkidou"));
  Bztkidou->setStatusTip(QStringLiteral("｛蔵書登録｝メニューを起動して、書誌データの確認や修正を行います。"));
  sections->addWidget(Bztkidou);
  sections->addStretch();
  body->addLayout(sections, 1);

  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QStringLiteral("修復対象データ一覧："), this));
  LBchdata = new QListWidget(this);
  LBchdata->setObjectName(QStringLiteral("LBchdata"));
  // Extended selection lets the user mark several lines with Shift or Ctrl and drop them with one
  // click on Bdelsel.
  LBchdata->setSelectionMode(QAbstractItemView::ExtendedSelection);
  LBchdata->setStatusTip(QStringLiteral("修復対象データを表示しています。クリックしてデータを選択し、下の除外ボタンをクリックすると、修復対象から除外できます。"));
  right->addWidget(LBchdata, 1);
  Bdelsel = new QPushButton(QStringLiteral("選択データを修復対象から除外する"), this);
  Bdelsel->setObjectName(QStringLiteral("Bdelsel"));
  right->addWidget(Bdelsel);
  PBsyosi = new QProgressBar(this);
  PBsyosi->setObjectName(QStringLiteral("PBsyosi"));
  PBsyosi->hide();
  right->addWidget(PBsyosi);

  Pkekka = new QGroupBox(QStringLiteral("◆検査結果"), this);
  Pkekka->setObjectName(QStringLiteral("Pkekka"));
  auto* k = new QGridLayout(Pkekka);
  const char* const captions[] = {"データ修復成功数：", "基本書誌修復失敗数：", "個別書誌修復失敗数：", "エントリー修復失敗数：",
                                  "登録番号ゼロ不正数："};
  // Holds the addresses of the member pointers, so the loop below both creates each label and
  // stores it in its member. The three arrays run in parallel and must keep the same order.
  QLabel** labels[] = {&Lokcount, &LerrBcount, &LerrLcount, &LerrEcount, &LerrZNcount};
  const char* const names[] = {"Lokcount", "LerrBcount", "LerrLcount", "LerrEcount", "LerrZNcount"};
  for (int i = 0; i < 5; ++i) {
    k->addWidget(new QLabel(QString::fromUtf8(captions[i]), Pkekka), i, 0);
    *labels[i] = CountLabel(names[i], Pkekka);
    k->addWidget(*labels[i], i, 1);
  }
  auto* failureHelp = new ui::ClickLabel(QStringLiteral("修復失敗時の対処"), Pkekka);
  failureHelp->setObjectName(QStringLiteral("LopenPtaisyo"));
  failureHelp->setLinkStyle();
  k->addWidget(failureHelp, 5, 0);
  auto* closeResult = new ui::ClickLabel(QStringLiteral("このパネルを閉じる"), Pkekka);
  closeResult->setObjectName(QStringLiteral("LclosePkekka"));
  closeResult->setLinkStyle();
  k->addWidget(closeResult, 5, 1);
  FloatPanel(Pkekka, ResultPanelPosition(1));

  Ptaisyo = new QGroupBox(QStringLiteral("◆修復失敗時の対処"), this);
  auto* t = new QVBoxLayout(Ptaisyo);
  auto* taisyo = new QLabel(
      QStringLiteral("①②で見つかった登録番号やエントリーデータの誤りは、｛蔵書登録｝でその書誌を呼び出して再登録すると正しくなります。③④の修復の失敗は、①②の修復が完了する前に③④を実行したことが原因の場合があります。"),
      Ptaisyo);
  taisyo->setWordWrap(true);
  t->addWidget(taisyo);
  auto* closeTaisyo = new ui::ClickLabel(QStringLiteral("このパネルを閉じる"), Ptaisyo);
  closeTaisyo->setObjectName(QStringLiteral("LclosePtaisyo"));
  closeTaisyo->setLinkStyle();
  t->addWidget(closeTaisyo);
  Ptaisyo->setFixedWidth(420);
  FloatPanel(Ptaisyo, QPoint(300, 260));

  Psetumei = new QGroupBox(QStringLiteral("LXBASEV4での書誌の記録について"), this);
  auto* e = new QVBoxLayout(Psetumei);
  auto* setumei = new QLabel(
      QStringLiteral("書誌データは、登録番号に関係なく、登録された順に空いている場所に記録されます。蔵書エントリーには、登録番号ごとに、その書誌を記録したファイル番号とデータ番号が記録されます。書誌エントリーには、書誌を記録する場所ごとに、空き（０）か使用中（記録された書誌の登録番号）かが記録されます。新しい書誌は、書誌エントリーで空いている場所を探して記録され、その後、両方のエントリーが書き込まれます。各書誌には、自分の登録番号と記録場所も記録されているので、両方のエントリーを書誌から作り直すことができます。"),
      Psetumei);
  setumei->setWordWrap(true);
  e->addWidget(setumei);
  auto* closeSetumei = new ui::ClickLabel(QStringLiteral("このパネルを閉じる"), Psetumei);
  closeSetumei->setObjectName(QStringLiteral("LclosePsetumei"));
  closeSetumei->setLinkStyle();
  e->addWidget(closeSetumei);
  Psetumei->setFixedWidth(480);
  FloatPanel(Psetumei, QPoint());  // as high as its wrapped text, hidden, dragged by its body
  // The explanation opens as a small window of its own in front of the dialog, over none of its sections and
  // list.
  ui::OpenAsWindow(Psetumei, QStringLiteral("LXBASEV4での書誌の記録について"));
  body->addLayout(right, 1);
  v->addLayout(body, 1);

  // The entry block survey: five columns of a block of 10,000 numbers each.
  auto* survey = new QGroupBox(QStringLiteral("蔵書書誌データの修復計画："), this);
  auto* sg = new QGridLayout(survey);
  const char* const rows[] = {"既登録：", "除籍：", "本登録：", "仮登録：", "既登録整合：", "未登録整合：", "不整合１",
                              "不整合２", "不整合３", "不整合４", "不整合５", "書誌データ数：", "不正書誌数："};
  const char* const hints[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               "書誌エントリーファイル番号あり、エントリーデータ番号なし、未登録",
                               "書誌エントリーファイル番号なし、エントリーデータ番号あり、未登録",
                               "書誌エントリーファイル番号あり、エントリーデータ番号あり、未登録、書誌データなし",
                               "書誌エントリーファイル番号なし、エントリーデータ番号あり、未登録、書誌データあり",
                               "書誌エントリーファイル番号なし、エントリーデータ番号あり、既登録、書誌データあり",
                               nullptr, nullptr};
  // The first two grid rows hold the tick boxes and block choices, so survey row i stands in grid
  // row i + 2. Column 0 has the captions, columns 1 to 5 the blocks and column 6 the totals.
  for (int i = 0; i < kSurveyRows; ++i) {
    auto* l = new QLabel(QString::fromUtf8(rows[i]), survey);
    if (hints[i]) l->setStatusTip(QString::fromUtf8(hints[i]));
    sg->addWidget(l, i + 2, 0);
    Ltotals[i] = new QLabel(survey);
    Ltotals[i]->setObjectName(SurveyTotalName(i));
    sg->addWidget(Ltotals[i], i + 2, 6);
  }
  sg->addWidget(new QLabel(QStringLiteral("計"), survey), 1, 6);
  for (int c = 0; c < 5; ++c) {
    CBmente[c] = new QCheckBox(survey);
    CBmente[c]->setObjectName(QStringLiteral("CBmente%1").arg(c + 1));
    CBmente[c]->setChecked(true);
    CBfile[c] = new QComboBox(survey);
    CBfile[c]->setObjectName(QStringLiteral("CBfile%1").arg(c + 1));
    CBfile[c]->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // "100:990001-1000000" whole
    // The item index is the block number from 0, which the survey uses directly, while the text
    // counts from 1. Index 1 reads "2:10001-20000" and index 99 "100:990001-1000000", so the items
    // must stay unsorted and complete.
    for (int b = 0; b < 100; ++b)
      CBfile[c]->addItem(QString::number(b + 1) + u':' + QString::number(b * 10000 + 1) + u'-' +
                         QString::number((b + 1) * 10000));
    sg->addWidget(CBmente[c], 0, c + 1);
    sg->addWidget(CBfile[c], 1, c + 1);
    for (int i = 0; i < kSurveyRows; ++i) {
      Lcounts[c][i] = new QLabel(survey);
      Lcounts[c][i]->setObjectName(SurveyCountName(c + 1, i));
      sg->addWidget(Lcounts[c][i], i + 2, c + 1);
    }
  }
  auto* start = new QPushButton(QStringLiteral("エントリー検査開始"), survey);
  start->setObjectName(QStringLiteral("Bstart"));
  Bsyosikensa = new QPushButton(QStringLiteral("書誌検査開始"), survey);
  Bsyosikensa->setObjectName(QStringLiteral("Bsyosikensa"));
  auto* mae = new QPushButton(QStringLiteral("＜"), survey);
  mae->setObjectName(QStringLiteral("Bmae"));
  auto* ato = new QPushButton(QStringLiteral("＞"), survey);
  ato->setObjectName(QStringLiteral("Bato"));
  Bblock = new QPushButton(QStringLiteral("ファイルブロック変更"), survey);
  Bblock->setObjectName(QStringLiteral("Bblock"));
  // The buttons in a row of their own under the columns, which are as wide as their block choices.
  auto* surveyButtons = new QHBoxLayout;
  for (QPushButton* b : {start, Bsyosikensa, mae, ato, Bblock}) surveyButtons->addWidget(b);
  for (QPushButton* b : {mae, ato}) b->setMinimumWidth(32);
  surveyButtons->addStretch();
  sg->addLayout(surveyButtons, kSurveyRows + 2, 0, 1, 7);
  // The survey stands under the repair list, beside the four sections, so that the dialog fits the screen.
  right->addWidget(survey);
  // Both start buttons run the same survey, and Bblock below likewise does the same as the forward
  // button.
  connect(start, &QPushButton::clicked, this, &TSyosiDialog::BentorykensaClick);
  connect(Bsyosikensa, &QPushButton::clicked, this, &TSyosiDialog::BentorykensaClick);
  connect(ato, &QPushButton::clicked, this, &TSyosiDialog::BatoClick);
  connect(Bblock, &QPushButton::clicked, this, &TSyosiDialog::BatoClick);
  connect(mae, &QPushButton::clicked, this, &TSyosiDialog::BmaeClick);
  // Made once and owned by this dialog, so each click on the analysis link opens the same object
  // again, with whatever state it kept from the time before.
  entoryDialog = new TEntoryDialog(program_, this);
  connect(analysis, &ui::ClickLabel::clicked, entoryDialog, &QDialog::exec);

  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Bclose"));
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(close);
  v->addLayout(bottom);

  connect(Bdelsel, &QPushButton::clicked, this, &TSyosiDialog::BdelselClick);
  connect(Bztkidou, &QPushButton::clicked, this, &TSyosiDialog::BztkidouClick);
  connect(explain, &ui::ClickLabel::clicked, Psetumei, &QWidget::show);
  connect(closeSetumei, &ui::ClickLabel::clicked, Psetumei, &QWidget::hide);
  connect(failureHelp, &ui::ClickLabel::clicked, Ptaisyo, [this] { ShowPanel(Ptaisyo); });
  connect(closeTaisyo, &ui::ClickLabel::clicked, Ptaisyo, &QWidget::hide);
  connect(closeResult, &ui::ClickLabel::clicked, Pkekka, &QWidget::hide);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  LX_NAME_CONTROLS(Ptaisyo, Psetumei);
}

// The base class handles the event first. Each show event then goes through FormActivate, which
// sets the survey back to the first five blocks and clears its counts.
void TSyosiDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TSyosiDialog::ClearBlockCounts() {
  for (auto& column : Lcounts)
    for (QLabel* l : column) l->clear();
  for (QLabel* l : Ltotals) l->clear();
}

// Puts five consecutive blocks into the columns, starting at index first. Columns past index 99
// are hidden and get no selection: with first = 98, two columns show 98 and 99 and the other three
// are hidden with index -1. The counts are cleared because they belonged to the blocks shown
// before.
void TSyosiDialog::ShowBlocks(int first) {
  for (int c = 0; c < 5; ++c) {
    const int block = first + c;
    CBfile[c]->setVisible(block <= 99);
    CBmente[c]->setVisible(block <= 99);
    CBfile[c]->setCurrentIndex(block <= 99 ? block : -1);
  }
  ClearBlockCounts();
}

// Surveys the ticked columns one after another and adds their counts into the totals. It runs in
// the window's thread, so the bar is repainted by hand after each column. A block chosen in two
// columns is counted twice in the totals.
void TSyosiDialog::BentorykensaClick() {
  PBsyosi->setMaximum(50);
  PBsyosi->setValue(0);
  PBsyosi->show();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ClearBlockCounts();
  SurveyCounts totals{};
  for (int c = 0; c < 5; ++c) {
    // isHidden asks whether the column itself was hidden by ShowBlocks, whatever the state of the
    // window around it. A skipped column keeps blank labels, which tells it apart from one whose
    // counts are 0.
    if (CBmente[c]->isChecked() && !CBfile[c]->isHidden() && CBfile[c]->currentIndex() >= 0) {
      // Each column shows the counts of the block it names.
      const SurveyResult r = RunEntryCheck(CBfile[c]->currentIndex());
      for (int i = 0; i < kSurveyCounts; ++i) {
        Lcounts[c][i]->setText(QString::number(r.totals[i]));
        totals[i] += r.totals[i];
      }
    }
    // Skipped columns move the bar too: five steps of 10 reach the maximum of 50 whatever is
    // ticked.
    PBsyosi->setValue(10 * (c + 1));
    PBsyosi->repaint();
  }
  for (int i = 0; i < kSurveyCounts; ++i) Ltotals[i]->setText(QString::number(totals[i]));
  QApplication::restoreOverrideCursor();
  PBsyosi->hide();
}

// Goes on from the block chosen in the fifth column, even if the user changed it by hand: index 4
// leads to 5 to 9. When that column is hidden, the end has been passed and the display starts
// again at block 0.
void TSyosiDialog::BatoClick() {
  const int last = !CBfile[4]->isHidden() ? CBfile[4]->currentIndex() : -1;
  ShowBlocks(last < 0 ? 0 : last + 1);
}

// Goes back five from the first column's choice and stops at 0: index 7 leads to 2, index 3 to 0.
// An empty choice (-1) also gives 0.
void TSyosiDialog::BmaeClick() { ShowBlocks(std::max(0, CBfile[0]->currentIndex() - 5)); }

void TSyosiDialog::FormActivate() {
  ShowBlocks(0);
  int lastNumber = 0, lastFile = 0;
  // When the record can't be read, the labels keep what they showed before, with no message.
  if (ReadEbaseForCheck(lastNumber, lastFile) == 0) {
    Llastzn->setText(QString::number(lastNumber));
    Llastsfn->setText(QString::number(lastFile));
  }
}

// The list widget is the only store of the lines to repair; reading them back from it is what
// makes the user's exclusions count.
QStringList TSyosiDialog::ListLines() const {
  QStringList lines;
  for (int i = 0; i < LBchdata->count(); ++i) lines.append(LBchdata->item(i)->text());
  return lines;
}

void TSyosiDialog::SetListLines(const QStringList& lines) {
  LBchdata->clear();
  LBchdata->addItems(lines);
}

// Clears the results of the last repair and the old list before the new check starts, so that
// nothing on screen belongs to another section.
void TSyosiDialog::CheckClick(int section) {
  for (QLabel* l : {Lokcount, LerrBcount, LerrLcount, LerrEcount, LerrZNcount}) l->setText(QStringLiteral("0"));
  LBchdata->clear();
  PBsyosi->setValue(0);
  PBsyosi->show();
  // Each check reads the whole collection, seconds on a share: it runs off the window's thread, which paints and
  // moves the bar meanwhile under the wait cursor (ui/LongJob.h).
  auto lines = std::make_shared<QStringList>();
  ui::LongJob::Of(this).Run(
      [this, section, lines](ui::LongJob& job) {
        const auto progress = job.MovesBar(PBsyosi);
        switch (section) {
          case 1: *lines = CheckSyosiRecords(CheckKind::ZN, progress); break;
          case 2: *lines = CheckSyosiRecords(CheckKind::FD, progress); break;
          case 3: *lines = CheckSentoryAgainstBsyosi(progress); break;
          default: *lines = CheckSyosiRecords(CheckKind::ZE, progress); break;
        }
      },
      [this, section, lines] { ShowCheckLines(section, *lines); });
}

void TSyosiDialog::ShowCheckLines(int section, const QStringList& lines) {
  SetListLines(lines);
  Lcount[section]->setText(QString::number(lines.size()));
  PBsyosi->hide();
  // Remembered so that BdelselClick knows which section's count to correct when lines are removed.
  listKind = section;
  if (!lines.isEmpty()) {
    // The lines come from one section's check and suit that section's repair only, so the other
    // three buttons are switched off.
    for (int s = 1; s <= 4; ++s) Brepair[s]->setEnabled(s == section);
  } else {
    for (int s = 1; s <= 4; ++s) Brepair[s]->setEnabled(false);
    ui::ShowMessage(this, kNothingFound);
  }
}

// Shows 0 for the failures that are not reported for a kind: ZE has no basic or holding failures,
// FD and ZN no entry failures. SE shows all of the counts.
void TSyosiDialog::ShowCounts(const RepairCounts& c, RepairKind kind) {
  Lokcount->setText(QString::number(c.ok));
  LerrZNcount->setText(QString::number(c.noNumber));
  LerrBcount->setText(kind == RepairKind::ZE ? QStringLiteral("0") : QString::number(c.basicFailed));
  LerrLcount->setText(kind == RepairKind::ZE ? QStringLiteral("0") : QString::number(c.holdingFailed));
  LerrEcount->setText(kind == RepairKind::FD || kind == RepairKind::ZN ? QStringLiteral("0")
                                                                      : QString::number(c.entryFailed));
}

void TSyosiDialog::RepairClick(int section) {
  int seMode = 0;
  if (section == 3) {
    if (!RBsyosiY->isChecked() && !RBsentoryY->isChecked()) {
      ui::ShowMessage(this, QStringLiteral("どちらの値を変更するか選択して下さい。"));
      return;
    }
    // 0 changes the bibliographic record, 1 the entry. For the other sections the value stays 0.
    seMode = RBsentoryY->isChecked() ? 1 : 0;
  }
  // An empty string means that maintenance may go ahead; otherwise the text is the reason shown to
  // the user. This is asked before anything is changed.
  const QString refusal = MaintenanceRefusal(program_.session);
  if (!refusal.isEmpty()) {
    ui::ShowMessage(this, refusal);
    return;
  }
  const RepairKind kind = kKinds[section];
  QStringList lines = ListLines();
  PBsyosi->setValue(0);
  PBsyosi->show();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const RepairOutcome out = RunRepair(program_.session, kind, seMode, lines, [this](int done, int total) {
    // A maximum of 0 would turn the Qt bar into an endless busy indicator, so an empty job counts
    // as one step. The call blocks the window's thread, hence the direct repaint.
    PBsyosi->setMaximum(std::max(total, 1));
    PBsyosi->setValue(done);
    PBsyosi->repaint();
  });
  QApplication::restoreOverrideCursor();
  PBsyosi->hide();
  // Without its backup the repair is not carried out. Returning here leaves the list, the counts
  // and the repair button as they were, so the user can try again without a new check.
  if (out.code != 0) {
    ui::ShowMessage(this, QStringLiteral("修復前のバックアップができませんでした！\n修復は行いませんでした。\n") + out.failedCopy);
    return;
  }
  SetListLines(lines);
  if (!out.errorList.isEmpty()) {
    QString shown = out.errorList.mid(1);  // "LXBASEGYO\LXLGS\..."
    ui::ShowMessage(this, QStringLiteral("エラーデータを ") + shown + QStringLiteral(" に保存しました。"));
  } else if (out.errorListFailed) {
    ui::ShowMessage(this, QStringLiteral("エラーデータを保存できませんでした！\n") + ErrorListPath(kind).mid(1));
  }
  ShowCounts(out.counts, kind);
  Lcount[section]->setText(QString::number(lines.size()));
  // The list has been worked through, so a new check is needed before this repair can be started
  // again.
  Brepair[section]->setEnabled(false);
  if (kind == RepairKind::FD && lines.isEmpty()) ui::ShowMessage(this, kNothingFound);
  else {
    Pkekka->move(ResultPanelPosition(section));
    ShowPanel(Pkekka);
  }
}

void TSyosiDialog::BdelselClick() {
  const QList<QListWidgetItem*> selected = LBchdata->selectedItems();
  if (selected.isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("除外するデータを選択して下さい。"));
    return;
  }
  // Deleting a QListWidgetItem also takes it out of its list widget. selectedItems returned a
  // separate list of pointers, so the loop is not disturbed by the removals.
  qDeleteAll(selected);
  if (listKind >= 1 && listKind <= 4) Lcount[listKind]->setText(QString::number(LBchdata->count()));
}

void TSyosiDialog::BztkidouClick() {
  // Logged before the start, so an attempt that fails is recorded as well.
  frame::AppendOpLog(program_.session, 0, QStringLiteral("402011"), QStringLiteral("起動"), frame::kNoDetail);
  // This sets the working directory of the whole process, not just of the started program, and it
  // stays so afterwards.
  QDir::setCurrent(program_.startFolder);
  const int r = platform::StartProgram(QStringLiteral("lx4ztouroku.exe"), QStringLiteral("d"), platform::StartKind::GoOn);
  if (r == platform::kStartNotFound || r == platform::kStartFailed)
    ui::ShowMessage(this, QStringLiteral("プログラム（lx4ztouroku.exe）がインストールされていません！"));
}

}  // namespace lx::datamente
