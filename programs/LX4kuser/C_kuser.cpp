/*
 * Works out what the registration windows show and save, with the shared state in one CKuser that
 * most functions take. LoadKuserSettings has to run first, since folder labels and admission years
 * are built from the state it fills. Opening a folder reads its users into `working` and derives
 * the ordered `listed`, which numbering, correction, series entry and the list dialog all start
 * from. LoadUserToEntry keeps a copy of the user's file, and SaveUserByHand uses it to tell the
 * operator's changes from those of other programs before it refreshes the folder. The dialog runs
 * from CopyListToDialog through FillListGrids to the file writers or back through TakeListRow.
 */
#include "C_kuser.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>

#include "frame/HaitaLock.h"
#include "menus/MakerPages.h"
#include "menus/WebBuildList.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/users/NameRoutines.h"
#include "store/users/SimpleUserList.h"
#include "store/users/UserFile.h"
#include "store/users/UserIds.h"
#include "store/users/UserPaths.h"

// A namespace-scope const has internal linkage by default, so extern is needed here; the program
// that links this unit must define the text exactly once.
extern const char kLxBuildText[];

namespace lx::kuser {

namespace su = store::users;

namespace {

// Adding 10000 supplies the leading zeros: 7 becomes 10007 and then "0007". This holds for 0 to
// 9999.
QString Num4(qint64 n) { return QString::number(n + 10000).right(4); }

// A line with fewer than two fields gives -1, which matches no record code, so MergeEntryLines
// neither replaces such a line nor inserts in front of it.
int CodeOf(const QString& line) {
  const QStringList f = platform::SplitCommaText(line);
  return f.size() >= 2 ? platform::FieldInt(f[0]) : -1;
}

// The first two fields of a choice's text, joined again ("2,未更新" stays, "3:国語" stays).
QString FirstTwoFields(const QString& text) {
  const QStringList f = platform::SplitCommaText(text);
  return f.mid(0, 2).join(QLatin1Char(','));
}

// The ID prefix of the folder opened: "2" + school + "00" for staff, "1" + school + the folder's year.
QString FolderIdPrefix(const CKuser& p) {
  return p.folderKind == 2 ? QStringLiteral("2") + p.state.school3 + QStringLiteral("00")
                           : QStringLiteral("1") + p.state.school3 + su::FolderYearText(p.folderName);
}

// The fields are set before RefreshFolder because it reads the name, kind and grade from them. The
// entry and old lists are not reset here, so callers run CloseFolder first.
void OpenFolder(CKuser& p, const QString& folderName, int kind, int grade) {
  p.folderKind = kind;
  p.folderName = folderName;
  p.folderPath = su::UserFolderPath(folderName) + QLatin1Char('\\');
  p.folderGrade = grade;
  RefreshFolder(p);
}

}  // namespace

const frame::ProgramInfo& KuserProgramInfo() {
  // Built once, on the first call, and kept until the program ends, so callers may hold on to the
  // reference.
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i =
        su::UserEditionInfo(604, QStringLiteral("LX4kuser"), kKuserCaption, kLxBuildText, QStringLiteral("lxz_kuser"));
    i.tanmatuReader = frame::TanmatuReader::Full;
    i.endEvent = 3;
    i.updateAtStartEvent = 2;
    i.updateFromMenuEvent = 4;
    menus::SetMakerAddresses(i, QStringLiteral("lx4user"));
    return i;
  }();
  return info;
}

QString MacroDownloadAddress(int spreadsheetCode) {
  return menus::MakerWebBase() +
         (spreadsheetCode == 1 ? QStringLiteral("Down/LX4fpkuser.ods") : QStringLiteral("Down/LX4fpkuser.xls"));
}

int LoadKuserSettings(CKuser& p, QString& message) {
  const int result = su::LoadUserProgramSettings(p.session, p.state, message);
  // Must follow the settings load, whose grade table and school year it uses. It runs whatever the
  // result was, so the lists are filled even when a message is due.
  ListGradeFolders(p);
  return result;
}

// Appends to both lists without emptying them, so it expects a CKuser whose lists are still empty.
void ListGradeFolders(CKuser& p) {
  const int grades = static_cast<int>(p.state.gradeChoices.size());
  for (const QString& name : su::ListUserFolders()) {
    const QChar letter = name.at(0);
    if (letter != QLatin1Char('S') && letter != QLatin1Char('T')) continue;  // general users are not handled
    // Only three-character names carry a two-digit year that can be matched to a grade; a longer
    // one such as "S2001" is listed without a label.
    if (name.size() != 3) {
      p.folderList << name;
      continue;
    }
    if (letter == QLatin1Char('T')) {
      p.folderList << name + QStringLiteral(",職員");
      continue;
    }
    // With 16 in the first place of the grade table, "S16" is listed as "S16,1年". A year found in
    // no place keeps an empty label, and OpenFolderItem later takes the grade from this label.
    const int yy = name.mid(1, 2).toInt();
    QString label;
    for (int g = 1; g <= grades; ++g)
      if (p.state.gradeTable[static_cast<size_t>(g - 1)] == yy) {
        label = QStringLiteral(",%1年").arg(g);
        break;
      }
    p.folderList << name + label;
  }
  // Each higher grade entered one year earlier: with school year 2016 the items are "2016,1年生",
  // "2015,2年生" and so on.
  for (int g = 1; g <= grades; ++g)
    p.admissionYears << QStringLiteral("%1,%2年生").arg(p.state.schoolYear - (g - 1)).arg(g);
}

// The sort orders stay, so the next folder of the same kind opens in the order last chosen. The
// dialog's lines and rows are not touched either.
void CloseFolder(CKuser& p) {
  p.folderKind = 0;
  p.folderName.clear();
  p.folderPath.clear();
  p.folderGrade = 0;
  p.working.clear();
  p.listed.clear();
  ClearUserEntry(p);
}

int OpenFolderItem(CKuser& p, const QString& item) {
  // Closing comes before the checks, so a refused item leaves no folder open rather than the
  // previous one.
  CloseFolder(p);
  const QString name = item.section(QLatin1Char(','), 0, 0);
  if (name.isEmpty() || !su::IsUserFolderName(name)) return 0;
  if (name.startsWith(QLatin1Char('T'))) {
    OpenFolder(p, name, 2, 0);
  } else if (name.startsWith(QLatin1Char('S'))) {
    // The grade comes from the item's label ("S16,1年"); a folder of no current grade marks nobody.
    OpenFolder(p, name, 1, platform::FieldInt(item.section(QLatin1Char(','), 1, 1)));
  }
  return p.folderKind;
}

bool SelectAdmissionYear(CKuser& p, const QString& text, int* grade) {
  CloseFolder(p);
  if (text.contains(QStringLiteral("職員"))) {
    OpenFolder(p, QStringLiteral("T00"), 2, 0);
    return true;
  }
  // Folder names hold two year digits, so 2016 becomes 16 and opens S16, while 2005 becomes 5 and
  // is padded to S05.
  const int yy = platform::FieldInt(text) % 100;
  const int g = su::FindGradeOfAdmissionYear(p.state, yy);
  // Set before the refusal below, so the caller sees 0 for a year of no current grade. The staff
  // branch returns earlier and leaves `grade` untouched.
  if (grade) *grade = g;
  if (g == 0) return false;
  OpenFolder(p, QStringLiteral("S%1").arg(yy, 2, 10, QLatin1Char('0')), 1, g);
  return true;
}

// Reads the disk again, then rebuilds `listed` from `working`. The bound keeps the kind a valid
// index into the three remembered orders.
void RefreshFolder(CKuser& p) {
  su::ReadUserFolder(p.folderName, p.state.school3, p.folderGrade, p.working);
  p.listed = su::ListFolderUsers(p.working, p.folderKind, p.orders[static_cast<size_t>(qBound(0, p.folderKind, 2))]);
}

// Sorts what `working` already holds without reading the files again, and remembers the order for
// this kind of folder only.
void SortFolder(CKuser& p, int order) {
  p.orders[static_cast<size_t>(qBound(0, p.folderKind, 2))] = order;
  p.listed = su::ListFolderUsers(p.working, p.folderKind, order);
}

// ---- The entry.

void ClearUserEntry(CKuser& p) {
  p.editIndex = -1;
  p.targetFile.clear();
  p.loadedLines.clear();
}

// Takes list lines of two shapes: "1,ID,grade,class,seat,name,mark" for pupils and
// "2,ID,code,affiliation,name" for staff. The line fills the fields first, then the user's file
// overrides them; the loaded lines are stored only once the file has been read.
int LoadUserToEntry(CKuser& p, const QString& line, EntryFields& e) {
  e = EntryFields{};
  e.stateText = kStateItems[1];
  p.loadedLines.clear();
  const QStringList f = platform::SplitCommaText(line);
  if (f.size() < 5) return -1;
  bool notUpdated = false;
  if (f[0] == QLatin1String("1")) {
    // Grades count from 1 and choice items from 0, so grade 1 selects item 0. The staff index
    // below is used without a shift.
    e.gradeIndex = platform::FieldInt(f[2]) - 1;
    e.className = f[3];
    e.seat = f[4];
    e.name = f.value(5);
    e.id = f[1];
    notUpdated = f.value(6) == su::kMarkUpdatedNotAdvanced;
  } else if (f[0] == QLatin1String("2")) {
    e.affiliationIndex = platform::FieldInt(f[2]);
    e.name = f[4];
    e.id = f[1];
  } else {
    return -1;
  }
  // The target stays set even when the read fails. Because the loaded lines are then empty,
  // SaveUserByHand treats the entry as a new user and cannot overwrite the file.
  p.targetFile = su::UserFilePathIn(p.folderName, e.id);
  QStringList lines;
  if (p.targetFile.isEmpty() || su::LoadUserFile(p.targetFile, lines) != 0) return -2;
  // The fields show the file as it is now (the list may be older): a save then changes only what the
  // operator changed.
  su::SimpleUserFields now;
  su::ReadUserFileFields(lines, now);
  if (f[0] == QLatin1String("1")) {
    e.gradeIndex = platform::FieldInt(now.grade) - 1;
    e.className = now.className;
    e.seat = now.seat;
    e.name = now.name;
  } else {
    // A staff file without an affiliation value falls back to what was read as the grade.
    e.affiliationIndex = platform::FieldInt(now.affiliation.isEmpty() ? now.grade : now.affiliation);
    e.name = now.name;
  }
  // There is no early exit, so the last state line decides, as with repeated codes elsewhere. A
  // file without one keeps the default 通常 set at the top.
  for (const QString& l : lines) {
    const QStringList v = platform::SplitCommaText(l);
    if (v.size() < 2 || v[0] != QLatin1String("0")) continue;
    // A stored 0 or 2 is taken as it stands. Any other value shows as 通常, unless the list marked
    // the pupil as not moved up; the asterisk in "2,*未更新" sets that case apart from a stored 2.
    if (v[1] == QLatin1String("2")) e.stateIndex = 2;
    else if (v[1] == QLatin1String("0")) e.stateIndex = 0;
    else e.stateIndex = notUpdated ? 2 : 1;
    e.stateText = v[1] == QLatin1String("0") || v[1] == QLatin1String("2") ? kStateItems[e.stateIndex]
                  : notUpdated ? QStringLiteral("2,*未更新")
                               : kStateItems[1];
  }
  p.loadedLines = lines;
  return 0;
}

// Compares whole IDs in 64 bits, since ten digits can exceed an int, and keeps only the last four
// digits of the sum. A highest ID ending in 0012 gives 13; one ending in 9999 gives 0. The order
// of the list does not matter.
int NextUserNumber(const CKuser& p) {
  qint64 highest = 0;
  for (const QString& line : p.listed) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() > 2) highest = std::max(highest, f[1].toLongLong());
  }
  return static_cast<int>((highest + 1) % 10000);
}

// Only proposes an ID and reserves nothing; another terminal may take it before the save, which is
// why SaveUserByHand creates the file exclusively.
QString NewUserId(CKuser& p) {
  if (p.folderKind == 0) return {};
  ClearUserEntry(p);
  return FolderIdPrefix(p) + Num4(NextUserNumber(p));
}

// Answers for this moment only, so it can warn early but cannot replace the exclusive creation at
// saving.
bool IsUserIdTaken(const CKuser& p, const QString& id) {
  const QString path = su::UserFilePathIn(p.folderName, id);
  return !path.isEmpty() && QFileInfo::exists(platform::MapPath(path));
}

// A three-way merge of window, loaded file and current file. If class was "5,1" when loaded,
// another program has since written "5,2" and the window still holds "5,1", the line is unchanged
// by the operator and "5,2" stays. Had the operator entered 3, "5,3" would replace it.
QStringList MergeEntryLines(int kind, const HandEntry& e, const QStringList& loaded, const QStringList& current) {
  // The window's lines by code, in code order.
  std::vector<std::pair<int, QString>> window;
  // The state text has its own comma, so "1,通常" becomes the line "0,1,通常".
  window.emplace_back(0, QStringLiteral("0,") + FirstTwoFields(e.stateText));
  window.emplace_back(1, QStringLiteral("1,") + e.id);
  window.emplace_back(3, QStringLiteral("3,%1").arg(kind == 2 ? 2 : 1));
  if (kind == 2) {
    window.emplace_back(4, QStringLiteral("4,") + FirstTwoFields(e.affiliationText));
  } else {
    window.emplace_back(4, QStringLiteral("4,") + su::CleanRecordValue(e.grade));
    window.emplace_back(5, QStringLiteral("5,") + su::CleanRecordValue(e.className));
    window.emplace_back(6, QStringLiteral("6,") + su::CleanRecordValue(e.seat));
  }
  window.emplace_back(7, QStringLiteral("7,") + su::CleanRecordValue(su::TrimFullWidthBlanks(e.name)));

  // The line of a code as the file held it when it was opened (a later line of a code wins, as readers take).
  auto loadedLine = [&loaded](int code) {
    QString found;
    bool any = false;
    for (const QString& l : loaded)
      if (CodeOf(l) == code) {
        found = l;
        any = true;
      }
    // No value means the loaded file lacked the code; the line then counts as changed and is
    // written.
    return any ? std::optional<QString>(found) : std::nullopt;
  };
  QStringList out = current;
  auto put = [&out](int code, const QString& line) {
    int first = -1;
    // The index moves on only past a line that is kept, because removeAt shifts the next line into
    // the same place. With codes 1, 5, 5, 7 a put of 5 rewrites the first 5 and drops the second.
    for (int i = 0; i < out.size();) {
      if (CodeOf(out[i]) != code) {
        ++i;
        continue;
      }
      if (first < 0) {
        out[i] = line;
        first = i++;
      } else {
        out.removeAt(i);  // a later line of the code would hide the value just set
      }
    }
    if (first >= 0) return;
    // Without an existing line the new one goes before the first higher code: code 5 put into 0,
    // 1, 7, 81 lands before 7. With no higher code it goes at the end.
    int at = static_cast<int>(out.size());
    for (int i = 0; i < out.size(); ++i)
      if (CodeOf(out[i]) > code) {
        at = i;
        break;
      }
    out.insert(at, line);
  };
  const bool newUser = loaded.isEmpty();
  for (const auto& [code, line] : window) {
    const auto before = loadedLine(code);
    // The state counts as unchanged when its code is ("0,1" as loaded, "0,1,通常" in the window).
    const bool same = before && (code == 0 ? platform::SplitCommaText(*before).value(1) == platform::SplitCommaText(line).value(1)
                                           : *before == line);
    if (newUser || !same) put(code, line);
  }
  // Added on corrections as well as for new pupils, but only where the code is absent, so counters
  // already in the file keep their values.
  if (kind != 2) {
    static const std::pair<int, const char*> kDefaults[] = {
        {11, "11,0"}, {12, "12,0"}, {13, "13,0,0,0,0,0"}, {14, "14,0,0,0,0,0,0,0,0,0,0,0"}};
    for (const auto& [code, line] : kDefaults) {
      bool has = false;
      for (const QString& l : out) has = has || CodeOf(l) == code;
      if (!has) put(code, QLatin1String(line));
    }
  }
  return out;
}

// Checks the input, takes the lock if the mode asks for one, writes, gives the lock back and only
// then reports. The window's stored state changes only after a successful write.
HandResult SaveUserByHand(CKuser& p, const HandEntry& entry) {
  HandResult r;
  HandEntry e = entry;
  // Trimmed before the check because the ID becomes both the file's name and its code 1 line.
  e.id = e.id.trimmed();
  if (p.folderKind == 0 || su::UserFolderPath(p.folderName).isEmpty() || !su::IsUserFileName(e.id)) {
    r.result = -2;
    r.message = QStringLiteral("利用者IDが正しくありません！\n確認して下さい。");
    return r;
  }
  // All three parts of a correction must be present: list position, target file and loaded lines.
  // If one is missing there is nothing to merge against, so the save takes the path that refuses
  // an existing file.
  const bool newUser = p.editIndex < 0 || p.targetFile.isEmpty() || p.loadedLines.isEmpty();
  // A correction goes back to the file it was loaded from, not to a path built from the ID in the
  // entry.
  const QString target = newUser ? su::UserFilePathIn(p.folderName, e.id) : p.targetFile;
  const QString lockName = target.section(QLatin1Char('\\'), -1);  // the user's ID (the file's name)
  bool locked = false;
  if (p.session.lockMode > 1) {
    if (frame::AcquireHaitaLock(p.session, lockName, p.session.terminalNumber, 1) != 1) {
      r.result = -999;
      r.message = QStringLiteral("この利用者は他の端末で使用中のため、保存できませんでした！\n"
                                 "しばらくしてから、もう一度登録して下さい。");
      return r;
    }
    locked = true;
  }
  // The folder has to exist before a file can be created in it.
  platform::MakeFolders(platform::MapPath(su::UserFolderPath(p.folderName)));
  QStringList lines;
  if (newUser) {
    // A new user's file is created exclusively: an ID registered meanwhile (here or on another terminal)
    // is never replaced.
    lines = MergeEntryLines(p.folderKind, e, {}, {});
    // 0 means created and 1 that the file was already there; any other value is reported as a
    // failed write.
    const int made = platform::CreateFileExclusive(platform::MapPath(target), platform::EncodeLines(lines));
    if (made == 1) {
      r.result = -4;
      r.message = QStringLiteral("既登録のIDです！\n登録を中止しました。確認して下さい。");
    } else if (made != 0) {
      r.result = -1;
    }
  } else {
    // Read again here, after the lock, so the merge works on the newest lines and not on those
    // loaded when the entry was opened.
    QStringList current;
    if (su::LoadUserFile(target, current) != 0) {
      r.result = -5;
      r.message = kBadUserDataMessage;
    } else {
      lines = MergeEntryLines(p.folderKind, e, p.loadedLines, current);
      if (su::SaveUserFile(target, lines) != 0) r.result = -1;
    }
  }
  // Ends the request granted above. It comes before the results are examined, so a failed write
  // does not leave the user locked.
  if (locked) frame::AcquireHaitaLock(p.session, lockName, p.session.terminalNumber, 9);
  if (r.result == -1) r.message = QStringLiteral("利用者ファイルに保存できませんでした！");
  if (r.result != 0) return r;
  // The written lines become the new baseline for telling changes apart. The edit index is left
  // alone: -1 still tells NextEntryInSeries that a new user was just saved.
  p.targetFile = target;
  p.loadedLines = lines;
  // Also brings a new ID into `listed`, without which NextUserNumber would propose the same number
  // again.
  RefreshFolder(p);
  return r;
}

// The edit index left by the save chooses the path: -1 goes on with new users, otherwise the
// correction moves down `listed`.
SeriesStep NextEntryInSeries(CKuser& p, const QString& seat) {
  SeriesStep s;
  if (p.editIndex < 0) {
    s.id = FolderIdPrefix(p) + Num4(NextUserNumber(p));
    // Seat "12" is followed by "13"; the ID needs no such argument, as it comes from the refreshed
    // list.
    s.seat = QString::number(platform::FieldInt(seat) + 1);
    ClearUserEntry(p);
    return s;
  }
  const int next = p.editIndex + 1;
  if (next >= p.listed.size()) {
    ClearUserEntry(p);
    s.result = -1;
    return s;
  }
  p.editIndex = next;
  // If the next user cannot be loaded, the index returns to -1 so that no later step takes the
  // entry for a correction of that user.
  if (LoadUserToEntry(p, p.listed[next], s.entry) != 0) p.editIndex = -1;
  s.result = 1;
  return s;
}

// ---- The list dialog.

int CopyListToDialog(CKuser& p) {
  // Moves the leading kind field behind the name so that the ID comes first:
  // "1,ID,grade,class,seat,name,mark" becomes "ID,grade,class,seat,name,1,mark". Lines with
  // another number of fields are left out, so the count can be below that of `listed`.
  p.dialogLines.clear();
  for (const QString& line : p.listed) {
    const QStringList f = platform::SplitCommaText(line);
    if (p.folderKind == 2 && f.size() == 5)
      p.dialogLines << QStringList{f[1], f[2], f[3], f[4], f[0]}.join(QLatin1Char(','));
    else if (p.folderKind != 2 && f.size() == 7)
      p.dialogLines << QStringList{f[1], f[2], f[3], f[4], f[5], f[0], f[6]}.join(QLatin1Char(','));
  }
  return static_cast<int>(p.dialogLines.size());
}

// Pads on the right: "2" at width 10 becomes "2000000000". Fixed widths keep the joined parts of a
// sort key in the same positions for every row.
QString FitToWidth(const QString& text, int width) {
  if (text.size() >= width) return text.left(width);
  return text + QString(std::min(width, 11) - text.size(), QLatin1Char('0'));
}

int FillListGrids(CKuser& p, int kind, int order) {
  // With nothing copied into the dialog the rows already shown stay as they are, and their number
  // is returned.
  if (p.dialogLines.isEmpty()) return static_cast<int>(p.rows.size());
  std::vector<std::pair<QString, QStringList>> sorted;
  for (const QString& line : p.dialogLines) {
    const QStringList f = platform::SplitCommaText(line);
    // The kind must be the one the lines were copied with, since it decides the expected field
    // count. For pupils, order 1 joins grade, class and seat into 13 characters: grade 1, class 2,
    // seat 12 gives "1", "2000000000" and "12" in a row.
    if (kind == 2 && f.size() == 5)
      sorted.emplace_back(order == 2 ? f[3] : order == 1 ? f[1] : f[0], f);
    else if (kind != 2 && f.size() == 7)
      sorted.emplace_back(order == 2   ? f[4]
                          : order == 1 ? FitToWidth(f[1], 1) + FitToWidth(f[2], 10) + FitToWidth(f[3], 2)
                                       : f[0],
                          f);
  }
  // A stable sort keeps rows with equal keys in the order in which the folder list had them.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  p.rows.clear();
  for (const auto& [key, f] : sorted) {
    // Caps the grid at 1005 rows; the list file and the print data take at most the first 1000 of
    // them.
    if (p.rows.size() >= 1005) break;
    ListRow row;
    row[0] = QString::number(p.rows.size() + 1);
    if (kind == 2) {
      for (int c = 0; c < 4; ++c) row[static_cast<size_t>(c + 1)] = f[c];
      // The list carries no state of staff files: the state column stays empty.
    } else {
      // Field 5 is the kind and is skipped; the mark in field 6 becomes the state word.
      for (int c = 0; c < 5; ++c) row[static_cast<size_t>(c + 1)] = f[c];
      row[6] = f[6] == su::kMarkUpdatedNotAdvanced ? su::kMarkUpdatedNotAdvanced : QStringLiteral("通常");
    }
    p.rows.push_back(row);
  }
  return static_cast<int>(p.rows.size());
}

QString ListDialogTitle(int kind, const QString& admissionText, bool fromButton) {
  if (kind == 2) return fromButton ? QStringLiteral("職員") : admissionText;
  if (!admissionText.contains(QLatin1Char(','))) return admissionText + QStringLiteral(" 年度入学生");
  return admissionText.section(QLatin1Char(','), 1, 1) + QStringLiteral("・") +
         admissionText.section(QLatin1Char(','), 0, 0) + QStringLiteral("年度入学生");
}

// Looks the user up by ID because the dialog may be sorted differently from `listed`. The entry is
// cleared even when the row turns out to be empty or out of range.
int TakeListRow(CKuser& p, int row, EntryFields& entry) {
  const QString id = row >= 0 && row < static_cast<int>(p.rows.size()) ? p.rows[static_cast<size_t>(row)][1] : QString();
  ClearUserEntry(p);
  if (id.isEmpty()) return -1;
  for (int i = 0; i < p.listed.size(); ++i) {
    if (platform::SplitCommaText(p.listed[i]).value(1) != id) continue;
    // The position is that in `listed`, not the grid row, so a series of corrections continues in
    // the main window's order.
    p.editIndex = i;
    if (LoadUserToEntry(p, p.listed[i], entry) == 0) return 0;
    p.editIndex = -1;
    return -1;
  }
  return -1;
}

QStringList UserListFileLines(const CKuser& p, int kind, const QString& title) {
  const QString today = p.state.todayText;
  QStringList lines;
  if (kind == 2) {
    lines << QStringLiteral("利用者一覧：,職員,") + today << QStringLiteral(" ")
          << QStringLiteral("番号,ID,所属コード,所属,氏名");
  } else {
    lines << QStringLiteral("利用者一覧：,") + platform::CsvField(title) + QLatin1Char(',') + today
          << QStringLiteral(" ") << QStringLiteral("番号,ID,年,組,席,氏名,状態");
  }
  // Matches the headings above: staff rows use five columns, pupil rows all seven.
  const int columns = kind == 2 ? 5 : 7;
  // A row without a number ends the output, as do 1000 rows.
  for (size_t r = 0; r < p.rows.size() && r < 1000 && !p.rows[r][0].isEmpty(); ++r) {
    QStringList f;
    for (int c = 0; c < columns; ++c) f << platform::CsvField(p.rows[r][static_cast<size_t>(c)]);
    lines << f.join(QLatin1Char(','));
  }
  return lines;
}

QStringList UserPrintDataLines(const CKuser& p, int kind, const QString& title, bool barcode, bool preview) {
  QStringList lines;
  // The first line carries the switches ahead of the title: a pupils' list with barcodes and no
  // preview starts "1,0,1,".
  lines << QStringLiteral("%1,%2,%3,利用者一覧：").arg(barcode ? 1 : 0).arg(preview ? 1 : 0).arg(kind == 2 ? 2 : 1) +
               title + QLatin1Char(',') + p.state.todayText;
  lines << (kind == 2 ? QStringLiteral("番号,所属,氏名,ID") : QStringLiteral("番号,年組席,氏名,ID,状態"));
  for (size_t r = 0; r < p.rows.size() && r < 1000 && !p.rows[r][0].isEmpty(); ++r) {
    const ListRow& c = p.rows[r];
    // Fields are joined without CSV quoting here. The ", " after a staff row adds a fifth field
    // holding a blank, so both kinds of row have five; a pupil's grade, class and seat share one,
    // such as "1年2組3席".
    if (kind == 2)
      lines << QStringList{c[0], c[3], c[4], c[1]}.join(QLatin1Char(',')) + QStringLiteral(", ");
    else
      lines << c[0] + QLatin1Char(',') + c[2] + QStringLiteral("年") + c[3] + QStringLiteral("組") + c[4] +
                   QStringLiteral("席,") + c[5] + QLatin1Char(',') + c[1] + QLatin1Char(',') + c[6];
  }
  return lines;
}

int SaveUserListFile(const CKuser& p, int kind, const QString& path, const QString& title) {
  return su::WriteSimpleListFile(path, UserListFileLines(p, kind, title));
}

int WriteUserPrintData(const CKuser& p, int kind, const QString& path, const QString& title, bool barcode,
                       bool preview) {
  return su::WriteSimpleListFile(path, UserPrintDataLines(p, kind, title, barcode, preview));
}

// Steps are 23 rows. Going down is not limited by `rowCount` here, while the last arrow leaves 20
// rows in view: 50 rows give top row 30, and fewer than 20 give 0.
int ListTopRow(int arrow, int top, int rowCount) {
  switch (arrow) {
    case 0: return 0;
    case 1: return std::max(0, top - 23);
    case 2: return top + 23;
    default: return std::max(0, rowCount - 20);
  }
}

// ---- Roster runs.

su::RosterOutcome RegisterFromFile(CKuser& p, const QStringList& lines, const su::RosterRegistration& run) {
  su::RosterContext context{p.session, p.state, p.izitai};
  context.writesLog = false;
  // The switch is set on a copy, so the caller's run stays as it was and cannot turn this
  // edition's behaviour off.
  su::RosterRegistration r = run;
  r.simpleEdition = true;
  return su::RegisterFromRoster(context, lines, r);
}

su::KousinOutcome UpdateFromFile(CKuser& p, const QStringList& lines, const su::KousinRun& run) {
  su::RosterContext context{p.session, p.state, p.izitai};
  context.writesLog = false;
  su::KousinRun r = run;
  // Overrides whatever the caller chose, so names in the user files are not replaced by this
  // edition.
  r.replaceNames = false;
  r.simpleEdition = true;
  return su::UpdateFromRoster(context, lines, r);
}

QString KousinFinishMessage(const QStringList& marked, int start, bool* refresh) {
  *refresh = false;
  if (marked.isEmpty()) return QStringLiteral("更新されたデータはありません！");
  // value() gives an empty text for a start outside the list, which does not have six fields and
  // so leads to the refresh below.
  if (platform::SplitCommaText(marked.value(start)).size() == 6) return QStringLiteral("更新結果を確認して下さい。");
  *refresh = true;
  return QStringLiteral("更新した生徒情報を表示します。結果を確認して下さい。");
}

QStringList KousinModeItems(const CKuser& p) { return QStringList{QStringLiteral("IDで更新")} + p.admissionYears; }

QString KousinFolderOfItem(const QString& item) {
  if (item == QStringLiteral("IDで更新")) return QStringLiteral("ID");
  // Takes the third and fourth characters: "2016,1年生" gives 16 and "S16", "2005,…" gives 5 and
  // "S05". A result of 0, as from text without digits there, means updating by ID.
  const int yy = platform::FieldInt(item.mid(2, 2)) % 100;
  return yy == 0 ? QStringLiteral("ID") : QStringLiteral("S%1").arg(yy, 2, 10, QLatin1Char('0'));
}

}  // namespace lx::kuser
