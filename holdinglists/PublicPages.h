#pragma once
// The pages of the public catalogue, made from the templates in \LX4\WEBinfo: a marker comment on a line of
// its own ("<!-- schlname -->") is followed by the one line that carries its value, which the page builder
// replaces. Pages are text files like the other public-catalogue files (CP932, CR LF; a byte-order mark read).
//
// Kind 1 the new-books page (books_.html, working copy books.html, images haikei.jpg and book1.gif), kind 2 the
// search page (kensaku_.html, kensaku.html, haikei.jpg and book2.gif), any other kind the public page of the
// viewer (tosyokoukai_.html, tosyokoukai.html, haikei.jpg).
#include <QString>
#include <QStringList>

namespace lx::holdinglists {

struct PageKind {
  QString templatePath;  // suite paths
  QString workPath;
  QString pageName;      // as the builder shows it
  QString fileName;      // the fixed name of the saved page
  QStringList images;    // copied from \LX4\WEBinfo beside the saved page
};
PageKind PageKindOf(int kind);

// The markers of the V3 pages and of the V4 page, in the order their fields are applied.
extern const QStringList kV3PageMarkers;
extern const QStringList kV4PageMarkers;

// Replaces the line after the first line that contains `marker` by `text`. False (nothing changed) when no
// line holds the marker or the marker stands on the last line.
bool ReplaceMarkedLine(QStringList& lines, const QString& marker, const QString& text);

// A chosen colour as the V3 fields take it (the system colour value blue-green-red, in decimal) and as the V4
// field takes it ("#" and red, green, blue in two upper-case hexadecimal digits each).
QString WindowsColorText(int red, int green, int blue);
QString WebColorText(int red, int green, int blue);

// Saves a page at a native path and copies its kind's images beside it (replacing files of those names).
// 0 all written; -1 the page was not written (no image copied); -2 the page was written but an image was
// not (`failedImages` gets their names).
int SavePageWithImages(const QStringList& lines, int kind, const QString& nativePath, QStringList* failedImages);

}  // namespace lx::holdinglists
