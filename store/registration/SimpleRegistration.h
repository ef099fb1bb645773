#pragma once
// The simple edition's registration (lx4kztou): the registration transaction without web holdings and
// duplicate-copy groups, with its own holding text, entry slots whose web bytes are 0, and its log event
// "601016". The results are RegisterEntry's: a failed record, slot or statistics write leaves nothing
// written and keeps the number open (the caller shows steps.messages and logs the failure).
#include "store/registration/RegistrationTransaction.h"

namespace lx::store {

int RegisterMaterial(RegistrationForm& form, EntryState& state, EntryValues& values, RegistrationContext& context,
                     int keepForm, RegistrationSteps* steps = nullptr);

}  // namespace lx::store
