// The main window's settings panel (the batch items of the terminal settings) and its index panel.
#include <QGridLayout>
#include <QVBoxLayout>

#include "FormParts.h"
#include "U_ikkatu.h"
#include "store/registration/IndexSettings.h"
#include "ui/MessageBox.h"

namespace lx::ikkatu {

// Builds the batch-settings and index panels, moves values between their controls and the
// program's settings, and saves them. For the batch items, program_.terminal is the shared state:
// ShowSwitches copies it to the controls, and ReadSwitches copies the controls back and derives
// the editor's switches from it. A change therefore takes effect in memory at once, while
// BsaveTanClick also stores it. The index boxes work differently, holding their state themselves
// until BsaveindexClick collects them. Both panels open through ShowMenuPanel, which hides the
// other menu panels first.
void TMainForm::BuildSettingsPanel(QWidget* parent) {
  Pikkatu = NamedPanel("Pikkatu", parent);
  auto* g = new QGridLayout(Pikkatu);
  int row = 0;
  g->addWidget(new QLabel(QStringLiteral("書誌一括修正の環境設定"), Pikkatu), row++, 0, 1, 2);
  auto* note = new QLabel(QStringLiteral("このパネルの設定は、[修正する書誌の設定]よりも前に行って下さい。既に設定した修正書誌には適用されません。"), Pikkatu);
  note->setWordWrap(true);
  g->addWidget(note, row++, 0, 1, 2);
  CBautoexe = NamedCheck(QStringLiteral("書誌データを表示しないで連続処理する（56）"), "CBautoexe", Pikkatu);
  g->addWidget(CBautoexe, row++, 0, 1, 2);
  LsaikeisanRen = NamedLabel(QStringLiteral("自動再計算が指定されています。連続処理する場合は、購入価格の自動再計算は推奨できません。個別にデータを表示させて修正する事を推奨します。"),
                             "LsaikeisanRen", Pikkatu);
  LsaikeisanRen->setWordWrap(true);
  LsaikeisanRen->setStyleSheet(QStringLiteral("color:red;"));
  LsaikeisanRen->hide();
  g->addWidget(LsaikeisanRen, row++, 0, 1, 2);
  CBnoother = NamedCheck(QStringLiteral("以下の設定全てを無視する（50）"), "CBnoother", Pikkatu);
  g->addWidget(CBnoother, row++, 0, 1, 2);
  // Captures row by reference: the caption is placed at row and the box at row++, so both share
  // one grid line and the next call starts below. The order of the calls is thus the order on
  // screen.
  auto choice = [&](const QString& caption, const char* name, const QStringList& items) {
    auto* c = NamedChoice(items, name, Pikkatu, false);
    c->setCurrentIndex(0);
    g->addWidget(new QLabel(caption, Pikkatu), row, 0);
    g->addWidget(c, row++, 1);
    return c;
  };
  CBkoumokuCode = choice(QStringLiteral("コード情報の処理： （51）"), "CBkoumokuCode",
                         {QStringLiteral("0,元のまま"), QStringLiteral("1,コードから再取得")});
  CBkihonsyosi = choice(QStringLiteral("基本書誌：             （52）"), "CBkihonsyosi",
                        {QStringLiteral("0,再構成しない"), QStringLiteral("1,再構成する（再記録）")});
  CBsiryouhokan = choice(QStringLiteral("資料種別補完：     （53）"), "CBsiryouhokan",
                         {QStringLiteral("0,補完しない"), QStringLiteral("1,未入力は図書資料に")});
  CBusyubetuhokan = choice(QStringLiteral("受入種別補完：     （54）"), "CBusyubetuhokan",
                           {QStringLiteral("0,補完しない"), QStringLiteral("1,未入力は購入に")});
  g->addWidget(new QLabel(QStringLiteral("分類番号の置換：　（55）"), Pikkatu), row, 0);
  auto* flags = new QHBoxLayout;
  CBibunE = NamedCheck(QStringLiteral("Ｅ→726"), "CBibunE", Pikkatu);
  CBibunC = NamedCheck(QStringLiteral("Ｃ→779.8"), "CBibunC", Pikkatu);
  flags->addWidget(CBibunE);
  flags->addWidget(CBibunC);
  g->addLayout(flags, row++, 1);
  g->addWidget(new QLabel(QStringLiteral("ファイルを指定して修正する場合は、常に一括処理され、ここでの設定は無視されます。"), Pikkatu), row++, 0, 1, 2);
  BsaveTan = NamedButton(QStringLiteral("登録"), "BsaveTan", Pikkatu);
  Lpiclose = NamedLink(QStringLiteral("閉じる"), "Lpiclose", Pikkatu);
  g->addWidget(BsaveTan, row, 0);
  g->addWidget(Lpiclose, row, 1, Qt::AlignRight);
  Pikkatu->resize(560, 380);

  // Connected to clicked, which setChecked does not emit, so ShowSwitches can set these boxes
  // without running ReadSwitches.
  for (QCheckBox* b : {CBnoother, CBibunE, CBibunC}) connect(b, &QCheckBox::clicked, this, &TMainForm::ReadSwitches);
  connect(CBautoexe, &QCheckBox::clicked, this, &TMainForm::CBautoexeClick);
  // currentIndexChanged also fires when code changes the index, which is why ShowSwitches blocks
  // these four boxes.
  for (QComboBox* c : {CBkoumokuCode, CBkihonsyosi, CBsiryouhokan, CBusyubetuhokan})
    connect(c, &QComboBox::currentIndexChanged, this, &TMainForm::ReadSwitches);
  connect(BsaveTan, &QPushButton::clicked, this, &TMainForm::BsaveTanClick);
  // Closing only hides the panel; changes already taken by ReadSwitches stay in force for this
  // run.
  connect(Lpiclose, &ui::ClickLabel::clicked, Pikkatu, &QWidget::hide);
}

void TMainForm::BuildIndexPanel(QWidget* parent) {
  Pselect = NamedPanel("Pselect", parent);
  auto* g = new QGridLayout(Pselect);
  g->addWidget(new QLabel(QStringLiteral("インデックス作成書誌項目："), Pselect), 0, 0, 1, 4);
  for (int i = 0; i < 20; ++i) {
    // Adding 101 and dropping the first digit gives two-digit names: i = 0 makes "101" and then
    // "CB01", i = 19 makes "120" and then "CB20".
    const QByteArray name = "CB" + QByteArray::number(i + 101).mid(1);
    CBindex[i] = NamedCheck(store::IndexItemCaption(i), name.constData(), Pselect);
    // Four boxes to a line: i = 19 lands in row 5, column 3, above the buttons in row 7.
    g->addWidget(CBindex[i], 1 + i / 4, i % 4);
  }
  Bsetdef = NamedButton(QStringLiteral("標準設定に戻す"), "Bsetdef", Pselect);
  Bsaveindex = NamedButton(QStringLiteral("登録"), "Bsaveindex", Pselect);
  Lpindexclose = NamedLink(QStringLiteral("閉じる"), "Lpindexclose", Pselect);
  g->addWidget(Bsetdef, 7, 0);
  g->addWidget(Bsaveindex, 7, 1);
  g->addWidget(Lpindexclose, 7, 3);
  Pselect->resize(420, 260);
  // Must come after the loop, since it sets all twenty boxes.
  BsetdefClick();
  connect(Bsetdef, &QPushButton::clicked, this, &TMainForm::BsetdefClick);
  connect(Bsaveindex, &QPushButton::clicked, this, &TMainForm::BsaveindexClick);
  connect(Lpindexclose, &ui::ClickLabel::clicked, Pselect, &QWidget::hide);
}

void TMainForm::N31Click() {
  if (Pikkatu->isVisible()) {
    Pikkatu->hide();
    return;
  }
  // It stands over the list where the file panel does: the two are kept apart, as the file panel's menu keeps it.
  Ptextfile->hide();
  ShowMenuPanel(Pikkatu);
}

void TMainForm::N8Click() {
  ShowMenuPanel(Pselect);
  ShowBesideList(Pselect);
}

// The menus' panels (terminal settings, index settings, records to change) are shown one at a time.
void TMainForm::ShowMenuPanel(QWidget* panel) {
  // The casts give the braced list one element type, which its deduction requires.
  for (QWidget* w : {static_cast<QWidget*>(Pikkatu), static_cast<QWidget*>(Pselect), static_cast<QWidget*>(Pkobetukan)})
    if (w != panel) w->hide();
  panel->show();
  panel->raise();
}

void TMainForm::ShowSwitches() {
  const IkkatuTerminal& t = program_.terminal;
  // Without the blockers, the first index that changes would run ReadSwitches and overwrite t from
  // controls not yet updated. With kihonsyosi52 at 1 and its box still at 0, a change of
  // CBkoumokuCode would reset kihonsyosi52 to 0 before it is shown.
  const QSignalBlocker b1(CBkoumokuCode), b2(CBkihonsyosi), b3(CBsiryouhokan), b4(CBusyubetuhokan);
  CBnoother->setChecked(t.noOther50);
  CBkoumokuCode->setCurrentIndex(t.koumokuCode51 ? 1 : 0);
  CBkihonsyosi->setCurrentIndex(t.kihonsyosi52 ? 1 : 0);
  CBsiryouhokan->setCurrentIndex(t.siryouHokan53 ? 1 : 0);
  CBusyubetuhokan->setCurrentIndex(t.usyubetuHokan54 ? 1 : 0);
  CBibunE->setChecked(t.ibunE55);
  CBibunC->setChecked(t.ibunC55);
  CBautoexe->setChecked(t.autoexe56);
}

void TMainForm::ReadSwitches() {
  IkkatuTerminal& t = program_.terminal;
  t.noOther50 = CBnoother->isChecked();
  // Index 0 and the "no selection" index -1 both give 0.
  t.koumokuCode51 = CBkoumokuCode->currentIndex() > 0 ? 1 : 0;
  t.kihonsyosi52 = CBkihonsyosi->currentIndex() > 0 ? 1 : 0;
  t.siryouHokan53 = CBsiryouhokan->currentIndex() > 0 ? 1 : 0;
  t.usyubetuHokan54 = CBusyubetuhokan->currentIndex() > 0 ? 1 : 0;
  t.ibunE55 = CBibunE->isChecked();
  t.ibunC55 = CBibunC->isChecked();
  t.autoexe56 = CBautoexe->isChecked();
  // Must follow the assignments above, as the switches are computed from t.
  program_.editor.switches = SwitchesOf(t);
}

void TMainForm::BsaveTanClick() {
  ReadSwitches();
  QString message;
  const int rc = SaveIkkatuTerminalSettings(program_.session, program_.terminal, &message);
  if (!message.isEmpty()) ui::ShowMessage(this, message);
  ui::ShowMessage(this, rc == 0 ? QStringLiteral("端末設定を更新しました。") : QStringLiteral("端末設定の更新ができませんでした！"));
  // The panel closes after a failed save too; the values read above remain in program_.terminal.
  Pikkatu->hide();
}

// Changes only the boxes; nothing is stored until BsaveindexClick. Index i means the same item
// here, in the captions and in the saved set.
void TMainForm::BsetdefClick() {
  const store::IndexSettings standard = store::IndexSettings::Standard();
  for (int i = 0; i < 20; ++i) CBindex[i]->setChecked(standard.on[i]);
}

void TMainForm::BsaveindexClick() {
  store::IndexSettings s;
  for (int i = 0; i < 20; ++i) s.on[i] = CBindex[i]->isChecked();
  // The panel's boxes are the whole set: every switch that differs from the file takes the box's state.
  store::IndexSettings file = store::IndexSettings::Standard();
  // Read at the moment of saving, so the boxes are compared with the file as it is now.
  store::ReadIndexSettings(file);
  store::SaveIndexSettings(program_.session, file, s);
  ui::ShowMessage(this, QStringLiteral("更新しました。"));
  Pselect->hide();
}

}  // namespace lx::ikkatu
