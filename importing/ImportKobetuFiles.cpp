/*
 * Reads and writes the import's 個別館 value files and the small settings file that remembers which
 * one was chosen. Each path is reduced to its file number by KobetuFileNumber, and loading and
 * saving then reach the file through that number, so a path outside the fixed folder and name is
 * refused.
 */
#include "importing/ImportKobetuFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/registration/KobetuDefaultsFile.h"

namespace lx::importing {

namespace {

QString LxiNative() { return platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI")); }

}  // namespace

// Returns 0 for anything but a path without a drive whose number is 1 to 49 with no leading zero:
// 個別館7.csv gives 7, while 個別館07.csv and 個別館50.csv give 0.
int KobetuFileNumber(const QString& path) {
  static const QRegularExpression re(QStringLiteral("^[\\\\/]LXBASEGYO[\\\\/]LXI[\\\\/]個別館([1-9][0-9]?)\\.csv$"),
                                     QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = re.match(path.trimmed());
  if (!m.hasMatch()) return 0;
  const int n = m.captured(1).toInt();
  return n >= 1 && n <= 49 ? n : 0;
}

// Settings whose line is missing keep the caller's values, so the choice should hold its defaults
// beforehand.
int LoadIpKobetu(IpKobetuChoice& choice) {
  const QString path = platform::MapPath(kIpKobetuPath);
  QStringList lines;
  if (!QFileInfo(path).isFile() || platform::LoadTextLines(path, lines) != 0) return -1;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    if (f[0] == QLatin1String("0")) choice.fromList = f[1] == QLatin1String("1");
    else if (f[0] == QLatin1String("1")) choice.fallback = f[1] == QLatin1String("1");
    else if (f[0] == QLatin1String("2")) choice.file = KobetuFileNumber(f[1]) ? f[1].trimmed() : QString();
  }
  return 0;
}

int SaveIpKobetu(const IpKobetuChoice& choice) {
  const QStringList lines{choice.fromList ? QStringLiteral("0,1") : QStringLiteral("0,0"),
                          choice.fallback ? QStringLiteral("1,1") : QStringLiteral("1,0"),
                          QStringLiteral("2,") + (KobetuFileNumber(choice.file) ? choice.file : QString())};
  return platform::SaveTextLines(platform::MapPath(kIpKobetuPath), lines) == 0 ? 0 : -1;
}

// Collecting numbers first gives numeric order, with 2 before 10, and one spelling of each path.
QStringList ListKobetuFiles() {
  QStringList out;
  QHash<int, bool> present;
  for (const QString& name : QDir(LxiNative()).entryList(QDir::Files)) {
    const int n = KobetuFileNumber(QStringLiteral("\\LXBASEGYO\\LXI\\") + name);
    if (n >= 1 && n <= 19) present.insert(n, true);
  }
  for (int n = 1; n <= 19; ++n)
    if (present.contains(n)) out << store::KobetuDefaultsPath(n);
  return out;
}

// Takes the lowest free number, so gaps are reused; empty when all 49 exist. Nothing is created
// here.
QString NewKobetuFilePath() {
  for (int n = 1; n <= 49; ++n)
    if (!QFileInfo::exists(platform::MapPath(store::KobetuDefaultsPath(n)))) return store::KobetuDefaultsPath(n);
  return QString();
}

// On failure the caller's values stay as they were; on success they are replaced whole.
int LoadKobetuValues(const QString& path, KobetuFileValues& values) {
  const int n = KobetuFileNumber(path);
  QStringList lines;
  if (n == 0 || store::ReadKobetuDefaults(n, lines) != 0) return -1;
  values = {};
  for (const QString& line : lines) {
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    // A comma at index 2 also proves that line[0] and line[1] exist. The value is all the text
    // after it, further commas included.
    if (comma != 2 || line[0] != QLatin1Char('$')) continue;
    const QChar tag = line[1];
    const QString value = line.mid(3);
    if (tag == QLatin1Char('R')) values.recalc = value.trimmed() == QLatin1String("1");
    else if (QStringView(kImportKobetuFileTags, 15).contains(tag)) values.values.insert(tag, value);
  }
  return 0;
}

// Refuses a set with no value and no recalc flag. Otherwise every tag is written, empty ones too.
int SaveKobetuValues(frame::Session& session, const QString& path, const KobetuFileValues& values) {
  const int n = KobetuFileNumber(path);
  if (n == 0) return -1;
  QStringList own;
  bool any = values.recalc;
  for (const char16_t t : kImportKobetuFileTags) {
    const QString v = values.values.value(QChar(t));
    any = any || !v.isEmpty();
    own << QStringLiteral("$") + QChar(t) + QLatin1Char(',') + v;
  }
  if (!any) return -1;
  own << (values.recalc ? QStringLiteral("$R,1") : QStringLiteral("$R,0"));
  const int rc = store::RewriteKobetuDefaults(session, n, own);
  // -999 is passed on unchanged; other failures become -2, distinct from the -1 of refused input.
  return rc == 0 ? 0 : rc == -999 ? -999 : -2;
}

// Tags without a value give empty strings.
std::array<QString, kKobetuItemCount> PanelFields(const KobetuFileValues& values) {
  std::array<QString, kKobetuItemCount> f;
  for (int i = 0; i < kKobetuItemCount; ++i) f[i] = values.values.value(QChar(kKobetuTags[i]));
  return f;
}

}  // namespace lx::importing
