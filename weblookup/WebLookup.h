#pragma once
// The web bibliographic lookup of one program: the outside services it asks, the texts it works on and the
// result record it fills. The program's main unit owns one WebLookup (beside its HttpSession and Session) and
// calls the sources through it; everything runs synchronously on the caller's thread.
//
//   lx::weblookup::WebLookup web(http, session, lx::weblookup::WebLookupSettings::FromEnvironment());
//   CascadeOutcome o = web.RunWebLookupCascade(code, depth);   // see LookupCascade below
//
// Result codes: 0 or above success, below 0 failure. The fetch gives -1 (empty page, or the address could not
// be reached), -999 (no internet session: the address is not a web address), -888 (a failure during the
// fetch, time-outs included: logged "Web検索エラー" with the web-error event code); each source adds its own.
#include <QString>
#include <QStringList>

#include <array>

#include "frame/Session.h"
#include "platform/Http.h"
#include "weblookup/Normalize.h"
#include "weblookup/WebSyosiResult.h"

namespace lx::weblookup {

// Base addresses of the outside services (scheme, host, path prefix, closing "/"). The defaults are the
// public services; LX_WEB_NDLSEARCH, LX_WEB_NDLAUTH, LX_WEB_UNION, LX_WEB_OPAC, LX_WEB_OPAC_REDIRECT and
// LX_WEB_OPAC_SESSION override them, LX_WEB_TIMEOUT_MS the time-out of a fetch (FromEnvironment).
struct WebLookupSettings {
  QString NdlSearchBaseAddress = QStringLiteral("https://ndlsearch.ndl.go.jp/");
  QString NdlAuthorityBaseAddress = QStringLiteral("https://id.ndl.go.jp/");
  QString UnionCatalogBaseAddress = QStringLiteral("http://webcatplus.nii.ac.jp/webcatplus/");
  QString OpacBaseAddress = QStringLiteral("http://id.ndl.go.jp/");
  QString OpacRedirectPrefix = QStringLiteral("https://ndlopac");
  QString OpacSessionPrefix = QStringLiteral("https://ndlopac.ndl.go.jp/F");
  // Time-outs of every fetch.
  int connectTimeoutMs = 10000;
  int timeoutMs = 30000;

  static WebLookupSettings FromEnvironment();
};

inline constexpr int kFetchEmpty = -1;
inline constexpr int kFetchNoSession = -999;
inline constexpr int kFetchFailed = -888;
// A longer answer is no catalogue page: it is refused with kFetchFailed (FetchWebText: empty), unread.
inline constexpr qint64 kMaxWebAnswerBytes = qint64(4) << 20;

// One row of the several-hits panel ("複数の書誌が見つかりました").
struct SruHitRow {
  QString title, series, writer, publisher, date;
  bool visible = false;
};

// Status marks of the four sources on the registration form.
inline const QString kMarkDelivered = QStringLiteral("◎");
inline const QString kMarkFailed = QStringLiteral("×");
inline const QString kMarkNotAsked = QStringLiteral("○");

// What a lookup leaves for the window to show.
struct CascadeOutcome {
  enum Kind { kEmptyCode, kSeveralHits, kNothingFound, kFound };
  Kind kind = kEmptyCode;
  std::array<int, 4> results = {-1, -1, -1, -1};   // r1..r4; a source not asked stays -1
  std::array<bool, 4> asked = {false, false, false, false};
  std::array<QString, 4> marks = {kMarkNotAsked, kMarkNotAsked, kMarkNotAsked, kMarkNotAsked};  // Lrt1..Lrt4
  bool showResearchButton = false;  // Bndlsai: the SRU search failed
  QString code;                     // the normalised lookup code (caption of Ljan)
  QString message;                  // "検索できませんでした！" when every source asked failed
};

class WebLookup {
 public:
  WebLookup(platform::HttpSession& http, frame::Session& session, WebLookupSettings settings = {});

  const WebLookupSettings& settings() const { return settings_; }
  WebSyosiResult& result() { return result_; }
  // The six-digit event code of fetch failures (the host program's; the registration program's "101035").
  QString webErrorEventCode = QStringLiteral("101035");

  // ---- fetch -------------------------------------------------------------------------------------------
  // GET of the whole address; the body decoded as UTF-8 as a whole into WebPageText. 0, -1, -999, -888.
  int FetchWebPage(const QString& address);
  // GET; the body decoded from CP932 as a whole. "-1" when no session could be opened, empty when the
  // address could not be reached, the body was empty or the fetch failed.
  QString FetchWebText(const QString& address);
  QString WebPageText;
  QString WebParseBuffer;

  // ---- national-library SRU search -----------------------------------------------------------------------
  // 1 one hit parsed, 9 several hits listed, -7 no usable record (a record without a title is none), -2 the
  // single record empty, -8 it gave no title, fetch codes.
  // Each search hides the rows of the previous answer first.
  int SearchNdlSru(const QString& isbn);
  static QString DecodeXmlEntities(const QString& text);
  int SplitSruRecords(QString answer);
  int ListSruHit(const QString& record, int row);
  int UseNdlSruHit(int index);
  std::array<QString, 5> SruRecords;
  std::array<SruHitRow, 5> SruHitRows;

  // ---- dcndl record --------------------------------------------------------------------------------------
  // WebParseBuffer read into the result (DcndlRecord.h): 1, or -2 for an empty buffer.
  int ParseDcndlRecord();

  // ---- union catalogue -----------------------------------------------------------------------------------
  // The parse result (1), -1 empty ISBN, -2 the not-found page, fetch codes.
  int SearchUnionCatalogBook(const QString& isbn);
  int ParseUnionCatalogBookPage();
  QString SplitTitleAtHyphen(QString text, bool readingMode);
  QString UnionPageText;
  QString Lniiurl;  // the address of the last union-catalogue page asked

  // ---- OpenURL and books page ----------------------------------------------------------------------------
  // 0 or 1 parsed, -2 maintenance page or empty block, -3 no books link, -4 no "-00", -6 no detail block,
  // fetch codes. The maintenance page also shows "現在NDLサーチはメンテナンス中の為利用できません！". At the
  // counter (the counter's normalising style): -3 maintenance page or no book path, -1 no detail part (with
  // "書誌本文が見つかりません！ 1*"), -2 an empty block.
  int SearchNdlOpenUrl(const QString& isbn);
  // The simple registration's third step (and the correction program's): the same OpenURL request, book
  // link, record id and books-page cut; its fetch failures are logged with the caller's webErrorEventCode
  // ("601017" in the simple edition).
  // Its codes are always the registration's, whatever the clean-up style (the correction program cleans up
  // as the counter does but keeps the simple edition's OpenURL step, which shows only the maintenance message).
  int SearchNdlOpenUrlSimple(const QString& isbn) { return OpenUrlStep(isbn, false); }
  // The cascade's third step is SearchNdlOpenUrlSimple (the correction program) instead of SearchNdlOpenUrl.
  bool simpleOpenUrlStep = false;
  int ParseNdlBooksPage();
  static QString NormalizeNoteItem(const QString& text, bool codeMode);
  QString SplitBooksPageTitle(QString text);
  static QString RemoveFirstEqualsSign(const QString& text);
  static QString FoldAuthorHeadingCommas(const QString& text);

  // ---- OPAC ----------------------------------------------------------------------------------------------
  // 1 parsed, -1 empty record page, -2 no redirect, -4 no session address, -6 no match, -7 no title, fetch codes.
  int SearchNdlOpac(const QString& recordPath);
  QString ExtractOpacRedirectUrl(const QString& page) const;
  QString ExtractOpacSessionUrl(const QString& page) const;
  int ParseNdlOpacDetail();
  QString OpacDetailPage;
  QString OpacDetailBlock;

  // ---- cascade -------------------------------------------------------------------------------------------
  // Asks the sources for `code` (the text of Ejan or Eisbn) by `depth` (0-3). Clears the result first.
  // With `takeLastHit` an answer of several SRU records is not listed for a choice: the last usable one is
  // taken and the other sources asked as for a single hit (the counter, which never asks the operator).
  CascadeOutcome RunWebLookupCascade(const QString& code, int depth, bool takeLastHit = false);
  // Whose clean-up the cascade runs (Normalize.h); the counter's also folds the widths of the titles, the
  // readings, the original title and the series its OPAC parse takes.
  NormalizeStyle normalizeStyle = NormalizeStyle::Registration;
  // The several-hits panel's "この書誌を利用" of row r (1-5): parses that record and asks the other sources
  // unless `onlySru` (CBndlNO checked) and the parse succeeded. `previous` is the outcome that listed the rows.
  CascadeOutcome UseSruHitAndContinue(const CascadeOutcome& previous, int row, int depth, bool onlySru);
  // The address of the name-authority search for a term (the part before "∥"); empty for an empty term.
  QString NdlAuthorityAddress(const QString& term) const;
  // Opens that address in the web browser (nothing for an empty term); the opener's result.
  int OpenNdlAuthoritySearch(const QString& term) const;

 private:
  // The OpenURL step with the counter's codes and message, or the registration's.
  int OpenUrlStep(const QString& isbn, bool counterCodes);
  void AskLaterSources(CascadeOutcome& o, int depth);
  void Finish(CascadeOutcome& o);
  void SetOpacAuthor(const QString& text, int n);
  void SplitOpacTitle(const QString& text);
  void SplitOpacExtent(const QString& text);

  platform::HttpSession& http_;
  frame::Session& session_;
  WebLookupSettings settings_;
  WebSyosiResult result_;
  int listedRows_ = 0;
};

// Reads the web search depth from system settings type 6 (0..3; 2 when the record is missing).
int ReadWebSearchDepth();

}  // namespace lx::weblookup
