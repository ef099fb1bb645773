/*
 * Translates between the tags of a correction file's header line, the item slots and the fields of
 * the registration form. Parsing a header yields the column of each slot, and SetSlotField puts a
 * value into the form field of a slot; the sample functions go the other way and write a header
 * from ticked slots. All of them depend on the same slot numbering, so the tag table, the switch
 * in SetSlotField and the sample list must change together.
 */
#include "TaggedFile.h"

#include "platform/CommaText.h"

namespace lx::ikkatu {

const QString kHeaderFollowMessage = QStringLiteral("先頭行のデータは、タグ付き項目名データでなければなりません！");

namespace {

// Slot order: the tag of each slot and its sample text.
struct Slot {
  const char16_t* tag;
  const char16_t* text;
};
// The position in this table is the slot number: "v" is 0, "C" is 29, "n" is 57. Moving a row
// would send a column's values to a different form field. Each text starts with its own tag, so a
// header made from these texts can be parsed again.
constexpr Slot kSlots[kItemSlots] = {
    {u"v", u"v;登録番号"},        {u"T1", u"T1タイトル１"},      {u"T2", u"T2タイトル２"},
    {u"t1", u"t1タイトルヨミ１"}, {u"t2", u"t2タイトルヨミ２"},  {u"S", u"S;シリーズ"},
    {u"s", u"s;シリーズヨミ"},    {u"J", u"J;原書名"},           {u"A1", u"A1著者１"},
    {u"A2", u"A2著者２"},         {u"A3", u"A3著者３"},          {u"A4", u"A4著者４"},
    {u"a1", u"a1著者ヨミ１"},     {u"a2", u"a2著者ヨミ２"},      {u"a3", u"a3著者ヨミ３"},
    {u"a4", u"a4著者ヨミ４"},     {u"h", u"h;巻次"},             {u"K", u"K;件名（キーワード）"},
    {u"k", u"k;件名ヨミ（キーワードヨミ）"}, {u"P", u"P;出版者"}, {u"V", u"V;出版者ヨミ"},
    {u"p", u"p;出版年"},          {u"g", u"g;ページ"},           {u"z", u"z;サイズ"},
    {u"H", u"H;版別"},            {u"i", u"i;ISBN（JANコード）"}, {u"L", u"L;全国書誌番号"},
    {u"Q", u"Q;NDL書誌ID"},       {u"b1", u"b1分類番号１"},      {u"C", u"C;定価"},
    {u"c", u"c;購入価格"},        {u"d", u"d;受入価格"},         {u"M", u"M;購入書店名"},
    {u"w", u"w;割引率"},          {u"X", u"X;割引計算式"},       {u"E", u"E;消費税率"},
    {u"e", u"e;税計算式"},        {u"Y", u"Y;費目名"},           {u"u", u"u;受入年月日"},
    {u"y", u"y;受入種別名"},      {u"q", u"q;資料種別名"},       {u"F", u"F;書棚名"},
    {u"B", u"B;別置名"},          {u"Z", u"Z;教科名"},           {u"f", u"f;図書記号"},
    {u"b2", u"b2分類番号２（個別館）"}, {u"G", u"G;原簿番号"},   {u"o", u"o;禁帯・可貸"},
    {u"R", u"R;複本グループ番号"}, {u"r", u"r;複本番号"},        {u"I", u"I;収録作品"},
    {u"N", u"N;内容詳細"},        {u"W", u"W;著者詳細"},         {u"D", u"D;一般注記"},
    {u"O", u"O;追加データ"},      {u"x", u"x;参考書誌"},         {u"m", u"m;関連情報"},
    {u"n", u"n;関連情報ヨミ"}};

// The two-letter tags in the order they are tested.
constexpr const char16_t* kTwoLetterOrder[] = {u"T1", u"T2", u"t1", u"t2", u"A1", u"A2", u"A3",
                                               u"A4", u"a1", u"a2", u"a3", u"a4", u"b1", u"b2"};

// Exact and case-sensitive, as case tells items apart: "v" is slot 0 and "V" is slot 20. Returns
// -1 for an unknown tag.
int SlotOfTag(QStringView tag) {
  for (int i = 0; i < kItemSlots; ++i)
    if (tag == QStringView(kSlots[i].tag)) return i;
  return -1;
}

}  // namespace

QStringList SampleItemTexts() {
  QStringList out;
  for (const Slot& s : kSlots) out << QString::fromUtf16(s.text);
  return out;
}

QStringList SampleHeaderLines(const QList<bool>& ticked) {
  QString header = QString::fromUtf16(kSlots[0].text);
  // Starts at 1 because slot 0 is already in the header, whatever ticked[0] says. A list that is
  // too short counts as unticked for the rest. With 29 and 37 ticked the line is
  // "v;登録番号,C;定価,Y;費目名".
  for (int i = 1; i < kItemSlots; ++i)
    if (i < ticked.size() && ticked.at(i)) header += u',' + QString::fromUtf16(kSlots[i].text);
  return {QStringLiteral("保存場所を指定し、「この行を削除してから」適当なファイル名で保存して下さい。"), header};
}

int ParseCorrectionHeader(const QString& line, CorrectionHeader& h, QString* message) {
  // Cleared first, since a value-initialised array would name column 0 for every slot and an
  // earlier header's columns would linger.
  h.columns.fill(-1);
  h.columnCount = 0;
  const QString tooFew = QStringLiteral("項目データが不足です！");
  // A heading names each item once or a few times: it is split no further than that.
  const QStringList fields = platform::SplitCommaText(line, 4 * kItemSlots);
  if (fields.size() <= 1) {
    if (message) *message = tooFew;
    return kHeaderTooFew;
  }
  int k = 0;
  for (; k < fields.size(); ++k) {
    const QString& f = fields.at(k);
    int slot = -1;
    bool named = false;
    // Two-letter tags need no semicolon; the field only has to start with one. They cannot be
    // confused with the other form, whose second character is ";" where these have a digit.
    for (const char16_t* two : kTwoLetterOrder)
      if (f.startsWith(QStringView(two))) {
        slot = SlotOfTag(two);
        named = true;
        break;
      }
    // An unknown letter still counts as named, so the column keeps its place: "v;a,C;b,?;c,Y;d"
    // gives slot 0 column 0, slot 29 column 1, slot 37 column 3, and a count of 4.
    if (!named && f.indexOf(u';') == 1) {
      named = true;
      slot = SlotOfTag(QStringView(f).left(1));
      if (slot >= 0 && QStringView(kSlots[slot].tag).size() != 1) slot = -1;
    }
    if (!named) break;
    // When a tag is repeated, the last column wins.
    if (slot >= 0) h.columns[slot] = k;
  }
  // The number column may stand anywhere before the end of the header. This test comes before the
  // count, so a header whose first field has neither form reports the missing number, not too few
  // items.
  if (h.columns[0] < 0) {
    if (message) *message = QStringLiteral("登録番号が指定されていません！");
    return kHeaderNoNumber;
  }
  // k counts the fields up to the first unnamed one, not all fields: "v;a,C;b,memo" gives 2, and
  // "v;a,memo" is too few.
  if (k > 1) {
    h.columnCount = k;
    return k;
  }
  if (message) *message = tooFew;
  return kHeaderTooFew;
}

void SetSlotField(store::RegistrationForm& f, int slot, const QString& v) {
  auto list = [&v](store::ListField& l) {
    l.text = v;
    // The index is -1 when no item equals the text exactly; the text is kept all the same. With
    // "1:公費" in the list, that value finds its index but "公費" does not.
    l.itemIndex = static_cast<int>(l.items.indexOf(v));
  };
  switch (slot) {
    case 1: f.EbookN = v; break;
    case 2: f.Ebook2N = v; break;
    case 3: f.EbookY = v; break;
    case 4: f.Ebook2Y = v; break;
    case 5: f.EsrN = v; break;
    case 6: f.EsrY = v; break;
    case 7: f.Egensyo = v; break;
    case 8: f.EwriterN = v; break;
    case 9: f.Ewriter2N = v; break;
    case 10: f.Ewriter3N = v; break;
    case 11: f.Ewriter4N = v; break;
    case 12: f.EwriterY = v; break;
    case 13: f.Ewriter2Y = v; break;
    case 14: f.Ewriter3Y = v; break;
    case 15: f.Ewriter4Y = v; break;
    case 16: f.Ekanzi = v; break;
    case 17: f.EkenmeiN = v; break;
    case 18: f.EkenmeiY = v; break;
    case 19: f.EpubN = v; break;
    case 20: f.EpubYomi = v; break;
    case 21: f.EpubY = v; break;
    case 22: f.Epage = v; break;
    case 23: f.Esize = v; break;
    case 24: f.Ehanb = v; break;
    case 25: f.Eisbn = v; break;
    case 26: f.Ezenkoku = v; break;
    case 27: f.EsyosiID = v; break;
    case 28: f.Ebunrui = v; break;
    case 29: f.Eteika = v; break;
    case 30: f.Ekprice = v; break;
    case 31: f.Ezprice = v; break;
    case 32: list(f.CBmise); break;
    case 33: f.Ewari = v; break;
    case 34: list(f.CBwsiki); break;
    case 35: f.Eszei = v; break;
    case 36: list(f.CBzsiki); break;
    case 37: list(f.CBhimoku); break;
    case 38: f.Eukey = v; break;
    case 39: list(f.CBsyubetu); break;
    case 40: list(f.CBsiryou); break;
    case 41: list(f.CBtana); break;
    case 42: list(f.CBbetu); break;
    case 43: list(f.CBkyouka); break;
    case 44: f.Etosyo = v; break;
    case 45: f.Ebunrui2 = v; break;
    case 46: f.Egenbo = v; break;
    case 47: list(f.CBkinka); break;
    case 48: f.Ehukuref = v; break;
    case 49: f.Ehukuhon = v; break;
    case 50: f.Msyuuroku = v; break;
    case 51: f.Mnaiyou = v; break;
    case 52: f.Mtyosya = v; break;
    case 53: f.Mtyuuki = v; break;
    case 54: f.Etuika = v; break;
    case 55: f.Msankou = v; break;
    case 56: f.Ekanren = v; break;
    case 57: f.Etokki = v; break;
    // Slot 0 lands here too: the registration number is not a field to overwrite.
    default: break;
  }
}

}  // namespace lx::ikkatu
