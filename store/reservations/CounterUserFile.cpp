/*
 * Turns a user file's lines into the fields of a CounterUser and judges the user valid, in need of
 * an update or not registered. ReadCounterUserInto does the work: it builds the path from kind and
 * ID, loads the lines, files them by code in SGidinfo and then takes the named fields from there.
 * ReadCounterUserFile applies it to the counter's current user.
 */
#include "store/reservations/CounterUserFile.h"

#include "platform/CommaText.h"
#include "platform/SettingsText.h"
#include "store/users/UserFile.h"
#include "store/users/UserPaths.h"

namespace lx::store::reservations {
namespace {

QString FolderOf(int kind, const QString& userId) {
  static const QString kLetters = QStringLiteral("STE");
  if (kind < 1 || kind > 3) return {};
  // The letter's index is the kind less one, and the digits are the fifth and sixth characters of
  // the ID: kind 2 with ID 2000160012 gives T16.
  return kLetters[kind - 1] + userId.mid(4, 2);
}

}  // namespace

CounterClassList LoadCounterClassList() { return users::LoadClassNameList(); }

int LookupKumiNumber(const CounterClassList& classes, const QString& className) {
  return users::ClassNumberOfField(classes, className);
}

int TextLengthAtCounter(const QString& text) { return static_cast<int>(text.size()); }

QString CounterUserFilePath(int kind, const QString& userId) {
  const QString folder = FolderOf(kind, userId);
  if (folder.isEmpty()) return {};
  return users::UserFilePathIn(folder, userId);
}

int ReadCounterUserInto(CounterUser& user, const CounterClassList& classes, bool hideNames, int kind,
                        const QString& userId) {
  user = CounterUser{};
  if (userId.size() != 10) return -1;
  if (kind < 1 || kind > 3) return -2;
  const QString path = CounterUserFilePath(kind, userId);
  if (path.isEmpty() || users::LoadUserFile(path, user.LBkari) != 0) return kCounterUserNotRegistered;
  // Indexed by kind, so entry 0 is a filler that the range test above keeps from being used.
  static constexpr int kMinLines[] = {0, 8, 6, 7};
  if (user.LBkari.size() < kMinLines[kind]) return kCounterUserNotRegistered;

  for (const QString& line : user.LBkari) {
    const QStringList f = platform::SplitCommaText(line);
    if (f.isEmpty() || f[0].isEmpty()) continue;
    const int code = platform::FieldInt(f[0]);
    if (code == 81) user.account = platform::FieldAt(f, 1);
    if ((code < 0 || code > 14) && code != 81) continue;
    // A code that occurs twice keeps the later line.
    user.SGidinfo[code] = f;
  }
  const auto column1 = [&user](int code) {
    const auto it = user.SGidinfo.find(code);
    return it == user.SGidinfo.end() ? QString() : platform::FieldAt(it->second, 1);
  };
  if (!column1(0).isEmpty()) user.state = column1(0);
  if (!column1(3).isEmpty()) user.kind = column1(3);
  if (!column1(4).isEmpty()) {
    user.grade = column1(4);
    user.gradeNumber = platform::FieldInt(user.grade);
  }
  if (!column1(5).isEmpty()) {
    user.className = column1(5);
    user.classNumber = LookupKumiNumber(classes, user.className);
  }
  if (!column1(6).isEmpty()) user.seat = column1(6);
  if (!column1(7).isEmpty()) user.name = hideNames ? kHiddenNameText : column1(7);
  // Judged last, so a user turned down for state 0 or sent to update still has the fields filled
  // in; a missing state or any other value counts as valid.
  if (user.state == QLatin1String("0")) return kCounterUserNotRegistered;
  if (user.state == QLatin1String("2")) return kCounterUserNeedsUpdate;
  return kCounterUserValid;
}

int ReadCounterUserFile(CounterContext& ctx, int kind, const QString& userId) {
  return ReadCounterUserInto(ctx.user, ctx.classes, ctx.hideNames, kind, userId);
}

}  // namespace lx::store::reservations
