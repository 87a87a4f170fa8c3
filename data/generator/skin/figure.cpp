// Draws the skin page's figure, bitmap 134 (see FigureBitmap.h):
//   qelovan-skinfigure FILE.png
// It links nothing of the program, since the program's library is built with its output.
#include "FigureBitmap.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: qelovan-skinfigure FILE.png\n");
        return 2;
    }
    QSaveFile out(args[0]);
    if (!out.open(QIODevice::WriteOnly) || !DrawSkinFigure().save(&out, "PNG") || !out.commit()) {
        std::fprintf(stderr, "qelovan-skinfigure: cannot write %s\n", qPrintable(args[0]));
        return 1;
    }
    return 0;
}
