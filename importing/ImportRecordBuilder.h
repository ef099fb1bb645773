#pragma once
// The import record builder: one import line (its cells, see ImportText.h) becomes the basic and the
// holding record text of one item, read by the cells' own tags (as the export writes them: "T1夏の庭",
// "v;123") or through a column mapping of 60 items.
//
// Item table (mapping slot k, tag of a tagged cell, fields written to the basic (B) and holding (H) text):
//    0 登録番号 v  B,H     10 著者2 A2  B     20 出版者ヨミ V  B     30 購入価格 c  H     40 資料種別名 q  H*
//    1 タイトル1 T1 B T1,H T 11 著者ヨミ2 a2 B 21 出版年 p  B,H     31 受入価格 d  H     41 書棚名 F  H*
//    2 ﾀｲﾄﾙﾖﾐ1 t1 B   12 著者3 A3  B        22 ぺージ g  B (H tagged) 32 購入書店名 M H*  42 別置名 B  H*
//    3 タイトル2 T2 B  13 著者ヨミ3 a3 B     23 サイズ z  B (H tagged) 33 割引率 w  H*   43 教科名 Z  H*
//    4 ﾀｲﾄﾙﾖﾐ2 t2 B   14 著者4 A4  B        24 版別 H  B              34 割引計算式 X H* 44 図書記号 f H
//    5 シリーズ S  B   15 著者ヨミ4 a4 B     25 ISBN（JAN) i B,H       35 消費税率 E H*  45 分類番号（個別館） b2 H b
//    6 ｼﾘｰｽﾞﾖﾐ s  B   16 巻次 h  B          26 全国書誌番号 L B,H      36 税計算式 e H*  46 原簿番号 G H*
//    7 原書名 J  B     17 件名 K  B          27 NDL書誌ID Q  B,H        37 費目名 Y  H*    47 禁帯・可貸 o H*
//    8 著者1 A1  B     18 件名ヨミ k  B      28 分類番号 b1 (B b)       38 受入年月日 u H* 48 複本グループ番号 R H
//    9 著者ヨミ1 a1 B  19 出版者 P  B        29 定価 C  B,H             39 受入種別名 y H* 49 複本番号 r H
//   50 収録作品 I B  51 内容詳細 N B  52 著者詳細 W B  53 一般注記 D B  54 追加データ O H*  55 参考書誌 x B
//   56 関連情報 m B  57 関連情報ヨミ n B   (slots 58, 59 have no item)
// * per-library items: with the per-library panel in use they are looked up in the panel's code tables,
//   stored, and written after the item loop in a fixed order, completed from the panel where the line has
//   none; the two prices can be recalculated from the list price, the discount and the tax.
//
// Every value is cleaned as a typed value before it enters a text (text values: "," to "，" and blanks to
// "　"; codes and numbers: commas and blanks removed; code-table entries: ",$" to "，$"), so no value from a
// file can add a field. The texts carry no place stamp and no terminator (",$$").
#include <QString>
#include <QStringList>

#include <array>

namespace lx::importing {

inline constexpr int kImportItemCount = 60;
inline constexpr int kKobetuItemCount = 15;

// The per-library items in completion order: 購入書店名 M, 費目名 Y, 受入種別名 y, 資料種別名 q, 書棚名 F,
// 別置名 B, 教科名 Z (the coded ones, code-table kinds 1..7), 受入年月日 u, 原簿番号 G, 追加データ O,
// 禁帯・可貸 o, 割引率 w, 割引計算式 X, 消費税率 E, 税計算式 e.
inline constexpr char16_t kKobetuTags[kKobetuItemCount] = {u'M', u'Y', u'y', u'q', u'F', u'B', u'Z', u'u',
                                                           u'G', u'O', u'o', u'w', u'X', u'E', u'e'};

// The per-library panel of the mapping dialog (Pkobetufile): the entries ("code:name") of its seven code
// tables, by kind 1..7 (index kind - 1), and the texts its 15 fields show, in completion order (CBmise,
// CBhimoku, CBsyubetu, CBsiryou, CBtana, CBbetu, CBkyouka, Eukey, Egenbo, Etuika, CBkinka, Ewari, CBwsiki,
// Eszei, CBzsiki).
struct ImportKobetuPanel {
  std::array<QStringList, 7> lists;
  std::array<QString, kKobetuItemCount> fields;
};

struct ImportBuildSettings {
  bool tagged = false;          // CBtaiou: the cells' own tags
  bool kobetuPanel = false;     // the per-library panel is in use (RBkfile chosen or CBkoteiKobetu ticked)
  bool panelFallback = false;   // CBkoteiKobetu: what a line lacks comes from the panel
  bool recalcPrices = false;    // CBsaikeisan
  int numberOffset = 0;         // added to every material number (CBaddnum / Eaddnum)
  std::array<int, kImportItemCount> columnMap;  // mapped reading: cell of each item, -1 none
  ImportKobetuPanel panel;
  ImportBuildSettings() { columnMap.fill(-1); }
};

// What one line gives.
struct ImportBuiltLine {
  int materialNumber = 0;
  QString basicText;    // ",$v…" fields, no stamp, no terminator
  QString holdingText;
  int titleFlag = 0;    // 0 no title read, 1 after title 1, 2 after title 2
  int listPrice = 0;
  QString zenkokuNo, ndlId, isbn, bunrui1, bunrui2;
  int provisional = -1;  // the entry slot's provisional flag; -1 keeps the slot's own
  bool holdingsOnly = false;  // the basic record is not written (TextRegistration::writesBasic)
  // The line is refused as it stands: a second number cell, a number that with the offset leaves the
  // range of material numbers (the number is 0 when it leaves the int range), prices to recalculate that
  // would leave the int range, a price that is no non-negative number (PriceTextFits), or a discount or tax
  // rate (割引率 w, 消費税率 E, the line's or the panel's) outside 0..100, with the recalculation on or off
  // (RateTextFits). Nothing of it is registered.
  bool refused = false;
};

ImportBuiltLine BuildImportSyosiTexts(const QStringList& cells, const ImportBuildSettings& settings);

// The entry of the panel's list of `kind` (1..7) that equals `value` or whose name (after its first ":",
// at most 100 units) equals it; `value` itself when none does; empty for a value of fewer than two units or
// another kind.
QString ChooseKobetuForLine(const ImportKobetuPanel& panel, int kind, const QString& value);

// A price recalculation's bounds, checked before any arithmetic: discount and tax rates of 0..100 percent and
// prices that a holding record's price field holds (0..2147483647).
inline bool RateInRange(qint64 rate) { return rate >= 0 && rate <= 100; }
inline bool PriceRatesInRange(qint64 discountRate, qint64 taxRate) {
  return RateInRange(discountRate) && RateInRange(taxRate);
}
inline bool PriceInRange(qint64 price) { return price >= 0 && price <= 2147483647; }
// A price as a line gives it (定価, 購入価格, 受入価格): digits only, within PriceInRange. Any other text (a
// minus sign, a lone "-", letters) refuses the line: the price fields of the holding record are numbers.
bool PriceTextFits(const QString& value);
// A discount or tax rate as a holding record would carry it (cleaned as a code: ",-5" is written "-5"):
// empty, or a leading integer within RateInRange.
bool RateTextFits(const QString& value);

// The recalculated prices of a holding record.
struct PriceRecalcState {
  QString purchaseText, acceptText;  // the line's own 購入価格 / 受入価格
  bool purchaseWritten = false, acceptWritten = false;
};
// Appends ",$c" and ",$d" (each unless already written) to `holdingText`: from the list price with the
// discount rate, discount formula, tax rate and tax formula (leading integers of the four texts), or, with
// no list price, the line's own texts (0 when empty). Returns false, appending nothing, when a rate lies
// outside 0..100 or a price would leave the int range.
bool FixPriceTags(int listPrice, const QString& discountRate, const QString& discountFormula,
                  const QString& taxRate, const QString& taxFormula, const PriceRecalcState& state,
                  QString& holdingText);

}  // namespace lx::importing
