#pragma once
// What the batch correction program reads at start (school and system settings), today's date texts, and
// the tax-included purchase price of the correction editor.
#include <QDate>
#include <QString>
#include <QStringList>

#include "correction/CorrectionEditor.h"

namespace lx::correction {

struct IkkatuSettings {
  // School settings: codes 1, 11, 12, 13, 14.
  QString schoolName, webKind, webId, webAddress, group;
  // System settings.
  int lockMode = 0;
  int lockRetry = 5;
  int numberMode = 0;  // type 4 field 1
  int digits = 0, idStart = 0, idLength = 0, libraryStart = 0, libraryLength = 0, serialStart = 0, serialLength = 0;
  QString customNumber, customIdText;  // fields 9, 10
  bool hasCustomNumber = false;
  int webDataRange = 2;         // the item of CBwebdatahani
  bool makerWebDisabled = false;
  bool type9 = false;
  QString numberModeText;       // Lbarmode
};

// "このメニューの処理は効率化のため排他制御を行いません。…" shown when the lock mode is above 0. (The
// collection files are written through the locked writers all the same.)
extern const QString kIkkatuLockWarning;
// The items of CBwebdatahani.
QStringList WebDataRangeItems();

struct TodayTexts {
  QString slash;    // 2016/8/5
  QString compact;  // 201685
};
TodayTexts MakeTodayDateTexts(const QDate& today);

// -1 when \LXBASEGYO\LXI\school.txt is missing, else 0.
int ReadIkkatuSchoolSettings(IkkatuSettings& s);
// 0 read; -1 \LXBASEGYO\LXI\lsysenv.txt missing; -2 the number format is incomplete; -3 custom mode
// without a custom number. `message` gets the text the window shows for -2 and -3.
int ReadIkkatuSystemSettings(IkkatuSettings& s, QString* message);

// Sets form.Ezprice from the price fields and remembers the rounding choices read (for the holding text).
void ComputeZeikomiPrice(CorrectionEditor& editor);

}  // namespace lx::correction
