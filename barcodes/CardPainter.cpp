/*
 * Draws user cards from a prepared design, on a print page or as a sample. ApplyCardDesign loads
 * the images once, and PaintCard then draws each slot without reading the files again.
 * PaintCardPage and PaintCardSample both go through PaintCard, so a change there shows in both.
 */
#include "barcodes/CardPainter.h"

#include <QFileInfo>
#include <QPainter>

#include "ui/BackgroundPicture.h"
#include "ui/DirectPrint.h"
#include "ui/Nw7.h"
#include "ui/ReportStyle.h"

namespace lx::barcodes {

namespace {
// An image is read at most as large as the card printed at 768 dots to the inch (8 device pixels to a report
// pixel), so that a huge picture file never decodes whole and the printed card stays sharp.
inline constexpr int kCardImageScale = 8;
QImage LoadImage(const QString& path) {
  if (path.isEmpty() || !QFileInfo::exists(path)) return {};
  return ui::ReadPictureAtSize(path, QSize(kCardWidth, kCardHeight) * kCardImageScale);
}
}  // namespace

CardDesign ApplyCardDesign(const BarcardRecord& record, const CardPage& page) {
  CardDesign d;
  d.record = record;
  d.page = page;
  d.background = LoadImage(record.backgroundImage);
  d.point = LoadImage(record.pointImage);
  // Placement 0 gives the strip 125 high; any other value gives 207 - 4 = 203.
  d.imageHeight = record.placement == 0 ? 125 : kCardHeight - 4;
  return d;
}

// Later parts cover earlier ones, so the order matters: card colour, background, border, point
// image, title and school, then the user's parts. The painter's state is restored at the end.
void PaintCard(QPainter& p, const CardDesign& d, QPoint origin, bool firstSlot, const CardUser* user) {
  const BarcardRecord& r = d.record;
  const int x0 = origin.x(), y0 = origin.y();
  const QRect frame(x0, y0, kCardWidth, kCardHeight);
  p.save();
  p.fillRect(frame, ui::ColourOfValue(r.cardColour, true));
  if (!d.background.isNull()) p.drawImage(QRect(x0 + (firstSlot ? 2 : 3), y0 + 3, 340, d.imageHeight), d.background);
  if (r.frame) {
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past its rectangle on the right and bottom, so the
    // rectangle is shrunk to stay on the card.
    p.drawRect(frame.adjusted(0, 0, -1, -1));
  }
  if (!d.point.isNull()) p.drawImage(QRect(x0 + 285, y0 + 17, 37, 37), d.point);
  p.setPen(ui::ColourOfValue(r.titleFont.colour, false));
  p.setFont(ui::ResolveFont(r.titleFont.name, r.titleFont.size));
  p.drawText(QRect(x0 + 15, y0 + 15, kCardWidth - 20, 60), Qt::AlignLeft | Qt::AlignTop, r.title);
  p.setPen(ui::ColourOfValue(r.schoolFont.colour, false));
  p.setFont(ui::ResolveFont(r.schoolFont.name, r.schoolFont.size));
  p.drawText(QRect(x0 + 5, y0 + 171, firstSlot ? 331 : 306, 30), Qt::AlignCenter, r.school);
  if (user) {
    p.setPen(ui::ColourOfValue(r.nameFont.colour, false));
    p.setFont(ui::ResolveFont(r.nameFont.name, r.nameFont.size));
    p.drawText(QRect(x0 + 5, y0 + 141, 135, 22), Qt::AlignCenter, user->name);
    // A size of 0 or less falls back to 18 points, which makes bars 18 * 96 / 72 = 24 pixels high.
    const double barHeight = (r.barcodeFont.size > 0 ? r.barcodeFont.size : 18) * ui::kReportDpi / 72.0;
    // The bars on white, as wide as the symbol and its quiet zones, from the left of their place.
    const QString code = QLatin1Char('a') + user->id + QLatin1Char('a');
    const double narrow = ui::Nw7Narrow(kCardWidth - 157, code, barHeight / 14.0);
    const QRectF barBox(x0 + 154, y0 + 128, ui::Nw7WidthWithQuietZones(code, narrow), barHeight);
    p.fillRect(barBox, Qt::white);
    ui::PaintNw7(p, barBox, code, narrow);
    p.setFont(ui::ResolveFont(QStringLiteral("ＭＳ Ｐゴシック"), 10));
    p.setPen(Qt::black);
    const QFontMetrics m = p.fontMetrics();
    // The patch is measured in the number's font, so setFont must come first. It also covers bars
    // that reach below y 156, as they do above 21 points (28 pixels).
    p.fillRect(QRect(x0 + 174, y0 + 156, m.horizontalAdvance(user->id) + 2, m.height()), Qt::white);
    p.drawText(QRect(x0 + 174, y0 + 156, kCardWidth - 176, 20), Qt::AlignLeft | Qt::AlignTop, user->id);
  }
  p.restore();
}

void PaintCardPage(QPainter& p, const CardDesign& d, const QList<CardUser>& users) {
  const int slotCount = d.page.rows * 2;
  // Slots count from 1, list indexes from 0. Users past the last slot are not drawn, so the list
  // must come split into pages of at most rows * 2.
  for (int slot = 1; slot <= slotCount; ++slot) {
    const SlotOrigin o = CardSlotOrigin(d.page, slot);
    PaintCard(p, d, QPoint(o.x0, o.y0), slot == 1, slot <= users.size() ? &users[slot - 1] : nullptr);
  }
}

CardUser SampleCardUser() { return {QStringLiteral("0123456789"), QStringLiteral("利用者　氏名")}; }

void PaintCardSample(QPainter& p, const CardDesign& d, const QRectF& target) {
  p.save();
  p.translate(target.topLeft());
  // The axes scale separately, so a target of another shape than 344 x 207 stretches the card.
  p.scale(target.width() / kCardWidth, target.height() / kCardHeight);
  const CardUser user = SampleCardUser();
  PaintCard(p, d, QPoint(0, 0), true, &user);
  p.restore();
}

}  // namespace lx::barcodes
