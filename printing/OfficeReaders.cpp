// The office lists: the order book and order sheets, the expenditure list and the yearly budget report,
// the diary.
#include <QRegularExpression>

#include "printing/Readers.h"

namespace lx::printing::readers {
namespace {

// The report's amounts carry thousands separators ("     1,980"), which the plain comma split cuts into
// two fields: a field of three digits after one that ends in a digit is joined back while the row has more
// fields than its headings.
QStringList JoinThousands(QStringList fields, qsizetype wanted) {
  static const QRegularExpression three(QStringLiteral("^\\d{3}$"));
  for (qsizetype i = 1; i < fields.size() && fields.size() > wanted;) {
    const QString before = fields[i - 1].trimmed();
    if (three.match(fields[i]).hasMatch() && !before.isEmpty() && before.back().isDigit() && i > 1) {
      fields[i - 1] += QLatin1Char(',') + fields[i];
      fields.removeAt(i);
    } else {
      ++i;
    }
  }
  return fields;
}

}  // namespace

bool Hat(const Files& f, PrintDocument& doc) {
  const QStringList& lines = f[0];
  doc.preview = PreviewAt(lines, 1);
  const QStringList first = Fields(lines[0], 5);
  ReportPart part;
  part.school = first.value(2);
  if (first.size() == 4) {
    // An order sheet of one bookshop: "1,<preview>,<school>,<yyyymmdd>", then the sheet lines.
    part.title = QStringLiteral("発注伝票");
    part.date = DateText(first.value(3));
    part.headings = {QStringLiteral("書店"), QStringLiteral("発注番号"), QStringLiteral("書名"), QStringLiteral("シリーズ"),
                     QStringLiteral("著者"), QStringLiteral("出版者"), QStringLiteral("出版年"), QStringLiteral("価格"),
                     QStringLiteral("ISBN")};
    part.rows = Rows(lines, 1, 9);
    if (!part.rows.isEmpty()) part.notes << QStringLiteral("書店：") + part.rows[0][0];
  } else {
    // The order book: "<kind>,<preview>,<school>,<title>,<date>", then the orders' columns 0 to 15.
    part.title = first.value(3);
    part.date = first.value(4);
    part.headings = {QStringLiteral("番号"),   QStringLiteral("状態"),     QStringLiteral("書店"),   QStringLiteral("ISBN"),
                     QStringLiteral("書名"),   QStringLiteral("シリーズ"), QStringLiteral("著者"),   QStringLiteral("出版者"),
                     QStringLiteral("出版年"), QStringLiteral("価格"),     QStringLiteral("費目"),   QStringLiteral("資料種別"),
                     QStringLiteral("分類"),   QStringLiteral("書誌番号"), QStringLiteral("発注日"), QStringLiteral("受入日")};
    for (QStringList r : Rows(lines, 1, 16)) {
      for (QString& c : r) c.replace(QLatin1Char('_'), QLatin1Char(' '));
      part.rows << r;
    }
  }
  qint64 price = 0;
  const int priceColumn = first.size() == 4 ? 7 : 9;
  for (const QStringList& r : part.rows) price += r.value(priceColumn).trimmed().toLongLong();
  return AddCountedPart(doc, part, QStringLiteral("件数"), QStringLiteral("　価格合計：%1 円").arg(price));
}

bool Kaikei(const Files& f, PrintDocument& doc) {
  // "<preview>,支出図書一覧,<date>", the cost item and the bookshop lines with their totals, a blank line,
  // the headings, the rows.
  const QStringList& lines = f[0];
  doc.preview = PreviewAt(lines, 0);
  ReportPart part = ListPart(Field(lines[0], 1), lines, 4);
  part.date = Field(lines[0], 2);
  for (int i = 1; i <= 2; ++i) {
    const QStringList l = Fields(lines.value(i), 6);
    part.notes << l.value(0) + l.value(2);
    part.totals << l.value(3) + QStringLiteral("：") + l.value(4) + QStringLiteral(" ") + l.value(5);
  }
  doc.parts << part;
  return true;
}

bool Yosan(const Files& f, PrintDocument& doc) {
  // "<preview>,<year>年度の受入", then sections: "<caption>：", the headings, the rows, "-- --".
  const QStringList& lines = f[0];
  doc.preview = PreviewAt(lines, 0);
  ReportPart head;
  head.title = Field(lines[0], 1);
  doc.parts << head;
  ReportPart* section = nullptr;
  bool headings = false;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QString& l = lines[i];
    if (l.startsWith(QStringLiteral("-- --"))) {
      section = nullptr;
      continue;
    }
    if (!section && l.endsWith(QStringLiteral("："))) {
      ReportPart s;
      s.newPage = false;
      s.title = l.chopped(1);
      doc.parts << s;
      section = &doc.parts.last();
      headings = true;
      continue;
    }
    if (!section) continue;
    const QStringList fl = Trimmed(Fields(l));
    if (headings && l.contains(QLatin1Char(',')) && !section->title.startsWith(QStringLiteral("蔵書配分"))) {
      section->headings = fl;
      headings = false;
      continue;
    }
    headings = false;
    if (!fl.isEmpty()) section->rows << (section->headings.isEmpty() ? fl : JoinThousands(fl, section->headings.size()));
  }
  // The first section stands under the report's title.
  if (doc.parts.size() > 1) {
    doc.parts[1].newPage = true;
    doc.parts[1].notes.prepend(doc.parts[1].title);
    doc.parts[1].title = head.title;
    doc.parts.removeFirst();
  }
  return true;
}

bool Dialy(const Files& f, PrintDocument& doc) {
  // "0,<preview>,<school>,<year text>", then per day "DD,<y>年,<m>月 <d>日 <w>曜日,<y>,<m>", its plan items
  // "YN,<text>" ended by "YF", its diary items "NN,<text>" ended by "NF" and "TT"; "EE" ends the file.
  const QStringList& lines = f[0];
  doc.preview = PreviewAt(lines, 1);
  ReportPart part;
  part.title = QStringLiteral("図書館日誌");
  part.school = Field(lines[0], 2);
  part.notes << Field(lines[0], 3);
  part.headings = {QStringLiteral("日付"), QStringLiteral("予定"), QStringLiteral("日誌")};
  QString day;
  QStringList plans, notes;
  auto flush = [&] {
    if (day.isEmpty()) return;
    const qsizetype n = qMax<qsizetype>(1, qMax(plans.size(), notes.size()));
    for (qsizetype i = 0; i < n; ++i) part.rows << QStringList{i == 0 ? day : QString(), plans.value(i), notes.value(i)};
    day.clear();
    plans.clear();
    notes.clear();
  };
  for (const QString& l : lines.mid(1)) {
    const QString tag = l.left(2);
    const QString text = l.mid(3);
    if (tag == QLatin1String("DD")) {
      flush();
      const QStringList d = Fields(l, 3);
      day = d.value(1) + d.value(2);
    } else if (tag == QLatin1String("YN")) {
      plans << text;
    } else if (tag == QLatin1String("NN")) {
      notes << text;
    } else if (tag == QLatin1String("EE")) {
      break;
    }
  }
  flush();
  part.totals << QStringLiteral("日数：%1").arg(lines.filter(QRegularExpression(QStringLiteral("^DD,"))).size());
  doc.parts << part;
  return true;
}

}  // namespace lx::printing::readers
