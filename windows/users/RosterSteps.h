#pragma once
// The steps the roster dialogs of the user programs share (registering users from a roster file, updating
// enrolled pupils from one): the file read into the list of its lines, the first and last line picked by
// clicks, the items of the mapping grids, the saved update mapping, the V3 import preset and the mapping of a
// registration run taken from the grid. Each dialog keeps its own layout, captions and guidance texts.
#include <QString>
#include <QStringList>

#include "store/users/RosterRuns.h"
#include "store/users/UserProgramState.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace lx::ui {
class MappingGrid;
}

namespace lx::userforms {

// The kind choice of the registration from a file: "生徒", "職員", "一般", "ファイルで指定".
QStringList RosterKindItems();
// The grade choice of pupils' registration ("1年" .. the highest grade) and the admission year of the grade
// chosen (four digits; no choice counts as grade 1).
QStringList RosterGradeItems(const store::users::UserProgramState& state);
QString AdmissionYearOfGrade(const store::users::UserProgramState& state, int gradeIndex);

// The items of the registration mapping (eight, from "利用者ID" to "マイページアカウント") and of the update
// mapping (five, "利用者ID" to "席").
QStringList RosterRegistrationItems();
QStringList RosterUpdateItems();

// "ファイルを選択": a roster file chosen with `filter` (empty: every file) and read into `list`. False when
// nothing was chosen or the file could not be read ("ファイルを読み込めませんでした！" shown; the list kept).
bool LoadRosterIntoList(QWidget* parent, QListWidget* list, const QString& filter);
// The lines of the list, in order.
QStringList ListLines(const QListWidget* list);

// A click on line `position` of the roster list: its fields shown in the grid's row 2, then the first line
// (`start`; the last line of the list goes into `end` when it is empty) or, when `endNext`, the last line.
// `endNext` flips. True when the first line was set.
bool PickRosterLine(int position, const QListWidget* list, ui::MappingGrid* grid, QLineEdit* start, QLineEdit* end,
                    bool& endNext);

// The range row: "開始：", the first line's field and its "再設定", "終了：", the last line's field and its
// "再設定" (the caller adds what follows).
QHBoxLayout* RosterRangeRow(QWidget* parent, QLineEdit* start, QPushButton* startAgain, QLineEdit* end,
                            QPushButton* endAgain);
// The range's buttons: "再設定" of the first or the last line empties it and asks for it again (`prompt`, when
// given); "設定終了" says which line is missing and asks for it, else hides the prompt.
void AskRosterStartAgain(QLineEdit* start, QLabel* prompt, bool& endNext);
void AskRosterEndAgain(QLineEdit* end, QLabel* prompt, bool& endNext);
void CloseRosterRange(QWidget* parent, const QLineEdit* start, const QLineEdit* end, QLabel* prompt);

// "設定を保存" / "設定を読込" of the update mapping (items 1-5), with their messages.
void SaveUpdateMapping(QWidget* parent, const ui::MappingGrid* grid);
void LoadUpdateMapping(QWidget* parent, ui::MappingGrid* grid);

// "保存" of a run's log: the items of `log` written as text lines to the file chosen in the user programs' save
// dialog ("CSVファイル|*.csv|テキストファイル|*.txt"), then "<file> に保存しました。" (or "保存できませんでした！").
// Nothing when the dialog is cancelled.
void SaveRunLog(QWidget* parent, const QComboBox* log);

// "V3形式利用者インポート": the mapping of the previous version's user files for kind item `kind` (0 pupils,
// 1 staff, 2 general users); the mapping emptied first, and left empty when `on` is false or for another kind.
void ApplyV3Mapping(ui::MappingGrid* grid, int kind, bool on);

// The kind row of the registration from a file, laid out in `row`: the kind list (RosterKindItems) and the
// pupils' panel Pseito with the grade list and the admission year (`yearCaption` before it when not empty).
struct RosterKindControls {
  QComboBox* kind = nullptr;
  QWidget* Pseito = nullptr;
  QComboBox* grade = nullptr;
  QLineEdit* year = nullptr;
};
RosterKindControls AddRosterKindRow(QWidget* parent, QHBoxLayout* row, const QString& yearCaption);
// A kind chosen: the pupils' panel shows for pupils only, the V3 import box and its note for all but kind 3.
void ShowRosterKind(int kindItem, QWidget* Pseito, QWidget* v3Box, QWidget* v3Note);

// A registration run from the dialog's fields: the kind item, the admission year, the first and last line
// (`blank` for an empty field), the mapping of the grid and the overwrite switch.
store::users::RosterRegistration RegistrationRunOf(const QComboBox* kind, const QLineEdit* year,
                                                   const QLineEdit* start, const QLineEdit* end, int blank,
                                                   const ui::MappingGrid* grid, bool overwrite);

// The mapping of a registration run from the grid: items 1-8 and whether the clicked line has a value under
// the ID item.
void TakeRegistrationMapping(const ui::MappingGrid* grid, store::users::RosterRegistration& run);

}  // namespace lx::userforms
