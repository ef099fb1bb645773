/*
 * Lists, reads and deletes the reservation files of the YOYAKU folder. A name from
 * ListReservationFiles goes back into LoadReservationFile or DeleteReservationFile, which turn it
 * into a path through NativeOf. Nothing is kept between calls, so a list or view shows the folder
 * as it was when read.
 */
#include "ReservationFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/lending/LendingPaths.h"

namespace lx::tien {
namespace {

// Gives an empty path for a name that IsSafeName refuses; both callers take that as failure before
// touching a file.
QString NativeOf(bool rootMoved, const QString& name) {
  if (!platform::IsSafeName(name)) return QString();
  return platform::MapPath(store::lending::YoyakuFolder(rootMoved) + QLatin1Char('\\') + name);
}

}  // namespace

QStringList ListReservationFiles(bool rootMoved) {
  const QStringList all = QDir(platform::MapPath(store::lending::YoyakuFolder(rootMoved))).entryList(QDir::Files, QDir::Name);
  QStringList y, h;
  for (const QString& n : all) {
    if (!n.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) continue;
    if (n.startsWith(QLatin1Char('Y'), Qt::CaseInsensitive)) y << n;
    else if (n.startsWith(QLatin1Char('H'), Qt::CaseInsensitive)) h << n;
  }
  return y + h;
}

int LoadReservationFile(bool rootMoved, const QString& name, ReservationView& view) {
  // Reset first, so that a failed load leaves the dashes and not the values of the file shown
  // before.
  view = ReservationView{};
  const QString native = NativeOf(rootMoved, name);
  QStringList lines;
  if (native.isEmpty() || platform::LoadTextLines(native, lines) != 0) return -1;
  for (const QString& line : lines) {
    // Without a third character there is no value: "3," keeps the expiry at "----". The test also
    // makes line.at(2) below valid.
    if (line.size() <= 2) continue;
    const QString value = line.mid(2);
    switch (line.at(0).unicode()) {
      case '0': view.stopped = line.at(2) == QLatin1Char('1'); break;
      case '1': view.count = value; break;
      case '2': {
        // "0" stands for none and keeps the dashes. Otherwise the first field is the ID and the
        // rest is joined again: "2,123,a,b" gives "123" and "a,b".
        if (value == QLatin1String("0")) break;
        const QStringList f = platform::SplitCommaText(value);
        view.heldId = f.value(0);
        view.heldInfo = f.mid(1).join(QLatin1Char(','));
        break;
      }
      case '3': if (value != QLatin1String("0")) view.holdExpiry = value; break;
      case '4': if (value != QLatin1String("0")) view.registrationNumber = value; break;
      case '5': if (value != QLatin1String("0")) view.title = value; break;
      case '8':
        // Set even for the value "0", where the number stays "--".
        view.copyHoldShown = true;
        if (value != QLatin1String("0")) view.copyHoldNumber = value;
        break;
      case '9': view.entries << value; break;
      default: break;
    }
  }
  return 0;
}

bool DeleteReservationFile(bool rootMoved, const QString& name) {
  const QString native = NativeOf(rootMoved, name);
  if (native.isEmpty()) return false;
  QFile::remove(native);
  // Judged by what is left on disk, so a file that was already missing counts as deleted.
  return !QFileInfo::exists(native);
}

int ReservationFileNumber(const QString& name) { return platform::FieldInt(name.mid(1)); }

}  // namespace lx::tien
