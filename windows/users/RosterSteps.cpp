/*
 * Works on plain widgets and keeps nothing between calls, so each dialog owns the fields, the list
 * and the endNext flag it passes in. A file is read into the list; a click then puts one line into
 * row 2 of the grid and its position into the start or end field. The grid's mapping says which
 * column feeds which item, and RegistrationRunOf gathers range and mapping into one run. Items are
 * numbered from 1, and column 0 stands for none.
 */
#include "windows/users/RosterSteps.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <array>

#include "platform/ChosenFile.h"
#include "platform/CommaText.h"
#include "platform/SettingsText.h"
#include "ui/FileDialog.h"
#include "ui/MappingGrid.h"
#include "ui/MessageBox.h"

namespace lx::userforms {

namespace su = store::users;

QStringList RosterKindItems() {
  return {QStringLiteral("生徒"), QStringLiteral("職員"), QStringLiteral("一般"), QStringLiteral("ファイルで指定")};
}

QStringList RosterGradeItems(const su::UserProgramState& state) {
  QStringList items;
  for (const QString& g : state.gradeChoices) items << g + QStringLiteral("年");
  return items;
}

// Clamping makes index -1, which a combo box without a selection reports, count as the first
// grade, and keeps an index past the end inside the table. Entries count from 2000: 24 gives
// "2024".
QString AdmissionYearOfGrade(const su::UserProgramState& state, int gradeIndex) {
  const int g = std::clamp(gradeIndex, 0, su::kMaxGrades - 1);
  return QString::number(2000 + state.gradeTable[static_cast<size_t>(g)]);
}

// The order is fixed: the place in this list, counted from 1, is the item number that kPreset and
// run.mapping.field use. Moving an entry would send columns to the wrong field.
QStringList RosterRegistrationItems() {
  return {QStringLiteral("利用者ID"), QStringLiteral("氏名"),   QStringLiteral("学年・所属"), QStringLiteral("組"),
          QStringLiteral("席"),       QStringLiteral("住所"), QStringLiteral("連絡先"),     QStringLiteral("マイページアカウント")};
}

QStringList RosterUpdateItems() {
  return {QStringLiteral("利用者ID"), QStringLiteral("氏名"), QStringLiteral("学年"), QStringLiteral("組"),
          QStringLiteral("席")};
}

bool LoadRosterIntoList(QWidget* parent, QListWidget* list, const QString& filter) {
  ui::FileDialogOptions o;
  o.filter = filter;
  const ui::FileChoice c = ui::OpenFileDialog(parent, o);
  if (!c.ok) return false;
  QStringList lines;
  // The lines go into a local list first, and the widget is emptied only after a good read, so a
  // failed one keeps the roster already loaded. Result -2 gets its own text, for a file that is
  // too large.
  if (const int read = su::LoadRosterFile(c.path, lines); read != 0) {
    ui::ShowMessage(parent, read == -2 ? platform::kChosenFileTooLargeText : QStringLiteral("ファイルを読み込めませんでした！"));
    return false;
  }
  list->clear();
  list->addItems(lines);
  return true;
}

QStringList ListLines(const QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

bool PickRosterLine(int position, const QListWidget* list, ui::MappingGrid* grid, QLineEdit* start, QLineEdit* end,
                    bool& endNext) {
  grid->ShowFields(platform::SplitCommaText(list->item(position)->text()));
  if (endNext) {
    end->setText(QString::number(position));
    endNext = false;
    return false;
  }
  start->setText(QString::number(position));
  if (end->text().isEmpty()) end->setText(QString::number(list->count() - 1));
  endNext = true;
  return true;
}

void SaveUpdateMapping(QWidget* parent, const ui::MappingGrid* grid) {
  std::array<int, 6> f{};
  for (int c = 1; c <= 5; ++c) f[static_cast<size_t>(c)] = grid->Mapping(c);
  ui::ShowMessage(parent, su::SaveKousinMapping(f) == 0 ? QStringLiteral("設定を保存しました。")
                                                        : QStringLiteral("保存できませんでした！"));
}

void LoadUpdateMapping(QWidget* parent, ui::MappingGrid* grid) {
  std::array<int, 6> f{};
  if (su::LoadKousinMapping(f) != 0) {
    ui::ShowMessage(parent, QStringLiteral("設定は保存されていません！"));
    return;
  }
  // Cleared only once the saved mapping has been read, so a failed load leaves the grid as the
  // user set it.
  grid->ClearMappings(10);
  for (int c = 1; c <= 5; ++c) grid->SetMapping(c, f[static_cast<size_t>(c)]);
}

void SaveRunLog(QWidget* parent, const QComboBox* log) {
  ui::FileDialogOptions o;
  o.defaultExt = QStringLiteral("csv");
  o.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt");
  const ui::FileChoice c = ui::SaveFileDialog(parent, o);
  if (!c.ok) return;
  QStringList items;
  for (int i = 0; i < log->count(); ++i) items << log->itemText(i);
  ui::ShowMessage(parent, platform::SaveTextLines(c.path, items) == 0 ? c.path + QStringLiteral(" に保存しました。")
                                                                      : QStringLiteral("保存できませんでした！"));
}

void ApplyV3Mapping(ui::MappingGrid* grid, int kind, bool on) {
  grid->ClearMappings(9);
  if (!on || kind < 0 || kind > 2) return;
  // ID and name, then by kind: pupils grade, class, seat; staff affiliation; general users ID, name,
  // address, contact.
  static const int kPreset[3][8] = {{1, 5, 2, 3, 4, 0, 0, 0}, {1, 5, 4, 0, 0, 0, 0, 0}, {2, 3, 0, 0, 0, 5, 6, 0}};
  // The second index of kPreset is the item number less one, and the value is the file's column.
  // For pupils the name, item 2, comes from column 5 and the grade, item 3, from column 2; for
  // general users the address, item 6, comes from column 5.
  for (int c = 1; c <= 8; ++c) grid->SetMapping(c, kPreset[kind][c - 1]);
}

void TakeRegistrationMapping(const ui::MappingGrid* grid, su::RosterRegistration& run) {
  for (int c = 1; c <= 8; ++c) run.mapping.field[static_cast<size_t>(c)] = grid->Mapping(c);
  const int m = run.mapping.field[1];
  // The ID item is mapped when its column is above 0. The sample comes from row 2, where the last
  // clicked line stands, so the flag describes that one line and not the whole file.
  run.idSampleNonEmpty = m > 0 && !grid->Cell(2, m).isEmpty();
}

RosterKindControls AddRosterKindRow(QWidget* parent, QHBoxLayout* row, const QString& yearCaption) {
  RosterKindControls c;
  c.kind = new QComboBox(parent);
  c.kind->addItems(RosterKindItems());
  row->addWidget(c.kind);
  c.Pseito = new QWidget(parent);
  auto* ps = new QHBoxLayout(c.Pseito);
  c.grade = new QComboBox(c.Pseito);
  c.year = new QLineEdit(c.Pseito);
  ps->addWidget(c.grade);
  if (!yearCaption.isEmpty()) ps->addWidget(new QLabel(yearCaption, c.Pseito));
  ps->addWidget(c.year);
  row->addWidget(c.Pseito);
  return c;
}

void ShowRosterKind(int kindItem, QWidget* Pseito, QWidget* v3Box, QWidget* v3Note) {
  Pseito->setVisible(kindItem == 0);
  v3Box->setVisible(kindItem != 3);
  v3Note->setVisible(kindItem != 3);
}

su::RosterRegistration RegistrationRunOf(const QComboBox* kind, const QLineEdit* year, const QLineEdit* start,
                                         const QLineEdit* end, int blank, const ui::MappingGrid* grid,
                                         bool overwrite) {
  su::RosterRegistration run;
  run.kindItem = kind->currentIndex();
  run.admissionYear = year->text();
  run.start = start->text().isEmpty() ? blank : platform::FieldInt(start->text());
  run.end = end->text().isEmpty() ? blank : platform::FieldInt(end->text());
  TakeRegistrationMapping(grid, run);
  run.overwrite = overwrite;
  return run;
}

QHBoxLayout* RosterRangeRow(QWidget* parent, QLineEdit* start, QPushButton* startAgain, QLineEdit* end,
                            QPushButton* endAgain) {
  auto* range = new QHBoxLayout;
  range->addWidget(new QLabel(QStringLiteral("開始："), parent));
  range->addWidget(start);
  range->addWidget(startAgain);
  range->addWidget(new QLabel(QStringLiteral("終了："), parent));
  range->addWidget(end);
  range->addWidget(endAgain);
  return range;
}

namespace {
const QString kAskStart = QStringLiteral("開始データをクリックして下さい。");
const QString kAskEnd = QStringLiteral("終了データをクリックして下さい。");

// Shows the prompt as well as setting its text, because CloseRosterRange hides it once both lines
// are known. A null prompt is allowed here, for a dialog without one.
void Ask(QLabel* prompt, const QString& text) {
  if (!prompt) return;
  prompt->setText(text);
  prompt->show();
}
}  // namespace

void AskRosterStartAgain(QLineEdit* start, QLabel* prompt, bool& endNext) {
  start->clear();
  endNext = false;
  Ask(prompt, kAskStart);
}

void AskRosterEndAgain(QLineEdit* end, QLabel* prompt, bool& endNext) {
  end->clear();
  endNext = true;
  Ask(prompt, kAskEnd);
}

void CloseRosterRange(QWidget* parent, const QLineEdit* start, const QLineEdit* end, QLabel* prompt) {
  if (start->text().isEmpty()) {
    ui::ShowMessage(parent, QStringLiteral("開始データを指定して下さい。"));
    Ask(prompt, kAskStart);
  } else if (end->text().isEmpty()) {
    ui::ShowMessage(parent, QStringLiteral("終了データを指定して下さい。"));
    Ask(prompt, kAskEnd);
  } else {
    prompt->hide();
  }
}

}  // namespace lx::userforms
