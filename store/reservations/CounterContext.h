#pragma once
// What the counter's reservation, hold, duplicate-copy and user routines keep between calls. The counter
// window shows some of it; the rest is the state its hidden labels and lists held. Members are named after
// the control that held the value. The program's main unit owns one CounterContext beside its
// lending::LendingContext; nothing here is global.
#include <QList>
#include <QString>
#include <QStringList>

#include "store/users/ClassField.h"

#include <map>

#include "platform/CodePage.h"
#include "store/lending/LendingContext.h"

namespace lx::store::reservations {

// The class list of the counter: the class-name list of the user files (store/users/ClassField.h).
using CounterClassList = users::ClassNameList;

// The user scanned last (ReadCounterUserFile).
struct CounterUser {
  QString state;      // code 0
  QString kind;       // code 3
  QString grade;      // code 4 (staff: the affiliation)
  int gradeNumber = 0;
  QString className;  // code 5
  int classNumber = 0;
  QString seat;       // code 6
  QString name;       // code 7 ("＊＊＊＊＊" when names are hidden)
  QString account;    // code 81: the my-page account
  // SGidinfo: the fields of the lines of codes 0-14 and 81, by code (column k = field k).
  std::map<int, QStringList> SGidinfo;
  // LBkari: the user file's lines as loaded.
  QStringList LBkari;
};

// The current reservation file (one at a time) and the reservation page's list.
struct YoyakuContext {
  QString Lyoyakufnm;    // the file path (suite path), set by every load
  QString Lyoyakufnm2;   // the path of the file found, set only when it exists
  QStringList LByoyaku;  // the file's lines
  // CLByoyakudata: the reservation list ("<user ID>,<user text>" per entry) and its tag, the number of
  // entries loaded from the file.
  QStringList CLByoyakudata;
  int CLByoyakudataTag = 0;
  // The entries as loaded, so that an addition keeps what other terminals changed since.
  QStringList loadedEntries;
  // The reservation file last shown on the reservation-check panel holds a hold.
  bool holdShown = false;
  // The holder's or first reserver's user ID that UpdateYoyakuEntry found.
  QString holderId;

  // What ShowYoyakuFile read from a file with parse set.
  QString numberText;     // code 4: material or group number
  int number = 0;
  QString title;          // code 5
  int placeFile = 0;      // code 6 (negative in a group file)
  int placeRecord = 0;    // code 7
  QString heldCopyText;   // code 8: the material number of the held copy
};

// The counts of the last scan of a group file (CheckFreeHukuhon).
struct HukuhonCounts {
  int copies = 0;
  int lent = 0;
  int free = 0;
  QString freeList;  // "/<material number>" per free copy
  int held = 0;
  bool lentFlag = false;      // c line
  bool reservedFlag = false;  // d line
  bool heldFlag = false;      // e line
};

// One hold notice of the hold-notice panel (check list CLBhikiaterenraku).
struct HikiateNotice {
  QString line;
  bool checked = false;
};

// The hold-notice panel Phikiaterenraku.
struct HikiateNoticePanel {
  QList<HikiateNotice> CLBhikiaterenraku;
  // Lines the operator deleted in the panel ("選択を削除") and not yet saved.
  QStringList deleted;
  int count = 0;        // Lhikiatenum's tag
  QString Lhikiatenum;  // "<count> 件"
  bool shown = false;   // the (collapsed) panel is shown
  bool CBprintpre = false;  // "プレビューを表示"
};

struct CounterContext {
  explicit CounterContext(lending::LendingContext& l) : lending(&l) {}

  lending::LendingContext* lending;  // session, lending root flag, log writers, summary

  // Display options of the counter.
  bool hideNames = false;   // a name is shown as "＊＊＊＊＊"
  bool hideTitles = false;  // a title is shown as "＊＊＊＊＊＊＊＊"

  CounterClassList classes;
  CounterUser user;

  // The item being handled: the registration number as scanned and its material number (DecodeCounterBarcode),
  // the item's holding-record text (Mlsyosi), and the reservation text a reservation check shows.
  QString scannedNumber;
  int materialNumber = 0;
  QString Mlsyosi;
  QString reservationText;
  // The copy group and copy number of the item handled last (0 when none).
  int copyGroup = 0;
  int copyNumber = 0;

  // The reservation page: the user ID field, the user text and the item text.
  QString Eyoyakuuserbar;
  QString Lyoyakuuserinfo;
  QString Lyoyakusiryouinfo;

  YoyakuContext yoyaku;
  QStringList LByoyakufile;  // the reservation files listed on the reservation-check panel

  // The group file read last (LBhuku), the encoding it was read in, the free-copy message (Lhukuhon) and the
  // counts of its scan.
  QStringList LBhuku;
  platform::Bom hukuhonBom = platform::Bom::None;
  QString Lhukuhon;
  HukuhonCounts hukuhon;

  HikiateNoticePanel notices;
};

}  // namespace lx::store::reservations
