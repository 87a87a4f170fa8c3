#include "CaptureSamples.h"

#include "capture/CImageViewDlg.h"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>

namespace {

// A close-up eye of our own drawing: sclera, a brown iris with fibres, the pupil and a highlight.
QImage SampleEye()
{
    QImage eye(800, 600, QImage::Format_RGB32);
    eye.fill(QColor(214, 182, 160));
    QPainter painter(&eye);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(244, 240, 236));
    painter.drawEllipse(QPointF(400, 300), 360, 200);
    QRadialGradient iris(QPointF(400, 300), 170);
    iris.setColorAt(0.0, QColor(120, 84, 40));
    iris.setColorAt(0.6, QColor(150, 110, 60));
    iris.setColorAt(1.0, QColor(70, 50, 30));
    painter.setBrush(iris);
    painter.drawEllipse(QPointF(400, 300), 170, 170);
    painter.setPen(QPen(QColor(90, 62, 30, 120), 2));
    for (int a = 0; a < 360; a += 6) {
        painter.save();
        painter.translate(400, 300);
        painter.rotate(a);
        painter.drawLine(QPointF(62, 0), QPointF(165, 0));
        painter.restore();
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(12, 10, 10));
    painter.drawEllipse(QPointF(400, 300), 58, 58);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawEllipse(QPointF(440, 260), 16, 12);
    return eye;
}

struct SampleFolder
{
    SampleFolder() { SampleEye().save(eye, "PNG"); }
    QTemporaryDir dir;
    QString eye = dir.path() + QStringLiteral("/Right20250314124129.png");
};

} // namespace

std::unique_ptr<CDialog> MakeImageViewSample()
{
    static SampleFolder folder;
    auto viewer = std::make_unique<CImageViewDlg>();
    viewer->m_strImagePath = folder.eye;
    return viewer;
}
