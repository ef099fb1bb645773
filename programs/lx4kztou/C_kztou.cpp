/*
 * Supplies what the simple edition's window calls for work that needs no widgets: start checks,
 * registration, web lookup and the Enter chain. State lives in CKztou, which each function changes
 * in place, and results come back as a code or as a message to show. ReadStartSettings leaves its
 * finding in startFailure, from which RestartTarget picks the program to start at close. RunLookup
 * and UseLookupHit both end in FinishLookup, so a lookup resumed from the hits panel is treated
 * like a fresh one.
 */
#include "C_kztou.h"

#include "frame/OpLog.h"
#include "frame/ProgramStart.h"
#include "frame/SystemSettings.h"
#include "windows/registration/RegistrationIdentity.h"
#include "store/collection/Prices.h"
#include "store/registration/FormRecordText.h"
#include "store/registration/KobetuDefaultsFile.h"
#include "store/registration/SimpleRegistration.h"
#include "weblookup/LookupOnDesk.h"

extern const char kLxBuildText[];

namespace lx::kztou {

const frame::ProgramInfo& KztouProgramInfo() {
  // The school settings are read by its own reader (ReadSchoolSettingsSimple).
  static const frame::ProgramInfo info = [] {
    // Built once, on the first call; the lambda allows the help names to be set before the object
    // becomes const.
    frame::ProgramInfo i = registrationwindow::RegistrationProgramInfo(
        {.code = 601, .fileName = "lx4kztou", .caption = kKztouCaption, .buildText = kLxBuildText, .windowState = "lxz_kztou",
         .readsSchoolSettings = false, .startEvent = 1, .endEvent = 9, .updateAtStartEvent = 6, .updateFromMenuEvent = 12});
    i.helpItems.resetName = "N12";
    i.helpItems.rememberName = "N13";
    return i;
  }();
  return info;
}

int ReadStartSettings(CKztou& p, QString* message) {
  // Without school data the check ends here, before the system settings are read, and `message` is
  // left as it was.
  if (store::ReadSchoolSettingsSimple(&p.schoolNumber, &p.schoolNumberText) != 0) {
    p.Log(1, 2, QStringLiteral("学校設定データ不在！"), frame::kNoDetail);
    p.startFailure = 3;
    return -1;
  }
  p.session.school.schoolNumber = p.schoolNumber;
  const int rc = store::ReadRegistrationSettings(p, message, true);
  if (rc == 0) return 0;
  const QString detail = frame::kSystemSettingsPath;
  // Result -2 becomes startFailure 4, -3 becomes 5 and any other failure 6; RestartTarget sends
  // all three to lx4sysset.
  if (rc == -2) {
    p.Log(1, 3, QStringLiteral("蔵書登録番号の形式が不正です！"), detail);
    p.startFailure = 4;
  } else if (rc == -3) {
    p.Log(1, 4, QStringLiteral("蔵書登録番号の形式が不正です！"), detail);
    p.startFailure = 5;
  } else {
    p.Log(1, 5, QStringLiteral("システム設定ファイル不在エラー！"), detail);
    if (message) *message = kSysSettingsMissingText;
    p.startFailure = 6;
  }
  return rc;
}

QStringList KztouKobetuLines(const store::RegistrationForm& f) {
  // The full program's lines without $R, $r (duplicate copies) and $x (publication level).
  QStringList lines;
  for (const QString& line : store::KobetuSaveLines(f))
    if (!line.startsWith(QLatin1String("$R,")) && !line.startsWith(QLatin1String("$r,")) &&
        !line.startsWith(QLatin1String("$x,")))
      lines << line;
  return lines;
}

QString SaveKztouKobetuSettings(CKztou& p) {
  if (store::RewriteKobetuDefaults(p.session, 1, KztouKobetuLines(p.form)) != 0)
    return QStringLiteral("設定を更新できませんでした！");
  // Read back after the write, so that kobetuLines holds what the file now has; a failed write
  // returns above with the old lines kept.
  store::ReadKobetuDefaults(1, p.kobetuLines);
  p.kobetuLoaded = true;
  return QStringLiteral("個別館１ファイルを更新しました。");
}

int RegisterCurrent(CKztou& p, int keep, int failSerial, const std::function<bool()>& confirmMissing,
                    store::RegistrationSteps* steps) {
  if (p.state.materialNumber <= 0 || p.state.place < 0) {
    p.messages << kNoNumberText;
    return store::kRegistrationNotStored;
  }
  store::RegistrationContext context = store::DeskRegistrationContext(p, confirmMissing);
  // Taken before the attempt, so a failure is logged with the entry as it stood then.
  const QString detail = p.LogDetail();
  const int rc = store::RegisterMaterial(p.form, p.state, p.values, context, keep, steps);
  // The user declined: nothing is logged and the entry stays open.
  if (rc == store::kRegistrationDeclined) return rc;
  if (store::Registered(rc)) {
    store::KeepPlace(p.placeInHand);
    ReleaseEditLock(p);
    p.unsavedEntry = false;
    return rc;
  }
  p.Log(1, failSerial, QStringLiteral("基本書誌不在"), detail);
  return rc;
}

namespace {

int LookupDepth(const CKztou& p) { return weblookup::LookupDepthOf(p.webSearchDepth); }

// The end of a lookup step: the outcome kept for the window; a found result on the form. The edition's book
// symbol: the first two characters of the author reading.
QString FinishLookup(CKztou& p, const weblookup::CascadeOutcome& o) {
  p.lookup = o;
  // Stays true for several hits alone, because the lookup then waits for UseLookupHit.
  p.lookupRunning = o.kind == weblookup::CascadeOutcome::kSeveralHits;
  return weblookup::TakeLookupOutcome(p, p.web.result(), o, 2);
}

}  // namespace

QString RunLookup(CKztou& p, const QString& code, int depth) {
  p.lookupRunning = true;
  return FinishLookup(p, p.web.RunWebLookupCascade(code, depth < 0 ? LookupDepth(p) : depth));
}

QString UseLookupHit(CKztou& p, int row) {
  return FinishLookup(p, p.web.UseSruHitAndContinue(p.lookup, row, LookupDepth(p), false));
}

QString NextFieldOnEnter(const QString& field) {
  static const char* const kSteps[][2] = {
      {"Eisbn", "CBmise"},   {"CBmise", "Ekprice"}, {"Ezprice", "CBhimoku"}, {"CBhimoku", "Eukey"},
      {"Ebunrui2", ""},      {"CBbetu", "CBtana"},  {"CBtana", "CBkyouka"},
  };
  // The edition's steps go first. A listed empty target ends the chain: "Ebunrui2" returns an
  // empty string here and does not reach the shared chain.
  for (const auto& [from, to] : kSteps)
    if (field == QLatin1String(from)) return QString::fromLatin1(to);
  return store::NextFieldOnEnter(field);
}

std::pair<QString, QString> RestartTarget(int startFailure) {
  if (startFailure == 3) return {QStringLiteral("lx4school"), QStringLiteral("4")};
  if (startFailure >= 4 && startFailure <= 6) return {QStringLiteral("lx4sysset"), QStringLiteral("z")};
  return {};
}

}  // namespace lx::kztou
