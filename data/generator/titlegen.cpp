// Draws the report title pictures listed in a table (see data/titles.txt) as JPEG files.
//   qelovan-titlegen TABLE DATA-FOLDER
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QStringList>
#include <cmath>
#include <cstdio>

namespace {

// Every title picture has this size. The band's 4 px inset, the emblem box at (22, 22) and the
// text box at x 84 in DrawTitle are fixed pixel offsets inside it, so changing the size means
// checking those too.
constexpr int kWidth = 360;
constexpr int kHeight = 90;

// The emblem of each kind, drawn in white into a square: an eye's iris, a skin drop, hair.
void DrawEmblem(QPainter& painter, const QString& kind, const QRectF& box)
{
    // r is half the box width, and every emblem is drawn within centre ± r, so the box is taken as
    // square; the 46 px box of DrawTitle gives r = 23.
    const QPointF centre = box.center();
    const double r = box.width() / 2;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    // Two quadratic curves through centre.x ± r, with controls 1.1 r above and below, make the
    // almond outline. Then comes a 0.42 r ring. The brush turns white only before the last 0.16 r
    // ellipse, so the ring stays hollow and only the pupil is filled.
    if (kind == QLatin1String("Iris")) {
        QPainterPath eye;
        eye.moveTo(centre.x() - r, centre.y());
        eye.quadTo(centre.x(), centre.y() - r * 1.1, centre.x() + r, centre.y());
        eye.quadTo(centre.x(), centre.y() + r * 1.1, centre.x() - r, centre.y());
        painter.drawPath(eye);
        painter.drawEllipse(centre, r * 0.42, r * 0.42);
        painter.setBrush(Qt::white);
        painter.drawEllipse(centre, r * 0.16, r * 0.16);
    } else if (kind == QLatin1String("Skin")) {
        // The drop starts at the top point and runs down one side and back up the other in two
        // mirrored cubic curves that meet at the bottom centre.
        QPainterPath drop;
        drop.moveTo(centre.x(), centre.y() - r);
        drop.cubicTo(centre.x() + r * 0.9, centre.y() - r * 0.1, centre.x() + r * 0.7,
            centre.y() + r, centre.x(), centre.y() + r);
        drop.cubicTo(centre.x() - r * 0.7, centre.y() + r, centre.x() - r * 0.9,
            centre.y() - r * 0.1, centre.x(), centre.y() - r);
        painter.drawPath(drop);
        // Qt takes arc angles in sixteenths of a degree. Starting at 180° with a 90° span, the arc
        // runs counter-clockwise from nine o'clock to six o'clock, giving a lower-left highlight
        // inside the drop.
        painter.drawArc(QRectF(centre.x() - r * 0.45, centre.y() - r * 0.05, r * 0.5, r * 0.7),
            180 * 16, 90 * 16);
    } else {
        // Any other kind reaches here; main passes only "Hair". Five strands are drawn at offsets
        // −2 … 2 times 0.32 r, so the outer ones stand at ±0.64 r, and each bends into an S-curve
        // from top to bottom.
        for (int i = -2; i <= 2; ++i) {
            QPainterPath strand;
            const double x = centre.x() + i * r * 0.32;
            strand.moveTo(x, centre.y() - r);
            strand.cubicTo(x + r * 0.35, centre.y() - r * 0.4, x - r * 0.35, centre.y() + r * 0.3,
                x + r * 0.1, centre.y() + r);
            painter.drawPath(strand);
        }
    }
}

// Fills a white RGB32 canvas, paints the rounded gradient band, puts the emblem at the left and
// writes the title in white on the right.
QImage DrawTitle(const QString& kind, const QString& title)
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // Each kind its own colour: teal for the iris, rose for the skin, brown for the hair.
    QColor top(28, 126, 140), bottom(16, 84, 102);
    if (kind == QLatin1String("Skin"))
        top = QColor(196, 110, 120), bottom = QColor(150, 70, 86);
    else if (kind == QLatin1String("Hair"))
        top = QColor(150, 110, 70), bottom = QColor(104, 72, 42);
    // The gradient runs from y = 4 to kHeight − 4, the same top and bottom as the band, so both
    // colours show fully.
    QLinearGradient fill(0, 4, 0, kHeight - 4);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    QPainterPath band;
    band.addRoundedRect(QRectF(4, 4, kWidth - 8, kHeight - 8), 18, 18);
    painter.fillPath(band, fill);

    // The 46 px box starting at y = 22 ends at 68, which centres it in the 90 px height.
    DrawEmblem(painter, kind, QRectF(22, 22, 46, 46));

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(26);
    font.setBold(true);
    // Long titles of other languages shrink to fit.
    const QRectF text(84, 8, kWidth - 96, kHeight - 16);
    // The title is measured word-wrapped in the 264 × 74 px text box and shrunk 1 px at a time. It
    // stops at the first size that fits or at 12 px; a title still too tall at 12 px is drawn at
    // 12 px anyway.
    while (font.pixelSize() > 12
        && QFontMetricsF(font).boundingRect(text, Qt::TextWordWrap, title).height() > text.height())
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, title);
    return picture;
}

} // namespace

// With no platform chosen, offscreen is used so the tool runs without a display; the
// QGuiApplication is needed before fonts and QPainter are used.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: qelovan-titlegen TABLE DATA-FOLDER\n");
        return 2;
    }
    QFile table(QString::fromLocal8Bit(argv[1]));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "qelovan-titlegen: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir target(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(target.path());
    int failures = 0;
    // The whole table is read as UTF-8 and split on '\n'. Text mode has already turned CRLF
    // endings into '\n'.
    const QStringList lines = QString::fromUtf8(table.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // The '#' test is on the untrimmed line, so an indented "#" line is not skipped; it is
        // parsed as data and rejected.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Fields are tab-separated. value() returns an empty string for a missing field, so a
        // short line reaches the check below instead of indexing out of range.
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString kind = fields.value(0).trimmed();
        const QString code = fields.value(1).trimmed();
        const QString title = fields.value(2).trimmed();
        const bool known = kind == QLatin1String("Iris") || kind == QLatin1String("Skin")
            || kind == QLatin1String("Hair");
        // A code containing '/' is rejected so the file name stays inside the target folder. For
        // example, "Skin\tfr\tTitle" writes Skinfr.jpg.
        if (fields.size() != 3 || !known || code.isEmpty() || code.contains(QLatin1Char('/'))) {
            std::fprintf(stderr, "qelovan-titlegen: bad line: %s\n", qPrintable(line));
            ++failures;
            continue;
        }
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // draw or save leaves any earlier picture in place.
        QSaveFile out(target.filePath(kind + code + QStringLiteral(".jpg")));
        if (!out.open(QIODevice::WriteOnly) || !DrawTitle(kind, title).save(&out, "JPG", 92)
            || !out.commit()) {
            std::fprintf(stderr, "qelovan-titlegen: cannot write %s\n", qPrintable(out.fileName()));
            ++failures;
        }
    }
    // A bad line or failed write does not stop the loop; the remaining lines are still drawn, and
    // any failure gives exit code 1.
    return failures == 0 ? 0 : 1;
}
