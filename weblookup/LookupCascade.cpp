// The lookup cascade: the four sources in their order, by the search depth and the failures so far.
#include "frame/SystemSettings.h"
#include "platform/ShellOpen.h"
#include "weblookup/Normalize.h"
#include "platform/UrlText.h"
#include "weblookup/WebLookup.h"
#include "weblookup/WebText.h"

namespace lx::weblookup {

namespace {

// Only a negative result counts as failed. A 0 is recorded as delivered, the same line that
// AskLaterSources and Finish draw.
void Mark(CascadeOutcome& o, int source, int r) {
  o.asked[source] = true;
  o.results[source] = r;
  o.marks[source] = r < 0 ? kMarkFailed : kMarkDelivered;
}

}  // namespace

// Falls back to 2 when the record can't be read, has fewer than two fields or holds no whole
// number in the second. A valid number still goes through WebLookupRange.
int ReadWebSearchDepth() {
  QStringList f;
  if (frame::ReadSystemRecord(6, f) != 0 || f.size() < 2) return 2;
  bool ok = false;
  const int v = f[1].trimmed().toInt(&ok);
  return ok ? frame::WebLookupRange(v) : 2;
}

CascadeOutcome WebLookup::RunWebLookupCascade(const QString& code, int depth, bool takeLastHit) {
  CascadeOutcome o;
  // Cleared before the check for an empty code, so a lookup without a code leaves no earlier
  // record behind.
  result_.Clear();
  if (code.isEmpty()) return o;
  o.code = NormalizeIsbnText(code);
  const int r1 = SearchNdlSru(o.code);
  Mark(o, 0, r1);
  o.showResearchButton = r1 < 0;
  if (r1 == 9 && takeLastHit) {
    // The count doubles as the one-based number of the last hit, which relies on the visible rows
    // standing first: with 3 of them, UseSruHitAndContinue takes index 2.
    int rows = 0;
    for (const SruHitRow& h : SruHitRows) rows += h.visible ? 1 : 0;
    if (rows > 0) return UseSruHitAndContinue(o, rows, depth, false);
  }
  // Stops before Finish, so the record is not normalised yet; UseSruHitAndContinue can carry on
  // from this outcome once a row is chosen.
  if (r1 == 9) {
    o.kind = CascadeOutcome::kSeveralHits;
    return o;
  }
  AskLaterSources(o, depth);
  Finish(o);
  return o;
}

CascadeOutcome WebLookup::UseSruHitAndContinue(const CascadeOutcome& previous, int row, int depth, bool onlySru) {
  CascadeOutcome o;
  o.code = previous.code;
  o.marks = previous.marks;
  o.showResearchButton = previous.showResearchButton;
  const int r1 = UseNdlSruHit(row - 1);
  Mark(o, 0, r1);
  if (r1 < 0) o.showResearchButton = true;
  // The later sources are left out only for result 1 together with onlySru; any other result of
  // the hit still goes on to them.
  if (!(r1 == 1 && onlySru)) AskLaterSources(o, depth);
  Finish(o);
  return o;
}

void WebLookup::AskLaterSources(CascadeOutcome& o, int depth) {
  // A reference, so each condition sees what Mark has just stored. A later result is read only
  // when the earlier ones failed, and by then that source has been asked. Example: with depth 0
  // and source 0 failed, source 1 is asked; if it delivers, sources 2 and 3 are not.
  const auto& r = o.results;
  if (depth > 0 || r[0] < 0) Mark(o, 1, SearchUnionCatalogBook(o.code));
  if (depth > 1 || (r[0] < 0 && r[1] < 0)) Mark(o, 2, simpleOpenUrlStep ? SearchNdlOpenUrlSimple(o.code) : SearchNdlOpenUrl(o.code));
  if (depth > 2 || (r[0] < 0 && r[1] < 0 && r[2] < 0)) {
    // The OPAC needs a record ID from an earlier source; without one it counts as failed.
    const int r4 = result_.RecordId.isEmpty()
                       ? -1
                       : SearchNdlOpac(QStringLiteral("recordid/") +
                                       QString::fromLatin1(platform::PercentEncode(result_.RecordId.toUtf8())) +
                                       QStringLiteral("/jpn"));
    Mark(o, 3, r4);
  }
}

void WebLookup::Finish(CascadeOutcome& o) {
  const bool any = o.results[0] >= 0 || o.results[1] >= 0 || o.results[2] >= 0 || o.results[3] >= 0;
  if (!any) {
    o.kind = CascadeOutcome::kNothingFound;
    o.message = QStringLiteral("検索できませんでした！");
    return;
  }
  NormalizeWebResult(result_, normalizeStyle);
  CleanWebResultValues(result_);
  o.kind = CascadeOutcome::kFound;
}

QString WebLookup::NdlAuthorityAddress(const QString& term) const {
  if (term.isEmpty()) return {};
  QString t = term;
  // Only the part before "∥" is searched: "A∥B" asks for "A".
  const qsizetype bar = t.indexOf(QStringLiteral("∥"));
  if (bar >= 0) t.truncate(bar);
  return settings_.NdlAuthorityBaseAddress + QStringLiteral("auth/ndla/?qw=") + QString::fromLatin1(EncodeUrlUtf8(t)) +
         QStringLiteral("&g=all");
}

int WebLookup::OpenNdlAuthoritySearch(const QString& term) const {
  const QString address = NdlAuthorityAddress(term);
  return address.isEmpty() ? 0 : platform::OpenAddress(address);
}

}  // namespace lx::weblookup
