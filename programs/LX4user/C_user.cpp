/*
 * Keeps one CUser in step with user files on disk: settings are loaded first, then a folder is
 * opened, then its users are saved, deleted, listed or corrected. Opening a folder sets the kind,
 * year, path and grade that the later routines read, and fills the grid from the files. A save or
 * delete by hand takes the user's lock, changes the file, and touches the grid row after the file
 * work has succeeded. What a grid column holds depends on the kind shown, so the kind is tested
 * before columns are read or written. The lookups read user files directly and do not need an open
 * folder.
 */
#include "C_user.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "menus/MakerPages.h"
#include "menus/WebBuildList.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"
#include "platform/WriterFiles.h"
#include "store/users/FolderListing.h"
#include "store/users/MypageFile.h"
#include "store/users/NameRoutines.h"
#include "store/users/UserIds.h"
#include "store/users/UserIndex.h"
#include "store/users/UserPaths.h"

// Declared at global scope on purpose: inside lx::luser the same declaration would name a
// different variable and the link would fail.
extern const char kLxBuildText[];

namespace lx::luser {

namespace su = store::users;

namespace {

const QString kDash = QStringLiteral("－");

bool Exists(const QString& suitePath) { return QFileInfo::exists(platform::MapPath(suitePath)); }

// The serial is combined with program code 204, so serial 4 is logged as event 204004.
void Log(CUser& p, int kind, int serial, const QString& message, const QString& detail) {
  frame::AppendOpLog(p.session, kind, frame::EventCode(204, serial), message, detail);
}

// Takes the user's lock when the lock mode asks for it (2 or above). True when the caller may write.
bool TakeUserLock(CUser& p, const QString& id, bool* taken) {
  *taken = false;
  // Below mode 2 no lock exists, so `taken` stays false and the later release does nothing.
  // Callers can therefore pair take and release without testing the mode themselves.
  if (p.session.lockMode < 2) return true;
  if (frame::AcquireHaitaLock(p.session, id, p.session.terminalNumber, 1) != 1) return false;
  *taken = true;
  return true;
}

// Must run on every path that leaves after a successful take, early error returns included;
// otherwise the user stays locked for other terminals. Action 9 gives back what action 1 acquired.
void ReleaseUserLock(CUser& p, const QString& id, bool taken) {
  if (taken) frame::AcquireHaitaLock(p.session, id, p.session.terminalNumber, 9);
}

// A line with fewer than two fields yields an empty code, so it matches none of the codes being
// rewritten and is kept as it is.
QString FieldCode(const QString& line) {
  const QStringList f = platform::SplitCommaText(line);
  return f.size() >= 2 ? f[0] : QString();
}

// The row of the grid that lists `id`, else -1.
int RowOfId(const su::UserGrid& grid, const QString& id) {
  // The search ends at the first row without an ID, so listed users have to stand in one block
  // from row 0. With a gap at row 5, a user in row 6 would not be found.
  for (int r = 0; r < su::UserGrid::kUserRows && !grid.cell(r, 1).isEmpty(); ++r)
    if (grid.cell(r, 1) == id) return r;
  return -1;
}

}  // namespace

const frame::ProgramInfo& UserProgramInfo() {
  // Built once, on the first call; later calls return the same object, so the reference stays
  // valid for the life of the program.
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i =
        su::UserEditionInfo(204, QStringLiteral("LX4user"), kUserCaption, kLxBuildText, QStringLiteral("lxz_user"));
    i.tanmatuReader = frame::TanmatuReader::Full;
    i.readsReadonlyFlag = true;
    i.endEvent = 999;
    i.updateAtStartEvent = 2;
    i.updateFromMenuEvent = 8;
    i.helpItems.versionName = "N8";
    i.helpItems.downloadName = "N17";
    i.helpItems.manualName = "N6";
    i.helpItems.windowMenuName = "N24";
    i.helpItems.resetName = "N25";
    i.helpItems.rememberName = "N26";
    i.helpItems.manual = QStringLiteral("ホームページのマニュアルを見る");
    i.helpItems.download = QStringLiteral("このメニューの最新版をダウンロードする");
    i.helpItems.remember = QStringLiteral("終了時の状態を保存");
    i.helpItems.order = {frame::HelpItem::ProgramItems, frame::HelpItem::Manual,       frame::HelpItem::ProgramItems,
                         frame::HelpItem::WindowMenu,   frame::HelpItem::Download,     frame::HelpItem::ProgramItems,
                         frame::HelpItem::ProgramItems, frame::HelpItem::Version};
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

QString MacroDownloadAddress(int spreadsheetCode) {
  return menus::MakerWebBase() + (spreadsheetCode == 1 ? QStringLiteral("macro/LX4fpuser.ods") : QStringLiteral("macro/LX4fpuser.xls"));
}

int LoadUserSettings(CUser& p, QString& message) {
  // The folder list and the variant table are read whatever this result is, so the caller finds
  // them filled even when it has a message to show.
  const int result = su::LoadUserProgramSettings(p.session, p.state, message, &p.folderChoices);
  p.folders = su::ListUserFolders();
  p.izitai = su::LoadIzitaiTable();
  return result;
}

su::UserFolderContext FolderContext(const CUser& p) {
  su::UserFolderContext c;
  // The prefixes are stored from index 0 while kinds run from 1: staff (2) uses entry 1. The clamp
  // keeps an unexpected kind inside the three entries.
  c.idPrefix = p.state.idPrefixes[static_cast<size_t>(qBound(1, p.kind, 3) - 1)];
  c.yearText = p.yearText;
  c.folderGrade = p.folderGrade;
  c.affiliations = p.state.affiliations;
  c.classes = p.state.classes;
  c.seats = p.state.seats;
  return c;
}

QString ProposedId(const CUser& p, int number) {
  return su::MakeStandardUserId(p.kind, p.state.school3, p.yearText, number);
}

namespace {
// Resets everything that belongs to the previous folder, so no row, count or selection outlives a
// change of folder. For "S17" the year text is "17" and the grade is worked out from admission
// year 17; staff and general folders get grade 0. The grade comes from the loaded state, so the
// settings must have been read before.
void SetFolder(CUser& p, const QString& folderName, int kind) {
  p.kind = kind;
  p.folderName = folderName;
  p.yearText = folderName.mid(1);
  p.folderGrade = kind == 1 ? su::GradeOfAdmissionYear(p.state, folderName.mid(1, 2).toInt() % 100) : 0;
  // The closing backslash lets save and delete form a file path by simply appending the ID.
  p.folderPath = su::UserFolderPath(folderName) + QLatin1Char('\\');
  p.selectedRow = -1;
  p.userCount = 0;
  p.nextNumber = 0;
  p.grid.Clear();
}
}  // namespace

int OpenUserFolder(CUser& p, const QString& folderName) {
  // Comes before the scan because FolderContext reads the kind, year text and grade set here. It
  // also comes before the name check, so a refused name leaves an empty grid instead of the
  // previous folder's users.
  SetFolder(p, folderName, KindOfFolderName(folderName));
  if (!su::IsUserFolderName(folderName)) return su::kScanNoFolder;
  // What writers that died left in the folder (hidden, never listed) goes first.
  if (!p.session.readOnly) platform::CleanDeadWriterFiles(platform::MapPath(su::UserFolderPath(folderName)));
  // The result is a user number or one of the scan's status codes, and nextNumber keeps it
  // unchanged. Test it before using it as a number to propose.
  const int next = su::ScanUserFolders(su::UserFolderPath(folderName), FolderContext(p), p.grid);
  p.userCount = p.grid.CountListed();
  p.nextNumber = next;
  return next;
}

int OpenNewFolderEntry(CUser& p, const QString& entryText) {
  const QString entry = entryText.left(49);
  // The kind is taken from the wording of the entry, with pupils as the default when neither word
  // occurs.
  const int kind = entry.contains(QStringLiteral("職員")) ? 2 : entry.contains(QStringLiteral("一般")) ? 3 : 1;
  p.kind = kind;
  p.grid.Clear();
  // In "S25::1年生" the separator is at 3, so the folder name is "S25"; the text behind it plays no
  // part in the path.
  const int sep = entry.indexOf(QStringLiteral("::"));
  if (sep < 0) return 0;
  const QString folder = entry.left(sep);
  if (!su::IsUserFolderName(folder)) return 0;
  const QString native = platform::MapPath(su::UserFolderPath(folder));
  // A folder that already exists is opened like any other, so its users are listed and the next
  // number comes from the scan. Starting at 1 is right just for a folder created here.
  if (QFileInfo(native).isDir()) return OpenUserFolder(p, folder);
  if (!platform::MakeFolders(native)) return -1;
  SetFolder(p, folder, kind);
  p.nextNumber = 1;
  return 1;
}

QString AlreadyRegisteredMessage(const QString& id) {
  return QStringLiteral("利用者ID %1 は、他の端末で登録されました！\n登録内容を確認して下さい。").arg(id);
}

HandResult SaveUserByHand(CUser& p, const HandEntry& e) {
  HandResult out;
  out.id = e.id;
  // The ID becomes a file name, so it is checked before any path is built or lock taken.
  if (p.folderName.isEmpty() || !su::IsUserFileName(e.id)) {
    out.result = -2;
    return out;
  }
  const QString path = p.folderPath + e.id;
  bool locked = false;
  if (!TakeUserLock(p, e.id, &locked)) {
    out.result = -999;
    return out;
  }
  // Two forms of the name are kept: the typed one (code 10) and the one in use (code 7). They
  // differ only when variant mode replaces characters. Pupils' names are first split for the
  // index, and cleaning comes before the replacement so both forms start from the same cleaned
  // text.
  out.nameAsTyped = p.kind == 1 ? su::SplitNameForIndex(e.name) : e.name;
  out.nameAsTyped = CleanRecordValue(out.nameAsTyped);
  out.name = p.state.variantMode ? su::ReplaceVariantCharacters(p.izitai, out.nameAsTyped) : out.nameAsTyped;
  const QString grade = CleanRecordValue(e.grade), cls = CleanRecordValue(e.className),
                seat = CleanRecordValue(e.seat), address = CleanRecordValue(e.address),
                contact = CleanRecordValue(e.contact);

  bool created = false;
  // Tested under the lock, where one is taken. This decides between registering and updating; the
  // form does not say which it wants.
  if (!Exists(path)) {
    su::NewUser u;
    u.kind = p.kind;
    u.id = e.id;
    u.grade = grade;
    u.className = cls;
    u.seat = seat;
    u.name = out.name;
    u.nameAsTyped = out.nameAsTyped;
    u.address = address;
    u.contact = contact;
    QStringList lines = su::NewUserLines(u);
    // The position is found by exact text, so the new-user lines must contain "11,0". The empty
    // code 10 line goes directly in front of it.
    if (u.nameAsTyped.isEmpty()) lines.insert(lines.indexOf(QStringLiteral("11,0")), QStringLiteral("10,"));
    // Created exclusively: a terminal that registered the same ID a moment earlier keeps its file, and the
    // operator is told (a plain registration never replaces a user).
    const int made = platform::CreateFileExclusive(platform::MapPath(path), platform::EncodeLines(lines));
    if (made != 0) {
      ReleaseUserLock(p, e.id, locked);
      // A result of 1 means the file was already there, which the operator is told separately;
      // other nonzero results count as a write failure.
      out.result = made == 1 ? -4 : -1;
      return out;
    }
    created = true;
  }
  if (created) {
    ReleaseUserLock(p, e.id, locked);
    out.registered = true;
    su::UserEntry row;
    row.id = e.id;
    row.name = out.name;
    row.nameAsTyped = out.nameAsTyped;
    row.grade = p.kind == 2 ? e.grade : grade;
    row.className = cls;
    row.seat = seat;
    row.address = address;
    row.contact = contact;
    // -3 can come together with `registered` true: the user's file has been written and stays, and
    // only the grid row is missing.
    if (su::AddUserRowFromForm(p.kind, row, p.grid) < 0) out.result = -3;
    out.nextId = NextFreeIdAfter(su::UserFolderPath(p.folderName), e.id);
    if (out.nextId.isEmpty())
      Log(p, 1, p.kind == 2 ? 5 : p.kind == 3 ? 6 : 3, QStringLiteral("登録可能空きID不在"), kDash);
    return out;
  }

  // Update of the existing file.
  QStringList lines;
  if (su::LoadUserFile(path, lines) != 0) {
    ReleaseUserLock(p, e.id, locked);
    out.result = -1;
    return out;
  }
  if (p.kind == 2) {
    for (QString& l : lines) {
      if (l.startsWith(QLatin1String("10"))) l = QStringLiteral("10,") + out.nameAsTyped;
      else if (l.startsWith(QLatin1Char('4'))) l = QStringLiteral("4,") + e.grade;
      else if (l.startsWith(QLatin1Char('7'))) l = QStringLiteral("7,") + out.name;
    }
  } else {
    // The codes that the kind's panel may change, with their new values. Lines with other codes
    // pass through untouched, so what the panel does not show survives an update.
    const std::vector<std::pair<QString, QString>> values =
        p.kind == 3 ? std::vector<std::pair<QString, QString>>{{"7", out.name}, {"8", address}, {"9", contact},
                                                                 {"10", out.nameAsTyped}}
                    : std::vector<std::pair<QString, QString>>{{"4", grade}, {"5", cls}, {"6", seat},
                                                                 {"7", out.name}, {"10", out.nameAsTyped}};
    // Records which codes the file already had. If a pupil's file has no code 6 line and the seat
    // is 12, its flag stays false and "6,12" is appended below. A code that occurs twice is
    // rewritten in both places.
    std::vector<bool> seen(values.size(), false);
    for (QString& l : lines) {
      const QString code = FieldCode(l);
      for (size_t k = 0; k < values.size(); ++k)
        if (code == values[k].first) {
          l = values[k].first + QLatin1Char(',') + values[k].second;
          seen[k] = true;
        }
    }
    if (p.kind == 1)
      for (size_t k = 0; k < values.size(); ++k)
        if (!seen[k]) lines << values[k].first + QLatin1Char(',') + values[k].second;
  }
  // The result is kept so that the lock is released once, before success and failure part ways. On
  // failure the grid still shows the old values.
  const int saved = su::SaveUserFile(path, lines);
  ReleaseUserLock(p, e.id, locked);
  if (saved != 0) {
    out.result = -1;
    return out;
  }
  // The row listing this ID is preferred; the selected row serves only when the ID is not listed,
  // and it then takes over the new ID as well.
  int r = RowOfId(p.grid, e.id);
  if (r < 0 && p.selectedRow >= 0 && p.selectedRow < su::UserGrid::kUserRows) r = p.selectedRow;
  if (r >= 0) {
    su::UserGrid::Row& row = p.grid.row(r);
    row[1] = e.id;
    row[2] = out.name;
    row[12] = out.name;
    row[13] = out.nameAsTyped;
    if (p.kind == 2) {
      row[3] = e.grade;
    } else if (p.kind == 3) {
      row[6] = address;
      row[7] = contact;
    } else {
      row[3] = grade;
      row[4] = cls;
      row[5] = seat;
      // A pupil saved with a grade below the folder's keeps a mark: grade 2 in a folder of grade 3
      // is marked, grade 3 clears the mark.
      row[6] = platform::FieldInt(e.grade) < p.folderGrade ? su::kMarkUpdatedNotAdvanced : QString();
    }
    if (row[0].isEmpty()) row[0] = QString::number(r + 1);
  }
  p.selectedRow = -1;
  return out;
}

int DeleteListedUser(CUser& p, int row) {
  if (row < 0 || row >= su::UserGrid::kRows || p.grid.cell(row, 1).isEmpty()) return -2;
  // A copy, because the row's cells are cleared further down.
  const QString id = p.grid.cell(row, 1);
  if (!su::IsUserFileName(id)) return -2;
  const QString path = p.folderPath + id;
  // The state line is read and written back under the user's lock, like every other writer of the file.
  bool locked = false;
  if (!TakeUserLock(p, id, &locked)) return -999;
  const int result = su::DeleteUserFile(path);
  ReleaseUserLock(p, id, locked);
  // Leaves before the log entry and the grid change, so a user whose file could not be written
  // remains listed.
  if (result != 0) return -1;
  Log(p, 0, 4, QStringLiteral("利用者データ削除"), path);
  su::UserGrid::Row& r = p.grid.row(row);
  for (int c = 1; c < su::UserGrid::kColumns; ++c) r[static_cast<size_t>(c)].clear();
  // The gap has to be closed: RowOfId and NotUpdatedIds stop at the first empty ID and would miss
  // the rows below it.
  p.grid.CopyGridRow();
  p.selectedRow = -1;
  return 0;
}

QStringList UserListLines(const CUser& p, int mode) {
  static const char* const kFlags[] = {"0,0,", "0,1,", "1,0,", "1,1,"};
  QStringList out;
  const QString& date = p.state.todayText;
  if (mode == 0) out << QStringLiteral("利用者一覧,") + date;
  else out << QLatin1String(kFlags[qBound(1, mode, 4) - 1]) + QString::number(p.kind) + QLatin1Char(',') + date;
  // The folder's letter, not p.kind, chooses the title and columns. The number closing the title
  // is 3 for staff and 2 for general users, the reverse of p.kind. "S17" gives
  // "17年度入学生の生徒の一覧,S17,1".
  const QChar first = p.folderName.isEmpty() ? QChar() : p.folderName.at(0);
  if (first == QLatin1Char('T')) out << QStringLiteral("職員の一覧,") + p.folderName + QStringLiteral(",3");
  else if (first == QLatin1Char('E')) out << QStringLiteral("一般利用者の一覧,") + p.folderName + QStringLiteral(",2");
  else out << p.folderName.mid(1, 2) + QStringLiteral("年度入学生の生徒の一覧,") + p.folderName + QStringLiteral(",1");
  // Grid columns in the order of the heading line; a change to one needs the same change to the
  // other.
  std::vector<int> columns;
  if (first == QLatin1Char('T')) {
    out << QStringLiteral("番号,ID,氏名,所属");
    columns = {0, 1, 2, 3};
  } else if (first == QLatin1Char('E')) {
    out << QStringLiteral("番号,ID,氏名,住所,連絡先");
    columns = {0, 1, 2, 6, 7};
  } else {
    out << QStringLiteral("番号,ID,氏名,年,組,席,アカウント");
    columns = {0, 1, 2, 3, 4, 5, 14};
  }
  // The row number in column 0 ends the list here, not the ID.
  for (int r = 0; r < su::UserGrid::kUserRows && !p.grid.cell(r, 0).isEmpty(); ++r) {
    QStringList fields;
    // The list file is opened by people in a spreadsheet: its fields are quoted where needed. The print data
    // keeps the form its workbook reads.
    for (int c : columns) fields << (mode == 0 ? CsvField(p.grid.cell(r, c)) : p.grid.cell(r, c));
    out << fields.join(QLatin1Char(','));
  }
  return out;
}

int OutputUserList(const CUser& p, int mode, const QString& path) {
  // The shortest accepted name has three characters, such as "S17"; this also covers the state
  // before a folder is opened.
  if (p.folderName.size() <= 2) return -1;
  const QString native = platform::MapPath(path);
  platform::MakeFolders(QFileInfo(native).path());
  if (platform::SaveTextLines(native, UserListLines(p, mode)) != 0) return -2;
  return QFileInfo::exists(native) ? 0 : -2;
}

// ---- Roster runs (the store's, with this program's state).

RosterOutcome RegisterFromRoster(CUser& p, const QStringList& lines, const RosterRegistration& run) {
  su::RosterContext c{p.session, p.state, p.izitai};
  return su::RegisterFromRoster(c, lines, run);
}

KousinOutcome UpdateFromRoster(CUser& p, const QStringList& lines, const KousinRun& run) {
  su::RosterContext c{p.session, p.state, p.izitai};
  return su::UpdateFromRoster(c, lines, run);
}

void ShowHandledFiles(CUser& p, const QStringList& files) {
  p.grid.Clear();
  for (int r = 0; r < files.size() && r < su::UserGrid::kUserRows; ++r) {
    QStringList lines;
    // A file that cannot be read leaves its row blank, so row r always belongs to files[r].
    if (su::LoadUserFile(files[r], lines) != 0 || lines.isEmpty()) continue;
    const su::UserValues v(lines);
    su::UserGrid::Row& row = p.grid.row(r);
    row[0] = QString::number(r + 1);
    row[1] = v.value(1);
    row[2] = v.value(7);
    row[3] = v.value(4);
    row[4] = v.value(5);
    row[5] = v.value(6);
  }
}

// ---- Search panel.

int ReadUserForLookup(const QString& id, LookupFields& f) {
  // Emptied before the checks, so a failed lookup never shows the previous user's data.
  f = LookupFields{};
  if (id.size() < 6 || !su::IsUserFileName(id)) return -1;
  const QChar k = id.at(0);
  // The folder is derived from the ID alone: the first digit gives the letter and characters 5 and
  // 6 the year. "1001170005" leads to "S17", and "2" or "3" in front to a "T" or "E" folder. Hence
  // the minimum length of 6.
  const QString letter = k == QLatin1Char('3') ? QStringLiteral("E") : k == QLatin1Char('2') ? QStringLiteral("T") : QStringLiteral("S");
  const QString path = su::UserFilePathIn(letter + id.mid(4, 2), id);
  QStringList lines;
  if (path.isEmpty() || su::LoadUserFile(path, lines) != 0) return -1;
  for (const QString& line : lines) {
    const QStringList fields = platform::SplitCommaText(line);
    if (fields.size() < 2) continue;
    const QString& v = fields[1];
    switch (platform::FieldInt(fields[0])) {
      case 0: f.state = v == QLatin1String("0") ? QStringLiteral("無効") : v == QLatin1String("2") ? QStringLiteral("未更新") : QStringLiteral("有効"); break;
      case 1: f.id = v; break;
      case 2: f.oldId = v; break;
      case 3: f.kind = v == QLatin1String("3") ? QStringLiteral("一般") : v == QLatin1String("2") ? QStringLiteral("職員") : QStringLiteral("生徒"); break;
      case 4: f.grade = v; break;
      case 5: f.className = v; break;
      case 6: f.seat = v; break;
      case 7: f.name = v; break;
      case 8: f.address = v; break;
      case 9: f.contact = v; break;
      case 10: f.nameAsTyped = v; break;
      default: break;
    }
  }
  // An empty file returns 0, which the callers treat like a missing one by testing for <= 0.
  return static_cast<int>(lines.size());
}

QString UserSearchLine(const QString& id) {
  LookupFields f;
  if (ReadUserForLookup(id, f) <= 0) return id + QStringLiteral(",利用者情報を取得できません！");
  // DetailsOfSearchLine reads these fields by position, so the order must change in both places.
  // The ID asked for comes first; the ID stored in the file is the eighth field.
  return QStringList{id, f.name, f.grade, f.className, f.seat, f.kind, f.state, f.id, f.oldId, f.address, f.contact, f.nameAsTyped}
      .join(QLatin1Char(','));
}

int SearchUsersByName(const CUser& p, const QString& text, const QString& filter, QStringList& lines) {
  if (!QFileInfo(platform::MapPath(su::kUserIndexRoot)).isDir()) return -1;
  if (text.isEmpty()) return -2;
  // The same replacement SaveUserByHand applies to the name in use, so a search typed with a
  // variant character looks for the replaced form.
  const QString t = p.state.variantMode ? su::ReplaceVariantCharacters(p.izitai, text) : text;
  // Reached only after the early returns: with -1 or -2 the caller's old lines are still there.
  lines.clear();
  QStringList ids;
  if (su::SearchUserIndex(t, filter, ids) < 0) return 0;
  for (const QString& id : ids) lines << UserSearchLine(id);
  return static_cast<int>(lines.size());
}

namespace {
QString Affiliation(const CUser& p, const QString& grade) {
  int n = platform::FieldInt(grade);
  // An out-of-range grade falls back to entry 0: with five affiliations, "7" shows the first. An
  // empty list gives an empty text.
  if (n < 0 || n >= p.state.affiliations.size()) n = 0;
  return p.state.affiliations.value(n);
}
}  // namespace

UserDetails DetailsOfSearchLine(const CUser& p, const QString& line) {
  const QStringList f = platform::SplitCommaText(line);
  UserDetails d;
  // Positions are counted from 1, so at(8) is f[7].
  auto at = [&f](int n) { return platform::FieldAt(f, n - 1); };
  d.id = at(1);
  d.name = at(2);
  d.kind = at(6);
  d.state = at(7);
  // A failure line has just two fields, the ID and the message. The ID asked for then stays and
  // the message appears as the name; the size test for pupils below likewise keeps a bare "年組席"
  // from being shown.
  if (f.size() >= 8) d.id = at(8);
  d.oldId = at(9);
  d.nameAsTyped = at(12);
  const QChar k = at(1).isEmpty() ? QChar() : at(1).at(0);
  if (k == QLatin1Char('3')) {
    d.address = at(10);
    d.contact = at(11);
  } else if (k == QLatin1Char('2')) {
    d.affiliation = Affiliation(p, at(3));
  } else if (f.size() >= 3) {
    d.affiliation = at(3) + QStringLiteral("年") + at(4) + QStringLiteral("組") + at(5) + QStringLiteral("席");
  }
  return d;
}

int ShowUserDetails(const CUser& p, const QString& id, UserDetails& d) {
  d = UserDetails{};
  if (id.isEmpty()) return -1;
  LookupFields f;
  if (ReadUserForLookup(id, f) <= 0) return -2;
  d.name = f.name;
  d.state = f.state;
  d.id = f.id;
  d.oldId = f.oldId;
  d.kind = f.kind;
  d.address = f.address;
  d.contact = f.contact;
  d.nameAsTyped = f.nameAsTyped;
  // The first digit of the ID decides, not the stored kind. A pupil of grade 3, class 2, seat 15
  // reads "3年2組15席"; general users get no affiliation.
  if (id.at(0) == QLatin1Char('2')) d.affiliation = Affiliation(p, f.grade);
  else if (id.at(0) != QLatin1Char('3'))
    d.affiliation = f.grade + QStringLiteral("年") + f.className + QStringLiteral("組") + f.seat + QStringLiteral("席");
  return 1;
}

// ---- Not-updated pupils.

namespace {
int RepairMarks(CUser& p, QChar mark, const QString& grade) {
  // Needed because columns 6 and 7 hold marks and results for pupils but address and contact for
  // general users. Without it a "?" in an address would be taken for a mark.
  if (p.kind != 1) return 0;
  int done = 0;
  for (int r = 0; r < su::UserGrid::kUserRows; ++r) {
    su::UserGrid::Row& row = p.grid.row(r);
    if (row[6].isEmpty() || !row[6].contains(mark)) continue;
    if (row[1].size() != 10) {
      row[7] = QStringLiteral("ID不正");
      continue;
    }
    const bool withGrade = mark == QLatin1Char('*');
    const int result = withGrade ? su::MarkUserUpdatedWithGrade(p.session, row[1], grade)
                                 : su::MarkUserUpdated(p.session, row[1]);
    if (result == 0) {
      if (withGrade) row[3] = grade;
      // Clearing the mark keeps a second run from handling the row again. A failed row keeps its
      // mark and can be tried once more.
      row[6].clear();
      row[7] = QStringLiteral("更新済み");
      ++done;
    } else {
      row[7] = QStringLiteral("更新失敗");
      Log(p, 1, withGrade ? 10 : 11, QStringLiteral("利用者更新失敗！"), row[1]);
    }
  }
  return done;
}
}  // namespace

int CorrectNotUpdatedGrades(CUser& p, const QString& grade) { return RepairMarks(p, QLatin1Char('*'), grade); }
int MarkNotUpdatedProcessed(CUser& p) { return RepairMarks(p, QLatin1Char('?'), QString()); }

QStringList NotUpdatedIds(const CUser& p) {
  QStringList ids;
  if (p.kind != 1) return ids;
  for (int r = 0; r < su::UserGrid::kUserRows && !p.grid.cell(r, 1).isEmpty(); ++r)
    if (p.grid.cell(r, 6).contains(su::kMarkNotUpdated)) ids << p.grid.cell(r, 1);
  return ids;
}

int DeleteUserFolderFiles(const QString& folderName, int* mypageErrors) {
  int n = 0, k = 0;
  // Set first, so the count is valid on the early return too.
  if (mypageErrors) *mypageErrors = 0;
  const QString folder = su::UserFolderPath(folderName);
  if (folder.isEmpty()) return 0;
  const QString native = platform::MapPath(folder);
  QStringList names = su::ListPlainFiles(folder);
  std::sort(names.begin(), names.end());
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    // Left for the second pass, like files that cannot be read here; this pass handles files from
    // which an ID and account can be taken.
    if (it->compare(su::kUserkasiFileName, Qt::CaseInsensitive) == 0) continue;
    const QString file = QDir(native).filePath(*it);
    QStringList lines;
    if (platform::LoadTextLines(file, lines) != 0) continue;
    // Collected before the file is removed, since the my page entry is found by both values and
    // they are gone with the file.
    QString id, account;
    for (const QString& l : lines) {
      const QStringList f = platform::SplitCommaText(l);
      if (f.size() < 2) continue;
      if (f[0] == QLatin1String("1")) id = f[1];
      else if (f[0] == QLatin1String("81")) account = f[1];
      if (!id.isEmpty() && !account.isEmpty()) break;
    }
    QFile::remove(file);
    // Counts a file once it is really gone. One that resists here can still be removed and counted
    // in the second pass, so no file counts twice: three user files plus the skipped one make 4.
    if (!QFileInfo::exists(file)) ++n;
    if (!id.isEmpty() && !account.isEmpty()) {
      su::MypageWork work;
      // Only -7 counts as a my page error; other results leave the count alone.
      if (su::EditMypageRecords(3, id, account, work) == -7) ++k;
    }
  }
  for (const QString& rest : su::ListPlainFiles(folder)) {
    const QString file = QDir(native).filePath(rest);
    QFile::remove(file);
    if (!QFileInfo::exists(file)) ++n;
  }
  if (mypageErrors) *mypageErrors = k;
  return n;
}

}  // namespace lx::luser
