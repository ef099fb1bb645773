/*
 * Carries the work behind the registration window, from the reason for the start to the stored
 * entry. The functions share one CZtouroku and pass results on through its form, state, messages
 * and marks. ReadCommandLine sets the mode, and LoadHandoffFiles must follow it because it loads
 * by that mode. Materials opened for correction, web lookups and copy groups then fill the form,
 * and RunRegistrationSequence hands it to the store. An entry is let go only when registration was
 * neither declined nor stopped by a failed write.
 */
#include "C_ztouroku.h"

#include "store/registration/KobetuDefaultsFile.h"
#include "store/registration/RegistrationSettings.h"

#include <QFile>
#include <QMap>

#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "frame/ProgramStart.h"
#include "frame/SystemSettings.h"
#include "frame/TanmatuSettings.h"
#include "windows/registration/RegistrationIdentity.h"
#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "platform/ShellOpen.h"
#include "store/collection/Prices.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/registration/FormRecordText.h"
#include "store/registration/KobetuDefaultsFile.h"
#include "store/registration/HukuhonGroups.h"
#include "weblookup/ResultOnForm.h"
#include "weblookup/LookupOnDesk.h"

extern const char kLxBuildText[];

namespace lx::ztouroku {

using platform::FieldAt;
using platform::FieldInt;

const frame::ProgramInfo& ZtourokuProgramInfo() {
  static const frame::ProgramInfo info = registrationwindow::RegistrationProgramInfo(
      {.code = 101, .fileName = "lx4ztouroku", .caption = kZtourokuCaption, .buildText = kLxBuildText,
       .windowState = "lxz_ztouroku", .startEvent = 5, .endEvent = 16, .updateAtStartEvent = 10, .updateFromMenuEvent = 10});
  return info;
}

// Two arguments mean a start with a material number and a kind letter; a single one is a letter
// that selects the mode. For example, "123" and "t" give startNumber 123, kind 3 and the notice
// about the collection statistics. A number that is not positive leaves numberText empty.
void CZtouroku::ReadCommandLine(const QStringList& arguments) {
  if (arguments.size() >= 2) {
    mode = EntryMode::NumberStart;
    startNumber = FieldInt(arguments.at(0).left(10));
    numberText = startNumber > 0 ? QString::number(startNumber) : QString();
    const QChar kind = arguments.at(1).isEmpty() ? QChar() : arguments.at(1).at(0);
    if (kind == QLatin1Char('s')) numberStartKind = 1;
    else if (kind == QLatin1Char('m')) numberStartKind = 2;
    else if (kind == QLatin1Char('t') || kind == QLatin1Char('y')) numberStartKind = 3;
    else if (kind == QLatin1Char('d')) numberStartKind = 4;
    // t and y share kind 3, so only the notice tells the two origins apart.
    if (kind == QLatin1Char('t')) notice = QStringLiteral("このデータは蔵書統計からの修正です。");
    if (kind == QLatin1Char('y')) notice = QStringLiteral("このデータは統計再集計からの修正です。");
    return;
  }
  if (arguments.size() == 1 && !arguments.at(0).isEmpty()) {
    const QChar c = arguments.at(0).at(0);
    if (c == QLatin1Char('z')) mode = EntryMode::OrderReceiving;
    else if (c == QLatin1Char('w')) mode = EntryMode::WebHandoff;
    else if (c == QLatin1Char('k')) mode = EntryMode::LendingCorrection;
  }
  receivingOrder = mode == EntryMode::OrderReceiving;
}

// A list that cannot be loaded is emptied and logged, and startFailure keeps the reason.
// RestartTarget later uses that code to choose the program to go to.
void LoadHandoffFiles(CZtouroku& p) {
  const QString none = frame::kNoDetail;
  switch (p.mode) {
    case EntryMode::OrderReceiving:
      if (platform::LoadTextLines(store::kOrderHandoffPath, p.orderQueue) != 0) {
        p.orderQueue.clear();
        p.Log(1, 1, QStringLiteral("発注データ不在の為終了！"), none);
        p.startFailure = 1;
      }
      break;
    case EntryMode::WebHandoff:
      if (platform::LoadTextLines(kWebKensakuHandoffPath, p.webDataList) != 0) {
        p.webDataList.clear();
        p.Log(1, 2, QStringLiteral("Web検索データ不在の為終了！"), none);
        p.startFailure = 2;
      }
      break;
    case EntryMode::LendingCorrection:
      if (platform::LoadTextLines(kLendingCorrectionPath, p.lendingList) != 0) {
        p.lendingList.clear();
        p.Log(1, 3, QStringLiteral("貸出中番号データ不在の為終了！"), none);
        p.startFailure = 7;
      }
      break;
    case EntryMode::NumberStart:
      // A start number of 0 is no failure: the flag stays unset and no startFailure is recorded.
      if (p.startNumber > 0) {
        p.Log(0, 4, QStringLiteral("他メニューからの起動"), QString::number(p.startNumber));
        p.numberStartFlag = true;
      }
      break;
    case EntryMode::Normal: break;
  }
}




namespace {

// The end of a lookup step: the outcome kept for the window; a found result on the form.
QString FinishLookup(CZtouroku& p, const weblookup::CascadeOutcome& o) {
  p.lookup = o;
  // With several hits the lookup waits for a row to be chosen, so it still counts as running until
  // UseLookupHit finishes it. Any other outcome ends it here.
  p.lookupRunning = o.kind == weblookup::CascadeOutcome::kSeveralHits;
  return weblookup::TakeLookupOutcome(p, p.web.result(), o, p.tosyoMode);
}

}  // namespace

int LookupDepth(const CZtouroku& p) { return weblookup::LookupDepthOf(p.webSearchDepth); }

QString RunWebLookup(CZtouroku& p, const QString& code, int depth) {
  p.lookupRunning = true;
  // Depths 0 to 3 are used as given; another value, such as -1, means the depth set for this desk.
  return FinishLookup(p, p.web.RunWebLookupCascade(code, depth >= 0 && depth <= 3 ? depth : LookupDepth(p)));
}

QString UseLookupHit(CZtouroku& p, int row, bool onlyNdl) {
  // Rows count from 1 and there are at most five. Any other row leaves the waiting lookup
  // unchanged.
  if (row < 1 || row > 5) return {};
  // The continuation asks the later sources by the web search depth, also after a re-search.
  return FinishLookup(p, p.web.UseSruHitAndContinue(p.lookup, row, LookupDepth(p), onlyNdl));
}

// Drops the two leading characters and keeps at most 20, so "1:ABC" becomes "ABC".
QString SearchRangeCaption(const QString& item) { return item.mid(2, 20); }

// Goes round 0, 1, 2, 3 and back to 0. An unknown mode is treated like 0, which matches the × that
// SessionWebModeCaption shows for it.
int NextSessionWebMode(int mode) {
  switch (mode) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 0;
    default: return 1;
  }
}

QString SessionWebModeCaption(int mode) {
  switch (mode) {
    case 1: return QStringLiteral("ﾘｱﾙ");
    case 2: return QStringLiteral("自一括");
    case 3: return QStringLiteral("手一括");
    default: return QStringLiteral("×");
  }
}

int ShowWebDataPage(CZtouroku& p) {
  store::SwitchEntryPage(p.form, p.state, 2);
  const int rc = weblookup::ApplyWebDataList(p.webDataList, p.form);
  // Etosyo is built from EwriterY and EbookY, so it has to wait until the list has been applied
  // without error.
  if (rc == 0 && p.tosyoMode > 0) p.form.Etosyo = store::MakeTosyoKigou(p.tosyoMode, p.form.EwriterY, p.form.EbookY);
  return rc;
}



weblookup::WebSyozouItem WebSyozouItemOf(const CZtouroku& p) {
  weblookup::WebSyozouItem item;
  item.Ezenkoku = p.form.Ezenkoku;
  item.EsyosiID = p.form.EsyosiID;
  // Adding 1000000 and dropping the first digit pads with zeros: 123 becomes 1000123 and then
  // "000123". This holds for numbers up to 999999.
  item.sixDigit = QString::number(p.state.materialNumber + 1000000).mid(1);
  item.level = p.form.CBsyozou.itemIndex >= 0 ? p.form.CBsyozou.text.left(2) : QString();
  return item;
}

// webSentMark records the attempt and is set before the result is known; webRegisteredMark is set
// only when the result is 0. A failSerial of 0 suppresses the log entry for callers that log the
// failure themselves.
int SendWebSyozou(CZtouroku& p, int failSerial) {
  p.webRegisteredMark = false;
  p.webSentMark = true;
  int level = 0;
  QString message, sendUrl;
  // An opener set on the program takes precedence over the platform's own.
  const auto open = p.openAddress ? p.openAddress : [](const QString& a) { platform::OpenAddress(a); };
  const int rc = weblookup::RegisterWebSyozou(p.web, p.webState, WebSyozouItemOf(p), open, level, message, sendUrl);
  if (!message.isEmpty()) p.messages << message;
  if (rc == -3 && failSerial > 0) p.Log(1, failSerial, QStringLiteral("Web所蔵登録失敗"), p.LogDetail());
  if (rc == 0) p.webRegisteredMark = true;
  return rc;
}

// Keeps the program's mode, the web state's mode and the visibility of Pweb in step. Values
// outside 0 to 3 become 0, and Pweb shows only in mode 1.
void SetWebSyozouMode(CZtouroku& p, int mode) {
  p.webSyozouMode = mode >= 0 && mode <= 3 ? mode : 0;
  p.webState.mode = p.webSyozouMode;
  p.form.PwebVisible = p.webSyozouMode == 1;
}

int RunRegistrationSequence(CZtouroku& p, int keep, int webFailSerial, int failSerial,
                            const std::function<bool()>& confirmMissing, store::RegistrationSteps* steps) {
  store::RegistrationSteps own;
  // The steps are needed below to see whether a write failed, so a local set stands in when the
  // caller passes none.
  if (!steps) steps = &own;
  // Without a material number bound to a record place there is nothing to register: nothing is written.
  if (p.state.materialNumber <= 0 || p.state.place < 0) {
    p.messages << kNoNumberText;
    return store::kRegistrationNotStored;
  }
  // A command that has sent the holding itself leaves the web-sent mark set.
  if (!p.webSentMark) {
    p.webRegisteredMark = false;
    if (p.webSyozouMode == 1 && webFailSerial > 0) SendWebSyozou(p, webFailSerial);
  }
  store::RegistrationContext context = store::DeskRegistrationContext(p, confirmMissing);
  context.webSyozouMode = p.webSyozouMode;
  context.registerWebSyozou = [&p] { return SendWebSyozou(p, 0); };  // the transaction logs a failure
  context.queueWebSyozou = [&p] {
    int level = 0;
    return weblookup::QueueWebSyozou(WebSyozouItemOf(p), level);
  };
  // The marks must be on the form before RegisterEntry receives it.
  p.form.LwebsyozouTag = p.webRegisteredMark ? 1 : 0;
  p.form.BwebtourokuTag = p.webSentMark ? 1 : 0;
  // Taken before registration and LetGoOfEntry, so that the log entries below describe the entry
  // as it was handed in.
  const QString detail = p.LogDetail();
  const int rc = store::RegisterEntry(p.form, p.state, p.values, context, keep, steps);
  // A declined registration returns with webSentMark still set. The next try therefore does not
  // send the holding a second time, whereas after a failed write the mark is cleared and it may be
  // sent again.
  if (rc == store::kRegistrationDeclined) return rc;
  p.webSentMark = false;
  if (steps->writeFailed) {
    // A failed write keeps the number, its lock and the form, so that the librarian can register it again.
    p.Log(1, failSerial,
          rc == store::kRegistrationChangedElsewhere ? QStringLiteral("他端末で変更") : QStringLiteral("基本書誌不在"),
          detail);
    return rc;
  }
  p.unsavedEntry = false;
  // A registered material owns its place now; an unregistered one gives it back. The lock goes either way.
  if (store::Registered(rc)) store::KeepPlace(p.placeInHand);
  LetGoOfEntry(p);
  if (rc < 0) p.Log(1, failSerial, QStringLiteral("基本書誌不在"), detail);
  return rc;
}


// Opens the material named on the command line and returns 0, or -1 when it is locked or its
// records cannot be read. Each failure clears unsavedEntry, since there is no entry to save.
int OpenNumberStart(CZtouroku& p, const std::function<bool()>& continueWhenLocked) {
  store::EntryState& st = p.state;
  // The number has to be in the state before TakeEditLock, which receives only the program object.
  st.materialNumber = p.startNumber;
  st.searchNumber = p.startNumber;
  if (!TakeEditLock(p, continueWhenLocked)) {
    st.materialNumber = 0;
    p.unsavedEntry = false;
    return -1;
  }
  // The comma expression clears the flag and then returns -1. Both the slot and its record place
  // must be valid before the records are read.
  if (store::ReadZentorySlot(st, p.startNumber) < 0 || st.place < 0) return p.unsavedEntry = false, -1;
  QString basic, holding;
  if (store::ReadBsyosiRecord(st.placeFile, st.placeRecord, basic) != 0 ||
      store::ReadLsyosiRecord(st.placeFile, st.placeRecord, holding) != 0) {
    p.unsavedEntry = false;
    return -1;
  }
  // Both records are read into local texts first, so a failure in the second does not leave the
  // state with only one of them replaced.
  st.basicRecord = basic;
  st.holdingRecord = holding;
  ShowStoredRecords(p);
  st.correctionMode = true;
  // Cleared only after success; a failed opening leaves the flag set.
  p.numberStartFlag = false;
  p.form.Eznum = p.numberText;
  p.form.Lznum = p.numberText;
  p.unsavedEntry = true;
  return 0;
}

// OpenMaterialForEdit gets the list and leaves the chosen material in the state. Codes -3 and -4
// have a text of their own; other failures return the code without a message. `message` may be
// null.
int OpenNextLendingItem(CZtouroku& p, QString* message) {
  store::SwitchEntryPage(p.form, p.state, 2);
  const int rc = store::OpenMaterialForEdit(p.lendingList, p.state);
  if (rc == -3 && message) *message = kNotRegisteredText;
  if (rc == -4 && message) *message = kCannotCorrectText;
  if (rc != 0) return rc;
  ShowStoredRecords(p);
  p.state.correctionMode = true;
  p.form.Eznum = QString::number(p.state.materialNumber);
  p.form.Lznum = p.form.Eznum;
  p.unsavedEntry = true;
  return 0;
}





// The mode is asked before the failure code, so order receiving and lending correction return to
// their own menus even after a start without failure. An empty pair means there is no program to
// go to.
std::pair<QString, QString> RestartTarget(CZtouroku& p) {
  const auto z = QStringLiteral("z");
  if (p.mode == EntryMode::OrderReceiving) return {QStringLiteral("lx4hat"), z};
  if (p.mode == EntryMode::LendingCorrection) return {QStringLiteral("lx4tien"), z};
  switch (p.startFailure) {
    case 1: return {QStringLiteral("lx4hat"), z};
    case 2: return {QStringLiteral("lx4webkensaku"), QStringLiteral("w")};
    case 3: return {QStringLiteral("lx4school"), QStringLiteral("4")};
    case 4:
    case 5:
    case 6: return {QStringLiteral("lx4sysset"), z};
    case 7: return {QStringLiteral("lx4tien"), z};
    default: return {};
  }
}

}  // namespace lx::ztouroku


namespace lx::ztouroku {



// Item 0 starts a new copy group; any other item joins the group whose number begins its text. An
// entry that already has a copy number is refused before anything is cleared, so its group data
// stays on the form.
int HukurefChoice(CZtouroku& p, int item, const QString& itemText, QStringList* groupItems, QString* message) {
  store::RegistrationForm& f = p.form;
  if (FieldInt(f.Ehukuhon) >= 1) {
    if (message) *message = kHukuhonShownText;
    return -1;
  }
  f.LBhukubase.clear();
  f.LBhukuhon.clear();
  f.Lhukubasefnm.clear();
  f.Lhukuhonfnm.clear();
  f.Lhukuhondata.clear();
  int group = 0;
  int copy = 0;
  if (item != 0) {
    f.Ehukuref = itemText;
    group = FieldInt(itemText);
    if (group < 1) {
      if (message) *message = QStringLiteral("複本参照番号が不正です！");
      return -1;
    }
    copy = store::LoadHukuhonGroup(group, &f.LBhukuhon, &f.Lhukuhonfnm);
    // A missing group is tested before the general failure because it has its own message; other
    // results of 0 or less return -1 silently.
    if (copy == store::kHukuGroupMissing) {
      if (message) *message = QStringLiteral("指定した複本基礎ファイルは存在しません！\n新規グループを撰んで下さい。");
      return -1;
    }
    if (copy <= 0) return -1;
  } else {
    group = store::ShowHukubaseName(&f.Lhukubasefnm);
    if (group <= 0) {
      if (message) *message = QStringLiteral("これ以上複本基礎ファイルを作ることができません！");
      return -1;
    }
    // The new group exists only as lines on the form at this point. This material becomes its
    // first copy, number 1.
    f.LBhukubase = store::NewHukubaseLines(group, f.Eisbn, f.Ezenkoku, f.EbookN, f.Ebunrui);
    f.LBhukuhon = store::NewHukuhonHeaderLines(group);
    if (groupItems) *groupItems << QString::number(group);
    f.Ehukuref = QString::number(group);
    f.Lhukuhonfnm = store::HukuhonPath(group);
    copy = 1;
  }
  f.Lhukuhondata = store::HukuhonMemberLine(copy, p.state.materialNumber, p.state.placeFile, p.state.placeRecord);
  f.Ehukuhon = QString::number(copy);
  p.unsavedEntry = true;
  return 0;
}

// Rebuilds the copy data after the group or copy number was entered by hand. No group number is
// acceptable and returns true; false is returned only for a missing group that was not prepared on
// this form.
bool HukuhonEnter(CZtouroku& p, QString* message) {
  store::RegistrationForm& f = p.form;
  const int group = store::HukuGroupNumber(f.Ehukuref);
  p.unsavedEntry = true;
  if (group <= 0) return true;
  // The group prepared by "新規グループ" is still the one named: its base file is written at registration.
  const bool newGroup = !f.LBhukubase.isEmpty() && f.Lhukubasefnm == store::HukubasePath(group);
  f.Lhukuhonfnm = store::HukuhonPath(group);
  // This must come after newGroup has been worked out, because that check compares the old name
  // with the path of the group now entered.
  f.Lhukubasefnm = store::HukubasePath(group);
  if (!newGroup) f.LBhukubase.clear();  // an existing group's base file is not written again
  f.Lhukuhondata =
      store::HukuhonMemberLine(FieldInt(f.Ehukuhon), p.state.materialNumber, p.state.placeFile, p.state.placeRecord);
  QStringList loaded;
  QString path;
  if (store::LoadHukuhonGroup(group, &loaded, &path) == store::kHukuGroupMissing) {
    // A prepared group has no file yet, so missing is expected here and the header lines are made
    // again.
    if (newGroup) {
      f.LBhukuhon = store::NewHukuhonHeaderLines(group);
      return true;
    }
    f.LBhukuhon.clear();
    if (message) *message = QStringLiteral("ファイル %1 が見つかりません。").arg(f.Lhukuhonfnm);
    return false;
  }
  f.LBhukuhon = loaded;
  return true;
}

// Turns the result into messages: -1 no copy data, 0 number not in it, 1 removed, 2 removed but
// with a reservation on the copy. Any other code warns that the data may be inconsistent.
QStringList RemoveHukuhon(CZtouroku& p) {
  store::RegistrationForm& f = p.form;
  const int rc = store::RemoveFromHukuhonGroup(p.session, f.Ehukuref, f.Ehukuhon, p.state.materialNumber);
  const QString removed =
      QStringLiteral("複本データからこの複本番号を削除しました。\n複本番号を変更したのでこの資料は必ず再登録して下さい。");
  QStringList messages;
  if (rc == -1) messages << QStringLiteral("複本データが見つかりません！");
  else if (rc == 0) messages << QStringLiteral("複本データにこの複本番号はありません！");
  else if (rc == 1) messages << removed;
  else if (rc == 2)
    messages << removed
             << QStringLiteral("この複本には予約があります。\n｛複本管理｝メニューで複本データの整合性を確認して下さい。");
  else
    messages << QStringLiteral(
        "複本番号を変更したのでこの資料は必ず再登録して下さい。\n複本データに不整合の可能性があります！\n｛複本管理｝メニューで複本データの整合性を確認して下さい。");
  // Both numbers leave the form whatever the result, so the stored record matches it again only
  // after the material is registered anew.
  f.Ehukuref.clear();
  f.Ehukuhon.clear();
  return messages;
}

}  // namespace lx::ztouroku





