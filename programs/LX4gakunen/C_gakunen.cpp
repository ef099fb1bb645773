/*
 * Runs the work on one user folder at a time: open it into the grid, make and check user IDs, save
 * or add a user, write the lists and update users from a roster. The state is in CGakunen;
 * OpenGakunenFolder sets its kind, folder name and year text, and the ID functions, the save and
 * the lists build on these, so a folder is opened first. Kind 2 and kind 3 have their own fields
 * and ID forms, and other kinds are handled as students. File access goes through the store
 * functions, while the code here chooses the values, the messages and the grid rows.
 */
#include "C_gakunen.h"

#include <QFileInfo>

#include "menus/MakerPages.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/users/FolderListing.h"
#include "store/users/SimpleUserList.h"
#include "store/users/UserIds.h"
#include "store/users/UserPaths.h"

extern const char kLxBuildText[];

namespace lx::gakunen {

namespace su = store::users;

namespace {

su::UserFolderContext FolderContext(const CGakunen& p) {
  su::UserFolderContext c;
  // Kinds 1 to 3 use entries 0 to 2; the bound keeps a kind outside that range, such as 0, on an
  // existing entry.
  c.idPrefix = p.state.idPrefixes[static_cast<size_t>(qBound(1, p.kind, 3) - 1)];
  c.yearText = p.yearText;
  c.affiliations = QStringList();  // the affiliation line is shown as it is written
  c.classes = p.state.classes;
  c.seats = p.state.seats;
  return c;
}

}  // namespace

const frame::ProgramInfo& GakunenProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i = su::UserEditionInfo(206, QStringLiteral("LX4gakunen"), kGakunenCaption, kLxBuildText);
    i.tanmatuReader = frame::TanmatuReader::Number;
    i.logsEndLine = false;  // the close only takes the program out of the launch record
    i.updateAtStartEvent = 888;
    i.updateFromMenuEvent = 888;
    i.helpItems.manual = QStringLiteral("ホームページのマニュアルを見る");
    i.helpItems.manualName = "N6";
    i.helpItems.downloadName = "N17";
    i.helpItems.versionName = "N8";
    i.helpItems.order = {frame::HelpItem::ProgramItems, frame::HelpItem::Manual, frame::HelpItem::Download,
                         frame::HelpItem::Version};
    menus::SetMakerAddresses(i);
    return i;
  }();
  return info;
}

QStringList KyoukaChoices(const QStringList& lines) {
  QStringList out{su::kUnknownSubjectEntry};
  for (int i = 0; i < lines.size(); ++i) out << QString::number(i + 1) + QLatin1Char(':') + lines[i];
  return out;
}

int LoadGakunenSettings(CGakunen& p, QString& message) {
  message.clear();
  su::LoadSchoolSettings(p.state);
  bool missing = false;
  const int result = su::LoadSystemSettings(p.session, p.state, &missing);
  // The message is set only for -2 without the missing flag. The choices and folders below are
  // loaded whatever the result, which the caller gets at the end.
  if (result == -2 && !missing) message = su::kNoDigitSettingMessage;
  QStringList kyouka;
  platform::LoadTextLines(su::kSubjectListPath, kyouka);
  p.affiliations = KyoukaChoices(kyouka);
  su::ListUserFolderChoices(p.state);  // today's text
  p.folders = su::ListUserFolders();
  return result;
}

// The old selection, grid and next number are cleared before the name is checked, so a refused
// name leaves an empty grid and not the users of the folder before. Returns -1 for a refused name
// or a failed scan, 0 when no new user is offered, else the next number.
int OpenGakunenFolder(CGakunen& p, const QString& folderName) {
  p.kind = KindOfFolderName(folderName);
  p.folderName = folderName;
  p.yearText = folderName.mid(1);
  p.selectedRow = -1;
  p.grid.Clear();
  p.nextNumber = 0;
  if (!su::IsUserFolderName(folderName)) return -1;
  const int next = su::ScanUserFolders(su::UserFolderPath(folderName), FolderContext(p), p.grid);
  // A folder without users offers no new user here: users are added in the user management.
  p.nextNumber = next > 0 && p.grid.CountListed() > 0 ? next : 0;
  return next < 0 ? -1 : p.nextNumber;
}

namespace {
// The last `length` digits of n + 10^length: n with leading zeros, cut to its last digits.
QString LastDigits(qint64 n, int length) {
  // The added power supplies the leading zeros: 7 with length 4 is 10007, cut to "0007". Higher
  // digits are lost, so 12345 gives "2345". The limit of 18 keeps the power within qint64.
  qint64 power = 1;
  for (int i = 0; i < length && i < 18; ++i) power *= 10;
  return QString::number(n + power).right(length);
}
// `value` written over the characters start..start+length-1 (from 1) of `text`, as far as both reach.
void WriteInto(QString& text, int start, int length, const QString& value) {
  // A start or length of 0 means the layout has no such part, and the text stays as it is.
  if (start <= 0 || length <= 0) return;
  for (int i = 0; i < length && i < value.size() && start - 1 + i < text.size(); ++i) text[start - 1 + i] = value[i];
}
}  // namespace

// Builds the ID from the kind, the year text and the number in the form of the card layout in
// force. With year text "26" and number 7, kind 1 gives "1260007" under kBarcode7 and "926007"
// under kBarcodeV3. The three-digit forms keep only the end of the number, so 1007 gives the same
// ID as 7.
QString MakeGakunenUserId(const CGakunen& p, int number) {
  const su::UserIdFormat& f = p.state.idFormat;
  const QString kindDigit = QString::number(p.kind == 2 ? 2 : p.kind == 3 ? 3 : 1);
  switch (f.mode) {
    case su::kBarcode7: return kindDigit + p.yearText + LastDigits(number, 4);
    case su::kBarcodeV3:
      if (p.kind == 2) return QStringLiteral("988") + LastDigits(number, 3);
      if (p.kind == 3) return QStringLiteral("989") + LastDigits(number, 3);
      return QStringLiteral("9") + p.yearText + LastDigits(number, 3);
    case su::kBarcodeCustom: {
      // The custom layout has no form for these kinds. The asterisks carry no number, so
      // NumberOfGakunenId gives -1 for them under this layout.
      if (p.kind == 2 || p.kind == 3) return QStringLiteral("****");
      // Places that no part covers keep their asterisk, and where parts overlap the later one
      // wins. With 8 digits, the year at 1 for 2, the number at 5 for 4 and no other parts, year
      // 26 and number 7 give "26**0007".
      QString id(std::max(0, f.digits), QLatin1Char('*'));
      WriteInto(id, f.kindStart, f.kindLength, p.state.custom.parts[0]);
      WriteInto(id, f.identStart, f.identLength, p.state.custom.parts[1]);
      WriteInto(id, f.schoolStart, f.schoolLength, LastDigits(p.state.school3.toInt(), f.schoolLength));
      WriteInto(id, f.yearStart, f.yearLength, LastDigits(platform::FieldInt(p.yearText), f.yearLength));
      WriteInto(id, f.numberStart, f.numberLength, LastDigits(number, f.numberLength));
      return id;
    }
    default: return su::MakeStandardUserId(p.kind, p.state.school3, p.yearText, number);
  }
}

int NextNumberFromGrid(const CGakunen& p) {
  const int n = p.grid.CountListed();
  if (n == 0) return 0;
  // Takes the ID of row n - 1 as the last one, which holds only while the listed rows stand
  // without gaps from row 0.
  return su::NextUserNumberFromId(p.kind, p.state.idFormat.mode, p.grid.cell(n - 1, 1));
}

namespace {
// The user number an ID of the card layout in force carries; -1 when it carries none.
int NumberOfGakunenId(const CGakunen& p, const QString& id) {
  const su::UserIdFormat& f = p.state.idFormat;
  // The store function gives the number after the ID's own, hence the step back by one.
  if (f.mode != su::kBarcodeCustom) return su::NextUserNumberFromId(p.kind, f.mode, id) - 1;
  bool ok = false;
  // Positions count from 1: a number at 5 for 4 reads "0007" from "26**0007" and gives 7. A layout
  // without a number part leaves ok false and ends in -1.
  const int n = f.numberStart > 0 ? id.mid(f.numberStart - 1, f.numberLength).toInt(&ok) : 0;
  return ok ? n : -1;
}

// The first ID after `id` (numbers up to 2001) that no file of the folder has: the ten-digit form after a
// standard ID, else the form of the card layout in force. Empty when there is none.
QString NextFreeGakunenId(const CGakunen& p, const QString& id) {
  const QString folder = su::UserFolderPath(p.folderName);
  if (su::IsStandardUserId(id)) return su::NextFreeIdAfter(folder, id);
  // The names are held in upper case and the candidate is raised to match, so letter case does not
  // make a taken ID look free.
  const QSet<QString> taken = su::UpperNameSet(su::ListPlainFiles(folder));
  // An ID without a number gives -1, so n starts at 0 and the loop ends at once with an empty
  // result.
  for (int n = NumberOfGakunenId(p, id) + 1; n > 0 && n <= 2001; ++n) {
    const QString candidate = MakeGakunenUserId(p, n);
    if (!taken.contains(candidate.toUpper())) return candidate;
  }
  return {};
}
}  // namespace

bool IsGakunenIdOfFolder(const CGakunen& p, const QString& id) {
  if (su::UserFilePathIn(p.folderName, id).isEmpty()) return false;
  if (su::IsStandardUserId(id)) return su::UserFolderOfId(id).compare(p.folderName, Qt::CaseInsensitive) == 0;
  const int n = NumberOfGakunenId(p, id);
  // The ID is rebuilt from its own number and must come out the same, which also checks the parts
  // around the number. In the layout with the year at 1, "25**0007" is refused in a folder of year
  // 26, where number 7 gives "26**0007".
  return n > 0 && MakeGakunenUserId(p, n) == id;
}

// Updates the user's file when it exists and creates it otherwise. The result is -2 for an ID that
// does not fit the folder, -999 for a user in use at another terminal and -1 for other failures.
// The grid is changed only after the file was written, so a failed save leaves the list as it was.
GakunenSaved SaveGakunenUser(CGakunen& p, const GakunenEntry& e) {
  GakunenSaved s;
  const QString id = e.id.trimmed();
  if (!IsGakunenIdOfFolder(p, id)) {
    s.result = -2;
    s.message = QStringLiteral("利用者IDが正しくありません！\n確認して下さい。");
    return s;
  }
  auto clean = [](const QString& v) { return su::CleanRecordValue(v); };
  const QString path = su::UserFilePathIn(p.folderName, id);
  if (QFileInfo::exists(platform::MapPath(path))) {
    // The numbers are the line codes of the user file. Only the fields of the folder's kind are
    // passed on: saving kind 2 leaves the class and seat lines out of the update.
    QList<QPair<int, QString>> values;
    if (p.kind == 2) {
      values = {{4, clean(e.grade)}, {7, clean(e.name)}};
    } else if (p.kind == 3) {
      values = {{7, clean(e.name)}, {8, clean(e.address)}, {9, clean(e.contact)}};
    } else {
      values = {{4, clean(e.grade)}, {5, clean(e.className)}, {6, clean(e.seat)}, {7, clean(e.name)}};
    }
    // Every line the file has of each code is replaced: a file without a class line keeps none.
    const int r = su::UpdateUserFileLinesIn(p.session, p.folderName, id, values, su::LineUpdate::kPresentLines);
    s.result = r == 0 ? 0 : r == -999 ? -999 : -1;
    if (r != 0) {
      s.message = r == -999 ? QStringLiteral("この利用者は他の端末で使用中のため、保存できませんでした！")
                            : QStringLiteral("利用者ファイルに保存できませんでした！");
      return s;
    }
    // The selected row may show another user than the one saved, so its ID is compared before the
    // row is overwritten.
    if (p.selectedRow >= 0 && p.grid.cell(p.selectedRow, 1) == id) {
      su::UserGrid::Row& row = p.grid.row(p.selectedRow);
      row[2] = e.name;
      if (p.kind == 2) row[3] = e.grade;
      else if (p.kind == 3) row[6] = e.address, row[7] = e.contact;
      else row[3] = e.grade, row[4] = e.className, row[5] = e.seat;
    }
    return s;
  }
  su::NewUser u;
  u.kind = p.kind;
  u.id = id;
  u.grade = clean(e.grade);
  u.className = clean(e.className);
  u.seat = clean(e.seat);
  u.name = clean(e.name);
  u.address = clean(e.address);
  u.contact = clean(e.contact);
  // Another terminal can create the same file after the check above. That comes back as
  // kUserFileExists and gets a message of its own.
  const int r = su::CreateUserFileIn(p.session, p.folderName, id, su::NewUserLines(u));
  if (r != 0) {
    s.result = r == -999 ? -999 : r == su::kUserFileExists ? -1 : -1;
    s.message = r == su::kUserFileExists ? QStringLiteral("既登録のIDです！\n他の端末で登録されました。確認して下さい。")
                                         : QStringLiteral("利用者ファイルに保存できませんでした！");
    return s;
  }
  s.added = true;
  su::UserEntry row{id, e.name, e.grade, e.className, e.seat, e.address, e.contact, {}};
  su::AddUserRowFromForm(p.kind, row, p.grid);
  // Searched after the file is created, so that the new ID already counts as taken. When no free
  // ID is left the save still stands: added is true and the message only tells that no next ID can
  // be offered.
  s.nextId = NextFreeGakunenId(p, id);
  if (s.nextId.isEmpty()) s.message = kNoFreeIdMessage;
  return s;
}

int RemoveListedUser(CGakunen& p, int row) {
  if (row < 0 || row >= su::UserGrid::kUserRows || p.grid.cell(row, 1).isEmpty()) return -1;
  // Only the grid row goes; no file is touched here. The list writers stop at the first row with
  // an empty column 0, so a gap left in the grid would cut off the users after it.
  p.grid.row(row) = su::UserGrid::Row{};
  p.grid.CopyGridRow();
  p.selectedRow = -1;
  return 0;
}

QStringList RosterExportLines(const CGakunen& p) {
  QStringList lines{QStringLiteral("ID,氏名,年,組,席")};
  // Column 0 holds the row's number and marks the end of the list when empty. An empty grid gives
  // the heading line alone.
  for (int r = 0; r < su::UserGrid::kUserRows && !p.grid.cell(r, 0).isEmpty(); ++r) {
    QStringList f;
    for (int c = 1; c <= 5; ++c) f << platform::CsvField(p.grid.cell(r, c));
    lines << f.join(QLatin1Char(','));
  }
  return lines;
}

int ExportRoster(const CGakunen& p, const QString& path) { return su::WriteSimpleListFile(path, RosterExportLines(p)); }

QStringList UserListLines(const CGakunen& p, bool withDate) {
  QStringList lines;
  if (withDate) lines << QStringLiteral("0,") + p.state.todayText;
  const QString f = p.folderName;
  if (f.startsWith(QLatin1Char('T'))) {
    lines << QStringLiteral("職員の一覧") + f << QStringLiteral("番号,ID,氏名,所属");
  } else if (f.startsWith(QLatin1Char('E'))) {
    lines << QStringLiteral("一般利用者の一覧") + f << QStringLiteral("番号,ID,氏名,住所,連絡先");
  } else {
    // The first letter of the folder name is replaced by a blank, and the rest stands on both
    // sides of the caption: " 26年度入学生の生徒の一覧 26" for a name ending in 26.
    const QString blankLed = QLatin1Char(' ') + f.mid(1);
    lines << blankLed + QStringLiteral("年度入学生の生徒の一覧") + blankLed << QStringLiteral("番号,ID,氏名,年,組,席,アカウント");
  }
  for (int r = 0; r < su::UserGrid::kUserRows && !p.grid.cell(r, 0).isEmpty(); ++r) {
    QStringList out{p.grid.cell(r, 0)};
    if (f.startsWith(QLatin1Char('T'))) {
      for (int c = 1; c <= 3; ++c) out << p.grid.cell(r, c);
    } else if (f.startsWith(QLatin1Char('E'))) {
      // Address and contact stand in columns 6 and 7 of the grid, the same places SaveGakunenUser
      // fills for kind 3.
      out << p.grid.cell(r, 1) << p.grid.cell(r, 2) << p.grid.cell(r, 6) << p.grid.cell(r, 7);
    } else {
      for (int c = 1; c <= 5; ++c) out << p.grid.cell(r, c);
      out << p.grid.cell(r, 14);
    }
    for (QString& v : out) v = platform::CsvField(v);
    lines << out.join(QLatin1Char(','));
  }
  return lines;
}

int WriteUserListFile(const CGakunen& p, bool withDate, const QString& path) {
  return su::WriteSimpleListFile(path, UserListLines(p, withDate));
}

QStringList ListStudentFilesForTidy(const CGakunen& p, const QString& folderName) {
  QStringList out;
  const QString folder = su::UserFolderPath(folderName);
  if (folder.isEmpty()) return out;
  // With school "001" and year 25 the prefix is "100125", six characters, which is why the number
  // is read from position 6. "1001250001" is listed as number 1, while "1001250000" and names of
  // another length are left out.
  const QString prefix = QStringLiteral("1") + p.state.school3 + folderName.mid(1, 2);
  QStringList names = su::ListPlainFiles(folder);
  std::sort(names.begin(), names.end());
  for (const QString& n : names) {
    bool ok = false;
    const int number = n.mid(6).toInt(&ok);
    if (n.size() == 10 && n.startsWith(prefix) && ok && number >= 1)
      out << platform::MapPath(folder) + QLatin1Char('/') + n;
  }
  return out;
}

BulkOutcome RunBulkUpdate(CGakunen& p, const QStringList& lines, const su::KousinRun& run) {
  BulkOutcome b;
  su::RosterContext context{p.session, p.state, p.izitai};
  context.writesLog = false;
  // The caller's choices are copied and these five settings overridden, so whatever the caller set
  // for them has no effect here.
  su::KousinRun r = run;
  r.replaceNames = false;
  r.simpleEdition = true;
  r.stopsAtMismatch = true;
  r.needsItemMappings = false;
  b.run = su::UpdateFromRoster(context, lines, r);
  // An ID of another kind ended the run there; the lines before it are done and the result follows.
  if (b.run.stoppedAt >= 0)
    b.notices << QStringLiteral("不正なIDです\n処理を中断します。\n処理番号=") + QString::number(b.run.stoppedAt);
  b.notices << b.run.notices;
  // The notices are gathered before this return, so a failed run still reports what it met on the
  // way.
  if (b.run.result != 0) {
    b.result = -1;
    // This program's names for the two matching items.
    b.message = b.run.message == QStringLiteral("利用者｢ID｣データへの対応が指定されていません！")
                    ? QStringLiteral("利用者IDデータへの対応が指定されていません！")
                : b.run.message == QStringLiteral("利用者｢氏名｣データへの対応が指定されていません！")
                    ? QStringLiteral("利用者氏名データへの対応が指定されていません！")
                    : b.run.message;
    return b;
  }
  const QStringList& marked = b.run.marked;
  // The first line of the range decides whether the grid is used. With another number of fields
  // there, the grid keeps its rows and the message asks for the users to be shown again.
  if (platform::SplitCommaText(marked.value(run.start)).size() == 6) {
    // The main grid shows the processed lines (their roster fields, without the mark).
    p.grid.Clear();
    int row = 0;
    for (int l = run.start; l <= run.end && l < marked.size(); ++l) {
      const QStringList f = platform::SplitCommaText(marked[l]);
      if (f.size() != 6) continue;
      su::UserGrid::Row& g = p.grid.row(row++);
      g[0] = QString::number(l);
      for (int c = 1; c <= 5; ++c) g[static_cast<size_t>(c)] = f[c];
    }
    b.gridFilled = true;
    b.message = QStringLiteral("更新結果を確認して下さい。");
  } else {
    b.message = QStringLiteral("更新した生徒情報を表示して、結果を確認して下さい。");
  }
  return b;
}

}  // namespace lx::gakunen
