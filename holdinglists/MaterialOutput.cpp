/*
 * Turns the chosen output items and the grid's rows into an ordered, numbered list and saves it.
 * The item lines are parsed once into column numbers, heading and sort column; those numbers pick
 * the cells of each work line, the work lines are sorted into rows, and the rows are numbered only
 * when the final lines are made. No state is kept between the calls apart from two constant
 * tables, so the caller carries columns, heading and rows from one step to the next.
 */
#include "holdinglists/MaterialOutput.h"

#include <QFileInfo>

#include <algorithm>

#include "holdinglists/ListText.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/TextCompare.h"

namespace lx::holdinglists {

const QStringList& MaterialItemList() {
  static const QStringList items = QString::fromUtf8(
      "01,登録番号|02,タイトル|03,シリーズ|04,著者|05,出版者|06,出版年|07,分類番号|08,受入費目|09,受入年月日|"
      "10,資料種別|-----基本書誌-----|12,タイトルヨミ|13,シリーズヨミ|14,原書名|15,著者ヨミ|16,出版者ヨミ|17,版別|"
      "18,件名|19,件名ヨミ|20,収録作品|21,内容詳細|22,著者詳細|23,注記|24,定価|25,ページ|26,サイズ|27,ISBN|28,JAN|"
      "29,全国書誌番号|30,書誌番号(NDL)|31,巻次|-----個別館書誌-----|32,分類番号（個別館）|33,別置名|34,購入書店名|"
      "35,受入種別|36,教科名|37,原簿番号|38,図書記号|39,購入価格|40,税込価格|41,割引率|42,割引計算式|43,消費税|"
      "44,税研鑽式|45,書棚名|46,禁帯・可貸|47,複本グループ番号|48,複本番号|49,追加データ|50,Web所蔵")
                                     .split(u'|');
  return items;
}

const QStringList& MaterialGridHeadings() {
  static const QStringList headings = QString::fromUtf8(
      "番号|登録番号|タイトル|シリーズ|著者|出版者|出版年|分類番号|費目|受入年|資料種別|除籍|ﾀｲﾄﾙﾖﾐ|ｼﾘｰｽﾞﾖﾐ|原書名|"
      "著者ヨミ|出版者ﾖﾐ|版別|件名|件名ヨミ|収録作品|内容|著者詳細|注記|定価|ページ|サイズ|ISBN|JAN|全国書誌番|書誌番号|"
      "巻次|分類番号２|別置名|購入書店|受入種別|教科名|原簿番号|図書記号|購入価格|税込価格|割引率|割引計算式|消費税|"
      "税計算式|書棚名|禁帯可貸|複本G番号|複本番号|追加データ|Web所蔵|")
                                        .split(u'|');
  return headings;
}

OutputColumns SetUpOutputColumns(const QStringList& outputItems) {
  OutputColumns c;
  for (int i = 0; i < outputItems.size(); ++i) {
    const QString& line = outputItems[i];
    const bool marked = line.startsWith(u'A') || line.startsWith(u'D');
    if (marked) {
      // If several lines carry a marker, the last one decides sort column, direction and caption.
      c.descending = line.startsWith(u'D');
      c.hasSortItem = true;
      c.sortColumn = i;
      // The marker shifts each offset by one against the unmarked branch: "D02,タイトル" gives the
      // caption "02,タイトル/降順", the heading "タイトル," and item 2.
      c.sortCaption = line.mid(1, 33) + (c.descending ? QStringLiteral("/降順") : QStringLiteral("/昇順"));
      c.heading += line.mid(4, 30) + u',';
      c.items.append(line.mid(1, 2).toInt());
    } else {
      c.heading += line.mid(3, 30) + u',';
      c.items.append(platform::FieldInt(line.section(u',', 0, 0)));
    }
  }
  return c;
}

QString OutputHeading(const QStringList& outputItems) {
  QString heading;
  // Taking the field after the comma makes a leading "A" or "D" harmless, and the name is not cut
  // at 30 characters as in SetUpOutputColumns.
  for (const QString& line : outputItems) heading += line.section(u',', 1, 1) + u',';
  return heading;
}

QString OutputWorkLine(const QStringList& cells, const OutputColumns& columns) {
  QString line;
  for (int item : columns.items) {
    // An item number with no grid column still yields a blank cell, so each work line keeps as
    // many fields as there are items.
    const QString cell = item >= 0 && item < cells.size() ? cells[item] : QString();
    line += (cell.isEmpty() ? QStringLiteral("　") : cell) + u',';
  }
  return line;
}

int BuildOutputRows(int itemCount, int sortColumn, bool ascending, const QStringList& workLines, QStringList& rows) {
  rows.clear();
  if (itemCount <= 0) return -1;
  // A sort column outside 0 to itemCount - 1 falls back to the first column; together with the
  // field count test below this keeps f[c] in range.
  const int c = sortColumn > itemCount - 1 || sortColumn < 0 ? 0 : sortColumn;
  QStringList keyed;
  keyed.reserve(workLines.size());
  for (const QString& work : workLines) {
    // OutputWorkLine ends each cell with a comma, so the last one closes a field and does not
    // start another. Only the split works without it; the row that is kept is `work`, comma
    // included.
    const QString row = work.endsWith(u',') ? work.chopped(1) : work;
    const QStringList f = platform::SplitCommaText(row);
    if (f.size() < itemCount) continue;
    keyed.append(f[c] + u',' + work);
  }
  std::stable_sort(keyed.begin(), keyed.end(), platform::ListTextLess);
  // Reversing the whole list also reverses rows that compare equal, so these come out in the
  // opposite of their input order.
  if (!ascending) std::reverse(keyed.begin(), keyed.end());
  for (const QString& k : keyed) rows.append(k.mid(k.indexOf(u',') + 1));
  return 0;
}

QStringList MaterialOutputLines(int mode, const QString& heading, const QStringList& rows,
                                const MaterialOutputHeading& print) {
  QStringList lines;
  // The file is for people: a field that would break a spreadsheet's columns is quoted.
  auto fileLine = [mode](const QString& line) {
    if (mode == 1) return line;
    // The final comma of a line gives an empty last field here, and the join puts the comma back.
    QStringList fields = line.split(u',');
    for (QString& f : fields) f = platform::CsvField(f);
    return fields.join(u',');
  };
  if (mode == 1) {
    lines << (print.preview ? QStringLiteral("0,1,") : QStringLiteral("0,0,")) + print.today << print.schoolName;
  }
  lines << fileLine(QStringLiteral("番号,") + heading);
  // The number is given after sorting, so it follows the output order: the first row "000012,ねこ,"
  // becomes "1,000012,ねこ,". The heading does not pass through NormalizeSlashes.
  for (int i = 0; i < rows.size(); ++i) lines << fileLine(NormalizeSlashes(QString::number(i + 1) + u',' + rows[i]));
  return lines;
}

int OutputMaterialList(int mode, const QString& suitePath, const QString& heading, const QStringList& rows,
                       const MaterialOutputHeading& print) {
  // Tested before the disk is touched, so an empty list leaves an earlier file in place.
  if (rows.isEmpty()) return -1;
  const QString native = platform::MapPath(suitePath);
  if (mode == 1) platform::MakeFolders(QFileInfo(native).absolutePath());
  if (platform::SaveTextLines(native, MaterialOutputLines(mode, heading, rows, print)) != 0) return -3;
  return QFileInfo::exists(native) ? 0 : -2;
}

}  // namespace lx::holdinglists
