#include "C_userpanels.h"

#include <QFileInfo>

#include "platform/CommaText.h"
#include "platform/Paths.h"
#include "store/reservations/CounterUserFile.h"
#include "store/reservations/CounterUserLookup.h"
#include "store/users/IzitaiTable.h"
#include "store/users/UserFile.h"

namespace lx::counter {

namespace circ = lx::circulation;
namespace resv = lx::store::reservations;
namespace users = lx::store::users;

void OpenNewUserPanel(CCounter& program, int page, int mode, int kind) {
  NewUserPanel p;
  p.mode = mode == 2 ? 2 : 1;
  p.page = page;
  p.kind = kind >= 1 && kind <= 3 ? kind : 1;
  p.userId = program.desk.scan.userCode;
  if (p.mode == 2) {
    p.Lmkusermode = kUpdateCaption;
    if (page == circ::kPageLend) {
      const resv::CounterUser& u = program.counter.user;
      const auto raw = [&u](int code) {
        const auto it = u.SGidinfo.find(code);
        return it == u.SGidinfo.end() ? QString() : platform::FieldAt(it->second, 1);
      };
      p.Enen = raw(4);
      p.Ekumi = raw(5);
      p.Eseki = raw(6);
      // A hidden name is not shown here either; left empty, the name line stays as it is.
      if (!program.counter.hideNames) p.Ename = raw(7);
      p.pagesDisabled = true;
    }
  } else {
    p.Lmkusermode = p.kind == 2 ? kNewStaffCaption : p.kind == 3 ? kNewGeneralCaption : kNewPupilCaption;
  }
  program.mkuser = p;
  program.newUserMode = p.mode;
}

int NewUserPanelPart(const NewUserPanel& panel) { return panel.mode == 2 ? 1 : panel.kind; }

PageAction RegisterNewUser(CCounter& program, int* result) {
  PageAction a;
  NewUserPanel& p = program.mkuser;
  p.pagesDisabled = false;
  int r;
  if (p.mode == 2) {
    // Only the state and the fields filled in change; the name as typed, the my-page account and the
    // counters of the file stay as they are.
    r = users::UpdateUserFileLines(program.session, p.userId,
                                   circ::UpdatedUserLines(p, NewUserPanelPart(p) == 1 && p.kind == 1));
  } else {
    r = users::CreateUserFile(program.session, p.userId, NewUserFileLines(p));
  }
  if (result) *result = r;
  if (r != 0) {
    if (r == -999) a.messages << resv::kCounterUserLockRefusedText;
    if (r == users::kUserFileExists) a.messages << kUserFileExistsText;
    a.messages << kRegisterFailedText + QString::number(r);
    return a;
  }
  const int page = p.page;
  const QString id = p.userId;
  program.mkuser = NewUserPanel{};
  program.newUserMode = 0;
  // The page takes the registered user as if the card had been scanned again.
  const PageAction scan = page == circ::kPageReservation ? ReserveUserEnter(program, id) : LendUserEnter(program, id);
  a.messages << scan.messages;
  return a;
}

void CancelNewUser(CCounter& program) {
  const int page = program.mkuser.page;
  program.mkuser = NewUserPanel{};
  program.newUserMode = 0;
  if (page == circ::kPageReservation) program.counter.Eyoyakuuserbar.clear();
  else program.desk.Ekasiuserbar.clear();
}

int NextNewUserField(int field, int kind) {
  switch (field) {
    case kEnen: return kEkumi;
    case kEkumi: return kEseki;
    case kEseki: return kEname;
    case kEname: return kind == 3 ? kEadrs : kBuseradd;
    case kEadrs: return kErenrakusaki;
    default: return kBuseradd;
  }
}

void ReloadAffiliations(CCounter& program) {
  if (QFileInfo::exists(platform::MapPath(resv::kCounterAffiliationPath)))
    program.affiliations = resv::LoadCounterAffiliations();
}

QString UserSearchMask(bool pupils, bool staff, bool general) {
  const auto bit = [](bool on) { return on ? QLatin1Char('1') : QLatin1Char('0'); };
  return QString() + bit(pupils) + bit(staff) + bit(general);
}

int SearchCounterUsers(const CCounter& program, const QString& name, const QString& mask, QStringList& lines) {
  // The name is searched as typed: blanks split it into family and given name, and blanks alone find nobody.
  if (name.isEmpty()) return -2;
  resv::CounterLookupLists lists;
  // The search lines number the departments from 0, with "no department" first, as the user files do.
  lists.affiliations = QStringList{resv::kNoAffiliationEntry} + program.affiliations;
  lists.variantMode = program.variantCharSearch;
  if (lists.variantMode) lists.variants = users::LoadIzitaiTable();
  return resv::SearchUsersByName(name, mask, lists, lines);
}

int TakeUserSearchResult(CCounter& program, const QString& line) {
  const QStringList f = line.split(QLatin1Char(','));
  if (f.size() < 2) return -1;
  if (program.desk.page == circ::kPageLend) {
    program.desk.Ekasiuserbar = f[0];
    return circ::kFieldLendUser;
  }
  if (program.desk.page == circ::kPageReservation) {
    program.counter.Eyoyakuuserbar = f[0];
    return circ::kFieldReservationUser;
  }
  return -1;
}

}  // namespace lx::counter
