#pragma once
// The roster runs of the user tools: registering users from a roster file (one line per user, the fields
// mapped to the user file's items) and updating enrolled pupils' grade, class and seat from one, by ID or by
// name. Each user file is written under its user's lock; new files are created exclusively.
#include <QString>
#include <QStringList>

#include <array>

#include "frame/Session.h"
#include "store/users/IzitaiTable.h"
#include "store/users/UserProgramState.h"

namespace lx::store::users {

// What a run needs of the program that starts it: its session (log, locks) and the user settings.
struct RosterContext {
  frame::Session& session;
  const UserProgramState& state;
  const IzitaiTable& izitai;
  bool writesLog = true;  // the simple user registration's runs write no log lines
};

// A field value that came from outside, cleaned as typed values are: half-width commas become full-width,
// so that it cannot add a field to a record line.
QString CleanRecordValue(const QString& value);

// ---- Registering users from a roster file.
// Mapping slots: 1 ID, 2 name, 3 grade or affiliation, 4 class, 5 seat, 6 address, 7 contact, 8 account.
struct RosterMapping {
  std::array<int, 9> field{};  // field numbers from 1 (0: not used), index = slot
};
struct RosterRegistration {
  int kindItem = 0;         // 0 pupils, 1 staff, 2 general users, 3 the kind given by each line's user ID
  QString admissionYear;    // four digits (pupils)
  int start = 0, end = -1;  // positions of the first and last data line
  RosterMapping mapping;
  bool overwrite = false;
  int startNumber = 1;
  bool idSampleNonEmpty = false;  // the clicked sample line holds an ID in the ID column
  // The simple user registration: the name goes to line 7 only (blanks trimmed, no variant characters
  // replaced), without the name as typed (line 10); an ID from the file counts by its last five digits only,
  // a missing field is empty, and a line without its ID is logged "ID不正：" while the run goes on.
  bool simpleEdition = false;
};
struct RosterOutcome {
  int result = 0;  // 0 run; -1 a line lacks a mapped field (nothing written, `badLine` names it);
                   // -2 the range is outside the loaded lines; -3 kind 3 without an ID mapping
  int badLine = -1;
  int successes = 0, failures = 0;
  QStringList log;  // "成功：<ID>", "上書中止：<ID>", "ID不正：<line>"
};
// The message a window shows for a refused roster (empty for a run).
QString RosterRefusalMessage(const RosterOutcome& outcome);
// The note after a registration from a roster: the registered users count once the program starts again.
inline const QString kRestartMessage = QStringLiteral("登録データを有効にするには、\nこのメニューを再起動する必要があります。");
// The messages after a registration from a roster, one box each ("<n> 件の登録に成功しました。", the failures
// when there were any, kRestartMessage), or the refusal alone.
QStringList RegistrationDoneMessages(const RosterOutcome& outcome);
// Reads a roster file (CP932 unless a byte-order mark says otherwise) and cleans its lines. -1 missing; -2
// larger than a chosen file may be (platform/ChosenFile.h: nothing read).
int LoadRosterFile(const QString& path, QStringList& lines);
// Registers the lines start..end (an end before the start registers nothing). Each file lies in the folder of
// its ID. Kind 3 takes kind and folder from each line's standard user ID ("ID不正：" for a line without one of
// this school). Refuses the whole run, writing nothing, when a selected line lacks a mapped field (not in the
// simple edition). Logs
// 204014..204017.
RosterOutcome RegisterFromRoster(RosterContext& context, const QStringList& lines, const RosterRegistration& run);

// ---- Updating enrolled pupils from a roster file.
// Mapping slots: 1 ID, 2 name, 3 grade, 4 class, 5 seat.
struct KousinRun {
  QString method;           // "IDで更新", or the folder name for the update by name
  int start = 0, end = -1;
  std::array<int, 6> field{};
  qint64 addedNumber = 0;
  bool replaceNames = false;
  // The updates of LX4kuser and LX4gakunen: a pupil is found by name where the registered whole name, or both
  // its family and its given name, occur in the roster's name ("山田　太郎" in "山田太郎（転入）"); by ID,
  // staff are updated as pupils are (line 4 takes the grade field).
  bool simpleEdition = false;
  // LX4gakunen: an ID that is neither a pupil's nor a staff member's ends the run there (the lines before it
  // stay done), and a name search ends at the first line holding only one part of the name.
  bool stopsAtMismatch = false;
  // Grade, class and seat must each have a field (LX4gakunen: an item without one keeps the user's line).
  bool needsItemMappings = true;
};
struct KousinOutcome {
  int result = 0;        // 0 run; -1 refused (message set, nothing written)
  QString message;       // refusal message
  int updated = 0;
  QStringList log;       // the update log
  QStringList handled;   // the user files the run handled (suite paths), in order
  QStringList marked;    // the loaded lines with their marks "o ," / "x ,"
  // The simple editions' name mismatches, one per user file: "名が一致しませんでした！ n=<file index>" (only
  // the family name found), "姓が一致しませんでした！ n=" (only the given name), "氏名が一致しませんでした！ n="
  // (neither), "氏名を取得できませんでした！ n=" (the file holds no name).
  QStringList notices;
  int stoppedAt = -1;    // the line whose ID ended the run (stopsAtMismatch)
};
// A line of the range that lacks a mapped field, or holds a control character, writes nothing and is marked
// "x ," (by name as well); the other lines are run.
KousinOutcome UpdateFromRoster(RosterContext& context, const QStringList& lines, const KousinRun& run);
// The mapping file of the update runs, shared by the user programs: five lines, the mapping numbers of slots
// 1..5 (empty when none). Save: 0, -1 not written. Load: 0, -1 missing (the mapping untouched).
inline const QString kRosterMappingPath = QStringLiteral("C:\\LX4tmp\\userkousintaiou.txt");
int SaveKousinMapping(const std::array<int, 6>& field);
int LoadKousinMapping(std::array<int, 6>& field);
// The update by name: a user (family and given part of the stored name) matches a roster line when the whole
// name is the line's match name (its name without blanks), or, with the variant mode, the line's standard
// match name (empty: not used).
bool RosterNameMatches(const QString& match, const QString& standardMatch, const QString& family, const QString& given);
// The completion message of an update run.
QString KousinDoneMessage(int count);
}  // namespace lx::store::users
