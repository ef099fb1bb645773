/*
 * Splits the text in one pass from left to right: the outer loop takes one argument a turn, the
 * inner one a run of backslashes and the character after it.
 */
#include "platform/CommandLine.h"

namespace lx::platform {

QStringList SplitCommandLine(const QString& text) {
  QStringList args;
  const qsizetype n = text.size();
  qsizetype p = 0;
  auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
  for (;;) {
    while (p < n && blank(text[p])) ++p;
    if (p >= n) break;
    QString arg;
    bool inQuote = false;
    for (;;) {
      bool copy = true;
      qsizetype backslashes = 0;
      while (p < n && text[p] == QLatin1Char('\\')) {
        ++p;
        ++backslashes;
      }
      if (p < n && text[p] == QLatin1Char('"')) {
        if (backslashes % 2 == 0) {
          if (inQuote && p + 1 < n && text[p + 1] == QLatin1Char('"')) {
            ++p;  // "" inside a quoted part: one literal quote, the part goes on
          } else {
            copy = false;
            inQuote = !inQuote;
          }
        }
        // An odd count comes here too: three backslashes and a quote leave one backslash, and the
        // quote is then copied because `copy` is still true.
        backslashes /= 2;
      }
      arg += QString(backslashes, QLatin1Char('\\'));
      if (p >= n || (!inQuote && blank(text[p]))) break;
      if (copy) arg += text[p];
      ++p;
    }
    args << arg;
  }
  return args;
}

}  // namespace lx::platform
