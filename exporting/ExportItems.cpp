/*
 * Holds the fixed item lists that the export's item choice, header lines and columns are built on.
 * The collection items form a table whose index is the item number used for ticks and columns
 * alike; their texts are put together from tag and name on request. The other lists are stored in
 * tag form only, and their plain form is cut from it, so the two cannot drift apart.
 */
#include "exporting/ExportItems.h"

namespace lx::exporting {

namespace {

QStringList Plain(const QStringList& tagged, bool tagMode) {
  if (tagMode) return tagged;
  QStringList out;
  out.reserve(tagged.size());
  // Relies on every tag being exactly two characters: "a;状態" would give "状態".
  for (const QString& t : tagged) out << t.mid(2);
  return out;
}

}  // namespace

const QVector<ExportItem>& ExportItemTable() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid and
  // callers may hold on to it.
  static const QVector<ExportItem> table = [] {
    struct Row {
      const char16_t* tag;
      const char16_t* name;
      bool holding;
    };
    // The row order is a contract: the collection export addresses titles, authors and classes by
    // fixed numbers (T1 is 1, A1 is 8, b2 is 45), and saved selections go by position. A second
    // character ";" means the value is found by its letter alone; a digit marks the families
    // handled by rule. An extra row does not compile, but a missing one would leave an empty row
    // at the end.
    static const Row rows[kCollectionItems] = {
        {u"v;", u"登録番号", false},       {u"T1", u"タイトル１", false},     {u"T2", u"タイトル２", false},
        {u"t1", u"タイトルヨミ１", false}, {u"t2", u"タイトルヨミ２", false}, {u"S;", u"シリーズ", false},
        {u"s;", u"シリーズヨミ", false},   {u"J;", u"原書名", false},         {u"A1", u"著者１", false},
        {u"A2", u"著者２", false},         {u"A3", u"著者３", false},         {u"A4", u"著者４", false},
        {u"a1", u"著者ヨミ１", false},     {u"a2", u"著者ヨミ２", false},     {u"a3", u"著者ヨミ３", false},
        {u"a4", u"著者ヨミ４", false},     {u"h;", u"巻次", false},           {u"K;", u"件名（キーワード）", false},
        {u"k;", u"件名ヨミ（キーワードヨミ）", false},                         {u"P;", u"出版者", false},
        {u"V;", u"出版者ヨミ", false},     {u"p;", u"出版年", false},         {u"g;", u"ページ", false},
        {u"z;", u"サイズ", false},         {u"H;", u"版別", false},           {u"i;", u"ISBN（JANコード）", false},
        {u"L;", u"全国書誌番号", false},   {u"Q;", u"NDL書誌ID", false},      {u"b1", u"分類番号１", false},
        {u"C;", u"定価", false},           {u"c;", u"購入価格", true},        {u"d;", u"受入価格", true},
        {u"M;", u"購入書店名", true},      {u"w;", u"割引率", true},          {u"X;", u"割引計算式", true},
        {u"E;", u"消費税率", true},        {u"e;", u"税計算式", true},        {u"Y;", u"費目名", true},
        {u"u;", u"受入年月日", true},      {u"y;", u"受入種別名", true},      {u"q;", u"資料種別名", true},
        {u"F;", u"書棚名", true},          {u"B;", u"別置名", true},          {u"Z;", u"教科名", true},
        {u"f;", u"図書記号", true},        {u"b2", u"分類番号２（個別館）", true},
        {u"G;", u"原簿番号", true},        {u"o;", u"禁帯・可貸", true},      {u"R;", u"複本グループ番号", true},
        {u"r;", u"複本番号", true},        {u"I;", u"収録作品", false},       {u"N;", u"内容詳細", false},
        {u"W;", u"著者詳細", false},       {u"D;", u"一般注記", false},       {u"O;", u"追加データ", true},
        {u"x;", u"参考書誌", false},       {u"m;", u"関連情報", true},        {u"n;", u"関連情報ヨミ", true},
    };
    QVector<ExportItem> t;
    for (const Row& r : rows) t.append({QString::fromUtf16(r.tag), QString::fromUtf16(r.name), r.holding});
    return t;
  }();
  return table;
}

// The index must be 0 to 57; it is not checked here.
QString CollectionItemText(int i, bool tagMode) {
  const ExportItem& item = ExportItemTable()[i];
  return tagMode ? item.tag + item.name : item.name;
}

// Position in the result equals the item number, so a list row can be used directly as an index
// into the ticks.
QStringList CollectionItemTexts(bool tagMode) {
  QStringList out;
  for (int i = 0; i < kCollectionItems; ++i) out << CollectionItemText(i, tagMode);
  return out;
}

// The order list follows the columns of the order data file (number, status, bookshop, ISBN, ...), then
// those of the order date file.
QStringList OrderItemTexts(bool tagMode) {
  // The letters run from a to x in column order; a change here must go together with the order of
  // the fields in the order lines.
  static const QStringList tagged{
      QStringLiteral("a;発注番号"), QStringLiteral("b;状態"), QStringLiteral("c;注文書店名"),
      QStringLiteral("d;ISBN（JANコード）"), QStringLiteral("e;タイトル"), QStringLiteral("f;シリーズ"),
      QStringLiteral("g;著者"), QStringLiteral("h;出版者"), QStringLiteral("i;出版年"), QStringLiteral("j;定価"),
      QStringLiteral("k;受入費目名"), QStringLiteral("l;資料種別"), QStringLiteral("m;分類番号"),
      QStringLiteral("n;全国書誌番号"), QStringLiteral("o;発注年月日"), QStringLiteral("p;受入年月日"),
      QStringLiteral("q;旧番号"), QStringLiteral("r;発注番号（発注記録）"), QStringLiteral("s;発注年月日（発注記録）"),
      QStringLiteral("t;受入年月日（発注記録）"), QStringLiteral("u;状態（発注記録）"),
      QStringLiteral("v;受入書店（発注記録）"), QStringLiteral("w;受入費目名（発注記録）"),
      QStringLiteral("x;資料種別名（発注記録）")};
  return Plain(tagged, tagMode);
}

// Codes 0 to 9 of a user file; code 8 holds the address and code 9 the contact.
QStringList UserItemTexts(bool tagMode) {
  static const QStringList tagged{
      QStringLiteral("a;登録状態"), QStringLiteral("b;ユーザーID"), QStringLiteral("c;旧ユーザーID"),
      QStringLiteral("d;ユーザー種別"), QStringLiteral("e;学年（所属）"), QStringLiteral("f;組"),
      QStringLiteral("g;席"), QStringLiteral("h;氏名"), QStringLiteral("i;住所"),
      QStringLiteral("j;電話番号（連絡先）")};
  return Plain(tagged, tagMode);
}

// Follows the same pattern, with letters a to k for its 11 columns.
QStringList LendingItemTexts(bool tagMode) {
  static const QStringList tagged{
      QStringLiteral("a;登録番号"), QStringLiteral("b;貸出状況"), QStringLiteral("c;予約状況"),
      QStringLiteral("d;再貸出状況"), QStringLiteral("e;利用者区分"), QStringLiteral("f;貸出回数"),
      QStringLiteral("g;予約回数"), QStringLiteral("h;利用者ID"), QStringLiteral("i;貸出日"),
      QStringLiteral("j;返却日（期限）"), QStringLiteral("k;最後に貸し出した日")};
  return Plain(tagged, tagMode);
}

ItemTicks AllTicked() {
  ItemTicks t;
  // A local std::array of bool starts with indeterminate values, so the fill is required. All
  // ticked is also the state LoadItemSelection needs to start from, as it only takes ticks away.
  t.fill(true);
  return t;
}

}  // namespace lx::exporting
