/*
 * Reads and writes the two shared comma-text files of the material list. The extraction settings
 * have two readers working on the same structure: a strict one that stops at a malformed line, and
 * a lenient one, run after it, that skips such lines and also restores the entry mode. Both savers
 * go through one routine that takes the file's own lock, writes the whole file and confirms the
 * lock before the new file replaces the old.
 */
#include "holdinglists/MaterialSettings.h"

#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::holdinglists {

using platform::FieldInt;

namespace {

int SaveWholeFile(frame::Session& session, const QString& path, const char* lock, const QStringList& lines) {
  frame::ScopedHaitaLock held(session, QString::fromLatin1(lock), frame::kLockSettings);
  if (!held.held()) return -999;
  // Both settings files lie in this folder, so making it here serves either path.
  platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI")));
  // The lock is confirmed before the rename (a lock is a lease, frame/HaitaLock.h).
  bool lost = false;
  // Records a lost lock in `lost`, because SaveTextLines reports just a failure; this is how -999
  // is told from a plain write error, -1.
  const auto confirmed = [&] { return !(lost = !held.Confirm()); };
  if (platform::SaveTextLines(path, lines, platform::Encoding::Cp932, confirmed) != 0) return lost ? -999 : -1;
  return QFileInfo::exists(platform::MapPath(path)) ? 0 : -1;
}

// Lines 3, 4, 8 and 9, read alike by the loader and the panel's restore.
void ApplySwitchLine(const QString& key, const QString& v, ExtractSettings& s) {
  if (key == u"3") {
    s.priceBasis = v == u"1" ? 1 : v == u"2" ? 2 : v == u"3" ? 3 : 0;
  } else if (key == u"4") {
    s.takeWithdrawn = v == u"1";
  } else if (key == u"8") {
    s.reextract = v == u"1";
  } else if (key == u"9") {
    s.takeUnknown = v == u"1";
  }
}

// Adds one kind and leaves the other kind boxes alone, so repeated calls collect several kinds.
void CheckKind(ExtractSettings& s, bool& box) {
  box = true;
  s.allKinds = false;
}

void CheckAllKinds(ExtractSettings& s) {
  s.allKinds = true;
  s.tosyo = s.av = s.zassi = false;
}

}  // namespace

int KindsValue(const ExtractSettings& s) {
  if (s.allKinds) return 111;
  // Books and magazines give 101. All three boxes together give 111, the same value as "全資料", so
  // after saving and reading they come back as "全資料".
  return (s.tosyo ? 1 : 0) + (s.av ? 10 : 0) + (s.zassi ? 100 : 0);
}

int LoadExtractSettings(ExtractSettings& s, bool* budgetShort) {
  if (budgetShort) *budgetShort = false;
  QStringList lines;
  if (platform::LoadTextLines(kExtractSettingsPath, lines) != 0) return -1;
  // Counted before any line is applied, so a file that is too short leaves the settings untouched.
  if (lines.size() <= 5) return -2;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) return -3;
    const QString& key = f[0];
    const QString& v = f[1];
    if (key == u"1") {
      if (v == u"111") {
        CheckAllKinds(s);
      } else {
        const int n = FieldInt(v);
        // 101 checks magazines by its size and books by its last digit, while 101 % 100 = 1 leaves
        // AV alone. Boxes are only switched on here; one that was already checked stays checked.
        if (n >= 100) CheckKind(s, s.zassi);
        if (n % 100 >= 10) CheckKind(s, s.av);
        if (n % 10 == 1) CheckKind(s, s.tosyo);
      }
    } else if (key == u"2") {
      // A short line loses code and name, but its match value is still applied below. "--" is the
      // name for which BuildMaterialRow makes no budget test.
      if (f.size() < 4) {
        s.budgetCode = QStringLiteral("0");
        s.budgetName = QStringLiteral("--");
        if (budgetShort) *budgetShort = true;
      } else {
        s.budgetCode = f[2];
        s.budgetName = f[3];
      }
      const int m = FieldInt(v);
      s.budgetMatch = m == 2 ? 2 : m == 1 ? 1 : 0;
    } else {
      ApplySwitchLine(key, v, s);
    }
  }
  return 0;
}

void ApplyExtractSettings(ExtractSettings& s) {
  QStringList lines;
  if (platform::LoadTextLines(kExtractSettingsPath, lines) != 0) return;
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    const QString& key = f[0];
    const QString& v = f[1];
    if (key == u"0") {
      // Only switches the mode on; a "0" line does not switch it off.
      if (v == u"1") s.entryMode = true;
    } else if (key == u"1") {
      if (v == u"111") {
        CheckAllKinds(s);
      } else {
        const int n = FieldInt(v);
        // Unlike the loader, this also clears boxes whose digit is missing from the value.
        s.zassi = n >= 100;
        s.av = n % 100 >= 10;
        s.tosyo = n % 10 == 1;
        // Checking a kind box unchecks "全資料"; with no kind checked it stays as it was.
        if (s.zassi || s.av || s.tosyo) s.allKinds = false;
      }
    } else if (key == u"2") {
      // Code and name are left as the loader set them; this pass takes just the match value.
      s.budgetMatch = v == u"1" ? 1 : v == u"2" ? 2 : 0;
    } else {
      ApplySwitchLine(key, v, s);
    }
  }
}

// Writes seven lines regardless of the settings, which satisfies the loader's demand for more than
// five.
QStringList ExtractSettingsLines(const ExtractSettings& s) {
  QStringList out;
  out << (s.entryMode ? QStringLiteral("0,1") : QStringLiteral("0,0,"));
  out << QStringLiteral("1,%1").arg(KindsValue(s));
  // Code and name are filled in by one call, so a "%" sequence inside the code is not mistaken for
  // the name's place.
  out << QStringLiteral("2,%1,%2,%3").arg(s.budgetMatch).arg(s.budgetCode, s.budgetName);
  out << QStringLiteral("3,%1").arg(s.priceBasis);
  out << (s.takeWithdrawn ? QStringLiteral("4,1") : QStringLiteral("4,0"));
  out << (s.reextract ? QStringLiteral("8,1") : QStringLiteral("8,0"));
  out << (s.takeUnknown ? QStringLiteral("9,1") : QStringLiteral("9,0"));
  return out;
}

int SaveExtractSettings(frame::Session& session, const ExtractSettings& s) {
  return SaveWholeFile(session, kExtractSettingsPath, kExtractSettingsLock, ExtractSettingsLines(s));
}

bool SplitBudgetChoice(const QString& text, QString& code, QString& name) {
  const QStringList f = platform::SplitCommaText(text);
  // `code` and `name` are written only on success, so the caller's earlier choice survives a text
  // that does not fit.
  if (f.size() != 2) return false;
  code = f[0];
  name = f[1];
  return true;
}

int LoadOutputItems(QStringList& items) {
  QStringList lines;
  if (platform::LoadTextLines(kOutputItemsPath, lines) != 0) return -1;
  items = lines;
  return 0;
}

int SaveOutputItems(frame::Session& session, const QStringList& items) {
  // The lock name differs from that of the extraction settings, so saving one file does not
  // contend with saving the other.
  return SaveWholeFile(session, kOutputItemsPath, kOutputItemsLock, items);
}

}  // namespace lx::holdinglists
