#pragma once
// The fixed values of the main window's panel "修正書誌設定": eleven holding items, each applied only while
// its box is ticked and its value is not empty, at the end of every holding record read into the correction
// editor (so the single view, the dialog and both runs see them).
#include <QString>

#include "frame/SchoolSettings.h"
#include "store/registration/RegistrationForm.h"

namespace lx::ikkatu {

struct FixedValues {
  bool chUkey = false, chSsyu = false, chUsyu = false, chHimo = false, chMise = false, chZei = false,
       chTana = false, chBetu = false, chKyou = false, chBun = false, chKinka = false;
  QString Eukey;
  store::ListField CBsiryou, CBsyubetu, CBhimoku, CBmise, CBwsiki, CBzsiki, CBtana, CBbetu, CBkyouka, CBkinka;
  QString Ewari = QStringLiteral("0");
  QString Eszei;
  QString Ebunrui;
  bool tekiyouMset = true;  // CBtekiyouMset: the bookshop's discount and roundings go with it
  bool miseAcalc = false;   // CBmiseAcalc: prices recomputed with the tax rate

  bool anyTicked() const {
    return chUkey || chSsyu || chUsyu || chHimo || chMise || chZei || chTana || chBetu || chKyou || chBun || chKinka;
  }
};

// The panel's start values with the lists of the code tables (LkobetukanCan resets to these too).
FixedValues DefaultFixedValues(const frame::MiseTable& mise, const QStringList& siryou, const QStringList& syubetu,
                               const QStringList& himoku, const QStringList& tana, const QStringList& betu,
                               const QStringList& kyouka, int taxRate);
QStringList KinkaItems();  // "0:可貸", "1:禁帯"

// SelectBookshopByCodeIkkatu: the bookshop of the number at the start of CBmise's text, with its discount
// and roundings from the bookshop table; code 0 clears it; a code past the list empties the text.
void SelectBookshopByCodeIkkatu(FixedValues& v, const frame::MiseTable& mise);

// Puts the ticked values into the editor's form.
void ApplyFixedValues(const FixedValues& v, store::RegistrationForm& form);

// The tax rate "登録" of the panel and of the dialog: writes `rate` as the system tax rate file and, when it
// was written, makes its number `savedTaxRate`. The message to show.
QString SaveSystemTaxRate(const QString& rate, int& savedTaxRate);

}  // namespace lx::ikkatu
