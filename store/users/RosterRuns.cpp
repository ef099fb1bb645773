#include "store/users/RosterRuns.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "platform/ChosenFile.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/users/FolderListing.h"
#include "store/users/NameRoutines.h"
#include "store/users/UserFile.h"
#include "store/users/UserIds.h"
#include "store/users/UserPaths.h"

namespace lx::store::users {

namespace su = lx::store::users;

namespace {

const QString kDash = QStringLiteral("－");

QString Num4(int n) { return QString::number(n + 10000).right(4); }

// The roster runs log under the user management's program code.
void Log(RosterContext& p, int kind, int serial, const QString& message, const QString& detail) {
  if (!p.writesLog) return;
  frame::AppendOpLog(p.session, kind, frame::EventCode(204, serial), message, detail);
}

// Takes the user's lock when the lock mode asks for it (2 or above). True when the caller may write.
bool TakeUserLock(RosterContext& p, const QString& id, bool* taken) {
  *taken = false;
  if (p.session.lockMode < 2) return true;
  if (frame::AcquireHaitaLock(p.session, id, p.session.terminalNumber, 1) != 1) return false;
  *taken = true;
  return true;
}

void ReleaseUserLock(RosterContext& p, const QString& id, bool taken) {
  if (taken) frame::AcquireHaitaLock(p.session, id, p.session.terminalNumber, 9);
}

QString FieldCode(const QString& line) {
  const QStringList f = platform::SplitCommaText(line);
  return f.size() >= 2 ? f[0] : QString();
}

}  // namespace

QString CleanRecordValue(const QString& value) {
  QString v = value;
  v.replace(QLatin1Char(','), QChar(0xFF0C));
  return v;
}

// ---- Roster registration.

QStringList RegistrationDoneMessages(const RosterOutcome& o) {
  if (o.result != 0) return {RosterRefusalMessage(o)};
  QStringList texts{QString::number(o.successes) + QStringLiteral(" 件の登録に成功しました。")};
  if (o.failures > 0) texts << QString::number(o.failures) + QStringLiteral(" 件の登録失敗・中止があります。");
  return texts << kRestartMessage;
}

QString RosterRefusalMessage(const RosterOutcome& o) {
  switch (o.result) {
    case -1:
      return QStringLiteral("読み込んだデータの %1 番目の行に、指定した対応番号の項目がありません！\n"
                            "ファイルの形式とデータ項目の対応が一致しないため、処理を中止しました。")
          .arg(o.badLine);
    case -2:
      return QStringLiteral("開始データ・終了データの指定が、読み込んだデータの範囲外です！");
    case -3:
      return QStringLiteral("利用者IDデータへの対応が指定されていません！");
    case -4:
      return QStringLiteral("読み込んだデータの %1 番目の行に、制御文字が含まれています！\n"
                            "利用者ファイルに書き込めないため、処理を中止しました。")
          .arg(o.badLine);
    default:
      return {};
  }
}

int LoadRosterFile(const QString& path, QStringList& lines) {
  if (const int read = platform::LoadChosenTextFile(path, lines); read != 0) return read;
  su::CleanImportLines(lines);
  return 0;
}

namespace {
bool HasControlCharacter(const QString& line) {
  for (const QChar c : line)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
  return false;
}

// The last five digits of a field's integer value (its leading digits after blanks and a sign), however many
// digits it has.
int LastFiveDigits(const QString& field) {
  qsizetype i = 0;
  while (i < field.size() && field[i].isSpace()) ++i;
  if (i < field.size() && (field[i] == QLatin1Char('+') || field[i] == QLatin1Char('-'))) ++i;
  qsizetype end = i;
  while (end < field.size() && field[end] >= QLatin1Char('0') && field[end] <= QLatin1Char('9')) ++end;
  return field.mid(i, end - i).right(5).toInt();
}

// -1 and the line when a selected line lacks a mapped field, -4 and the line when it holds a control
// character (a NUL or a tab would cut or shift the fields of the user file), -2 for a range outside the
// lines, else 0.
template <size_t N>
int CheckMapping(const QStringList& lines, int start, int end, const std::array<int, N>& field, int* bad) {
  if (end < start && start >= 0) return 0;  // an empty range: nothing to do
  if (start < 0 || end >= lines.size()) return -2;
  int need = 0;
  for (int f : field) need = std::max(need, f);
  for (int i = start; i <= end; ++i) {
    if (HasControlCharacter(lines[i])) {
      *bad = i;
      return -4;
    }
    if (platform::SplitCommaText(lines[i], need).size() < need) {
      *bad = i;
      return -1;
    }
  }
  return 0;
}
}  // namespace

namespace {

// What a roster run settles once for all its lines: the kind, folder and way IDs are given.
struct RosterPlan {
  bool idsGiveKind = false;  // every line carries its standard user ID, which gives kind and folder
  bool idMode = false;       // IDs come from the file rather than from the running number
  int kindItem = 0;
  QString letter, digit, year;
};

RosterPlan PlanRoster(const RosterRegistration& run) {
  RosterPlan plan;
  const auto& m = run.mapping.field;
  plan.idsGiveKind = run.kindItem == 3;
  plan.kindItem = qBound(0, run.kindItem, 2);
  plan.letter = QStringList{"S", "T", "E"}[plan.kindItem];
  plan.digit = QString::number(plan.kindItem + 1);
  plan.year = plan.kindItem == 0 ? run.admissionYear.mid(2, 2) : QStringLiteral("00");
  plan.idMode = m[1] > 0 && (run.idSampleNonEmpty || plan.idsGiveKind);
  return plan;
}

struct RosterId {
  bool ok = true;
  QString id, digit;
  int kind = 0;
};

// The user ID of one roster line, with the kind it gives; not ok when the line's ID is not one of this school's.
RosterId RosterIdOf(const RosterContext& p, const RosterRegistration& run, const RosterPlan& plan,
                    const QStringList& f, int* number) {
  const int idField = run.mapping.field[1];
  const RosterId kBadId{false, QString(), QString(), 0};
  RosterId r{true, QString(), plan.digit, plan.kindItem};
  if (plan.idsGiveKind) {
    r.id = platform::FieldAt(f, idField - 1).trimmed();
    if (!su::IsStandardUserId(r.id) || r.id.mid(1, 3) != p.state.school3) return kBadId;
    r.digit = r.id.left(1);
    r.kind = r.digit.toInt() - 1;
  } else if (plan.idMode && run.simpleEdition) {
    // Only the last five digits of the value count, whatever it holds: the year's two and the number's three.
    if (f.size() < idField) return kBadId;
    const int v = LastFiveDigits(f[idField - 1]);
    const QString idYear = plan.kindItem == 0 ? QString::number(v / 1000 + 100).right(2) : QStringLiteral("00");
    r.id = plan.digit + p.state.school3 + idYear + Num4(v % 1000);
  } else if (plan.idMode && platform::FieldAt(f, idField - 1).trimmed().size() == 10) {
    // A whole user ID is taken whole when it is one of this school's IDs of the kind chosen.
    r.id = platform::FieldAt(f, idField - 1).trimmed();
    if (!su::IsStandardUserId(r.id) || r.id.mid(1, 3) != p.state.school3 || r.id.left(1) != plan.digit)
      return kBadId;
  } else if (plan.idMode) {
    // Older rosters give the last five digits: the admission year's two and the number's three.
    const int v = platform::FieldInt(f.value(idField - 1)) % 100000;
    const QString idYear = plan.kindItem == 0 ? QString::number(v / 1000 + 100).right(2) : QStringLiteral("00");
    r.id = plan.digit + p.state.school3 + idYear + Num4(v % 1000);
  } else {
    r.id = plan.digit + p.state.school3 + plan.year + Num4(*number);
    ++*number;
  }
  return r;
}

// The new user file's lines from one roster line's mapped fields.
QStringList RosterUserLines(const RosterContext& p, const RosterRegistration& run, const QStringList& f,
                            const RosterId& r) {
  const auto& m = run.mapping.field;
  auto field = [&](int slot) { return CleanRecordValue(platform::FieldAt(f, m[static_cast<size_t>(slot)] - 1)); };
  QStringList out{QStringLiteral("0,1")};
  out << QStringLiteral("1,") + r.id << QStringLiteral("2,0") << QStringLiteral("3,") + r.digit;
  if (m[3] > 0) {
    if (r.kind == 1) {
      int n = platform::FieldInt(field(3));
      if (n < 0 || n > 99) n = 0;
      out << QStringLiteral("4,") + p.state.affiliations.value(n, QString::number(n));
    } else {
      out << QStringLiteral("4,") + field(3);
    }
  }
  if (m[4] > 0) out << QStringLiteral("5,") + field(4);
  if (m[5] > 0) out << QStringLiteral("6,") + field(5);
  if (m[2] > 0 && run.simpleEdition) {
    out << QStringLiteral("7,") + su::TrimFullWidthBlanks(field(2));
  } else if (m[2] > 0) {
    const QString name = su::NormalizeNameBlanks(field(2));
    out << QStringLiteral("10,") + name << QStringLiteral("7,") + su::ReplaceVariantCharacters(p.izitai, name);
  }
  if (m[6] > 0) out << QStringLiteral("8,") + field(6);
  if (m[7] > 0) out << QStringLiteral("9,") + field(7);
  if (m[8] > 0) out << QStringLiteral("81,") + field(8);
  out << QStringLiteral("11,0") << QStringLiteral("12,0") << QStringLiteral("13,0,0,0,0,0")
      << QStringLiteral("14,0,0,0,0,0,0,0,0,0,0,0");
  return out;
}

enum class RosterWrite { kWritten, kExists, kLocked, kFailed };

// Under the user's lock the file is created exclusively: a user another terminal registered since the
// listing is reported, never replaced, unless the operator chose to overwrite.
RosterWrite WriteRosterUser(RosterContext& p, bool overwrite, const QString& id, const QString& path,
                            const QStringList& out) {
  bool locked = false;
  if (!TakeUserLock(p, id, &locked)) return RosterWrite::kLocked;
  int made = platform::CreateFileExclusive(platform::MapPath(path), platform::EncodeLines(out));
  if (made == 1 && overwrite) made = su::SaveUserFile(path, out) == 0 ? 0 : -1;
  ReleaseUserLock(p, id, locked);
  if (made == 1) return RosterWrite::kExists;
  return made == 0 ? RosterWrite::kWritten : RosterWrite::kFailed;
}

}  // namespace

RosterOutcome RegisterFromRoster(RosterContext& p, const QStringList& lines, const RosterRegistration& run) {
  RosterOutcome o;
  const auto& m = run.mapping.field;
  const RosterPlan plan = PlanRoster(run);
  if (plan.idsGiveKind && m[1] <= 0) {
    o.result = -3;
    return o;
  }
  // The simple edition takes a missing field as empty and refuses only a line without its ID (below).
  o.result = CheckMapping(lines, run.start, run.end, run.simpleEdition ? RosterMapping{}.field : run.mapping.field,
                          &o.badLine);
  if (o.result != 0) return o;
  Log(p, 0, 14, QStringLiteral("ファイル登録開始：起動"), kDash);
  platform::MakeFolders(platform::MapPath(su::kUserRoot));
  if (!plan.idsGiveKind && su::IsUserFolderName(plan.letter + plan.year))
    platform::MakeFolders(platform::MapPath(su::UserFolderPath(plan.letter + plan.year)));
  int number = run.startNumber;
  // One listing per folder tells which user files exist; files written by the run are added to it.
  QHash<QString, QSet<QString>> existing;
  auto taken = [&existing](const QString& folder) -> QSet<QString>& {
    auto it = existing.find(folder);
    if (it == existing.end()) it = existing.insert(folder, su::UpperNameSet(su::ListPlainFiles(su::UserFolderPath(folder))));
    return *it;
  };
  int mapped = 0;  // a line is split no further than its last mapped field
  for (int f : m) mapped = std::max(mapped, f);
  auto fail = [&o](const QString& entry) {
    o.log << entry;
    ++o.failures;
  };
  for (int i = run.start; i <= run.end; ++i) {
    const QStringList f = platform::SplitCommaText(lines[i], mapped);
    const RosterId r = RosterIdOf(p, run, plan, f, &number);
    // The file lies in the folder of its ID; the simple edition writes into the folder of the kind and
    // admission year chosen, whatever year an ID from the file holds.
    const QString folder = run.simpleEdition && !plan.idsGiveKind ? plan.letter + plan.year : su::UserFolderOfId(r.id);
    const QString path = r.ok ? su::UserFilePathIn(folder, r.id) : QString();
    if (path.isEmpty()) {
      fail(QStringLiteral("ID不正：") + lines[i]);
      continue;
    }
    QSet<QString>& names = taken(folder);
    if (names.isEmpty()) platform::MakeFolders(platform::MapPath(su::UserFolderPath(folder)));
    const RosterWrite written = names.contains(r.id.toUpper()) && !run.overwrite
                                    ? RosterWrite::kExists
                                    : WriteRosterUser(p, run.overwrite, r.id, path, RosterUserLines(p, run, f, r));
    if (written == RosterWrite::kFailed) {
      fail(QStringLiteral("書込失敗：") + r.id);
      break;
    }
    if (written != RosterWrite::kLocked) names.insert(r.id.toUpper());
    if (written == RosterWrite::kWritten) {
      o.log << QStringLiteral("成功：") + r.id;
      ++o.successes;
      continue;
    }
    fail((written == RosterWrite::kLocked ? QStringLiteral("排他中止：") : QStringLiteral("上書中止：")) + r.id);
    if (!plan.idMode) --number;
  }
  Log(p, 0, 15, QStringLiteral("登録成功数"), QString::number(o.successes));
  if (o.failures > 0) Log(p, 2, 16, QStringLiteral("登録失敗数"), QString::number(o.failures));
  Log(p, 0, 17, QStringLiteral("ファイル登録開始：終了"), kDash);
  return o;
}

// ---- Roster update.

namespace {
struct KousinRow {
  QString id, name, grade, cls, seat, match, standardMatch, replace;
  bool refused = false;
};

void SplitImportName(KousinRow& row, bool replaceNames) {
  row.replace.clear();
  QString s = row.name;
  s.replace(QChar(0x3000), QLatin1Char(' '));
  const QStringList parts = s.split(QLatin1Char(' '));
  QString F = parts.value(0), G = parts.value(1), T = parts.value(2);
  if (F.isEmpty()) {
    F = G;
    G.clear();
  }
  if (G.isEmpty()) G = T;
  if (!F.isEmpty() && !G.isEmpty()) {
    row.name = F + QChar(0x3000) + G;
    row.match = F + G;
    if (replaceNames) row.replace = QStringLiteral("1");
  } else if (G.isEmpty()) {
    row.match = F;
  }
}

// Rewrites codes 4, 5, 6 (and 7 when asked) of loaded lines; an item without a mapped field (slots 3-5 of
// `field`) leaves its line as it is. True when a line was replaced.
bool RewriteGradeLines(QStringList& lines, const KousinRow& row, bool replaceName, const std::array<int, 6>& field) {
  bool changed = false;
  for (QString& l : lines) {
    const QString code = FieldCode(l);
    if (code == QLatin1String("4") && field[3] > 0) l = QStringLiteral("4,") + CleanRecordValue(row.grade);
    else if (code == QLatin1String("5") && field[4] > 0) l = QStringLiteral("5,") + CleanRecordValue(row.cls);
    else if (code == QLatin1String("6") && field[5] > 0) l = QStringLiteral("6,") + CleanRecordValue(row.seat);
    else if (code == QLatin1String("7") && replaceName) l = QStringLiteral("7,") + CleanRecordValue(row.name);
    else continue;
    changed = true;
  }
  return changed;
}

bool HasGivenPart(const QStringList& lines) {
  QString family, given;
  su::SplitUserFileName(lines, family, given);
  return !given.isEmpty();
}
}  // namespace

// The whole name, exactly: a roster name that only holds the user's ("山田一" in "山田一郎") is another pupil.
bool RosterNameMatches(const QString& match, const QString& standardMatch, const QString& family, const QString& given) {
  const QString full = family + given;
  if (full.isEmpty()) return false;
  return match == full || (!standardMatch.isEmpty() && standardMatch == full);
}

QString KousinDoneMessage(int count) {
  return QString::number(count) +
         QStringLiteral(" 件処理しました。\n\n利用者一覧画面に更新結果を表示しました。確認して下さい。\n"
                        "追加や修正する場合は、再度「利用者フォルダー」を指定して利用者を再表示させて下さい。");
}

namespace {

// Why the run cannot start, empty when it can; the named folder's user files into `files` when updating by name.
QString KousinRefusal(const QStringList& lines, const KousinRun& run, bool byId, QStringList& files) {
  if (lines.isEmpty()) return QStringLiteral("更新されたデータはありません！");
  if (!QFileInfo(platform::MapPath(su::kUserRoot)).isDir()) return QStringLiteral("KASIDASIフォルダーが見つかりません！");
  if (!byId) {
    if (!su::IsUserFolderName(run.method)) return QStringLiteral("指定のフォルダーに利用者ファイルはありません！");
    for (const QString& n : su::ListMatchingUserFiles(su::UserFolderPath(run.method) + QStringLiteral("\\*")))
      if (n.compare(su::kUserkasiFileName, Qt::CaseInsensitive) != 0) files << n;
    if (files.isEmpty()) return QStringLiteral("指定のフォルダーに利用者ファイルはありません！");
  }
  const auto& m = run.field;
  if (byId && m[1] <= 0) return QStringLiteral("利用者｢ID｣データへの対応が指定されていません！");
  if (!byId && m[2] <= 0) return QStringLiteral("利用者｢氏名｣データへの対応が指定されていません！");
  if (run.needsItemMappings) {
    if (m[3] <= 0) return QStringLiteral("利用者｢学年｣データへの対応が指定されていません！");
    if (m[4] <= 0) return QStringLiteral("利用者｢組｣データへの対応が指定されていません！");
    if (m[5] <= 0) return QStringLiteral("利用者｢席｣データへの対応が指定されていません！");
  }
  if (run.end >= run.start && (run.start < 0 || run.end >= lines.size())) {
    RosterOutcome range;
    range.result = -2;
    return RosterRefusalMessage(range);
  }
  return {};
}

// The selected roster lines as rows of their mapped fields.
std::vector<KousinRow> ReadKousinRows(const RosterContext& p, const QStringList& lines, const KousinRun& run,
                                      bool byId, KousinOutcome& o) {
  const auto& m = run.field;
  int need = 0;
  for (int f : m) need = std::max(need, f);
  std::vector<KousinRow> table(static_cast<size_t>(std::max(run.end + 1, 0)));
  for (int pos = run.start; pos <= run.end; ++pos) {
    const QStringList f = platform::SplitCommaText(lines[pos], need);
    KousinRow& row = table[static_cast<size_t>(pos)];
    // A line without every mapped field would write empty grades and classes, one with a control character
    // would cut the user file's line: such a line is refused and marked, the others are run.
    if (f.size() < need || HasControlCharacter(lines[pos])) {
      row.refused = true;
      o.marked[pos] = QStringLiteral("x ,") + o.marked[pos];
      o.log << QStringLiteral("項目不足！ n=%1").arg(pos);
      continue;
    }
    auto at = [&](int slot) { return m[static_cast<size_t>(slot)] > 0 ? platform::FieldAt(f, m[static_cast<size_t>(slot)] - 1) : QString(); };
    row.id = at(1);
    row.name = at(2);
    row.grade = at(3);
    row.cls = at(4);
    row.seat = at(5);
    SplitImportName(row, run.replaceNames);
    if (!byId && p.state.variantMode) row.standardMatch = su::NameMatchKey(p.izitai, row.name);
  }
  return table;
}

// One user's file rewritten from a row found by ID, under the user's lock from the read to the write: 0 when
// written, else the failure.
int UpdateUserById(RosterContext& p, const KousinRun& run, const KousinRow& row, const QString& id,
                   const QString& path, KousinOutcome& o) {
  int result = 255;
  QStringList userLines;
  bool locked = false;
  if (!path.isEmpty() && !TakeUserLock(p, id, &locked)) {
    o.log << QStringLiteral("排他中止！ id=") + id;
  } else if (path.isEmpty() || su::LoadUserFile(path, userLines) != 0) {
    o.log << QStringLiteral("ユーザーファイル不在！ id=") + id;
  } else if (userLines.isEmpty()) {
    o.log << QStringLiteral("ユーザーファイル 空白！ id=") + id;
    result = 254;
  } else {
    o.handled << path;
    const bool replaceName = row.replace == QLatin1String("1") && !row.name.isEmpty() && !HasGivenPart(userLines);
    if (!RewriteGradeLines(userLines, row, replaceName, run.field)) {
      o.log << QStringLiteral("利用者データ変更なし！ id=") + id;
    } else if (su::SaveUserFile(path, userLines) != 0) {
      o.log << QStringLiteral("書込失敗！ id=") + id;
    } else {
      result = 0;
    }
  }
  ReleaseUserLock(p, id, locked);
  return result;
}

void UpdateByIds(RosterContext& p, const KousinRun& run, const std::vector<KousinRow>& table, KousinOutcome& o) {
  for (int pos = run.start; pos <= run.end; ++pos) {
    const KousinRow& row = table[static_cast<size_t>(pos)];
    if (row.refused) continue;
    QString id = row.id;
    if (run.addedNumber > 0) id = QString::number(id.toLongLong() + run.addedNumber);
    su::UserIdParts parts;
    int kind = su::SplitUserIdByFormat(p.state.idFormat.mode, id, p.state.idFormat, p.state.custom, parts);
    if (!su::IsUserFileName(id)) kind = -1;
    // Pupils and staff are updated; any other ID (a general user, a heading) is passed over.
    if (kind != 1 && kind != 2) {
      if (run.stopsAtMismatch) {
        o.stoppedAt = pos;
        break;
      }
      o.log << QStringLiteral("不正ID！ n=%1").arg(pos);
      continue;
    }
    const QString path = su::UserFilePathIn((kind == 2 ? QStringLiteral("T") : QStringLiteral("S")) + parts.year, id);
    if (UpdateUserById(p, run, row, id, path, o) != 0) {
      o.marked[pos] = QStringLiteral("x ,") + o.marked[pos];
      o.log << QStringLiteral("更新失敗！ n=%1").arg(pos);
      Log(p, 2, 19, QStringLiteral("更新失敗"), QString::number(pos));
    } else {
      o.marked[pos] = QStringLiteral("o ,") + o.marked[pos];
      ++o.updated;
    }
  }
}

// The first roster line not yet used whose name matches the user's (family F, given G), -1 when none; the
// simple edition's notice for a line that held only one part of the name into `partial`.
int FindRosterLine(const RosterContext& p, const KousinRun& run, const std::vector<KousinRow>& table,
                   const QString& F, const QString& G, int i, QString& partial) {
  const QString full = F + G;
  for (int pos = run.start; pos <= run.end; ++pos) {
    const KousinRow& row = table[static_cast<size_t>(pos)];
    if (row.refused || row.match.startsWith(QLatin1Char('o')) || row.match.isEmpty()) continue;
    if (run.simpleEdition) {
      const bool family = !F.isEmpty() && row.match.contains(F);
      const bool given = !G.isEmpty() && row.match.contains(G);
      if ((!full.isEmpty() && row.match.contains(full)) || (family && given)) return pos;
      if (family || given) {
        if (partial.isEmpty())
          partial = (family ? QStringLiteral("名が一致しませんでした！ n=%1") : QStringLiteral("姓が一致しませんでした！ n=%1")).arg(i);
        if (run.stopsAtMismatch) return -1;
      }
    } else if (RosterNameMatches(row.match, p.state.variantMode ? row.standardMatch : QString(), F, G)) {
      return pos;
    }
  }
  return -1;
}

// The matched user's file is read again under its lock and rewritten before the lock goes.
bool RewriteMatchedUser(RosterContext& p, const QString& file, const QString& path, const KousinRow& row,
                        bool replaceName, const std::array<int, 6>& field, const QString& unchanged,
                        KousinOutcome& o) {
  bool locked = false;
  if (!TakeUserLock(p, file, &locked)) {
    o.log << QStringLiteral("排他中止！ ") + path;
    return false;
  }
  QStringList userLines;
  const bool reread = su::LoadUserFile(path, userLines) == 0;
  const bool changed = reread && RewriteGradeLines(userLines, row, replaceName, field);
  const bool saved = changed && su::SaveUserFile(path, userLines) == 0;
  ReleaseUserLock(p, file, locked);
  if (!reread) o.log << QStringLiteral("ユーザーファイル不在！ ") + path;
  else if (!changed) o.log << unchanged;
  else if (!saved) o.log << QStringLiteral("書込失敗！ ") + path;
  return saved;
}

void UpdateByNames(RosterContext& p, const KousinRun& run, const QStringList& files, std::vector<KousinRow>& table,
                   KousinOutcome& o) {
  const QString folder = run.method;
  for (int i = 0; i < files.size(); ++i) {
    const QString path = su::UserFilePathIn(folder, files[i]);
    o.handled << path;
    QStringList userLines;
    if (path.isEmpty() || su::LoadUserFile(path, userLines) != 0) {
      o.log << QStringLiteral("ユーザーファイル不在！ ") + path;
      continue;
    }
    QString F, G;
    if (su::SplitUserFileName(userLines, F, G) != 0) {
      o.log << QStringLiteral("氏名取得失敗！ n=%1").arg(i);
      if (run.simpleEdition) o.notices << QStringLiteral("氏名を取得できませんでした！ n=%1").arg(i);
      continue;
    }
    QString partial;
    const int found = FindRosterLine(p, run, table, F, G, i, partial);
    if (found < 0) {
      if (run.simpleEdition)
        o.notices << (partial.isEmpty() ? QStringLiteral("氏名が一致しませんでした！ n=%1").arg(i) : partial);
      continue;
    }
    KousinRow& row = table[static_cast<size_t>(found)];
    const bool replaceName = G.isEmpty() && row.replace == QLatin1String("1");
    if (!RewriteMatchedUser(p, files[i], path, row, replaceName, run.field,
                            QStringLiteral("利用者データ変更なし！ n=%1/%2").arg(i).arg(found), o))
      continue;
    row.match = QStringLiteral("o ,") + row.match;
    o.marked[found] = QStringLiteral("o ,") + o.marked[found];
    ++o.updated;
  }
  for (int pos = run.start; pos <= run.end; ++pos)
    if (!table[static_cast<size_t>(pos)].refused)
      o.log << (o.marked[pos].startsWith(QLatin1Char('o')) ? QStringLiteral("更新成功　 n=%1") : QStringLiteral("更新失敗！ n=%1")).arg(pos);
}

}  // namespace

KousinOutcome UpdateFromRoster(RosterContext& p, const QStringList& lines, const KousinRun& run) {
  KousinOutcome o;
  o.marked = lines;
  const bool byId = run.method == QStringLiteral("IDで更新");
  QStringList files;
  if (const QString refusal = KousinRefusal(lines, run, byId, files); !refusal.isEmpty()) {
    o.result = -1;
    o.message = refusal;
    return o;
  }
  std::vector<KousinRow> table = ReadKousinRows(p, lines, run, byId, o);
  if (byId) UpdateByIds(p, run, table, o);
  else UpdateByNames(p, run, files, table, o);
  return o;
}

int SaveKousinMapping(const std::array<int, 6>& field) {
  QStringList lines;
  for (int k = 1; k <= 5; ++k) lines << (field[static_cast<size_t>(k)] > 0 ? QString::number(field[static_cast<size_t>(k)]) : QString());
  const QString native = platform::MapPath(kRosterMappingPath);
  platform::MakeFolders(QFileInfo(native).path());
  return platform::SaveTextLines(native, lines);
}

int LoadKousinMapping(std::array<int, 6>& field) {
  QStringList lines;
  if (platform::LoadTextLines(kRosterMappingPath, lines) != 0) return -1;
  field.fill(0);
  for (int k = 1; k <= 5 && k <= lines.size(); ++k) field[static_cast<size_t>(k)] = platform::FieldInt(lines[k - 1]);
  return 0;
}

}  // namespace lx::store::users
