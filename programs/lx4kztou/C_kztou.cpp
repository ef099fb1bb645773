#include "C_kztou.h"

#include "frame/OpLog.h"
#include "frame/ProgramStart.h"
#include "frame/SystemSettings.h"
#include "registrationwindow/RegistrationIdentity.h"
#include "store/collection/Prices.h"
#include "store/registration/FormRecordText.h"
#include "store/registration/KobetuDefaultsFile.h"
#include "store/registration/SimpleRegistration.h"
#include "weblookup/ResultOnForm.h"

extern const char kLxBuildText[];

namespace lx::kztou {

const frame::ProgramInfo& KztouProgramInfo() {
  static const frame::ProgramInfo info = [] {
    frame::ProgramInfo i = registrationwindow::RegistrationProgramInfo();
    i.code = 601;
    i.fileName = QStringLiteral("lx4kztou");
    i.caption = kKztouCaption;
    i.buildText = kLxBuildText;
    i.windowStateNames = QStringList{QStringLiteral("lxz_kztou")};
    i.readsSchoolSettings = false;  // its own reader (ReadSchoolSettingsSimple)
    i.startEvent = 1;
    i.endEvent = 9;
    i.updateAtStartEvent = 6;
    i.updateFromMenuEvent = 12;
    return i;
  }();
  return info;
}

int ReadStartSettings(CKztou& p, QString* message) {
  if (store::ReadSchoolSettingsSimple(&p.schoolNumber, &p.schoolNumberText) != 0) {
    p.Log(1, 2, QStringLiteral("学校設定データ不在！"), frame::kNoDetail);
    p.startFailure = 3;
    return -1;
  }
  p.session.school.schoolNumber = p.schoolNumber;
  const int rc = store::ReadRegistrationSettings(p, message, true);
  if (rc == 0) return 0;
  const QString detail = frame::kSystemSettingsPath;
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
  store::RegistrationContext context;
  context.session = &p.session;
  context.indexSettings = p.indexSettings;
  context.cutter = &p.cutter;
  context.sintyakuOn = p.options.sintyaku;
  context.warnMissingHoldingData = p.options.warnMissing;
  context.completeHoldingData = p.options.completeHolding;
  context.confirmMissingHoldingData = confirmMissing;
  const QString detail = p.LogDetail();
  const int rc = store::RegisterMaterial(p.form, p.state, p.values, context, keep, steps);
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

int LookupDepth(const CKztou& p) { return p.webSearchDepth >= 0 && p.webSearchDepth <= 3 ? p.webSearchDepth : 2; }

// The end of a lookup step: the outcome kept for the window; a found result on the form.
QString FinishLookup(CKztou& p, const weblookup::CascadeOutcome& o) {
  store::RegistrationForm& f = p.form;
  p.lookup = o;
  p.lookupRunning = o.kind == weblookup::CascadeOutcome::kSeveralHits;
  p.showNdlResearch = o.showResearchButton;
  if (!o.code.isEmpty()) f.Ljan = o.code;
  if (o.kind != weblookup::CascadeOutcome::kFound) return o.message;
  const QString message = weblookup::ShowWebResultOnForm(p.web.result(), f);
  store::BuildBsyosiFromForm(f, p.state, p.values);
  if (p.options.autoLoad) LoadKobetuSettings(p, 2);
  else if (p.rememberedTaxRate >= 0) f.Eszei = QString::number(p.rememberedTaxRate);
  if (!f.Ebunrui.isEmpty() && f.Ebunrui2.isEmpty()) f.Ebunrui2 = f.Ebunrui;
  // The edition's book symbol: the first two characters of the author reading.
  if (!f.EwriterY.isEmpty()) f.Etosyo = store::MakeTosyoKigou(2, f.EwriterY, f.EbookY);
  p.unsavedEntry = true;
  return message;
}

}  // namespace

QString RunLookup(CKztou& p, const QString& code) {
  p.lookupRunning = true;
  return FinishLookup(p, p.web.RunWebLookupCascade(code, LookupDepth(p)));
}

QString UseLookupHit(CKztou& p, int row) {
  return FinishLookup(p, p.web.UseSruHitAndContinue(p.lookup, row, LookupDepth(p), false));
}

std::pair<QString, QString> RestartTarget(int startFailure) {
  if (startFailure == 3) return {QStringLiteral("lx4school"), QStringLiteral("4")};
  if (startFailure >= 4 && startFailure <= 6) return {QStringLiteral("lx4sysset"), QStringLiteral("z")};
  return {};
}

}  // namespace lx::kztou
