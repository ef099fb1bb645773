/*
 * Builds the main window of the import program and carries its clicks through to a bulk
 * registration run. The constructor creates the controls, connects them and then calls FormCreate,
 * which loads the settings and the last material number into them. A chosen text file becomes
 * lines_, clicks on its list set the range or split one line into the grid, and the grid's third
 * column ties a field position to a record item in rowItems_. BokClick gathers these with the
 * rules into run_, starts the run with two lookup callbacks, and afterwards shows the results and
 * sends collected holdings. clickState_, mappingMode_ and minimumData_ link one click to the next.
 */
#include "U_opacauto.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

#include "frame/OpLog.h"
#include "frame/SchoolSettings.h"
#include "frame/SystemSettings.h"
#include "frame/TanmatuSettings.h"
#include "platform/ChosenFile.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "platform/SettingsText.h"
#include "platform/ShellOpen.h"
#include "store/collection/ControlRecord.h"
#include "store/registration/PlaceInHand.h"
#include "ui/ClickLabel.h"
#include "ui/FileDialog.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/Hints.h"
#include "ui/MessageBox.h"
#include "weblookup/ImportLookup.h"
#include "weblookup/WebSyozou.h"

#include "FormParts.h"
#include "ui/NamedControls.h"

namespace lx::opacauto {
namespace {

// A line of a list chosen by a click, also the line already chosen (a range may start and end on one line),
// or by a keyboard move to another line; a click is one choice, not also the move its press makes.
class LineChoices : public QObject {
 public:
  // The list is passed as the QObject parent, so this helper is deleted with it and the captured
  // list pointer cannot outlive the list.
  LineChoices(QListWidget* list, std::function<void(int)> chosen) : QObject(list), chosen_(std::move(chosen)) {
    // A scroll area's mouse events arrive at its viewport, so a filter on the list itself would
    // miss the presses.
    list->viewport()->installEventFilter(this);
    connect(list, &QListWidget::itemClicked, this, [this, list](QListWidgetItem* item) { chosen_(list->row(item)); });
    // With the mouse, the press moves the current row first and itemClicked comes at the release;
    // without the pressed_ test one click on a new line would count as two choices and set start
    // and end together. The row is -1 when the list has no current line, which is no choice.
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
      if (!pressed_ && row >= 0) chosen_(row);
    });
  }
  // The filter sees an event before the list does. So pressed_ is already true when the press
  // moves the row, and already false when the release emits itemClicked. Returning false lets the
  // event go on to the list; true would stop selection altogether.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) pressed_ = true;
    if (event->type() == QEvent::MouseButtonRelease) pressed_ = false;
    return false;
  }

 private:
  std::function<void(int)> chosen_;
  bool pressed_ = false;
};

// Hands the current record to the lookup's own field type. CopyIn and CopyOut must name the same
// 22 fields: one missing here reaches the search empty and overwrites the record's value on the
// way back, and one missing there loses what the search found.
void CopyIn(const OpacautoFields& f, weblookup::ImportLookupFields& w) {
  w.EbookN = f.EbookN; w.EbookY = f.EbookY; w.EpubN = f.EpubN; w.Ehanb = f.Ehanb; w.EpubY = f.EpubY;
  w.Epage = f.Epage; w.Esize = f.Esize; w.EsrN = f.EsrN; w.EsrY = f.EsrY; w.Egensyo = f.Egensyo;
  w.Eisbn = f.Eisbn; w.Eteika = f.Eteika; w.Ezenkoku = f.Ezenkoku; w.EwriterN = f.EwriterN;
  w.EkenmeiN = f.EkenmeiN; w.EkenmeiY = f.EkenmeiY; w.EsyosiID = f.EsyosiID; w.Ebunrui = f.Ebunrui;
  w.Mtyuuki = f.Mtyuuki; w.Msyuuroku = f.Msyuuroku; w.Mtyosya = f.Mtyosya; w.Mnaiyou = f.Mnaiyou;
}
// Writes back just the fields CopyIn took over; other members of the record keep their values.
void CopyOut(const weblookup::ImportLookupFields& w, OpacautoFields& f) {
  f.EbookN = w.EbookN; f.EbookY = w.EbookY; f.EpubN = w.EpubN; f.Ehanb = w.Ehanb; f.EpubY = w.EpubY;
  f.Epage = w.Epage; f.Esize = w.Esize; f.EsrN = w.EsrN; f.EsrY = w.EsrY; f.Egensyo = w.Egensyo;
  f.Eisbn = w.Eisbn; f.Eteika = w.Eteika; f.Ezenkoku = w.Ezenkoku; f.EwriterN = w.EwriterN;
  f.EkenmeiN = w.EkenmeiN; f.EkenmeiY = w.EkenmeiY; f.EsyosiID = w.EsyosiID; f.Ebunrui = w.Ebunrui;
  f.Mtyuuki = w.Mtyuuki; f.Msyuuroku = w.Msyuuroku; f.Mtyosya = w.Mtyosya; f.Mnaiyou = w.Mnaiyou;
}

}  // namespace

TMainForm::TMainForm(COpacauto& program, QWidget* parent) : QMainWindow(parent), program_(program) {
  setWindowTitle(kCaption);
  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  AdvSmoothLabel1 = Named(new QLabel(QStringLiteral(
                              "このメニューにより、登録番号とISBN番号を記録したファイルを利用して、OPAC書誌を自動的に取得することができます。")),
                          QStringLiteral("AdvSmoothLabel1"));
  AdvSmoothLabel1->setWordWrap(true);
  layout->addWidget(AdvSmoothLabel1);

  auto* fileRow = new QHBoxLayout;
  Bfileopen = Named(new QPushButton(QStringLiteral("ファイルを開く")), QStringLiteral("Bfileopen"));
  Efilename = Named(new QLineEdit, QStringLiteral("Efilename"));
  fileRow->addWidget(Bfileopen);
  fileRow->addWidget(Efilename, 1);
  layout->addLayout(fileRow);

  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  LBdata = Named(new QListWidget, QStringLiteral("LBdata"));
  left->addWidget(LBdata, 1);
  auto* counts = new QGridLayout;
  Ldatanum = Named(new QLabel(QStringLiteral("0")), QStringLiteral("Ldatanum"));
  counts->addWidget(new QLabel(QStringLiteral("レコード数：")), 0, 0);
  counts->addWidget(Ldatanum, 0, 1);
  Ltrg = Named(new QLabel(QStringLiteral("先頭")), QStringLiteral("Ltrg"));
  counts->addWidget(new QLabel(QStringLiteral("次にクリックした行を")), 1, 0);
  counts->addWidget(Ltrg, 1, 1);
  Estartnum = Named(new QLineEdit(QStringLiteral("0")), QStringLiteral("Estartnum"));
  Eendnum = Named(new QLineEdit(QStringLiteral("0")), QStringLiteral("Eendnum"));
  counts->addWidget(new QLabel(QStringLiteral("開始番号：")), 2, 0);
  counts->addWidget(Estartnum, 2, 1);
  counts->addWidget(new QLabel(QStringLiteral("終了番号：")), 3, 0);
  counts->addWidget(Eendnum, 3, 1);
  left->addLayout(counts);
  // The file column and the run column share what the setting place leaves by halves, whatever a panel shows.
  const auto column = [&](QLayout* l) {
    // The Ignored policy makes the layout disregard the column's preferred width, so the equal
    // stretch of 1 decides alone. With a normal policy a long file line or summary text would pull
    // the split to one side.
    auto* w = new QWidget;
    w->setLayout(l);
    l->setContentsMargins(0, 0, 0, 0);
    w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    body->addWidget(w, 1);
  };
  column(left);

  auto* right = new QVBoxLayout;
  auto* runGrid = new QGridLayout;
  Bok = Named(new QPushButton(QStringLiteral("登録開始")), QStringLiteral("Bok"));
  runGrid->addWidget(Bok, 0, 0, 1, 2);
  // The label parameter is a reference to the member pointer, so the call both creates the label
  // and stores it in the form's field.
  const auto labelRow = [&](int row, const QString& caption, QLabel*& label, const QString& name) {
    runGrid->addWidget(new QLabel(caption), row, 0);
    label = Named(new QLabel, name);
    runGrid->addWidget(label, row, 1);
  };
  labelRow(1, QStringLiteral("登録番号："), Lznum, QStringLiteral("Lznum"));
  labelRow(2, QStringLiteral("最終登録番号："), Llastzn, QStringLiteral("Llastzn"));
  labelRow(3, QStringLiteral("エラー数："), Lterrcount, QStringLiteral("Lterrcount"));
  labelRow(4, QStringLiteral("登録件数："), Ltourokusuu, QStringLiteral("Ltourokusuu"));
  // A click on "開始時刻：" shows the basic-record pager, one on "終了時刻：" hides it.
  auto* label21 = Named(new ui::ClickLabel(QStringLiteral("開始時刻：")), QStringLiteral("Label21"));
  auto* label46 = Named(new ui::ClickLabel(QStringLiteral("終了時刻：")), QStringLiteral("Label46"));
  // The members are plain QLabel pointers, which have no clicked signal; the locals keep the
  // ClickLabel type for the two connects below.
  Label21 = label21;
  Label46 = label46;
  Lstarttime = Named(new QLabel, QStringLiteral("Lstarttime"));
  Lendtime = Named(new QLabel, QStringLiteral("Lendtime"));
  runGrid->addWidget(Label21, 5, 0);
  runGrid->addWidget(Lstarttime, 5, 1);
  runGrid->addWidget(Label46, 6, 0);
  runGrid->addWidget(Lendtime, 6, 1);
  connect(label21, &ui::ClickLabel::clicked, this, &TMainForm::Label21Click);
  connect(label46, &ui::ClickLabel::clicked, this, &TMainForm::Label46Click);
  runGrid->addWidget(new QLabel(QStringLiteral("作業ログ：")), 7, 0);
  CBlogs = Named(new QComboBox, QStringLiteral("CBlogs"));
  runGrid->addWidget(CBlogs, 7, 1);
  right->addLayout(runGrid);
  Lsettei = Named(new QLabel, QStringLiteral("Lsettei"));
  Lsettei->setWordWrap(true);  // the summary of three rules is longer than the run column is wide
  Lsyozouflag = Named(new QLabel(QStringLiteral("※所蔵を記録")), QStringLiteral("Lsyozouflag"));
  Lsyozouflag->hide();
  Lgroupname = Named(new QLabel, QStringLiteral("Lgroupname"));
  right->addWidget(Lsettei);
  right->addWidget(Lsyozouflag);
  right->addWidget(Lgroupname);
  Lsendurl = Named(new QLabel, QStringLiteral("Lsendurl"));
  right->addWidget(Lsendurl);

  auto* settings = Named(new QWidget, QStringLiteral("AdvSmoothPanel1"));
  auto* sl = new QVBoxLayout(settings);
  // Checked means keep: BokClick copies this state straight into rules.noOverwrite, so the default
  // leaves registered data alone.
  CBuwagaki = Named(new QCheckBox(QStringLiteral("既登録データは上書きしない")), QStringLiteral("CBuwagaki"));
  CBuwagaki->setChecked(true);
  sl->addWidget(CBuwagaki);
  sl->addWidget(new QLabel(QStringLiteral("上書きする場合はチェックをはずして下さい。")));
  SBbangou = Named(new QPushButton(QStringLiteral("書誌データの設定")), QStringLiteral("SBbangou"));
  SBkobetu = Named(new QPushButton(QStringLiteral("個別館データの設定")), QStringLiteral("SBkobetu"));
  SBweb = Named(new QPushButton(QStringLiteral("Webへの所蔵登録")), QStringLiteral("SBweb"));
  Lsbweb = Named(new QLabel(QStringLiteral("Webへの所蔵登録")), QStringLiteral("Lsbweb"));
  sl->addWidget(SBbangou);
  sl->addWidget(SBkobetu);
  sl->addWidget(SBweb);
  right->addWidget(settings);

  // Bibliographic data settings.
  Pkihonsyosi = Named(new QWidget, QStringLiteral("Pkihonsyosi"));
  auto* pk = new QVBoxLayout(Pkihonsyosi);
  Pkihon = Named(new QWidget, QStringLiteral("Pkihon"));
  auto* pkl = new QVBoxLayout(Pkihon);
  // The button ids are data, not just positions: BokClick stores the checked id as rules.opac.
  // Renumbering them changes which source rule a run follows.
  pkihonGroup = new QButtonGroup(this);
  Radio(pkihonGroup, pkl, QStringLiteral("RBallopac"), QStringLiteral("すべてOPACからデータ取得"), 0)->setChecked(true);
  Radio(pkihonGroup, pkl, QStringLiteral("RBopacyuusen"), QStringLiteral("OPACにない場合はテキストから取得"), 1);
  Radio(pkihonGroup, pkl, QStringLiteral("RBtextyuusen"), QStringLiteral("テキストにない場合はOPACから取得"), 2);
  Radio(pkihonGroup, pkl, QStringLiteral("RBnoopac"), QStringLiteral("OPACデータは使用しない"), 3);
  pk->addWidget(Pkihon);
  // The columns are the field number from 1, the field's text from the split line, and the number
  // of the record item assigned to it. The 50 rows match the size of rowItems_, which is indexed
  // by grid row.
  SGcsvdata = Named(new QTableWidget(50, 3), QStringLiteral("SGcsvdata"));
  SGcsvdata->verticalHeader()->hide();
  pk->addWidget(SGcsvdata, 1);
  auto* pkButtons = new QHBoxLayout;
  Bcsvdata = Named(new QPushButton(QStringLiteral("データ分割")), QStringLiteral("Bcsvdata"));
  Lbcsvdata = Named(new QLabel(QStringLiteral("*")), QStringLiteral("Lbcsvdata"));
  Lbcsvdata->hide();
  Bcsvload = Named(new QPushButton(QStringLiteral("設定読込み")), QStringLiteral("Bcsvload"));
  Bcsvsave = Named(new QPushButton(QStringLiteral("設定保存")), QStringLiteral("Bcsvsave"));
  pkButtons->addWidget(Bcsvdata);
  pkButtons->addWidget(Lbcsvdata);
  pkButtons->addWidget(Bcsvload);
  pkButtons->addWidget(Bcsvsave);
  pk->addLayout(pkButtons);
  LBdatakoumoku = Named(new QListWidget, QStringLiteral("LBdatakoumoku"));
  // The order of these texts is the item numbering: row 0 is item 1, and the number is what the
  // mapping stores. Inserting a text in the middle would shift the meaning of mappings already
  // saved.
  LBdatakoumoku->addItems(RecordItemTexts());
  pk->addWidget(LBdatakoumoku, 1);
  Pkihonsyosi->hide();

  STPkobetu = Named(new QTabWidget, QStringLiteral("STPkobetu"));
  BuildKobetuPages();
  STPkobetu->hide();

  // Web holdings.
  SPweb = Named(new QWidget, QStringLiteral("SPweb"));
  auto* wl = new QVBoxLayout(SPweb);
  auto* batch = Named(new QLabel(QStringLiteral("このメニューでの所蔵登録は、全て一括送信です。指定した資料の登録が完了した段階で、"
                                               "以下の設定に基づいて所蔵記録をWebサーバーに送信します。")),
                      QStringLiteral("Lwebexp"));
  batch->setWordWrap(true);
  wl->addWidget(batch);
  Lurl = Named(new QLabel, QStringLiteral("Lurl"));
  wl->addWidget(new QLabel(QStringLiteral("サーバー:")));
  wl->addWidget(Lurl);
  auto* Pwebmode = Named(new QWidget, QStringLiteral("Pwebmode"));
  auto* pwl = new QHBoxLayout(Pwebmode);
  // The ids of this group are the level codes themselves. BokClick turns 10, 20 and 30 into text,
  // and BminidataClick finds its button by id 20.
  pwebmodeGroup = new QButtonGroup(this);
  auto* Pweb = Named(new QWidget, QStringLiteral("Pweb"));
  auto* pwebl = new QVBoxLayout(Pweb);
  pwebGroup = new QButtonGroup(this);
  Radio(pwebGroup, pwebl, QStringLiteral("RBszno"), QStringLiteral("所蔵登録しない"), 0)->setChecked(true);
  Radio(pwebGroup, pwebl, QStringLiteral("RBszaltxt"), QStringLiteral("全てテキストの設定に従う"), 1);
  Radio(pwebGroup, pwebl, QStringLiteral("RBszauto"), QStringLiteral("テキストに無い場合は右の設定に従う"), 2);
  Radio(pwebGroup, pwebl, QStringLiteral("RBszalthis"), QStringLiteral("全て右の設定に従う"), 3);
  wl->addWidget(Pweb);
  ui::SetHint(Pweb, QStringLiteral("所蔵データの登録方法を設定します。"));
  Radio(pwebmodeGroup, pwl, QStringLiteral("RBdel"), QStringLiteral("削除"), 0);
  Radio(pwebmodeGroup, pwl, QStringLiteral("RBhyouzi"), QStringLiteral("表示"), 10);
  Radio(pwebmodeGroup, pwl, QStringLiteral("RBeturan"), QStringLiteral("閲覧"), 20)->setChecked(true);
  Radio(pwebmodeGroup, pwl, QStringLiteral("RBkasi"), QStringLiteral("貸出"), 30);
  wl->addWidget(Pwebmode);
  Lschoolnum = Named(new QLabel, QStringLiteral("Lschoolnum"));
  wl->addWidget(Lschoolnum);
  SPweb->hide();

  // Caution.
  Ptyuui = Named(new QWidget, QStringLiteral("Ptyuui"));
  auto* tl = new QVBoxLayout(Ptyuui);
  auto* tyuui = new QLabel(QStringLiteral(
      "最少データの形式：登録番号,ISBN（またはJAN）コード[,所蔵モード（2桁）]\n以降の項目は無視されます。"));
  tyuui->setWordWrap(true);
  tl->addWidget(tyuui);
  auto* tb = new QHBoxLayout;
  Bminidata = Named(new QPushButton(QStringLiteral("最少データで登録する")), QStringLiteral("Bminidata"));
  Btclose = Named(new QPushButton(QStringLiteral("×")), QStringLiteral("Btclose"));
  tb->addWidget(Bminidata);
  tb->addWidget(Btclose);
  tl->addLayout(tb);
  right->addWidget(Ptyuui);
  right->addWidget(BuildBasePages());
  BBclose = Named(new QPushButton(QStringLiteral("メニューの終了")), QStringLiteral("BBclose"));
  right->addWidget(BBclose);
  right->addStretch();
  column(right);
  // The three setting panels share one place beside the run column, as large as the largest of them, so
  // that showing one neither moves the other controls nor grows the window.
  auto* place = Named(new QWidget, QStringLiteral("Psettingplace"));
  auto* placeLayout = new QVBoxLayout(place);
  placeLayout->setContentsMargins(0, 0, 0, 0);
  QSize room;
  // expandedTo takes the larger width and the larger height separately, so panels of 300 x 400 and
  // 500 x 200 give a place of 500 x 400. The size hints are available although the panels are
  // hidden.
  for (QWidget* panel : {static_cast<QWidget*>(Pkihonsyosi), static_cast<QWidget*>(STPkobetu), SPweb}) {
    placeLayout->addWidget(panel, 1);
    room = room.expandedTo(panel->sizeHint());
  }
  place->setFixedWidth(room.width());
  place->setMinimumHeight(room.height());
  body->addWidget(place);
  layout->addLayout(body, 1);
  setCentralWidget(central);
  resize(1000, 740);
  // size() is read after the resize above, so the scaler is given the window size this layout was
  // drawn up for.
  new ui::FormScaler(this, size());

  QMenu* N1 = ui::Named(menuBar()->addMenu(QStringLiteral("メニュー")), "N1");
  ui::Named(N1->addAction(QStringLiteral("このメニューを終了する")), "N101");  // bound to nothing, as it always was
  QMenu* N3 = ui::Named(menuBar()->addMenu(QStringLiteral("ヘルプ")), "N3");
  QAction* N4 = ui::Named(N3->addAction(QStringLiteral("バージョン情報")), "N4");
  N4->setObjectName(QStringLiteral("N4"));
  connect(N4, &QAction::triggered, this, &TMainForm::N4Click);

  ui::SetHint(Efilename, QStringLiteral("登録に使用するテキストファイルを指定します。"));
  ui::SetHint(Bfileopen, QStringLiteral("登録に使用するテキストファイルを指定します。"));
  ui::SetHint(LBdata, QStringLiteral("指定したテキストファイルの内容一覧です。"));
  ui::SetHint(Bok, QStringLiteral("登録条件の設定が終わってからこのボタンをクリックして下さい。"));
  ui::SetHint(BBclose, QStringLiteral("このメニューを終了します。"));
  ui::SetHint(CBlogs, QStringLiteral("登録作業の結果を表示します。"));
  ui::SetHint(SBbangou, QStringLiteral("テキストデータに書誌データが含まれる場合、どのように利用するかを指定します。"));
  ui::SetHint(SBkobetu, QStringLiteral("個別館データの扱いを設定します。"));
  ui::SetHint(SBweb, QStringLiteral("Webに所蔵データを登録する方法を指定します。"));
  ui::SetHint(Pkihon, QStringLiteral("書誌データの登録方法を指定します。"));
  ui::SetHint(Bcsvdata, QStringLiteral("このボタンをクリックした直後に◆ファイルの内容（リストボックス）をクリックして下さい。"));
  ui::SetHint(LBdatakoumoku, QStringLiteral("LXBASEV4で使用する書誌データ項目の一覧です。"));
  ui::SetHint(Bcsvload, QStringLiteral("保存した設定を呼出雌。"));
  ui::SetHint(Bcsvsave, QStringLiteral("現在の設定を保存します。"));
  ui::SetHint(SGcsvdata, QStringLiteral("読み込んだテキストデータの、レコード項目を分割して表示します。"));
  ui::SetHint(Pwebmode, QStringLiteral("Webに公開する書図データの扱いを指定します。"));
  ui::SetHint(Bminidata, QStringLiteral("登録番号とISBN(JAN)コード（所蔵モードが追加されていてもよい）のみのデータから、OPACを検索して自動登録します。"));
  ui::ShowHintsIn(this, statusBar());

  connect(Bfileopen, &QPushButton::clicked, this, &TMainForm::BfileopenClick);
  // This list uses LineChoices because a second click on the same line must count, which
  // currentRowChanged alone would not report.
  new LineChoices(LBdata, [this](int row) { LBdataClick(row); });
  connect(Bcsvdata, &QPushButton::clicked, this, &TMainForm::BcsvdataClick);
  // The row is raised by one because 0 in rowItems_ means that no item is assigned.
  connect(LBdatakoumoku, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* it) { LBdatakoumokuClick(LBdatakoumoku->row(it) + 1); });
  connect(Bcsvsave, &QPushButton::clicked, this, &TMainForm::BcsvsaveClick);
  connect(Bcsvload, &QPushButton::clicked, this, &TMainForm::BcsvloadClick);
  connect(Bok, &QPushButton::clicked, this, &TMainForm::BokClick);
  connect(Bminidata, &QPushButton::clicked, this, &TMainForm::BminidataClick);
  connect(SBbangou, &QPushButton::clicked, this, &TMainForm::SBbangouClick);
  connect(SBkobetu, &QPushButton::clicked, this, &TMainForm::SBkobetuClick);
  connect(SBweb, &QPushButton::clicked, this, &TMainForm::SBwebClick);
  connect(Btclose, &QPushButton::clicked, this, &TMainForm::BtcloseClick);
  connect(BBclose, &QPushButton::clicked, this, &QWidget::close);
  // idClicked answers to the user's clicks and not to setChecked, so code that checks a button
  // itself has to call ShowCurrentSettings, as BminidataClick does. The loop also needs all three
  // groups to exist, so it has to stay after the page builders.
  for (QButtonGroup* g : {pkihonGroup, pkobetuGroup, pwebGroup})
    connect(g, &QButtonGroup::idClicked, this, [this](int) { ShowCurrentSettings(); });
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TMainForm::FormActivate);
  // Comes after the building because FormCreate writes into labels, boxes and record pages created
  // above; called earlier it would meet null pointers.
  FormCreate();
  LX_NAME_CONTROLS(AdvSmoothLabel1, Bfileopen, Efilename, LBdata, Ldatanum, Ltrg, Estartnum, Eendnum, Bok, Lznum,
                   Llastzn, Lterrcount, Ltourokusuu, CBlogs, Lstarttime, Lendtime, Lsettei, Lsyozouflag, Lgroupname,
                   Lsendurl, CBuwagaki, SBbangou, SBkobetu, SBweb, Lsbweb, Pkihonsyosi, Pkihon, SGcsvdata, Bcsvdata,
                   Lbcsvdata, LBdatakoumoku, Bcsvload, Bcsvsave, STPkobetu, SPweb, Lurl, Lschoolnum, SBkobetukan,
                   SBkobetucall, SBtoday, Ptyuui, Bminidata, Btclose, STPbase, BBclose, Ebunrui2, Ewari, Eszei, Eukey,
                   UDwari, UDzei, CBwsiki, CBzsiki, CBmise, CBsyubetu, CBhimoku, CBbetu, CBtana, CBkyouka, CBsiryou,
                   Bmise, Bsyubetu, Bhimoku, Bbetu, Btana, Bkyouka, Bsiryou, SBkobetuclear, Mlsyosi, SBkobetuset,
                   Mbsyosi, SBkihonset, Label21, Label46);
}

void TMainForm::FormCreate() {
  frame::Session& s = program_.session;
  ReadOpacautoLogSettings(s);
  frame::AppendOpLog(s, 8, QStringLiteral("509001"), QStringLiteral("起動"), QStringLiteral("－"));  // not important
  // The school settings have to be in the session before the labels, the web address and the web
  // mode below are taken from it.
  frame::ReadSchoolSettings(s);
  // The lock mode and this PC's terminal number, as every program of the suite reads them: the run writes
  // the collection files beside the registration windows of other terminals.
  frame::ReadSystemSettings(s);
  frame::ReadTanmatuNumberIfPresent(s);
  Lschoolnum->setText(s.school.schoolNumberText);  // as the school settings write it ("001")
  Lgroupname->setText(s.school.groupName);
  const QString kind = s.school.webMode;
  // Just the exact texts "1", "2" and "3" turn web holdings on. "2" gives webKind 2, while "", "4"
  // or "01" give 0, which hides the web button and makes BokClick skip the upload.
  const bool web = kind == QLatin1String("1") || kind == QLatin1String("2") || kind == QLatin1String("3");
  run_.webKind = web ? kind.toInt() : 0;
  // The service's page of one book's holdings under the school's web address, with its id query.
  Lurl->setText(s.school.webAddress.isEmpty() ? QString() : s.school.webAddress + weblookup::WebSyozouScript() + QStringLiteral("?&fn1="));
  SBweb->setVisible(web);
  Lsbweb->setVisible(web);
  program_.digitsStatus = ReadNumberDigitSettings(program_.digits);
  // The message appears when the settings file exists but could not be read as needed; a file that
  // is not there passes without a word. The status stays in program_ in both cases.
  if (program_.digitsStatus != 0 && program_.digits.fileFound) ui::ShowMessage(this, kDigitsMissingMessage);
  Lsyozouflag->setVisible(program_.digits.holdingsOnly);
  LoadCodeTableBoxes();
  // The places an import run of this PC reserved and never registered before it was killed are free again.
  store::GiveBackPlacesOfEndedImports(program_.session);
  store::ReadEbase(program_.ebase);
  Llastzn->setText(QString::number(program_.ebase.lastMaterialNumber));
  // A fresh field set clears the record pages, so they start from the same state as record_.
  record_ = OpacautoFields();
  ShowRecordFields(record_);
}

// Nothing of the form changes until the file has been read, so after a failure the former lines,
// range and name still stand. Result -2 gets a message; other failures are told to the caller by
// false alone.
bool TMainForm::OpenTextFile(const QString& path) {
  QStringList lines;
  if (const int read = platform::LoadChosenTextFile(path, lines); read != 0) {
    if (read == -2) ui::ShowMessage(this, platform::kChosenFileTooLargeText);
    return false;
  }
  Efilename->setText(path);
  lines_ = lines;
  // Clearing and filling can move the current row, and LineChoices would take that for a choice of
  // a start or end line. The signals must be let through again right after the loop, or later
  // clicks would do nothing.
  LBdata->blockSignals(true);
  LBdata->clear();
  // The number is for display: the third line "A,B" is shown as "3::,A,B", while lines_ keeps the
  // bare text for the run and the split. The line is put in by the last arg call, so a "%1" inside
  // it is not taken for a placeholder.
  for (int i = 0; i < lines.size(); ++i) LBdata->addItem(QStringLiteral("%1::,%2").arg(i + 1).arg(lines[i]));
  LBdata->blockSignals(false);
  Ldatanum->setText(QString::number(lines.size()));
  Estartnum->setText(QStringLiteral("1"));
  runStart_ = 1;
  Eendnum->setText(QString::number(lines.size()));
  return true;
}

void TMainForm::BfileopenClick() {
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt|すべてのファイル|*.*");
  const ui::FileChoice c = ui::OpenFileDialog(this, o);
  if (c.ok) OpenTextFile(c.path);
}

// What a choice does depends on clickState_: 0 sets the start, 1 sets the end, 2 splits the line
// into the grid. Start and end alternate, so a third click begins a new range.
void TMainForm::LBdataClick(int index) {
  if (clickState_ == 0) {
    // The edit shows line numbers from 1 and runStart_ holds the list index from 0: choosing the
    // third line gives "3" and 2. BokClick passes runStart_ for the start and the text of Eendnum
    // for the end.
    Estartnum->setText(QString::number(index + 1));
    runStart_ = index;
    clickState_ = 1;
    Ltrg->setText(QStringLiteral("最後"));
  } else if (clickState_ == 1) {
    Eendnum->setText(QString::number(index + 1));
    clickState_ = 0;
    Ltrg->setText(QStringLiteral("先頭"));
  } else {
    // SplitLineIntoGrid: field i (from 1) into row i - 1; rows past a shorter line keep what they showed.
    const QStringList cells = platform::SplitCommaText(lines_.value(index));
    // Cells beyond the 50th are not shown. setItem takes ownership of the new item and deletes the
    // one it replaces. Column 2 is left alone, so items already assigned by position stay when
    // another line is split.
    for (int r = 0; r < 50 && r < cells.size(); ++r) {
      SGcsvdata->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
      SGcsvdata->setItem(r, 1, new QTableWidgetItem(cells[r]));
    }
    clickState_ = 0;
    Lbcsvdata->hide();
  }
}

// Works as a switch, with the visible "*" as its state. The first click makes the next choice in
// the file list a split; a second click before that calls it off and returns to setting the start.
void TMainForm::BcsvdataClick() {
  if (Lbcsvdata->isVisible()) {
    clickState_ = 0;
    Lbcsvdata->hide();
  } else {
    clickState_ = 2;
    Lbcsvdata->show();
  }
}

void TMainForm::LBdatakoumokuClick(int item) {
  // currentRow is -1 while no grid cell is current, and the item then goes to the first row. The
  // result stays within 0 to 49 and is a valid index for rowItems_.
  const int row = qMax(0, SGcsvdata->currentRow());
  rowItems_[row] = item;
  SGcsvdata->setItem(row, 2, new QTableWidgetItem(QString::number(item)));
  // From here on BokClick builds a column mapping from rowItems_ and hands it to the run.
  mappingMode_ = true;
}

void TMainForm::BcsvsaveClick() {
  // Counts the filled rows from the top by their field number. Rows of a longer earlier line
  // remain, so a split into 12 fields followed by one into 5 still counts 12.
  int shown = 0;
  while (shown < 50 && SGcsvdata->item(shown, 0) && !SGcsvdata->item(shown, 0)->text().isEmpty()) ++shown;
  ui::ShowMessage(this, SaveColumnMapping(rowItems_, shown) == 0 ? QStringLiteral("設定を保存しました。")
                                                                 : QStringLiteral("保存できませんでした！"));
}

void TMainForm::BcsvloadClick() {
  // A failed load leaves before the grid and mappingMode_ are touched.
  if (LoadColumnMapping(rowItems_) != 0) {
    ui::ShowMessage(this, QStringLiteral("設定は保存されていません！"));
    return;
  }
  // All 50 rows are rewritten, so assignments from before the load vanish from view. 0 is shown as
  // an empty cell, not as "0".
  for (int r = 0; r < 50; ++r)
    SGcsvdata->setItem(r, 2, new QTableWidgetItem(rowItems_[r] ? QString::number(rowItems_[r]) : QString()));
  mappingMode_ = true;
}

// Serves both as the progress callback of the run and as the final refresh after it.
void TMainForm::ShowCounters() {
  Ltourokusuu->setText(QString::number(run_.registered));
  Lterrcount->setText(QString::number(run_.errors));
  CBlogs->clear();
  CBlogs->addItems(program_.workLog);
  // Picks the newest log line. With an empty log the index is -1, which for a combo box means no
  // selection.
  CBlogs->setCurrentIndex(CBlogs->count() - 1);
  Llastzn->setText(QString::number(program_.ebase.lastMaterialNumber));
  // repaint draws at once, where update would wait for the event loop, and this is called from
  // inside the running registration.
  repaint();
}

// Copies the form's state into run_, runs the registration to its end inside this click, then
// shows the outcome and sends the holdings.
void TMainForm::BokClick() {
  run_.mappingMode = mappingMode_;
  run_.minimumData = minimumData_;
  if (mappingMode_ || minimumData_) {
    run_.mapping = BuildColumnMapping(rowItems_);
    bool any = false;
    for (int item : rowItems_) any = any || item > 0;
    // A mapping without a single assigned item is refused before anything has started. In
    // minimum-data mode it may be empty, since that format has fixed positions.
    if (!any && !minimumData_) {
      ui::ShowMessage(this, QStringLiteral("データ対応を確認して下さい！"));
      return;
    }
  }
  // The default fields are read before the run starts, so what the user typed on the per-library
  // pages counts for it.
  ReadDefaultFields();
  run_.rules.opac = pkihonGroup->checkedId();
  run_.rules.kobetu = pkobetuGroup->checkedId();
  run_.rules.noOverwrite = CBuwagaki->isChecked();
  const int level = pwebmodeGroup->checkedId();
  // The level is passed on as two characters: id 20 becomes "20", and id 0 or no checked button
  // (-1) becomes "00".
  run_.rules.level = level == 10 || level == 20 || level == 30 ? QString::number(level) : QStringLiteral("00");
  Lstarttime->setText(platform::Now().time().toString(QStringLiteral("hh:mm:ss")));
  // Override cursors are stacked by Qt, so this call needs exactly one restoreOverrideCursor,
  // which follows the run before any message box can open.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // lookup lives on this function's stack and the lambdas below hold it by reference, so they may
  // be called only while BokClick is running. Its log lines are filed under the number standing in
  // Lznum at that moment.
  weblookup::ImportLookup lookup(http_, weblookup::ImportLookupSettings::FromEnvironment(),
                                 [this](const QString& l) { program_.AddWorkLogLine(Lznum->text(), l); });
  OpacautoLookups lookups;
  // Starting from a copy of the record means a field the search leaves alone returns with its old
  // value. The copy back happens whatever the result is; the code r goes to the run unchanged.
  lookups.opac = [&lookup](const QString& isbn, OpacautoFields& f) {
    weblookup::ImportLookupFields w;
    CopyIn(f, w);
    const int r = lookup.SearchNdlOpacForImport(isbn, w);
    CopyOut(w, f);
    return r;
  };
  lookups.bookseller = [&lookup](const QString& isbn, OpacautoFields& f) {
    weblookup::ImportLookupFields w;
    CopyIn(f, w);
    const int r = lookup.SearchBooksellerForImport(isbn, w);
    CopyOut(w, f);
    return r;
  };
  RunBulkRegistration(program_, lines_, runStart_, Eendnum->text().toInt(), run_, lookups, [this] { ShowCounters(); });
  QApplication::restoreOverrideCursor();
  ShowCounters();
  ShowDefaultFields();
  // Keeps the last record the run worked on, so that the record pages show it and not the one from
  // before the run.
  record_ = run_.lastFields;
  ShowRecordFields(record_);
  // An aborted run ends here: no holdings are sent, and neither an end time nor a closing message
  // appears. The counters and the record are already refreshed.
  if (run_.aborted) return;
  // Holdings are sent once for the whole run, from the lines gathered in syozouLines. A run marked
  // as interrupted also gets here, so what it gathered is still sent.
  if (run_.webKind > 0 && !run_.syozouLines.isEmpty()) {
    QString shown;
    const int u = UploadWebHoldingsList(program_.session.school, run_.syozouLines, shown,
                                        [](const QString& address) { platform::OpenAddress(address); });
    Lsendurl->setText(shown);
    if (u == -1) ui::ShowMessage(this, kNoGroupMessage);
    else if (u == -2) ui::ShowMessage(this, QStringLiteral("転送するデータはありません！"));
  }
  // Taken after the upload, so the time shown includes the sending.
  Lendtime->setText(platform::Now().time().toString(QStringLiteral("hh:mm:ss")));
  ui::ShowMessage(this, run_.interrupted ? QStringLiteral("中断しました。") : QStringLiteral("終了しました。"));
}

// Switches to the minimum-data format, in which BokClick accepts an empty mapping. The button for
// the mapping panel is disabled and the panel hidden, as the columns are fixed there.
void TMainForm::BminidataClick() {
  minimumData_ = true;
  SBbangou->setEnabled(false);
  Pkihonsyosi->hide();
  // button() returns null for an id that is not in the group, hence the test. Levels and rules are
  // set to 20 (閲覧) and 2 (the text first, otherwise the settings here).
  if (auto* r = pwebmodeGroup->button(20)) r->setChecked(true);
  if (auto* r = pwebGroup->button(2)) r->setChecked(true);
  // Needed because setChecked above does not emit idClicked, which otherwise keeps the settings
  // summary up to date.
  ShowCurrentSettings();
}

void TMainForm::TogglePanel(QWidget* panel) {
  // The visibility has to be read before the loop hides all three panels; read afterwards it would
  // always be false, and a second click on a button could no longer close its panel. With
  // Pkihonsyosi open, asking for SPweb hides the first and shows the second.
  const bool show = !panel->isVisible();
  for (QWidget* p : {static_cast<QWidget*>(Pkihonsyosi), static_cast<QWidget*>(STPkobetu), SPweb}) p->hide();
  panel->setVisible(show);
}

void TMainForm::SBbangouClick() { TogglePanel(Pkihonsyosi); }
void TMainForm::SBkobetuClick() { TogglePanel(STPkobetu); }
void TMainForm::SBwebClick() { TogglePanel(SPweb); }
void TMainForm::BtcloseClick() { Ptyuui->hide(); }

void TMainForm::N4Click() {
  ui::ShowInformation(this, QStringLiteral("バージョン情報"),
                      QStringLiteral("Bld.050 2011/03/19\nLXBASEV4 lx4opacauto.exe"));
}

}  // namespace lx::opacauto
