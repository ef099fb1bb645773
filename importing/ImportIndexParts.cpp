/*
 * Cuts one record's index words through the caller's cutter; a stage left at 61 means the cutting
 * never returned.
 */
#include "importing/ImportIndexParts.h"

namespace lx::importing {

QStringList ImportIndexWords(index::RecordIndexCutter& cutter, const QString& basicText, const QString& holdingText,
                             int* stage) {
  if (stage) *stage = 61;
  QStringList words = cutter.RecordWords(basicText, holdingText, index::RecordCutting{});
  if (stage) *stage = 69;
  return words;
}

}  // namespace lx::importing
