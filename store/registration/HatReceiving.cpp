/*
 * Takes orders from a queue of comma-text lines onto the registration form and writes a receipt
 * for each one registered. LoadOrderQueue fills the queue, LoadHatEntry shows its first order and
 * drops it on the next call with drop 1, and MarkHatReceived reads the order back from the form,
 * so it has to run before the next order is loaded.
 */
#include "store/registration/HatReceiving.h"

#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/Prices.h"
#include "store/orders/OrderFiles.h"

namespace lx::store {

int LoadOrderQueue(QStringList& queue) {
  queue.clear();
  return platform::LoadTextLines(platform::MapPath(kOrderHandoffPath), queue) == 0 ? 0 : -1;
}

int LoadHatEntry(QStringList& queue, int drop, RegistrationForm& form) {
  if (drop == 1 && !queue.isEmpty()) queue.removeFirst();
  if (queue.isEmpty()) return -1;
  const QStringList f = platform::SplitCommaText(queue.first());
  // Checked before the form is touched; the refused line stays first in the queue until a call
  // with drop 1.
  if (f.size() < 13) return -2;
  using platform::FieldAt;
  using platform::FieldInt;
  form.Lhatnum = f[0];
  form.Ejan = f[1];
  form.Eisbn = f[1];
  form.CBmise.Select(FieldInt(f[2]));
  form.EbookN = f[3];
  form.EsrN = f[4];
  form.EwriterN = f[5];
  form.EpubN = f[6];
  form.EpubY = f[7];
  form.Eteika = f[8];
  {
    // Uses the new list price with the rates and rounding choices already on the form.
    PriceFields p;
    p.listPrice = form.Eteika;
    p.discountRate = form.Ewari;
    p.taxRate = form.Eszei;
    p.discountFormula = form.CBwsiki.itemIndex;
    p.taxRounding = form.CBzsiki.itemIndex;
    p.purchasePrice = form.Ekprice;
    const Prices prices = ComputePricesFromTeika(p);
    form.Ekprice = prices.purchasePrice;
    form.Ezprice = prices.taxedPrice;
  }
  form.CBhimoku.Select(FieldInt(f[9]));
  form.CBsiryou.Select(FieldInt(f[10]));
  form.Ebunrui = f[11];
  form.Ebunrui2 = f[11];
  form.Ezenkoku = f[12];
  // Fields 13 and 14 may be missing, since only 13 fields are guaranteed above.
  form.Lhatdate = FieldAt(f, 13);
  form.Lukedate = FieldAt(f, 14);
  return 0;
}

namespace {

QStringList HatReceiptFields(const RegistrationForm& form) {
  return QStringList{form.Lhatnum,     form.Lhatdate,      form.Eukey,        kOrderAccepted,
                     form.CBmise.text, form.CBhimoku.text, form.CBsiryou.text};
}

}  // namespace

QString HatReceiptLine(const RegistrationForm& form) { return OrderReceiptLine(HatReceiptFields(form)); }

int MarkHatReceived(frame::Session& session, const RegistrationForm& form) {
  return AppendOrderReceipt(session, HatReceiptFields(form));
}

}  // namespace lx::store
