// Writes a small picture in the forms a camera and an import give the program (a baseline JPEG
// and a BMP) into the folder named as its argument, as seeds for picture-fuzz: the program's own
// pictures are all PNG. Built and run by tools/fuzz/seeds.sh.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    QImage picture(48, 36, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QPainter(&picture).fillRect(8, 6, 20, 14, Qt::yellow);
    const bool written = picture.save(folder + QStringLiteral("camera.jpg"), "JPG", 85)
        && picture.save(folder + QStringLiteral("camera.bmp"), "BMP");
    return written ? 0 : 1;
}
