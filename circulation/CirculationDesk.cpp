/*
 * Stopping and starting the privacy countdown differ only in the enabled flag; page 0 keeps the
 * earlier page mark.
 */
#include "circulation/CirculationDesk.h"

namespace lx::circulation {

void StopPrivacyTimer(PrivacyTimer& timer, int page) {
  timer.enabled = false;
  if (page > 0) timer.pageMark = page;
  timer.ticks = 0;
}

void StartPrivacyTimer(PrivacyTimer& timer, int page) {
  if (page > 0) timer.pageMark = page;
  timer.ticks = 0;
  timer.enabled = true;
}

}  // namespace lx::circulation
