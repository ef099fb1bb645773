// The web book search's work on the window thread, over synthetic pages and files of realistic size:
//   list      the 14 list pages of a keyword search that reaches the row cap (150 books a page, 2001 rows)
//   opac      the clean-up and parse of an OPAC detail page of the given size (default 1 MB: the table of one
//             book inside a long page)
//   holdings  the rows of a title held by every school of a 999-school group, for one region
//   own       the own-holdings check of an ISBN in the index bucket of every ISBN of a collection of the
//             given size (default 100,000 materials: one index line each)
// Each figure is the median of five runs on a warm page cache.
//
//   build/bin/webkensaku_bench [materials] [opac page bytes]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "C_webkensaku.h"
#include "store/collection/IndexWordFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TestRoots.h"
#include "tools/bench/SyntheticCollection.h"
#include "weblookup/NdlOpacRecord.h"
#include "weblookup/UnionCatalogueBook.h"
#include "weblookup/UnionCatalogueList.h"
#include "weblookup/KensakuText.h"
#include "weblookup/WebSyozouStatus.h"

// Times four pieces of the web search's work on input built in memory or, for the own-holdings
// check, in one index file. Each part prepares its data first and hands MedianMs only the work to
// be measured, so generating pages and writing the file do not count. Results are kept outside the
// timed functions and printed beside the times, which shows whether the work really gave rows, a
// title or a match. One generator feeds the parts in turn, so changing how many records one part
// draws changes the data of those after it.
extern const char kLxBuildText[];
// A const at namespace scope has internal linkage in C++ unless it was declared extern before.
// Without the line above, other units could not link to this text.
const char kLxBuildText[] = "Bld.000 bench";

namespace {

using namespace lx;

// Runs the work five times and returns the middle time: 9, 4, 5, 4 and 6 ms sort to 4, 4, 5, 6, 9
// and give 5, so one slow run does not shift the figure. The work must be repeatable, so callers
// rebuild or clear their state inside it.
template <typename F>
double MedianMs(F&& run) {
  std::vector<double> ms;
  for (int i = 0; i < 5; ++i) {
    QElapsedTimer t;
    t.start();
    run();
    ms.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  return ms[2];
}

// Book numbers count up from the given start, so they run on across pages when the caller moves it
// by one page of books.
QString ListPage(bench::SyntheticCollection& c, int hits, int from) {
  QString page = QStringLiteral("<html><body><h2>検索結果 %1件中 %2-</h2><ul>\n").arg(hits).arg(from);
  for (int i = 0; i < weblookup::kListPageBooks; ++i) {
    const bench::SyntheticRecord r = c.Next();
    // Each arg call fills the lowest markers left: the number takes %1, the four strings %2 to %5,
    // then year, month and pages %6 to %8. The calls must stay in this order.
    page += QStringLiteral("<li><div class=\"t\"><a href=\"/details/book/B%1.html\" class=\"webcatplus\">%2</a></div>\n"
                           "<div class=\"d\">%3 %4 著,%5,%6.%7,%8p  </div>\n</li>\n")
                .arg(from + i)
                .arg(r.title, r.authorSei, r.authorMei, r.publisher)
                .arg(r.year)
                .arg(r.month)
                .arg(r.pages);
  }
  return page + QStringLiteral("</ul><div id=\"drilldowns\"></div></body></html>");
}

QString OpacPage(const bench::SyntheticRecord& r, int bytes) {
  // Label and value are filled in by one call with two strings, so a percent sign in a value is
  // not taken for a marker.
  const QString row = QStringLiteral("<tr><td class=td1 nowrap>%1</td><td class=td1 align=left>%2</td></tr>\n");
  QString t = QStringLiteral("<html><div>表示形式</div><table>\n");
  // The title is wrapped in a link and followed by series, volume and edition, so the parser has
  // to separate it before the check in main can match.
  t += row.arg(QStringLiteral("タイトル"), QStringLiteral("<A HREF=x=TAG01>") + r.title + QStringLiteral(" : ") + r.series +
                                             QStringLiteral(".第1巻 (新版)</A>"));
  t += row.arg(QStringLiteral("タイトルよみ"), r.titleKana + QStringLiteral("."));
  t += row.arg(QStringLiteral("出版事項"), QStringLiteral("東京 : ") + r.publisher + QStringLiteral(", %1.%2.").arg(r.year).arg(r.month));
  t += row.arg(QStringLiteral("形態"), QStringLiteral("%1p ; %2cm.").arg(r.pages).arg(r.sizeCm));
  t += row.arg(QStringLiteral("注記"), QStringLiteral("索引あり."));
  t += row.arg(QStringLiteral("内容細目"), QString(400, u'章'));
  t += row.arg(QStringLiteral("あらすじ"), QString(600, u'話'));
  t += row.arg(QStringLiteral("ISBN"), r.isbn);
  // A long run of plain characters comes before the link, and the author's reading follows the
  // name after two bars.
  t += row.arg(QStringLiteral("個人著者標目"), QString(160, u'x') + QStringLiteral("<A HREF=y&find_code=TAG&y>") + r.authorSei +
                                                 QStringLiteral(", ") + r.authorMei + QStringLiteral("||") + r.authorKana +
                                                 QStringLiteral("</A>"));
  t += row.arg(QStringLiteral("普通件名"), QStringLiteral("<A HREF=z&find_code=TAG&z>") + r.subject + QStringLiteral("</A>"));
  t += row.arg(QStringLiteral("NDC(9)"), QStringLiteral("<A HREF=n&find_code=TAG&n>") + r.ndc + QStringLiteral("</A>"));
  t += QStringLiteral("</table><div>表示形式</div>");
  // Appended until three times the character count reaches the size asked for: 1,048,576 stops the
  // loop at 349,526 characters or just above. A table already that long gets none.
  const QString filler = QStringLiteral("<p class=\"footer\">  &nbsp;<span>ご利用案内</span> <br />  </p>\n");
  while (t.size() * 3 < bytes) t += filler;
  return t + QStringLiteral("</html>");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int materials = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int opacBytes = argc > 2 ? std::atoi(argv[2]) : 1 << 20;
  platform::TestRoots roots;
  bench::SyntheticCollection c(7);
  // Without its word lists the generator has no data to give, so the program ends before anything
  // is timed.
  if (!c.ok()) {
    std::fprintf(stderr, "no word lists\n");
    return 1;
  }
  platform::HttpSession http;
  // The parsers are constructed with a fetcher, although the text they parse here is handed to
  // them directly.
  weblookup::PageFetcher fetcher(http, weblookup::KensakuHosts{});

  // list
  std::vector<QString> pages;
  // The pages start at 1, 151 and so on up to 1951. At 150 books each they hold 2,100, enough for
  // the last page to pass the row cap.
  for (int p = 0; p < 14; ++p) pages.push_back(ListPage(c, 3000, 1 + p * 150));
  qint64 listChars = 0;
  for (const QString& p : pages) listChars += p.size();
  int rows = 0;
  const double listMs = MedianMs([&] {
    // A new list for each run keeps the rows of the run before from adding up.
    weblookup::UnionCatalogueList list(fetcher);
    for (int p = 0; p < 14; ++p) list.ParseResultListPage(pages[p], p == 0);
    rows = int(list.rows().size());
  });
  std::printf("list      14 pages, %lld characters, %d rows: %.1f ms\n", static_cast<long long>(listChars), rows, listMs);

  // opac
  const bench::SyntheticRecord book = c.Next();
  const QString page = OpacPage(book, opacBytes);
  weblookup::KensakuResult r;
  const double opacMs = MedianMs([&] {
    // The result outlives the runs, so it is cleared each time; a title left from an earlier run
    // could hide a failed parse.
    r.Clear();
    weblookup::NdlOpacRecord opac(fetcher, r);
    // The angle brackets make the match exact, so the label of the title's reading, which begins
    // with the same word, is not taken.
    const qsizetype start = page.indexOf(QStringLiteral(">タイトル<"));
    // The cleaned text must be in OpacText before the parse is called. Cleaning and squeezing are
    // inside the timed work.
    opac.OpacText = weblookup::SqueezeWebText(weblookup::CleanWebHtmlTextOld(page.mid(start)));
    opac.ParseOpacDetailTable();
  });
  // Compares the title from the last run with the generated one, so a fast time from a parse that
  // found nothing is noticed.
  std::printf("opac      page of %lld characters, title %s: %.1f ms\n", static_cast<long long>(page.size()),
              r.Title == book.title ? "read" : "NOT read", opacMs);

  // holdings
  weblookup::GroupMembers members;
  QString answer;
  for (int n = 1; n <= 999; ++n) {
    members.insert(n, weblookup::GroupMember{QStringLiteral("学校%1").arg(n), QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')),
                                             QString::number(n % 10)});
    // School 12 gives the line "012,u012,000084,30": its code padded to three digits, twice, then
    // 12 * 7 padded to six.
    answer += QStringLiteral("%1,u%1,%2,30\r\n").arg(n, 3, 10, QLatin1Char('0')).arg(n * 7, 6, 10, QLatin1Char('0'));
  }
  // Members are spread by the last digit of their number, so region 3 has schools 3, 13 and so on
  // up to 993, 100 of the 999.
  const weblookup::Region region{QStringLiteral("3"), QStringLiteral("地域3")};
  int shown = 0;
  const double holdingsMs = MedianMs([&] {
    QString own;
    shown = int(weblookup::HoldingRows(answer, members, 12, &region, own).size());
  });
  std::printf("holdings  999 schools, %d in the region: %.2f ms\n", shown, holdingsMs);

  // own
  index::IndexFileKey key;
  // The bucket's path is derived from the key of the ISBN prefix, so the file lies where the index
  // functions place it.
  index::IndexFileKeyOf(QStringLiteral("978"), &key);
  const QString bucket = platform::MapPath(index::IndexWordFilePath(key));
  platform::MakeFolders(QFileInfo(bucket).absolutePath());
  QByteArray lines;
  QString probe;
  for (int n = 1; n <= materials; ++n) {
    const bench::SyntheticRecord s = c.Next();
    if (n == materials / 2) probe = s.isbn;
    lines += QByteArray::number(n) + ',' + s.isbn.toLatin1() + ",1\r\n";
  }
  QFile f(bucket);
  // A short write also ends the program, since the time would then belong to a smaller file than
  // the one reported.
  if (!f.open(QIODevice::WriteOnly) || f.write(lines) != lines.size()) return 1;
  // Closing writes out what is still buffered, so the timed check reads the whole file.
  f.close();
  int found = 0;
  const double ownMs = MedianMs([&] { found = webkensaku::CheckOwnHoldings(probe); });
  std::printf("own       %d index lines (%lld bytes), %d found: %.1f ms\n", materials, static_cast<long long>(lines.size()),
              found, ownMs);
  return 0;
}
