/*
 * Builds the fixed items of three drop-down lists, each item's text being its numeric code, a
 * colon and the caption, anew on every call.
 */
#include "store/registration/RegistrationForm.h"

namespace lx::store {

QStringList RegistrationForm::SyozouItems() {
  return {QStringLiteral("00:公開しない"), QStringLiteral("10:表示"), QStringLiteral("20:閲覧"),
          QStringLiteral("30:貸出")};
}

QStringList RegistrationForm::WsikiItems() {
  return {QStringLiteral("0:税と一括処理"), QStringLiteral("1:切り捨て"), QStringLiteral("2:四捨五入")};
}

QStringList RegistrationForm::ZsikiItems() { return {QStringLiteral("0:切り捨て"), QStringLiteral("1:四捨五入")}; }

}  // namespace lx::store
