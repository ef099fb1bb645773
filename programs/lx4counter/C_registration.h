#pragma once
// The registration of unregistered books at the counter: the panel Popac opens for a scanned material
// number that has no record place; a JAN or ISBN is looked up on the web, the basic and holding record texts
// are built from the result and the per-library defaults, the store registers them (with its rollback:
// store/registration/TextRegistration.h), and the book goes on to the page, on the lending page into the
// pending batch. The window (RegistrationPanel.h) shows what these routines leave.
#include <QString>
#include <QStringList>

#include <functional>

#include "store/registration/CounterKobetu.h"
#include "circulation/DeskRegistration.h"
#include "weblookup/WebSyosiResult.h"

namespace lx::counter {

// The per-library defaults and code lists both counters share (store/registration/CounterKobetu.h).
using store::ChooseShop;
using store::ClearKobetuValues;
using store::KobetuBox;
using store::KobetuDefaultLines;
using store::KobetuLists;
using store::KobetuValues;
using store::LeadingInt;
using store::LoadAllKobetuLists;
using store::LoadKobetuDefaults;
using store::LoadKobetuList;
using store::LoadKobetuListOfTable;
using store::SaveKobetuDefaults;
using store::SchoolYearOfDate;
using store::TodaySlashText;
using store::kDiscountFormulas;
using store::kKobetuNotSavedText;
using store::kLoanStates;
using store::kTaxFormulas;
using store::kWebPublications;

struct CCounter;
struct PageAction;

// The registration itself is the circulation core's (circulation/DeskRegistration.h).
using circulation::BuildBsyosiText;
using circulation::BuildLsyosiText;
using circulation::ClassDigitOf;
using circulation::CounterRegistration;
using circulation::RecordValue;
using circulation::RegistrationAsker;
using circulation::ReleaseRegistrationPlace;
using circulation::kCannotLendUnregisteredText;
using circulation::kDiscardedItemText;
using circulation::kEditLockedCaption;
using circulation::kEditLockedQuestion;
using circulation::kEditLockedText;
using circulation::kEmptyRecordNote;
using circulation::kEmptyRecordTitle;
using circulation::kEntryNotWrittenText;
using circulation::kNewOnReservationText;
using circulation::kNewOnReturnText;
using circulation::kNoFreePlaceText;
using circulation::kNotRegisteredLendText;
using circulation::kNothingFoundCaption;
using circulation::kNothingFoundQuestion;
using circulation::kNumberTakenText;
using circulation::kRecordNotWrittenText;

// The page found a scanned number without record place while both switches are on: reserve a free place
// and open the panel. False (with a message) when the number is a discarded one or no place is free.
bool OpenRegistrationPanel(CCounter& program, PageAction& action);
// Enter in Eisbn.
PageAction EisbnEnter(CCounter& program, const QString& code, const RegistrationAsker& asker);
// "検索中止": registration with an empty record.
PageAction BisbncanClick(CCounter& program);
// "登録中止": the panel closes, the place is given back.
PageAction BsyosicanClick(CCounter& program);

}  // namespace lx::counter
