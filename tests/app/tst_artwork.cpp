#include "app/artwork.h"

#include <QApplication>
#include <QImage>
#include <QtTest>

using namespace app;

namespace {

const QColor brandRed(227, 0, 19);

} // namespace

// Runs on a screen of device pixel ratio 2 (see main below): the pictures
// must carry twice the pixels, not a blown-up copy of the small one.
class TestArtwork : public QObject {
    Q_OBJECT

private slots:
    void picturesAreDrawnAtTheScreensPixelRatio_data()
    {
        QTest::addColumn<QPixmap>("picture");
        QTest::addColumn<QSize>("logicalSize");
        QTest::addColumn<QPoint>("insideRedBlock");
        QTest::newRow("logo") << programLogo(QSize(96, 40)) << QSize(96, 40) << QPoint(4, 20);
        QTest::newRow("splash") << splashPicture() << QSize(420, 128) << QPoint(12, 64);
    }

    void picturesAreDrawnAtTheScreensPixelRatio()
    {
        QFETCH(QPixmap, picture);
        QFETCH(QSize, logicalSize);
        QFETCH(QPoint, insideRedBlock);

        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QCOMPARE(picture.size(), logicalSize * 2);
        const QImage image = picture.toImage();
        QCOMPARE(image.pixelColor(insideRedBlock * 2).rgb(), brandRed.rgb());
        // White text on the block: the picture was drawn, not only filled.
        bool white = false;
        for (int x = 0; x < image.width() && !white; ++x)
            white = image.pixelColor(x, image.height() / 2).rgb() == QColor(Qt::white).rgb()
                    && image.pixelColor(x, image.height() / 2).alpha() == 255 && x > insideRedBlock.x() * 2;
        QVERIFY(white);
    }

    void iconHasTheDesktopsSizes()
    {
        const QIcon icon = programIcon();
        const QList<QSize> sizes = icon.availableSizes();
        for (const int side : {16, 32, 48, 256})
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
        QCOMPARE(icon.pixmap(QSize(48, 48), 1.0).toImage().pixelColor(24, 8).rgb(), brandRed.rgb());
    }
};

int main(int argc, char* argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    TestArtwork test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_artwork.moc"
