#pragma once
// The help center and the purpose search of the start menu, over text files the suite ships in \LX4:
//   \LX4\Helpcenter\helpcenter.txt   one topic per line (comma list): 1 search text, 2 topic number,
//                                    3 and 4 texts of the result list, 5 glossary references
//                                    "<term>:<entry>/...", 6 related menus "<code>/..."
//   \LX4\HelpCenter\<n>.txt           the topic's text
//   \LX4\HelpCenter\YOGO\Y<n>.txt     glossary entry n (1..999)
//   \LX4\Bin\menuindex.csv            purpose index: a phrase, then program codes (MenuCatalogue.h)
// (fields counted from 1 as the index is written; "Helpcenter" and "HelpCenter" are one folder).
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace lx::menus {

inline const QString kHelpCenterIndexPath = QStringLiteral("\\LX4\\Helpcenter\\helpcenter.txt");
inline constexpr int kMaxSearchWords = 200;

QString HelpTopicPath(int topic);
QString YogoEntryPath(int entry);

// 0 loaded, -1 the index file is missing, -2 it has no lines.
int LoadHelpCenterIndex(QStringList& index);

// The search words of an entered text: "/", blanks, "，", "／" and U+3000 separate words (empty words
// included); a text without separators is cut into its characters (one word for one character). At most
// 200 words. The number of words, -1 for an empty text.
int SplitSearchWords(const QString& text, QStringList& words);

// The entries of the result list, highest rate first ("<rate>%,<field 2>,<field 3>,...," with the rate in
// three places, leading zeros shown as blanks). -1 when no word was entered.
int SearchHelpCenter(const QStringList& index, const QString& text, QStringList& results);

// What a result entry offers: the topic number, up to five glossary terms with their entry numbers and up
// to five related menus (1..699).
struct HelpTopic {
  QString topicNumber;
  QList<QPair<QString, int>> glossary;
  QList<int> menus;
};
// 0, or -2 when the entry has fewer than four fields.
int ParseHelpTopic(const QString& entry, HelpTopic& topic);

// The program codes (1..699, each once, at most nine) of the purpose-index lines that contain `text`
// (compared as Shift-JIS bytes); an empty text matches every line.
QList<int> FilterMenusByPurpose(const QStringList& purposeIndex, const QString& text);

}  // namespace lx::menus
