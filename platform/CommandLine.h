#pragma once
// The one argument text a program is started with, split into arguments as the Windows C runtime
// (the Microsoft CRT, 2008 and later) splits a command line, so that a started program sees the arguments
// the suite's programs always saw ("12 d" arrives as two arguments).
//
// The rules, for the text after the program name:
//   - arguments are separated by blanks and tabs; leading blanks are skipped;
//   - a double quote starts or ends a quoted part, in which blanks and tabs are kept;
//   - inside a quoted part, two double quotes in a row give one literal double quote and the part goes on;
//   - 2n backslashes followed by a double quote give n backslashes, and the quote starts or ends a quoted part;
//   - 2n+1 backslashes followed by a double quote give n backslashes and a literal double quote;
//   - backslashes not followed by a double quote are literal;
//   - an empty quoted part ("") is an empty argument.
#include <QString>
#include <QStringList>

namespace lx::platform {

QStringList SplitCommandLine(const QString& text);

}  // namespace lx::platform
