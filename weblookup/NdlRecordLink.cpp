/*
 * Cuts record IDs and books page paths out of address text. The two functions that look for "-I"
 * both leave the reading of the ID to NdlRecordIdAt, so one length limit and one character rule
 * hold for them.
 */
#include "weblookup/NdlRecordLink.h"

namespace lx::weblookup {
namespace {
// Only ASCII counts, so a full-width letter or digit ends an ID.
bool IdCharacter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}
}  // namespace

QString NdlRecordIdAt(const QString& text, qsizetype from) {
  if (from < 0) return {};
  qsizetype end = from;
  while (end < text.size() && end - from < kMaxNdlRecordIdLength && IdCharacter(text[end])) ++end;
  return text.mid(from, end - from);
}

QString NdlRecordIdOf(const QString& address) {
  const qsizetype i = address.indexOf(QStringLiteral("-I"));
  return i >= 0 ? NdlRecordIdAt(address, i + 2) : QString();
}

bool NdlBooksLinkPart(const QString& fromSlashR, QString& part, QString& recordId) {
  part.clear();
  recordId.clear();
  if (!fromSlashR.startsWith(QStringLiteral("/R"))) return false;
  // The provider code: letters and digits up to "-I".
  qsizetype i = 2;
  while (i < fromSlashR.size() && IdCharacter(fromSlashR[i])) ++i;
  if (!QStringView(fromSlashR).mid(i).startsWith(u"-I")) return false;
  const QString id = NdlRecordIdAt(fromSlashR, i + 2);
  if (id.isEmpty()) return false;
  // `end` is the length of "/R", provider code, "-I" and ID together; anything after it, such as
  // "#material", stays out of the part.
  qsizetype end = i + 2 + id.size();
  if (QStringView(fromSlashR).mid(end).startsWith(u"-00")) end += 3;  // the older form keeps its suffix
  part = fromSlashR.left(end);
  recordId = id;
  return true;
}

}  // namespace lx::weblookup
