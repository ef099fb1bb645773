#pragma once
// The named text fields through which the holdings lists show one material, decoded from its holding record
// text (LSYOSI) and its basic record text (BSYOSI), and the date routines the lists share.
//
// Holding record tags: Y budget item, y acceptance kind, q material kind, G ledger number, u acceptance date,
// M bookshop, c price without tax, d price with tax, f book symbol, B separate shelving, b classification
// (the basic record's b replaces it), U status (1 "除籍", 2 "不明"); a later item of a tag wins.
// Basic record tags: T title, t title reading, A author, a author reading (first item only; an index digit
// after T/t (1, 2), A (1-3) or a (1, 2) belongs to the tag), P publisher (up to the first "?"), S series,
// s series reading, h volume, p publication year, b classification, g pages, z size, C list price, i ISBN,
// j JAN code, N contents (a later item wins).
#include <QString>

namespace lx::holdinglists {

struct RecordFieldSet {
  // holding record
  QString budgetItem, acceptKind, materialKind, ledgerNumber, acceptDate, bookshop, priceWithoutTax,
      priceWithTax, bookSymbol, separateShelving, status;
  // basic record (classification also from the holding record)
  QString title, titleReading, author, authorReading, publisher, series, seriesReading, volume, publicationYear,
      classification, pages, size, listPrice, isbn, jan, contents;
  // the price a catalogue shows (chosen by its price basis)
  QString price;
};

// Empties every field.
void ClearRecordFields(RecordFieldSet& set);
// Fills the holding fields from a holding record text; fields the text lacks keep their values.
void ParseHoldingFields(const QString& holdingText, RecordFieldSet& set);
// Fills the basic fields from a basic record text whose blanks have become "_" (UnderscoreSeparators).
void ParseBasicFields(const QString& basicText, RecordFieldSet& set);

// A typed date as the number yyyymmdd: 0 for an empty text, -1 for a form it does not accept (yyyymmdd,
// yyyy/m/d, yyyy.m.d; months and days are not range-checked).
int CheckDateText(const QString& text);
// Today as the lists write it: year, month and day joined by "/" without leading zeros (2017/4/6).
QString MakeTodayText();

}  // namespace lx::holdinglists
