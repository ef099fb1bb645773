/*
 * Finds the scripted answer for a box or dialog and logs what was shown. TakeScriptedLine asks the
 * current TestScript first and turns to the answers file only when no script exists; with neither,
 * the source stays User. The queue and the file both hand out plain text, which ParseAnswer turns
 * into an Answer where it names one.
 */
#include "ui/Script.h"

#include <QLockFile>

#include "platform/Files.h"

namespace lx::ui {
namespace {

TestScript* g_current = nullptr;  // the test's script, while one exists

bool SkippedLine(const QString& line) {
  const QString t = line.trimmed();
  return t.isEmpty() || t.startsWith(QLatin1Char('#'));
}

// Takes the first answer line of the LX_UI_ANSWERS file and writes the rest back. The file is shared by
// the programs of one run, so a lock file beside it keeps two programs from taking the same line.
bool TakeFileLine(const QString& path, QString& line) {
  // The lock is held until the function returns, so reading the file and writing the rest back are
  // one step for the other programs. When it cannot be had within 5 seconds the result is false,
  // the same as for a file with no answer left.
  QLockFile lock(path + QStringLiteral(".lock"));
  lock.setStaleLockTime(10000);
  if (!lock.tryLock(5000)) return false;
  QByteArray bytes;
  if (!lx::platform::ReadWholeFile(path, bytes)) return false;
  QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    if (SkippedLine(lines[i])) continue;
    line = lines[i].trimmed();
    // Skipped lines before the answer go with it: from "# start", "Yes", "No" the answer is "Yes"
    // and only "No" is written back.
    QStringList rest = lines.mid(i + 1);
    lx::platform::WriteFileAtomic(path, rest.join(QLatin1Char('\n')).toUtf8());
    return true;
  }
  return false;
}

// The backslash is doubled to keep the escapes unambiguous: a line break becomes \n, but a
// backslash followed by the letter n becomes \\n. No raw tab or line end is left to split a log
// record.
QString Escaped(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (QChar c : s) {
    switch (c.unicode()) {
      case '\\': out += QStringLiteral("\\\\"); break;
      case '\n': out += QStringLiteral("\\n"); break;
      case '\r': out += QStringLiteral("\\r"); break;
      case '\t': out += QStringLiteral("\\t"); break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

QString AnswerName(Answer a) {
  switch (a) {
    case Answer::OK: return QStringLiteral("OK");
    case Answer::Cancel: return QStringLiteral("Cancel");
    case Answer::Yes: return QStringLiteral("Yes");
    case Answer::No: return QStringLiteral("No");
    case Answer::None: break;
  }
  return QStringLiteral("None");
}

// Compares with AnswerName's own spellings, so the two directions cannot drift apart. " yes "
// gives Yes; a path gives None.
Answer ParseAnswer(const QString& text) {
  const QString t = text.trimmed();
  for (Answer a : {Answer::OK, Answer::Cancel, Answer::Yes, Answer::No}) {
    if (t.compare(AnswerName(a), Qt::CaseInsensitive) == 0) return a;
  }
  return Answer::None;
}

// Keeps the script that was current before. Nested scripts must therefore end in reverse order, or
// the destructor would bring back the wrong one.
TestScript::TestScript() : previous_(g_current) { g_current = this; }
TestScript::~TestScript() { g_current = previous_; }

TestScript& TestScript::Push(Answer a) {
  queue_.append(AnswerName(a));
  return *this;
}

TestScript& TestScript::PushPath(const QString& path) {
  queue_.append(path);
  return *this;
}

int TestScript::unanswered() const {
  int n = 0;
  for (const ShownBox& b : boxes_) n += b.byDefault ? 1 : 0;
  return n;
}

QStringList TestScript::boxTexts() const {
  QStringList texts;
  for (const ShownBox& b : boxes_) texts << b.text;
  return texts;
}

// The script stays the current one, so TakeScriptedLine still reports Test afterwards, with
// nothing taken.
void TestScript::Clear() {
  queue_.clear();
  boxes_.clear();
  dialogs_.clear();
}

TestScript* TestScript::Current() { return g_current; }

bool TestScript::TakeLine(QString& line) {
  if (queue_.isEmpty()) return false;
  line = queue_.takeFirst();
  return true;
}

ScriptedLine TakeScriptedLine() {
  ScriptedLine r;
  if (TestScript* script = TestScript::Current()) {
    r.source = AnswerSource::Test;
    r.taken = script->TakeLine(r.line);
    return r;
  }
  const QString path = qEnvironmentVariable("LX_UI_ANSWERS");
  if (!path.isEmpty()) {
    r.source = AnswerSource::File;
    r.taken = TakeFileLine(path, r.line);
  }
  return r;
}

void LogShown(const QString& caption, const QString& text, const QString& answer, bool byDefault) {
  const QString path = qEnvironmentVariable("LX_UI_LOG");
  if (path.isEmpty()) return;
  QString line = Escaped(caption) + QLatin1Char('\t') + Escaped(text) + QLatin1Char('\t') + Escaped(answer);
  if (byDefault) line += QStringLiteral(" (default)");
  line += QLatin1Char('\n');
  lx::platform::AppendToFile(path, line.toUtf8());
}

}  // namespace lx::ui
