/*
 * Sorts a target into web address, refused scheme or document, and hands what is accepted to a
 * detached opener process. ShellOpen only chooses the route; OpenAddress and OpenDocument make
 * their own checks, so direct callers meet the same refusals.
 */
#include "platform/ShellOpen.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/Paths.h"
#include "platform/UrlText.h"

namespace lx::platform {
namespace {

QString Opener() {
  const QString configured = QString::fromLocal8Bit(qgetenv("LX_OPENER"));
  if (!configured.isEmpty()) return configured;
  return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

// Success means only that the opener started; what it does with the argument afterwards is not
// reported.
int StartOpener(const QString& argument) {
  const QString opener = Opener();
  if (opener.isEmpty()) return kOpenNoOpener;
  return QProcess::startDetached(opener, {argument}) ? kOpenStarted : kOpenNoOpener;
}

// "scheme:..." with a scheme of two or more letters (a single letter is a drive: "C:\x").
bool LooksLikeAddress(const QString& s) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  return re.match(s).hasMatch();
}

// Matches a bare program name: " IExplore.EXE" equals "iexplore", while a name with a folder in
// front does not.
bool IsProgram(const QString& file, const char* name) {
  QString f = file.trimmed();
  if (f.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) f.chop(4);
  return f.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

int OpenAddress(const QString& address, bool encode) {
  const QString a = address.trimmed();
  if (!IsWebAddress(a)) return kOpenRefused;
  return StartOpener(encode ? QString::fromLatin1(AddressBytes(a)) : a);
}

int OpenDocument(const QString& path) {
  if (LooksLikeAddress(path.trimmed())) return kOpenRefused;
  if (path.trimmed().isEmpty()) return kOpenNotFound;
  const QFileInfo fi(MapPath(path.trimmed()));
  if (!fi.exists()) return kOpenNotFound;
  return StartOpener(fi.absoluteFilePath());  // absolute, so never taken for an option of the opener
}

int ShellOpen(const QString& file, const QString& parameter, bool encode) {
  // For these two programs the real target is the parameter; for any other file the parameter is
  // ignored.
  const QString target = (IsProgram(file, "iexplore") || IsProgram(file, "notepad")) ? parameter.trimmed() : file.trimmed();
  // Must come before the LooksLikeAddress test, which "http:" matches as well and which would
  // refuse it.
  if (IsWebAddress(target)) return OpenAddress(target, encode);
  if (LooksLikeAddress(target)) return kOpenRefused;
  return OpenDocument(target);
}

}  // namespace lx::platform
