/*
 * Carries a cascade outcome onto the desk's form, which must hold the found record before the
 * later steps run, because they read its fields.
 */
#include "weblookup/LookupOnDesk.h"

#include "store/registration/FormRecordText.h"
#include "store/collection/Prices.h"
#include "weblookup/ResultOnForm.h"

namespace lx::weblookup {

QString TakeLookupOutcome(store::RegistrationDesk& desk, WebSyosiResult& result, const CascadeOutcome& o, int tosyoMode) {
  store::RegistrationForm& f = desk.form;
  desk.showNdlResearch = o.showResearchButton;
  if (!o.code.isEmpty()) f.Ljan = o.code;
  // Without a found record the form keeps its fields, apart from the code set above, and
  // unsavedEntry is not touched.
  if (o.kind != CascadeOutcome::kFound) return o.message;
  const QString message = ShowWebResultOnForm(result, f);
  store::BuildBsyosiFromForm(f, desk.state, desk.values);
  if (desk.options.autoLoad) store::LoadKobetuSettings(desk, 2);
  else if (desk.rememberedTaxRate >= 0) f.Eszei = QString::number(desk.rememberedTaxRate);
  // Copies the first classification only into an empty second one, so a value already there stays.
  if (!f.Ebunrui.isEmpty() && f.Ebunrui2.isEmpty()) f.Ebunrui2 = f.Ebunrui;
  if (!f.EwriterY.isEmpty()) f.Etosyo = store::MakeTosyoKigou(tosyoMode, f.EwriterY, f.EbookY);
  desk.unsavedEntry = true;
  return message;
}

}  // namespace lx::weblookup
