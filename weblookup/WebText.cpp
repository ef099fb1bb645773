#include "weblookup/WebText.h"

#include <array>

namespace lx::weblookup {

namespace {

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

void PairLoop(QString& text, const QString& x, const QString& y) {
  for (;;) {
    const bool a = RemoveFirst(text, x);
    const bool b = RemoveFirst(text, y);
    if (!a && !b) return;
  }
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
  if (what.isEmpty()) return text;
  QString t = text;
  qsizetype from = 0;
  for (;;) {
    const qsizetype i = t.indexOf(what, from);
    if (i < 0) return t;
    t.remove(i, what.size());
    // An occurrence formed by the deletion starts at most what.size() - 1 before it; none lies earlier.
    from = qMax<qsizetype>(0, i - what.size() + 1);
  }
}

QString ReplaceAllText(const QString& text, const QString& what, const QString& with) {
  if (what.isEmpty()) return text;
  QString t = text;
  if (with.contains(what)) return t.replace(what, with);  // a repeated replacement would never end
  qsizetype from = 0;
  for (;;) {
    const qsizetype i = t.indexOf(what, from);
    if (i < 0) return t;
    t.replace(i, what.size(), with);
    from = qMax<qsizetype>(0, i - what.size() + 1);
  }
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
      for (;;) {
        const bool a = RemoveFirst(t, QStringLiteral("span class=font16"));
        const bool b = ReplaceFirst(t, QStringLiteral("<span class=font10>"), QStringLiteral("::"));
        if (!a && !b) break;
      }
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
