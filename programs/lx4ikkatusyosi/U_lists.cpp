// The main window's target list and its number panel.
#include <QGridLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include "FormParts.h"
#include "U_ikkatu.h"
#include "U_kobetu.h"
#include "platform/ChosenFile.h"
#include "platform/SettingsText.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

namespace lx::ikkatu {

// Builds two sibling panels under the same parent: the number entry itself and the note on the
// number file's format. It also wires their buttons and links. The panels are not put into a
// layout here, so each gets its size from resize().
void TMainForm::BuildNumberPanel(QWidget* parent) {
  PznumSet = NamedPanel("PznumSet", parent);
  auto* g = new QGridLayout(PznumSet);
  g->addWidget(new QLabel(QStringLiteral("一括修正対象資料選択："), PznumSet), 0, 0, 1, 3);
  auto* help = new QLabel(QStringLiteral("個別の資料を修正する場合は、開始番号欄に、繰り返し登録番号を入力して下さい。連続した登録番号の資料を修正する場合は、開始番号と終了番号を、範囲で指定してから＜範囲追加＞ボタンをクリックして下さい。"), PznumSet);
  help->setWordWrap(true);
  g->addWidget(help, 1, 0, 1, 3);
  Estznum = NamedEdit("Estznum", PznumSet);
  Eedznum = NamedEdit("Eedznum", PznumSet);
  Lstznum = NamedLabel(QString(), "Lstznum", PznumSet);
  BrenzokuAdd = NamedButton(QStringLiteral("範囲追加"), "BrenzokuAdd", PznumSet);
  // The range button starts disabled. EedznumEnter turns it on once a start and an end number are
  // both there, and BrenzokuAddClick turns it off again.
  BrenzokuAdd->setEnabled(false);
  Bnumfile = NamedButton(QStringLiteral("番号一覧ファイルを利用"), "Bnumfile", PznumSet);
  Lnumfileformat = NamedLink(QStringLiteral("ファイルのデータ形式"), "Lnumfileformat", PznumSet);
  LopenPkobetukan = NamedLink(QStringLiteral("修正書誌データ設定パネルを表示"), "LopenPkobetukan", PznumSet);
  LclosePznum = NamedLink(QStringLiteral("閉じる"), "LclosePznum", PznumSet);
  g->addWidget(new QLabel(QStringLiteral("（開始番号）"), PznumSet), 2, 0);
  g->addWidget(Estznum, 2, 1);
  g->addWidget(Lstznum, 2, 2);
  g->addWidget(new QLabel(QStringLiteral("終了番号："), PznumSet), 3, 0);
  g->addWidget(Eedznum, 3, 1);
  g->addWidget(BrenzokuAdd, 3, 2);
  g->addWidget(Bnumfile, 4, 1);
  g->addWidget(Lnumfileformat, 4, 2);
  g->addWidget(LopenPkobetukan, 5, 0, 1, 2);
  g->addWidget(LclosePznum, 5, 2);
  PznumSet->resize(420, 230);

  Pnumfilefmt = NamedPanel("Pnumfilefmt", parent);
  auto* v = new QVBoxLayout(Pnumfilefmt);
  v->addWidget(new QLabel(QStringLiteral("番号データの形式"), Pnumfilefmt));
  auto* t = new QLabel(QStringLiteral("資料番号のみか資料番号を含む「コンマ区切りデータ」が利用できます。資料番号以外のデータを含む場合は、必ず資料番号を先頭に配置して下さい。"), Pnumfilefmt);
  t->setWordWrap(true);
  v->addWidget(t);
  v->addWidget(new QLabel(QStringLiteral("例１：　1\n　　　　2\n例２：　1,他項目,他項目\n　　　　2,他項目,他項目"), Pnumfilefmt));
  Lpnumfile = NamedLink(QStringLiteral("閉じる"), "Lpnumfile", Pnumfilefmt);
  v->addWidget(Lpnumfile);
  Pnumfilefmt->resize(420, 200);

  // The two number fields act on the Return key only; typing or leaving the field does nothing by
  // itself.
  connect(Estznum, &QLineEdit::returnPressed, this, &TMainForm::EstznumEnter);
  connect(Eedznum, &QLineEdit::returnPressed, this, &TMainForm::EedznumEnter);
  connect(BrenzokuAdd, &QPushButton::clicked, this, &TMainForm::BrenzokuAddClick);
  connect(Bnumfile, &QPushButton::clicked, this, &TMainForm::BnumfileClick);
  // The format note stands in the number panel's place while it is read; closing it gives the panel back.
  connect(Lnumfileformat, &ui::ClickLabel::clicked, this, [this] { ShowBesideList(Pnumfilefmt); });
  connect(Lpnumfile, &ui::ClickLabel::clicked, this, [this] { ShowBesideList(PznumSet); });
  connect(LopenPkobetukan, &ui::ClickLabel::clicked, this, [this] {
    ShowMenuPanel(Pkobetukan);
    Lsetumei->setText(QStringLiteral("一括修正する個別館データを指定して下さい。"));
  });
  connect(LclosePznum, &ui::ClickLabel::clicked, this, [this] {
    PznumSet->hide();
    Lsetumei->clear();
  });
}

// Works as a toggle: a visible number panel is closed, otherwise it is shown beside the list.
// Ptextfile is hidden in both cases.
void TMainForm::N3Click() {
  Ptextfile->hide();
  if (PznumSet->isVisible()) {
    PznumSet->hide();
    return;
  }
  ShowBesideList(PznumSet);
  Lsetumei->setText(QStringLiteral("一括修正する資料を指定して下さい。"));
}

// Rebuilds the whole list from program_.targets, one item per entry in the same order.
// CLBznumClick and CLBznumClickCheck rely on that order, because they use the row as the entry
// index.
void TMainForm::ShowTargets() {
  // Each item is already in the list when its flags and check state are set, so these calls raise
  // the list's item signal. filling_ marks such changes as the program's own, not the user's.
  filling_ = true;
  CLBznum->clear();
  for (const TargetEntry& e : program_.targets.entries()) {
    auto* item = new QListWidgetItem(e.text, CLBznum);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(e.ticked ? Qt::Checked : Qt::Unchecked);
  }
  filling_ = false;
}

// Both numbers come from program_.targets and not from the list widget, so they do not depend on
// the items having been rebuilt first.
void TMainForm::RefreshTargetCounts() {
  LdataN->setText(QStringLiteral("データ数：") + QString::number(program_.targets.size()));
  LsyuuseiN->setText(QStringLiteral("選択数：") + QString::number(program_.targets.tickedCount()));
}

void TMainForm::EstznumEnter() {
  // The remainder keeps the last six digits: 1234567 becomes 234567, and 1000000 becomes 0, which
  // counts as no number below.
  const int n = NumberValue(Estznum->text()) % 1000000;
  QString message;
  const QString six = program_.targets.AddNumber(n, &message);
  if (!message.isEmpty()) ui::ShowMessage(this, message);
  if (n > 0 && !six.isEmpty()) {
    // The accepted number stays in Lstznum as the start of a possible range, since the entry field
    // is emptied at the end for the next number.
    Lstznum->setText(six);
    ShowTargets();
  }
  if (n > 0) RefreshTargetCounts();
  Estznum->clear();
}

// Adds nothing to the targets; it only checks that a range can be formed. The end number stays in
// its field, where BrenzokuAddClick reads it again.
void TMainForm::EedznumEnter() {
  const int m = NumberValue(Eedznum->text()) % 1000000;
  if (m <= 0) {
    Eedznum->clear();
    return;
  }
  // The start must have been accepted by EstznumEnter first; text merely typed into Estznum does
  // not count.
  if (!Lstznum->text().isEmpty()) {
    BrenzokuAdd->setEnabled(true);
    return;
  }
  ui::ShowMessage(this, QStringLiteral("開始番号を入力して下さい。"));
  Estznum->setFocus();
}

void TMainForm::BrenzokuAddClick() {
  QString message;
  // The start is taken from the label, already cut to six digits, while the end is cut here
  // because the field holds the raw input.
  if (!program_.targets.AddRange(NumberValue(Lstznum->text()), NumberValue(Eedznum->text()) % 1000000, &message))
    ui::ShowMessage(this, message);
  ShowTargets();
  RefreshTargetCounts();
  // The reset also runs after a refused range, so a new range needs both numbers entered again.
  BrenzokuAdd->setEnabled(false);
  Lstznum->clear();
  Estznum->clear();
  Eedznum->clear();
  Estznum->setFocus();
}

void TMainForm::BnumfileClick() {
  ui::FileDialogOptions o;
  o.filter = QStringLiteral("テキストファイル|*.txt|CSVファイル|*.csv|全てのファイル|*.*");
  // A name that does not exist can come back from the dialog; the load below then fails and
  // reports it.
  o.mustExist = false;
  const ui::FileChoice c = ui::OpenFileDialog(this, o);
  if (!c.ok) return;
  QStringList lines;
  if (const int read = platform::LoadChosenTextFile(c.path, lines); read != 0) {
    // Only -2 means the file is too large; every other nonzero result is reported as a file not
    // found.
    ui::ShowMessage(this, read == -2 ? platform::kChosenFileTooLargeText : QStringLiteral("指定したファイルを見つかりません！"));
    return;
  }
  QString message;
  const int rc = program_.targets.AddNumberListLines(lines, &message);
  // -2 reports that there is no number list, and -3 shows the text that AddNumberListLines
  // supplied. The list is redrawn whatever the result.
  if (rc == -2) ui::ShowMessage(this, QStringLiteral("番号リストがありません！"));
  else if (rc == -3) ui::ShowMessage(this, message);
  ShowTargets();
}

// The entries hold the ticks that count. ClickCheck runs first, then its result is copied back
// onto the items, so a box can end up different from what the user just clicked.
void TMainForm::CLBznumClickCheck() {
  program_.targets.ClickCheck();
  // The ticks only: the items stay (this runs inside the list's own item signal).
  filling_ = true;
  // The loop stops at the shorter of the two lists, and only items whose state differs are
  // written.
  for (int i = 0; i < CLBznum->count() && i < program_.targets.size(); ++i) {
    const Qt::CheckState want = program_.targets.entries().at(i).ticked ? Qt::Checked : Qt::Unchecked;
    if (CLBznum->item(i)->checkState() != want) CLBznum->item(i)->setCheckState(want);
  }
  filling_ = false;
  LsyuuseiN->setText(QStringLiteral("選択数：") + QString::number(program_.targets.tickedCount()));
}

void TMainForm::LselallClick() {
  program_.targets.SelectAll();
  ShowTargets();
}

void TMainForm::LcanallClick() {
  program_.targets.CancelAll();
  ShowTargets();
}

void TMainForm::LdelSelClick() {
  program_.targets.DeleteTicked();
  ShowTargets();
}

// Loads the clicked entry into the shared correction editor and shows it in the dialog's controls.
// A row of -1 or one past the entries is ignored.
void TMainForm::CLBznumClick(int row) {
  if (row < 0 || row >= program_.targets.size()) return;
  ReadFixedValues();
  // The detail button stays off until the load has succeeded, because each failure below returns
  // before the line that enables it.
  BkobetuH->setEnabled(false);
  correction::CorrectionEditor& e = program_.editor;
  // The entry's text can carry a mark, so it is removed before the text is read as a number.
  const QString number = CorrectionTargets::Unmarked(program_.targets.entries().at(row).text);
  Eznum->setText(number);
  const int n = NumberValue(number);
  int code = 0;
  // A number of zero or below never reaches the load and is treated as an unreadable entry.
  const int rc = n > 0 ? correction::LoadCorrectionMaterial(e, n, false, &code) : correction::kCorrectionEntryUnreadable;
  // Runs before the result is checked, so the dialog's controls follow the editor after a failed
  // load too.
  KobetuDialog->ShowEditor();
  switch (rc) {
    case correction::kCorrectionLoaded: break;
    case correction::kCorrectionEntryUnreadable: ui::ShowMessage(this, QStringLiteral("蔵書エントリーが不正です！")); return;
    case correction::kCorrectionNoRecords: ui::ShowMessage(this, QStringLiteral("この番号は未登録です！")); return;
    default: ui::ShowMessage(this, QStringLiteral("個別館書誌データが読み出せません！")); return;
  }
  EbookN->setText(e.form.EbookN);
  BkobetuH->setEnabled(true);
}

// Opens the dialog on the material that CLBznumClick loaded, without blocking the main window. The
// button then stays off until another row loads successfully.
void TMainForm::BkobetuHClick() {
  KobetuDialog->ShowLoaded();
  BkobetuH->setEnabled(false);
}

}  // namespace lx::ikkatu
