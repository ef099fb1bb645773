#include "weblookup/WebSyozouPending.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <memory>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/SingleInstance.h"
#include "platform/UrlText.h"
#include "weblookup/WebSyozou.h"

namespace lx::weblookup {

QString WebSyozouFolder(const QString& titleId) { return QLatin1Char('0') + titleId.right(2); }

bool IsWebSyozouTitleId(const QString& id) {
  if (id.isEmpty() || id.size() > kWebSyozouTitleIdLimit || id == u"." || id == u"..") return false;
  for (const QChar c : id) {
    const char16_t u = c.unicode();
    if (u <= 0x20 || u >= 0x7F || u == ',' || u == '/' || u == '\\' || u == '"' || u == '\'') return false;
  }
  return true;
}

QString TooLongTitleIdText(const QList<int>& materials) {
  if (materials.isEmpty()) return {};
  constexpr int kNamed = 100;
  QStringList numbers;
  for (int i = 0; i < materials.size() && i < kNamed; ++i) numbers << QString::number(materials[i]);
  QString text = QStringLiteral("書誌IDが%1文字を超えるため、次の資料はWebに所蔵を記録できません。\n").arg(kWebSyozouTitleIdLimit) +
                 numbers.join(QStringLiteral("、"));
  if (materials.size() > kNamed) text += QStringLiteral(" ほか%1件").arg(materials.size() - kNamed);
  return text;
}

QString WebSyozouLine(const QString& titleId, int materialNumber, const QString& level) {
  if (!IsWebSyozouTitleId(titleId) || materialNumber < 1 || materialNumber > 999999) return {};
  return WebSyozouFolder(titleId) + QLatin1Char(',') + titleId + QLatin1Char(',') +
         QString::number(materialNumber + 1000000).mid(1) + QLatin1Char(',') + level;
}

QString WebLevelOfIndex(int index) {
  return index >= 0 && index <= 3 ? QString::number(index) + QLatin1Char('0') : QString();
}

// The lock is a per-PC name held by this process (an advisory file lock, given up when the process ends in
// any way), so a writer that died leaves nothing to clean up.
struct PendingListLock::Impl {
  std::unique_ptr<platform::SingleInstance> name;
  bool unavailable = false;  // no lock folder: nothing to wait for
};

// The wait is measured on the clock, not in tries: on a busy PC each try and each pause take longer, and a
// waiter only gets in between two holds, so a burst of rewrites (the upload marking line after line) may keep
// it out until the burst ends.
PendingListLock::PendingListLock() : impl_(new Impl) {
  constexpr qint64 kWaitMs = 30000;
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    impl_->name = std::make_unique<platform::SingleInstance>(QStringLiteral("lx4webtmp_websyozou_list"));
    if (impl_->name->held()) return;
    if (impl_->name->state() == platform::InstanceState::Unavailable) {
      impl_->unavailable = true;
      return;
    }
    impl_->name.reset();
    if (clock.elapsed() >= kWaitMs) return;
    QThread::msleep(10);
  }
}

PendingListLock::~PendingListLock() { delete impl_; }

bool PendingListLock::held() const { return impl_->unavailable || (impl_->name && impl_->name->held()); }

int LoadPendingWebSyozou(QStringList& lines) {
  lines.clear();
  const QString path = platform::MapPath(kPendingWebSyozouFile);
  if (!QFileInfo(path).isFile()) return 1;
  return platform::LoadTextLines(path, lines) == 0 ? 0 : -1;
}

int SavePendingWebSyozou(QStringList& before, QStringList& lines) {
  const PendingListLock lock;
  if (!lock.held()) return -1;
  const QString path = platform::MapPath(kPendingWebSyozouFile);
  QStringList now;
  if (QFileInfo(path).isFile() && platform::LoadTextLines(path, now) != 0) return -1;
  // What the file holds beyond the list as it was read: lines appended by a registration meanwhile.
  QHash<QString, int> seen;
  for (const QString& l : before) ++seen[l];
  for (const QString& l : now) {
    auto it = seen.find(l);
    if (it != seen.end() && it.value() > 0) --it.value();
    else lines << l;
  }
  platform::MakeFolders(QFileInfo(path).absolutePath());
  if (platform::SaveTextLines(path, lines) != 0) return -1;
  before = lines;
  return 0;
}

QString WebSyozouDataAddress(const QString& base, const QString& folder, const QString& titleId) {
  return base + QStringLiteral("data/") + platform::EncodeAddressValue(folder) + QLatin1Char('/') +
         platform::EncodeAddressValue(titleId) + QStringLiteral(".txt");
}

bool AnswerConfirmsLine(const QString& answer, const QString& scid, const QString& number, const QString& level) {
  // The fields themselves, so that school 005 is not confirmed by the line of school 1005 or a number by a
  // longer one that ends in it.
  const QStringList expected = (scid + QLatin1Char(',') + number + QLatin1Char(',') + level).split(QLatin1Char(','));
  for (const QString& line : platform::SplitLines(answer)) {
    const QStringList f = line.split(QLatin1Char(','));
    if (f.size() < expected.size()) continue;
    bool same = true;
    for (qsizetype i = 0; i < expected.size() && same; ++i) same = f[i].trimmed() == expected[i];
    if (same) return true;
  }
  return false;
}

}  // namespace lx::weblookup
