/*
 * Terminals print each pupil update and preparation run as a line of plain text, and the test
 * process reads those lines back and holds the pupils' files against them. UpdatePupilAtCounter
 * and PreparationOperation take the time on both sides of their write; ReadSchoolYearLines gathers
 * the output of one terminal after another into the same two vectors; SchoolYearAnomalies runs
 * last, once no terminal writes any more. Its judgements rest on intervals, because two writes
 * that overlap may have landed in either order. Fields are split at spaces, so the print formats
 * and the reader must change together.
 */
#include "tools/stress/SchoolYearRole.h"

#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "circulation/CounterNewUser.h"
#include "menus/SchoolYearStart.h"
#include "platform/CommaText.h"
#include "store/users/UserFile.h"
#include "store/users/UserPaths.h"

namespace lx::stress {
namespace {

const QString kMarkLine = QStringLiteral("0,2,未更新");

// The real clock in microseconds: the same in every terminal of the machine, whatever test clock they run.
qint64 NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A line without fields gives an empty code, so it is neither state nor name line and must equal
// its prepared line.
QString CodeOf(const QString& line) { return platform::SplitCommaText(line).value(0); }

}  // namespace

bool UpdatePupilAtCounter(frame::Session& session, std::mt19937& rng, const store::reservations::CounterUser& user,
                          const QString& id, const QString& tag) {
  // Field 1 of the line with this code as the file had it, or empty text when the file has no such
  // line.
  const auto raw = [&user](int code) {
    const auto it = user.SGidinfo.find(code);
    return it == user.SGidinfo.end() ? QString() : platform::FieldAt(it->second, 1);
  };
  circulation::NewUserFields panel;
  panel.kind = 1;
  panel.userId = id;
  panel.Enen = raw(4);
  panel.Ekumi = raw(5);
  panel.Eseki = raw(6);
  // Cutting at the first "・" keeps names from growing: "児童3・1-17" with tag "2-40" becomes
  // "児童3・2-40". The caller's tag is terminal and operation, so a name tells which write it came
  // from.
  panel.Ename = raw(7).section(QStringLiteral("・"), 0, 0) + QStringLiteral("・") + tag;
  QThread::msleep(rng() % 20);
  // The pause lies outside the interval, any wait inside the write lies within it.
  const qint64 before = NowUs();
  const int r = store::users::UpdateUserFileLines(session, id, circulation::UpdatedUserLines(panel, true));
  const qint64 after = NowUs();
  // A failed write prints no STRESS line, so the check does not expect its name in the file.
  if (r != 0) {
    fprintf(stderr, "PUPIL UPDATE %s %d\n", qPrintable(id), r);
    return false;
  }
  printf("STRESS pupil %s %lld %lld %s\n", qPrintable(id), static_cast<long long>(before),
         static_cast<long long>(after), panel.Ename.toUtf8().constData());
  return true;
}

void PreparationOperation(frame::Session& session, std::mt19937& rng, int grades, const QString& schoolNumberText) {
  menus::StartMenuState state;
  state.school.grades = grades;
  state.school.schoolNumberText = schoolNumberText;
  const qint64 start = NowUs();
  const QString said = menus::RunSchoolYearPreparation(session, state);
  const qint64 end = NowUs();
  // A failed run is printed too, with 0 for done: it may have marked pupils before it failed, and
  // the check accepts it as the source of a mark.
  const bool done = !said.contains(QStringLiteral("errno="));
  if (!done) fprintf(stderr, "PREPARATION %s\n", said.toUtf8().constData());
  printf("STRESS prepared %lld %lld %d %d\n", static_cast<long long>(start), static_cast<long long>(end), done ? 1 : 0,
         said.section(QLatin1Char(' '), 0, 0).toInt());
  QThread::msleep(rng() % 20);
}

void ReadSchoolYearLines(const QString& out, std::vector<PupilUpdate>& updates, std::vector<PreparationRun>& runs) {
  for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QStringList f = line.trimmed().split(QLatin1Char(' '));
    // The terminal's closing line of totals also has six fields, so the second word has to decide.
    if (f.size() == 6 && f[0] == QLatin1String("STRESS") && f[1] == QLatin1String("pupil"))
      updates.push_back(PupilUpdate{f[2], f[5], f[3].toLongLong(), f[4].toLongLong()});
    else if (f.size() == 6 && f[0] == QLatin1String("STRESS") && f[1] == QLatin1String("prepared"))
      runs.push_back(PreparationRun{f[2].toLongLong(), f[3].toLongLong(), f[4] == QLatin1String("1"), f[5].toInt()});
  }
}

QStringList SchoolYearAnomalies(const QMap<QString, QStringList>& prepared, int newGrade,
                                const std::vector<PupilUpdate>& updates, const std::vector<PreparationRun>& runs) {
  QStringList found;
  for (auto it = prepared.cbegin(); it != prepared.cend(); ++it) {
    const QString& id = it.key();
    const QStringList& was = it.value();
    QStringList lines;
    if (store::users::LoadUserFile(store::users::UserFilePathIn(store::users::UserFolderOfId(id), id), lines) != 0) {
      found << QStringLiteral("pupil %1: file unreadable").arg(id);
      continue;
    }
    // The updates of this pupil; the last one written is one that ended after every update had begun.
    std::vector<const PupilUpdate*> mine;
    // Both stay 0 for a pupil without updates, so any finished preparation then counts as later.
    qint64 lastBegun = 0, lastEnded = 0;
    for (const PupilUpdate& u : updates) {
      if (u.id != id) continue;
      mine.push_back(&u);
      lastBegun = std::max(lastBegun, u.before);
      lastEnded = std::max(lastEnded, u.after);
    }
    QStringList names;
    // With updates 100-200, 150-300 and 250-400, lastBegun is 250: the first had ended by then and
    // was overwritten, while either of the others may be the last on disk.
    for (const PupilUpdate* u : mine)
      if (u->after >= lastBegun) names << QStringLiteral("7,") + u->name;
    if (mine.empty()) names = was.filter(QRegularExpression(QStringLiteral("^7,")));

    // The comparison below goes by position and would read past the end of a shorter file.
    if (lines.size() != was.size()) {
      found << QStringLiteral("pupil %1: %2 lines, prepared %3: %4").arg(id).arg(lines.size()).arg(was.size()).arg(lines.join(QLatin1Char('|')));
      continue;
    }
    QString state;
    for (qsizetype i = 0; i < was.size(); ++i) {
      const QString code = CodeOf(was[i]);
      if (code == QLatin1String("0")) {
        state = lines[i];
        if (state != QLatin1String("0,1") && state != kMarkLine) found << QStringLiteral("pupil %1: state %2").arg(id, state);
      } else if (code == QLatin1String("7")) {
        if (!names.contains(lines[i]))
          found << QStringLiteral("pupil %1: name line %2, last written %3").arg(id, lines[i], names.join(QLatin1Char('/')));
      } else if (lines[i] != was[i]) {
        // Grade, class and seat fall under this too, as an update writes back the values it read.
        found << QStringLiteral("pupil %1: line %2, prepared %3").arg(id, lines[i], was[i]);
      }
    }
    const bool marked = state == kMarkLine;
    // The grade comes from the prepared lines: with newGrade 3, a pupil whose line is "4,3" has
    // already moved up.
    const bool moved = platform::FieldInt(platform::SplitCommaText(was.filter(QRegularExpression(QStringLiteral("^4,"))).value(0)).value(1)) == newGrade;
    if (moved) {
      // Counters update only pupils they find marked, so an update betrays an earlier mark even if
      // the state line is current again.
      if (marked || !mine.empty()) found << QStringLiteral("pupil %1 of the new grade: marked %2, updates %3").arg(id).arg(marked).arg(mine.size());
      continue;
    }
    if (!marked) {
      // A run that overlaps the last update proves nothing, since it may have passed this pupil
      // before the update was written. One such run is enough, hence the break.
      for (const PreparationRun& r : runs)
        if (r.done && r.start > lastEnded) {
          found << QStringLiteral("pupil %1 not marked, a preparation began %2 ms after its last update").arg(id).arg((r.start - lastEnded) / 1000.0);
          break;
        }
    } else if (!mine.empty() && std::none_of(runs.begin(), runs.end(), [&](const PreparationRun& r) { return r.end > lastBegun; })) {
      // An update makes the state current again, so a mark still there must come from a run that
      // ended after the last update began.
      found << QStringLiteral("pupil %1 marked, no preparation after its last update began").arg(id);
    }
  }
  return found;
}

}  // namespace lx::stress
