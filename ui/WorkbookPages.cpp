/*
 * Lays a print document out as pages of placed items (texts, boxes, barcodes) and paints those
 * pages. PrintDocumentPages picks the orientation, then hands DirectPrint two callbacks: one lays
 * the document out for the band it is given and returns the page count, the other paints a page by
 * its index. During layout a single Pager goes through the parts in order, and ListPart or
 * LetterPages moves its position down the page. Heights are measured with the same font numbers
 * and wrap widths that painting uses later, so a change to one side has to be made on the other.
 */
#include "ui/WorkbookPages.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <numeric>

#include "ui/DirectPrint.h"
#include "ui/Nw7.h"
#include "ui/ReportStyle.h"

namespace lx::ui {
namespace {

using printing::Letter;
using printing::PrintDocument;
using printing::ReportPart;

// Used for the width estimate in BandWidth and for the page setup in PrintDocumentPages; the two
// must agree, or the orientation is chosen for another width than the printed one.
constexpr double kMarginMm = 12.0;
constexpr double kPad = 4.0;        // inside a cell, each side
constexpr double kMaxCellShare = 0.45;  // no column takes more than this part of the band by its texts alone
constexpr double kBarNarrow = 1.2;      // the narrow bar of a barcode column, in report pixels (0.32 mm)
constexpr double kBarHeight = 30;

// NW-7 needs a start and a stop character around the data; `a` serves as both, so " 123 " becomes
// "a123a".
QString BarText(const QString& value) { return QLatin1Char('a') + value.trimmed() + QLatin1Char('a'); }

// The numbers are those of PageItem::font, and 5 is the running text of letters. Measuring and
// painting both come through here, so a changed size moves both together.
QFont FontOf(int which) {
  switch (which) {
    case 1: return ResolveFont(QStringLiteral("IPAPGothic"), 9, true);
    case 2: return ResolveFont(QStringLiteral("IPAPGothic"), 14, true);
    case 3: return ResolveFont(QStringLiteral("IPAPGothic"), 20, true);
    case 4: return ResolveFont(QStringLiteral("IPAPGothic"), 8);
    case 5: return ResolveFont(QStringLiteral("IPAPGothic"), 12);
    default: return ResolveFont(QStringLiteral("IPAPGothic"), 9);
  }
}

// Portrait: 210 - 24 = 186 mm, about 703 report pixels at 96 to the inch; landscape: 273 mm, about
// 1032.
double BandWidth(bool landscape) {
  const double mm = (landscape ? 297.0 : 210.0) - 2 * kMarginMm;
  return mm / 25.4 * kReportDpi;
}

// The natural width of each column: its widest text (heading in bold), capped at a share of the band.
QList<double> NaturalWidths(const ReportPart& part, double band) {
  const QFontMetricsF body(FontOf(0)), bold(FontOf(1));
  // Rows may have more cells than there are headings, so the longest row counts too.
  qsizetype columns = part.headings.size();
  for (const QStringList& r : part.rows) columns = std::max(columns, r.size());
  QList<double> w(columns, 0.0);
  for (qsizetype c = 0; c < part.headings.size(); ++c) w[c] = bold.horizontalAdvance(part.headings[c]);
  for (const QStringList& r : part.rows)
    for (qsizetype c = 0; c < r.size(); ++c) w[c] = std::max(w[c], body.horizontalAdvance(r[c]));
  // Padding on both sides and a pixel of slack: a text 100 wide asks for 109. On a band of 703 the
  // cap is about 316, and longer texts wrap.
  for (double& x : w) x = std::min(x + 2 * kPad + 1, band * kMaxCellShare);
  // Comes after the cap on purpose: bars cannot wrap, so this column may grow past the share.
  if (part.barcodeColumn >= 0 && part.barcodeColumn < w.size())
    for (const QStringList& r : part.rows)
      w[part.barcodeColumn] = std::max(w[part.barcodeColumn], Nw7WidthWithQuietZones(BarText(r.value(part.barcodeColumn)), kBarNarrow));
  return w;
}

// Column widths that fit the band: columns narrower than an even share keep their width, the others share
// what is left in proportion to their texts.
QList<double> FitWidths(QList<double> w, double band) {
  double sum = std::accumulate(w.begin(), w.end(), 0.0);
  if (w.isEmpty() || sum <= band) return w;
  // One round may not be enough, because a shrunk column is lifted back to the even share. Band
  // 700, widths 100, 300, 600: the share is 233.3 and k is 0.667, giving 100, 233.3, 400, still 33
  // too wide. In the next round only the 400 is above the share and shrinks to 366.7, which makes
  // 700.
  for (int round = 0; round < 8 && sum > band + 0.5; ++round) {
    const double fair = band / w.size();
    double fixed = 0, flexible = 0;
    for (double x : w) (x <= fair ? fixed : flexible) += x;
    if (flexible <= 0) break;
    const double k = std::max(0.05, (band - fixed) / flexible);
    for (double& x : w)
      if (x > fair) x = std::max(x * k, fair);
    sum = std::accumulate(w.begin(), w.end(), 0.0);
  }
  // Whatever is still over, within the half pixel of tolerance or after eight rounds, is taken
  // from all columns in proportion.
  if (sum > band)
    for (double& x : w) x *= band / sum;
  return w;
}

// FitWidths with one column kept at its width (the bars of a barcode column must not shrink).
QList<double> FitWidthsKeeping(QList<double> w, double band, int keep) {
  if (keep < 0 || keep >= w.size()) return FitWidths(w, band);
  const double kept = w.takeAt(keep);
  // The other columns are fitted to what is left, but to no less than a quarter of the band: with
  // a band of 700 and bars 600 wide, to 175 and not 100.
  w = FitWidths(w, std::max(band / 4, band - kept));
  w.insert(keep, kept);
  return w;
}

// The height of the text wrapped at `width`. An empty text still counts as one line, so a row of
// empty cells keeps its height. The wrap flags must match those the items are drawn with, or lines
// would be cut.
double TextHeight(const QString& text, int font, double width) {
  const QFontMetricsF fm(FontOf(font));
  if (text.isEmpty()) return fm.height();
  return fm.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6), Qt::TextWordWrap | Qt::TextWrapAnywhere, text).height();
}

// A lone 計 must be the whole cell, so that a text merely beginning with it is no total; the two
// longer words count as prefixes. ListPart sets such rows in bold.
bool IsTotalRow(const QStringList& row) {
  const QString first = row.value(0).trimmed();
  return first.startsWith(QStringLiteral("合計")) || first == QStringLiteral("計") || first.startsWith(QStringLiteral("総計"));
}

// Holds the pages so far and the position y_ on the last one. Add places an item without looking
// at the space left, so callers compare their height with room() and call NewPage first, then
// Advance past what they placed; Line does all of this itself.
class Pager {
 public:
  // The strip kept free at the foot for the page number; room() leaves it out, so Number can write
  // there without touching the content.
  explicit Pager(const QSizeF& band) : band_(band) { footer_ = QFontMetricsF(FontOf(4)).height() + 6; }

  QList<LaidOutPage> pages;

  void NewPage() {
    pages.append(LaidOutPage());
    y_ = 0;
  }
  double room() const { return band_.height() - footer_ - y_; }
  double width() const { return band_.width(); }
  double y() const { return y_; }
  void Advance(double h) { y_ += h; }
  void Add(PageItem item) {
    if (pages.isEmpty()) NewPage();
    pages.last().append(item);
  }
  void Line(const QString& text, int font, int align = Qt::AlignLeft) {
    const double h = TextHeight(text, font, width());
    // A text taller than a whole page is not split; at the top of a page it stays there, since
    // another page would only leave a blank one behind.
    if (h > room() && y_ > 0) NewPage();
    Add({PageItem::Text, QRectF(0, y_, width(), h), text, font, align | Qt::TextWordWrap | Qt::TextWrapAnywhere});
    y_ += h;
  }
  // Page numbers under every page, once all are known.
  void Number() {
    const double h = QFontMetricsF(FontOf(4)).height();
    for (qsizetype i = 0; i < pages.size(); ++i)
      pages[i].append({PageItem::Text, QRectF(0, band_.height() - h, band_.width(), h),
                       QStringLiteral("%1 / %2").arg(i + 1).arg(pages.size()), 4, Qt::AlignHCenter | Qt::AlignBottom});
  }

 private:
  QSizeF band_;
  double footer_ = 0;
  double y_ = 0;
};

// The title with the school and the date on its right.
void TitleBlock(Pager& p, const ReportPart& part) {
  if (!part.title.isEmpty()) p.Line(part.title, 2, Qt::AlignHCenter);
  // School and date share one line below the title, set to the right; when both are empty no line
  // is used.
  QStringList right;
  if (!part.school.isEmpty()) right << part.school;
  if (!part.date.isEmpty()) right << part.date;
  if (!right.isEmpty()) p.Line(right.join(QStringLiteral("　")), 0, Qt::AlignRight);
  for (const QString& n : part.notes) p.Line(n, 0);
  p.Advance(6);
}

void HeadingRow(Pager& p, const QStringList& headings, const QList<double>& w) {
  if (headings.isEmpty()) return;
  double h = 0;
  for (qsizetype c = 0; c < w.size(); ++c) h = std::max(h, TextHeight(headings.value(c), 1, w[c] - 2 * kPad));
  h += 2 * kPad;
  if (h > p.room()) p.NewPage();
  double x = 0;
  for (qsizetype c = 0; c < w.size(); ++c) {
    // The box goes in before its text because painting follows the list order and would otherwise
    // cover it: font 1 on a box means a grey fill, not a typeface.
    p.Add({PageItem::Box, QRectF(x, p.y(), w[c], h), QString(), 1, 0});
    p.Add({PageItem::Text, QRectF(x + kPad, p.y() + kPad, w[c] - 2 * kPad, h - 2 * kPad), headings.value(c), 1,
           Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere});
    x += w[c];
  }
  p.Advance(h);
}

void ListPart(Pager& p, const ReportPart& part, bool newPage) {
  // Pages can still be empty for a later part, when the letters part before it held no letters.
  if (newPage || p.pages.isEmpty()) p.NewPage();
  else p.Advance(10);
  // The short form leaves out school and date; a part without a title takes TitleBlock, which
  // prints them.
  if (!newPage && !part.title.isEmpty()) {
    // A section on the page of the part before it.
    if (p.room() < 80) p.NewPage();
    p.Line(part.title, 1);
    for (const QString& n : part.notes) p.Line(n, 0);
  } else {
    TitleBlock(p, part);
  }
  // Computed once for the whole part, so the columns line up from page to page.
  const QList<double> w = FitWidthsKeeping(NaturalWidths(part, p.width()), p.width(), part.barcodeColumn);
  if (!part.rows.isEmpty() || !part.headings.isEmpty()) HeadingRow(p, part.headings, w);
  // The totals stay on the page of the last row.
  double totals = part.totals.isEmpty() ? 0 : 6;
  for (const QString& t : part.totals) totals += TextHeight(t, 1, p.width());
  for (qsizetype i = 0; i < part.rows.size(); ++i) {
    const QStringList& row = part.rows[i];
    const int font = IsTotalRow(row) ? 1 : 0;
    double h = 0;
    for (qsizetype c = 0; c < w.size(); ++c) h = std::max(h, TextHeight(row.value(c), font, w[c] - 2 * kPad));
    h += 2 * kPad;
    // A blank value gets no bars, as BarText would still yield the start and stop characters
    // alone.
    const bool bars = part.barcodeColumn >= 0 && !row.value(part.barcodeColumn).trimmed().isEmpty();
    if (bars) h += kBarHeight + kPad;
    // Rows are never split over pages, and the last one also needs room for the totals: with 60
    // left, a row of 30 fits, but as the last row before totals of 40 it moves to a new page under
    // repeated headings.
    if (h + (i + 1 == part.rows.size() ? totals : 0) > p.room()) {
      p.NewPage();
      HeadingRow(p, part.headings, w);
    }
    double x = 0;
    for (qsizetype c = 0; c < w.size(); ++c) {
      p.Add({PageItem::Box, QRectF(x, p.y(), w[c], h), QString(), 0, 0});
      if (bars && c == part.barcodeColumn) {
        // Undoes the sum above: a text of 12 gives h = 12 + 8 + 34 = 54, and 54 - 12 - 30 = 12
        // again. The bars then start 20 below the row's top and end 4 above its bottom.
        const double textHeight = h - 3 * kPad - kBarHeight;
        p.Add({PageItem::Text, QRectF(x + kPad, p.y() + kPad, w[c] - 2 * kPad, textHeight), row.value(c), font,
               Qt::AlignHCenter | Qt::AlignVCenter});
        // The bars get the full cell width without padding, since the column's width already
        // includes their quiet zones.
        p.Add({PageItem::Bars, QRectF(x, p.y() + 2 * kPad + textHeight, w[c], kBarHeight), BarText(row.value(c)), 0, 0});
      } else {
        p.Add({PageItem::Text, QRectF(x + kPad, p.y() + kPad, w[c] - 2 * kPad, h - 2 * kPad), row.value(c), font,
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere});
      }
      x += w[c];
    }
    p.Advance(h);
  }
  if (!part.totals.isEmpty()) p.Advance(6);
  for (const QString& t : part.totals) p.Line(t, 1, Qt::AlignRight);
}

void LetterPages(Pager& p, const ReportPart& part) {
  for (const Letter& l : part.letters) {
    p.NewPage();
    if (!part.date.isEmpty()) p.Line(part.date, 5, Qt::AlignRight);
    p.Advance(24);
    p.Line(part.letterTitle, 3, Qt::AlignHCenter);
    p.Advance(24);
    QStringList who;
    if (!l.userClass.trimmed().isEmpty()) who << l.userClass.trimmed();
    who << l.name.trimmed() + QStringLiteral("　さん");
    p.Line(who.join(QStringLiteral("　")), 5);
    p.Advance(16);
    for (const QString& w : part.wording) p.Line(w, 5);
    p.Advance(16);
    // A part made just for the items lets NaturalWidths measure them like a list. Widths are found
    // per letter, so the columns may differ between letters.
    ReportPart items;
    items.headings = part.itemHeadings;
    items.rows = l.items;
    const QList<double> w = FitWidths(NaturalWidths(items, p.width()), p.width());
    HeadingRow(p, items.headings, w);
    for (const QStringList& row : items.rows) {
      double h = 0;
      for (qsizetype c = 0; c < w.size(); ++c) h = std::max(h, TextHeight(row.value(c), 0, w[c] - 2 * kPad));
      h += 2 * kPad;
      if (h > p.room()) {
        p.NewPage();
        HeadingRow(p, items.headings, w);
      }
      double x = 0;
      for (qsizetype c = 0; c < w.size(); ++c) {
        p.Add({PageItem::Box, QRectF(x, p.y(), w[c], h), QString(), 0, 0});
        p.Add({PageItem::Text, QRectF(x + kPad, p.y() + kPad, w[c] - 2 * kPad, h - 2 * kPad), row.value(c), 0,
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere});
        x += w[c];
      }
      p.Advance(h);
    }
    p.Advance(32);
    QStringList from;
    if (!part.school.trimmed().isEmpty()) from << part.school.trimmed();
    from << QStringLiteral("図書館");
    p.Line(from.join(QStringLiteral("　")), 5, Qt::AlignRight);
  }
}

}  // namespace

bool WantsLandscape(const PrintDocument& doc) {
  const double portrait = BandWidth(false);
  for (const ReportPart& part : doc.parts) {
    if (part.form != ReportPart::Form::List) continue;
    const QList<double> w = NaturalWidths(part, portrait);
    // Up to 5% too wide (about 738 on 703) stays portrait and is squeezed by FitWidths. One wider
    // list turns the whole document. As text columns are capped at 45% each, two of them never do.
    if (std::accumulate(w.begin(), w.end(), 0.0) > portrait * 1.05) return true;
  }
  return false;
}

// The first part starts a page whatever its newPage says. A document without parts gives an empty
// list.
QList<LaidOutPage> LayOutDocument(const PrintDocument& doc, const QSizeF& band) {
  Pager p(band);
  for (qsizetype i = 0; i < doc.parts.size(); ++i) {
    const ReportPart& part = doc.parts[i];
    if (part.form == ReportPart::Form::Letters) LetterPages(p, part);
    else ListPart(p, part, part.newPage || i == 0);
  }
  p.Number();
  return p.pages;
}

void PaintLaidOutPage(QPainter& painter, const LaidOutPage& page) {
  painter.save();
  painter.setPen(QPen(Qt::black, 0.75));
  for (const PageItem& item : page) {
    if (item.kind == PageItem::Box) {
      painter.setBrush(item.font == 1 ? QBrush(QColor(235, 235, 235)) : Qt::NoBrush);
      painter.drawRect(item.rect);
    } else if (item.kind == PageItem::Bars) {
      painter.setBrush(Qt::black);
      PaintNw7(painter, item.rect, item.text, kBarNarrow);
      painter.setBrush(Qt::NoBrush);
    } else if (item.kind == PageItem::Rule) {
      painter.drawLine(item.rect.topLeft(), item.rect.topRight());
    } else {
      painter.setFont(FontOf(item.font));
      painter.drawText(item.rect, item.flags, item.text);
    }
  }
  painter.restore();
}

bool PrintDocumentPages(const PrintDocument& doc, bool preview, QWidget* owner, QString* error) {
  PageSetup setup;
  setup.landscape = WantsLandscape(doc);
  for (int i = 0; i < 4; ++i) setup.marginsMm[i] = kMarginMm;
  DirectPrint print(setup);
  QList<LaidOutPage> pages;
  const bool ok = print.OutputDocument(
      preview,
      [&](const QSizeF& band) {
        // Kept outside the callback because the painting callback reads it; a page index refers to
        // the latest layout, so layout has to run before painting.
        pages = LayOutDocument(doc, band);
        return static_cast<int>(pages.size());
      },
      [&](QPainter& painter, int i) { PaintLaidOutPage(painter, pages.value(i)); }, owner);
  // Called even when the output failed, and before the error is read, so that `error` also covers
  // the finishing step.
  const bool finished = print.Finish();
  if (error) *error = print.error();
  return ok && finished;
}

}  // namespace lx::ui
