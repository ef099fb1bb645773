#pragma once
// The ordering program lx4hat (program code 302): its process-wide values and the start-up readers that
// fill them (today, the school label, the three choice lists of the code tables, the order settings). The
// order book itself is the order files' store (store/orders); the window draws its list from `book`.
#include <QString>
#include <QStringList>

#include "DuplicateCheck.h"
#include "HatSettings.h"
#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "platform/Http.h"
#include "weblookup/WebLookup.h"
#include "store/orders/OrderFiles.h"

class QDate;

namespace lx::hat {

inline const QString kHatCaption = QStringLiteral("LXBASEV4・発注帳簿管理");
// The window-state files: main window, order sheet dialog, statistics dialog, duplicate dialog, and a fifth
// that only the reset deletes.
inline const QStringList kHatWindowStates{QStringLiteral("lxz_hat_1"), QStringLiteral("lxz_hat_2"),
                                          QStringLiteral("lxz_hat_3"), QStringLiteral("lxz_hat_4"),
                                          QStringLiteral("lxz_hat_5")};
inline const QString kWebKensakuHandoffPath = QStringLiteral("C:\\LX4TMP\\webkensaku1.txt");
// The longest ISBN a column shows (a hyphenated ISBN-13, as a lookup takes it from the page).
inline const QString kLongestIsbn = QStringLiteral("978-4-85325-901-3");
inline const QString kLockRefusedText = QStringLiteral("排他抑制の為に更新できません！");

const frame::ProgramInfo& HatProgramInfo();

// The web book search starts the order book with one argument beginning with "w" and waits for it; every
// other command line ("z" from holdings registration included) is a normal start.
bool IsWebStart(const QStringList& arguments);

// An event line of this program (code 302<serial>).
void HatLog(frame::Session& session, int kind, int serial, const QString& message, const QString& detail);

// Today in the two forms the order book uses.
struct HatToday {
  QString digits;   // yyyymmdd
  QString slashed;  // yyyy/mm/dd
};
HatToday SetToday(const QDate& date);

// The school label "<number>：<name>" from school.txt (codes 0 and 1, a later line of a code winning).
// 0 read; -1 the file is missing (the label is left as it was).
int ReadSchoolLabel(QString& label);

// A choice-list entry: the code as three digits, ":" and the name (7 and "図書費" give "007:図書費").
QString CodeEntry(int code, const QString& name);
// The code of an entry (or any cell): the value of its leading digits, 0 when it has none.
int LeadingNumber(const QString& text);

// The three choice lists. Each starts with its fixed first entry, then one entry per line of the table with
// enough fields, in file order. 0 read; -1 the table is missing; -2 it holds no line.
int LoadHimokuList(QStringList& list);  // HIMOKU.csv, "000:費目未設定", lines of 2 fields or more
int LoadSiryouList(QStringList& list);  // SIRYOU.csv, "000:種別未設定", lines of 2 fields or more
int LoadMiseList(QStringList& list);    // MISE.csv, "000:書店未設定", lines of 5 fields or more

// The class names of the classification statistics: the heading, "0:総記" .. "9:文学", "分類未定".
const QStringList& ClassNames();

// The book the catalogue lookup found, before it is put into the entry fields.
struct LookedUpBook {
  QString title, author, publisher, year, series, isbn, price, bunrui, zenkoku, syosiId;
};

// The program's state, owned by main() and handed to the forms.
class CHat {
 public:
  CHat() { session.programCode = 302; }
  frame::Session session;
  HatToday today;
  QString schoolLabel = QStringLiteral("学校名");
  QStringList himokuList, siryouList, miseList;
  OrderSettings settings;
  store::OrderBook book;
  int nextOrderNumber = 1;
  bool changed = false;  // OrderTableChanged
  bool webStart = false;
  bool rememberWindows = false;  // the one remember flag of the main window and its dialogs
  QString startFolder;
  LookedUpBook lookedUp;
  DuplicateWords words;      // the word lists of the duplicate check, read at start
  DuplicateLists duplicates;  // what the duplicate dialog shows
  platform::HttpSession http;
  weblookup::WebLookupSettings web = weblookup::WebLookupSettings::FromEnvironment();

  // The spreadsheet kind: 1 the OpenDocument workbooks.
  int spreadsheetKind() const { return session.spreadsheet == 1 ? 1 : 0; }
  // Loads the order files (LoadOrderData and ApplyOrderDates) and sets the next number. The load's result.
  int LoadOrders();
};

}  // namespace lx::hat
