/*
 * Keeps a caller's index switches in step with the shared settings file. Reading clears the
 * switches and sets them from the lines, but leaves them alone when the file can't be loaded, so
 * the save lays the standard set under its own read. Saving takes the lock, reads the file again,
 * carries over the caller's changes and writes all items back, confirming the lock just before the
 * new file takes effect.
 */
#include "store/registration/IndexSettings.h"

#include <QFileInfo>
#include <QStringList>

#include "frame/HaitaLock.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"

namespace lx::store {

IndexSettings IndexSettings::Standard() {
  IndexSettings s;
  for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 15}) s.on[static_cast<size_t>(code)] = true;
  return s;
}

QString IndexItemCaption(int code) {
  static const char16_t* const kCaptions[kIndexItemCount] = {
      u"タイトル", u"タイトルヨミ", u"シリーズ", u"シリーズヨミ", u"著者",   u"著者ヨミ",   u"件名",
      u"件名ヨミ", u"出版者",       u"分類番号", u"ISBN・JAN",    u"全国書誌番号", u"原書名", u"収録作品",
      u"著者詳細", u"内容詳細",     u"注記",     u"原簿番号",     u"受入年月日", u"追加データ"};
  if (code < 0 || code >= kIndexItemCount) return {};
  return QString::fromUtf16(kCaptions[code]);
}

int ReadIndexSettings(IndexSettings& settings) {
  const QString native = platform::MapPath(kIndexSettingsPath);
  if (!QFileInfo(native).isFile()) return 0;
  QStringList lines;
  if (platform::LoadTextLines(native, lines) != 0) return 0;
  // Cleared only after the load succeeded. An item without a line therefore ends off, and of two
  // lines with the same code the later one counts.
  settings.on.fill(false);
  for (const QString& line : lines) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() != 2) continue;
    const int code = platform::FieldInt(f[0]);
    if (code < 0 || code >= kIndexItemCount) continue;
    settings.on[static_cast<size_t>(code)] = f[1] == QLatin1String("1");
  }
  return 0;
}

int SaveIndexSettings(frame::Session& session, IndexSettings& saved, const IndexSettings& now) {
  frame::ScopedHaitaLock lock(session, kIndexSettingsLockName, frame::kLockSettings);
  if (!lock.held()) return -999;
  IndexSettings file = IndexSettings::Standard();
  ReadIndexSettings(file);
  // Example: the caller turned 12 on while another terminal turned 16 on in the file. Here 12
  // differs and is copied, 16 does not and keeps the file's state, so both end on.
  for (size_t code = 0; code < static_cast<size_t>(kIndexItemCount); ++code)
    if (saved.on[code] != now.on[code]) file.on[code] = now.on[code];
  QStringList lines;
  for (int code = 0; code < kIndexItemCount; ++code) {
    lines << QString::number(code) + (file.on[static_cast<size_t>(code)] ? QStringLiteral(",1")
                                                                         : QStringLiteral(",0"));
  }
  const QString native = platform::MapPath(kIndexSettingsPath);
  if (!platform::MakeFolders(QFileInfo(native).absolutePath())) return -1;
  // The lock is confirmed before the rename (a lock is a lease, frame/HaitaLock.h).
  bool lost = false;
  // `lost` remembers why the write stopped, so a lost lock returns -999 and another write failure
  // -1.
  const auto confirmed = [&] { return !(lost = !lock.Confirm()); };
  if (platform::SaveTextLines(native, lines, platform::Encoding::Cp932, confirmed) != 0) return lost ? -999 : -1;
  // The caller's switches are saved now; another terminal's switches are not the caller's to write.
  saved = now;
  return 0;
}

}  // namespace lx::store
