/*
 * Decodes the two record texts of a material into one RecordFieldSet and converts dates between
 * typed text and numbers. Both parsers set only the fields whose tags they meet, so a set that is
 * used again must go through ClearRecordFields first. ParseHoldingFields has to run before
 * ParseBasicFields, because both write the classification and the basic record's value is meant to
 * win.
 */
#include "holdinglists/RecordFields.h"

#include "platform/Clock.h"
#include "platform/CommaText.h"

namespace lx::holdinglists {

void ClearRecordFields(RecordFieldSet& set) { set = RecordFieldSet{}; }

void ParseHoldingFields(const QString& holdingText, RecordFieldSet& set) {
  for (const QString& item : platform::SplitCommaText(holdingText)) {
    // The tag is the second character and the value starts at the third, so an item with a tag but
    // no value is passed over and leaves the field as it was.
    if (item.size() < 3) continue;
    const QString value = item.mid(2);
    switch (item[1].unicode()) {
      case u'Y': set.budgetItem = value; break;
      case u'y': set.acceptKind = value; break;
      case u'q': set.materialKind = value; break;
      case u'G': set.ledgerNumber = value; break;
      case u'u': set.acceptDate = value; break;
      case u'M': set.bookshop = value; break;
      case u'c': set.priceWithoutTax = value; break;
      case u'd': set.priceWithTax = value; break;
      case u'f': set.bookSymbol = value; break;
      case u'B': set.separateShelving = value; break;
      case u'b': set.classification = value; break;
      case u'U': {
        // Any other code leaves the status untouched.
        const int code = platform::FieldInt(value);
        if (code == 1) set.status = QStringLiteral("除籍");
        else if (code == 2) set.status = QStringLiteral("不明");
        break;
      }
      default: break;
    }
  }
}

void ParseBasicFields(const QString& basicText, RecordFieldSet& set) {
  // Flags, not empty fields, mark the first item as taken: a title item holding just its index
  // digit gives an empty title, and later title items are still ignored.
  bool title = false, titleReading = false, author = false, authorReading = false;
  // The value of a first-item-only tag, whose index digit (up to `maxDigit`) belongs to the tag.
  auto indexed = [](const QString& item, QChar maxDigit) {
    const QChar third = item[2];
    // With a limit of 2, a third character of 2 is dropped, but a 3 stays as part of the value.
    return third >= u'1' && third <= maxDigit ? item.mid(3) : item.mid(2);
  };
  for (const QString& item : platform::SplitCommaText(basicText)) {
    if (item.size() < 3) continue;
    const QString value = item.mid(2);
    switch (item[1].unicode()) {
      case u'T': if (!title) { set.title = indexed(item, u'2'); title = true; } break;
      case u't': if (!titleReading) { set.titleReading = indexed(item, u'2'); titleReading = true; } break;
      case u'A': if (!author) { set.author = indexed(item, u'3'); author = true; } break;
      case u'a': if (!authorReading) { set.authorReading = indexed(item, u'2'); authorReading = true; } break;
      case u'P': {
        const qsizetype q = value.indexOf(u'?');
        set.publisher = q < 0 ? value : value.left(q);
        break;
      }
      case u'S': set.series = value; break;
      case u's': set.seriesReading = value; break;
      case u'h': set.volume = value; break;
      case u'p': set.publicationYear = value; break;
      case u'b': set.classification = value; break;
      case u'g': set.pages = value; break;
      case u'z': set.size = value; break;
      case u'C': set.listPrice = value; break;
      case u'i': set.isbn = value; break;
      case u'j': set.jan = value; break;
      case u'N': set.contents = value; break;
      default: break;
    }
  }
}

int CheckDateText(const QString& text) {
  if (text.isEmpty()) return 0;
  qsizetype sep = -1;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i] == u'.' || text[i] == u'/') { sep = i; break; }
  auto leading = [](QStringView s) {
    int v = 0;
    for (QChar ch : s) {
      if (ch < u'0' || ch > u'9') break;
      v = v * 10 + (ch.unicode() - u'0');
      // Stops before a long run of digits can overflow the int.
      if (v > 99999999) break;
    }
    return v;
  };
  if (sep < 0 && text.size() == 8) return leading(text);
  if (sep != 4 || text.size() < 8 || text.size() > 10) return -1;
  const int year = leading(QStringView(text).left(4));
  // For a one-digit month this takes the separator too, as in "4/" from 2017/4/6, and leading
  // stops there and gives 4.
  const int month = leading(QStringView(text).mid(5, 2));
  QString day = text.mid(7);
  // After a two-digit month the rest begins with the separator, which would make leading return 0.
  // As a zero it does no harm: 2017/04/06 leaves "/06", read as "006", and gives 20170406.
  if (!day.isEmpty() && (day[0] == u'.' || day[0] == u'/')) day[0] = u'0';
  return year * 10000 + month * 100 + leading(day);
}

QString MakeTodayText() {
  const QDate d = platform::Today();
  // With a four-digit year the text has 8 to 10 characters, a form CheckDateText accepts.
  return QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day());
}

}  // namespace lx::holdinglists
