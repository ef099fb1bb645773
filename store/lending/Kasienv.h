#pragma once
// The lending conditions file \LXBASEGYO\KASIDASI\KASIENV.csv (always under \LXBASEGYO).
//
// Text lines "<code>,<value>" with CR LF, plain ASCII; read whole, written whole. The counter writes codes
// 1..19 in ascending order; readers find lines by code in any order and skip codes they do not know.
//    1..4   loan limits: pupils, pupils in the long holidays, staff, general users (0 no limit)
//    5..7   loan periods in days: pupils, staff, general users
//    8      hold validity in days
//    9..11  start day of the summer (July), winter (December) and spring (March) special lending
//   12, 13  magazine loan period, newest magazine issue lent (1) or not (0); read by the simple counter only
//   14      "1" unregistered items are not lent          15  "1" unregistered books are not registered
//   16      "1" Saturdays are open days                  17  privacy-timer choice 0..8
//   18      expired holds: "1" delete after confirmation, "2" without confirmation, else keep
//   19      "1" start the inter-library-loan program when another library's item is scanned
#include <QString>
#include <QStringList>

#include <array>

#include "frame/Session.h"

namespace lx::store::lending {

// Whose reading of the file: the counter reads codes 1..11 and 14..19 and has its own built-in values for a
// missing file; the simple counter reads codes 1..17 (12 and 13 included) and, without a file, runs with the
// magazine period 7 and no privacy timer.
enum class KasienvEdition { Counter, SimpleCounter };

// What the counter runs with.
struct KasienvSettings {
  std::array<int, 5> limits{0, 5, 99, 99, 3};  // [1..4] codes 1 to 4
  int periodPupils = 14;                        // code 5
  int periodStaff = 14;                         // code 6
  int periodGeneral = 14;                       // code 7
  int holdDays = 4;                             // code 8
  int magazinePeriod = 0;                       // code 12, the fourth loan period (the counter: none, 0 days)
  bool lendUnregistered = true;                 // code 14 (the file holds the reverse)
  bool registerUnregistered = true;             // code 15 (the file holds the reverse)
  bool saturdayOpen = false;                    // code 16
  int timerChoice = 6;                          // code 17
  int privacySteps = 300;                       // steps of the 200 ms privacy timer for timerChoice
  int expiredHoldMode = 1;                      // code 18
  bool startSougo = true;                       // code 19
};

// The state of the lending-conditions dialog: the texts of its choices and its switches.
struct KasienvChoices {
  std::array<QString, 13> text;  // [1..12] the texts of the choices of codes 1 to 12 ("3 冊", "14 日")
  int magazineNewest = -1;       // code 13: -1 neither selected (the counter's dialog), 0 "貸し出さない", 1 "貸し出す"
  bool lendUnregistered = true;  // RBmitourokuOK (false: RBmitourokuNO)
  bool registerUnregistered = true;  // RBopacOK
  bool saturdayOpen = false;     // CBsatday
  int timerChoice = 6;           // CBtimer item, -1 none
  int expiredHoldChoice = 1;     // CBhikiatekigengire item, -1 none
  bool startSougo = true;        // RBsougoOK
};

// Privacy-timer choices 0..8 and their countdowns in 200 ms steps.
QString TimerChoiceText(int choice);  // "使用しない", "５秒", ... "５分"
int TimerChoiceSteps(int choice);     // 0, 25, 50, 75, 100, 150, 300, 900, 1500
// Expired-hold choices 0..2: "自動削除しない", "確認して自動削除", "確認無しで自動削除".
QString ExpiredHoldChoiceText(int choice);
// The name of a web lookup depth 0..3 followed by "検索" ("0:基本データ検索").
QString LookupDepthText(int depth);

// The settings and dialog state when the file does not exist: the values in force, and dialog choices that
// show those same values, so that a first save keeps them.
void DefaultKasienv(KasienvSettings& settings, KasienvChoices& choices,
                    KasienvEdition edition = KasienvEdition::Counter);

// Reads KASIENV.csv into the settings and the dialog state (LoadKasienvSettings). 0 read, 1 the file is
// missing (the defaults apply).
int LoadKasienvSettings(KasienvSettings& settings, KasienvChoices& choices,
                        KasienvEdition edition = KasienvEdition::Counter);

// The lines a save writes for the dialog state, codes 1..19 in order.
QStringList KasienvLines(const KasienvChoices& choices);
// Writes the dialog state over KASIENV.csv (SaveKasienvSettings), under the exclusive lock "kasienv" when the
// lock mode is above 1: codes 1 to `lastCode` (the simple counter writes 1 to 17), followed by every other
// line of the file as it is, unchanged; a dialog state without magazine values (the counter's) keeps the
// file's lines of codes 12 and 13 in their places. 0 saved; -999 the lock was refused (nothing written; the caller shows
// kKasienvLockRefusedText); -1 the file could not be written (the old file stays).
int SaveKasienvSettings(frame::Session& session, const KasienvChoices& choices, int lastCode = 19);

inline const QString kKasienvLockRefusedText = QStringLiteral("排他抑制により、ファイルを更新できませんでした！");

}  // namespace lx::store::lending
