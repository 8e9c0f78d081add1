/*
 * Encodes a text with libqrencode and paints its modules with QPainter, into a new image or into
 * part of a surface being drawn. Both entry points stop before drawing when there is no code;
 * otherwise they fill a white square and share one routine for the black modules.
 */
#include "ui/QrCode.h"

#include <qrencode.h>

#include <QPainter>
#include <QRectF>
#include <memory>

namespace quorvane {

namespace {

constexpr int QuietZone = 4;

struct QrDeleter {
    void operator()(QRcode* code) const { QRcode_free(code); }
};
using QrPointer = std::unique_ptr<QRcode, QrDeleter>;

QrPointer encode(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // Version 0 below lets the library pick the smallest symbol that holds the bytes.
    if (bytes.isEmpty()) return nullptr;
    return QrPointer(QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M));
}

// Draws the modules with the quiet zone into the square of side `side` at the painter's origin.
void drawModules(QPainter& painter, const QRcode& code, double module) {
    const int width = code.width;
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < width; ++x) {
            // The lowest bit of a module's byte means black. White modules are skipped, so the
            // caller must have filled the background.
            if (code.data[y * width + x] & 1) {
                painter.fillRect(
                    QRectF((x + QuietZone) * module, (y + QuietZone) * module, module, module),
                    Qt::black);
            }
        }
    }
}

}  // namespace

QImage qrCodeImage(const QString& text, int moduleSize) {
    QrPointer code = encode(text);
    if (!code || moduleSize < 1) return {};
    const int side = (code->width + 2 * QuietZone) * moduleSize;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawModules(painter, *code, moduleSize);
    return image;
}

bool paintQrCode(QPainter& painter, const QRectF& area, const QString& text) {
    QrPointer code = encode(text);
    if (!code) return false;
    const int modules = code->width + 2 * QuietZone;
    const double side = std::min(area.width(), area.height());
    // Whole pixels a module keep the code sharp, so cameras read it from afar.
    const double module = std::max(1.0, std::floor(side / modules));
    // The rest left by rounding down is split evenly: 33 modules in a 200 pixel square get 6
    // pixels each, 198 in all, leaving 1 pixel on each side.
    const double drawn = module * modules;
    painter.save();
    painter.translate(area.x() + (area.width() - drawn) / 2,
                      area.y() + (area.height() - drawn) / 2);
    painter.fillRect(QRectF(0, 0, drawn, drawn), Qt::white);
    drawModules(painter, *code, module);
    painter.restore();
    return true;
}

}  // namespace quorvane
