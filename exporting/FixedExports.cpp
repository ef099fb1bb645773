// The three exports with fixed columns: orders, users and lending records.
#include <QDir>
#include <QFileInfo>
#include <QMap>

#include "exporting/Exports.h"
#include "frame/OpLog.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/PlaceSlots.h"
#include "store/collection/RecordFile.h"
#include "store/lending/KasiRecordFormat.h"
#include "store/lending/LendingPaths.h"
#include "store/orders/OrderFiles.h"
#include "store/users/UserFile.h"

namespace lx::exporting {

namespace {

// Takes a suite path and maps it first, since QFileInfo needs the native one. A plain file of that
// name counts as no folder.
bool FolderExists(const QString& suitePath) { return QFileInfo(platform::MapPath(suitePath)).isDir(); }

void Log(frame::Session& session, const char* event, const char* message, const char* detail) {
  frame::AppendOpLog(session, 1, QString::fromLatin1(event), QString::fromLatin1(message), QString::fromLatin1(detail));
}

// Column 0 gives "a", 9 gives "j" and 23 gives "x", so even the 24 columns of an order stay within
// the letters.
QChar Tag(int column) { return QChar(u'a' + column); }

// 0 read; 1 missing; -1 there but unreadable.
int ReadOrderLines(const QString& suitePath, QStringList& lines) {
  // Existence is tested before loading, so that the caller can tell a missing file from one that
  // fails to load and word its message accordingly.
  const QFileInfo info(platform::MapPath(suitePath));
  if (!info.exists()) return 1;
  return platform::LoadTextLines(info.filePath(), lines) == 0 ? 0 : -1;
}

}  // namespace

// Joins the order file and the date file on the order number into rows of 24 cells, the date
// fields starting at cell 17. Returns 0, or 255, 254 or 253 with a message when a folder or file
// is not usable.
int f_OUThat(frame::Session& session, const ExportOptions& options, QStringList& preview, QString& message) {
  message.clear();
  preview.clear();
  // The header goes in before the checks, so a run that fails still leaves it in the preview.
  if (options.header) preview << OrderItemTexts(options.tags).join(QLatin1Char(','));
  if (!FolderExists(store::kCollectionRoot)) {
    Log(session, "504401", "f_OUThat()", "LXBASEDAT dir not found!");
    message = QStringLiteral("書誌ディレクトリが見つかりません。");
    return 255;
  }
  if (!FolderExists(QStringLiteral("\\LXBASEDAT\\Hat"))) {
    Log(session, "504402", "f_OUTkasidasi()", "Hat dir not found!");
    message = QStringLiteral("発注ディレクトリが見つかりません。");
    return 254;
  }
  // Orders come out by number, whatever their order in the file; a later line of a number overwrites the
  // cells its fields reach. Any positive number is taken (the order book has no upper limit).
  QMap<int, QStringList> rows;
  QStringList lines;
  int read = ReadOrderLines(store::kOrderDataPath, lines);
  if (read == 1) {
    message = QStringLiteral("発注データが見つかりません。");
    return 253;
  }
  if (read < 0) {
    message = QStringLiteral("発注データを読み込めませんでした。");
    return 253;
  }
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    // With 15 or 16 fields a line still counts, and the cells it does not reach stay empty.
    if (f.size() < 15) continue;
    const int n = platform::FieldInt(f[0]);
    if (n < 1) continue;
    // Indexing the map inserts an empty list for a new number, which is how the first line of an
    // order is recognised. All 24 cells are created at once, because both passes write by index.
    QStringList& cells = rows[n];
    if (cells.isEmpty()) cells = QStringList(24);
    for (int j = 0; j < qMin<qsizetype>(f.size(), store::kOrderColumns); ++j) cells[j] = f[j];
  }
  read = ReadOrderLines(store::kOrderDatePath, lines);
  if (read != 0) {
    message = read == 1 ? QStringLiteral("発注記録データが見つかりません。")
                        : QStringLiteral("発注記録データを読み込めませんでした。");
    return 253;
  }
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.isEmpty()) continue;
    // Uses find rather than indexing, so a date line whose number has no order adds no row.
    const auto it = rows.find(platform::FieldInt(f[0]));
    if (it == rows.end()) continue;
    // Field 0 lands in cell 17 and field 6 in cell 23, the last one; the cap of 7 keeps longer
    // lines inside the row. "1,2024/4/1,2024/5/1" fills cells 17 to 19 of order 1.
    for (int j = 0; j < qMin<qsizetype>(f.size(), 7); ++j) (*it)[17 + j] = f[j];
  }
  for (const QStringList& cells : rows) {
    QString line;
    for (int c = 0; c < 24; ++c) {
      // The tag is joined on before quoting, so that quotes enclose tag and value together. Tagged
      // lines end with a comma; untagged ones have commas only between cells.
      if (options.tags) line += platform::CsvField(Tag(c) + QLatin1Char(';') + cells[c]) + QLatin1Char(',');
      else line += (c ? QStringLiteral(",") : QString()) + platform::CsvField(cells[c]);
    }
    preview << line;
  }
  return 0;
}

// Writes one block per user folder: its suite path, the header if asked for, then a line per user
// file. A user file that cannot be loaded is passed over without changing the result 0.
int f_OUTuser(frame::Session& session, const ExportOptions& options, QStringList& preview, QString& message) {
  message.clear();
  preview.clear();
  if (!FolderExists(QStringLiteral("\\LXBASEGYO"))) {
    Log(session, "504201", "f_Ruser()", "LXBASEGYO dir not found!");
    message = QStringLiteral("業務ディレクトリが見つかりません。");
    return 255;
  }
  if (!FolderExists(store::lending::kGyoKasidasi)) {
    Log(session, "504202", "f_OUTuser()", "KASIDASI dir not found!");
    message = QStringLiteral("利用者ディレクトリが見つかりません。");
    return 254;
  }
  // The order of the letters is the order of the blocks within one number: S15, T15, E15, then
  // S16.
  QString letters = QStringLiteral("STE");
  if (options.users == UserKinds::Students) letters = QStringLiteral("S");
  else if (options.users == UserKinds::Staff) letters = QStringLiteral("T");
  else if (options.users == UserKinds::General) letters = QStringLiteral("E");
  // One listing of KASIDASI gives the user folders (any letter case).
  const QString root = platform::MapPath(store::lending::kGyoKasidasi);
  QMap<QString, QString> present;  // "S15" -> name on disk
  for (const QString& name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    present.insert(name.toUpper(), name);
  const QString header = UserItemTexts(options.tags).join(QLatin1Char(','));
  for (int yy = 0; yy < 100; ++yy) {
    for (const QChar letter : letters) {
      // Pads to two digits, so 5 with "S" looks up "S05"; a folder named "S5" is not matched.
      const QString folder = letter + QStringLiteral("%1").arg(yy, 2, 10, QLatin1Char('0'));
      const auto it = present.constFind(folder);
      if (it == present.cend()) continue;
      preview << store::lending::kGyoKasidasi + QLatin1Char('\\') + folder;
      if (options.header) preview << header;
      QStringList names = QDir(root + QLatin1Char('/') + *it).entryList(QDir::Files);
      // Names are compared as text, not as numbers: "10" comes before "9".
      std::sort(names.begin(), names.end(),
                [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
      for (const QString& name : names) {
        QStringList lines;
        if (store::users::LoadUserFile(store::lending::kGyoKasidasi + QLatin1Char('\\') + folder + QLatin1Char('\\') + name,
                                       lines) != 0 ||
            lines.size() <= 5)
          continue;
        // A fresh list for each file, so that a column one user lacks does not show the value of
        // the user before.
        QStringList values(10);
        for (const QString& l : lines) {
          // Accepts a single ASCII digit, a comma and at least one more character. "7,x" passes;
          // "10,x" fails on its second character and "2," on its length. The test against '9' is
          // needed because isDigit also accepts digits of other scripts, such as full-width ones.
          if (l.size() < 3 || l[1] != QLatin1Char(',') || !l[0].isDigit() || l[0].unicode() > u'9') continue;
          const int d = l[0].unicode() - u'0';
          // Cuts only at the first comma, so "0,2,x" puts "2,x" in column 0. A later line with the
          // same digit replaces the value, and a column without a line gets no tag.
          values[d] = (options.tags ? Tag(d) + QStringLiteral(";") : QString()) + l.mid(2);
        }
        for (QString& v : values) v = platform::CsvField(v);
        preview << values.join(QLatin1Char(','));
      }
    }
  }
  return 0;
}

// Lists the records whose lent byte is not zero, looking up each registration number in the place
// file with the same number as the lending file. Each record line ends with a comma, with or
// without tags.
int f_OUTkasidasi(frame::Session& session, const ExportOptions& options, QStringList& preview, QString& message) {
  namespace lending = store::lending;
  message.clear();
  preview.clear();
  if (options.header) preview << LendingItemTexts(options.tags).join(QLatin1Char(','));
  if (!FolderExists(store::kCollectionRoot)) {
    Log(session, "504301", "f_OUTkasidasi()", "LXBASEDAT dir not found!");
    message = QStringLiteral("書誌ディレクトリが見つかりません。");
    return 255;
  }
  // The folder has to be chosen before it is checked: once the records have moved, only the new
  // place counts.
  const bool moved = lending::CheckKasiDirIdou() == 1;
  const QString folder = lending::KasidasiFolder(moved);
  if (!FolderExists(folder)) {
    Log(session, "504302", "f_OUTkasidasi()", "KASIDASI dir not found!");
    message = QStringLiteral("利用者ディレクトリが見つかりません。");
    return 254;
  }
  // One listing of the lending folder; each lending file and, where it holds a loan, its place file are read
  // once, whole.
  const QString native = platform::MapPath(folder);
  const QHash<int, QString> files = store::ListNumberedFiles(native, QStringLiteral("KASI_"));
  for (const int j : store::PresentFileNumbers(native, QStringLiteral("KASI_"))) {
    QByteArray bytes;
    // A file that cannot be read is left out and the export goes on with the next one.
    if (!platform::ReadWholeFile(native + QLatin1Char('/') + files.value(j), bytes)) continue;
    // Whole records only: with 32-byte records, 100 bytes give 3 and the last 4 bytes are ignored.
    // The upper limit also holds for longer files.
    const int records = static_cast<int>(qMin<qsizetype>(bytes.size() / lending::kKasiRecordSize, lending::kKasiRecordsUsed));
    QList<qint32> places;
    bool placesRead = false;
    for (int k = 0; k < records; ++k) {
      const lending::KasiRecord r = lending::DecodeKasiRecord(bytes, k * lending::kKasiRecordSize);
      if (r.lent == 0) continue;
      // A flag rather than a test for an empty list, so that a place file without content is not
      // read again for each loan.
      if (!placesRead) {
        if (store::ReadSentoryFile(j, places) != 0 && places.isEmpty()) places.clear();
        placesRead = true;
      }
      // A record beyond the end of the place list, or with an owner of 0 or below, is still
      // listed, as "000000". Otherwise the last six digits count: 2000057 gives 57, printed as
      // "000057".
      const qint32 owner = k < places.size() ? places[k] : 0;
      const int number = owner > 0 ? owner % 1000000 : 0;
      // The one-byte fields are printed as signed numbers, so a byte of 255 appears as -1.
      const QStringList values{QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')),
                               QString::number(static_cast<qint8>(r.lent)), QString::number(static_cast<qint8>(r.mark)),
                               QString::number(static_cast<qint8>(r.reservedByte)),
                               QString::number(static_cast<qint8>(r.userKind)), QString::number(r.timesLent),
                               QString::number(r.timesReserved), QString::number(r.userId),
                               QString::number(r.lendDate), QString::number(r.dueDate),
                               QString::number(r.lastLendDate)};
      QString line;
      for (int c = 0; c < values.size(); ++c)
        line += (options.tags ? Tag(c) + QStringLiteral(";") : QString()) + values[c] + QLatin1Char(',');
      preview << line;
    }
  }
  return 0;
}

// Hands on the result code of the chosen export unchanged; the codes differ from one export to
// another, and only 0 means success in all of them. Progress goes to the collection export alone.
// With no kind chosen the preview is left as it was.
int RunExport(frame::Session& session, const ExportOptions& options, QStringList& preview, QString& message,
              const ExportProgress& progress) {
  switch (options.kind) {
    case ExportKind::Collection: return f_OUTsyosi(session, options, preview, message, progress);
    case ExportKind::Orders: return f_OUThat(session, options, preview, message);
    case ExportKind::Users: return f_OUTuser(session, options, preview, message);
    case ExportKind::Lending: return f_OUTkasidasi(session, options, preview, message);
    case ExportKind::None: break;
  }
  message.clear();
  return 0;
}

// Joins the lines as they are, since quoting is the exports' work. Each line ends in CR LF, the
// last included, and an empty list writes an empty file.
int WriteExportFile(const QString& nativePath, const QStringList& lines) {
  if (nativePath.trimmed().isEmpty() || QFileInfo(nativePath).isDir()) return -1;
  QByteArray bytes;
  for (const QString& l : lines) bytes += platform::ToCp932(l) + "\r\n";
  return platform::WriteFileAtomic(nativePath, bytes) ? 0 : -1;
}

// The position of a line is the item's index, so inserting or reordering items changes the meaning
// of files already saved.
int SaveItemSelection(const ItemTicks& ticks) {
  const QString path = platform::MapPath(kItemSelectionPath);
  platform::MakeFolders(QFileInfo(path).absolutePath());
  QStringList lines;
  for (const bool t : ticks) lines << (t ? QStringLiteral("1") : QStringLiteral("0"));
  return platform::SaveTextLines(path, lines) == 0 ? 0 : -1;
}

// Only clears ticks and never sets one, so the caller passes in an array with the wanted defaults,
// normally all ticked. Items beyond the end of a short file keep their value, as do all of them
// when -1 is returned.
int LoadItemSelection(ItemTicks& ticks) {
  const QString path = platform::MapPath(kItemSelectionPath);
  QStringList lines;
  if (!QFileInfo(path).isFile() || platform::LoadTextLines(path, lines) != 0) return -1;
  for (int i = 0; i < qMin<qsizetype>(lines.size(), kCollectionItems); ++i)
    if (lines[i] == QLatin1String("0")) ticks[i] = false;
  return 0;
}

}  // namespace lx::exporting
