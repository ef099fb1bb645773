// The peak memory of the readers of outside files at the largest input their caps admit, each case in a
// process of its own (its peak resident size, getrusage). The bound is 256 MB for every case.
//
//   build/bin/reader_memory_bench            every case, one line each: case, input MB, peak MB, within bound
//   build/bin/reader_memory_bench <case>     one case (what the first form starts for each)
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "C_inport.h"
#include "C_kset.h"
#include "C_menu.h"
#include "TaggedFile.h"
#include "inventory/CheckMedium.h"
#include "Catalogue.h"
#include "Update.h"
#include "frame/Session.h"
#include "holdinglists/CatalogueOutput.h"
#include "holdinglists/SintyakuList.h"
#include "importing/ImportRows.h"
#include "importing/ImportText.h"
#include "menus/MenuCatalogue.h"
#include "platform/ChosenFile.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "printing/Workbooks.h"
#include "store/collection/CollectionLayout.h"
#include "store/collection/CollectionPaths.h"
#include "store/collection/SyosiRecords.h"
#include "store/users/MypageFile.h"

// The settings hub's version text, which its program unit reads.
extern const char kLxBuildText[];
// A const at namespace scope is private to its file unless it was first declared extern, so the
// declaration above is what lets another unit link to this text. Drop it and the definition no
// longer satisfies that unit.
const char kLxBuildText[] = "Bld.000 bench";

using namespace lx;

namespace {

// Compared with a peak already rounded up to whole megabytes, so exactly 256 passes and one
// kilobyte more reads as 257 and fails. The table heading and its column title in main spell the
// figure out and must change with it.
constexpr qint64 kBoundMb = 256;
constexpr qsizetype kImportMb = 8;  // as the issue measured; the import has no size cap (see the note below)

QStringList Lines(const QByteArray& bytes) {
  return platform::SplitLines(platform::DecodeWithBom(bytes, platform::Encoding::Cp932));
}

// The import program's load: lines, records, the cells of every record kept for the preview.
qsizetype Import(const QByteArray& bytes) {
  // The list of lines is a temporary that goes at the end of this statement. From here on the
  // records and their cells stay alive together until the return, and that sum is what the case
  // measures.
  const QStringList records = importing::LoadImportColumns(Lines(bytes));
  QList<QStringList> cells;
  cells.reserve(records.size());
  for (const QString& r : records) cells << importing::SplitImportRecord(r);
  return cells.size();
}

// The viewer: the fetched answer checked, decoded and split, then every list the window draws from it.
qsizetype Viewer(QByteArray bytes) {
  // The check comes before decoding, so a refused answer costs little beyond its own bytes.
  // Decoding turns a one-byte comma into a two-byte QString character, which is why the order
  // matters for the peak.
  if (!koukai::WithinPublishedBounds(bytes)) return -1;
  QString text = platform::DecodeWithBom(bytes, platform::Encoding::Cp932);
  bytes = QByteArray();
  const QStringList lines = platform::SplitLines(text);
  // The decoded text is let go once it is split, so it does not add to the lists built below.
  // While the line above runs, text and lines still exist side by side.
  text = QString();
  // The lists made here and below are dropped at once. Making them is enough, because the
  // process's peak keeps the highest level reached even after the memory is released.
  koukai::NewBookLists(lines, 25);
  const koukai::SearchResult found = koukai::SearchCatalogue(lines, {QStringLiteral(",")}, 0, 500);
  koukai::GridRows(koukai::BuildSortedList(lines, 1, false), false, true);
  koukai::GridRows(koukai::BuildSortedList(found.results, 99, true), true, true);
  return lines.size();
}

// The start menu's read of the menu list (its bounds) and its check.
qsizetype MenuList(const QByteArray& bytes) {
  // The process number in the name keeps two runs at the same time out of each other's files. The
  // same holds for the other temporary paths in these readers.
  const QString root = QDir::temp().filePath(QStringLiteral("lx-reader-bench-menu-%1").arg(QCoreApplication::applicationPid()));
  // Set before MapPath is asked for the path, so that the menu list is written under this
  // temporary root and not in a real data folder. The change ends with this process, so it cannot
  // reach the parent or another case.
  qputenv("LX_DATA_ROOT", QFile::encodeName(root));
  const QString native = platform::MapPath(menus::kMenuListPath);
  platform::MakeFolders(QFileInfo(native).absolutePath());
  platform::WriteFileAtomic(native, bytes);
  QStringList lines;
  const int rc = menus::LoadMenuListLines(lines);
  // The folder is removed before the result is looked at, so a refused list leaves nothing behind
  // either. The lines are already in memory by then.
  QDir(root).removeRecursively();
  if (rc != 0) return rc;
  return menus::MenuCheckLines(lines).size() + menus::MenuListDate(lines.value(0));
}

// The program list's check of the web menu list: an answer past its bound is no list, unread.
qsizetype WebMenuList(const QByteArray& bytes) {
  QStringList lines;
  // The lambda stands in for the network fetch: the comma operator first hands over the prepared
  // bytes as the body, then returns 200 as the HTTP status. No request goes out, and QByteArray's
  // implicit sharing means the assignment itself makes no second copy.
  return menu::FetchWebMenuList([&bytes](const QString&, QByteArray& body) { return body = bytes, 200; }, false, lines);
}

// The import window's load of a file (its own bounds), the preview it fills, and every row read as the run
// reads them (the rows past the preview split one at a time).
qsizetype ImportWindow(const QByteArray& bytes) {
  const QString path = QDir::temp().filePath(QStringLiteral("lx-reader-bench-%1.csv").arg(QCoreApplication::applicationPid()));
  platform::WriteFileAtomic(path, bytes);
  inport::ImportFileData data;
  const int rc = inport::LoadImportFile(path, data);
  QFile::remove(path);
  if (rc < 0) return rc;
  // Rows count from 1 while both lists count from 0, hence r - 1. With 3 preview rows and 5
  // records, rows 1 to 3 come from the cells already split, and rows 4 and 5 are split when asked
  // for. The lambda refers to data, which therefore has to outlive rows.
  const importing::ImportRows rows(data.records.size(), [&data](qsizetype r) {
    return r <= data.cells.size() ? data.cells[r - 1] : importing::SplitImportRecord(data.records[r - 1]);
  });
  qsizetype cells = 0;
  // This loop keeps just the number of cells and not the row itself, so going through the rows
  // past the preview does not build up a second full grid.
  for (qsizetype r = 1; r <= rows.count(); ++r) cells += rows(r).size();
  return cells;
}

// Takes the bytes straight from memory, so unlike most of the readers here it needs no temporary
// file. The result is the number of entries the conversion left in the list.
qsizetype OldSettings(const QByteArray& bytes) {
  QStringList entries;
  kset::ConvertOldLines(bytes, entries);
  return entries.size();
}

// The print layer's read of the holdings catalogue's print data (every print data file is read alike): the
// file written where the workbook reads it, then read into the document it prints.
qsizetype PrintData(const QByteArray& bytes) {
  // The print data path is resolved under the local root, not the data root used by the menu list,
  // so this is the variable to redirect before MapPath is called. The clean-up below reads the
  // folder name back from it.
  qputenv("LX_LOCAL_ROOT", QDir::temp().filePath(QStringLiteral("lx-reader-bench-%1").arg(QCoreApplication::applicationPid())).toLocal8Bit());
  const QString native = platform::MapPath(holdinglists::kMokuPrintDataPath);
  platform::MakeFolders(QFileInfo(native).absolutePath());
  platform::WriteFileAtomic(native, bytes);
  printing::PrintDocument doc;
  const int rc = printing::ReadWorkbookDocument(holdinglists::kMokuWorkbook, doc);
  QDir(QString::fromLocal8Bit(qgetenv("LX_LOCAL_ROOT"))).removeRecursively();
  // The value(0) call gives an empty part when the document has none, so a file read without any
  // part counts as 0 rows instead of indexing past the end.
  return rc < 0 ? rc : doc.parts.value(0).rows.size();
}

// The detailed catalogue of 100,000 items (two lines each) as the holdings program writes it, made a
// thousand items at a time so that making it adds little to the peak.
QByteArray LargestCatalogue() {
  const holdinglists::CatalogueOutputHeading heading{QStringLiteral("全資料"), false, 0, QStringLiteral("2026/12/29"),
                                                      QStringLiteral("東小学校")};
  QByteArray out;
  for (int from = 0; from < 100000; from += 1000) {
    // Declared inside the loop so that a batch's hits are freed before the next batch is made. All
    // 100,000 at once would weigh on the peak of the very process being measured, since the input
    // is built there too.
    QList<holdinglists::CatalogueHit> hits;
    QList<int> order;
    for (int i = from; i < from + 1000; ++i) {
      holdinglists::CatalogueHit h(holdinglists::kCatalogueHitFields);
      // The running number makes neighbouring items differ, so their texts are not one shared
      // string. It wraps at 997: item 996 starts from 996 and item 997 from 0 again.
      for (int c = 0; c < h.size(); ++c) h[c] = QStringLiteral("本の名%1").arg(i % 997 + c);
      // Replaces the filler in the first field with a six-digit number that runs on across
      // batches, from 000001 to 100000, which just fills the width.
      h[0] = QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
      // The size is taken before the hit is appended, so the order runs from 0 to 999 within the
      // batch. Swapping these two lines would give 1 to 1000, and the last index would point past
      // the end.
      order << int(hits.size());
      hits << h;
    }
    QStringList lines = holdinglists::CatalogueOutputLines(1, false, heading, hits, order);
    // A batch comes back with its own four heading lines. They are kept for the first batch and
    // cut from the other 99, so the joined file has a single heading, as if it had been written in
    // one go.
    if (from > 0) lines = lines.mid(4);
    out += platform::EncodeLines(lines);
  }
  return out;
}

// The inventory medium's block list read from a prepared drive E (its own bounds).
qsizetype InventoryMedium(const QByteArray& bytes) {
  const QString drive = QDir::temp().filePath(QStringLiteral("lx-reader-bench-medium-%1").arg(QCoreApplication::applicationPid()));
  QDir().mkpath(drive);
  // A plain folder takes the place of drive E, so the reader can be given the drive letter below
  // without any medium attached. The variable has to be set before that call.
  qputenv("LX_DRIVE_E", QFile::encodeName(drive));
  platform::WriteFileAtomic(drive + QLatin1Char('/') + tenken::kCheckBlockList, bytes);
  QList<int> blocks;
  QStringList lines;
  const int rc = tenken::ReadCheckBlockList(QLatin1Char('E'), blocks, &lines);
  QDir(drive).removeRecursively();
  return rc < 0 ? rc : lines.size();
}

// The batch correction's file as its window reads it (its bounds), and its heading.
qsizetype CorrectionFile(const QByteArray& bytes) {
  const QString path = QDir::temp().filePath(QStringLiteral("lx-reader-bench-fix-%1.csv").arg(QCoreApplication::applicationPid()));
  platform::WriteFileAtomic(path, bytes);
  QStringList lines;
  // Both bounds are handed to the loader here, so a file beyond either one comes back as a nonzero
  // code and never reaches the heading parser.
  const int rc = platform::LoadBoundedTextLines(path, lines, ikkatu::kMaxCorrectionFileBytes, ikkatu::kMaxCorrectionFileLines);
  QFile::remove(path);
  if (rc != 0) return -1;
  ikkatu::CorrectionHeader header;
  // An empty file gives no lines, and lines[0] would then be out of range, so it counts as 0.
  return lines.isEmpty() ? 0 : ikkatu::ParseCorrectionHeader(lines[0], header, nullptr);
}

// A file a person chooses to load into a list (platform/ChosenFile.h: the OPAC import, the rosters, the number,
// word, label and group lists), read and shown as the OPAC import's list shows it: each line again with its
// number.
qsizetype ChosenFileList(const QByteArray& bytes) {
  const QString path = QDir::temp().filePath(QStringLiteral("lx-reader-bench-chosen-%1.csv").arg(QCoreApplication::applicationPid()));
  platform::WriteFileAtomic(path, bytes);
  QStringList lines;
  const int rc = platform::LoadChosenTextFile(path, lines);
  QFile::remove(path);
  if (rc != 0) return -1;
  QStringList items;
  items.reserve(lines.size());
  // The number goes in first and the line last, so a line that itself contains a mark such as %1
  // is not filled in again. The fifth line, abc, becomes 5::,abc. The original lines stay alive
  // meanwhile, so the peak holds both lists.
  for (qsizetype i = 0; i < lines.size(); ++i) items << QStringLiteral("%1::,%2").arg(i + 1).arg(lines[i]);
  return items.size();
}

// A medium's settings or base file (tenkenenv.txt, tenkenbase.txt) read and split into fields line by line.
qsizetype MediumSettings(const QByteArray& bytes) {
  const QString path = QDir::temp().filePath(QStringLiteral("lx-reader-bench-tenkenenv-%1.txt").arg(QCoreApplication::applicationPid()));
  platform::WriteFileAtomic(path, bytes);
  QStringList lines;
  const bool read = tenken::LoadMediumText(path, lines);
  QFile::remove(path);
  if (!read) return -1;
  qsizetype fields = 0;
  // A line's fields are counted and dropped before the next line is split. The peak is therefore
  // the lines plus the fields of one line, which is why a file that is a single comma line is a
  // case of its own.
  for (const QString& line : lines) fields += tenken::SplitFields(line).size();
  return fields;
}

// The holdings program's conversion of the previous version's new-arrivals file (8-byte records) into a
// collection of one item, material 1: every record the file holds names it, so each is looked up, read and
// appended.
qsizetype OldSintyaku(const QByteArray& bytes) {
  const QString root = QDir::temp().filePath(QStringLiteral("lx-reader-bench-nbook-%1").arg(QCoreApplication::applicationPid()));
  qputenv("LX_DATA_ROOT", QFile::encodeName(root));
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\HAITA")));
  frame::Session session;
  store::WriteSyosiFile(session, store::RecordKind::Basic, 0, {QStringLiteral(",$v1,$T1本,$b913,$$")});
  store::WriteSyosiFile(session, store::RecordKind::Holding, 0, {QStringLiteral(",$v1,$q1:図書,$b913,$$")});
  QByteArray entries = store::NewZentoryFile();
  store::ZentorySlot slot;
  // File 0, record 0 is where the two records above were written. The three have to agree, or the
  // lookup of material 1 would not lead to its record.
  slot.placeFile = 0;
  slot.placeRecord = 0;
  slot.state = 1;
  // Material 1 owns the first 8-byte slot of the file. Replacing 8 bytes in place keeps the
  // remaining slots at their offsets.
  entries.replace(0, 8, store::EncodeZentorySlot(slot));
  platform::MakeFolders(platform::MapPath(store::ZentoryFolder()));
  platform::WriteFileAtomic(platform::MapPath(store::ZentoryPath(0)), entries);
  const QString path = root + QStringLiteral("/新着");
  platform::WriteFileAtomic(path, bytes);
  const int rc = holdinglists::ConvertOldSintyaku(session, path);
  QDir(root).removeRecursively();
  return rc;
}

// 8-byte records of the previous version's new-arrivals file, each naming material 1.
QByteArray OldSintyakuRecords(qint64 bytes) {
  QByteArray record(8, '\0');
  record[0] = 1;
  // Division drops a remainder, so the file is made of whole records: 64 MB gives 8,388,608 of
  // them, and a size that is no multiple of 8 comes out up to 7 bytes shorter.
  return record.repeated(bytes / 8);
}

// The my-page dialog's import of account names into a full grid of 2000 pupils.
qsizetype AccountNames(const QByteArray& bytes) {
  const QString path = QDir::temp().filePath(QStringLiteral("lx-reader-bench-accounts-%1.csv").arg(QCoreApplication::applicationPid()));
  platform::WriteFileAtomic(path, bytes);
  std::vector<store::users::MypageRow> rows(2000);
  // The pupils get the IDs 1012110000 to 1012111999. The account-names-bound input is built around
  // this range, so the two must be changed together.
  for (size_t i = 0; i < rows.size(); ++i) rows[i].userId = QString::number(1012110000 + qint64(i));
  const int rc = store::users::ImportAccountNames(path, rows);
  QFile::remove(path);
  return rc < 0 ? rc : qsizetype(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.selected; }));
}

// Comma text of `bytes` bytes in lines of `perLine` commas (no line feed at all for 0).
QByteArray Commas(qint64 bytes, qint64 perLine) {
  if (perLine == 0) return QByteArray(bytes, ',');
  // The result is exactly the size asked for, so a case can sit right on a byte bound. For 1000
  // bytes with 100 commas a line, a line is 102 bytes; 9 of them make 918, and the last 82 bytes
  // are commas without a line end. A size below one line gives just that tail.
  QByteArray line = QByteArray(perLine, ',') + "\r\n";
  QByteArray out = line.repeated(bytes / line.size());
  out += QByteArray(bytes - out.size(), ',');
  return out;
}

// One measurement: the label printed in the table, a maker for the input and the reader it is
// given to.
struct Case {
  const char* what;
  // A function and not the bytes themselves, because several inputs are 64 MB. Held ready in the
  // table, they would count in the peak of every case; this way a process makes just the one it
  // runs.
  std::function<QByteArray()> input;
  // Returns a count, or a reader's own code when the input is refused. The number is printed for
  // whoever runs a single case; the full run does not judge it.
  std::function<qsizetype(const QByteArray&)> read;
};

// Built on the first call and kept until exit, so iterators and references into it stay valid. The
// key is the command-line argument. A map sorts by key, so the table prints alphabetically and not
// in the order written here, and of two entries with the same key one would silently vanish.
const std::map<std::string, Case>& Cases() {
  static const std::map<std::string, Case> cases = {
      {"import-one-comma-line", {"import, 8 MB of commas in one line",
                                 [] { return Commas(kImportMb << 20, 0); }, Import}},
      {"import-tagged-comma-lines", {"import, 8 MB of tagged lines of commas",
                                     [] { return QByteArray("v;1") + Commas((kImportMb << 20) - 3, 200); }, Import}},
      {"viewer-comma-lines", {"viewer, the fetch cap of comma lines",
                              [] { return "20240105\r\n" + Commas(koukai::kMaxPublishedBytes - 10, 4000); }, Viewer}},
      {"viewer-one-comma-line", {"viewer, the fetch cap in one comma line",
                                 [] { return "20240105\r\nh\r\n" + Commas(koukai::kMaxPublishedBytes - 13, 0); }, Viewer}},
      {"viewer-most-lines", {"viewer, the most lines the cap admits",
                             [] {
                               // The date line is one line, these feeds make the bound less two,
                               // and the comma tail added next is the last, so the total is
                               // exactly the most lines admitted.
                               QByteArray b = "20240105\r\n" + QByteArray(koukai::kMaxPublishedLines - 2, '\n');
                               // The tail fills what is left up to the byte cap, so both bounds
                               // are met in one input.
                               return b + Commas(koukai::kMaxPublishedBytes - b.size(), 0);
                             },
                             Viewer}},
      {"menu-list-commas", {"menu list, the byte bound in comma lines",
                            [] { return Commas(menus::kMaxMenuListFileBytes, 100); }, MenuList}},
      {"menu-list-one-line", {"menu list, the byte bound in one comma line",
                              [] { return Commas(menus::kMaxMenuListFileBytes, 0); }, MenuList}},
      {"old-settings-16mb", {"older settings, 16 MB without a line feed",
                             [] { return "HEAD\r\n" + QByteArray((16 << 20) - 6, 'a'); }, OldSettings}},
      {"old-settings-empty-lines", {"older settings, 16 MB of empty lines",
                                    [] { return "HEAD\r\n" + QByteArray((16 << 20) - 6, '\n'); }, OldSettings}},
      {"old-settings-64mb", {"older settings, 64 MB (refused)", [] { return QByteArray(64 << 20, '\n'); }, OldSettings}},
      {"web-menu-list-one-line", {"web menu list, 64 MB in one comma line (refused)",
                                  [] { return Commas(qint64(64) << 20, 0); }, WebMenuList}},
      {"web-menu-list-bound", {"web menu list, 1 MB in one comma line",
                               [] { return Commas(menu::kMaxMenuListBytes, 0); }, WebMenuList}},
      {"import-window-empty-lines", {"import window, 1 M empty lines (refused)",
                                     [] { return QByteArray(1 << 20, '\n'); }, ImportWindow}},
      {"import-window-bound", {"import window, the most lines taken",
                               [] { return QByteArray("1,本\r\n").repeated((inport::kMaxImportFileLines)).left(16 << 20); },
                               ImportWindow}},
      {"print-data-one-line-64mb", {"print data, 64 MB in one comma line (refused)",
                                    [] { return "2,0,全資料,,2026/12/29\r\n" + Commas(qint64(64) << 20, 0); }, PrintData}},
      {"print-data-one-line", {"print data, the byte bound in one line",
                               [] {
                                 const QByteArray first = "2,0,a,,2026/12/29\r\nschool\r\nh\r\nh\r\n";
                                 // The filler is letters and not commas, so the byte bound is
                                 // reached without coming near the bound on fields. Subtracting
                                 // the heading's size makes the whole file land exactly on the
                                 // limit.
                                 return first + QByteArray(printing::kMaxPrintDataBytes - first.size(), 'a');
                               },
                               PrintData}},
      {"print-data-1m-commas", {"print data, 1 M commas in one line",
                                [] { return "2,0,a,,2026/12/29\r\nschool\r\nh\r\nh\r\n" + Commas(1 << 20, 0); },
                                PrintData}},
      {"print-data-1m-empty-lines", {"print data, 1 M empty lines (refused)",
                                     [] { return "2,0,a,,2026/12/29\r\n" + QByteArray(1 << 20, '\n'); }, PrintData}},
      {"print-data-field-bound", {"print data, the most fields in short lines",
                                  [] {
                                    QByteArray b = "1,0,a,,2026/12/29\r\nschool\r\nh\r\n";
                                    // Spreads the field bound over the body lines. If the bounds
                                    // were 1,000 fields and 110 lines, the 100 body lines would
                                    // get 10 fields each: nine times "a," and a closing "a". The
                                    // 10 lines held back leave room for the three heading lines.
                                    const QByteArray line = QByteArray("a,").repeated(printing::kMaxPrintDataFields / (printing::kMaxPrintDataLines - 10) - 1) + "a\r\n";
                                    return b + line.repeated(printing::kMaxPrintDataLines - 10);
                                  },
                                  PrintData}},
      {"print-data-catalogue", {"print data, a catalogue of 100,000 items", LargestCatalogue, PrintData}},
      {"inventory-medium-empty-lines", {"inventory medium, 1 M empty lines (refused)",
                                        [] { return QByteArray(1 << 20, '\n'); }, InventoryMedium}},
      {"inventory-medium-one-line", {"inventory medium, 16 MB in one comma line",
                                     [] { return Commas(tenken::kMaxMediumTextBytes, 0); }, InventoryMedium}},
      {"correction-one-comma-line", {"correction file, 32 MB heading of commas",
                                     [] { return "v;1," + Commas(ikkatu::kMaxCorrectionFileBytes - 4, 0); }, CorrectionFile}},
      {"correction-64mb", {"correction file, 64 MB of commas (refused)",
                           [] { return Commas(qint64(64) << 20, 0); }, CorrectionFile}},
      {"correction-empty-lines", {"correction file, 1 M empty lines (refused)",
                                  [] { return QByteArray(1 << 20, '\n'); }, CorrectionFile}},
      {"import-window-comma-lines", {"import window, the bounds in comma lines",
                                     [] { return Commas(inport::kMaxImportFileBytes, inport::kMaxImportFileBytes / inport::kMaxImportFileLines - 1); },
                                     ImportWindow}},
      {"import-window-one-line", {"import window, the byte bound in one comma line",
                                  [] { return Commas(inport::kMaxImportFileBytes, 0); }, ImportWindow}},
      {"import-window-1m-commas", {"import window, 1 M commas in one line",
                                   [] { return Commas(1 << 20, 0); }, ImportWindow}},
      {"menu-list-one-line-64mb", {"menu list, 64 MB in one comma line (refused)",
                                   [] { return Commas(qint64(64) << 20, 0); }, MenuList}},
      {"menu-list-1m-commas", {"menu list, 1 M commas in one line", [] { return Commas(1 << 20, 0); }, MenuList}},
      {"menu-list-1m-empty-lines", {"menu list, 1 M empty lines (refused)", [] { return QByteArray(1 << 20, '\n'); }, MenuList}},
      {"web-menu-list-1m-empty-lines", {"web menu list, 1 M empty lines (no list)",
                                        [] { return QByteArray(1 << 20, '\n'); }, WebMenuList}},
      {"viewer-one-line-64mb", {"viewer, 64 MB in one comma line (refused)",
                                [] { return "20240105\r\nh\r\n" + Commas(qint64(64) << 20, 0); }, Viewer}},
      {"viewer-1m-empty-lines", {"viewer, 1 M empty lines (refused)",
                                 [] { return "20240105\r\n" + QByteArray(1 << 20, '\n'); }, Viewer}},
      {"old-settings-1m-commas", {"older settings, 1 M commas in one line",
                                  [] { return "HEAD\r\n" + Commas(1 << 20, 0); }, OldSettings}},
      {"inventory-medium-one-line-64mb", {"inventory medium, 64 MB in one comma line (refused)",
                                          [] { return Commas(qint64(64) << 20, 0); }, InventoryMedium}},
      {"inventory-medium-1m-commas", {"inventory medium, 1 M commas in one line",
                                      [] { return Commas(1 << 20, 0); }, InventoryMedium}},
      {"correction-1m-commas", {"correction file, 1 M commas in one line",
                                [] { return "v;1," + Commas((1 << 20) - 4, 0); }, CorrectionFile}},
      {"import-window-64mb", {"import window, 64 MB in one line (refused)",
                              [] { return Commas(qint64(64) << 20, 0); }, ImportWindow}},
      {"chosen-file-64mb", {"chosen list file, 64 MB of empty lines (refused)",
                            [] { return QByteArray(qint64(64) << 20, '\n'); }, ChosenFileList}},
      {"chosen-file-empty-lines", {"chosen list file, the most empty lines taken",
                                   [] { return QByteArray("\r\n").repeated(platform::kChosenFileMaxLines); }, ChosenFileList}},
      {"chosen-file-bound", {"chosen list file, the bounds in lines of text",
                             [] {
                               // The 2 is the line end. Rounding down keeps the total within the
                               // byte bound: 1,000 bytes over 30 lines would give 31 letters, 33
                               // bytes a line and 990 in all, with the line bound met exactly.
                               const qsizetype width = platform::kChosenFileMaxBytes / platform::kChosenFileMaxLines - 2;
                               return (QByteArray(width, 'a') + "\r\n").repeated(platform::kChosenFileMaxLines);
                             },
                             ChosenFileList}},
      {"chosen-file-one-line", {"chosen list file, the byte bound in one comma line",
                                [] { return Commas(platform::kChosenFileMaxBytes, 0); }, ChosenFileList}},
      {"medium-settings-one-line", {"medium settings, the byte bound in one comma line",
                                    [] { return Commas(tenken::kMaxMediumTextBytes, 0); }, MediumSettings}},
      {"medium-settings-comma-lines", {"medium settings, the bounds in comma lines",
                                       // Lines of 34 bytes: the byte bound in fewer lines than the line bound.
                                       [] { return Commas(tenken::kMaxMediumTextBytes, tenken::kMaxMediumTextBytes / tenken::kMaxMediumTextLines - 1); },
                                       MediumSettings}},
      {"medium-settings-64mb", {"medium settings, 64 MB of commas (refused)",
                                [] { return Commas(qint64(64) << 20, 0); }, MediumSettings}},
      {"old-new-arrivals-64mb", {"older new-arrivals file, 64 MB (refused)",
                                 [] { return OldSintyakuRecords(qint64(64) << 20); }, OldSintyaku}},
      {"old-new-arrivals-bound", {"older new-arrivals file, the bound, all found",
                                  [] { return OldSintyakuRecords(holdinglists::kMaxOldSintyakuBytes); }, OldSintyaku}},
      {"account-names-64mb", {"account names, 64 MB of empty lines (refused)",
                              [] { return QByteArray(qint64(64) << 20, '\n'); }, AccountNames}},
      {"account-names-bound", {"account names, the bounds in id,name lines",
                               [] {
                                 QByteArray b;
                                 // The 13 bytes are the ten digits of the ID, the comma and the
                                 // line end. An ID of another length would need another figure
                                 // here to stay within the byte bound.
                                 const qsizetype width = platform::kChosenFileMaxBytes / platform::kChosenFileMaxLines - 13;
                                 // The IDs repeat after 4000, twice the number of pupils in the
                                 // grid. The first 2000 of a round match a row and the next 2000
                                 // match none (k = 2000 gives 1012112000, one past the last
                                 // pupil), so both found and unfound names are exercised.
                                 for (qsizetype k = 0; k < platform::kChosenFileMaxLines; ++k)
                                   b += QByteArray::number(1012110000 + k % 4000) + ',' + QByteArray(width, 'a') + "\r\n";
                                 return b;
                               },
                               AccountNames}},
  };
  return cases;
}

// The kernel's high-water mark for the whole process, in kilobytes on Linux, rounded up: 262,144
// gives 256 and 262,145 gives 257. It never falls again, so a second case in the same process
// would inherit the peak of the first.
qint64 PeakMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (qint64(u.ru_maxrss) + 1023) / 1024;
}

}  // namespace

// Plays two parts. With a case name it makes the input, runs the reader and prints three numbers;
// without one it starts this same program once per case and judges the peaks. It exits with 2 for
// an unknown name, and with 1 when a case failed or went over the bound.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc > 1) {
    const auto it = Cases().find(argv[1]);
    if (it == Cases().end()) return 2;
    qint64 inputBytes = 0;
    qsizetype result = 0;
    {
      // The input stays alive while the reader runs, so its own size is part of the peak, as is
      // whatever making it took. A 64 MB case thus starts with 64 of its 256 MB used.
      const QByteArray input = it->second.input();
      inputBytes = input.size();
      result = it->second.read(input);
    }
    // The parent splits this line at single spaces and takes the first two numbers by position.
    // Anything else written to standard output before it would shift them; standard error is kept
    // apart.
    std::printf("%lld %lld %lld\n", static_cast<long long>(inputBytes), static_cast<long long>(PeakMb()),
                static_cast<long long>(result));
    return 0;
  }
  std::printf("%-46s %9s %8s  %s\n", "case", "input MB", "peak MB", "within 256 MB");
  int over = 0;
  for (const auto& [name, c] : Cases()) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QString::fromStdString(name)});
    // Waits without a time limit. The default of 30 seconds could give up on a slow case, which
    // would then be listed as failed.
    p.waitForFinished(-1);
    const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
    // A child that crashed, was killed or could not be started prints nothing, and splitting empty
    // text gives a single empty piece. It counts as over the bound, so a reader that runs out of
    // memory cannot pass unnoticed.
    if (f.size() < 2) {
      std::printf("%-46s failed\n", c.what);
      ++over;
      continue;
    }
    const qint64 peak = f[1].toLongLong();
    if (peak > kBoundMb) ++over;
    std::printf("%-46s %9.1f %8lld  %s\n", c.what, f[0].toDouble() / (1 << 20), static_cast<long long>(peak),
                peak <= kBoundMb ? "yes" : "NO");
  }
  return over == 0 ? 0 : 1;
}
