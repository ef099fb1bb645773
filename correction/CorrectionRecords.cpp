/*
 * Builds the basic and holding record texts from the correction form and saves them. Fields
 * strings the tagged values together, and most values are written back to the form once cleaned,
 * so the form matches what goes into the record. Each build function leaves its text in the editor
 * and in the form's memo, and returns whether it fits the record. SaveCorrectedRecord builds every
 * text it needs first and writes only when all of them fit.
 */
#include "correction/CorrectionRecords.h"

#include "frame/OpLog.h"
#include "store/collection/RecordText.h"
#include "store/collection/SyosiRecords.h"
#include "store/collection/TextUnits.h"
#include "store/registration/FormRecordText.h"
#include "weblookup/WebText.h"

namespace lx::correction {

using store::ListField;
using store::RecordKind;
using store::RegistrationForm;

namespace {

// Separates a publisher's name from its reading when both were entered in EpubN.
constexpr char16_t kDoubleVerticalLine = 0x2016;

// A record text field by field: ",$" + tag + value.
class Fields {
 public:
  // Adds the value unchecked, even an empty one. Callers clean it first, because a ",$" inside it
  // would read back as the start of another field.
  void Add(QStringView tag, const QString& value) {
    text_ += QStringLiteral(",$");
    text_ += tag;
    text_ += value;
  }
  // The field of a non-empty editor field, cleaned and written back.
  void Clean(QStringView tag, QString& field, int mode) {
    // An empty field leaves its tag out; one that only becomes empty through cleaning still gets a
    // bare tag.
    if (field.isEmpty()) return;
    field = CleanFieldText(field, mode);
    Add(tag, field);
  }
  // A code list as it shows (a ",$" in a code-table line cannot add a field).
  void Item(QStringView tag, const ListField& list) {
    if (!list.text.isEmpty()) Add(tag, store::CleanListItem(list.text));
  }
  // State 0 writes no U field, which reads back as in collection.
  void State(int state) {
    if (state == 1 || state == 2) Add(u"U", QString::number(state));
  }
  // ",$$", and every half-width blank left becomes "　".
  QString Finish() {
    // The blanks are replaced in the finished text only, so the form fields keep theirs. One unit
    // replaces one, so the length stays the same.
    text_ += QStringLiteral(",$$");
    return weblookup::ReplaceAllText(text_, QStringLiteral(" "), QStringLiteral("　"));
  }

 private:
  QString text_;
};

}  // namespace

QString CleanFieldText(const QString& text, int mode) {
  return mode == 0 ? store::CleanCodeValue(text) : store::CleanTextValue(text);
}

QString TextTooLongMessage(bool basic, qsizetype units) {
  const int room = store::RecordTextCapacity(basic ? RecordKind::Basic : RecordKind::Holding);
  return (basic ? QStringLiteral("基本書誌") : QStringLiteral("個別館書誌")) + QStringLiteral("のデータが長すぎるため記録できません！\n（") +
         QString::number(units) + QStringLiteral("文字／最大") + QString::number(room) +
         QStringLiteral("文字）\n入力内容を短くしてから、もう一度記録して下さい。");
}

bool BuildBsyosiFromEditor(CorrectionEditor& e) {
  RegistrationForm& f = e.form;
  // Must run before P and V are added. "A‖B" becomes name "A" and reading "B", replacing any
  // reading already there; without the bar the reading is kept. Only the first bar splits.
  const qsizetype bar = f.EpubN.indexOf(QChar(kDoubleVerticalLine));
  if (!f.EpubN.isEmpty() && bar >= 0) {
    f.EpubYomi = f.EpubN.mid(bar + 1);
    f.EpubN = f.EpubN.left(bar);
  }
  Fields t;
  t.Add(u"v", store::CleanCodeValue(f.Eznum));
  t.State(f.CBzyoseki);
  t.Clean(u"T1", f.EbookN, 1);
  t.Clean(u"T2", f.Ebook2N, 1);
  t.Clean(u"t1", f.EbookY, 1);
  t.Clean(u"t2", f.Ebook2Y, 1);
  t.Clean(u"S", f.EsrN, 1);
  t.Clean(u"s", f.EsrY, 1);
  t.Clean(u"h", f.Ekanzi, 1);
  t.Clean(u"A1", f.EwriterN, 1);
  t.Clean(u"A2", f.Ewriter2N, 1);
  t.Clean(u"A3", f.Ewriter3N, 1);
  t.Clean(u"A4", f.Ewriter4N, 1);
  t.Clean(u"a1", f.EwriterY, 1);
  t.Clean(u"a2", f.Ewriter2Y, 1);
  t.Clean(u"a3", f.Ewriter3Y, 1);
  t.Clean(u"a4", f.Ewriter4Y, 1);
  t.Clean(u"J", f.Egensyo, 1);
  t.Clean(u"K", f.EkenmeiN, 1);
  t.Clean(u"k", f.EkenmeiY, 1);
  t.Clean(u"H", f.Ehanb, 1);
  t.Clean(u"P", f.EpubN, 1);
  t.Clean(u"V", f.EpubYomi, 1);
  t.Clean(u"p", f.EpubY, 0);
  t.Clean(u"g", f.Epage, 0);
  t.Clean(u"z", f.Esize, 0);
  t.Clean(u"i", f.Eisbn, 0);
  // Derived from the ISBN after that was cleaned, and only when Ljan is empty; an existing value
  // stays.
  if (f.Ljan.isEmpty()) f.Ljan = weblookup::NormalizeIsbnText(f.Eisbn);
  t.Clean(u"j", f.Ljan, 0);
  t.Clean(u"m", f.Ekanren, 1);
  t.Clean(u"n", f.Etokki, 1);
  if (!f.Ebunrui.isEmpty()) {
    f.Ebunrui = CleanFieldText(f.Ebunrui, 0);
    // Each classification starting with E is stored as "E726.6" here, so "E913" is too, while the
    // form keeps "E913".
    t.Add(u"b", f.Ebunrui.startsWith(QLatin1Char('E')) ? QStringLiteral("E726.6") : f.Ebunrui);
  }
  t.Clean(u"C", f.Eteika, 0);
  t.Clean(u"L", f.Ezenkoku, 0);
  t.Clean(u"Q", f.EsyosiID, 0);
  t.Clean(u"D", f.Mtyuuki, 1);
  t.Clean(u"N", f.Mnaiyou, 1);
  t.Clean(u"I", f.Msyuuroku, 1);
  t.Clean(u"W", f.Mtyosya, 1);
  t.Clean(u"x", f.Msankou, 1);
  e.bsyosiText = t.Finish();
  // The memo and sizes are updated even when the text is too long, and the caller takes the length
  // for its message from bsyosiText.
  f.Mbsyosi = e.bsyosiText;
  f.Lkihonsize = QString::number(e.bsyosiText.size());
  f.Lkihonsize2 = QString::number(2 * e.bsyosiText.size());
  return store::RecordTextFits(RecordKind::Basic, e.bsyosiText);
}

bool BuildLsyosiFromEditor(CorrectionEditor& e) {
  RegistrationForm& f = e.form;
  Fields t;
  t.Add(u"v", store::CleanCodeValue(f.Eznum));
  t.State(f.CBzyoseki);
  t.Item(u"q", f.CBsiryou);
  // The holding record's own classification goes first; the basic one stands in when it is empty,
  // and Ebunrui2 then stays empty.
  if (!f.Ebunrui2.isEmpty()) t.Clean(u"b", f.Ebunrui2, 0);
  else t.Clean(u"b", f.Ebunrui, 0);
  t.Item(u"M", f.CBmise);
  t.Clean(u"w", f.Ewari, 0);
  t.Clean(u"E", f.Eszei, 0);
  const qint64 taxRate = store::LeadingInt(f.Eszei);
  // An empty price becomes "0", so the price with tax below has a number to start from.
  if (f.Ekprice.isEmpty()) f.Ekprice = QStringLiteral("0");
  t.Clean(u"c", f.Ekprice, 0);
  const qint64 price = store::LeadingInt(f.Ekprice);
  // Only an empty Ezprice is computed; an entered one is kept. With price 1255 and tax 10, 110 *
  // 1255 = 138050, and dividing by 100 drops the fraction to 1380. With zsikiIndex 1 the added 50
  // rounds half up: 138100 / 100 = 1381.
  if (f.Ezprice.isEmpty())
    f.Ezprice = QString::number(((100 + taxRate) * price + (e.zsikiIndex == 1 ? 50 : 0)) / 100);
  t.Clean(u"d", f.Ezprice, 0);
  t.Item(u"Y", f.CBhimoku);
  t.Clean(u"u", f.Eukey, 0);
  t.Item(u"y", f.CBsyubetu);
  t.Item(u"X", f.CBwsiki);
  t.Item(u"e", f.CBzsiki);
  t.Item(u"B", f.CBbetu);
  t.Item(u"Z", f.CBkyouka);
  t.Item(u"F", f.CBtana);
  t.Clean(u"G", f.Egenbo, 0);
  t.Clean(u"f", f.Etosyo, 0);
  t.Item(u"o", f.CBkinka);
  t.Clean(u"O", f.Etuika, 1);
  // Both references are cleaned like list items and, unlike the fields through Clean, not written
  // back to the form.
  if (!f.Ehukuref.isEmpty()) t.Add(u"R", store::CleanListItem(f.Ehukuref));
  if (!f.Ehukuhon.isEmpty()) t.Add(u"r", store::CleanListItem(f.Ehukuhon));
  t.Clean(u"i", f.Eisbn, 0);
  t.Clean(u"L", f.Ezenkoku, 0);
  t.Clean(u"Q", f.EsyosiID, 0);
  t.Clean(u"C", f.Eteika, 0);
  // Cut after cleaning and only in this record: a cleaned "1998.12" gives "1998", while the form
  // keeps the whole value. Size and pages below are cut the same way, to 10 and 4 units.
  if (!f.EpubY.isEmpty()) t.Add(u"p", store::LeftUnits(CleanFieldText(f.EpubY, 0), 4));
  t.Clean(u"T", f.EbookN, 1);
  if (!f.Esize.isEmpty()) t.Add(u"z", store::LeftUnits(CleanFieldText(f.Esize, 0), 10));
  if (!f.Epage.isEmpty()) t.Add(u"g", store::LeftUnits(CleanFieldText(f.Epage, 0), 4));
  e.lsyosiText = t.Finish();
  f.Mlsyosi = e.lsyosiText;
  f.Lkobetusize = QString::number(e.lsyosiText.size());
  f.Lkobetusize2 = QString::number(2 * e.lsyosiText.size());
  return store::RecordTextFits(RecordKind::Holding, e.lsyosiText);
}

// The log line is written before anything is checked, so a refused save is logged too.
int SaveCorrectedRecord(frame::Session& session, CorrectionEditor& e, int placeFile, int placeRecord, int extra,
                        bool basicToo, QString* message) {
  frame::AppendOpLog(session, 0, QStringLiteral("107010"), QStringLiteral("書誌修正"),
                     QString::number(e.entry.materialNumber) + u'/' + QString::number(placeFile) + u'/' +
                         QString::number(placeRecord) + u'/' + QString::number(extra));
  // Cleared up front; each failure below sets it again, so an unsaved edit still counts as one.
  e.entryChanged = false;
  const bool basic = e.switches.rebuildBasic || basicToo;
  // Both texts are built before anything is written, so that a text too long for its record stops the save
  // before either record changes.
  if (basic && !BuildBsyosiFromEditor(e)) {
    if (message) *message = TextTooLongMessage(true, e.bsyosiText.size());
    e.entryChanged = true;
    return kCorrectionTextTooLong;
  }
  if (!BuildLsyosiFromEditor(e)) {
    if (message) *message = TextTooLongMessage(false, e.lsyosiText.size());
    e.entryChanged = true;
    return kCorrectionTextTooLong;
  }
  // The basic record is written only after the holding record was written without error.
  int rc = store::WriteLsyosiRecord(session, placeFile, placeRecord, e.lsyosiText);
  if (rc == 0 && basic) rc = store::WriteBsyosiRecord(session, placeFile, placeRecord, e.bsyosiText);
  if (rc < 0) {
    e.entryChanged = true;
    return kCorrectionWriteFailed;
  }
  // Reached only on success. After a failure the form keeps its contents, so the operator can
  // shorten the text and save again.
  store::SwitchEntryPage(e.form, e.entry, 2);
  return kCorrectionSaved;
}

}  // namespace lx::correction
