/*
 * Converts the catalogue settings between comma-separated lines, each led by a key digit, and
 * CatalogueModes. LoadCatalogueSettings reads the file, creating it from the defaults if missing,
 * and applies its lines; SaveCatalogueSettings turns the modes back into lines and has the file
 * rewritten. The `loaded` lines link the two: the load fills them, and the save hands them on as
 * the earlier state and replaces them after success.
 */
#include "holdinglists/CatalogueSettings.h"

#include <QFileInfo>

#include "frame/HaitaLock.h"
#include "frame/SettingsRewrite.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::holdinglists {

using platform::FieldAt;
using platform::FieldInt;

void ApplyCatalogueSettings(const QStringList& lines, int kindCount, int acceptCount, CatalogueModes& m) {
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 2) continue;
    const QString& key = f[0];
    const QString& v = f[1];
    if (key == u"0") {
      m.entrySlots = v == u"1";
      // Matching by name needs the entry-slot run, so it is reset here, and key 5 checks the same
      // switch. Key 0 has to come before key 5, as CatalogueSettingsLines writes them, or key 5 is
      // judged by the old switch.
      if (!m.entrySlots) m.budgetMatch = 0;
    } else if (key == u"1") {
      const int flags = FieldInt(v), i = FieldInt(FieldAt(f, 2));
      if (v == u"111" || (flags == 0 && i == 0)) {
        m.allKinds = true;
        m.tosyo = m.av = m.zassi = false;
      } else {
        m.allKinds = false;
        // The flags are decimal digits: 110 sets zassi (above 99) and av (110 % 100 = 10) but not
        // tosyo (110 % 10 = 0).
        m.zassi = flags > 99;
        m.av = flags % 100 > 9;
        m.tosyo = flags % 10 == 1;
      }
      // The stored index may not fit the present list, so one outside it, or below the first
      // further kind at 5, becomes -1 for no further kind.
      m.kindIndex = i < 5 || i >= kindCount ? -1 : i;
    } else if (key == u"2") {
      const int k = FieldInt(v), i = FieldInt(FieldAt(f, 2));
      if (k == 0 && i == 0) {
        m.allAccept = true;
        m.kounyuu = false;
      } else {
        m.allAccept = false;
        m.kounyuu = k == 1;
      }
      m.acceptIndex = i < 3 || i >= acceptCount ? -1 : i;
    } else if (key == u"3") {
      m.simpleForm = v == u"1";
    } else if (key == u"4") {
      m.priceBasis = v == u"1" ? 1 : v == u"2" ? 2 : v == u"3" ? 3 : 0;
    } else if (key == u"5") {
      m.budgetMatch = !m.entrySlots ? 0 : v == u"1" ? 1 : v == u"2" ? 2 : 0;
    } else if (key == u"6") {
      m.takeWithdrawn = v != u"1";
    } else if (key == u"7") {
      // These two switches are only turned off here; other values leave what the caller's modes
      // already hold.
      if (v == u"0") m.switch71 = false;
      if (f.size() > 2 && f[2] == u"0") m.switch72 = false;
    } else if (key == u"8") {
      m.reextractOnClose = v == u"1";
    } else if (key == u"9") {
      m.takeUnset = v == u"1";
    }
  }
}

QStringList CatalogueSettingsLines(const CatalogueModes& m) {
  QStringList out;
  out << (m.entrySlots ? QStringLiteral("0,1") : QStringLiteral("0,0"));
  if (m.allKinds)
    out << QStringLiteral("1,0,0");
  else
    out << QStringLiteral("1,%1,%2").arg((m.tosyo ? 1 : 0) + (m.av ? 10 : 0) + (m.zassi ? 100 : 0)).arg(m.kindIndex);
  if (m.allAccept)
    out << QStringLiteral("2,0,0");
  else
    out << QStringLiteral("2,%1,%2").arg(m.kounyuu ? 1 : 0).arg(m.acceptIndex);
  out << QStringLiteral("3,%1").arg(m.simpleForm ? 1 : 0) << QStringLiteral("4,%1").arg(m.priceBasis)
      << QStringLiteral("5,%1").arg(m.budgetMatch) << QStringLiteral("6,%1").arg(m.takeWithdrawn ? 0 : 1)
      << QStringLiteral("7,%1,%2").arg(m.switch71 ? 1 : 0).arg(m.switch72 ? 1 : 0)
      << QStringLiteral("8,%1").arg(m.reextractOnClose ? 1 : 0) << QStringLiteral("9,%1").arg(m.takeUnset ? 1 : 0);
  return out;
}

int LoadCatalogueSettings(int kindCount, int acceptCount, CatalogueModes& modes, QStringList& loaded) {
  loaded.clear();
  if (!QFileInfo::exists(platform::MapPath(kCatalogueSettingsPath))) {
    loaded = kDefaultCatalogueSettings;
    // Made exclusively, so that a file another terminal made meanwhile is never overwritten.
    platform::MakeFolders(platform::MapPath(QStringLiteral("\\LXBASEGYO\\LXI")));
    platform::CreateFileExclusive(platform::MapPath(kCatalogueSettingsPath), platform::EncodeLines(loaded));
  }
  // Checked again because the file may exist by now, made above or by another terminal; its lines
  // are then read into `loaded`.
  if (QFileInfo::exists(platform::MapPath(kCatalogueSettingsPath)))
    platform::LoadTextLines(kCatalogueSettingsPath, loaded);
  ApplyCatalogueSettings(loaded, kindCount, acceptCount, modes);
  return 0;
}

int SaveCatalogueSettings(frame::Session& session, const CatalogueModes& modes, QStringList& loaded) {
  const QStringList lines = CatalogueSettingsLines(modes);
  const int rc = frame::RewriteChangedLines(session, kCatalogueSettingsPath,
                                            QString::fromLatin1(kCatalogueSettingsLock), frame::kLockSettings,
                                            loaded, lines);
  if (rc == -999) return -999;
  if (rc != 0 || !QFileInfo::exists(platform::MapPath(kCatalogueSettingsPath))) return -1;
  // Updated only after success, so a failed save leaves the earlier lines in place for the next
  // attempt.
  loaded = lines;
  return 0;
}

}  // namespace lx::holdinglists
