#pragma once
// The files of the school's public catalogue, which the holdings lists write into \LX4\WEBinfo (and again at a
// place the user chooses, for the upload) and the public catalogue viewer reads.
//
// Every file: lines of the system code page (CP932), each ended by CR LF, no byte-order mark; a file with a
// UTF-8 or UTF-16 byte-order mark is read in that encoding. Comma lines split by the suite's comma text. A
// value that would not come back whole from that split (one holding a comma, a blank or control character,
// or beginning with a double quote) is written in double quotes with its quotes doubled; every other value
// stands as it is. The viewer's readers of these files are in PublishedFiles.h.
//
//   koukaiinfo.txt  publishing settings, seven lines "<code>,<value>":
//                   0 address of the published folder (the viewer appends "webindex.txt" / "osirase.txt")
//                   1 new books to publish: 50, 100, 200        2 extract size: 5000 .. 30000, 0 all
//                   3 school name   4 library name   5 viewer fetches the data: 1 on, 0 off   6 the notices
//                   The published copy holds codes 0, 3, 4, 5, 6 only. A later line of a code wins.
//   osirase.txt     line 1 the date yyyymmdd; lines "<k>,<title>,<text>" for k = 1, 2, 3. In a text a CR and
//                   an LF each become "|" (a line break CR LF "||"), a blank and a comma the ideographic space.
//   webindex.txt    line 1 the date yyyymmdd; line 2 the header; one line of 15 columns per record, newest
//                   record place first: number (six digits), T, t, S, s, A, a, P, p, u (yyyy/mm/dd), b, N, g, z,
//                   i. Commas in texts become "，", in year, date and classification ";".
//   tosyo.txt       the header; per new book: running number, then fields 0, 1, 11, 12, 13, 4, 3, 5 of its
//                   new-arrivals line (number, title, reading, author, publisher, year, classification, date).
//   index.txt       the header; per record: running number, number (no leading zeros), T, A, P, p, u, b
//                   (the header names the last two in the other order; the pages bind them by position).
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "holdinglists/PublishedFiles.h"

namespace lx::holdinglists {

inline const QString kWebInfoFolder = QStringLiteral("\\LX4\\WEBinfo");
inline const QString kTosyoName = QStringLiteral("tosyo.txt");
inline const QString kIndexListName = QStringLiteral("index.txt");
inline const QString kWebIndexHeader =
    QStringLiteral("登録番号,タイトル,ヨミ,シリーズ,ヨミ,著者,ヨミ,出版者,出版年,分類,内容");
inline const QString kTosyoHeader = QStringLiteral(
    "no:Int,znum:Int,book:String,yomi:String,writer:String,pubc:String,puby:Int,bunrui:Float,ukeire:String");
inline const QString kIndexListHeader = QStringLiteral(
    "no:Int,znum:Int,book:String,writer:String,pubc:String,puby:Int,bunrui:Float,ukeire:String");
inline const QString kUnsetText = QStringLiteral("設定して下さい。");

// \LX4\WEBinfo\<name>.
QString WebInfoPath(const QString& name);
// Today as the files' date line, yyyymmdd.
QString PublishedDateLine();
// One value as it is written: as it stands, its half-width commas made full-width, never quoted, except a
// value the comma-text split of every reader would not give back whole (one that begins with a quote, or holds
// a blank or a control character, which end a field there): that one is quoted, its quotes doubled. And a
// line of values.
QString PublishedField(const QString& value);
QString JoinPublishedFields(const QStringList& values);

// ---- publishing settings ------------------------------------------------------------------------------

struct KoukaiInfo {
  QString address = kUnsetText;
  int nbookCount = 100;   // 50, 100, 200
  int indexSize = 10000;  // 5000, 10000, 15000, 20000, 30000; 0 all
  QString schoolName = kUnsetText;
  QString libraryName = kUnsetText;
  bool dataFetch = false;
  bool noticeFetch = false;
};

QStringList KoukaiInfoLines(const KoukaiInfo& info);           // the seven lines
QStringList PublishedKoukaiInfoLines(const KoukaiInfo& info);  // the five lines of the published copy
// Takes the settings from lines: a line of fewer than two fields, and codes other than 0-6, are passed over;
// a size or count that is none of the listed values gives 10000 or 100; a switch other than "1" is off.
void ApplyKoukaiInfoLines(const QStringList& lines, KoukaiInfo& info);
// Reads a settings file (the fixed one by default). 0 read; -1 missing (info left as it was).
int LoadKoukaiinfo(KoukaiInfo& info, const QString& path = QString());
// Writes the seven lines to \LX4\WEBinfo\koukaiinfo.txt. 0 written; -1 not (the old file stays).
int SaveKoukaiinfo(const KoukaiInfo& info);
// Writes the five-line published copy at a native path, then the settings file. 0 when the copy was written
// (and the settings file too); -1 the copy was not written; -2 the copy was written but the settings file not.
int PublishKoukaiinfo(const KoukaiInfo& info, const QString& nativePath);

// ---- notices ------------------------------------------------------------------------------------------

struct Notice {
  QString title;
  QString text;
};
struct Osirase {
  QString date;  // line 1 as read
  Notice notices[3] = {{QStringLiteral("開館日の案内"), QStringLiteral("お知らせ１")},
                       {QStringLiteral("イベント案内"), QStringLiteral("お知らせ２")},
                       {QStringLiteral("図書館の利用について"), QStringLiteral("お知らせ３")}};
};

QString EncodeNoticeText(const QString& text);
QStringList OsiraseLines(const Osirase& notices, const QString& dateLine);
// Line 1 is the date; lines of three fields or more whose first field begins with 1, 2 or 3 set that notice
// (its text decoded).
void ApplyOsiraseLines(const QStringList& lines, Osirase& notices);
// Reads \LX4\WEBinfo\osirase.txt (or `path`). 0 read; -1 missing; -2 empty.
int LoadOsirase(Osirase& notices, const QString& path = QString());
// Writes the notices, dated today, to \LX4\WEBinfo\osirase.txt and then at the native path. 0 both written;
// -1 the file at the path was not written; -2 only the fixed copy failed.
int SaveOsirase(const Osirase& notices, const QString& nativePath);

// ---- the catalogue extract and the page-based data ----------------------------------------------------

// One record line of webindex.txt, read back by column.
struct PublishedBook {
  QString number, title, titleReading, series, seriesReading, author, authorReading, publisher,
      publicationYear, acceptDate, classification, contents, pages, size, isbn;
};
// The 15 columns of a record line; false unless it splits into exactly 15 fields.
bool ParsePublishedBook(const QString& line, PublishedBook& book);

// Called before each used record place with the running count (from 1), so the window can show progress and
// let pending events run.
using PublishProgress = std::function<void(int)>;

// The lines of webindex.txt: date, header, then up to `limit` records (0: 50000), from the place files
// `sentoryFiles` in their order (CountUsedPlaces gives them newest first) and, within a file, from the last
// place down. Each place, holding and basic file is read once, whole. 0 with at least one record line, else
// -1.
int WriteWebindex(int limit, const QList<int>& sentoryFiles, QStringList& lines, const PublishProgress& progress = {});
// The lines of index.txt: header, then up to `limit` records (0: 20000), the files in their order and the
// places of a file upward. 0 / -1 as above.
int WriteWebCatalogue(int limit, const QList<int>& sentoryFiles, QStringList& lines,
                      const PublishProgress& progress = {});
// The lines of tosyo.txt from new-arrivals lines (14 fields; shorter and empty lines are passed over), at most
// `count` books (0: 1000). 0 / -1 as above.
int WriteNbookWebList(int count, const QStringList& sintyakuLines, QStringList& lines);

// Saves built lines at the native path the user chose and then as \LX4\WEBinfo\<fixedName>. 0 both written;
// -1 the chosen file was not written (nor the fixed copy); -2 the fixed copy was not written.
int SavePublishedList(const QStringList& lines, const QString& nativePath, const QString& fixedName);

}  // namespace lx::holdinglists
