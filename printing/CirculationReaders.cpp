// The lending lists: hold notices, the loan list and the settlement statement, the reminder letters and the
// per-user list, the slips and registers of loans between the schools.
#include <QHash>

#include "printing/Readers.h"

namespace lx::printing::readers {
namespace {

// "<school>,<date>" (the second line of the overdue program's files).
void SchoolAndDate(const QString& line, ReportPart& part) {
  part.school = Field(line, 0);
  part.date = Field(line, 1);
}

// One letter per person (field 1 the ID, 2 the class, 3 the name), in the order people first appear; a
// person's lines apart in the file still make one letter. Items are groups of `group` fields after
// `fixed`, of which the first `keep` fields are printed.
QList<Letter> LettersOf(const QList<QStringList>& rows, int fixed, int group, int keep) {
  QList<Letter> letters;
  QHash<QString, qsizetype> at;
  for (const QStringList& r : rows) {
    const QString id = r.value(1);
    if (id.trimmed().isEmpty()) continue;
    if (!at.contains(id)) {
      at.insert(id, letters.size());
      letters << Letter{id, r.value(2), r.value(3), {}};
    }
    Letter& l = letters[at.value(id)];
    const QStringList rest = Trimmed(r.mid(fixed));
    for (qsizetype i = 0; i < rest.size(); i += group) {
      QStringList item = rest.mid(i, keep);
      while (item.size() < keep) item << QString();
      if (!item.join(QString()).trimmed().isEmpty()) l.items << item;
    }
  }
  return letters;
}

}  // namespace

bool Kasidasi(const Files& f, PrintDocument& doc) {
  const QStringList& lines = f[0];
  doc.preview = PreviewAt(lines, 1);
  ReportPart part;
  part.form = ReportPart::Form::Letters;
  part.title = QStringLiteral("予約図書のお知らせ");
  part.letterTitle = QStringLiteral("予約図書のお知らせ");
  part.date = Field(lines[0], 2);
  part.wording = {QStringLiteral("予約した本が用意できました。"),
                  QStringLiteral("取り置き期限までに、図書館へ借りに来て下さい。")};
  part.itemHeadings = {QStringLiteral("資料番号"), QStringLiteral("書名"), QStringLiteral("取り置き期限")};
  // <number>,<title (two fields when it held "・")>,<user ID>,<class>,<name>,<deadline>
  QList<QStringList> rows;
  for (const QStringList& r : Rows(lines, 1)) {
    if (r.size() < 6) continue;
    const qsizetype n = r.size();
    const QString title = r.mid(1, n - 5).join(QStringLiteral("・"));
    rows << QStringList{r[0], r[n - 4], r[n - 3], r[n - 2], r[0], title, DateText(r[n - 1])};
  }
  part.letters = LettersOf(rows, 4, 3, 3);
  if (part.letters.isEmpty()) return false;
  doc.parts << part;
  return true;
}

bool Tien(const Files& f, PrintDocument& doc) {
  const QStringList& lines = f[0];
  doc.preview = PreviewAt(lines, 1);
  const QString kind = Field(lines[0], 0).trimmed();
  ReportPart part;
  if (kind == QLatin1String("2")) {
    // The settlement statement: the heading row, then per user six fields, the charge sum and the items
    // (material number, title, charge).
    part.title = QStringLiteral("未返却図書精算書");
    SchoolAndDate(lines.value(1), part);
    const QList<QStringList> rows = Rows(lines, 3);
    if (rows.isEmpty()) return false;
    part.headings = rows[0].mid(0, 7);
    part.headings << QStringLiteral("登録番号") << QStringLiteral("書名") << QStringLiteral("精算額");
    qint64 sum = 0;
    for (qsizetype r = 1; r < rows.size(); ++r) {
      sum += rows[r].value(6).trimmed().toLongLong();
      part.rows += Spread(rows[r], 7, 3);
    }
    part.totals << QStringLiteral("精算額合計　%1 円（%2 名）").arg(sum).arg(rows.size() - 1);
  } else {
    // The loan list: today, the totals' labels and values, the four choices, a blank line, the rows.
    part.title = QStringLiteral("貸出・遅延図書一覧");
    part.date = lines.value(1);
    QStringList choices;
    for (int i = 4; i <= 7; ++i)
      if (!lines.value(i).trimmed().isEmpty()) choices << lines.value(i).trimmed();
    if (!choices.isEmpty()) part.notes << QStringLiteral("抽出条件：") + choices.join(QStringLiteral("　"));
    // The whole list starts with its own heading row; the list of the ticked loans has none.
    part.rows = Rows(lines, 9, 9);
    if (!part.rows.isEmpty() && part.rows.first().value(0).trimmed() == QStringLiteral("番号"))
      part.headings = part.rows.takeFirst();
    else
      part.headings = {QStringLiteral("番号"), QStringLiteral("資料番号"), QStringLiteral("タイトル"),
                       QStringLiteral("分類番号"), QStringLiteral("利用者ID"), QStringLiteral("所属"),
                       QStringLiteral("利用者名"), QStringLiteral("貸出日"), QStringLiteral("状態")};
    const QStringList labels = Fields(lines.value(2)), values = Fields(lines.value(3));
    QStringList totals;
    for (qsizetype i = 0; i < labels.size(); ++i)
      if (!labels[i].isEmpty()) totals << labels[i] + values.value(i);
    part.totals << totals.join(QStringLiteral("　"));
    part.totals << QStringLiteral("一覧の件数：%1").arg(part.rows.size());
  }
  doc.parts << part;
  return true;
}

bool Toku(const Files& f, PrintDocument& doc) {
  const QStringList& lines = f[0];
  doc.preview = PreviewAt(lines, 1);
  ReportPart part;
  SchoolAndDate(lines.value(1), part);
  // Rows: number, user ID, class, name, two counts, then items of three fields (material number, title,
  // class); the per-user list starts with its heading row.
  QList<QStringList> rows = Rows(lines, 3);
  if (Field(lines[0], 0).trimmed() == QLatin1String("1")) {
    part.form = ReportPart::Form::Letters;
    part.title = part.letterTitle = QStringLiteral("督促状");
    part.wording = {QStringLiteral("次の本の返却日が過ぎています。"),
                    QStringLiteral("まだ読んでいる人も、いちど図書館へ返して下さい。"),
                    QStringLiteral("家の中や机の中もさがしてみて下さい。")};
    part.itemHeadings = {QStringLiteral("資料番号"), QStringLiteral("書名")};
    part.letters = LettersOf(rows, 6, 3, 2);
    for (Letter& l : part.letters)
      for (QStringList& item : l.items)
        if (item[0].startsWith(QLatin1Char('+'))) item[0].remove(0, 1);
    if (part.letters.isEmpty()) return false;
  } else {
    part.title = QStringLiteral("利用者別貸出遅延図書一覧");
    if (rows.isEmpty()) return false;
    part.headings = rows.takeFirst().mid(0, 6);
    part.headings << QStringLiteral("登録番号") << QStringLiteral("書名") << QStringLiteral("分類");
    for (const QStringList& r : rows) part.rows += Spread(r, 6, 3);
    part.notes << QStringLiteral("登録番号の「+」は遅延している資料です。");
    part.totals << QStringLiteral("利用者数：%1").arg(rows.size());
  }
  doc.parts << part;
  return true;
}

bool Sougo(const Files& f, PrintDocument& doc) {
  const QStringList& lines = f[0];
  doc.preview = PreviewAt(lines, 1);
  const int kind = Field(lines[0], 0).trimmed().toInt();
  ReportPart part;
  part.headings = {QStringLiteral("項目"), QStringLiteral("内容")};
  auto slip = [&](const QStringList& labels, int from) {
    for (qsizetype i = 0; i < labels.size(); ++i) part.rows << QStringList{labels[i], lines.value(from + i)};
  };
  if (kind == 0) {
    part.title = QStringLiteral("借受資料票");
    part.date = lines.value(1);
    slip({QStringLiteral("受付番号"), QStringLiteral("資料番号"), QStringLiteral("書名"), QStringLiteral("分類"),
          QStringLiteral("JAN・ISBN"), QStringLiteral("貸出元の学校"), QStringLiteral("借受の学校"),
          QStringLiteral("返却期限（貸出元へ）"), QStringLiteral("返却期限（利用者）"), QStringLiteral("利用者ID"),
          QStringLiteral("利用者")},
         2);
    for (QStringList& r : part.rows)
      if (r[0].startsWith(QStringLiteral("返却期限"))) r[1] = DateText(r[1]);
  } else if (kind == 2) {
    part.title = QStringLiteral("貸出資料票");
    part.date = lines.value(1);
    part.school = lines.value(2);
    slip({QStringLiteral("貸出番号"), QStringLiteral("資料番号"), QStringLiteral("書名"), QStringLiteral("分類"),
          QStringLiteral("貸出先の学校"), QStringLiteral("貸出日"), QStringLiteral("返却期限"), QStringLiteral("状態"),
          QStringLiteral("備考")},
         3);
    for (QStringList& r : part.rows)
      if (r[0] == QStringLiteral("返却期限")) r[1] = DateText(r[1]);
  } else if (kind == 1 || kind == 3) {
    const bool borrowed = kind == 1;
    part.title = borrowed ? QStringLiteral("借受資料一覧") : QStringLiteral("貸出資料一覧");
    part.school = lines.value(borrowed ? 1 : 2);
    part.date = lines.value(borrowed ? 2 : 1);
    if (borrowed)
      part.headings = {QStringLiteral("受付番号"), QStringLiteral("受付日"),   QStringLiteral("資料番号"),
                       QStringLiteral("JAN・ISBN"), QStringLiteral("書名"),     QStringLiteral("分類"),
                       QStringLiteral("貸出元の学校"), QStringLiteral("返却期限（貸出元へ）"), QStringLiteral("返却期限")};
    else
      part.headings = {QStringLiteral("番号"),       QStringLiteral("貸出番号"), QStringLiteral("資料番号"),
                       QStringLiteral("書名"),       QStringLiteral("分類"),     QStringLiteral("貸出先の学校"),
                       QStringLiteral("貸出日"),     QStringLiteral("返却期限"), QStringLiteral("状態"),
                       QStringLiteral("備考")};
    int shown = 0;
    for (QStringList r : Rows(lines, 3, part.headings.size())) {
      // A deleted line ("*" before its number) keeps its number taken but is no longer in the register.
      if (r[0].startsWith(QLatin1Char('*'))) continue;
      for (const int c : borrowed ? QList<int>{1, 7, 8} : QList<int>{7})
        r[c] = DateText(r[c]);
      part.rows << r;
      ++shown;
    }
    part.totals << QStringLiteral("件数：%1").arg(shown);
  } else {
    return false;
  }
  doc.parts << part;
  return true;
}

}  // namespace lx::printing::readers
