/*
 * Turns the registration form into basic and holding record texts, and fills the form again from
 * stored texts. The builders send each control through small helpers that append its cleaned value
 * under a tag and return a value for EntryValues or the codes in EntryState. The basic builder has
 * to run before a holding builder, which reads the ndcClass and the cleaned fields it leaves
 * behind. The readers split a text into tagged fields and switch on the tag, so a tag added to a
 * builder needs a case in the matching reader. Both editions share one holding builder and one
 * holding reader, told apart by a flag.
 */
#include "store/registration/FormRecordText.h"

#include <algorithm>

#include "store/collection/RecordText.h"
#include "store/collection/TextUnits.h"
#include "store/collection/IndexRecordItems.h"

namespace lx::store {

// The extern declaration in the header gives this const its external linkage; without that include
// it would be local to this translation unit.
const QString kRecordOverflowMessage =
    QStringLiteral("データがオーバーフローしました。\nこの表示が出たらQVNに連絡して下さい。");

namespace {

constexpr char16_t kDoubleVerticalLine = 0x2016;

int Leading(const QString& text) { return LeadingInt(text); }

// Size in bytes, at two per UTF-16 unit, counted up to the first NUL when the text holds one:
// "abc" gives "6", and so does "abc" followed by a NUL and more text.
QString Sizes2(const QString& text) {
  const qsizetype zero = text.indexOf(QChar(u'\0'));
  return QString::number(2 * (zero < 0 ? text.size() : zero));
}

// The JAN code filled from the ISBN: hyphens removed and the first "x" made "X" when it has hyphens.
QString JanFromIsbn(const QString& isbn) {
  // An ISBN without hyphens is returned as it is, so a small "x" in it stays small;
  // "4-12-345678-x" becomes "412345678X".
  if (!isbn.contains(QLatin1Char('-'))) return isbn;
  QString s = isbn;
  s.remove(QLatin1Char('-'));
  const qsizetype x = s.indexOf(QLatin1Char('x'));
  if (x >= 0) s[x] = QLatin1Char('X');
  return s;
}

// A text field: cleaned, put back, appended; returns the cleaned value ("" when the field was empty). An
// empty control writes no field; a value that cleans to nothing writes an empty one.
QString Text(RecordTextBuilder& b, const char16_t* tag, QString& field) {
  if (field.isEmpty()) return {};
  field = CleanTextValue(field);
  b.AddCleaned(tag, field);
  return field;
}

// Works as Text does, but with the cleaning for codes; callers that need a number take it from the
// returned value.
QString Code(RecordTextBuilder& b, const char16_t* tag, QString& field) {
  if (field.isEmpty()) return {};
  field = CleanCodeValue(field);
  b.AddCleaned(tag, field);
  return field;
}

// The list is const, so unlike Text and Code nothing is put back on the form: the record gets the
// cleaned item, while the caller gets the text as shown and reads the leading code from it.
QString Item(RecordTextBuilder& b, const char16_t* tag, const ListField& list) {
  if (list.text.isEmpty()) return {};
  b.AddCleaned(tag, CleanListItem(list.text));
  return list.text;
}

// Position counted from 1, so that 0 can mean "not in the note": a word at the very start gives 1,
// a missing one gives -1 + 1 = 0.
int MarkPosition(const QString& note, const QString& word) { return static_cast<int>(note.indexOf(word)) + 1; }

// The code of a list entry when it is 1..99, else 0.
int Code99(const QString& text) {
  // A text starting with 12 gives 12; one starting with 100 is out of range and gives 0, the same
  // as no code.
  const int n = Leading(text);
  return n >= 1 && n <= 99 ? n : 0;
}

// Sets a list to a stored text (its item when it is one).
void SetListText(ListField& list, const QString& text) {
  list.text = text;
  // The index becomes -1 when the text is not among the items; the stored text is still shown, so
  // the items should be loaded before this is called.
  list.itemIndex = static_cast<int>(list.items.indexOf(text));
}

// Blanks the mark characters of an author field: "_", ";" and the full-width space become a space.
QString BlankMarks(QString s) {
  s.replace(QLatin1Char('_'), QLatin1Char(' '));
  s.replace(QLatin1Char(';'), QLatin1Char(' '));
  s.replace(QChar(0x3000), QLatin1Char(' '));
  return s;
}

}  // namespace

// The letters are tested first because such a text has no leading number to divide. "913" gives
// 913 / 100 = 9, "49" gives 0, and "1000" gives 10, which the holding builder takes as "no main
// class yet".
int NdcClassOf(const QString& classification) {
  if (classification.startsWith(QLatin1Char('E'))) return 7;
  if (classification.startsWith(QLatin1Char('K'))) return 10;
  const qint64 n = LeadingNumber(classification) / 100;
  return n > 9 ? 10 : static_cast<int>(n);
}

bool BuildBsyosiFromForm(RegistrationForm& form, EntryState& state, EntryValues& values) {
  // The split has to come before P and V are written below. "Name‖Reading" leaves "Name" in EpubN
  // and puts "Reading" in EpubYomi, replacing a reading typed there; without the mark both fields
  // stay as typed.
  const qsizetype bar = form.EpubN.indexOf(QChar(kDoubleVerticalLine));
  if (bar >= 0) {
    form.EpubYomi = form.EpubN.mid(bar + 1);
    form.EpubN = form.EpubN.left(bar);
  }
  RecordTextBuilder b(RecordKind::Basic);
  b.AddCode(u"v", form.Eznum);
  // The state field is written for 1 and 2 only; any other value leaves it out of the record.
  if (form.CBzyoseki == 1 || form.CBzyoseki == 2) b.AddState(form.CBzyoseki);

  values.title = Text(b, u"T1", form.EbookN);
  values.title2 = Text(b, u"T2", form.Ebook2N);
  values.titleReading = Text(b, u"t1", form.EbookY);
  values.title2Reading = Text(b, u"t2", form.Ebook2Y);
  values.series = Text(b, u"S", form.EsrN);
  values.seriesReading = Text(b, u"s", form.EsrY);
  Text(b, u"h", form.Ekanzi);
  QString* names[4] = {&form.EwriterN, &form.Ewriter2N, &form.Ewriter3N, &form.Ewriter4N};
  QString* readings[4] = {&form.EwriterY, &form.Ewriter2Y, &form.Ewriter3Y, &form.Ewriter4Y};
  static const char16_t* const kA[4] = {u"A1", u"A2", u"A3", u"A4"};
  static const char16_t* const ka[4] = {u"a1", u"a2", u"a3", u"a4"};
  // All names are written before all readings, so the fields run A1 to A4 and then a1 to a4. An
  // empty author in the middle leaves a gap in the numbers and does not move the later ones up.
  for (int i = 0; i < 4; ++i) values.authors[static_cast<size_t>(i)] = Text(b, kA[i], *names[i]);
  for (int i = 0; i < 4; ++i) values.authorReadings[static_cast<size_t>(i)] = Text(b, ka[i], *readings[i]);
  values.sourceTitle = Text(b, u"J", form.Egensyo);
  values.subject = Text(b, u"K", form.EkenmeiN);
  values.subjectReading = Text(b, u"k", form.EkenmeiY);
  Text(b, u"H", form.Ehanb);
  values.publisher = Text(b, u"P", form.EpubN);
  values.publisherReading = Text(b, u"V", form.EpubYomi);
  Code(b, u"p", form.EpubY);
  Code(b, u"g", form.Epage);
  Code(b, u"z", form.Esize);
  values.isbn = Code(b, u"i", form.Eisbn);
  // Comes after the ISBN has been cleaned and put back, so the JAN code is derived from the stored
  // form; a JAN code already typed is kept.
  if (form.Ljan.isEmpty()) form.Ljan = JanFromIsbn(form.Eisbn);
  values.jan = Code(b, u"j", form.Ljan);
  Text(b, u"m", form.Ekanren);
  Text(b, u"n", form.Etokki);
  if (!form.Ebunrui.isEmpty()) {
    form.Ebunrui = CleanCodeValue(form.Ebunrui);
    QString stored = form.Ebunrui;
    // Any classification starting with "E" is stored as "E726.6" with class 7, while the form
    // keeps what was typed: "E913" stays on the form, but the record and values.classification get
    // "E726.6". This is the one field where form and record may differ on purpose.
    if (stored.startsWith(QLatin1Char('E'))) {
      state.ndcClass = 7;
      stored = QStringLiteral("E726.6");
    } else {
      state.ndcClass = NdcClassOf(stored);
    }
    b.AddCleaned(u"b", stored);
    values.classification = stored;
  }
  Code(b, u"C", form.Eteika);
  Code(b, u"L", form.Ezenkoku);
  Code(b, u"Q", form.EsyosiID);
  values.generalNote = Text(b, u"D", form.Mtyuuki);
  values.contentsNote = Text(b, u"N", form.Mnaiyou);
  values.works = Text(b, u"I", form.Msyuuroku);
  values.authorDetails = Text(b, u"W", form.Mtyosya);
  values.reference = Text(b, u"x", form.Msankou);

  form.Mbsyosi = b.Finish();
  form.Lkihonsize = QString::number(form.Mbsyosi.size());
  // Two bytes per UTF-16 unit, so a text of 300 units shows 600.
  form.Lkihonsize2 = QString::number(2 * form.Mbsyosi.size());
  // The text stays in Mbsyosi even when it is too long; the caller has to act on the returned
  // true.
  return form.Mbsyosi.size() > RecordTextCapacity(RecordKind::Basic);
}

// Each part is written to its pointer as soon as it passes its check, so a return of 0 may leave a
// valid year, or year and month, behind: "2024/13/1" sets the year only. January to March belong
// to the school year before: "2024.3.15" gives 2023, "20240401" gives 2024.
int ParseAcceptDate(const QString& text, int* year, int* month, int* day) {
  QString t = text;
  t.replace(QLatin1Char('.'), QLatin1Char('/'));
  int y = 0, m = 0, d = 0;
  int minYear = 1950;
  // Without a separator the text must be exactly eight characters, cut at fixed places; this form
  // accepts years from 1900, the separated one from 1950.
  if (!t.contains(QLatin1Char('/'))) {
    if (t.size() != 8) return 0;
    y = Leading(t.mid(0, 4));
    m = Leading(t.mid(4, 2));
    d = Leading(t.mid(6, 2));
    minYear = 1900;
  } else {
    const QStringList parts = t.split(QLatin1Char('/'));
    // Exactly three parts are required, so "2024/5" is refused before anything is set.
    if (parts.size() != 3 || parts[0].isEmpty()) return 0;
    y = Leading(parts[0]);
    if (y < minYear || y > 2100) return 0;
    *year = y;
    if (parts[1].isEmpty()) return 0;
    m = Leading(parts[1]);
    if (m < 1 || m > 12) return 0;
    *month = m;
    if (parts[2].isEmpty()) return 0;
    d = Leading(parts[2]);
    if (d < 1 || d > 31) return 0;
    *day = d;
    return m <= 3 ? y - 1 : y;
  }
  if (y < minYear || y > 2100) return 0;
  *year = y;
  if (m < 1 || m > 12) return 0;
  *month = m;
  if (d < 1 || d > 31) return 0;
  *day = d;
  return m <= 3 ? y - 1 : y;
}

namespace {

// One holding record's fields in the record's own order, each from its control: kept as one sequence so the
// record reads as it is laid out.
bool BuildLsyosi(RegistrationForm& form, EntryState& state, EntryValues& values, bool simple) {
  // Values and codes of the holding built before are dropped first, because an empty control below
  // writes no field and would otherwise leave the old value standing.
  values.ledgerNumber.clear();
  values.bookSymbol.clear();
  values.acceptDate.clear();
  values.additionalData.clear();
  state.purchasePrice = 0;
  state.taxedPrice = 0;
  state.kindCode = 0;
  state.shelvingCode = 0;

  RecordTextBuilder b(RecordKind::Holding);
  b.AddCode(u"v", form.Eznum);
  // withdrawnCode is set here only for 1 and 2; it goes back to 0 through ResetEntryState or
  // SwitchEntryPage.
  if (form.CBzyoseki == 1 || form.CBzyoseki == 2) {
    b.AddState(form.CBzyoseki);
    state.withdrawnCode = form.CBzyoseki;
  }
  state.kindCode = Code99(Item(b, u"q", form.CBsiryou));
  // The second classification takes precedence; the basic one is used only when Ebunrui2 is empty.
  // Whichever is used is cleaned and put back into its own field.
  if (!form.Ebunrui2.isEmpty()) Code(b, u"b", form.Ebunrui2);
  else Code(b, u"b", form.Ebunrui);
  Item(b, u"M", form.CBmise);
  Code(b, u"w", form.Ewari);
  const int taxRate = Leading(Code(b, u"E", form.Eszei));
  // An empty price is made "0" on the form, so that the c field is written and the tax computation
  // below has a number to work with.
  if (form.Ekprice.isEmpty()) form.Ekprice = QStringLiteral("0");
  state.purchasePrice = Leading(Code(b, u"c", form.Ekprice));
  if (form.Ezprice.isEmpty()) {
    // The tax rounding in force: the bookshop's or the form's choice "1:四捨五入" rounds half up.
    const bool halfUp = simple ? form.CBzsiki.itemIndex > 0
                               : Leading(form.CBzsiki.text) == 1 && !form.CBzsiki.text.isEmpty();
    // Integer arithmetic in hundredths, widened to 64 bits before the multiplication so that a
    // large price cannot overflow int. With rate 10 and price 1005, 110 * 1005 = 110550: cut off
    // this gives 1105, with the added 50 it gives 1106. A tax-included price already on the form
    // is not recomputed.
    const qint64 z = (static_cast<qint64>(taxRate) + 100) * state.purchasePrice + (halfUp ? 50 : 0);
    form.Ezprice = QString::number(z / 100);
  }
  state.taxedPrice = Leading(Code(b, u"d", form.Ezprice));
  state.spendingCode = Leading(Item(b, u"Y", form.CBhimoku));
  values.acceptDate = Code(b, u"u", form.Eukey);
  // An empty date is not parsed; the date parts in the state are touched only when there is
  // something to read.
  if (!values.acceptDate.isEmpty()) {
    state.acceptSchoolYear = ParseAcceptDate(values.acceptDate, &state.acceptYear, &state.acceptMonth, &state.acceptDay);
  }
  Item(b, u"y", form.CBsyubetu);
  Item(b, u"X", form.CBwsiki);
  Item(b, u"e", form.CBzsiki);
  state.shelvingCode = Code99(Item(b, u"B", form.CBbetu));
  Item(b, u"Z", form.CBkyouka);
  Item(b, u"F", form.CBtana);
  values.ledgerNumber = Code(b, u"G", form.Egenbo);
  values.bookSymbol = Code(b, u"f", form.Etosyo);
  Item(b, u"o", form.CBkinka);
  // The field order is part of the record's layout, so the two branches must not be merged. Here R
  // and r go in without the put-back that Code does, and the form fields keep their text.
  if (simple) {
    values.additionalData = Text(b, u"O", form.Etuika);
    b.AddItem(u"R", form.Ehukuref);
    b.AddItem(u"r", form.Ehukuhon);
  } else {
    Code(b, u"R", form.Ehukuref);
    Code(b, u"r", form.Ehukuhon);
    values.additionalData = Text(b, u"O", form.Etuika);
  }
  // Copies of bibliographic items (their fields on the form were cleaned by the basic builder).
  b.AddCode(u"i", form.Eisbn);
  b.AddCode(u"L", form.Ezenkoku);
  b.AddCode(u"Q", form.EsyosiID);
  b.AddCode(u"C", form.Eteika);
  // The cuts to 4 and 10 units apply to the holding's copies only; the basic record and the form
  // keep the full values.
  b.AddCode(u"p", LeftUnits(CleanCodeValue(form.EpubY), 4));
  b.AddText(u"T", form.EbookN);
  b.AddCode(u"z", LeftUnits(CleanCodeValue(form.Esize), 10));
  b.AddCode(u"g", LeftUnits(CleanCodeValue(form.Epage), 4));
  form.Mlsyosi = b.Finish();

  // Only a class left at 10 by the basic builder is refined; a real main class is not overridden
  // by the second classification. Ebunrui2 was already cleaned when b was written above.
  if (state.ndcClass == 10 && !form.Ebunrui2.isEmpty()) {
    if (form.Ebunrui2.startsWith(QLatin1Char('E'))) {
      state.ndcClass = 7;
    } else if (form.Ebunrui2.startsWith(QLatin1Char('K'))) {
      // The length is tested first because at(1) is out of range for a lone "K". A digit after the
      // "K" names the class, so "K91" gives 9; without one the class stays 10.
      const QChar next = form.Ebunrui2.size() > 1 ? form.Ebunrui2.at(1) : QChar();
      if (next >= QLatin1Char('0') && next <= QLatin1Char('9')) state.ndcClass = next.unicode() - u'0';
    } else {
      state.ndcClass = NdcClassOf(form.Ebunrui2);
    }
  }
  // One missing item is enough to make the entry provisional: no main class, no spending code, or
  // no valid acceptance date.
  state.provisional = state.ndcClass == 10 || state.spendingCode == 0 || state.acceptSchoolYear == 0 ? 1 : 0;
  form.Lkobetusize = QString::number(form.Mlsyosi.size());
  // The simple edition counts the units up to its buffer of 2048.
  const qsizetype units = simple ? std::min<qsizetype>(form.Mlsyosi.size(), 2048) : form.Mlsyosi.size();
  form.Lkobetusize2 = QString::number(2 * units);
  // Compares the full length, not the capped count shown for the simple edition.
  return form.Mlsyosi.size() > RecordTextCapacity(RecordKind::Holding);
}

}  // namespace

bool BuildLsyosiFromForm(RegistrationForm& form, EntryState& state, EntryValues& values) {
  return BuildLsyosi(form, state, values, false);
}

bool BuildLsyosiFromFormSimple(RegistrationForm& form, EntryState& state, EntryValues& values) {
  return BuildLsyosi(form, state, values, true);
}

void ShowBsyosiOnForm(RegistrationForm& form, EntryState& state, EntryValues& values) {
  // Only the first 8191 units are read and counted; form.Mbsyosi itself is not shortened.
  const QString text = LeftUnits(form.Mbsyosi, 8191);
  form.Lkihonsize = QString::number(text.size());
  form.Lkihonsize2 = Sizes2(text);
  // A text without any ",$" holds no tagged field, so the form's fields are left alone; the sizes
  // have been updated by then.
  if (!text.contains(QStringLiteral(",$"))) return;
  // The default reading opens all four author fields, ignores numbered fields with no text, and
  // has no class conversion or state handler.
  ReadBsyosiFields(text, form, state, values, BsyosiReading{});
  // Brings a class stored without its letter to the "E" form, which the basic builder recognises
  // as class 7 when the form is saved again.
  if (form.Ebunrui == QLatin1String("726.6")) form.Ebunrui = QStringLiteral("E726.6");
  if (form.Ebunrui2 == QLatin1String("726.6")) form.Ebunrui2 = QStringLiteral("E726.6");
}

// The basic record's fields onto the form, one tag after another as the record holds them: kept as one table
// of tags so that every field of the record is read in one place.
void ReadBsyosiFields(const QString& text, RegistrationForm& form, EntryState& state, EntryValues& values,
                      const BsyosiReading& reading) {
  QString* titles[2] = {&form.EbookN, &form.Ebook2N};
  QString* titleReadings[2] = {&form.EbookY, &form.Ebook2Y};
  QString* names[4] = {&form.EwriterN, &form.Ewriter2N, &form.Ewriter3N, &form.Ewriter4N};
  QString* readings[4] = {&form.EwriterY, &form.Ewriter2Y, &form.Ewriter3Y, &form.Ewriter4Y};
  // A numbered field (T1, A3) goes to its own field, an unnumbered one to the first empty of the open fields.
  auto family = [&reading](QString* const* fields, int count, int open, const QString& value) {
    const QChar first = value.at(0);
    if (first >= QLatin1Char('1') && first.unicode() < u'1' + count) {
      const QString rest = value.mid(1);
      if (!rest.isEmpty() || reading.numberedEmptyClears) *fields[first.unicode() - u'1'] = rest;
      return;
    }
    for (int i = 0; i < open; ++i) {
      if (fields[i]->isEmpty()) {
        *fields[i] = value;
        return;
      }
    }
  };
  auto joined = [](QString& field, const QString& value) {
    field = field.isEmpty() ? value : field + QStringLiteral("／") + value;
  };
  // Keeps the count inside the four-element arrays whatever the caller passes.
  const int openAuthors = qBound(0, reading.openAuthorFields, 4);
  bool classRead = false;
  for (const RecordField& f : SplitRecordFields(text)) {
    const QString& v = f.value;
    // Empty values are skipped here for the whole switch, so a field with no text does not blank a
    // control, and family can rely on a first character.
    if (v.isEmpty()) continue;
    switch (f.tag.unicode()) {
      case u'T': family(titles, 2, 2, v); break;
      case u't': family(titleReadings, 2, 2, v); break;
      case u'A': family(names, 4, openAuthors, v); break;
      case u'a': family(readings, 4, openAuthors, v); break;
      case u'S': form.EsrN = v; break;
      case u's': form.EsrY = v; break;
      case u'h': form.Ekanzi = v; break;
      case u'J': form.Egensyo = v; break;
      case u'K': joined(form.EkenmeiN, v); break;
      case u'k': joined(form.EkenmeiY, v); break;
      case u'H': form.Ehanb = v; break;
      case u'P': form.EpubN = v; break;
      case u'V': form.EpubYomi = v; break;
      case u'p': form.EpubY = v; break;
      case u'g': form.Epage = v; break;
      case u'z': form.Esize = v; break;
      case u'i': form.Eisbn = v; break;
      case u'j': form.Ljan = v; break;
      case u'm':
        form.Ekanren = v;
        // The keywords are not stored under a tag of their own; they are taken out of the related
        // items each time a record is shown.
        values.classKeywords = index::ExtractBunruiKeywords(v);
        break;
      case u'n':
        form.Etokki = v;
        state.forthcomingMark = MarkPosition(v, QStringLiteral("近刊図書"));
        state.noBibliographyMark = MarkPosition(v, QStringLiteral("書誌なし図書"));
        state.researchMark = MarkPosition(v, QStringLiteral("NDL再検索"));
        break;
      case u'b':
        // The first b fills Ebunrui and a later one Ebunrui2. This rests on Ebunrui being empty at
        // the start; if it still held a value, the record's first classification would land in
        // Ebunrui2.
        if (form.Ebunrui.isEmpty()) form.Ebunrui = v;
        else form.Ebunrui2 = v;
        classRead = true;
        break;
      case u'C': form.Eteika = v; break;
      case u'L': form.Ezenkoku = v; break;
      case u'Q': form.EsyosiID = v; break;
      case u'D': form.Mtyuuki = v; break;
      case u'N': form.Mnaiyou = v; break;
      case u'I': form.Msyuuroku = v; break;
      case u'W': form.Mtyosya = v; break;
      case u'x': form.Msankou = v; break;
      case u'U':
        // Calling an empty std::function throws, so the handler is tested first.
        if (reading.state) reading.state(v);
        break;
      default: break;
    }
  }
  // Done after the loop, so both fields are converted once, in their final places; Ebunrui2 is
  // passed even when the text held a single b.
  if (classRead && reading.convertClass) {
    reading.convertClass(form.Ebunrui);
    reading.convertClass(form.Ebunrui2);
  }
  for (int i = 0; i < 4; ++i) {
    QString& name = *names[i];
    // Inside this loop "reading" is the author's reading and hides the BsyosiReading parameter of
    // the same name.
    QString& reading = *readings[i];
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    // Only an author without a reading is split, at the first "/": "A/B/C" becomes "A" with the
    // reading "B/C". When a reading exists, the name keeps its slash.
    if (!name.isEmpty() && reading.isEmpty() && slash >= 0) {
      reading = BlankMarks(name.mid(slash + 1));
      name = BlankMarks(name.left(slash));
    }
  }
  for (QString* f : names) {
    if (!f->isEmpty()) *f = BlankMarks(*f);
  }
  for (QString* f : readings) {
    if (!f->isEmpty()) *f = BlankMarks(*f);
  }
}

namespace {

// Returns the rates found in w and E; both stay 0 when the record lacks them or holds no tagged
// field.
ShownRates ShowLsyosi(RegistrationForm& form, const EntryState& state, bool simple) {
  ShownRates rates;
  // The provisional mark, withdrawn box and web list come from the entry's state, not from the
  // text, so they are set before the early return for an empty record.
  form.SBhelpPanel1 = state.provisional == 1 ? QStringLiteral("仮登録") : QString();
  form.CBzyoseki = state.withdrawnState >= 0 && state.withdrawnState <= 2 ? state.withdrawnState : 0;
  if (!simple) {
    if (form.CBsyozou.items.isEmpty()) form.CBsyozou.items = RegistrationForm::SyozouItems();
    // The tens of webLevel choose the item: 21 / 10 selects item 2. The items are loaded first
    // because the choice is made by index.
    form.CBsyozou.Select(state.webLevel / 10);
  }
  const QString text = LeftUnits(form.Mlsyosi, 2047);
  form.Lkobetusize = QString::number(text.size());
  if (!text.contains(QStringLiteral(",$"))) return rates;
  form.Lkobetusize2 = Sizes2(text);
  // Loaded before the loop, so that the stored rounding choices can be matched to an item.
  if (form.CBwsiki.items.isEmpty()) form.CBwsiki.items = RegistrationForm::WsikiItems();
  if (form.CBzsiki.items.isEmpty()) form.CBzsiki.items = RegistrationForm::ZsikiItems();
  for (const RecordField& f : SplitRecordFields(text)) {
    const QString& v = f.value;
    switch (f.tag.unicode()) {
      case u'q': SetListText(form.CBsiryou, v); break;
      // A holding's classification goes straight to Ebunrui2, replacing a second one read from the
      // basic record; Ebunrui stays as it is.
      case u'b': form.Ebunrui2 = v == QLatin1String("726.6") ? QStringLiteral("E726.6") : v; break;
      case u'M': SetListText(form.CBmise, v); break;
      case u'w':
        form.Ewari = v;
        rates.discountRate = Leading(v);
        break;
      case u'E':
        form.Eszei = v;
        rates.taxRate = Leading(v);
        break;
      case u'c': form.Ekprice = v; break;
      case u'd': form.Ezprice = v; break;
      case u'Y': SetListText(form.CBhimoku, v); break;
      case u'u': form.Eukey = v; break;
      case u'y': SetListText(form.CBsyubetu, v); break;
      case u'X': {
        if (simple) {
          SetListText(form.CBwsiki, v.contains(QStringLiteral("0:切り捨て")) ? QStringLiteral("0:税と一括処理") : v);
          break;
        }
        const int n = Leading(v);
        // The full edition shows the choice by its leading number, and any number outside 0 to 2
        // falls back to the first item.
        form.CBwsiki.Select(n >= 0 && n <= 2 ? n : 0);
        break;
      }
      case u'e': {
        if (simple) {
          SetListText(form.CBzsiki, v);
          break;
        }
        const int n = Leading(v);
        form.CBzsiki.Select(n == 1 ? 1 : 0);
        break;
      }
      case u'B': SetListText(form.CBbetu, v); break;
      case u'Z': SetListText(form.CBkyouka, v); break;
      case u'F': SetListText(form.CBtana, v); break;
      case u'G': form.Egenbo = v; break;
      case u'f': form.Etosyo = v; break;
      case u'o': SetListText(form.CBkinka, v); break;
      case u'R': form.Ehukuref = v; break;
      case u'r': form.Ehukuhon = v; break;
      case u'O': form.Etuika = v; break;
      // L and Q are taken from the holding's copies. The other copies the builder adds (i, C, p,
      // T, z, g) have no case here, so the values shown from the basic record stay.
      case u'L': form.Ezenkoku = v; break;
      case u'Q': form.EsyosiID = v; break;
      default: break;
    }
  }
  return rates;
}

}  // namespace

ShownRates ShowLsyosiOnForm(RegistrationForm& form, const EntryState& state) { return ShowLsyosi(form, state, false); }

ShownRates ShowLsyosiOnFormSimple(RegistrationForm& form, const EntryState& state) {
  return ShowLsyosi(form, state, true);
}

// Clears only the listed state fields. taxedPrice and provisional are not among them; the holding
// builder sets both on each run.
void ResetEntryState(EntryState& state, EntryValues& values) {
  state.kindCode = 0;
  state.shelvingCode = 0;
  state.withdrawnCode = 0;
  state.spendingCode = 0;
  state.purchasePrice = 0;
  state.forthcomingMark = 0;
  state.noBibliographyMark = 0;
  state.researchMark = 0;
  state.correctionMode = false;
  values.Clear();
}

// The kinds overlap through the two tests below: 0 runs the first, 1 the second, and 2 and 3 run
// both. The previews, sizes and duplicate-copy lists at the end are emptied for any kind.
void SwitchEntryPage(RegistrationForm& form, EntryState& state, int kind) {
  if (kind == 0 || kind == 2 || kind == 3) {
    state.withdrawnState = 0;
    state.withdrawnCode = 0;
    form.CBzyoseki = 0;
    for (QString* f : {&form.Ebunrui2, &form.Ekprice, &form.Ezprice, &form.Ewari, &form.Eszei, &form.Eukey,
                       &form.Egenbo, &form.Ehukuref, &form.Ehukuhon, &form.Etosyo, &form.Etuika})
      f->clear();
    for (ListField* l : {&form.CBmise, &form.CBhimoku, &form.CBsyubetu, &form.CBsiryou, &form.CBtana,
                         &form.CBkyouka, &form.CBbetu, &form.CBkinka, &form.CBsyozou, &form.CBwsiki, &form.CBzsiki})
      l->Clear();
  }
  if (kind == 1 || kind == 2 || kind == 3) {
    // Ebunrui2 is in this list as well as in the holding one, because a basic record's second
    // classification is shown there; left in place, kind 1 would carry it into the next book.
    for (QString* f :
         {&form.Ebunrui2, &form.EbookN, &form.EbookY, &form.Ebook2N, &form.Ebook2Y, &form.EwriterN, &form.EwriterY,
          &form.Ewriter2N, &form.Ewriter3N, &form.Ewriter4N, &form.Ewriter2Y, &form.Ewriter3Y, &form.Ewriter4Y,
          &form.EsrN, &form.EsrY, &form.EkenmeiN, &form.EkenmeiY, &form.EpubN, &form.EpubYomi, &form.Ebunrui,
          &form.Eteika, &form.Eisbn, &form.Ljan, &form.Ezenkoku, &form.EsyosiID, &form.Egensyo, &form.Epage,
          &form.Esize, &form.Ehanb, &form.Mtyuuki, &form.Mnaiyou, &form.Msyuuroku, &form.Mtyosya, &form.Msankou,
          &form.EpubY, &form.Ekanzi, &form.Ekanren, &form.Etokki})
      f->clear();
  }
  // Only kind 2 drops the numbers, so that kind 3 can go on with the same Eznum and Ejan.
  if (kind == 2) {
    form.Eznum.clear();
    form.Ejan.clear();
  }
  form.Mbsyosi.clear();
  form.Mlsyosi.clear();
  // "0" and not empty, as the sizes of the record texts emptied just above.
  form.Lkihonsize = form.Lkihonsize2 = form.Lkobetusize = form.Lkobetusize2 = QStringLiteral("0");
  form.LBhukubase.clear();
  form.LBhukuhon.clear();
}

}  // namespace lx::store
