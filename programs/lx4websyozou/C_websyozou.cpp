/*
 * Supplies the upload window with its program description, the school's web values, number parsing
 * and an in-memory pending list. Settings pass from the frame's school values into an
 * UploadSchool, with a result code saying whether they are complete. Pending lines are
 * comma-separated text carrying a tick, and the bulk edits work on the ticked lines. Nothing here
 * saves the list, so callers take the texts back out through Texts or TickedTexts.
 */
#include "C_websyozou.h"

#include "frame/SystemSettings.h"
#include "menus/MakerPages.h"
#include "platform/CommaText.h"
#include "store/collection/TextUnits.h"

extern const char kLxBuildText[];

namespace lx::websyozou {
namespace {

frame::ProgramInfo MakeInfo(bool buildCheck) {
  frame::ProgramInfo i;
  i.code = 110;
  i.fileName = QStringLiteral("lx4websyozou");
  i.caption = kWebSyozouCaption;
  i.mutexName = QStringLiteral("lx4websyozou110");
  i.buildText = kLxBuildText;
  i.tanmatuReader = frame::TanmatuReader::Number;
  i.checksBuildAtStart = buildCheck;
  i.startEvent = 1;
  i.logsEndLine = false;
  i.updateAtStartEvent = 888;
  i.updateFromMenuEvent = 888;
  menus::SetMakerAddresses(i);
  return i;
}

}  // namespace

const frame::ProgramInfo& WebSyozouProgramInfo(bool buildCheck) {
  // Both variants are built on the first call, whichever is asked for, and the returned reference
  // stays valid until the program exits.
  static const frame::ProgramInfo with = MakeInfo(true);
  static const frame::ProgramInfo without = MakeInfo(false);
  return buildCheck ? with : without;
}

// Adding 1000 and dropping the first digit keeps the leading zeros: 5 becomes 1005, then "005".
QString WebSchoolNumber(int n) { return n >= 1 && n <= 999 ? QString::number(n + 1000).mid(1) : QString(); }

// The fields are filled before the checks, so `out` holds whatever was found even on -1 or -2.
// Blank number text gives -1, since that test comes first.
int ReadUploadSchoolSettings(const frame::SchoolValues& s, bool fileRead, UploadSchool& out) {
  out = UploadSchool{};
  out.schoolName = s.schoolName;
  out.webId = s.webId;
  out.baseAddress = s.webAddress;
  out.group = s.groupName;
  out.schoolNumber3 = WebSchoolNumber(s.schoolNumber);
  if (!fileRead || out.group.isEmpty() || out.baseAddress.isEmpty() || out.webId.isEmpty() ||
      s.schoolNumberText.trimmed().isEmpty())
    return -1;
  return out.schoolNumber3.isEmpty() ? -2 : 0;
}

QString MaskedWebId(const QString& webId) { return QString(webId.size(), QChar(0xFF0A)); }

int NumberCutLength() {
  QStringList f;
  if (frame::ReadSystemRecord(4, f) != 0) return 6 + 5;
  int digits = 0;
  // The size test guards both indexes. A count of 8 gives a cut of 13; zero or less falls back to
  // 6 + 5 = 11.
  if (f.size() > 2 && !f[1].isEmpty()) digits = store::LeadingInt(f[2]);
  return (digits > 0 ? digits : 6) + 5;
}

int TypedNumber(const QString& text, int cut) {
  // Cutting comes before trimming, so trailing spaces use up places in `cut`.
  const QString t = text.size() > cut ? text.right(cut) : text;
  return store::LeadingInt(t.trimmed());
}

int PendingList::TickedCount() const {
  int n = 0;
  for (const PendingLine& l : lines) n += l.ticked ? 1 : 0;
  return n;
}

QStringList PendingList::Texts() const {
  QStringList out;
  for (const PendingLine& l : lines) out << l.text;
  return out;
}

QStringList PendingList::TickedTexts() const {
  QStringList out;
  for (const PendingLine& l : lines)
    if (l.ticked) out << l.text;
  return out;
}

void PendingList::Assign(const QStringList& texts) {
  lines.clear();
  for (const QString& t : texts) lines.append({t, false});
}

void PendingList::TickAll(bool on) {
  for (PendingLine& l : lines) l.ticked = on;
}

bool PendingList::ApplyTickLimit(int limit) {
  int counted = 0;
  bool cut = false;
  for (PendingLine& l : lines) {
    if (!l.ticked) continue;
    if (counted >= limit) {
      l.ticked = false;
      cut = true;
    } else {
      ++counted;
    }
  }
  return cut;
}

void PendingList::SetTickedLevel(const QString& level) {
  for (PendingLine& l : lines) {
    if (!l.ticked) continue;
    QStringList f = l.text.split(QLatin1Char(','));
    // A ticked line without exactly four fields keeps both its text and its tick.
    if (f.size() != 4) continue;
    f[3] = level;
    l.text = f.join(QLatin1Char(','));
    l.ticked = false;
  }
}

int PendingList::DeleteTicked() {
  int n = 0;
  // Runs backwards so that a removal shifts only lines already visited.
  for (qsizetype i = lines.size() - 1; i >= 0; --i) {
    if (!lines[i].ticked) continue;
    lines.removeAt(i);
    ++n;
  }
  return n;
}

QString PendingStatusText(int count) {
  return count > 0 ? QStringLiteral("未送信のデータは ") + QString::number(count) + QStringLiteral(" 件あります。")
                   : QStringLiteral("未送信のデータはありません。");
}

}  // namespace lx::websyozou
