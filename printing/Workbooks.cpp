/*
 * Maps a workbook name to its data files and its reader through one table, and fills a document
 * with that reader. ReadWorkbookDocument loads the files and hands their lines to
 * ReadWorkbookLines, which also takes lines already in memory and makes the checks the readers
 * rely on. Size is bounded in two steps: bytes and lines while loading, fields before the reader
 * splits a line.
 */
#include "printing/Workbooks.h"

#include <QFileInfo>

#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "printing/Readers.h"

namespace lx::printing {
namespace {

using Reader = bool (*)(const readers::Files&, PrintDocument&);

struct Workbook {
  const char* name;
  QStringList files;
  Reader read;
};

// Built on the first call and kept until the program ends, so the pointers Find returns stay
// valid. lx4fpkaikei and LX4fpyosan share one data file: the name alone decides which reader gets
// it.
const QList<Workbook>& Table() {
  static const QString t = QStringLiteral("C:\\LX4FPTMP\\");
  static const QList<Workbook> table = {
      {"LX4fpuser", {t + "lx4fpuserdata.$$$"}, readers::User},
      {"LX4fpkasidasi", {t + "lx4fpkasidasidata.$$$"}, readers::Kasidasi},
      {"LX4fpsyosiken", {t + "syosikensakudata.$$$"}, readers::Syosiken},
      {"LX4fptien", {t + "lx4fptiendata.$$$"}, readers::Tien},
      {"LX4fptoku", {t + "lx4fptokudata.$$$"}, readers::Toku},
      {"LX4fpsougo", {t + "lx4fpsougodata.$$$"}, readers::Sougo},
      {"LX4fptenken", {t + "lx4fptenkendata.$$$"}, readers::Tenken},
      {"Lx4fphaiki", {t + "lxfphaikidata1.$$$", t + "lxfphaikidata2.$$$"}, readers::Haiki},
      {"LX4fpztoukei", {t + "lx4fpztoukeidata.$$$"}, readers::Ztoukei},
      {"LX4fpktoukei", {t + "lx4ktoukeidata.$$$"}, readers::Ktoukei},
      {"LX4fpkuser", {t + "lx4fpkuserdata.$$$"}, readers::Kuser},
      {"LX4fpmoku", {t + "lx4fpmokudata.$$$"}, readers::Moku},
      {"lx4fphat", {t + "lx4fphatdata.$$$"}, readers::Hat},
      {"lx4fpkaikei", {t + "lx4fpkaikeidata.$$$"}, readers::Kaikei},
      {"LX4fpyosan", {t + "lx4fpkaikeidata.$$$"}, readers::Yosan},
      {"lx4dialy", {t + "lx4dialydata.$$$"}, readers::Dialy},
  };
  return table;
}

const Workbook* Find(const QString& workbook) {
  for (const Workbook& w : Table())
    if (workbook.compare(QLatin1String(w.name), Qt::CaseInsensitive) == 0) return &w;
  return nullptr;
}

// The fields of the files: every line has one more than its commas.
qsizetype FieldCount(const QList<QStringList>& files) {
  // An empty line counts as one field, "a,b," as three.
  qsizetype n = 0;
  for (const QStringList& lines : files)
    for (const QString& l : lines) n += l.count(QLatin1Char(',')) + 1;
  return n;
}

}  // namespace

QString PrintDataTooLargeMessage() {
  return QStringLiteral("印刷データが大きすぎるため、印刷できません！\n"
                        "（1 ファイル %1 MB・%2 行、合わせて %3 項目まで）\n"
                        "印刷する範囲を絞ってから、もう一度印刷して下さい。")
      .arg(kMaxPrintDataBytes >> 20)
      .arg(kMaxPrintDataLines)
      .arg(kMaxPrintDataFields);
}

QStringList Fields(const QString& line) { return readers::Fields(line); }

bool IsOwnWorkbook(const QString& workbook) { return Find(workbook) != nullptr; }

QStringList WorkbookDataFiles(const QString& workbook) {
  const Workbook* w = Find(workbook);
  return w ? w->files : QStringList();
}

int ReadWorkbookDocument(const QString& workbook, PrintDocument& doc) {
  const Workbook* w = Find(workbook);
  if (!w) return -1;
  QList<QStringList> files;
  // The first file says what to print; a reader that needs the others says so when they are missing.
  for (qsizetype i = 0; i < w->files.size(); ++i) {
    QStringList lines;
    const int rc = platform::LoadBoundedTextLines(w->files[i], lines, kMaxPrintDataBytes, kMaxPrintDataLines);
    // A result of -2 ends the read for whichever file gives it, other failures only for the first
    // file. A later file that fails still gets its entry in `files`, because ReadWorkbookLines
    // compares the counts and readers find a file by its index.
    if (rc == -2) return -4;
    if (rc != 0 && i == 0) return -2;
    files << lines;
  }
  return ReadWorkbookLines(workbook, files, doc);
}

int ReadWorkbookLines(const QString& workbook, const QList<QStringList>& files, PrintDocument& doc) {
  const Workbook* w = Find(workbook);
  if (!w) return -1;
  // Emptied before the checks below, so a document used for an earlier read does not keep its old
  // parts when these lines are refused.
  doc = PrintDocument();
  if (files.size() != w->files.size()) return -2;
  // Readers such as Hat and Yosan take lines[0] without a check of their own.
  if (files[0].isEmpty()) return -3;
  if (FieldCount(files) > kMaxPrintDataFields) return -4;
  if (!w->read(files, doc) || doc.parts.isEmpty()) return -3;
  return 0;
}

}  // namespace lx::printing
