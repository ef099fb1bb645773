/*
 * Holds the logic behind the panel of fixed values: its start values, the bookshop choice that
 * brings its discount and rounding kinds along, and the transfer of ticked values into a loaded
 * form. The transfer works on the form in place and leaves a field alone when its box is unticked
 * or its value empty. Its order matters at the end, where the bookshop's terms must be in the form
 * before prices are computed from them.
 */
#include "FixedValues.h"

#include "CorrectionTargets.h"
#include "store/collection/Prices.h"
#include "store/collection/TextUnits.h"
#include "store/registration/RegistrationSettings.h"

namespace lx::ikkatu {

using store::ListField;

namespace {

ListField ListOf(const QStringList& items, int selected) {
  ListField l;
  l.items = items;
  l.Select(selected);
  return l;
}

// A value becomes the editor list's text (the item of that text selected when there is one).
void PutText(ListField& to, const QString& text) {
  to.text = text;
  // A text that is not in the target's list is still taken over, with index -1.
  to.itemIndex = static_cast<int>(to.items.indexOf(text));
}

}  // namespace

QStringList KinkaItems() { return {QStringLiteral("0:可貸"), QStringLiteral("1:禁帯")}; }

FixedValues DefaultFixedValues(const frame::MiseTable& mise, const QStringList& siryou, const QStringList& syubetu,
                               const QStringList& himoku, const QStringList& tana, const QStringList& betu,
                               const QStringList& kyouka, int taxRate) {
  FixedValues v;
  v.CBmise = ListOf(mise.list, -1);
  v.CBwsiki = ListOf(store::RegistrationForm::WsikiItems(), 0);
  v.CBzsiki = ListOf(store::RegistrationForm::ZsikiItems(), 0);
  v.CBsiryou = ListOf(siryou, 1);
  v.CBsyubetu = ListOf(syubetu, 1);
  v.CBhimoku = ListOf(himoku, 1);
  v.CBtana = ListOf(tana, -1);
  v.CBbetu = ListOf(betu, -1);
  v.CBkyouka = ListOf(kyouka, -1);
  v.CBkinka = ListOf(KinkaItems(), 0);
  // A rate of 0 or less is written as "0" and not left empty, because ApplyFixedValues passes over
  // an empty rate.
  v.Eszei = taxRate > 0 ? QString::number(taxRate) : QStringLiteral("0");
  return v;
}

void SelectBookshopByCodeIkkatu(FixedValues& v, const frame::MiseTable& mise) {
  const int code = store::LeadingInt(v.CBmise.text);
  if (code == 0) {
    v.CBmise.Clear();
    v.Ewari = QStringLiteral("0");
    return;
  }
  // The code is used both as the position in the list and as the index into the bookshop table's
  // arrays, so it has to lie within both limits. When it does not, only the text is emptied;
  // discount and roundings keep their values.
  if (code < 0 || code >= v.CBmise.items.size() || code > frame::kMaxBookshopCode) {
    v.CBmise.text.clear();
    return;
  }
  v.CBmise.Select(code);
  v.Ewari = QString::number(mise.discountRate[code]);
  v.CBwsiki.Select(mise.discountComputation[code]);
  v.CBzsiki.Select(mise.taxComputation[code]);
}

void ApplyFixedValues(const FixedValues& v, store::RegistrationForm& f) {
  if (v.chUkey && !v.Eukey.isEmpty()) f.Eukey = v.Eukey;
  if (v.chSsyu && !v.CBsiryou.text.isEmpty()) PutText(f.CBsiryou, v.CBsiryou.text);
  if (v.chBetu && !v.CBbetu.text.isEmpty()) PutText(f.CBbetu, v.CBbetu.text);
  if (v.chKyou && !v.CBkyouka.text.isEmpty()) PutText(f.CBkyouka, v.CBkyouka.text);
  if (v.chBun && !v.Ebunrui.isEmpty()) {
    // The first classification is only filled in when the form has none, while the second is
    // always replaced. With "913" fixed, a form holding "400" keeps it in Ebunrui and gets "913"
    // in Ebunrui2.
    if (f.Ebunrui.isEmpty()) f.Ebunrui = v.Ebunrui;
    f.Ebunrui2 = v.Ebunrui;
  }
  if (v.chHimo && !v.CBhimoku.text.isEmpty()) PutText(f.CBhimoku, v.CBhimoku.text);
  if (v.chUsyu && !v.CBsyubetu.text.isEmpty()) PutText(f.CBsyubetu, v.CBsyubetu.text);
  if (v.chTana && !v.CBtana.text.isEmpty()) PutText(f.CBtana, v.CBtana.text);
  if (v.chKinka && !v.CBkinka.text.isEmpty()) PutText(f.CBkinka, v.CBkinka.text);
  if (v.chMise && !v.CBmise.text.isEmpty()) {
    PutText(f.CBmise, v.CBmise.text);
    // Without this box the form gets the new bookshop but keeps its own discount and rounding
    // kinds.
    if (v.tekiyouMset) {
      f.Ewari = v.Ewari;
      PutText(f.CBwsiki, v.CBwsiki.text);
      PutText(f.CBzsiki, v.CBzsiki.text);
    }
  }
  if (v.chZei && !v.Eszei.isEmpty()) {
    f.Eszei = v.Eszei;
    // Prices are recomputed only together with a ticked, non-empty tax rate; a changed bookshop
    // alone leaves them as loaded.
    if (v.miseAcalc) {
      store::PriceFields p;
      p.listPrice = f.Eteika;
      p.discountRate = f.Ewari;
      // Discount and tax rate are read from the form, not from the panel, so the form's own
      // discount counts when the bookshop block above did not replace it.
      p.taxRate = f.Eszei;
      // With index -1, as PutText leaves it for a text outside the list, the number at the start
      // of the text decides instead.
      p.discountFormula = f.CBwsiki.itemIndex >= 0 ? f.CBwsiki.itemIndex : store::LeadingInt(f.CBwsiki.text);
      p.taxRounding = f.CBzsiki.itemIndex >= 0 ? f.CBzsiki.itemIndex : store::LeadingInt(f.CBzsiki.text);
      p.purchasePrice = f.Ekprice;
      const store::Prices prices = store::ComputePricesFromTeika(p);
      f.Ekprice = prices.purchasePrice;
      f.Ezprice = prices.taxedPrice;
    }
  }
}

QString SaveSystemTaxRate(const QString& rate, int& savedTaxRate) {
  if (store::SaveTaxRateFile(rate) != 0) return QStringLiteral("消費税率を保存できませんでした！");
  // Reached only after the file was written, so a failed save leaves the remembered rate as it
  // was.
  savedTaxRate = NumberValue(rate);
  return QStringLiteral("消費税率を保存しました。");
}

}  // namespace lx::ikkatu
