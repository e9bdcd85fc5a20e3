// Draws the label logo, tolm_label_logo_bw.bmp: a black-and-white Windows
// bitmap printed one printer dot per pixel, 360 x 100 pixels (30 x 8.5 mm on
// a 300 dots-per-inch label printer).
//   make_label_logo OUTPUT.bmp

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

// Paints on a 32-bit canvas with smooth edges, then reduces it to one bit per pixel and saves it.
// Returns 0 on success, 1 when the file cannot be written and 2 on a wrong argument count.
int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_label_logo OUTPUT.bmp\n");
        return 2;
    }

    QImage canvas(360, 100, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);

    // A shield with a bolt across it: a medium made safe.
    QPainterPath shield;
    shield.moveTo(8, 8);
    shield.lineTo(78, 8);
    shield.lineTo(78, 52);
    // The two curves meet at x = 43, halfway between the sides at 8 and 78, so the point is
    // centred.
    shield.quadTo(78, 82, 43, 94);
    shield.quadTo(8, 82, 8, 52);
    shield.closeSubpath();
    painter.fillPath(shield, Qt::black);
    QPainterPath bolt;
    bolt.moveTo(50, 16);
    bolt.lineTo(26, 56);
    bolt.lineTo(42, 56);
    bolt.lineTo(34, 86);
    bolt.lineTo(62, 42);
    bolt.lineTo(46, 42);
    bolt.closeSubpath();
    // Filled after the shield, because white shows only on top of the black.
    painter.fillPath(bolt, Qt::white);

    QFont name(QStringLiteral("Liberation Sans"));
    name.setPixelSize(58);
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(Qt::black);
    painter.drawText(QRect(92, 0, 268, 66), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("TOLM"));

    QFont line(QStringLiteral("Liberation Sans"));
    line.setPixelSize(19);
    line.setBold(true);
    painter.setFont(line);
    painter.drawText(QRect(94, 68, 266, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MEDIA DESTROYED"));
    // The rule fills rows 64 to 66, just above the second line's box, which starts at row 68.
    painter.fillRect(QRect(92, 64, 262, 3), Qt::black);
    painter.end();

    // The threshold makes each grey edge pixel plain black or white, where a diffusing dither
    // would scatter dots along the edges.
    const QImage logo = canvas.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
    if (!logo.save(QString::fromLocal8Bit(argv[1]), "BMP")) {
        std::fprintf(stderr, "make_label_logo: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
