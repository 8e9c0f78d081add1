#pragma once

#include <QImage>
#include <QString>

class QPainter;
class QRectF;

namespace quorvane {

// The QR code of a text (an address for the players' phones), made by libqrencode with medium
// error correction: black modules on white with the quiet zone of four modules, each module
// `moduleSize` pixels. A null image when the text cannot be encoded.
QImage qrCodeImage(const QString& text, int moduleSize = 6);

// Paints the QR code of the text into the rectangle, as large as fits and centred, for a window
// that draws it itself (the projector). False when the text cannot be encoded.
bool paintQrCode(QPainter& painter, const QRectF& area, const QString& text);

}  // namespace quorvane
