/*
 * Looks a book up by ISBN on the library's OPAC or on a bookseller's page, and cuts labelled
 * values out of the HTML by fixed marker texts and character offsets. The OPAC path runs session
 * page, registration and search on one session value, then hit list and detail page. Each step
 * needs the one before it, and a detail page is fetched only for a single hit. A missing marker
 * becomes position -1, which Find and Cut pass along, so that field keeps its former value. The
 * hit list stays in hits_, and the results go into the caller's ImportLookupFields.
 */
#include "weblookup/ImportLookup.h"

#include <QSet>

#include "platform/CodePage.h"
#include "platform/UrlText.h"
#include "weblookup/WebLookup.h"

namespace lx::weblookup {
namespace {

const QString kFn = QStringLiteral("FN\"");

// Passing -1 through lets calls be chained without a test between them. QString::indexOf alone
// would read a negative start as counted from the end of the text and could find a false match
// there.
qsizetype Find(const QString& t, const QString& marker, qsizetype from) {
  if (from < 0) return -1;
  if (from > t.size()) return -1;
  return t.indexOf(marker, from);
}

// The text from s up to e; empty when e lies before s. False when either is missing.
bool Cut(const QString& t, qsizetype s, qsizetype e, QString& out) {
  // A missing position leaves `out` untouched, while an end at or before the start succeeds with
  // an empty text. Callers rely on this difference: a row that is absent keeps the old field, a
  // row that is empty clears it.
  if (s < 0 || e < 0) return false;
  out = e <= s ? QString() : t.mid(s, e - s);
  return true;
}

// A query value as the service reads it: its Shift-JIS bytes, percent-encoded.
QString Q(const QString& value) { return QString::fromLatin1(platform::PercentEncode(platform::ToCp932(value))); }

// The next occurrence of `marker` from `from` that is not yet used (and before `end` when end >= 0).
qsizetype NextUnused(const QString& t, const QString& marker, qsizetype from, QSet<qsizetype>& used, qsizetype end = -1) {
  // The position found is recorded in `used`, so a later call with the same set and the same start
  // moves on to the next marker. `end` is exclusive.
  for (qsizetype p = Find(t, marker, from); p >= 0; p = Find(t, marker, p + 1)) {
    if (end >= 0 && p >= end) return -1;
    if (!used.contains(p)) {
      used.insert(p);
      return p;
    }
  }
  return -1;
}

}  // namespace

ImportLookupSettings ImportLookupSettings::FromEnvironment() {
  ImportLookupSettings s;
  if (const QString v = qEnvironmentVariable("LX_WEB_IMPORT_OPAC"); !v.isEmpty()) s.opacBaseAddress = v;
  if (const QString v = qEnvironmentVariable("LX_WEB_BOOKSELLER"); !v.isEmpty()) s.booksellerAddress = v;
  if (const int ms = qEnvironmentVariableIntValue("LX_WEB_TIMEOUT_MS"); ms > 0) {
    s.timeoutMs = ms;
    // The connect limit may not exceed the total: 5000 lowers it from 10000 to 5000, while 60000
    // leaves it at 10000.
    s.connectTimeoutMs = qMin(s.connectTimeoutMs, ms);
  }
  return s;
}

// Failure and an empty answer look the same to the callers, which test only for an empty body.
QByteArray ImportLookup::Get(const QString& address) {
  if (!platform::IsWebAddress(address)) return {};
  platform::HttpRequest req;
  req.url = address;
  req.connectTimeoutMs = settings_.connectTimeoutMs;
  req.timeoutMs = settings_.timeoutMs;
  req.maxBytes = kMaxWebAnswerBytes;
  const platform::HttpResponse r = http_.Get(req);
  if (r.result != platform::kHttpOk) return {};
  return r.body;
}

int ImportLookup::SearchNdlOpacForImport(const QString& isbn, ImportLookupFields& fields) {
  const QString base = settings_.opacBaseAddress;
  QByteArray page = Get(base + QStringLiteral("Process?place=04&SEARCH_WINDOW_INFO=01&MODE_10000003%3A01%3A.x=1"));
  if (page.isEmpty()) return -1;
  page.replace('\0', "");
  if (page.contains("maintenance")) return -2;
  const qsizetype ls = page.indexOf("LS");
  QString session;
  if (ls >= 0) {
    // The value is expected 11 characters after the start of "LS" and must close with a quote
    // within 15 characters. In LS" VALUE="abc" the copy starts at a, and the session is abc.
    // Without that quote the session stays empty and the search ends with -3.
    const QByteArray copy = page.mid(ls + 11, 15);
    const qsizetype q = copy.indexOf('"');
    if (q >= 0) session = QString::fromLatin1(copy.left(q));
  }
  if (session.isEmpty()) return -3;
  // The next two answers are appended to the session page, and the three are decoded and searched
  // as one text. Both requests carry the same session value, and the search comes after the
  // registration request.
  page += Get(base + QStringLiteral("Process?Decode=E&SEARCH_PATTERN_TITLE=01&SEARCH_PATTERN_C_H_K=01&SEARCH_REPORT_NO=01"
                                    "&ROMA_wchar_tACTER=02&TENKYO=01&DETAIL_DISPLAY_TYPE=02&MODE_10010001:10=") +
              Q(QStringLiteral("登録して戻る")) + QStringLiteral("&SEARCH_WINDOW_INFO=01&FLG=FLG&LS=") + Q(session));
  page += Get(base +
              QStringLiteral("Process?SEARCH_DB_WATOSHO=SEARCH_DB_WATOSHO&TA_LIBRARY_DRP=99&TA_TITLE_CO=SEARCH_CONDITION_AND"
                             "&TA_AUTHOR_CO=SEARCH_CONDITION_AND&TA_PUB_CO=SEARCH_CONDITION_AND&TA_KENMEI_CO=SEARCH_CONDITION_AND"
                             "&TA_BUNRUI_CO=SEARCH_CONDITION_AND&MODE_10090001:S2=") +
              Q(QStringLiteral("検索")) +
              QStringLiteral("&ACS=SEARCH_CONDITION_AND&SKS=03&SOS=01&TOS01&DNS=04&SEARCH_WINDOW_INFO=01&1=1&LS=") + Q(session) +
              QStringLiteral("&TA_HYOJUN=") + Q(isbn));
  // Zero bytes are removed again because the two appended answers may have brought new ones.
  page.replace('\0', "");
  const QString text = platform::FromEucJp(page);
  if (text.left(kImportSearchWindow).contains(QStringLiteral("見つかりません"))) return -4;
  const qsizetype start = text.indexOf(QStringLiteral("HREF=/Process?MODE_10100001=ON"));
  // Rows are overwritten from row 0 and hits_ is not emptied first, so the returned count, not the
  // size of hits_, tells how many rows belong to this search.
  const int n = ParseOpacHitListForImport(start >= 0 ? text.mid(start) : text, 0);
  if (n != 1) return n;
  const QString link = hits_.isEmpty() ? QString() : hits_[0].link;
  if (link.isEmpty()) return -5;
  const int d = FetchOpacDetailForImport(link, fields);
  Log(QStringLiteral("OPACエラー！U//%1").arg(d));
  return d < 0 ? -6 : 1;
}

int ImportLookup::ParseOpacHitListForImport(const QString& whole, int firstRow) {
  const QString t = whole.left(kImportSearchWindow);
  int row = firstRow;
  qsizetype cursor = 0;
  // Appending can move the rows in memory, so a reference from an earlier call must not be kept
  // across a later one; the row is fetched anew each time.
  const auto rowAt = [&](int r) -> HitRow& {
    while (hits_.size() <= r) hits_.append(HitRow{});
    return hits_[r];
  };
  // At most 40 hits are read. A row counts only once its title end is found; a link whose title is
  // missing is stored but not counted.
  for (int round = 0; round < 40; ++round) {
    const qsizetype a = Find(t, QStringLiteral("Process?"), cursor);
    if (a < 0) break;
    const qsizetype b = Find(t, QStringLiteral(" onClick"), a);
    if (b < 0) break;
    rowAt(row).link = t.mid(a, b - a);
    // The marker CLASS=F11> is 10 characters long, so the title starts at c + 10.
    const qsizetype c = Find(t, QStringLiteral("CLASS=F11>"), b + 10);
    if (c < 0) break;
    const qsizetype d = Find(t, QStringLiteral("</FONT"), c + 10);
    if (d < 0) break;
    HitRow& h = rowAt(row);
    h.title = d > c + 10 ? t.mid(c + 10, d - c - 10) : QString();
    h.number = QString::number(row + 1);
    ++row;
    // This may point past the end of the text; Find then gives -1 and the loop ends.
    cursor = d + 10;
  }
  return row;
}

int ImportLookup::FetchOpacDetailForImport(const QString& link, ImportLookupFields& fields) {
  // The link starts at "Process?" without a slash, which is why the base address must end with
  // one. An empty answer is not caught here: it has no title label, so the parse returns -9.
  QByteArray body = Get(settings_.opacBaseAddress + link);
  body.replace('\0', "");
  const QString text = platform::FromEucJp(body);
  if (text.contains(QStringLiteral("URLは存在しません"))) {
    Log(QStringLiteral("URLが不正です！"));
    return -1;
  }
  const qsizetype start = text.indexOf(QStringLiteral("<FONT CLASS=F12> <FONT CLASS=FB>"));
  return ParseOpacDetailForImport(start >= 0 ? text.mid(start) : text, fields);
}

int ImportLookup::ParseOpacDetailForImport(const QString& detail, ImportLookupFields& f) {
  const QString t = detail.left(kImportSearchWindow);
  // Cleared before the title test, so that even a page refused with -9 leaves no number from an
  // earlier book.
  f.keptZenkoku.clear();
  // The first occurrence counts, and this label is also part of タイトルよみ and 原タイトル. The title row
  // therefore has to come before both in the page.
  const qsizetype title = t.indexOf(QStringLiteral("タイトル"));
  if (title < 0) return -9;
  if (const qsizetype m = Find(t, QStringLiteral("CLASS"), title + 10); m >= 0)
    Cut(t, m + 10, Find(t, QStringLiteral("</"), m + 10), f.EbookN);
  // A row whose value follows the FN mark: start marker + 4, end the first "</" from marker + endSkip.
  const auto fnRow = [&](const QString& label, QString& field, int endSkip) {
    const qsizetype l = t.indexOf(label);
    if (l < 0) return;
    const qsizetype m = Find(t, kFn, l + 10);
    if (m < 0) return;
    Cut(t, m + 4, Find(t, QStringLiteral("</"), m + endSkip), field);
  };
  fnRow(QStringLiteral("タイトルよみ"), f.EbookY, 4);
  fnRow(QStringLiteral("出版者"), f.EpubN, 0);
  fnRow(QStringLiteral("版表示"), f.Ehanb, 0);
  fnRow(QStringLiteral("出版年"), f.EpubY, 0);
  if (const qsizetype l = t.indexOf(QStringLiteral("形態")); l >= 0) {
    const qsizetype m = Find(t, kFn, l + 10);
    if (m >= 0) {
      // The " ;" divides pages from size: "254p ; 19cm" gives 254p and, three characters after the
      // start of the separator, 19cm.
      const qsizetype semi = Find(t, QStringLiteral(" ;"), m);
      if (semi >= 0) {
        Cut(t, m + 4, semi, f.Epage);
        Cut(t, semi + 3, Find(t, QStringLiteral("</"), semi), f.Esize);
      } else {
        Cut(t, m + 4, Find(t, QStringLiteral("</"), m), f.Epage);  // no size given: the whole value is pages
      }
    }
  }
  if (const qsizetype l = t.indexOf(QStringLiteral("シリーズ名")); l >= 0) {
    const qsizetype m = Find(t, QStringLiteral("CLASS=F11>"), l + 10);
    if (m >= 0) Cut(t, m + 10, Find(t, QStringLiteral("</"), m), f.EsrN);
  }
  fnRow(QStringLiteral("シリーズ名よみ"), f.EsrY, 0);
  // This value follows its label directly, without a mark: five characters of label and two more
  // are skipped.
  if (const qsizetype l = t.indexOf(QStringLiteral("原タイトル")); l >= 0)
    Cut(t, l + 7, Find(t, QStringLiteral("</"), l + 2), f.Egensyo);
  fnRow(QStringLiteral("ISBN"), f.Eisbn, 0);
  fnRow(QStringLiteral("定価"), f.Eteika, 0);
  {
    const qsizetype l = t.indexOf(QStringLiteral("全国書誌番号"));
    const qsizetype m = l < 0 ? -1 : Find(t, kFn, l + 10);
    // Only a number cut from this page is copied, because Ezenkoku itself may still hold an older
    // one.
    if (m >= 0 && Cut(t, m + 4, Find(t, QStringLiteral("</"), m), f.Ezenkoku)) f.keptZenkoku = f.Ezenkoku;
  }
  // Author headings: the name and, inside the heading's block, its reading.
  QSet<qsizetype> usedLabels, usedClass;
  qsizetype from = 0;
  for (int round = 0; round < 10; ++round) {
    const qsizetype l = Find(t, QStringLiteral("個人著者標目"), from);
    if (l < 0) break;
    // Moved on before the tests below, so that each `continue` goes to the next label instead of
    // finding the same one again.
    from = l + 1;
    const qsizetype m1 = Find(t, QStringLiteral("F11>"), l + 10);
    const qsizetype k1 = m1 < 0 ? -1 : Find(t, QStringLiteral("</"), m1);
    if (k1 < 0) continue;
    QString name;
    Cut(t, m1 + 4, k1, name);
    f.EwriterN += name;
    // The block ends at the next heading or, after the last one, at the next table row. A mark
    // beyond that end belongs to something else and is not taken as the reading.
    qsizetype end = Find(t, QStringLiteral("F11>個人著者標目"), k1);
    if (end < 0) end = Find(t, QStringLiteral("valign=top"), k1);
    if (end < 0) continue;
    const qsizetype m2 = Find(t, QStringLiteral("F11>"), k1 + 10);
    if (m2 < 0 || m2 >= end) continue;
    const qsizetype k2 = Find(t, QStringLiteral("</"), m2);
    if (k2 < 0) continue;
    QString reading;
    Cut(t, m2 + 5, k2, reading);
    // Two headings with readings give "A/B;C/D;". A heading without a reading adds its bare name.
    // All of it is appended to what EwriterN already holds.
    f.EwriterN += QLatin1Char('/') + reading + QLatin1Char(';');
  }
  // The subject heading and its reading, then up to five related terms.
  const auto pair = [&](qsizetype blockStart, qsizetype blockEnd, QString& term, QString& reading) {
    const qsizetype c1 = NextUnused(t, QStringLiteral("CLASS=F11"), blockStart, usedClass, blockEnd);
    if (c1 < 0) return false;
    const qsizetype e1 = Find(t, QStringLiteral("</"), c1 + 5);
    if (e1 < 0) return false;
    Cut(t, c1 + 10, e1, term);
    const qsizetype c2 = NextUnused(t, QStringLiteral("CLASS=F11"), e1 + 2, usedClass, blockEnd);
    if (c2 < 0) return true;
    const qsizetype e2 = Find(t, QStringLiteral("</"), c2 + 5);
    if (e2 >= 0) Cut(t, c2 + 11, e2, reading);
    return true;
  };
  if (const qsizetype l = t.indexOf(QStringLiteral("普通件名")); l >= 0) {
    const qsizetype end = Find(t, QStringLiteral("valign=top"), l);
    QString term, reading;
    if (end >= 0 && pair(l, end, term, reading)) {
      f.EkenmeiN += term + QLatin1Char('/');
      f.EkenmeiY += reading + QLatin1Char('/');
    }
  }
  if (const qsizetype l = t.indexOf(QStringLiteral("関連語")); l >= 0) {
    const qsizetype end = Find(t, QStringLiteral("valign=top"), l);
    for (int round = 0; end >= 0 && round < 5; ++round) {
      QString term, reading;
      if (!pair(l, end, term, reading)) continue;
      f.EkenmeiN = QStringLiteral("→：") + f.EkenmeiN + term;
      f.EkenmeiY = QStringLiteral("→：") + f.EkenmeiY + reading;
    }
  }
  fnRow(QStringLiteral("書誌ID"), f.EsyosiID, 0);
  if (const qsizetype l = t.indexOf(QStringLiteral("NDC")); l >= 0) {
    const qsizetype m = Find(t, QStringLiteral("F11>"), l + 10);
    if (m >= 0) Cut(t, m + 4, Find(t, QStringLiteral("</"), m + 2), f.Ebunrui);
  }
  fnRow(QStringLiteral("注記"), f.Mtyuuki, 2);
  from = 0;
  for (int round = 0; round < 10; ++round) {
    const qsizetype l = Find(t, QStringLiteral("内容細目"), from);
    if (l < 0) break;
    from = l + 1;
    const qsizetype m = Find(t, kFn, l + 10);
    QString v;
    // `v` is new in each round, so a failed cut adds nothing, not even the slash.
    if (m >= 0 && Cut(t, m + 4, Find(t, QStringLiteral("</"), m + 2), v)) f.Msyuuroku += v + QLatin1Char('/');
  }
  return 0;
}

int ImportLookup::SearchBooksellerForImport(const QString& isbn, ImportLookupFields& fields) {
  // A 13-digit ISBN with its four hyphens is exactly 17 characters, so the cut must come before
  // the hyphens are removed.
  QString term = isbn.left(17);
  term.remove(QLatin1Char('-'));
  QByteArray body = Get(settings_.booksellerAddress + QStringLiteral("?KEYWORD=") + Q(term));
  if (body.isEmpty()) return -1;
  body.replace('\0', "");
  // The text from the first start marker on (searched in the whole answer).
  const QString text = platform::FromCp932(body);
  qsizetype start = text.indexOf(QStringLiteral("検索結果"));
  const qsizetype news = text.indexOf(QStringLiteral("head-news"));
  // The earlier of the two markers wins: 500 and 200 give 200. If only one is present it is used;
  // with neither, nothing is parsed and the result is still 0.
  if (start < 0 || (news >= 0 && news < start)) start = news;
  if (start >= 0) ParseBooksellerDetailForImport(text.mid(start), fields);
  return 0;
}

int ImportLookup::ParseBooksellerDetailForImport(const QString& whole, ImportLookupFields& f) {
  const QString t = whole.left(kImportSearchWindow);
  const qsizetype a = t.indexOf(QStringLiteral(">著者紹介<"));
  const qsizetype b = a < 0 ? -1 : Find(t, QStringLiteral("<strong>"), a + 10);
  if (b >= 0) {
    // The data notice is the preferred end, the closing comment the fallback. With neither,
    // Mtyosya keeps its value.
    qsizetype c = Find(t, QStringLiteral("（本データは"), b + 10);
    if (c < 0) c = Find(t, QStringLiteral("</p><!-- /著者紹介"), b + 10);
    QString v;
    if (Cut(t, b + 8, c, v)) f.Mtyosya = CleanBooksellerText(v);
  }
  const qsizetype d = t.indexOf(QStringLiteral("<!-- /本詳細"));
  if (d < 0) return 0;
  // Cutting at the closing marker first keeps later page text out of the description, which
  // otherwise runs to the end of `body`.
  const QString body = t.left(d);
  const qsizetype e = body.indexOf(QStringLiteral("-- 本詳細 --"));
  const qsizetype g = e < 0 ? -1 : Find(body, QStringLiteral("</div>"), e + 10);
  if (g >= 0) f.Mnaiyou = CleanBooksellerText(body.mid(g + 10));
  return 0;
}

QString ImportLookup::CleanBooksellerText(const QString& text) {
  // The three blanks added guarantee that the search below finds a cut point. The text ends at its
  // first run of three blanks: "abc   def" becomes abc. The limit of 1999 counts the tags too, as
  // they are removed afterwards.
  QString t = text.left(1999) + QStringLiteral("   ");
  t.truncate(t.indexOf(QStringLiteral("   ")));
  for (const char16_t* tag : {u"</strong>", u"<strong>", u"</p>", u"<p>", u"<br />"}) t.remove(QString::fromUtf16(tag));
  t.remove(QLatin1Char('*'));
  return t;
}

}  // namespace lx::weblookup
