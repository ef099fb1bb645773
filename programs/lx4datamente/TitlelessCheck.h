#pragma once
// The title-less registration check: registered material numbers whose basic record, or (when the basic
// record is complete) whose holding record, carries no title. One check-list line per finding:
//
//   <registration number>,<place file>,<place record>,<place entry>
//
// the place entry being the SENTORY value of the record's place ("-3" when the place file cannot be read,
// "-2" for an entry it does not hold). A record's text is cut into pieces at commas and control characters
// after its blanks became "_" (so a title with a blank stays one piece); a piece longer than two characters
// whose second character is "T" is a title, one whose second character is "v" gives the registration number
// from its third character on (the last one wins). Every basic, holding and place file is read once, whole.
#include <QStringList>

#include "SyosiChecks.h"

namespace lx::datamente {

struct TitlelessFindings {
  QStringList basic;    // CLBdata: basic records with a number and no title
  QStringList holding;  // CLBdataL: holding records with a number and no title beside a complete basic record
};

TitlelessFindings RunTitlelessCheck(const CheckProgress& progress = {});

}  // namespace lx::datamente
