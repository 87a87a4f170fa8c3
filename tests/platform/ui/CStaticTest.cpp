#include "platform/ui/CStatic.h"
#include "platform/ui/ControlFactory.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A data text as a stored value brings it: two lines joined by CR LF ("|" in the file).
const QString kReference = QStringLiteral(
    "Balanced forehead\r\nFine pores, an even tone and a soft, matt surface all over the area.");

struct EllipsisCase
{
    const char* name;
    unsigned style;
    Qt::TextElideMode elide;
};

// What the user sees of a static: its pixels over a plain parent.
QImage Shot(QWidget& parent, QWidget* control)
{
    parent.show();
    return parent.grab(control->geometry()).toImage();
}

} // namespace

// A static with an ellipsis style shows one line: the text's start, its line break as a blank,
// shortened with an ellipsis where the room ends; it looks as a plain one-line static showing
// just that.
TEST(StaticEllipsis, ShowsTheStartOfTheTextOnOneLineAndTheEllipsis)
{
    const EllipsisCase cases[] = {
        { "end, left", SS_LEFT | SS_ENDELLIPSIS, Qt::ElideRight },
        { "word, centred on its line", SS_CENTER | SS_CENTERIMAGE | SS_WORDELLIPSIS,
            Qt::ElideRight },
        { "path, right", SS_RIGHT | SS_PATHELLIPSIS, Qt::ElideMiddle },
    };
    for (const EllipsisCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        parent.resize(260, 60);
        const DialogUnits units;
        QWidget* shortened = CreateControl(
            { 1, ControlKind::Static, kReference, c.style, { 2, 2, 100, 10 } }, units, &parent);
        auto* label = qobject_cast<CStatic*>(shortened);
        ASSERT_NE(label, nullptr);
        QString joined = kReference;
        joined.replace(QLatin1String("\r\n"), QLatin1String(" "));
        const QString expected
            = label->fontMetrics().elidedText(joined, c.elide, label->contentsRect().width());
        ASSERT_TRUE(expected.startsWith(QLatin1String("Balanced"))) << expected.toStdString();
        ASSERT_TRUE(expected.contains(QChar(0x2026)));

        const unsigned plainStyle = (c.style & ~SS_ELLIPSISMASK & ~SS_TYPEMASK)
            | ((c.style & SS_TYPEMASK) == SS_LEFT ? SS_LEFTNOWORDWRAP : (c.style & SS_TYPEMASK));
        QWidget* plain = CreateControl(
            { 2, ControlKind::Static, expected, plainStyle, { 2, 14, 100, 10 } }, units, &parent);
        EXPECT_TRUE(Shot(parent, shortened) == Shot(parent, plain))
            << "not shown as: " << expected.toStdString();
    }
}
