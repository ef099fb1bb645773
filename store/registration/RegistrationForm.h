#pragma once
// The registration window's fields as plain values: the window copies its controls into a
// RegistrationForm before a registration and back afterwards, so that building the record texts, showing a
// stored record and the registration transaction run without any window. Members carry the names of the
// window's controls.
#include <QString>
#include <QStringList>

namespace lx::store {

// A drop-down list of the window: its items (code-table lines or the form's fixed items), its text and the
// selected item (-1 none). An editable list may hold a text that is no item.
struct ListField {
  QStringList items;
  QString text;
  int itemIndex = -1;

  // Selects item i (its text), or nothing (empty text) when i is out of range.
  void Select(int i) {
    itemIndex = i >= 0 && i < items.size() ? i : -1;
    text = itemIndex >= 0 ? items.at(itemIndex) : QString();
  }
  void Clear() {
    text.clear();
    itemIndex = -1;
  }
  bool operator==(const ListField&) const = default;
};

struct RegistrationForm {
  // Number entry: the material number as decimal digits (Eznum), its label (Lznum).
  QString Eznum;
  QString Lznum;

  // Page "基本書誌".
  QString EbookN, EbookY, EsrN, EsrY, EwriterN, EwriterY, EpubN, EpubYomi, Eteika, Eisbn, EpubY, Ezenkoku,
      Ebunrui, EsyosiID, Epage, Esize;
  // Page "詳細基本書誌".
  QString Ebook2N, Ebook2Y, Ewriter2N, Ewriter2Y, Ewriter3N, Ewriter3Y, Ewriter4N, Ewriter4Y, Egensyo, EkenmeiN,
      EkenmeiY, Ekanren, Etokki, Ehanb, Ekanzi;
  // Page "内容・収録・著者情報" (memos, CR LF between lines).
  QString Mtyuuki, Mnaiyou, Msyuuroku, Mtyosya, Msankou;
  // The hidden JAN label.
  QString Ljan;

  // Page "個別館書誌".
  ListField CBsyubetu, CBsiryou, CBhimoku, CBmise, CBzsiki, CBwsiki;
  QString Eukey, Ekprice, Eszei, Ezprice, Ewari, Ebunrui2, Etosyo;
  // The withdrawn box: 0 ordinary ("除籍資料", unchecked), 1 withdrawn ("除籍資料", checked),
  // 2 missing ("不明資料", checked).
  int CBzyoseki = 0;
  // Page "詳細個別館書誌".
  ListField CBbetu, CBtana, CBkyouka, CBkinka;
  ListField CBsyozou;  // "00:公開しない", "10:表示", "20:閲覧", "30:貸出"
  QString Etuika, Ehukuref, Egenbo, Ehukuhon;

  // Record previews and their sizes.
  QString Mbsyosi, Mlsyosi;
  QString Lkihonsize, Lkihonsize2, Lkobetusize, Lkobetusize2;

  // Duplicate copies: the base lines of a new group and their file, the member file's lines and path, the
  // member line of this copy.
  QStringList LBhukubase;
  QString Lhukubasefnm;
  QStringList LBhukuhon;
  QString Lhukuhonfnm;
  QString Lhukuhondata;

  // Status bar panel 1 ("仮登録").
  QString SBhelpPanel1;

  // Web holdings: the web panel is shown; the tag of Lwebsyozou (1 after a successful web registration);
  // the tag of Bwebtouroku (1 when the caller has sent the holding already).
  bool PwebVisible = false;
  int LwebsyozouTag = 0;
  int BwebtourokuTag = 0;

  // Order receiving: the order number, the hidden order and receiving dates, the lookup field.
  QString Lhatnum, Lhatdate, Lukedate, Ejan;

  // Fixed items of the lists that have them.
  static QStringList SyozouItems();   // CBsyozou
  static QStringList WsikiItems();    // CBwsiki: discount formula
  static QStringList ZsikiItems();    // CBzsiki: tax rounding

  bool operator==(const RegistrationForm&) const = default;
};

}  // namespace lx::store
