/*
 * Maps a synthetic record onto the registration form's fields, adding fixed choices for what the
 * record does not carry, such as material type, shop and tax.
 */
#pragma once
// The registration window's fields filled from a synthetic record, for the benchmarks that register or index
// realistic materials.
#include <QString>

#include "store/registration/RegistrationForm.h"
#include "tools/bench/SyntheticCollection.h"

namespace lx::bench {

inline void FillForm(store::RegistrationForm& form, const SyntheticRecord& r, int number, bool withNationalNumber = true) {
  // Starts from a fresh form, so a reused one keeps nothing from the previous material.
  form = store::RegistrationForm{};
  form.Eznum = QString::number(number);
  form.EbookN = r.title;
  form.EbookY = r.titleKana;
  form.EsrN = r.series;
  form.EsrY = r.seriesKana;
  form.EwriterN = r.authorSei + QStringLiteral("，") + r.authorMei;
  form.EwriterY = r.authorKana;
  form.EpubN = r.publisher;
  form.EpubYomi = r.publisherKana;
  form.EpubY = QString::number(r.year);
  form.Ebunrui = r.ndc;
  form.Eisbn = r.isbn;
  form.Eteika = QString::number(r.price);
  form.Epage = QString::number(r.pages);
  form.Esize = QString::number(r.sizeCm);
  form.EkenmeiN = r.subject;
  form.EkenmeiY = r.subjectKana;
  // Derived from the material number alone, so reruns repeat it: number 1 gives 20007919, number 2
  // gives 20015838.
  if (withNationalNumber) form.Ezenkoku = QString::number(20000000 + (number * 7919) % 79999999);
  form.CBsiryou.text = QStringLiteral("1:一般書");
  form.CBmise.text = QStringLiteral("1:A書店");
  form.CBhimoku.text = QStringLiteral("1:図書費");
  form.CBsyubetu.text = QStringLiteral("1:購入");
  form.Eszei = QStringLiteral("10");
  form.Ekprice = QString::number(r.price);
  // Day is fixed at 1 and the month is not padded: April 2001 becomes 2001/4/1.
  form.Eukey = QStringLiteral("%1/%2/1").arg(r.year).arg(r.month);
}

}  // namespace lx::bench
