// The main window's first three steps: reasons and date, materials, the planned-discard file.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "HaikiEngine.h"
#include "HaikiFiles.h"
#include "U_zhaiki.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "ui/MessageBox.h"

namespace lx::zhaiki {

namespace {
// Rows come out in display order. LBsiryou is a sorted list, so its copies hold equal entries side
// by side, which RemoveAdjacentDuplicates depends on.
QStringList ItemTexts(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}
// The combos are editable, so the index can stay on the last pick while the text is changed by
// hand. The index counts only while the text still equals that item: pick item 2, type one more
// letter, and the result is -1.
int ChosenIndex(const QComboBox* c) {
  const int i = c->currentIndex();
  return i >= 0 && c->currentText() == c->itemText(i) ? i : -1;
}
}  // namespace

QStringList TMainForm::executionEntries() const { return ItemTexts(LBselsiryou); }
QStringList TMainForm::chosenEntries() const { return ItemTexts(LBsiryou); }
int TMainForm::ReasonIndex() const { return ChosenIndex(CBhaikiriyuu); }
int TMainForm::ProcessIndex() const { return ChosenIndex(CBhaikisyori); }
// An empty box gives kReasonPrompt, the same text Choices shows as the placeholder, so the prompt
// is what goes into the header.
QString TMainForm::ReasonText() const {
  return CBhaikiriyuu->currentText().isEmpty() ? kReasonPrompt : CBhaikiriyuu->currentText();
}
QString TMainForm::ProcessText() const {
  return CBhaikisyori->currentText().isEmpty() ? kProcessPrompt : CBhaikisyori->currentText();
}

// A reason or process typed by hand has index -1, and its text carries it. LoadYotei reads the
// pair back by the same rule.
YoteiHeader TMainForm::CurrentHeader() const {
  YoteiHeader h;
  h.reasonIndex = ReasonIndex();
  h.reasonText = ReasonText();
  h.processIndex = ProcessIndex();
  h.processText = ProcessText();
  h.date = Ehaikidate->text();
  return h;
}

// One listing fills both the list of step 3 and that of the file panel. Clearing them drops any
// selected row.
void TMainForm::ListFiles() {
  const QStringList names = ListHaikiYoteiFiles();
  LBhaikifile->clear();
  LBfileitiran->clear();
  LBhaikifile->addItems(names);
  LBfileitiran->addItems(names);
}

void TMainForm::PriyuuClick() {
  Psetumei->hide();
  UpdateRiyuuPanel();
}

void TMainForm::PsiryouClick() {
  Psetumei->hide();
  UpdateSiryouPanel();
}

// Works as a toggle: a closed bar opens and takes the focus, an open one writes its summary into
// the head and closes. The caption starts from its fixed prefix each time, so repeated closing
// does not pile up text.
void TMainForm::UpdateRiyuuPanel() {
  if (!Priyuu.open) {
    Priyuu.SetOpen(true);
    CBhaikiriyuu->setFocus();
    return;
  }
  QString caption = QStringLiteral("廃棄理由と期日：");
  // Typed text gives index -1 and is left out of the summary; picked entries show as
  // reason/process/date.
  if (ReasonIndex() >= 0) caption += CBhaikiriyuu->currentText() + QLatin1Char('/');
  if (ProcessIndex() >= 0) caption += CBhaikisyori->currentText() + QLatin1Char('/');
  if (!Ehaikidate->text().isEmpty()) caption += Ehaikidate->text();
  Priyuu.head->setText(caption);
  Priyuu.SetOpen(false);
}

void TMainForm::UpdateSiryouPanel() {
  if (!Psiryou.open) {
    Psiryou.SetOpen(true);
    Estznum->setFocus();
    return;
  }
  // With 12 entries the head ends in the number 12; an empty list shows the plain caption.
  Psiryou.head->setText(LBsiryou->count() == 0
                            ? QStringLiteral("廃棄資料一覧")
                            : QStringLiteral("廃棄資料一覧：　廃棄資料数　") + QString::number(LBsiryou->count()));
  Psiryou.SetOpen(false);
}

void TMainForm::UpdateFilePanel() {
  if (!Pfile.open) {
    Pfile.SetOpen(true);
    CBhaikiriyuu->setFocus();
    return;
  }
  const QString prefix = QStringLiteral("廃棄予定ファイル作成･読込･更新");
  // Closing the bar also settles chosenFile_: the name in the field wins, then the selected row,
  // and with neither the earlier choice stays.
  if (!Ehaikifile->text().isEmpty()) {
    SetChosenFile(YoteiFileName(Ehaikifile->text()));
    Pfile.head->setText(prefix + QStringLiteral("：") + chosenFile_);
  } else if (LBhaikifile->currentItem() && LBhaikifile->currentItem()->isSelected()) {
    // A current row can remain after its selection is gone, hence the test of both.
    SetChosenFile(LBhaikifile->currentItem()->text());
    Pfile.head->setText(prefix + QStringLiteral("：") + chosenFile_);
  } else {
    Pfile.head->setText(prefix);
  }
  Pfile.SetOpen(false);
}

void TMainForm::SetChosenFile(const QString& name) { chosenFile_ = name; }

void TMainForm::BtodayClick() { Ehaikidate->setText(program_.today.dateText); }

// Both indices must be 0 or more, so a reason typed by hand is turned down here like an empty one.
// The date is tested only for being non-empty.
void TMainForm::BriyuuOKClick() {
  if (ReasonIndex() < 0 || ProcessIndex() < 0 || Ehaikidate->text().isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("廃棄情報を入力して下さい！"));
    return;
  }
  // Two toggles in a row: step 1, being open, closes, and a closed step 2 opens.
  UpdateRiyuuPanel();
  UpdateSiryouPanel();
}

void TMainForm::AddChosen(const QString& text) { LBsiryou->addItem(text); }

// Runs on Return. The start is reset first, so rejected input leaves rangeStart_ at 0, which
// BhaniClick reads as "not set". A good number joins the list at once and also serves as the start
// of a range. An empty field is looked up as number 0.
void TMainForm::EstznumKeyPress() {
  Ltitle->clear();
  rangeStart_ = 0;
  int n = 0;
  if (!Estznum->text().isEmpty()) {
    n = ScannedMaterialNumber(Estznum->text());
    if (n < 0) {
      ui::ShowMessage(this, QStringLiteral("登録番号は数字で入力して下さい！"));
      Estznum->clear();
      return;
    }
    Estznum->setText(QString::number(n));
    rangeStart_ = n;
    // The label keeps the start number in sight, because the field itself is emptied below for the
    // next entry.
    Lstznum->setText(QString::number(n));
  }
  DiscardItem item;
  const int rc = LookupDiscardItem(n, item);
  // The state is tested before rc, so a destroyed item gets its own message whatever the lookup
  // returned.
  if (item.state == store::kStateDestroyed) {
    ui::ShowMessage(this, QStringLiteral("廃棄された資料です！"));
    rangeStart_ = 0;
  } else if (rc != 0) {
    ui::ShowMessage(this, QStringLiteral("不正な資料です！"));
    rangeStart_ = 0;
  } else {
    Ltitle->setText(item.title);
    AddChosen(MaterialText(n));
    if (!Eedznum->text().isEmpty()) Bhani->setEnabled(true);
  }
  Estznum->clear();
}

// Unlike the start number, the end is not added to the list and stays in its field. Its lookup
// merely supplies the title: a number that fails it still works as an upper bound, since
// AddNumberRange skips such numbers.
void TMainForm::EedznumKeyPress() {
  Ltitle->clear();
  rangeEnd_ = 0;
  if (!Eedznum->text().isEmpty()) {
    const int n = ScannedMaterialNumber(Eedznum->text());
    if (n < 0) {
      ui::ShowMessage(this, QStringLiteral("登録番号は数字で入力して下さい！"));
      Eedznum->clear();
      return;
    }
    Eedznum->setText(QString::number(n));
    rangeEnd_ = n;
    DiscardItem item;
    if (LookupDiscardItem(n, item) == 0) Ltitle->setText(item.title);
  }
  Bhani->setEnabled(true);
}

// Both ends are included, and a start above the end adds nothing. From 100 to 103 with 102
// destroyed, it adds 100, 101 and 103. EstznumKeyPress had already added 100, so the duplicate has
// to be removed afterwards.
void TMainForm::AddNumberRange() {
  for (int n = rangeStart_; n <= rangeEnd_; ++n) {
    DiscardItem item;
    if (LookupDiscardItem(n, item) != 0 || item.state == store::kStateDestroyed) continue;
    AddChosen(MaterialText(n));
  }
  QStringList list = chosenEntries();
  RemoveAdjacentDuplicates(list);
  LBsiryou->clear();
  LBsiryou->addItems(list);
}

void TMainForm::BhaniClick() {
  if (rangeStart_ == 0) {
    ui::ShowMessage(this, QStringLiteral("開始番号を指定して下さい。"));
    Estznum->setFocus();
    return;
  }
  if (rangeEnd_ == 0) {
    ui::ShowMessage(this, QStringLiteral("終了番号を指定して下さい。"));
    Eedznum->clear();
    Eedznum->setFocus();
    return;
  }
  AddNumberRange();
  Bhani->setEnabled(false);
  // Back to 0, so the next range needs both numbers entered again.
  rangeStart_ = rangeEnd_ = 0;
  Lstznum->clear();
  Eedznum->clear();
}

void TMainForm::BdelsiryouClick() {
  // takeItem hands the item over to the caller, who must delete it. With no current row it returns
  // null, and deleting null does nothing.
  delete LBsiryou->takeItem(LBsiryou->currentRow());
  Bdelsiryou->setEnabled(false);
}

void TMainForm::BdelallClick() { LBsiryou->clear(); }

void TMainForm::BsiryouOKClick() {
  if (LBsiryou->count() == 0) {
    ui::ShowMessage(this, QStringLiteral("廃棄する資料が指定されていません！"));
    return;
  }
  UpdateSiryouPanel();
  UpdateFilePanel();
}

void TMainForm::EhaikifileKeyPress() {
  if (Ehaikifile->text().isEmpty()) return;
  const QString name = YoteiFileName(Ehaikifile->text());
  if (name.isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("ファイル名に使えない文字が含まれています！"));
    return;
  }
  SetChosenFile(name);
  Bcreate->setEnabled(true);
}

void TMainForm::BfilenameClick() {
  Ehaikifile->setText(program_.today.defaultName);
  // setText does not emit returnPressed, so the handler is called directly.
  EhaikifileKeyPress();
}

void TMainForm::LBhaikifileClick() {
  if (!LBhaikifile->currentItem()) return;
  // The name goes into the field too, because UpdateFilePanel prefers the field to the selected
  // row.
  Ehaikifile->setText(LBhaikifile->currentItem()->text());
  SetChosenFile(LBhaikifile->currentItem()->text());
  Bdelete->setEnabled(true);
  Bload->setEnabled(true);
  Bcreate->setEnabled(false);
  // Tells BfileOKClick to load this file instead of saving the form under its name.
  fileState_ = kFilePicked;
}

int TMainForm::LoadYotei(const QString& name) {
  QStringList lines;
  const int rc = LoadHaikiYoteiFile(name, lines);
  if (rc < 0) return rc;
  saveLines_ = lines;
  haikiInfo_ = lines.first();
  // A header of fewer than five pieces leaves the fields of its missing pieces as they are.
  const YoteiHeader h = ParseYoteiHeader(haikiInfo_);
  // An index outside 0 to 3, such as the -1 of a typed reason, falls through to the text piece.
  if (h.pieces >= 1 && h.reasonIndex >= 0 && h.reasonIndex <= 3) CBhaikiriyuu->setCurrentIndex(h.reasonIndex);
  else if (h.pieces >= 2) CBhaikiriyuu->setEditText(h.reasonText);
  if (h.pieces >= 3 && h.processIndex >= 0 && h.processIndex <= 3) CBhaikisyori->setCurrentIndex(h.processIndex);
  else if (h.pieces >= 4) CBhaikisyori->setEditText(h.processText);
  if (h.pieces >= 5) Ehaikidate->setText(h.date);
  for (qsizetype i = 1; i < lines.size(); ++i) AddChosen(lines[i]);
  QStringList list = chosenEntries();
  RemoveAdjacentDuplicates(list);
  LBsiryou->clear();
  LBsiryou->addItems(list);
  return rc;
}

void TMainForm::BcreateClick() {
  const QString path = HaikiYoteiPath(chosenFile_);
  if (path.isEmpty()) return;
  platform::MakeFolders(platform::MapPath(kHaikiFolder));
  if (QFile::exists(platform::MapPath(path)) &&
      ui::AskYesNo(this, QStringLiteral("上書きの確認"), QStringLiteral("既に同名のファイルがあります。上書きしてよろしいか？")) !=
          ui::Answer::Yes) {
    return;
  }
  const QString header = BuildYoteiHeader(CurrentHeader());
  const int rc = SaveHaikiYoteiFile(program_.session, chosenFile_, header, chosenEntries(), false);
  if (rc != 0) {
    ui::ShowMessage(this, QStringLiteral("廃棄ファイルを保存できませんでした！"));
    return;
  }
  haikiInfo_ = header;
  // After an overwrite the name is already listed; the exact match prevents a second row.
  if (LBhaikifile->findItems(chosenFile_, Qt::MatchExactly).isEmpty()) LBhaikifile->addItem(chosenFile_);
  Bcreate->setEnabled(false);
  QStringList lines;
  // Read back so that saveLines_ holds what is on disk, header included.
  if (LoadHaikiYoteiFile(chosenFile_, lines) >= 0) saveLines_ = lines;
  fileState_ = kFileInHand;
}

// Shows the lines of the saved file, not unsaved changes of step 2. Index 0 is the header, and an
// empty saveLines_ gives an empty list.
void TMainForm::FillExecutionList() {
  LBselsiryou->clear();
  for (qsizetype i = 1; i < saveLines_.size(); ++i) LBselsiryou->addItem(saveLines_[i]);
}

void TMainForm::BloadClick() {
  // Must come first: closing the bar is what settles chosenFile_ from the field or the row.
  UpdateFilePanel();
  Lselfname->setText(chosenFile_);
  if (chosenFile_.isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("廃棄予定ファイルが指定されていません！"));
    return;
  }
  // Without the clear, step 4 would show the materials of the file loaded before.
  if (LoadYotei(chosenFile_) < 0) saveLines_.clear();
  FillExecutionList();
  Bload->setEnabled(false);
  Bdelete->setEnabled(false);
  Bcreate->setEnabled(true);
  fileState_ = kFileInHand;
}

bool TMainForm::DeleteYoteiFile(const QString& name) {
  const QString path = HaikiYoteiPath(name);
  return !path.isEmpty() && QFile::remove(platform::MapPath(path));
}

void TMainForm::BdeleteClick() {
  // The order matters: the answer, then the row, then the removal on disk. The row goes only if
  // the file really went.
  if (ui::AskYesNo(this, QStringLiteral("削除の確認"), QStringLiteral("削除してよろしいか？")) == ui::Answer::Yes &&
      LBhaikifile->currentItem() && DeleteYoteiFile(LBhaikifile->currentItem()->text())) {
    delete LBhaikifile->takeItem(LBhaikifile->currentRow());
  }
  Bdelete->setEnabled(false);
}

void TMainForm::BfileOKClick() {
  if (chosenFile_.isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("廃棄予定ファイルが指定されていません！"));
    return;
  }
  UpdateFilePanel();
  Lselfname->setText(chosenFile_);
  // A picked file is loaded, a new name is saved from the form, and a file in hand needs neither
  // because saveLines_ already holds it.
  if (fileState_ == kFilePicked) {
    if (LoadYotei(chosenFile_) < 0) saveLines_.clear();
  } else if (fileState_ == kFileNone) {
    QStringList list = chosenEntries();
    RemoveAdjacentDuplicates(list);
    const QString header = BuildYoteiHeader(CurrentHeader());
    if (SaveHaikiYoteiFile(program_.session, chosenFile_, header, list) != 0) {
      ui::ShowMessage(this, QStringLiteral("廃棄ファイルを保存できませんでした！"));
      return;
    }
    haikiInfo_ = header;
    QStringList lines;
    if (LoadHaikiYoteiFile(chosenFile_, lines) >= 0) saveLines_ = lines;
  }
  FillExecutionList();
  // UpdateFilePanel toggles, so it would have opened a bar that was closed; this closes it either
  // way.
  if (Pfile.open) Pfile.SetOpen(false);
  Psakusei.SetOpen(true);
  Bload->setEnabled(false);
  Bdelete->setEnabled(false);
}

void TMainForm::N7Click() {
  // Listed afresh, so files created since the last listing appear.
  ListFiles();
  Pfileitiran->show();
}

void TMainForm::BidelfileClick() {
  if (ui::AskYesNo(this, QStringLiteral("削除の確認"), QStringLiteral("削除してよろしいか？")) == ui::Answer::Yes &&
      LBfileitiran->currentItem() && DeleteYoteiFile(LBfileitiran->currentItem()->text())) {
    delete LBfileitiran->takeItem(LBfileitiran->currentRow());
  }
  Bidelfile->setEnabled(false);
}

}  // namespace lx::zhaiki
