#include "weblookup/WebText.h"

#include <algorithm>
#include <array>
#include <vector>

namespace lx::weblookup {

namespace {

struct Rule {
  QString what;
  QString with;
};

// Applies the rules until no `what` occurs, in one pass: characters go one by one onto the result, and when
// the result ends with a rule's `what` it is cut off and the rule's `with` is read again as input (so an
// occurrence formed by a deletion or a replacement is found too, exactly as the leftmost occurrence would be
// by searching again from the beginning). Linear in the text: each character is compared with the rules'
// ends only. A text whose replacements keep growing stops growing at four times its length and a megabyte;
// the rest is kept as it is.
QString Rewrite(const QString& text, const std::initializer_list<Rule>& rules) {
  struct Raw {
    const char16_t* what;
    size_t size;
    char16_t last;
    const char16_t* with;
    size_t withSize;
  };
  std::vector<Raw> raw;
  for (const Rule& r : rules)
    if (!r.what.isEmpty())
      raw.push_back({reinterpret_cast<const char16_t*>(r.what.utf16()), static_cast<size_t>(r.what.size()),
                     r.what.back().unicode(), reinterpret_cast<const char16_t*>(r.with.utf16()),
                     static_cast<size_t>(r.with.size())});
  std::vector<char16_t> out(static_cast<size_t>(text.size()) + 16);
  size_t used = 0;
  std::vector<char16_t> pending;  // the `with` texts still to read, last character first
  const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
  const size_t size = static_cast<size_t>(text.size());
  size_t next = 0;
  qsizetype budget = 4 * text.size() + (1 << 20);
  for (;;) {
    char16_t c;
    if (!pending.empty()) {
      c = pending.back();
      pending.pop_back();
    } else if (next < size) {
      c = in[next++];
    } else {
      break;
    }
    if (used == out.size()) out.resize(out.size() * 2);
    out[used++] = c;
    if (--budget < 0) {
      out.resize(used);
      out.insert(out.end(), pending.rbegin(), pending.rend());
      out.insert(out.end(), in + next, in + size);
      used = out.size();
      break;
    }
    for (const Raw& r : raw) {
      if (r.last != c || used < r.size || !std::equal(r.what, r.what + r.size, out.data() + used - r.size)) continue;
      used -= r.size;
      for (size_t k = r.withSize; k > 0; --k) pending.push_back(r.with[k - 1]);
      break;
    }
  }
  return QString(reinterpret_cast<const QChar*>(out.data()), static_cast<qsizetype>(used));
}

// Deletes the first `what` (true when there was one).
bool RemoveFirst(QString& text, const QString& what) {
  const qsizetype i = text.indexOf(what);
  if (i < 0) return false;
  text.remove(i, what.size());
  return true;
}

bool ReplaceFirst(QString& text, const QString& what, const QString& with) {
  const qsizetype i = text.indexOf(what);
  if (i < 0) return false;
  text.replace(i, what.size(), with);
  return true;
}

void RemoveAll(QString& text, const QString& what) { text = RemoveAllText(text, what); }

bool AllBlanks(const QString& t) {
  for (QChar c : t)
    if (c != QLatin1Char(' ')) return false;
  return !t.isEmpty();
}

// The pair loop of two runs of blanks (a and b of them), exactly: a deletion never joins or splits runs of
// blanks, so the passes are followed on the lengths of the runs, the first run long enough for each deletion
// only ever moving on.
QString BlankPairLoop(const QString& text, qsizetype a, qsizetype b) {
  struct Run {
    qsizetype start, length;
  };
  std::vector<Run> runs;
  for (qsizetype i = 0; i < text.size();) {
    if (text[i] != QLatin1Char(' ')) {
      ++i;
      continue;
    }
    qsizetype j = i;
    while (j < text.size() && text[j] == QLatin1Char(' ')) ++j;
    runs.push_back({i, j - i});
    i = j;
  }
  size_t pa = 0, pb = 0;
  for (;;) {
    bool any = false;
    while (pa < runs.size() && runs[pa].length < a) ++pa;
    if (pa < runs.size()) {
      runs[pa].length -= a;
      any = true;
    }
    while (pb < runs.size() && runs[pb].length < b) ++pb;
    if (pb < runs.size()) {
      runs[pb].length -= b;
      any = true;
    }
    if (!any) break;
  }
  QString out;
  out.reserve(text.size());
  qsizetype from = 0;
  for (const Run& r : runs) {
    out += QStringView(text).mid(from, r.start - from);
    out += QString(r.length, QLatin1Char(' '));
    from = r.start;
    while (from < text.size() && text[from] == QLatin1Char(' ')) ++from;
  }
  out += QStringView(text).mid(from);
  return out;
}

// Until neither occurs: the first `x` deleted, then the first `y`, in one pass over the text. (For tags the
// order of the deletions does not change what is left; runs of blanks are followed exactly.)
void PairLoop(QString& text, const QString& x, const QString& y) {
  if (!text.contains(x) && !text.contains(y)) return;
  if (AllBlanks(x) && AllBlanks(y)) {
    text = BlankPairLoop(text, x.size(), y.size());
    return;
  }
  text = Rewrite(text, {{x, {}}, {y, {}}});
}

// The tail that CleanWebHtmlText runs after its mode step.
void CommonTail(QString& t) {
  RemoveAll(t, QStringLiteral("        "));
  RemoveAll(t, QStringLiteral("&#38;"));
  RemoveAll(t, QStringLiteral(" </A>"));
  RemoveAll(t, QStringLiteral("</a>"));
  RemoveAll(t, QStringLiteral("<br />"));
  PairLoop(t, QStringLiteral("<strong>"), QStringLiteral("</strong>"));
  PairLoop(t, QStringLiteral("<span>"), QStringLiteral("</span>"));
  PairLoop(t, QStringLiteral("</p>"), QStringLiteral("<p>"));
  RemoveAll(t, QStringLiteral("&nbsp;"));
}

bool IsBlankOrControl(QChar c) { return c.unicode() <= 0x20; }

QString TrimBlanksAndControls(const QString& t) {
  qsizetype a = 0, b = t.size();
  while (a < b && IsBlankOrControl(t[a])) ++a;
  while (b > a && IsBlankOrControl(t[b - 1])) --b;
  return t.mid(a, b - a);
}

}  // namespace

QString RemoveAllText(const QString& text, const QString& what) {
  if (what.isEmpty() || !text.contains(what)) return text;
  return Rewrite(text, {{what, {}}});
}

QString ReplaceAllText(const QString& text, const QString& what, const QString& with) {
  if (what.isEmpty() || !text.contains(what)) return text;
  QString t = text;
  if (with.contains(what)) return t.replace(what, with);  // a repeated replacement would never end
  return Rewrite(text, {{what, with}});
}

QString CleanSeparatorMarkup(const QString& text) {
  QString t = ReplaceAllText(text, QStringLiteral("<div class=separater><hr /></div>"), QStringLiteral("；"));
  return RemoveAllText(t, QStringLiteral(" "));
}

QString NormalizeIsbnText(const QString& text) {
  if (text.isEmpty()) return text;
  QString t = text;
  const qsizetype x = t.indexOf(QLatin1Char('x'));
  if (x >= 0) t[x] = QLatin1Char('X');
  t.remove(QLatin1Char('-'));
  return t;
}

int CountAsciiLetters(const QString& text) {
  int n = 0;
  for (QChar c : text)
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) ++n;
  return n;
}

QString StripHtmlTokens(const QString& text) {
  QString t = text;
  for (const char16_t* w : {u"&#034;", u"&#38;", u"&#038;", u"&#039;", u" </A>", u"</a>", u"<br />"})
    RemoveAll(t, QString::fromUtf16(w));
  PairLoop(t, QStringLiteral("<strong>"), QStringLiteral("</strong>"));
  PairLoop(t, QStringLiteral("<span>"), QStringLiteral("</span>"));
  PairLoop(t, QStringLiteral("</p>"), QStringLiteral("<p>"));
  RemoveAll(t, QStringLiteral("&nbsp;"));
  RemoveAll(t, QStringLiteral("&rsquo;"));
  return t;
}

QString StripLayoutChars(const QString& text) {
  QString t = text;
  RemoveAll(t, QStringLiteral("        "));
  RemoveAll(t, QStringLiteral("    "));
  for (char16_t c : {u'\n', u'\r', u'\t', u'\f', u'"', u'\''}) t.remove(QChar(c));
  return t;
}

QString CleanWebHtmlText(const QString& text, int mode) {
  QString t = text;
  switch (mode) {
    case 2:
      t = ReplaceAllText(t, QStringLiteral("--"), QStringLiteral("－"));
      break;
    case 3: {
      const bool lt = ReplaceFirst(t, QStringLiteral("&lt;"), QStringLiteral("　"));
      const bool gt = RemoveFirst(t, QStringLiteral("&gt;"));
      if (!lt && !gt) return t;
      break;
    }
    case 4:
      RemoveAll(t, QStringLiteral("<strong>"));
      // Until neither is left: the first "span class=font16" deleted, the first "<span class=font10>" made "::".
      t = Rewrite(t, {{QStringLiteral("span class=font16"), {}}, {QStringLiteral("<span class=font10>"), QStringLiteral("::")}});
      break;
    case 5: {
      const qsizetype b = t.indexOf(QStringLiteral(";&nbsp;"));
      const qsizetype c = t.indexOf(QStringLiteral(" :&nbsp;"));
      if (b >= 0 && c >= 0) {
        const qsizetype n = c - b + 7;
        if (n > 0) t.remove(b, n);
        t.insert(b, QStringLiteral("／"));
      } else if (b >= 0) {
        t.replace(b, 7, QStringLiteral("／"));
      } else if (c >= 0) {
        t.replace(c, 8, QStringLiteral("／"));
      }
      RemoveFirst(t, QStringLiteral(";"));
      break;
    }
    case 9:
      t = TrimBlanksAndControls(t);
      PairLoop(t, QStringLiteral("<em class=\"highlight\"></em>"), QStringLiteral("\n"));
      PairLoop(t, QStringLiteral("<tr>"), QStringLiteral("</tr>"));
      PairLoop(t, QStringLiteral("<td>"), QStringLiteral("</td>"));
      PairLoop(t, QStringLiteral("<th>"), QStringLiteral("</th>"));
      PairLoop(t, QStringLiteral("   "), QStringLiteral("  "));
      break;
    default:
      break;
  }
  CommonTail(t);
  return t;
}

QString FoldFullWidthAlnum(const QString& text) {
  QString t = text;
  for (QChar& c : t) {
    const char16_t u = c.unicode();
    if (u >= u'０' && u <= u'９') c = QChar(u'0' + (u - u'０'));
    else if (u >= u'Ａ' && u <= u'Ｚ') c = QChar(u'A' + (u - u'Ａ'));
    else if (u >= u'ａ' && u <= u'ｚ') c = QChar(u'a' + (u - u'ａ'));
    else if (u == u'．') c = QLatin1Char('.');
    else if (u == u',') c = QChar(u'，');
    else if (u == u' ') c = QChar(u'　');
    else {
      static constexpr std::array<std::pair<char16_t, char16_t>, 11> kSymbols = {{
          {u'！', u'!'}, {u'＃', u'#'}, {u'＄', u'$'}, {u'％', u'%'}, {u'＆', u'&'}, {u'？', u'?'},
          {u'＝', u'='}, {u'／', u'/'}, {u'＊', u'*'}, {u'－', u'-'}, {u'＋', u'+'}}};
      for (const auto& [full, half] : kSymbols)
        if (u == full) c = QChar(half);
    }
  }
  return t;
}

QString FoldHalfWidthToFullWidth(const QString& text) {
  const auto halfKana = [](QChar c) { return c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F; };
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    if (halfKana(text[i])) {
      qsizetype end = i;
      while (end < text.size() && halfKana(text[end])) ++end;
      // The compatibility form joins a kana with the voiced mark after it; a mark left alone stays a mark.
      QString kana = text.mid(i, end - i).normalized(QString::NormalizationForm_KC);
      kana.replace(QChar(0x3099), QChar(0x309B));
      kana.replace(QChar(0x309A), QChar(0x309C));
      out += kana;
      i = end;
      continue;
    }
    const char16_t u = text[i].unicode();
    const bool letterOrDigit = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
    if (u == u' ') out += QChar(u'　');
    else if (u > 0x20 && u < 0x7F && !letterOrDigit) out += QChar(char16_t(u - 0x21 + 0xFF01));
    else out += text[i];
    ++i;
  }
  return out;
}

QString NormalizeFieldSeparators(int mode, const QString& text) {
  if (mode == 0) return RemoveAllText(RemoveAllText(text, QStringLiteral(",")), QStringLiteral(" "));
  QString t = ReplaceAllText(text, QStringLiteral(" ; "), QStringLiteral("；"));
  t = ReplaceAllText(t, QStringLiteral(", "), QStringLiteral("；"));
  t = ReplaceAllText(t, QStringLiteral(","), QStringLiteral("，"));
  return ReplaceAllText(t, QStringLiteral(" "), QStringLiteral("　"));
}

void BlankMarkCharacters(QString& text) {
  for (QChar& c : text)
    if (c == u'_' || c == u';' || c == u'　') c = QLatin1Char(' ');
}

QByteArray EncodeUrlUtf8(const QString& text) {
  static const char kHex[] = "0123456789ABCDEF";
  QByteArray out;
  for (const char b : text.toUtf8()) {
    const auto u = static_cast<unsigned char>(b);
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '*' || u == '@' || u == '.' || u == '_' ||
        u == '-') {
      out += char(u);
    } else if (u == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

OccurrenceList::OccurrenceList(const QString& text, const QString& what) : size_(what.size()) {
  if (what.isEmpty()) return;
  for (qsizetype i = text.indexOf(what); i >= 0; i = text.indexOf(what, i + 1)) at_.push_back(i);
}

bool OccurrenceList::Within(qsizetype start, qsizetype length) const { return FirstWithin(start, length) >= 0; }

qsizetype OccurrenceList::FirstWithin(qsizetype start, qsizetype length) const {
  const auto it = std::lower_bound(at_.begin(), at_.end(), start);
  return it != at_.end() && *it + size_ <= start + length ? *it : -1;
}

QString Take(const QString& text, qsizetype start, qsizetype n) {
  if (start < 0) start = 0;
  if (n <= 0 || start >= text.size()) return {};
  return text.mid(start, n);
}

QString Before(const QString& text, const QString& marker, bool* found) {
  const qsizetype i = text.indexOf(marker);
  if (found) *found = i >= 0;
  return i >= 0 ? text.left(i) : QString();
}

QString BeforeFirstOf(const QString& text, std::initializer_list<const char16_t*> markers, const QString& fallback,
                      bool* found) {
  for (const char16_t* m : markers) {
    const qsizetype i = text.indexOf(QString::fromUtf16(m));
    if (i >= 0) {
      if (found) *found = true;
      return text.left(i);
    }
  }
  if (found) *found = false;
  return fallback;
}

void Consume(QString& text, qsizetype pos) {
  if (pos >= 0 && pos < text.size()) text[pos] = QLatin1Char('_');
}

}  // namespace lx::weblookup
