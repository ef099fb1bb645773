#pragma once
// lx4opacauto (program code 509): bulk registration from a comma-separated text file. Each line gives a
// registration number and an ISBN (minimum-data mode) or mapped columns (mapping mode); what a line lacks is
// looked up in the national library's OPAC and at a bookseller (weblookup/ImportLookup.h), and every line
// becomes a new material through the import's writer (importing/ImportRun.h: a place reserved under its
// lock, records, entry and place slot written by the store with their rollback, the national bibliography
// number filed), its index words written once per run under their locks, the control record raised once.
//
// Work log: lines "<registration number>::<message>", every line of every run since the program started,
// rewritten whole into C:\LX4TMP\OPAC_ERR.log (CP932, CR LF) after each line.
// Column mapping file C:\LX4LENV\csvtextkm.csv: "<item>,<item text>,<row>" per assigned row.
// Operation log: program code 509, event 509001 only, by the program's own log mode (logenv.txt lines of two
// fields "x,1" mode 1 (important lines only) or "x,2" mode 2 (every line); the line "509,<name>,<a>,<b>"
// gives the column flags <b><a>, characters 3..9 for time, code, message, event, detail, computer, user).
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"
#include "store/collection/CollectionLayout.h"
#include "store/registration/CounterKobetu.h"

namespace lx::opacauto {

inline constexpr int kProgramCode = 509;
inline const QString kCaption = QStringLiteral("LXBASE V4・資料登録");
inline const QString kWorkLogPath = QStringLiteral("C:\\LX4TMP\\OPAC_ERR.log");
inline const QString kColumnMappingPath = QStringLiteral("C:\\LX4LENV\\csvtextkm.csv");
inline const QString kDigitsMissingMessage =
    QStringLiteral("蔵書登録番号の桁数設定が取得できません！\n最初に｛システム設定｝を行って下さい。");

frame::ProgramInfo OpacautoProgramInfo();

// The record fields of the main window (basic fields, the lookup memos and the hidden holding labels).
struct OpacautoFields {
  QString Lznum;
  QString EbookN, EbookY, Ebook2N, Ebook2Y, EsrN, Egensyo, EsrY, EwriterN, EwriterY, Ewriter2N, Ewriter2Y,
      EkenmeiN, EkenmeiY, Ehanb, EpubN, EpubYO, EpubY, Epage, Esize, Eisbn, Ejan, Mtyuuki, Mnaiyou, Msyuuroku,
      Mtyosya, Ebunrui, Eteika, Ezenkoku, EsyosiID;
  QString Lbunrui2, Lmise, Lwari, Lszei, Lwsiki, Lzsiki, Lkprice, Lzprice, Lsyubetu, Lhimoku, Lukey, Lbetu,
      Lkyouka, Lsiryou, Ltana, Lgenbo, Ltuika, Ltosyo, Lkinka, Lsyozou, Lhukuref, Lhukuhon;
};

// The 45 record items of the mapping list ("０１：登録番号" ...).
QStringList RecordItemTexts();

// ColumnMapping: the item (1..45, 0 none) of each of the 50 positions and the key positions.
struct ColumnMapping {
  std::array<int, 50> items{};
  int registration = 0, isbn = 0, jan = 0, title = 0;
};
ColumnMapping BuildColumnMapping(const std::array<int, 50>& rowItems);
// The mapping file: one line per assigned row, for the rows above `shownRows` (the first row the sample line
// left without a field ends the saved rows). 0 saved / loaded; -1 not written / missing.
int SaveColumnMapping(const std::array<int, 50>& rowItems, int shownRows = 50);
int LoadColumnMapping(std::array<int, 50>& rowItems);

// Data-source rules: OPAC rule 0 "すべてOPACからデータ取得", 1 text first then OPAC, 2 OPAC only for lines without
// a title, 3 no lookup; per-library rule 0 "全て一括設定", 1 defaults where the line has none, 2 the line's
// values only, 3 "個別館データは登録しない".
struct OpacautoRules {
  int opac = 0;
  int kobetu = 1;
  bool noOverwrite = true;  // CBuwagaki "既登録データは上書きしない"
  QString level = QStringLiteral("20");
};

void FillFieldsFromLine(const ColumnMapping& map, const QStringList& cells, const OpacautoRules& rules,
                        OpacautoFields& f);
// The per-library defaults into the fields: every value (rule 0) or only the empty ones (rule 1).
void ApplyKobetuDefaults(const OpacautoFields& defaults, bool onlyEmpty, OpacautoFields& f);

// The book symbol from an author text (its reading, else the author): the two characters after the first "/";
// empty when there is none.
QString SetTosyoFromWriter(const QString& writerReading, const QString& writer);

// The per-library defaults file \LXBASEGYO\LXI\個別館2.csv ("$<key>,<value>", keys $b $c $d $w $E $u $G $R $r $f $O
// $X $e $M $Y $y $q $F $Z $B $o $x), shared through store/registration/KobetuDefaultsFile.h. Load: 0, -1 missing;
// *classFixed is set when the file gives a per-library class. Save: the 22 lines under the file's lock, only
// these tags rewritten; 0 written ("個別館２ファイルを更新しました。"), else "設定を更新できませんでした！".
int LoadKobetu2Defaults(OpacautoFields& defaults, bool* classFixed = nullptr);
int SaveKobetu2Defaults(frame::Session& session, const OpacautoFields& defaults);
// The settings summary of Lsettei.
QString CurrentSettingsText(int opacRule, int kobetuRule, int holdingsRule);

// The code tables of the per-library page (\LXBASEGYO\LXI, read by the owner's rule: field 0 the code, field 1
// the name): each box gets its default first item ("0:書店未設定", "0:種別未設定", "0:費目未設定", "0:別置未設定",
// "0:書棚未設定", "0:教科未設定", "0:資料未設定"), then "<code>:<name>" per line. The bookshop table also keeps,
// per item (0 for the default item), the discount rate and the discount and tax rounding codes.
// Each: 0 read, -1 the file is missing, -2 it has no line (the box then holds only its default item).
int LoadBookshopTableForImport(store::KobetuLists& tables);
// Table numbers as the code-table editor lx4kobetuenv numbers them: 2 acceptance kinds, 3 expense items,
// 4 separate shelving, 5 shelves, 6 subjects, 8 material kinds; -1 for any other number.
int LoadCodeTableForImport(int table, store::KobetuLists& tables);
// All seven, in the order of the window's start: bookshops, acceptance kinds, expense items, separate
// shelving, shelves, subjects, material kinds.
void LoadCodeTablesForImport(store::KobetuLists& tables);
// The items of one table's box (1 bookshops … 8 material kinds); null for another number.
const QStringList* CodeTableItems(const store::KobetuLists& tables, int table);
// A bookshop picked by its item index: rate, discount rounding, tax rounding (0, 0, 0 for the default item
// or an index outside the table).
std::array<int, 3> BookshopValuesForImport(const store::KobetuLists& tables, int index);
// The program that edits code table `table` (started with its number and waited for).
inline const QString kCodeTableEditor = QStringLiteral("lx4kobetuenv");

// The record texts (without terminator) and the provisional flag.
struct BuiltTexts {
  QString basic, holding;
  int listPrice = 0, classHundred = 10, provisional = 0;
  // The prices cannot be worked out (a rate outside 0..100, a price past the int range): nothing is written.
  bool refused = false;
};
BuiltTexts BuildRecordTexts(OpacautoFields& f, bool perLibraryClassFixed = false, int shopDiscountRounding = 0,
                            int shopTaxRounding = 0);

// The older system settings \LXBASEGYO\LXI\lsysenv.csv: type 4 gives the school part's length S (field 2)
// and the serial part's length N (field 3 + 5), read up to the first empty field; type 6 the holdings-only
// switch (field 2 "1" off, anything else on; the last line counts).
inline const QString kOldSystemSettingsPath = QStringLiteral("\\LXBASEGYO\\LXI\\lsysenv.csv");
struct NumberDigits {
  int school = 0, serial = 0;
  bool holdingsOnly = false;  // the run writes holding records only (Lsyozouflag "※所蔵を記録")
  bool fileFound = false;     // a settings file was read (a missing digit setting is then reported)
};
// 0 the digit settings were found; -2 not (or no file). Without lsysenv.csv the digits come from the system
// settings' type-4 line, so a school that never had the older file can still register.
int ReadNumberDigitSettings(NumberDigits& digits);
int ParseRegistrationNumberText(const QString& text, const NumberDigits& digits);

// The program's own log mode.
void ReadOpacautoLogSettings(frame::Session& session);

// The program: its session, settings and the work log.
struct COpacauto {
  frame::Session session;
  NumberDigits digits;
  int digitsStatus = -2;
  store::EbaseRecord ebase;
  QStringList workLog;  // CBlogs
  void AddWorkLogLine(const QString& number, const QString& message);
};

// What the web lookups do for a line (the real clients, or a test's); results as weblookup::ImportLookup.
struct OpacautoLookups {
  std::function<int(const QString& isbn, OpacautoFields&)> opac;
  std::function<int(const QString& isbn, OpacautoFields&)> bookseller;
};

struct OpacautoRun {
  bool minimumData = false;
  bool mappingMode = false;
  ColumnMapping mapping;
  OpacautoRules rules;
  OpacautoFields defaults;
  bool classFixed = false;  // the defaults file gave a per-library class (the basic class is then not copied)
  int webKind = 0;          // school settings code 11: above 0, each registered book queues its holdings line
  // The rounding codes of the bookshop last picked in CBmise, for a line that gives none (0 before a pick).
  int shopDiscountRounding = 0, shopTaxRounding = 0;
  OpacautoFields lastFields;  // the record fields of the last line handled (the basic-record pages show them)
  int registered = 0, errors = 0;
  bool interrupted = false, aborted = false;
  QStringList syozouLines;  // LBsyozou
};

// After a run: the list file and the service's upload page (opened through `open`). 0 opened; -1 no group
// (message kNoGroupMessage); -2 the list file not written ("転送するデータはありません！"). `shownAddress` gets
// the address with the web ID masked (Lsendurl).
inline const QString kNoGroupMessage = QStringLiteral(
    "学校グループ名が設定されていません！\n｛学校設定｝メニュー、「Web設定」で、\nグループ名を設定して下さい。");
int UploadWebHoldingsList(const frame::SchoolValues& school, const QStringList& lines, QString& shownAddress,
                          const std::function<void(const QString&)>& open);

// The work-log message of a line whose material another terminal has open (lock mode 3: the run registers
// each line under the material's record-edit lock "ZN<number>", as a registration window holds it); the
// argument is that terminal's number. The line is left, not counted as an error.
inline const QString kEditedElsewhereText = QStringLiteral("他の端末で編集中！//端末%1");

// BokClick's run over lines[startIndex] .. lines[endNumber - 1]. Shows progress through `shown`.
void RunBulkRegistration(COpacauto& program, const QStringList& lines, int startIndex, int endNumber,
                         OpacautoRun& run, const OpacautoLookups& lookups,
                         const std::function<void()>& shown = {});

}  // namespace lx::opacauto
