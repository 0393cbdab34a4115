// The drawn pictures through their one interface. Built twice: with the SVG form the Linux
// programs use, and (KV3_PICTURES_PNG) with the Windows form, which draws the PNG made from the
// same SVG at build time; both must put the picture in the same place.
#include "Pictures.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A picture twice as wide as high: a red band, a blue square at its right end.
void writePicture(const QString& name) {
#ifdef KV3_PICTURES_PNG
    QImage image(400, 200, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    painter.fillRect(QRect(300, 0, 100, 100), Qt::blue);
    painter.end();
    ASSERT_TRUE(image.save(name + QStringLiteral(".png")));
#else
    QFile svg(name + QStringLiteral(".svg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="200" viewBox="0 0 400 200">
<rect x="0" y="0" width="400" height="200" fill="#ff0000"/>
<rect x="300" y="0" width="100" height="100" fill="#0000ff"/>
</svg>)");
#endif
}

QRgb at(const QImage& image, int x, int y) {
    return image.pixel(x, y);
}

} // namespace

TEST(Pictures, ThePictureKeepsItsShapeCentredInTheSizeAskedForAtTheScreensRatio) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("band"));
    writePicture(name);

    struct Case {
        QSize size;
        qreal ratio;
    };
    for (const Case& c : {Case{{100, 100}, 1.0}, Case{{100, 100}, 2.0}, Case{{60, 90}, 1.5}}) {
        SCOPED_TRACE(testing::Message()
                     << c.size.width() << "x" << c.size.height() << " @" << c.ratio);
        const QPixmap pixmap = kv3::drawPicture(name, c.size, c.ratio);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.devicePixelRatio(), c.ratio);
        EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), c.size);
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        const int w = image.width();
        const int h = image.height();
        EXPECT_EQ(w, qRound(c.size.width() * c.ratio));
        // The band fills the width, half as high, in the middle; above and below stay clear.
        const int bandTop = (h - w / 2) / 2;
        EXPECT_EQ(qAlpha(at(image, w / 2, bandTop / 2)), 0);
        EXPECT_EQ(qAlpha(at(image, w / 2, h - 1 - bandTop / 2)), 0);
        EXPECT_EQ(at(image, w / 4, h / 2 + w / 8), qRgb(255, 0, 0));
        // The square stands at the band's upper right, not stretched or moved.
        EXPECT_EQ(at(image, w - 1 - w / 16, bandTop + w / 16), qRgb(0, 0, 255));
        EXPECT_EQ(at(image, w - 1 - w / 16, bandTop + w / 2 - 1 - w / 16), qRgb(255, 0, 0));
    }

    const QIcon icon = kv3::pictureIcon(name);
    EXPECT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(256, 256)));
    EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
}

TEST(Pictures, APictureThatIsNotThereIsNoPicture) {
    QTemporaryDir dir;
    EXPECT_TRUE(kv3::drawPicture(dir.filePath(QStringLiteral("none")), {100, 100}, 1.0).isNull());
}
