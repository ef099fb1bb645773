// The lists of the collection and the users: user lists, search results, holdings lists, inventory check
// reports, discard documents and the collection and lending statistics.
#include "printing/Readers.h"

#include <algorithm>

namespace lx::printing::readers {
namespace {

// Rows of a statistics table: the first row its headings; empty rows dropped.
void TableFrom(const QStringList& lines, int from, ReportPart& part) {
  QList<QStringList> rows;
  for (const QStringList& r : Rows(lines, from)) {
    const QStringList t = Trimmed(r);
    if (!t.isEmpty()) rows << r;
  }
  if (rows.isEmpty()) return;
  part.headings = rows.takeFirst();
  for (QStringList& r : rows) {
    while (r.size() > part.headings.size() && r.last().isEmpty()) r.removeLast();
    part.rows << r;
  }
}

// "<name>,<count>," pairs as rows.
QList<QStringList> Pairs(const QString& line) {
  QList<QStringList> rows;
  const QStringList f = Trimmed(Fields(line));
  for (qsizetype i = 0; i + 1 < f.size(); i += 2) rows << QStringList{f[i], f[i + 1]};
  return rows;
}

// The catalogue's items: its heading lines name the running number first ("番号"), which its data lines do
// not carry, so each item gets its number in front. The detailed form gives two lines per item under two
// heading lines: each column heads with both, the item's first line over its second (which starts blank).
ReportPart CataloguePart(const QStringList& lines, bool detailed) {
  ReportPart part;
  part.title = QStringLiteral("蔵書目録");
  const int itemLines = detailed ? 2 : 1;
  const QStringList heading = Fields(lines.value(2)), second = Fields(lines.value(3));
  if (!detailed) part.headings = heading;
  for (qsizetype c = 0; detailed && c < std::max(heading.size(), second.size()); ++c)
    part.headings << heading.value(c) + QLatin1Char('\n') + second.value(c);
  const qsizetype from = 2 + itemLines;
  for (qsizetype i = from; i < lines.size(); ++i) {
    if (lines[i].isEmpty()) continue;
    const qsizetype item = (i - from) / itemLines + 1;
    const QStringList fields = Trimmed(Fields(lines[i]));
    QStringList row;
    row.reserve(fields.size() + 1);
    row << ((i - from) % itemLines == 0 ? QString::number(item) : QString()) << fields;
    part.rows << row;
  }
  return part;
}

}  // namespace

bool User(const Files& f, PrintDocument& doc) {
  // "<barcode 0|1>,<preview>,<kind>,<date>", "<list title>,<folder>,<kind>", headings, rows.
  const QStringList& lines = f[0];
  doc.preview = PreviewAt(lines, 1);
  ReportPart part = ListPart(Field(lines.value(1), 0), lines, 2);
  part.date = Field(lines[0], 3);
  part.notes << QStringLiteral("フォルダー：") + Field(lines.value(1), 1);
  if (Field(lines[0], 0).trimmed() == QLatin1String("1")) part.barcodeColumn = static_cast<int>(part.headings.indexOf(QStringLiteral("ID")));
  return AddCountedPart(doc, part, QStringLiteral("人数"));
}

bool Kuser(const Files& f, PrintDocument& doc) {
  // "<barcode 0|1>,<preview>,<kind>,<title>,<date>", headings, rows.
  const QStringList& lines = f[0];
  doc.preview = PreviewAt(lines, 1);
  ReportPart part = ListPart(Field(lines[0], 3), lines, 1);
  part.date = Field(lines[0], 4);
  if (Field(lines[0], 0).trimmed() == QLatin1String("1")) part.barcodeColumn = static_cast<int>(part.headings.indexOf(QStringLiteral("ID")));
  return AddCountedPart(doc, part, QStringLiteral("人数"));
}

bool Syosiken(const Files& f, PrintDocument& doc) {
  const QStringList& lines = f[0];
  doc.preview = PreviewAt(lines, 1);
  ReportPart part;
  if (Field(lines[0], 0).trimmed() == QLatin1String("1")) {
    // The detail: "1,<preview>,<material number>,<place>,<date>", then "<field tag>,<value>" lines.
    part.title = QStringLiteral("書誌検索結果詳細");
    part.date = Field(lines[0], 4);
    part.notes << QStringLiteral("登録番号：") + Field(lines[0], 2) + QStringLiteral("　") + Field(lines[0], 3);
    part.headings = {QStringLiteral("項目"), QStringLiteral("内容")};
    for (const QString& l : lines.mid(1)) {
      if (l.isEmpty()) continue;
      const qsizetype comma = l.indexOf(QLatin1Char(','));
      part.rows << QStringList{l.left(comma), comma < 0 ? QString() : l.mid(comma + 1)};
    }
  } else {
    // The list: "0,<preview>,<search words>,<date>", then eight fields per hit.
    part.title = QStringLiteral("書誌検索結果一覧");
    part.date = Field(lines[0], 3);
    part.notes << QStringLiteral("検索語：") + Field(lines[0], 2);
    part.headings = {QStringLiteral("番号"), QStringLiteral("登録番号"), QStringLiteral("タイトル"), QStringLiteral("シリーズ"),
                     QStringLiteral("著者"), QStringLiteral("分類番号"), QStringLiteral("出版年"), QStringLiteral("受入年月日")};
    part.rows = Rows(lines, 1, 8);
    return AddCountedPart(doc, part);
  }
  doc.parts << part;
  return true;
}

bool Moku(const Files& f, PrintDocument& doc) {
  // The material list "0,<preview>,<date>" or the catalogue "<1|2>,<preview>,<kind>,<price basis>,<date>";
  // then the school, the headings, the rows.
  const QStringList& lines = f[0];
  doc.preview = PreviewAt(lines, 1);
  const QStringList first = Fields(lines[0], 5);
  const QString form = first.value(0).trimmed();
  const bool catalogue = form != QLatin1String("0");
  ReportPart part = catalogue ? CataloguePart(lines, form == QLatin1String("2"))
                              : ListPart(QStringLiteral("資料一覧"), lines, 2);
  part.school = lines.value(1).replace(QLatin1Char('_'), QLatin1Char(' '));
  if (catalogue) {
    part.date = first.value(4);
    QStringList what;
    for (const QString& s : first.mid(2, 2))
      if (!s.trimmed().isEmpty()) what << s.trimmed();
    if (!what.isEmpty()) part.notes << what.join(QStringLiteral("　"));
  } else {
    part.date = first.value(2);
  }
  part.totals << QStringLiteral("件数：%1").arg(form == QLatin1String("2") ? (part.rows.size() + 1) / 2
                                                                          : part.rows.size());
  doc.parts << part;
  return true;
}

bool Tenken(const Files& f, PrintDocument& doc) {
  // "<2 summary|3 list>,<processing>,<preview>", then the report's lines: a title line, separators,
  // "<label>：,<value>" lines and the tables.
  const QStringList& lines = f[0];
  doc.preview = PreviewAt(lines, 2);
  if (lines.size() < 2) return false;
  const bool list = Field(lines[0], 0).trimmed() == QLatin1String("3");
  QStringList title = Fields(lines[1], 4);
  if (title.value(0) == QLatin1String("0") && title.value(1) == QLatin1String("0")) title = title.mid(2);
  ReportPart part;
  part.title = title.value(0).remove(QStringLiteral("："));
  part.date = title.value(1);
  int at = 2;
  auto separator = [](const QString& l) { return l.startsWith(QStringLiteral("--")) || l.startsWith(QStringLiteral("―")) || l.startsWith(QStringLiteral("ー")) || l.startsWith(QStringLiteral("==")); };
  if (list) {
    for (; at < lines.size() && !lines[at].startsWith(QStringLiteral("番号,")); ++at) {
      const QStringList n = Trimmed(Fields(lines[at]));
      if (!n.isEmpty() && !separator(lines[at])) part.notes << n.join(QStringLiteral(" "));
    }
    part.headings = Fields(lines.value(at));
    for (const QStringList& r : Rows(lines, at + 1)) {
      QStringList cells;
      for (QString c : r) cells << c.replace(QLatin1Char('_'), QLatin1Char(' '));
      part.rows << cells;
    }
    return AddCountedPart(doc, part);
  }
  // The summary: "<label>：,<value>" lines as notes, each table after its heading line as a section.
  doc.parts << part;
  ReportPart* table = nullptr;
  for (; at < lines.size(); ++at) {
    const QString& l = lines[at];
    if (separator(l) || l.trimmed().isEmpty()) {
      table = nullptr;
      continue;
    }
    QStringList fl = Fields(l);
    if (!table && fl.value(0).endsWith(QStringLiteral("："))) {
      doc.parts.last().notes << Trimmed(fl).join(QStringLiteral(" "));
      continue;
    }
    if (!table) {
      ReportPart section;
      section.newPage = false;
      section.headings = fl;
      doc.parts << section;
      table = &doc.parts.last();
      continue;
    }
    table->rows << fl;
  }
  return true;
}

bool Haiki(const Files& f, PrintDocument& doc) {
  // List: "0,<preview>,<today>", then "<position>,<number>,<accession>,<title>,<class>,<cost item>,<acceptance>".
  // Summary: the same first line, "<date>,<reason>,<process>,<count>", then the counts per class, per cost
  // item and per school year of acceptance as "<name>,<count>," pairs.
  const QStringList& list = f[0];
  const QStringList& sum = f[1];
  doc.preview = PreviewAt(list, 1);
  if (Field(list[0], 0).trimmed() == QLatin1String("2")) {
    // The list of withdrawn and missing items: "2,<preview>,<today>", the headings, the rows (their last two
    // fields the record's place, not printed).
    ReportPart part;
    part.title = QStringLiteral("除籍・不明資料　一覧");
    part.date = Field(list[0], 2);
    for (const QString& h : Fields(list.value(1), 9)) part.headings << QString(h).remove(QStringLiteral("："));
    for (const QStringList& r : Rows(list, 2, 11)) part.rows << r.mid(0, 9);
    return AddCountedPart(doc, part);
  }
  if (sum.isEmpty()) return false;
  ReportPart summary;
  summary.title = QStringLiteral("廃棄資料　統計");
  summary.date = Field(sum[0], 2);
  const QStringList head = Fields(sum.value(1), 4);
  summary.notes << QStringLiteral("廃棄日：") + head.value(0) << QStringLiteral("廃棄理由：") + head.value(1)
                << QStringLiteral("処理：") + head.value(2);
  summary.totals << QStringLiteral("廃棄数：") + head.value(3);
  doc.parts << summary;
  const QString names[3] = {QStringLiteral("分類"), QStringLiteral("費目"), QStringLiteral("受入年度")};
  for (int s = 0; s < 3; ++s) {
    ReportPart section;
    section.newPage = false;
    section.headings = {names[s], QStringLiteral("冊数")};
    section.rows = Pairs(sum.value(2 + s));
    if (!section.rows.isEmpty()) doc.parts << section;
  }
  ReportPart items;
  items.title = QStringLiteral("廃棄資料　一覧");
  items.date = Field(list[0], 2);
  items.headings = {QStringLiteral("番号"), QStringLiteral("登録番号"), QStringLiteral("原簿番号"), QStringLiteral("書名"),
                    QStringLiteral("分類"), QStringLiteral("費目"), QStringLiteral("受入年月日")};
  for (QStringList r : Rows(list, 1, 7)) {
    r[0] = QString::number(r[0].toInt() + 1);
    items.rows << r;
  }
  return AddCountedPart(doc, items);
}

bool Ztoukei(const Files& f, PrintDocument& doc) {
  // "<page>,<preview>,<title>,<date>[,<cost items>]", the material kind, then the table (its first row the
  // headings).
  const QStringList& lines = f[0];
  doc.preview = PreviewAt(lines, 1);
  ReportPart part;
  part.title = Field(lines[0], 2);
  part.date = Field(lines[0], 3);
  if (!lines.value(1).trimmed().isEmpty()) part.notes << lines.value(1);
  TableFrom(lines, 2, part);
  doc.parts << part;
  return true;
}

bool Ktoukei(const Files& f, PrintDocument& doc) {
  // "<page>,<preview>,<today>", "<title>,<today>", the month and users line, then the table (the title
  // page: a blank line and the two tables' captions first).
  const QStringList& lines = f[0];
  doc.preview = PreviewAt(lines, 1);
  ReportPart part;
  part.title = Field(lines.value(1), 0);
  part.date = Field(lines[0], 2);
  const QString note = Trimmed(Fields(lines.value(2))).join(QStringLiteral("　"));
  if (!note.isEmpty()) part.notes << note;
  int from = 3;
  if (Field(lines[0], 0).trimmed() == QLatin1String("1")) {
    part.notes << Trimmed(Fields(lines.value(4))).join(QStringLiteral("　／　"));
    from = 5;
  }
  TableFrom(lines, from, part);
  doc.parts << part;
  return true;
}

}  // namespace lx::printing::readers
