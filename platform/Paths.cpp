#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace lx::platform {
namespace {

QString EnvPath(const char* name) {
  const QByteArray v = qgetenv(name);
  if (v.isEmpty()) return {};
  return QDir::cleanPath(QString::fromLocal8Bit(v));
}

// <root>/LX4/Bin when the running program lies there, else empty.
QString InstalledRoot() {
  if (!QCoreApplication::instance()) return {};
  QDir bin(QCoreApplication::applicationDirPath());
  if (bin.dirName().compare(QStringLiteral("Bin"), Qt::CaseInsensitive) != 0) return {};
  if (!bin.cdUp() || bin.dirName().compare(QStringLiteral("LX4"), Qt::CaseInsensitive) != 0) return {};
  if (!bin.cdUp()) return {};
  return bin.absolutePath();
}

QString HomeBase() { return QDir::homePath() + QStringLiteral("/.local/share/lxbase"); }

}  // namespace

QString DataRoot() {
  QString v = EnvPath("LX_DATA_ROOT");
  if (!v.isEmpty()) return v;
  v = InstalledRoot();
  if (!v.isEmpty()) return v;
  return HomeBase() + QStringLiteral("/data");
}

QString LocalRoot() {
  QString v = EnvPath("LX_LOCAL_ROOT");
  if (!v.isEmpty()) return v;
  v = InstalledRoot();
  if (!v.isEmpty()) return QDir::cleanPath(v + QStringLiteral("/../local"));
  return HomeBase() + QStringLiteral("/local");
}

QString DriveRoot(QChar letter) {
  letter = letter.toUpper();
  if (letter == QLatin1Char('C')) return LocalRoot();
  const QByteArray var = "LX_DRIVE_" + QByteArray(1, char(letter.unicode()));
  QString v = EnvPath(var.constData());
  if (!v.isEmpty()) return v;
  return QStringLiteral("/mnt/") + letter.toLower();
}

QString ResolveComponent(const QString& nativeFolder, const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return name;
  const QString exact = nativeFolder + QLatin1Char('/') + name;
  if (QFileInfo::exists(exact)) return name;
  QDir dir(nativeFolder);
  if (!dir.exists()) return name;
  const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& e : entries) {
    if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
  }
  return name;
}

QString MapPath(const QString& suitePath) {
  QString root;
  QString rest;
  if (suitePath.size() >= 2 && suitePath[1] == QLatin1Char(':') && suitePath[0].isLetter()) {
    root = DriveRoot(suitePath[0]);
    rest = suitePath.mid(2);
  } else if (suitePath.startsWith(QLatin1Char('\\'))) {
    root = DataRoot();
    rest = suitePath;
  } else if (suitePath.startsWith(QLatin1Char('/'))) {
    // Already native (a file chosen in a dialog, or a path mapped before): resolve below the filesystem root.
    root = QString();
    rest = suitePath;
  } else {
    return suitePath;  // relative: left to the caller's current folder
  }
  rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
  QStringList parts = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  parts.removeAll(QStringLiteral("."));
  if (parts.isEmpty()) return root.isEmpty() ? QStringLiteral("/") : root;
  // The common case, a path spelt as it lies on disk, costs one lookup.
  const QString exact = root + QLatin1Char('/') + parts.join(QLatin1Char('/'));
  if (QFileInfo::exists(exact)) return exact;
  QString out = root;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString folder = out.isEmpty() ? QStringLiteral("/") : out;
    const QString found = ResolveComponent(folder, parts[i]);
    out += QLatin1Char('/') + found;
    if (!QFileInfo::exists(out)) {
      // Nothing below a missing component exists: the rest keeps the spelling it was given.
      for (qsizetype j = i + 1; j < parts.size(); ++j) out += QLatin1Char('/') + parts[j];
      break;
    }
  }
  return out;
}

QString JoinPath(const QString& folder, const QString& name) {
  if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))) return folder + name;
  return folder + QLatin1Char('\\') + name;
}

bool IsSafeName(const QString& name) {
  if (name.isEmpty() || name.size() > 255) return false;
  if (name == QLatin1String(".") || name == QLatin1String("..")) return false;
  for (QChar c : name) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7f) return false;
    if (u == u'/' || u == u'\\' || u == u':' || u == u'*' || u == u'?' || u == u'"' || u == u'<' || u == u'>'
        || u == u'|')
      return false;
  }
  if (name.contains(QLatin1String(".."))) return false;
  return true;
}

}  // namespace lx::platform
