// The registration window: its side panels (reference, per-library defaults, terminal settings, web
// holdings, index settings, re-registration list, duplicate copies) and the hand-over commands.
#include "U_ztouroku.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include <QTabBar>
#include <QTabWidget>

#include "frame/KidouRecord.h"
#include "frame/SystemSettings.h"
#include "platform/CommaText.h"
#include "platform/Launch.h"
#include "store/registration/HukuhonGroups.h"
#include "store/registration/IndexSettings.h"
#include "store/registration/FormRecordText.h"
#include "ui/Gestures.h"
#include "ui/NamedControls.h"
#include "ui/MessageBox.h"
#include "ui/PanelDrag.h"
#include "ui/ImeMode.h"
#include "weblookup/WebSyozou.h"

namespace lx::ztouroku {

// ---- reference panel, lookup panel --------------------------------------------------------------

void TMainForm::N30Click() {
  // Both fields are emptied before the panel opens, so a number or preview from an earlier
  // reference is not taken for the present one.
  Esansyounum->clear();
  Msansyou->clear();
  ShowMenuPanel(Psansyou);
  Esansyounum->setFocus();
}

// LookUpReferenceRecord answers -1 for a number without a record, which is only reported, and -2
// for a failure whose text goes into the record memo Mbsyosi instead of a box. Otherwise the
// record's text is previewed. Boksansyou is built disabled, and a record found here enables it.
void TMainForm::EsansyounumKeyPress() {
  QString basic;
  const int rc = LookUpReferenceRecord(program_, Esansyounum->text(), &basic);
  if (rc == -1) {
    Show(QStringLiteral("指定した書誌が見つかりません！"));
    return;
  }
  if (rc == -2) {
    memo(QStringLiteral("Mbsyosi"))->setPlainText(kBsyosiErrorText);
    return;
  }
  Msansyou->setPlainText(basic);
  Boksansyou->setEnabled(true);
}

void TMainForm::BoksansyouClick() {
  // Switched off before the record is used, so the next reference has to look a record up again
  // first.
  Boksansyou->setEnabled(false);
  Psansyou->hide();
  // This works on program_, not on the widgets; FormToControls afterwards brings the result to the
  // screen. The open item keeps its own number: with 2 open and 1 referred to, the title of 1
  // appears and the number stays 2.
  UseReferenceRecord(program_);
  FormToControls();
  Psyosi->setEnabled(true);
  edit(QStringLiteral("EbookN"))->setFocus();
}

void TMainForm::BcansansyouClick() {
  // While a cancel is pending this click only clears the mark. The panel stays open, and a further
  // click closes it.
  if (program_.cancelPending) {
    program_.cancelPending = false;
    return;
  }
  Psyosi->setEnabled(true);
  Psansyou->hide();
  edit(QStringLiteral("EbookN"))->setFocus();
}

void TMainForm::BsanagainClick() {
  Msansyou->clear();
  Esansyounum->clear();
  Esansyounum->setFocus();
}

// ---- per-library defaults and tax rate ----------------------------------------------------------

void TMainForm::BkobetukanClick() {
  // SaveKobetuSettings is given program_ alone, so the fields on screen must be copied into the
  // form first. The flag false stores the whole set of defaults; BkobetuK2Click passes true, which
  // changes just the framed fields' lines in the file.
  ControlsToForm();
  Show(SaveKobetuSettings(program_, false));
}

void TMainForm::BkobetuK2Click() {
  ControlsToForm();
  Show(SaveKobetuSettings(program_, true));
}

void TMainForm::BkobetucallClick() {
  // What is typed goes into the form before the load. Without this copy FormToControls would put
  // older form values back over fields that the defaults do not name.
  ControlsToForm();
  LoadKobetuSettings(program_, 1);
  CBautokobetuload->setChecked(program_.options.autoLoad);
  FormToControls();
}

void TMainForm::CBautokobetuloadClick() {
  // The option is stored before the load because BkobetucallClick sets this check box from it; in
  // the other order the old value would come back.
  program_.options.autoLoad = CBautokobetuload->isChecked();
  if (program_.options.autoLoad) BkobetucallClick();
}

void TMainForm::BszeisaveClick() {
  ControlsToForm();
  Show(SaveTaxRate(program_));
}

// ---- terminal settings panel --------------------------------------------------------------------

void TMainForm::ShowTerminalPanel() {
  // Fills the panel from the running program's values. A switch becomes item 0 or 1, while
  // schoolCheck and tosyoMode are item positions themselves: schoolCheck 2 selects the item
  // beginning with "2,".
  const ZtourokuOptions& o = program_.options;
  CBautoload->setCurrentIndex(o.autoLoad ? 1 : 0);
  CBndlken->setCurrentIndex(o.ndlSearch ? 1 : 0);
  CBschool->setCurrentIndex(o.schoolCheck);
  CBsintyaku->setCurrentIndex(o.sintyaku ? 1 : 0);
  CBsintyakuN->setChecked(o.sintyaku);
  CBkobetuminyuu->setCurrentIndex(o.warnMissing ? 1 : 0);
  CBhurigana->setCurrentIndex(o.hurigana ? 1 : 0);
  CBwebdatahani->setCurrentIndex(LookupDepth(program_));
  ShowSearchRange();
  CBkobetukanhokan->setCurrentIndex(o.completeHolding ? 1 : 0);
  CBtosyoauto->setCurrentIndex(program_.tosyoMode);
  CBchuwagaki->setChecked(o.noExistingNotice);
  static const char* const modes[] = {"標準10桁モード", "標準7桁モード", "V3互換10桁モード", "V3互換6桁モード", "カスタム設定"};
  // A mode outside 0 to 4 is shown as mode 0, which keeps the index inside the five captions: 5
  // would otherwise read past the array.
  const int m = program_.layout.digitMode;
  Lbarmode->setText(QString::fromUtf8(modes[m >= 0 && m <= 4 ? m : 0]));
  Lsikibetu->setText(program_.layout.acceptedIds);
  const store::MaterialNumberLayout& n = program_.layout;
  Lketa->setText(QString::number(n.totalLength));
  Lschoolstart->setText(QString::number(n.schoolStart));
  Lschoolketa->setText(QString::number(n.schoolLength));
  Lzstart->setText(QString::number(n.collectionStart));
  Lzketa->setText(QString::number(n.collectionLength));
  Lcustom->setText(program_.customNumberText);
}

void TMainForm::N31Click() {
  // Closing goes through PtanmatucloseClick so that the format panel, which belongs to this one,
  // disappears with it.
  if (Ptanmatu->isVisible()) PtanmatucloseClick();
  else ShowMenuPanel(Ptanmatu);
}

// The menus' panels float one at a time (the terminal panel with its format panel), each inside the window;
// the index settings stand clear of the page tabs.
void TMainForm::ShowMenuPanel(QWidget* panel) {
  // Hides the terminal panel and its format panel together unless the terminal panel itself is
  // being opened. The loop below does the same for the other two. Psai is not part of this
  // exchange: N14Click opens and hides it.
  if (panel != Ptanmatu) PtanmatucloseClick();
  for (QWidget* w : {static_cast<QWidget*>(Psansyou), static_cast<QWidget*>(Pselect)})
    if (w != panel) w->hide();
  const QRect area = centralWidget()->rect();
  // Placement starts from where the panel is now, so a panel the user has dragged reopens there
  // unless the tabs or the window's edge push it away.
  QRect place(panel->pos(), panel->size());
  if (panel == Pselect)
    for (QTabWidget* pages : {PCkobetu, PCbase}) {
      // The tab bar is mapped to the central widget's coordinates, in which place is measured.
      // QRect::bottom() is the last row inside the rectangle: tabs at top 100 with height 30 end
      // at row 129, the panel moves to 138, and 8 rows stay free.
      const QRect tabs(pages->tabBar()->mapTo(centralWidget(), QPoint()), pages->tabBar()->size());
      if (place.intersects(tabs)) place.moveTop(tabs.bottom() + 9);
    }
  // The inner max keeps the upper bound from falling below 0, since std::clamp needs ordered
  // bounds. In an area 800 wide, a panel 300 wide at x 650 moves to 500; one wider than the area
  // goes to 0. This runs after the tab shift, so staying inside the window takes precedence over
  // clearing the tabs.
  place.moveLeft(std::clamp(place.x(), 0, std::max(area.width() - place.width(), 0)));
  place.moveTop(std::clamp(place.y(), 0, std::max(area.height() - place.height(), 0)));
  panel->move(place.topLeft());
  panel->show();
  // The panels float over their siblings, so without raising it the panel could open behind the
  // pages or another panel.
  panel->raise();
}

void TMainForm::PtanmatucloseClick() {
  Pbarcodeformat->hide();
  Ptanmatu->hide();
}

void TMainForm::BbarmodeClick() {
  Pbarcodeformat->setVisible(!Pbarcodeformat->isVisible());
  if (!Pbarcodeformat->isVisible()) return;
  // The value labels are created empty and get their texts in ShowTerminalPanel, so the size is
  // worked out anew at each opening.
  Pbarcodeformat->adjustSize();
  Pbarcodeformat->raise();
}

void TMainForm::BbfcloseClick() { Pbarcodeformat->hide(); }

void TMainForm::CBndlkenClick() {
  // The choice takes effect in the running program at once. The terminal file changes only when
  // BsavetanmatuClick saves it.
  program_.options.ndlSearch = CBndlken->currentIndex() == 1;
  Popac->setVisible(program_.options.ndlSearch);
  Pndluse->setVisible(program_.options.ndlSearch);
}

// This list and the check box CBsintyakuN show the same option. Each handler stores the option
// first and then sets the other control from it, so both end on the same value whichever was used.
void TMainForm::CBsintyakuClick() {
  program_.options.sintyaku = CBsintyaku->currentIndex() != 0;
  CBsintyakuN->setChecked(program_.options.sintyaku);
}

void TMainForm::CBsintyakuNClick() {
  program_.options.sintyaku = CBsintyakuN->isChecked();
  CBsintyaku->setCurrentIndex(program_.options.sintyaku ? 1 : 0);
}

void TMainForm::CBwebdatahaniClick() {
  // The depth has to be stored first, because ShowSearchRange reads it back through LookupDepth
  // and not from the list.
  program_.webSearchDepth = CBwebdatahani->currentIndex();
  ShowSearchRange();
}

void TMainForm::ShowSearchRange() {
  const int depth = LookupDepth(program_);
  // The caption is the chosen item without its leading number: "２,その他のデータを取得" gives "その他のデータを取得".
  // At that depth, 2, the loop shows sources 1 and 2 and hides source 3.
  Lndltype->setText(SearchRangeCaption(CBwebdatahani->itemText(depth)));
  // The first source is always asked; the others show from the depth that asks them.
  for (int source = 1; source < 4; ++source) {
    LrtCaption[static_cast<size_t>(source)]->setVisible(depth >= source);
    Lrt[static_cast<size_t>(source)]->setVisible(depth >= source);
  }
}

// ---- touch gestures -----------------------------------------------------------------------------

namespace {

// Right shows the next page, left the previous one, wrapping around.
void TurnPage(QTabWidget* pages, int gesture) {
  const int n = pages->count();
  // Without pages the remainder below would divide by zero.
  if (n == 0) return;
  if (gesture == ui::sgiRight) pages->setCurrentIndex((pages->currentIndex() + 1) % n);
  // Adding n - 1 instead of subtracting 1 keeps the sum from going negative. With three pages,
  // left from page 0 gives (0 + 2) % 3 = 2, and right from page 2 gives 3 % 3 = 0.
  if (gesture == ui::sgiLeft) pages->setCurrentIndex((pages->currentIndex() + n - 1) % n);
}

}  // namespace

void TMainForm::Pgesture1Gesture(int gesture) {
  // A check or a downward chevron closes the window through the ordinary close(), so the questions
  // asked at closing still apply. Other gestures go to TurnPage, which ignores all but left and
  // right.
  if (gesture == ui::sgiCheck || gesture == ui::sgiChevronDown) {
    close();
    return;
  }
  TurnPage(PCbase, gesture);
}

void TMainForm::Pgesture2Gesture(int gesture) {
  if (gesture == ui::sgiCheck || gesture == ui::sgiChevronDown) {
    close();
    return;
  }
  TurnPage(PCkobetu, gesture);
}

void TMainForm::BsavetanmatuClick() {
  // Two files are written, the system settings and then this terminal's. Both saves run before
  // either result is tested, so a failure of the first does not keep the second from being tried.
  // The failure message can therefore appear although one of the files was updated.
  const int web = SaveSystemSettingsWebOptions(program_.session, program_);
  const int rc = SaveZtourokuTerminalSettings(program_.session, program_.options);
  Show(rc == 0 && web == 0 ? QStringLiteral("設定を更新しました。") : QStringLiteral("設定の更新ができませんでした！"));
  Ptanmatu->hide();
}

// ---- web holdings ------------------------------------------------------------------------------

void TMainForm::ShowWebMode() {
  // The marks follow the mode number: 1 is N15, 2 is N16, 3 is N17 and 0 is N21. Exactly one of
  // them is checked for these values. N13 is independent of the mode and shows the confirm switch.
  const int mode = program_.webSyozouMode;
  N15->setChecked(mode == 1);
  N16->setChecked(mode == 2);
  N17->setChecked(mode == 3);
  N21->setChecked(mode == 0);
  N13->setChecked(program_.webState.confirm != 0);
  // The temporary mode button comes with the real-time mode and then stays until the program ends.
  Bwebclose->setText(SessionWebModeCaption(mode));
  Bwebclose->setVisible(mode == 1);
  Pweb->setVisible(mode == 1);
}

// The comma operator finishes SetWebSyozouMode before ShowWebMode reads the mode. These menu items
// change the running program; N19Click writes the settings file.
void TMainForm::N15Click() { SetWebSyozouMode(program_, 1), ShowWebMode(); }
void TMainForm::N16Click() { SetWebSyozouMode(program_, 2), ShowWebMode(); }
void TMainForm::N17Click() { SetWebSyozouMode(program_, 3), ShowWebMode(); }
void TMainForm::N21Click() { SetWebSyozouMode(program_, 0), ShowWebMode(); }

// ShowWebMode is deliberately not called here: it would move the menu's mark and hide this button
// as soon as the mode is no longer 1. From the real-time mode the captions run 自一括, 手一括, × and
// back to ﾘｱﾙ, so four clicks complete the round.
void TMainForm::BwebcloseClick() {
  // For this session only: the menu's marks and the stored settings stay as they are.
  SetWebSyozouMode(program_, NextSessionWebMode(program_.webSyozouMode));
  Bwebclose->setText(SessionWebModeCaption(program_.webSyozouMode));
  Pweb->setVisible(program_.webSyozouMode == 1);
}

void TMainForm::N13Click() {
  program_.webState.confirm = program_.webState.confirm ? 0 : 1;
  ShowWebMode();
}

void TMainForm::N19Click() {
  const int rc = weblookup::UpdateSchoolTxtRecords(program_.session, program_.webSyozouMode, program_.webState.confirm);
  Show(rc == 0 ? QStringLiteral("WEB設定を更新しました。") : QStringLiteral("WEB設定の更新ができませんでした！"));
}

void TMainForm::WebLevelClick(int item) {
  // The level is chosen in the form and then drawn, so what is typed must be copied in first or
  // FormToControls would overwrite it. The argument is a position in CBsyozou, not the code shown
  // there: position 1 is "10:表示".
  ControlsToForm();
  program_.form.CBsyozou.Select(item);  // 00:公開しない, 10:表示, 20:閲覧
  FormToControls();
}

void TMainForm::BwebtourokuClick() {
  CZtouroku& p = program_;
  ControlsToForm();
  // The holding is sent from the form just copied, before the registration is run. If the
  // registration stops, the return skips the page switch and the wait for a new number.
  SendWebSyozou(p, 12);
  if (Stopped(RegisterSequence(0, 12, 13))) return;
  store::SwitchEntryPage(p.form, p.state, 2);
  SetWaitingForNumber();
}

// ---- index settings, re-registration list, hand-over --------------------------------------------

void TMainForm::BuildPanels(QWidget* parent, QBoxLayout* layout) {
  Ptanmatu = Panel(parent);
  auto* pt = new QFormLayout(Ptanmatu);
  pt->addRow(new QLabel(QStringLiteral("書誌登録の環境設定"), Ptanmatu));
  // An item's position is its stored value, because ShowTerminalPanel and the click handlers work
  // with the index. Reordering the items or inserting one in the middle would change what existing
  // settings mean.
  auto combo = [this](const QStringList& items) {
    auto* c = new QComboBox(Ptanmatu);
    c->addItems(items);
    return c;
  };
  CBautoload = combo({QStringLiteral("0,ロードしない"), QStringLiteral("1,ロードする")});
  CBndlken = combo({QStringLiteral("0,検索しない"), QStringLiteral("1,検索する")});
  CBschool = combo({QStringLiteral("0,検査しない（下6桁を利用）"), QStringLiteral("1,検査しない（下5桁を利用）"),
                    QStringLiteral("2,検査する（他校を除外）")});
  CBsintyaku = combo({QStringLiteral("0,追加しない"), QStringLiteral("1,追加する")});
  CBkobetuminyuu = combo({QStringLiteral("0,警告しない"), QStringLiteral("1,警告する")});
  CBhurigana = combo({QStringLiteral("0,自動入力しない"), QStringLiteral("1,自動入力する")});
  CBwebdatahani = combo({QStringLiteral("０,基本データのみ取得"), QStringLiteral("１,内容データを取得"),
                         QStringLiteral("２,その他のデータを取得"), QStringLiteral("３,可能な全データを取得")});
  CBkobetukanhokan = combo({QStringLiteral("0,補完しない"), QStringLiteral("1,補完する")});
  CBtosyoauto = combo({QStringLiteral("0,自動取得しない"), QStringLiteral("1,著者ヨミを１桁"), QStringLiteral("2,著者ヨミを２桁"),
                       QStringLiteral("3,著者ヨミ１桁+書名ヨミ１桁"), QStringLiteral("4,著者ヨミ２桁+書名ヨミ２桁")});
  CBchuwagaki = new QCheckBox(QStringLiteral("確認表示しない"), Ptanmatu);
  // Each row's label ends with the number of its line in the terminal settings ("S" for the system settings);
  // it is named after its control ("Lautoload" for CBautoload).
  struct Row {
    const char* caption;
    const char* name;
    QWidget* control;
  };
  const Row rows[] = {{"個別館データのロード：（３１）", "Lautoload", CBautoload},
                      {"NDL検索：（３２）", "Lndlken", CBndlken},
                      {"他校検査：（３３）", "Lschool", CBschool},
                      {"新着に追加：（３４）", "Lsintyaku", CBsintyaku},
                      {"個別館未入力の警告：（３５）", "Lkobetuminyuu", CBkobetuminyuu},
                      {"フリガナ自動入力：（３６）", "Lhurigana", CBhurigana},
                      {"WEB取得のデータ範囲：（S6）", "Lwebdatahani", CBwebdatahani},
                      {"個別館データの補完：（４０）", "Lkobetukanhokan", CBkobetukanhokan},
                      {"図書記号の自動取得：（S10）", "Ltosyoauto", CBtosyoauto},
                      {"既登録の確認：（３８）", "Lchuwagaki", CBchuwagaki}};
  for (const Row& r : rows) pt->addRow(ui::NamedLabel(QString::fromUtf8(r.caption), r.name, Ptanmatu), r.control);
  Bbarmode = new QPushButton(QStringLiteral("バーコードフォーマットを表示"), Ptanmatu);
  Bsavetanmatu = new QPushButton(QStringLiteral("登録"), Ptanmatu);
  Ptanmatuclose = new QPushButton(QStringLiteral("閉じる"), Ptanmatu);
  pt->addRow(Bbarmode, Bsavetanmatu);
  pt->addRow(QString(), Ptanmatuclose);
  Ptanmatu->hide();
  layout->addWidget(Ptanmatu);
  // The number format of the system settings: its mode, the digits of the whole number, where the school
  // number and the material number lie, the custom number and the accepted identifiers.
  Pbarcodeformat = Panel(parent);
  auto* pb = new QFormLayout(Pbarcodeformat);
  Bbfclose = new QPushButton(QStringLiteral("×"), Pbarcodeformat);
  Bbfclose->setObjectName(QStringLiteral("Bbfclose"));
  pb->addRow(new QLabel(QStringLiteral("バーコードフォーマット"), Pbarcodeformat), Bbfclose);
  const struct {
    const char* caption;
    const char* name;
    // Address of the member that receives the label made in the loop. ShowTerminalPanel writes
    // through those members later, so each row has to name its own.
    QLabel** label;
  } formatRows[] = {{"形式：", "Lbarmode", &Lbarmode},
                    {"全桁数：", "Lketa", &Lketa},
                    {"学校番号の開始位置：", "Lschoolstart", &Lschoolstart},
                    {"学校番号の桁数：", "Lschoolketa", &Lschoolketa},
                    {"資料番号の開始位置：", "Lzstart", &Lzstart},
                    {"資料番号の桁数：", "Lzketa", &Lzketa},
                    {"カスタム番号：", "Lcustom", &Lcustom},
                    {"識別子：", "Lsikibetu", &Lsikibetu}};
  for (const auto& r : formatRows) {
    *r.label = new QLabel(Pbarcodeformat);
    (*r.label)->setObjectName(QLatin1String(r.name));
    pb->addRow(new QLabel(QString::fromUtf8(r.caption), Pbarcodeformat), *r.label);
  }
  Pbarcodeformat->hide();
  connect(Bbfclose, &QPushButton::clicked, this, &TMainForm::BbfcloseClick);
  layout->addWidget(Pbarcodeformat);

  Psansyou = Panel(parent);
  Psansyou->setObjectName(QStringLiteral("Psansyou"));
  auto* pr = new QFormLayout(Psansyou);
  pr->addRow(new QLabel(QStringLiteral("他の書誌を参照："), Psansyou));
  Esansyounum = new QLineEdit(Psansyou);
  Esansyounum->setObjectName(QStringLiteral("Esansyounum"));
  Esansyounum->setToolTip(QStringLiteral("参照する資料バーコードを入力（スキャン）して下さい。"));
  // The number is scanned or typed as plain keys; an active input method could catch them in its
  // composition before they reach the field.
  ui::SetImeMode(Esansyounum, ui::ImeMode::Off);
  Msansyou = new QPlainTextEdit(Psansyou);
  Msansyou->setObjectName(QStringLiteral("Msansyou"));
  Msansyou->setReadOnly(true);
  Boksansyou = new QPushButton(QStringLiteral("参照する"), Psansyou);
  Boksansyou->setObjectName(QStringLiteral("Boksansyou"));
  Bcansansyou = new QPushButton(QStringLiteral("中止"), Psansyou);
  Bcansansyou->setObjectName(QStringLiteral("Bcansansyou"));
  Bsanagain = new QPushButton(QStringLiteral("再入力"), Psansyou);
  Bsanagain->setObjectName(QStringLiteral("Bsanagain"));
  pr->addRow(QStringLiteral("登録番号:"), Esansyounum);
  pr->addRow(Msansyou);
  pr->addRow(Boksansyou, Bcansansyou);
  pr->addRow(QString(), Bsanagain);
  Boksansyou->setEnabled(false);
  Psansyou->hide();
  layout->addWidget(Psansyou);

  Pselect = Panel(parent);
  Pselect->setToolTip(QStringLiteral("インデックスを作成する書誌項目にチェックを付けて下さい。"));
  Pselect->setObjectName(QStringLiteral("Pselect"));
  auto* ps = new QGridLayout(Pselect);
  ps->addWidget(new QLabel(QStringLiteral("インデックス作成書誌項目："), Pselect), 0, 0, 1, 5);
  // The items of the standard set carry a red "*".
  const store::IndexSettings standard = store::IndexSettings::Standard();
  // One index serves the caption, the check box, the standard set and the stored switches, so
  // their order must agree. Item 12 is named "CB13" and stands in row 3, column 2. The notes begin
  // in row 5, which leaves rows 1 to 4, or 20 items, for the boxes.
  for (int i = 0; i < store::kIndexItemCount; ++i) {
    auto* box = new QCheckBox(store::IndexItemCaption(i), Pselect);
    box->setObjectName(QStringLiteral("CB%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    CBindex[static_cast<size_t>(i)] = box;
    auto* cell = new QWidget(Pselect);
    auto* h = new QHBoxLayout(cell);
    h->setContentsMargins(0, 0, 0, 0);
    auto* mark = new QLabel(standard.on[static_cast<size_t>(i)] ? QStringLiteral("*") : QString(), cell);
    mark->setStyleSheet(QStringLiteral("color: red"));
    // Items without a star get a mark of the same width, so that the check boxes line up.
    mark->setFixedWidth(10);
    h->addWidget(mark);
    h->addWidget(box);
    ps->addWidget(cell, 1 + i / 5, i % 5);
  }
  auto* star = new QLabel(QStringLiteral("*が付いた項目は標準設定です。"), Pselect);
  star->setObjectName(QStringLiteral("Lstandardnote"));
  auto* detail = new QLabel(QStringLiteral("インデックスを詳細にとると、検索対象は広がりますが、ゴミデータも多くなります。"), Pselect);
  detail->setObjectName(QStringLiteral("Ldetailnote"));
  ps->addWidget(star, 5, 0, 1, 5);
  ps->addWidget(detail, 6, 0, 1, 5);
  Bsaveindex = new QPushButton(QStringLiteral("登録"), Pselect);
  Bsaveindex->setObjectName(QStringLiteral("Bsaveindex"));
  Bsetdef = new QPushButton(QStringLiteral("標準設定に戻す"), Pselect);
  Bsetdef->setObjectName(QStringLiteral("Bsetdef"));
  Lpindexclose = new QPushButton(QStringLiteral("閉じる"), Pselect);
  Lpindexclose->setObjectName(QStringLiteral("Lpindexclose"));
  ps->addWidget(Bsaveindex, 7, 2);
  ps->addWidget(Bsetdef, 7, 3);
  ps->addWidget(Lpindexclose, 7, 4);
  Pselect->hide();
  layout->addWidget(Pselect);

  Psai = new registrationwindow::SaitourokuPanel(parent, QStringLiteral("再登録が必要な登録番号："));
  // These members are further pointers to widgets inside Psai, not new ones; they let the form's
  // handlers reach them directly.
  LBsai = Psai->LBsai;
  BsaiOK = Psai->BsaiOK;
  BsaiDEL = Psai->BsaiDEL;
  BsaiKOUSIN = Psai->BsaiKOUSIN;
  layout->addWidget(Psai);
  // The side panels move with the left mouse button.
  for (QWidget* w : {static_cast<QWidget*>(Pbarcodeformat), static_cast<QWidget*>(Ptanmatu),
                     static_cast<QWidget*>(Psansyou), static_cast<QWidget*>(Pselect), static_cast<QWidget*>(Psai)})
    ui::DragWithMouse(w);
}

void TMainForm::ShowIndexSettings() {
  for (int i = 0; i < store::kIndexItemCount; ++i)
    CBindex[static_cast<size_t>(i)]->setChecked(program_.indexSettings.on[static_cast<size_t>(i)]);
}

void TMainForm::N8Click() {
  if (Pselect->isVisible()) Pselect->hide();
  else ShowMenuPanel(Pselect);
}

void TMainForm::BsaveindexClick() {
  // 0 is the only success. -999 has its own message because another terminal is saving at that
  // moment and a later try can succeed; every other result gets the general one.
  const int rc = store::SaveIndexSettings(program_.session, program_.indexSettingsSaved, program_.indexSettings);
  if (rc != 0) {
    // Nothing was written: the panel stays open with the switches as they are.
    Show(rc == -999 ? QStringLiteral("他の端末でインデックス設定を更新中のため、保存できませんでした！")
                    : QStringLiteral("インデックス設定を保存できませんでした！"));
    return;
  }
  Show(QStringLiteral("更新しました。"));
  Pselect->hide();
}

void TMainForm::BsetdefClick() {
  // Changes only the settings in memory and the boxes. The stored settings stay until Bsaveindex
  // is pressed.
  program_.indexSettings = store::IndexSettings::Standard();
  ShowIndexSettings();
}

void TMainForm::LpindexcloseClick() {
  Pbarcodeformat->hide();
  Pselect->hide();
}

void TMainForm::N14Click() {
  if (Psai->isVisible()) {
    Psai->hide();
    return;
  }
  // Open is told whether an entry is open, since Psyosi is enabled only then, and returns the
  // reason when it refuses, such as no data to register again. An empty text means the panel was
  // shown.
  const QString refusal = Psai->Open(Psyosi->isEnabled());
  if (!refusal.isEmpty()) Show(refusal);
}

void TMainForm::LBsaiClick() { Psai->LineClicked(); }

void TMainForm::BsaiOKClick() {
  store::SaitourokuChoice chosen;
  // A negative result is an invalid line and is reported; 0 ends quietly. With a positive result
  // the line's number goes into Eznum and runs through BznumenterClick like a typed one, so the
  // usual checks and the edit lock apply. Eznum must be enabled and filled before that call.
  const int taken = Psai->TakeChosenLine(program_.session, chosen);
  if (taken < 0) Show(store::kSaitourokuLineInvalidText);
  if (taken <= 0) return;
  BsaiKOUSIN->setEnabled(false);
  Psai->hide();
  Eznum->setEnabled(true);
  Eznum->setText(chosen.number);
  // A line without a lookup code leaves the lookup field as it is.
  if (!chosen.lookupCode.isEmpty()) Ejan->setText(chosen.lookupCode);
  Eznum->setFocus();
  BznumenterClick();
}

void TMainForm::BsaiDELClick() { Psai->DeleteChosenLine(); }

void TMainForm::BsaiKOUSINClick() {
  // Stores the list as it now stands in the panel. A negative result is a failure, but the button
  // goes off and the panel closes either way.
  Show(store::SaveSaitourokuList(program_.session, Psai->list) < 0 ? QStringLiteral("更新できませんでした。")
                                                                 : QStringLiteral("更新しました。"));
  BsaiKOUSIN->setEnabled(false);
  Psai->hide();
}

// Ends this program in favour of another one. The serial number appears in the log behind the
// program number: 29 is logged as 101029. The launch record and the edit lock are given up before
// the start, so the other program does not meet them.
void TMainForm::HandOver(int serial, const QString& message, const QString& program, const QString& argument) {
  CZtouroku& p = program_;
  p.Log(1, serial, message, QString());
  frame::UpdateKidouRecord(p.session, p.session.terminalNumber, 101, 0, QString());
  ReleaseEditLock(p);
  if (platform::StartProgram(program, argument, platform::StartKind::InPlace) < 0) {
    // Nothing took this program's place: it goes on, and is in the launch record again.
    frame::UpdateKidouRecord(p.session, p.session.terminalNumber, 101, 1, windowTitle());
    Show(program + QStringLiteral(".exe を起動できませんでした！"));
    return;
  }
  // From here the other program has started. The unsaved mark is cleared and the two flags are set
  // before close(), so that closing does not ask about the entry. The place in hand is returned
  // only now, because after a failed start the window stays open and may still need it.
  p.unsavedEntry = false;
  store::GiveBackPlace(p.session, p.placeInHand);
  closing_ = true;
  ended_ = true;
  close();
}

void TMainForm::N22Click() { HandOver(29, QStringLiteral("インデックス再構築コール"), QStringLiteral("lx4mkindex"), QStringLiteral("101")); }

void TMainForm::N24Click() { HandOver(30, QStringLiteral("一括書誌修正コール"), QStringLiteral("lx4ikkatusyosi"), QString()); }

// ---- duplicate copies ----------------------------------------------------------------------------

void TMainForm::CBhukurefClick() {
  ControlsToForm();
  QStringList added;
  QString message;
  // The chosen row and its text are read before HukurefChoice and the redraw can affect the
  // controls.
  const int item = CBhukuref->currentIndex();
  const int rc = HukurefChoice(program_, item, CBhukuref->currentText(), &added, &message);
  FormToControls();
  if (!message.isEmpty()) Show(message);
  if (rc != 0) return;
  // A new group brings a row of its own: after the first group is founded the list holds the
  // new-group row and group 1. The selection is then dropped, and the copy number gets the focus
  // to be confirmed with Enter.
  CBhukuref->addItems(added);
  if (!added.isEmpty()) CBhukuref->setCurrentIndex(-1);
  edit(QStringLiteral("Ehukuhon"))->setFocus();
}

void TMainForm::EhukuhonKeyPress() {
  ControlsToForm();
  QString message;
  const bool loaded = HukuhonEnter(program_, &message);
  FormToControls();
  // When the group cannot be loaded, for example because its file does not exist, the focus stays
  // in the copy number for another try.
  if (!loaded) {
    Show(message);
    return;
  }
  edit(QStringLiteral("Etuika"))->setFocus();
}

void TMainForm::BdelhukuhonClick() {
  ControlsToForm();
  const QStringList messages = RemoveHukuhon(program_);
  FormToControls();
  CBhukuref->setCurrentIndex(-1);
  // The form is redrawn and the selection cleared before the messages, so the screen behind them
  // already shows the result.
  for (const QString& m : messages) Show(m);
}

}  // namespace lx::ztouroku
