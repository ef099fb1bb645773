/*
 * Passes a registration on to RegisterEntry after switching off its web holdings and
 * duplicate-copy inputs, whatever the caller had set.
 */
#include "store/registration/SimpleRegistration.h"

namespace lx::store {

int RegisterMaterial(RegistrationForm& form, EntryState& state, EntryValues& values, RegistrationContext& context,
                     int keepForm, RegistrationSteps* steps) {
  // The settings change on a copy, so the caller's context keeps its web mode and callbacks; the
  // form is changed directly.
  RegistrationContext simple = context;
  simple.logEvent = QStringLiteral("601016");
  simple.simpleEdition = true;
  simple.webSyozouMode = 0;
  simple.registerWebSyozou = nullptr;
  simple.queueWebSyozou = nullptr;
  // No duplicate-copy group is ever saved by the edition.
  form.LBhukubase.clear();
  form.Lhukubasefnm.clear();
  form.LBhukuhon.clear();
  form.Lhukuhonfnm.clear();
  form.Lhukuhondata.clear();
  form.PwebVisible = false;
  form.BwebtourokuTag = 0;
  return RegisterEntry(form, state, values, simple, keepForm, steps);
}

}  // namespace lx::store
