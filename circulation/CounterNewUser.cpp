/*
 * The panel's typed fields become user-file values, either the whole set for a new user or pairs
 * of line index and value for an update. Both ways clean typed text through UserFieldText.
 */
#include "circulation/CounterNewUser.h"

#include "store/users/UserFile.h"

namespace lx::circulation {

namespace users = lx::store::users;

QString UserFieldText(const QString& typed) {
  QString t = typed.trimmed();
  t.replace(QLatin1Char(','), QChar(0xFF0C));
  t.replace(QLatin1Char(' '), QChar(0x3000));
  t.replace(QLatin1Char('\t'), QChar(0x3000));
  t.replace(QLatin1Char('"'), QChar(0x201D));
  return t;
}

QStringList NewUserFileLines(const NewUserFields& f) {
  users::NewUser u;
  u.kind = f.kind;
  u.id = f.userId;
  if (f.kind == 2) {
    // The list index counts from 0, the stored number from 1: index 2 is written as "3", no choice
    // (-1) as "0".
    u.grade = QString::number(f.CBsyozoku < 0 ? 0 : f.CBsyozoku + 1);
  } else if (f.kind != 3) {
    u.grade = UserFieldText(f.Enen);
    u.className = UserFieldText(f.Ekumi);
    u.seat = UserFieldText(f.Eseki);
  }
  u.name = UserFieldText(f.Ename);
  if (f.kind == 3) {
    u.address = UserFieldText(f.Eadrs);
    u.contact = UserFieldText(f.Erenrakusaki);
  }
  return users::NewUserLines(u);
}

QList<QPair<int, QString>> UpdatedUserLines(const NewUserFields& f, bool withClass) {
  QList<QPair<int, QString>> values{{0, QStringLiteral("1")}};
  if (withClass) {
    const QString typed[] = {f.Enen, f.Ekumi, f.Eseki};
    // Indexes 4, 5 and 6 are grade, class and seat; an entry of blanks alone adds no pair.
    for (int i = 0; i < 3; ++i)
      if (!UserFieldText(typed[i]).isEmpty()) values.append({4 + i, UserFieldText(typed[i])});
  }
  if (!UserFieldText(f.Ename).isEmpty()) values.append({7, UserFieldText(f.Ename)});
  return values;
}

}  // namespace lx::circulation
