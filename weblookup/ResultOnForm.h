#pragma once
// The lookup result and the web book search's hand-off list on the registration form's values.
//
// Values from web pages are cleaned on the way, as typed values are (half-width commas and blanks to full
// width, code fields without commas and blanks), so no value can add a field to a record text.
#include <QString>
#include <QStringList>

#include "store/registration/RegistrationForm.h"
#include "weblookup/WebSyosiResult.h"

namespace lx::weblookup {

inline const QString kForthcomingMessage =
    QStringLiteral("この資料は「近刊図書」の為、NDLの書誌入力は不十分です。\n後日、再検索して書誌データを修正して下さい。");

// Appends the volume to the title (and its reading), takes the alternative title as second title when there
// is none, and writes every result field into its form field, also an empty one. Returns the message to show
// (the forthcoming notice) or an empty text.
QString ShowWebResultOnForm(WebSyosiResult& r, store::RegistrationForm& form);

// Copies a 34-line hand-off list onto the form: "nodata" keeps the field, lines after 33 are ignored.
// -1 (nothing changed) for fewer than 29 lines, else 0.
int ApplyWebDataList(const QStringList& lines, store::RegistrationForm& form);

// Reads WebKensakuHandoffFile (CP932, CR LF) into its lines; -1 when it is missing.
int ReadWebKensakuHandoffFile(QStringList& lines);

}  // namespace lx::weblookup
