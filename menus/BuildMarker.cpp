/*
 * Finds the first marker in a program file's bytes and turns the few bytes behind it into a build
 * number. The two Scan functions resolve the path, read the whole file and hand its bytes to a
 * parser that needs no file itself.
 */
#include "menus/BuildMarker.h"

#include "menus/ProgramFiles.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace lx::menus {
namespace {

// The `len` bytes after the first marker, zero bytes replaced by `zero`; empty and false without a marker.
bool TextAfterMarker(const QByteArray& bytes, qsizetype len, char zero, QByteArray& out) {
  const qsizetype at = bytes.indexOf(BuildMarkerBytes());
  if (at < 0) return false;
  // The 4 skips the marker itself; near the end of the file fewer than `len` bytes may come back.
  out = bytes.mid(at + 4, len);
  for (char& c : out)
    if (c == '\0') c = zero;
  return true;
}

int ReadNumber(const QByteArray& text) { return platform::FieldInt(QString::fromLatin1(text)); }

}  // namespace

QByteArray BuildMarkerBytes() {
  QByteArray m("Bld");
  m.append('.');
  return m;
}

int BuildFromMarkerBytes(const QByteArray& bytes) {
  QByteArray text;
  if (!TextAfterMarker(bytes, 4, ' ', text)) return 0;
  if (!text.isEmpty() && text[0] == ' ') text[0] = '0';
  // "123 " becomes "123", " 45 " becomes "045", and "1234", without a blank, stays whole.
  const qsizetype blank = text.lastIndexOf(' ');
  if (blank >= 0) text.truncate(blank);
  return ReadNumber(text);
}

int InstalledBuildFromBytes(const QByteArray& bytes) {
  QByteArray text;
  if (!TextAfterMarker(bytes, 3, '*', text)) return 0;
  return ReadNumber(text);
}

int ScanBuildMarker(const QString& path) {
  QByteArray bytes;
  if (!platform::ReadWholeFile(platform::MapPath(path), bytes)) return -1;
  return BuildFromMarkerBytes(bytes);
}

int ScanInstalledBuild(const QString& fileName) {
  const QString native = ProgramFilePath(fileName);
  QByteArray bytes;
  if (native.isEmpty() || !platform::ReadWholeFile(native, bytes)) return -1;
  return InstalledBuildFromBytes(bytes);
}

}  // namespace lx::menus
