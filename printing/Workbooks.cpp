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

}  // namespace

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
    if (platform::LoadTextLines(w->files[i], lines) != 0 && i == 0) return -2;
    files << lines;
  }
  return ReadWorkbookLines(workbook, files, doc);
}

int ReadWorkbookLines(const QString& workbook, const QList<QStringList>& files, PrintDocument& doc) {
  const Workbook* w = Find(workbook);
  if (!w) return -1;
  doc = PrintDocument();
  if (files.size() != w->files.size()) return -2;
  if (files[0].isEmpty()) return -3;
  if (!w->read(files, doc) || doc.parts.isEmpty()) return -3;
  return 0;
}

}  // namespace lx::printing
