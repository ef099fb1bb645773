#pragma once
// The simple registration edition's project unit: its identity, its state (the registration desk with the
// edition's own values) and the rules of its window that the full program does not share.
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

#include "frame/ProgramInfo.h"
#include "platform/Http.h"
#include "store/collection/IndexWords.h"
#include "store/registration/IndexSettings.h"
#include "store/registration/RegistrationDesk.h"
#include "store/registration/RegistrationTransaction.h"
#include "weblookup/WebLookup.h"

namespace lx::kztou {

inline const QString kKztouCaption = QStringLiteral("LXBASEV4・簡単書誌登録");
using store::kCancelCaption;
using store::kCancelQuestion;
using store::kNoNumberText;
using store::kRegisterCaption;
using store::kRegisterQuestion;
using store::kSysSettingsMissingText;

// Program code 601, single instance "lx4ztou101" (shared with the full registration program), build 056.
const frame::ProgramInfo& KztouProgramInfo();

struct CKztou : store::RegistrationDesk {
  CKztou() {
    programCode = 601;
    simpleEdition = true;
    noPlaceLogSerial = 7;
    referenceLogSerial = 13;
  }
  // 0 the start checks passed; 3 school settings missing; 4, 5 number format invalid; 6 system settings missing.
  int startFailure = 0;
  int schoolNumber = 0;
  QString schoolNumberText;  // Lschoolnum
  // The web lookup of the ISBN field; its fetch failures are logged as 601017.
  platform::HttpSession http;
  weblookup::WebLookup web{http, session, weblookup::WebLookupSettings::FromEnvironment()};
  weblookup::CascadeOutcome lookup;
  bool lookupRunning = false;
};

// Window creation steps 4 and 5: the school and the system settings (the edition's readers), each failure
// logged and put into startFailure. 0 when both were read; `message` gets what the window shows.
int ReadStartSettings(CKztou& p, QString* message);

// The edition's 17 lines of the per-library defaults (no duplicate group, copy number or publication level).
QStringList KztouKobetuLines(const store::RegistrationForm& form);
// "記憶": writes them through the defaults file's owner; the message to show.
QString SaveKztouKobetuSettings(CKztou& p);

// The registration of the material on the form (RegisterMaterial), with the terminal options. A
// registered material keeps its place and its lock goes; a failure is logged with `failSerial` and the
// number stays open with its place, lock and form, so that it can be registered again.
int RegisterCurrent(CKztou& p, int keep, int failSerial, const std::function<bool()>& confirmMissing,
                    store::RegistrationSteps* steps);

// The web lookup of `code` by the lookup depth; its result on the form. The message to show (empty: none).
// Several records of the first source wait in p.web.SruHitRows for UseLookupHit.
// `depth` -1 takes the lookup depth of the settings ("再検索" asks for 3, the fullest).
QString RunLookup(CKztou& p, const QString& code, int depth = -1);
// "この書誌を利用" on row `row` (1-5) of the several-hits panel: that record, then the other sources.
QString UseLookupHit(CKztou& p, int row);

// The field Enter moves the focus to from `field` in the edition (empty: Enter stays). The full program's
// chain, except that the hidden national bibliography number and bibliographic ID are passed over (the ISBN
// goes on to the bookshop), the tax-included price goes on to the expense item and the second classification
// ends the chain; the code lists go on after their code is taken.
QString NextFieldOnEnter(const QString& field);

// The program started in this one's place at close, by the start failure (empty name: none).
std::pair<QString, QString> RestartTarget(int startFailure);

}  // namespace lx::kztou
