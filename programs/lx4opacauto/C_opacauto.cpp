/*
 * Registers books in bulk from comma-separated lines, each giving a registration number, an ISBN
 * and perhaps more columns. RunBulkRegistration drives the path: FillFieldsFromLine, the defaults
 * and the lookups fill an OpacautoFields, BuildRecordTexts turns it into the basic and holding
 * texts with the prices, and the importing functions write them. The loaders of defaults, code
 * tables, column mapping and number digits prepare what the run reads, so they have to come before
 * it. The rules for the catalogue data and the per-library data decide at several steps which
 * source wins. Program-wide state is the digits, the control record in ebase and the work log;
 * counters and the last fields stay in OpacautoRun.
 */
#include "C_opacauto.h"

#include "circulation/ScanCode.h"
#include "frame/HaitaLock.h"
#include "frame/OpLog.h"
#include "frame/SystemSettings.h"
#include "importing/ImportRecordBuilder.h"
#include "importing/ImportRun.h"
#include "index/IndexFileBatch.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "store/collection/ControlRecord.h"
#include "store/collection/EntrySlots.h"
#include "store/collection/MaterialNumber.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/registration/CounterKobetu.h"
#include "store/registration/KobetuDefaultsFile.h"
#include "weblookup/WebHoldingsUpload.h"

namespace lx::opacauto {
namespace {

int Int(const QString& t) { return platform::FieldInt(t); }

// A line's material, at lock mode 3, under its record-edit lock "ZN<number>", as a registration window holds
// the material it has open; released when the line is done.
class LineEditLock {
 public:
  // Below the full lock mode nothing is locked and held() is still true, so such a session goes on
  // without a lock. At full mode only a result of 1 counts as taken.
  LineEditLock(frame::Session& session, int number) : session_(session), number_(number) {
    if (session.lockMode < frame::kLockFull) return;
    taken_ = frame::LockZnRecord(session, number, session.terminalNumber, 1) == 1;
  }
  // Only a lock this object took is released; otherwise a line that found the material locked
  // would free the other terminal's lock on leaving.
  ~LineEditLock() {
    if (taken_) frame::LockZnRecord(session_, number_, session_.terminalNumber, 9);
  }
  LineEditLock(const LineEditLock&) = delete;
  LineEditLock& operator=(const LineEditLock&) = delete;
  bool held() const { return taken_ || session_.lockMode < frame::kLockFull; }
  // The terminal that holds the lock (its lock file's first line).
  QString holder() const {
    // The result of the load is not needed: with no line read, the name shown is "?".
    QStringList lines;
    platform::LoadTextLines(frame::HaitaLockPath(QStringLiteral("ZN") + QString::number(number_)), lines);
    return lines.value(0, QStringLiteral("?"));
  }

 private:
  frame::Session& session_;
  int number_;
  bool taken_ = false;
};

// Which of the store's three cleaners Add uses: free text, codes and numbers, or an item of a code
// list.
enum Clean { kText, kCode, kItem };

// Appends one tagged field, so tag T1 with value "abc" adds ",$T1abc". The value is tested before
// and after cleaning, so one that cleans away to nothing leaves no bare tag in the record.
void Add(QString& text, QStringView tag, const QString& value, Clean clean = kText) {
  if (value.isEmpty()) return;
  const QString v = clean == kText   ? store::CleanTextValue(value)
                    : clean == kCode ? store::CleanCodeValue(value)
                                     : store::CleanListItem(value);
  if (v.isEmpty()) return;
  text += QStringLiteral(",$");
  text += tag;
  text += v;
}

// The record field of a mapped item: its first field and, for 2, 3, 7, 8 and 25, the field a second value
// goes to.
QString* ItemField(OpacautoFields& f, int item, QString** second) {
  *second = nullptr;
  // The case numbers are the 1-based item numbers of RecordItemTexts and of the saved column
  // mapping, so the three have to change together.
  switch (item) {
    case 1: return &f.Lznum;
    case 2: *second = &f.Ebook2N; return &f.EbookN;
    case 3: *second = &f.Ebook2Y; return &f.EbookY;
    case 4: return &f.EsrN;
    case 5: return &f.EsrY;
    case 6: return &f.Egensyo;
    case 7: *second = &f.Ewriter2N; return &f.EwriterN;
    case 8: *second = &f.Ewriter2Y; return &f.EwriterY;
    case 9: return &f.EpubN;
    case 10: return &f.EpubYO;
    case 11: return &f.Ehanb;
    case 12: return &f.EkenmeiN;
    case 13: return &f.EkenmeiY;
    case 14: return &f.Msyuuroku;
    case 15: return &f.Mnaiyou;
    case 16: return &f.Mtyosya;
    case 17: return &f.Mtyuuki;
    case 18: return &f.EpubY;
    case 19: return &f.Epage;
    case 20: return &f.Esize;
    case 21: return &f.Eisbn;
    case 22: return &f.Ejan;
    case 23: return &f.Ezenkoku;
    case 24: return &f.EsyosiID;
    case 25: *second = &f.Lbunrui2; return &f.Ebunrui;
    case 26: return &f.Eteika;
    case 27: return &f.Lkprice;
    case 28: return &f.Lzprice;
    case 29: return &f.Lwari;
    case 30: return &f.Lszei;
    case 31: return &f.Lukey;
    case 32: return &f.Lmise;
    case 33: return &f.Lhimoku;
    case 34: return &f.Lsyubetu;
    case 35: return &f.Lsiryou;
    case 36: return &f.Ltana;
    case 37: return &f.Lkyouka;
    case 38: return &f.Lbetu;
    case 39: return &f.Lgenbo;
    case 40: return &f.Lkinka;
    case 41: return &f.Lhukuref;
    case 42: return &f.Lhukuhon;
    case 43: return &f.Ltosyo;
    case 44: return &f.Ltuika;
    case 45: return &f.Lsyozou;
    default: return nullptr;
  }
}

// The members ApplyKobetuDefaults copies. Lkprice and Lzprice have keys in kDefaultKeys but are
// not in this list; BuildRecordTexts works both out for the line.
QList<QString OpacautoFields::*> PerLibraryMembers() {
  return {&OpacautoFields::Lbunrui2, &OpacautoFields::Lmise,    &OpacautoFields::Lwari,   &OpacautoFields::Lszei,
          &OpacautoFields::Lwsiki,   &OpacautoFields::Lzsiki,   &OpacautoFields::Lsyubetu, &OpacautoFields::Lhimoku,
          &OpacautoFields::Lukey,    &OpacautoFields::Lbetu,    &OpacautoFields::Lkyouka, &OpacautoFields::Lsiryou,
          &OpacautoFields::Ltana,    &OpacautoFields::Lgenbo,   &OpacautoFields::Ltuika,  &OpacautoFields::Ltosyo,
          &OpacautoFields::Lkinka};
}

// Ties the letter after "$" in a line of the defaults file to the field it fills.
struct DefaultKey {
  char16_t key;
  QString OpacautoFields::*field;
};
// The letters are the tags BuildRecordTexts uses in the holding text, and case counts: "b" is
// Lbunrui2 while "B" is Lbetu. The order here is the order in which SaveKobetu2Defaults writes its
// lines.
const DefaultKey kDefaultKeys[] = {
    {u'b', &OpacautoFields::Lbunrui2}, {u'c', &OpacautoFields::Lkprice},  {u'd', &OpacautoFields::Lzprice},
    {u'w', &OpacautoFields::Lwari},    {u'E', &OpacautoFields::Lszei},    {u'u', &OpacautoFields::Lukey},
    {u'G', &OpacautoFields::Lgenbo},   {u'R', &OpacautoFields::Lhukuref}, {u'r', &OpacautoFields::Lhukuhon},
    {u'f', &OpacautoFields::Ltosyo},   {u'O', &OpacautoFields::Ltuika},   {u'X', &OpacautoFields::Lwsiki},
    {u'e', &OpacautoFields::Lzsiki},   {u'M', &OpacautoFields::Lmise},    {u'Y', &OpacautoFields::Lhimoku},
    {u'y', &OpacautoFields::Lsyubetu}, {u'q', &OpacautoFields::Lsiryou},  {u'F', &OpacautoFields::Ltana},
    {u'Z', &OpacautoFields::Lkyouka},  {u'B', &OpacautoFields::Lbetu},    {u'o', &OpacautoFields::Lkinka},
    {u'x', &OpacautoFields::Lsyozou},
};

}  // namespace

// Takes the two characters after the first slash, so "A/BCD" gives "BC" and text without a slash
// gives an empty string. The writer itself is used only when the reading is empty; a reading
// without a slash does not fall back on it.
QString SetTosyoFromWriter(const QString& writerReading, const QString& writer) {
  const QString t = writerReading.isEmpty() ? writer : writerReading;
  const qsizetype slash = t.indexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : t.mid(slash + 1, 2);
}

// Reads lines of the form "$b,value", where the second character of the first field is the key.
// Lines with another field count and unknown keys are passed over, and fields the file does not
// name keep their value. Returns -1 when the file cannot be read.
int LoadKobetu2Defaults(OpacautoFields& defaults, bool* classFixed) {
  QStringList lines;
  if (store::ReadKobetuDefaults(2, lines) != 0) return -1;
  for (const QString& l : lines) {
    const QStringList f = platform::SplitCommaText(l);
    if (f.size() != 2 || f[0].size() < 2) continue;
    for (const DefaultKey& k : kDefaultKeys)
      if (f[0].at(1).unicode() == k.key) {
        defaults.*(k.field) = f[1];
        // The flag is raised by a class default that is not empty and is never lowered here, so
        // the caller has to start it at false.
        if (k.key == u'b' && !f[1].isEmpty() && classFixed) *classFixed = true;
      }
  }
  return 0;
}

// Writes one line per key, those with empty values included. Returns 0 or -1.
int SaveKobetu2Defaults(frame::Session& session, const OpacautoFields& defaults) {
  QStringList lines;
  for (const DefaultKey& k : kDefaultKeys)
    lines.append(QStringLiteral("$") + QChar(k.key) + QLatin1Char(',') + defaults.*(k.field));
  return store::RewriteKobetuDefaults(session, 2, lines) == 0 ? 0 : -1;
}

// The bookshop table is loaded apart from the others because it also fills shopNumbers, the three
// numbers per shop that BookshopValuesForImport hands out.
int LoadBookshopTableForImport(store::KobetuLists& tables) {
  return store::LoadKobetuList(QStringLiteral("MISE.csv"), QStringLiteral("0:書店未設定"), 5, tables.mise,
                               &tables.shopNumbers);
}

// Loads one table by its number. The bookshops (1) and numbers not in the list give -1 and change
// nothing.
int LoadCodeTableForImport(int table, store::KobetuLists& t) {
  struct Table {
    int number;
    const char* file;
    const char16_t* first;
    QStringList store::KobetuLists::*items;
  };
  static const Table kTables[] = {
      {2, "SYUBETU.csv", u"0:種別未設定", &store::KobetuLists::syubetu},
      {3, "HIMOKU.csv", u"0:費目未設定", &store::KobetuLists::himoku},
      {4, "BETU.csv", u"0:別置未設定", &store::KobetuLists::betu},
      {5, "TANA.csv", u"0:書棚未設定", &store::KobetuLists::tana},
      {6, "KYOUKA.csv", u"0:教科未設定", &store::KobetuLists::kyouka},
      {8, "SIRYOU.csv", u"0:資料未設定", &store::KobetuLists::siryou},
  };
  for (const Table& e : kTables)
    if (e.number == table)
      return store::LoadKobetuList(QString::fromLatin1(e.file), QString::fromUtf16(e.first), 2, t.*(e.items));
  return -1;
}

// The single results are not looked at, so a table that fails to load does not keep the later ones
// from loading.
void LoadCodeTablesForImport(store::KobetuLists& tables) {
  LoadBookshopTableForImport(tables);
  for (int table : {2, 3, 4, 5, 6, 8}) LoadCodeTableForImport(table, tables);
}

// The pointer refers into t and is good only while t lives. Numbers without a table, such as 7,
// give null, which the caller has to test for.
const QStringList* CodeTableItems(const store::KobetuLists& t, int table) {
  switch (table) {
    case 1: return &t.mise;
    case 2: return &t.syubetu;
    case 3: return &t.himoku;
    case 4: return &t.betu;
    case 5: return &t.tana;
    case 6: return &t.kyouka;
    case 8: return &t.siryou;
    default: return nullptr;
  }
}

// The index is the shop's position in the loaded table. One outside it, such as -1 for no choice,
// gives three zeros.
std::array<int, 3> BookshopValuesForImport(const store::KobetuLists& tables, int index) {
  if (index < 0 || index >= tables.shopNumbers.size()) return {0, 0, 0};
  return tables.shopNumbers.at(index);
}

// The texts are indexed by rule number, in the meaning RunBulkRegistration gives the numbers. A
// rule outside 0 to 3 drops its part of the sentence and does not read past the array.
QString CurrentSettingsText(int opacRule, int kobetuRule, int holdingsRule) {
  static const char16_t* opac[] = {u"全てOPAC使用／", u"OPACに無い場合はテキストから／", u"テキストに無い場合はOPACから／",
                                   u"OPACデータが使用しない／"};
  static const char16_t* kobetu[] = {u"個別館は全て一括／", u"テキストに無い場合は一括設定／", u"個別館は全てテキストから／",
                                     u"個別館は登録しない／"};
  static const char16_t* holdings[] = {u"所蔵登録しない", u"全てテキストの設定に従う", u"テキストに無い場合は一括設定",
                                       u"全て一括設定"};
  QString t = QStringLiteral("現在の設定：");
  if (opacRule >= 0 && opacRule <= 3) t += QString::fromUtf16(opac[opacRule]);
  if (kobetuRule >= 0 && kobetuRule <= 3) t += QString::fromUtf16(kobetu[kobetuRule]);
  if (holdingsRule >= 0 && holdingsRule <= 3) t += QString::fromUtf16(holdings[holdingsRule]);
  return t;
}

frame::ProgramInfo OpacautoProgramInfo() {
  frame::ProgramInfo info;
  info.code = kProgramCode;
  info.fileName = QStringLiteral("lx4opacauto");
  info.caption = kCaption;
  info.buildText = "Bld.050 2011/03/19";
  info.tanmatuReader = frame::TanmatuReader::None;
  info.readsSchoolSettings = true;
  info.checksBuildAtStart = false;
  return info;
}

// The text at position i belongs to item i + 1. SaveColumnMapping relies on this when it looks a
// text up by item number.
QStringList RecordItemTexts() {
  static const char16_t* names[] = {
      u"登録番号", u"タイトル", u"タイトルヨミ", u"シリーズ", u"シリーズヨミ", u"原書名", u"著者", u"著者ヨミ", u"出版者",
      u"出版者ヨミ", u"版別", u"件名", u"件名ヨミ", u"収録作品", u"内容詳細", u"著者詳細", u"注記", u"出版年", u"ページ",
      u"サイズ", u"ISBN（JAN)", u"JAN", u"全国書誌番号", u"書誌番号", u"分類番号", u"定価", u"購入価格", u"税込み価格",
      u"割引率", u"消費税", u"受入年月日", u"購入書店名", u"費目名", u"受入種別名", u"資料種別名", u"書棚名", u"教科名",
      u"別置名", u"原簿番号", u"禁帯可貸", u"複本グループ番号", u"複本番号", u"図書記号", u"追加データ", u"Web所蔵コード"};
  QStringList out;
  for (int i = 0; i < 45; ++i) {
    QString number = QString::number(i + 1).rightJustified(2, QLatin1Char('0'));
    // Moves each digit to its full-width form, so item 7 reads "０７：著者".
    for (QChar& c : number) c = QChar(c.unicode() - u'0' + 0xFF10);
    out.append(number + QStringLiteral("：") + QString::fromUtf16(names[i]));
  }
  return out;
}

// The index of rowItems is the column in the line and the value is the item put there, 0 or less
// meaning none. If the registration number, ISBN or JAN is given twice, the last column counts.
ColumnMapping BuildColumnMapping(const std::array<int, 50>& rowItems) {
  ColumnMapping m;
  bool titleAfterZero = false;
  for (int r = 0; r < 50; ++r) {
    const int item = rowItems[r];
    if (item <= 0) continue;
    m.items[r] = item;
    if (item == 1) m.registration = r;
    if (item == 21) m.isbn = r;
    if (item == 22) m.jan = r;
    // The first title column past column 0 is kept; a later one holds the second title, which
    // FillFieldsFromLine puts in Ebook2N, and must not move m.title.
    if (item == 2 && r > 0 && !titleAfterZero) {
      m.title = r;
      titleAfterZero = true;
    }
  }
  // Column 0 stands for no ISBN column, so the JAN column takes its place. With the JAN in column
  // 3 and isbn left at 0, the lookups are given column 3.
  if (m.isbn == 0) m.isbn = m.jan;
  return m;
}

// Writes item, text and column for each assigned row, so item 2 in row 3 becomes "2,０２：タイトル,3".
// The column is written out because unassigned rows get no line, and their gaps would otherwise be
// lost on loading.
int SaveColumnMapping(const std::array<int, 50>& rowItems, int shownRows) {
  const QStringList texts = RecordItemTexts();
  QStringList lines;
  for (int r = 0; r < std::min(shownRows, 50); ++r)
    if (rowItems[r] >= 1 && rowItems[r] <= 45)
      lines.append(QStringLiteral("%1,%2,%3").arg(rowItems[r]).arg(texts[rowItems[r] - 1]).arg(r));
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4LENV")));
  return platform::SaveTextLines(kColumnMappingPath, lines) == 0 ? 0 : -1;
}

// Sets only the rows the file names, so the caller should clear rowItems first if old assignments
// must not remain. The item text in the second field is not used.
int LoadColumnMapping(std::array<int, 50>& rowItems) {
  QStringList lines;
  if (platform::LoadTextLines(kColumnMappingPath, lines) != 0) return -1;
  int row = 0;
  for (const QString& l : lines) {
    const QStringList f = platform::SplitCommaText(l);
    if (f.isEmpty()) continue;
    if (f.size() > 2 && !f[2].isEmpty()) row = Int(f[2]);
    // Rows outside the array are dropped. The item is stored unchecked; FillFieldsFromLine later
    // passes over values outside 1 to 45.
    if (row >= 0 && row < 50) rowItems[row] = Int(f[0]);
  }
  return 0;
}

// Puts the cells of one line into the fields their columns are mapped to, except those the rules
// take from elsewhere. Columns past the mapping or the end of the line are ignored.
void FillFieldsFromLine(const ColumnMapping& map, const QStringList& cells, const OpacautoRules& rules,
                        OpacautoFields& f) {
  for (int p = 0; p < 50 && p < cells.size(); ++p) {
    const int b = map.items[p];
    const QString& t = cells[p];
    if (b < 1 || b > 45) continue;
    // Items 2 to 26 describe the book. Under rule 0 they come from the catalogue alone, so the
    // line's cells must not fill them first.
    if (b >= 2 && b <= 26 && rules.opac == 0) continue;
    // Items above 26 belong to the library's own record. Rule 0 takes them from the defaults and
    // rule 3 does not register them, so the cells are ignored for both.
    if (b > 26 && (rules.kobetu == 0 || rules.kobetu == 3)) continue;
    QString* second = nullptr;
    // The item lies in 1 to 45 here, so ItemField returns a field and the pointer can be used
    // without a test.
    QString* field = ItemField(f, b, &second);
    // Subject headings and their readings gather over several columns: "A" and "B" give "A／B" as
    // headings and "AB" as readings. For the items with a second field, a value after the first
    // goes there; a repeat of any other item replaces the earlier value.
    if (b == 12 || b == 13) {
      if (field->isEmpty()) *field = t;
      else *field += (b == 12 ? QStringLiteral("／") : QString()) + t;
    } else if (second && !field->isEmpty()) {
      *second = t;
    } else {
      *field = t;
    }
  }
}

// With onlyEmpty false each listed field is overwritten, by an empty default too, so that call
// belongs before the line's own values are filled in. With onlyEmpty true it belongs after them,
// so that the cells win.
void ApplyKobetuDefaults(const OpacautoFields& defaults, bool onlyEmpty, OpacautoFields& f) {
  for (auto member : PerLibraryMembers())
    if (!onlyEmpty || (f.*member).isEmpty()) f.*member = defaults.*member;
}

// Builds both record texts without the closing ",$$" and works out the prices. It also changes f:
// Lbunrui2, Lkprice and Lzprice come back as written to the holding text. On refusal it returns
// early with an unfinished holding text, so the caller has to test refused before using it.
BuiltTexts BuildRecordTexts(OpacautoFields& f, bool perLibraryClassFixed, int shopDiscountRounding, int shopTaxRounding) {
  BuiltTexts b;
  QString& t = b.basic;
  Add(t, u"T1", f.EbookN);
  Add(t, u"t1", f.EbookY);
  Add(t, u"T2", f.Ebook2N);
  Add(t, u"t2", f.Ebook2Y);
  Add(t, u"S", f.EsrN);
  Add(t, u"J", f.Egensyo);
  Add(t, u"s", f.EsrY);
  Add(t, u"A1", f.EwriterN);
  Add(t, u"a1", f.EwriterY);
  Add(t, u"A2", f.Ewriter2N);
  Add(t, u"a2", f.Ewriter2Y);
  Add(t, u"K", f.EkenmeiN);
  Add(t, u"k", f.EkenmeiY);
  Add(t, u"H", f.Ehanb);
  Add(t, u"P", f.EpubN);
  Add(t, u"V", f.EpubYO);
  Add(t, u"p", f.EpubY);
  Add(t, u"g", f.Epage);
  Add(t, u"z", f.Esize);
  Add(t, u"i", f.Eisbn, kCode);
  Add(t, u"j", f.Ejan, kCode);
  Add(t, u"D", f.Mtyuuki);
  Add(t, u"N", f.Mnaiyou);
  Add(t, u"I", f.Msyuuroku);
  Add(t, u"W", f.Mtyosya);
  Add(t, u"b", f.Ebunrui, kCode);
  Add(t, u"C", f.Eteika, kCode);
  Add(t, u"L", f.Ezenkoku, kCode);
  Add(t, u"Q", f.EsyosiID, kCode);
  // The hundreds of the class number: "913" gives 9 and "1000" gives 10, the value the end of this
  // function treats as unclassified.
  if (!f.Ebunrui.isEmpty()) b.classHundred = Int(f.Ebunrui) / 100;
  // Priced from the value as $C carries it (cleaned as a code), so "1,000" is 1000 in $C, $c and $d alike.
  if (!f.Eteika.isEmpty()) b.listPrice = Int(store::CleanCodeValue(f.Eteika));

  QString& h = b.holding;
  Add(h, u"v", f.Lznum, kCode);
  // Unless the class is fixed by a default, the book's own class becomes the library's class.
  // Without a class for the book, Lbunrui2 stays as it is.
  if (!perLibraryClassFixed && !f.Ebunrui.isEmpty()) f.Lbunrui2 = f.Ebunrui;
  Add(h, u"b", f.Lbunrui2, kCode);
  Add(h, u"M", f.Lmise, kItem);
  Add(h, u"w", f.Lwari, kCode);
  // The rates are worked out from the values as the holding record carries them (cleaned as codes), so a
  // cell such as ",-5" or "1 50" cannot pass the range check as one number and be written as another.
  const int m = f.Lwari.isEmpty() ? 0 : Int(store::CleanCodeValue(f.Lwari));
  Add(h, u"E", f.Lszei, kCode);
  const int u = f.Lszei.isEmpty() ? 0 : Int(store::CleanCodeValue(f.Lszei));
  Add(h, u"X", f.Lwsiki, kItem);
  // The line's own rounding choice goes before the shop's. Zero cuts the fraction off; any other
  // value adds 50 before the division by 100 and so rounds to the nearest unit.
  const int a = f.Lwsiki.isEmpty() ? shopDiscountRounding : Int(f.Lwsiki);
  Add(h, u"e", f.Lzsiki, kItem);
  const int r = f.Lzsiki.isEmpty() ? shopTaxRounding : Int(f.Lzsiki);
  // The rates and the list price are checked before they are multiplied, and the taxed price again
  // afterwards, since tax can lift an accepted price out of range.
  if (!importing::PriceRatesInRange(m, u) || !importing::PriceInRange(b.listPrice)) {
    b.refused = true;
    return b;
  }
  // A list price of 1234 at 10 percent off gives 111060 / 100 = 1110 when cut and 111110 / 100 =
  // 1111 when rounded. The 64-bit factor keeps the product from overflowing an int.
  const qint64 purchase = ((100 - m) * qint64(b.listPrice) + (a != 0 ? 50 : 0)) / 100;
  f.Lkprice = QString::number(purchase);
  Add(h, u"c", f.Lkprice, kCode);
  // The tax is worked out on the purchase price already rounded: 1111 at 8 percent is 119988,
  // which gives 1199 when cut and 1200 when rounded.
  const qint64 taxed = ((100 + u) * purchase + (r != 0 ? 50 : 0)) / 100;
  if (!importing::PriceInRange(taxed)) {
    b.refused = true;
    return b;
  }
  f.Lzprice = QString::number(taxed);
  Add(h, u"d", f.Lzprice, kCode);
  Add(h, u"y", f.Lsyubetu, kItem);
  Add(h, u"Y", f.Lhimoku, kItem);
  const int budget = f.Lhimoku.isEmpty() ? 0 : Int(f.Lhimoku);
  Add(h, u"u", f.Lukey, kCode);
  const int year = f.Lukey.isEmpty() ? 0 : store::SchoolYearOfDate(f.Lukey);
  Add(h, u"B", f.Lbetu, kItem);
  Add(h, u"Z", f.Lkyouka, kItem);
  Add(h, u"q", f.Lsiryou, kItem);
  Add(h, u"F", f.Ltana, kItem);
  Add(h, u"G", f.Lgenbo);
  Add(h, u"O", f.Ltuika);
  Add(h, u"f", f.Ltosyo);
  Add(h, u"o", f.Lkinka, kItem);
  Add(h, u"x", f.Lsyozou, kCode);
  Add(h, u"R", f.Lhukuref, kCode);
  Add(h, u"r", f.Lhukuhon, kCode);
  // The holding text repeats some of the book's own data from here on. The title has the tag T
  // here but T1 in the basic text.
  Add(h, u"i", f.Eisbn, kCode);
  Add(h, u"L", f.Ezenkoku, kCode);
  Add(h, u"Q", f.EsyosiID, kCode);
  Add(h, u"C", f.Eteika, kCode);
  Add(h, u"p", f.EpubY);
  Add(h, u"T", f.EbookN);
  // A class still at 10 is taken from the library's class if there is one. If it stays 10, or the
  // budget item or the school year is 0, the record is marked provisional.
  if (b.classHundred == 10 && !f.Lbunrui2.isEmpty()) b.classHundred = Int(f.Lbunrui2) / 100;
  b.provisional = (b.classHundred == 10 || budget == 0 || year == 0) ? 1 : 0;
  return b;
}

// Reads the digit counts from the old settings file if it can be loaded, and from system record 4
// only if not. A file that loads but has no complete type 4 line gives -2 without trying the
// record.
int ReadNumberDigitSettings(NumberDigits& digits) {
  QStringList lines;
  if (platform::LoadTextLines(kOldSystemSettingsPath, lines) == 0) {
    digits.fileFound = true;
    bool found = false;
    for (const QString& line : lines) {
      const QStringList f = platform::SplitCommaText(line);
      const int type = platform::FieldInt(f.value(0));
      if (type == 4) {
        // Read from the second field on, up to the first empty one.
        if (f.value(1).isEmpty()) continue;
        digits.school = platform::FieldInt(f[1]);
        if (f.value(2).isEmpty()) continue;
        // The file holds the serial length less 5, so "4,3,1" means 3 school digits and 6 serial
        // digits.
        digits.serial = platform::FieldInt(f[2]) + 5;
        found = true;
      } else if (type == 6 && f.size() >= 2) {
        // Only the value "1" turns holdingsOnly off. The system record path does not set it.
        digits.holdingsOnly = f[1] != QLatin1String("1");
      }
    }
    return found ? 0 : -2;
  }
  QStringList fields;
  const int r = frame::ReadSystemRecord(4, fields);
  if (r == -2) return -2;
  // Reached for results other than -2, so the caller can tell settings that were found but
  // unusable from settings that were not found.
  digits.fileFound = true;
  if (r != 0) return -2;
  const store::MaterialNumberLayout layout = store::MaterialNumberLayoutFromFields(fields);
  digits.school = layout.schoolLength;
  digits.serial = layout.collectionLength;
  return digits.serial > 0 ? 0 : -2;
}

// Keeps the last digits.serial characters, dropping a school prefix: with 6 serial digits
// "123000045" gives 45. Reading stops at the first character that is not a digit, so "12A" gives
// 12. Empty text, a leading letter or a serial length of 0 gives 0, which the run refuses.
int ParseRegistrationNumberText(const QString& text, const NumberDigits& digits) {
  const QString part = text.size() > digits.serial ? text.right(digits.serial) : text;
  qint64 v = 0;
  for (const QChar c : part) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    v = v * 10 + (c.unicode() - u'0');
    // Stops before a long row of digits can overflow. The capped value is above 999999, so the run
    // still refuses it.
    if (v > 99999999) break;
  }
  return static_cast<int>(qMin<qint64>(v, 99999999));
}

// Lines of two fields set the mode, and the line of four fields with this program's code sets the
// flags. The search ends at that line, so a mode line after it has no effect. Logging stays off
// when the file cannot be read.
void ReadOpacautoLogSettings(frame::Session& session) {
  frame::ReadLogSettings(session, kProgramCode);  // names, date, the log folder
  frame::LogState& log = session.log;
  log.on = false;
  QStringList lines;
  if (platform::LoadTextLines(frame::kLogSettingsPath, lines) != 0) return;
  int mode = 0;
  QString flags = QStringLiteral("000000000");
  for (const QString& l : lines) {
    const QStringList f = platform::SplitCommaText(l);
    if (f.size() == 2) {
      if (f[1] == QLatin1String("1")) mode = 1;
      else if (f[1] == QLatin1String("2")) mode = 2;
    } else if (f.size() == 4 && Int(f[0]) == kProgramCode) {
      flags = f[3] + f[2];
      break;
    }
  }
  log.on = mode > 0;
  log.level = mode == 2 ? 2 : 1;  // mode 1 writes only the lines marked important (kinds 0..7)
  // The mask starts at the third character of the joined flags; with no line for this program it
  // is seven zeros.
  log.mask = flags.mid(2);
}

// The whole log is saved again after each line, so the file on disk is up to date even if the
// program ends in the middle of a run.
void COpacauto::AddWorkLogLine(const QString& number, const QString& message) {
  workLog.append(number + QStringLiteral("::") + message);
  platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4TMP")));
  platform::SaveTextLines(kWorkLogPath, workLog);
}

// Returns -1 without a group name, with nothing written and shownAddress untouched, and -2 when
// the list file cannot be written, with shownAddress already set. The address is opened only once
// the file has been written.
int UploadWebHoldingsList(const frame::SchoolValues& school, const QStringList& lines, QString& shownAddress,
                          const std::function<void(const QString&)>& open) {
  if (school.groupName.isEmpty()) return -1;
  shownAddress = weblookup::WebHoldingsUploadAddress(school.webAddress, school.schoolNumberText, school.webId,
                                                     school.groupName, true);
  if (weblookup::WriteWebHoldingsListFile(school.schoolNumberText, lines) != 0) return -2;
  if (open)
    open(weblookup::WebHoldingsUploadAddress(school.webAddress, school.schoolNumberText, school.webId,
                                             school.groupName));
  return 0;
}

// Registers the lines from startIndex up to but not including endNumber, one at a time. Problems
// of a single line go to the work log and the run moves on; it ends early when an entry cannot be
// made or after too many errors. The optional shown callback is called before a line is worked on
// and again after its write attempt.
void RunBulkRegistration(COpacauto& program, const QStringList& lines, int startIndex, int endNumber,
                         OpacautoRun& run, const OpacautoLookups& lookups, const std::function<void()>& shown) {
  frame::Session& session = program.session;
  // The results of an earlier run are cleared, so the same OpacautoRun can be used again. Its
  // defaults are not reset.
  run.registered = run.errors = 0;
  run.interrupted = run.aborted = false;
  run.syozouLines.clear();
  const bool mapping = run.mappingMode && !run.minimumData;
  QString level = run.rules.level;

  index::IndexDictionaries dictionaries;
  index::LoadImportDictionaries(dictionaries);
  index::RecordIndexCutter cutter(dictionaries);
  index::IndexFileBatch batch(&session);
  int lastPlaceRecord = program.ebase.lastPlaceRecord;
  // Entry files read once for the run; a place reserved per line, as the lines come between the lookups.
  importing::ImportSlots slotCache(session, program.ebase.lastPlaceFile);
  int highest = 0;
  bool newPlace = false;

  // Every line of the file counts, however many there are (no 16-bit line counter).
  for (int i = qMax(0, startIndex); i < endNumber && i < lines.size(); ++i) {
    OpacautoFields f;
    if (run.rules.kobetu == 0) ApplyKobetuDefaults(run.defaults, false, f);
    const QStringList cells = platform::SplitCommaText(lines[i]);
    // A line with fewer than two cells is passed over without a log line or an error.
    if (cells.size() < 2) continue;
    QString regText, isbn;
    bool hasTitle = false;
    if (!mapping) {
      const ColumnMapping& m = run.mapping;
      if (run.minimumData || !run.mappingMode) {
        regText = cells[0];
        isbn = cells[1];
        // The level outlives the line: a third cell sets it for this line and for following lines
        // that have only two cells, while an empty third cell goes back to the level of the rules.
        if (run.minimumData && cells.size() > 2) level = cells[2].isEmpty() ? run.rules.level : cells[2];
      } else {
        regText = cells.value(m.registration);
        isbn = cells.value(m.isbn);
      }
    } else {
      const ColumnMapping& m = run.mapping;
      if (m.registration >= cells.size() || m.isbn >= cells.size() || m.title >= cells.size()) continue;
      regText = cells[m.registration];
      isbn = cells[m.isbn];
      // Without a title the line supplies only its number and ISBN. hasTitle then stays false,
      // which under catalogue rule 2 makes the lookup run.
      if (!cells[m.title].isEmpty()) {
        hasTitle = true;
        FillFieldsFromLine(m, cells, run.rules, f);
        // Has to follow the filling from the cells, since it completes only the fields they left
        // empty.
        if (run.rules.kobetu == 1) ApplyKobetuDefaults(run.defaults, true, f);
      }
    }
    f.Lznum = regText;
    if (shown) shown();
    const int number = ParseRegistrationNumberText(regText, program.digits);
    if (number < 1 || number > 999999) {
      // A number the collection cannot hold (or the digit settings missing): refused, counted as an error.
      program.AddWorkLogLine(regText, QStringLiteral("登録失敗！//-1"));
      ++run.errors;
      // The run stops at the 21st error. Lines skipped for a lock, an unreadable record or a
      // lookup failure are logged but not counted.
      if (run.errors > 20) {
        run.interrupted = true;
        break;
      }
      continue;
    }
    // Held until the end of this pass of the loop, so each continue below releases it as well.
    const LineEditLock editLock(session, number);
    if (!editLock.held()) {
      // Open in a registration window on another terminal: left as it is (the window registers it).
      program.AddWorkLogLine(regText, kEditedElsewhereText.arg(editLock.holder()));
      continue;
    }
    store::ZentorySlot slot;
    if (slotCache.Entry(number, slot) < 0) {
      program.AddWorkLogLine(regText, QStringLiteral("書誌エントリー作成失敗"));
      run.aborted = true;  // the run ends at once; what it registered still gets its index words and control record
      break;
    }
    QString keptHolding;  // rule 3 ("個別館データは登録しない"): a registered material's holding record as it stands
    // A place of 0 or more means the number is already registered. Its records are tested before
    // anything is looked up or written.
    if (slot.place() >= 0) {
      QString units;
      const int rb = store::ReadBsyosiRecord(slot.placeFile, slot.placeRecord, units);
      if (rb != 0) {
        program.AddWorkLogLine(regText, QStringLiteral("基本書誌エラー！"));
        continue;
      }
      if (run.rules.noOverwrite) {
        program.AddWorkLogLine(regText, QStringLiteral("上書き中止！//%1").arg(rb));
        continue;
      }
      // Under rule 0 the old holding record is not read, so damage to it does not stop the line.
      if (run.rules.kobetu != 0 && store::ReadLsyosiRecord(slot.placeFile, slot.placeRecord, units) != 0) {
        program.AddWorkLogLine(regText, QStringLiteral("個別館書誌エラー！"));
        continue;
      }
      // Rule 3 has passed the holding read just above, so units now contains the holding record
      // and no longer the basic one.
      if (run.rules.kobetu == 3) {
        keptHolding = store::RecordBody(units);
        // The end mark is taken off because the texts from BuildRecordTexts carry none either, and
        // it is added again for the index words.
        if (keptHolding.endsWith(QStringLiteral(",$$"))) keptHolding.chop(3);
      }
    }
    // Rules 0 and 1 look each book up, rule 2 only a line without a title, and rule 3 none.
    const bool lookUp = run.rules.opac == 0 || run.rules.opac == 1 || (run.rules.opac == 2 && !hasTitle);
    int opacResult = 0;
    if (lookUp && lookups.opac) {
      const int r = lookups.opac(isbn, f);
      opacResult = r;
      if (r < 0) {
        program.AddWorkLogLine(regText, QStringLiteral("OPACエラー！N//%1").arg(r));
        continue;
      }
      // CleanAuthorCommas: only the headings of a detail page read (one hit); a line's own author keeps its
      // commas when the catalogue gave nothing.
      if (r == 1) circulation::ReplaceCommasWithBlanks(f.EwriterN);
      if (lookups.bookseller) {
        const int k = lookups.bookseller(isbn, f);
        // A failed bookseller lookup is only logged; the line is still registered with what the
        // catalogue gave.
        if (k < 0) program.AddWorkLogLine(regText, QStringLiteral("OTHRエラー！K//%1").arg(k));
      }
      platform::Sleep(10000);  // the services ask for a pause between books
    }
    // The book-symbol default follows the first author with a reading; this line's own symbol stays.
    if (run.defaults.Ltosyo.isEmpty()) run.defaults.Ltosyo = SetTosyoFromWriter(f.EwriterY, f.EwriterN);
    if (run.minimumData && f.Lsyozou.isEmpty()) f.Lsyozou = level;
    // The record carries the plain number, so "000045" is stored as 45. The work log keeps the
    // text as the line had it.
    f.Lznum = QString::number(number);
    const BuiltTexts texts = BuildRecordTexts(f, run.classFixed, run.shopDiscountRounding, run.shopTaxRounding);
    // Copied after the texts are built, so that it includes the class and prices worked out there,
    // for refused lines too.
    run.lastFields = f;
    if (texts.refused) {
      program.AddWorkLogLine(regText, QStringLiteral("登録失敗！//-1"));
      ++run.errors;
      continue;
    }
    importing::ImportBuiltLine built;
    built.materialNumber = number;
    built.basicText = texts.basic;
    // Rule 3 writes no holding data of the line: a registered material keeps its holding record; a new one
    // gets the line's own holding record all the same, since every place the entry slot names is read with one.
    built.holdingText = run.rules.kobetu == 3 && !keptHolding.isEmpty() ? keptHolding : texts.holding;
    built.zenkokuNo = f.Ezenkoku;
    built.ndlId = f.EsyosiID;
    built.provisional = texts.provisional;
    built.holdingsOnly = program.digits.holdingsOnly;
    // The cut comes before the write, and the index words are later made from the same texts, so
    // the index matches what was stored.
    const bool cut = importing::CutImportTexts(built);
    int pf = -1, pr = -1, failedSlot = 0;
    bool took = false;
    const int status = importing::WriteImportedRecord(session, built, !run.rules.noOverwrite, true, slotCache, pf, pr,
                                                      &failedSlot, &took);
    // Status -4 and the other negative results count as errors; -2, an overwrite that was stopped,
    // is only logged.
    if (status == -4) {
      program.AddWorkLogLine(regText, QStringLiteral("書誌エントリー取得エラー！"));
      ++run.errors;
    } else if (status == -2) {
      program.AddWorkLogLine(regText, QStringLiteral("上書き中止！//0"));
    } else if (status < 0) {
      program.AddWorkLogLine(regText, QStringLiteral("登録失敗！//%1").arg(status));
      ++run.errors;
    } else {
      // Only a line that used up a new place moves the last place forward. An overwritten record
      // keeps its old place, which must not be taken for the last one.
      if (took) {
        newPlace = true;
        lastPlaceRecord = pr;
      }
      highest = qMax(highest, number);
      batch.Add(number, importing::ImportIndexWords(cutter, built.basicText + QStringLiteral(",$$"),
                                                    built.holdingText + QStringLiteral(",$$")));
      // Only a book with exactly one catalogue hit goes on the web holdings list, and an empty
      // level becomes "20" for this and later lines.
      if (run.webKind > 0 && opacResult == 1) {
        if (level.isEmpty()) level = QStringLiteral("20");
        const QString line = weblookup::WebHoldingsLine(f.Ezenkoku, number, level);
        if (!line.isEmpty()) run.syozouLines.append(line);
      }
      program.AddWorkLogLine(regText, QStringLiteral("登録成功"));
      if (cut) program.AddWorkLogLine(regText, importing::kImportCutText.mid(1));
      ++run.registered;
    }
    if (shown) shown();
    if (run.errors > 20) {
      run.interrupted = true;
      break;
    }
  }
  // Runs after an early end too. The index words were only collected during the loop, so without
  // this the registered books would have none.
  for (const int bad : batch.Flush())
    program.AddWorkLogLine(QString::number(bad), QStringLiteral("インデックス作成失敗！"));
  // Comes after the loop because it needs the highest number registered and the last place used
  // over the whole run.
  store::WriteEbase(session, highest, slotCache.lastPlaceFile(), lastPlaceRecord, !newPlace, program.ebase);
  if (run.aborted) return;
  program.AddWorkLogLine(QString(), run.interrupted ? QStringLiteral("登録中断") : QStringLiteral("登録終了"));
}

}  // namespace lx::opacauto
