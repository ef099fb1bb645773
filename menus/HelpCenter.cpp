/*
 * Searches the help index and the purpose index, both held as comma lines in memory. Text typed by
 * the user goes through SplitSearchWords, SearchHelpCenter ranks the lines that contain the words,
 * and ParseHelpTopic takes one of the returned entries apart. The entry's field order is therefore
 * a contract between the last two: rate, topic number, two texts, glossary, menus.
 */
#include "menus/HelpCenter.h"

#include <algorithm>

#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/SettingsText.h"

namespace lx::menus {

QString HelpTopicPath(int topic) { return QStringLiteral("\\LX4\\HelpCenter\\%1.txt").arg(topic); }
QString YogoEntryPath(int entry) { return QStringLiteral("\\LX4\\HelpCenter\\YOGO\\Y%1.txt").arg(entry); }

int LoadHelpCenterIndex(QStringList& index) {
  index.clear();
  if (platform::LoadTextLines(kHelpCenterIndexPath, index) != 0) return -1;
  return index.isEmpty() ? -2 : 0;
}

int SplitSearchWords(const QString& text, QStringList& words) {
  words.clear();
  if (text.isEmpty()) return -1;
  QString t = text;
  int replaced = 0;
  for (QChar& c : t) {
    if (c == QLatin1Char('/') || c == QLatin1Char(' ') || c == QChar(0xFF0C) || c == QChar(0xFF0F) || c == QChar(0x3000)) {
      c = QLatin1Char(',');
      ++replaced;
    }
  }
  if (replaced > 0) {
    // Empty words stay in the count: "a//b" gives three.
    words = platform::SplitCommaText(t).mid(0, kMaxSearchWords);
    return static_cast<int>(words.size());
  }
  if (t.size() == 1) {
    words.append(t);
    return 1;
  }
  // No separator was typed: "abc" is searched as "a", "b" and "c".
  for (QChar c : t.left(kMaxSearchWords)) words.append(QString(c));
  return static_cast<int>(words.size());
}

int SearchHelpCenter(const QStringList& index, const QString& text, QStringList& results) {
  results.clear();
  QStringList words;
  const int n = SplitSearchWords(text, words);
  if (n <= 0) return -1;
  QStringList order;  // "<rate + 1000>,<line>", kept in ascending text order
  for (const QString& line : index) {
    if (line.isEmpty()) continue;
    const QStringList f = platform::SplitCommaText(line);
    if (f.size() < 4) continue;
    int hits = 0;
    // A word counts once however often the line holds it; empty words do not hit but still count
    // in `n`, which lowers the rate.
    for (const QString& w : words) hits += !w.isEmpty() && line.contains(w);
    if (hits == 0 || f[0].isEmpty() || f[1].isEmpty() || f[2].isEmpty()) continue;
    // The added 1000 keeps the rate at four digits, so that text order is number order: two of
    // three words give 66 and "1066", all three give "1100".
    order.append(QString::number(hits * 100 / n + 1000) + QLatin1Char(',') + line);
  }
  std::sort(order.begin(), order.end());
  // Backwards, so the highest rate comes first; equal rates come in descending order of their
  // lines.
  for (auto it = order.crbegin(); it != order.crend(); ++it) {
    const QStringList f = platform::SplitCommaText(*it);
    if (f.size() < 5) continue;
    // Drops the leading 1 of the sort key: "1066" gives "066", shown as " 66"; the last digit
    // stays even at rate 0.
    QString rate = f[0].mid(1, 3);
    for (int i = 0; i < 2 && rate[i] == QLatin1Char('0'); ++i) rate[i] = QLatin1Char(' ');
    QString shown = rate + QStringLiteral("%,");
    // Starts at 2 to leave out the search text, which moved to field 1 behind the rate.
    for (int i = 2; i < f.size(); ++i) shown += f[i] + QLatin1Char(',');
    results.append(shown);
  }
  return static_cast<int>(results.size());
}

int ParseHelpTopic(const QString& entry, HelpTopic& topic) {
  topic = HelpTopic();
  const QStringList f = platform::SplitCommaText(entry);
  if (f.size() < 4) return -2;
  topic.topicNumber = f[1];
  if (f.size() >= 5 && !f[4].isEmpty()) {
    for (const QString& item : platform::SplitCommaText(QString(f[4]).replace(QLatin1Char('/'), QLatin1Char(',')))) {
      const int colon = item.indexOf(QLatin1Char(':'));
      if (item.isEmpty() || colon < 0 || topic.glossary.size() >= 5) continue;
      const int n = static_cast<int>(platform::FieldInt(item.mid(colon + 1, 3)));
      if (n >= 1 && n <= 999) topic.glossary.append({item.left(colon), n});
    }
  }
  if (f.size() >= 6 && !f[5].isEmpty()) {
    for (const QString& item : platform::SplitCommaText(QString(f[5]).replace(QLatin1Char('/'), QLatin1Char(',')))) {
      if (item.isEmpty() || topic.menus.size() >= 5) continue;
      const int code = static_cast<int>(platform::FieldInt(item));
      if (code >= 1 && code <= 699) topic.menus.append(code);
    }
  }
  return 0;
}

QList<int> FilterMenusByPurpose(const QStringList& purposeIndex, const QString& text) {
  QList<int> codes;
  const QByteArray wanted = platform::ToCp932(text);
  for (const QString& line : purposeIndex) {
    // The whole line is compared, so typed digits can match a code as well as the phrase.
    if (line.isEmpty() || !platform::ToCp932(line).contains(wanted)) continue;
    const QStringList f = platform::SplitCommaText(line);
    if (f.isEmpty() || f[0].isEmpty()) continue;
    for (int i = 1; i < f.size(); ++i) {
      const int code = static_cast<int>(platform::FieldInt(f[i]));
      if (code < 1 || code > 699 || codes.contains(code)) continue;
      codes.append(code);
      if (codes.size() == 9) return codes;
    }
  }
  return codes;
}

}  // namespace lx::menus
