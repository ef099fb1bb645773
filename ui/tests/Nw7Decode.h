#pragma once
// Tests only: reads NW-7 (Codabar) symbols back from page images, and rasterises PDF files with Debian's
// poppler-utils (pdftoppm), so that a printed page is checked by the bars a scanner would read.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace lx::ui::testing {

// The character of seven element widths (bar first), or a null character.
inline QChar Nw7CharOf(const int* w) {
  int lo = *std::min_element(w, w + 7), hi = *std::max_element(w, w + 7);
  if (hi < lo * 3 / 2 + 1) return QChar();  // no wide element: not a character
  const int mid = (lo + hi) / 2;
  QString p;
  for (int i = 0; i < 7; ++i) p += w[i] > mid ? QLatin1Char('1') : QLatin1Char('0');
  static const char* table[][2] = {{"0000011", "0"}, {"0000110", "1"}, {"0001001", "2"}, {"1100000", "3"},
                                   {"0010010", "4"}, {"1000010", "5"}, {"0100001", "6"}, {"0100100", "7"},
                                   {"0110000", "8"}, {"1001000", "9"}, {"0001100", "-"}, {"0011000", "$"},
                                   {"1000101", ":"}, {"1010001", "/"}, {"1010100", "."}, {"0010101", "+"},
                                   {"0011010", "a"}, {"0101001", "b"}, {"0001011", "c"}, {"0001110", "d"}};
  for (const auto& t : table) {
    if (p == QLatin1String(t[0])) return QLatin1Char(t[1][0]);
  }
  return QChar();
}

// The symbols of one pixel row: (start x, text).
inline QList<QPair<int, QString>> DecodeRow(const QImage& img, int y) {
  std::vector<int> runs;  // alternating widths, beginning with a dark run
  std::vector<int> starts;
  const int w = img.width();
  int x = 0;
  auto dark = [&](int px) { return qGray(img.pixel(px, y)) < 128; };
  while (x < w && !dark(x)) ++x;
  while (x < w) {
    const bool d = dark(x);
    int x0 = x;
    while (x < w && dark(x) == d) ++x;
    starts.push_back(x0);
    runs.push_back(x - x0);
  }
  QList<QPair<int, QString>> found;
  for (size_t i = 0; i + 7 <= runs.size(); i += 2) {
    // A symbol starts with a start character after a wide light run (the quiet zone) or the row's start.
    if (i > 0 && runs[i - 1] < runs[i] * 4) continue;
    QChar c = Nw7CharOf(&runs[i]);
    if (c.isNull() || c < QLatin1Char('a')) continue;
    QString text(c);
    size_t j = i + 8;  // past the character and its gap
    bool stopped = false;
    while (j + 7 <= runs.size()) {
      const QChar d = Nw7CharOf(&runs[j]);
      if (d.isNull()) break;
      text += d;
      if (d >= QLatin1Char('a')) {
        stopped = true;
        break;
      }
      j += 8;
    }
    if (stopped && text.size() > 2) {
      found.append({starts[i], text});
      i = j;
    }
  }
  return found;
}

// Every symbol of the image once: symbols read on adjacent rows at about the same place count once.
inline QStringList DecodeNw7Symbols(const QImage& image) {
  const QImage img = image.convertToFormat(QImage::Format_Grayscale8);
  struct Seen {
    int x, lastRow;
    QString text;
  };
  std::vector<Seen> seen;
  QStringList out;
  for (int y = 0; y < img.height(); y += 2) {
    for (const auto& [x, text] : DecodeRow(img, y)) {
      bool known = false;
      for (Seen& s : seen) {
        if (s.text == text && std::abs(s.x - x) < 6 && y - s.lastRow <= 6) {
          s.lastRow = y;
          known = true;
          break;
        }
      }
      if (!known) {
        seen.push_back({x, y, text});
        out << text;
      }
    }
  }
  return out;
}

// The pages of a PDF file as images (empty when pdftoppm is missing or fails).
inline QList<QImage> RasterisePdf(const QString& pdf, int dpi = 200) {
  const QString prefix = pdf + QStringLiteral(".page");
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                       QStringLiteral("-png"), pdf, prefix});
  QList<QImage> pages;
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return pages;
  const QFileInfo info(pdf);
  QStringList names = QDir(info.absolutePath()).entryList({info.fileName() + QStringLiteral(".page*.png")}, QDir::Files, QDir::Name);
  for (const QString& n : names) pages.append(QImage(info.absolutePath() + QLatin1Char('/') + n));
  return pages;
}

}  // namespace lx::ui::testing
