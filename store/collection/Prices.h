#pragma once
// The small computations of the registration window: purchase and tax-included prices, the automatic book
// symbol, the codes of the statistics record, today's date text, and opening a handed-over material for
// correction. Numbers read from texts are their leading decimal digits (none: 0); prices are whole yen.
#include <QString>
#include <QStringList>

#include "store/collection/EntryState.h"

namespace lx::store {

// The price fields of the form: list price 定価, discount rate 割引率 (%), tax rate 消費税 (%), the discount
// formula 割引計算式 (0 税と一括処理, 1 切り捨て, 2 四捨五入; -1 nothing chosen), the tax rounding 税計算式
// (0 切り捨て, 1 四捨五入; -1 nothing chosen) and the purchase price 購入価格.
struct PriceFields {
  QString listPrice;
  QString discountRate;
  QString taxRate;
  int discountFormula = -1;
  int taxRounding = -1;
  QString purchasePrice;
};

struct Prices {
  QString purchasePrice;  // 購入価格 (Ekprice)
  QString taxedPrice;     // 税込価格 (Ezprice)
};

// From the list price: both prices (both empty for an empty list price, "0" for a list price of 0 or less).
Prices ComputePricesFromTeika(const PriceFields& f);
// From the purchase price: the tax-included price; the purchase price stays as typed (both are computed from
// the list price when the purchase price is empty).
Prices ComputePricesFromKprice(const PriceFields& f);

// Book symbol from the readings; mode of system settings type 10: 0 none, 1 author 1, 2 author 2,
// 3 author 1 + title 1, 4 author 2 + title 2 characters. An empty author part before a title part becomes
// "・" ("・・" for two). A character outside the BMP counts as one character.
QString MakeTosyoKigou(int mode, const QString& authorReading, const QString& titleReading);

// Class code of a classification: "E" 1, "K" 2, "C" 3 (upper case only), else 0.
int BunruiClassCode(const QString& classification);
// Size code: 0 18-25 cm (and empty), 1 14-15, 2 16-17, 3 26 and more, 4 irregular (×, x or *), 5 13 or less,
// none, "なし".
int SizeClassCode(const QString& size);
// Size category of the collection statistics and the lists (HANSIZE.csv): 0 no size, 1 小型 (13 cm or less),
// 2 文庫 (14-16), 3 新書 (17-18), 4 22cm以下 (19-22), 5 25cm以下 (23-25), 6 大型 (above 25), 7 変形本 (a text with
// "*", "X", "x" or "×", whatever its number).
int SizeCategory(const QString& sizeText);
// The code of a code-list entry ("12:名前"): its leading number when 1-99, else 0.
int ParseTwoDigitCode(const QString& text);
// Today's date as "2016/3/5" (from the suite clock).
QString MakeTodayText();

// OpenMaterialForEdit, the store half: takes the first line of the hand-over list (and removes it), makes it
// the current material, reads its entry slot and both records into the state. 0 opened; -9 empty list;
// -1 no number above 0; -2 entry slot not readable; -3 not registered (no record place; the window shows
// "未登録の資料番号です！"); -4 a record not readable (the window shows "書誌データを修正できません！").
int OpenMaterialForEdit(QStringList& handOverList, EntryState& state);

}  // namespace lx::store
