#pragma once
// The page fetch of the web book search: one GET of an outside service's page, the whole answer decoded as
// UTF-8 into the fetcher's page text, nothing shown or logged. Every fetch has connect and total time-outs
// and a size limit; an answer with an error status (4xx, 5xx) is no page.
//
// The hosts of the services are settings (environment LX_WEBKEN_UNION, LX_WEBKEN_NDL, LX_WEBKEN_OPAC,
// LX_WEBKEN_REVIEW, LX_WEBKEN_AOZORA; LX_WEB_TIMEOUT_MS the time-out of a whole fetch). Each host is a
// scheme and host without a closing "/".
#include <QString>

#include "platform/Http.h"

namespace lx::weblookup {

struct KensakuHosts {
  QString unionCatalogue = QStringLiteral("http://webcatplus.nii.ac.jp");
  QString ndlSearch = QStringLiteral("https://ndlsearch.ndl.go.jp");
  QString opac = QStringLiteral("https://ndlopac.ndl.go.jp");
  QString review = QStringLiteral("https://www.honzuki.jp");
  QString aozora = QStringLiteral("https://www.aozora.gr.jp");
  int connectTimeoutMs = 10000;
  int timeoutMs = 30000;
  static KensakuHosts FromEnvironment();
};

class PageFetcher {
 public:
  PageFetcher(platform::HttpSession& http, KensakuHosts hosts) : http_(http), hosts_(std::move(hosts)) {}

  const KensakuHosts& hosts() const { return hosts_; }
  // 0 a non-empty page arrived and is in FetchedPageText; -1 no page (not a web address, no connection,
  // time-out, error status, empty answer). FetchedPageText is empty after a failed fetch.
  int FetchWebPageQuiet(const QString& address);
  QString FetchedPageText;

 private:
  platform::HttpSession& http_;
  KensakuHosts hosts_;
};

}  // namespace lx::weblookup
