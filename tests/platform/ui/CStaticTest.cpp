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
    QString text;
    unsigned style;
    Qt::TextElideMode elide;
    bool cut = true;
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
// just that. An Arabic text is laid out right to left, as a plain static lays it out: its period
// and ellipsis at its end, the left, and a path after its words; the static keeps its side.
TEST(StaticEllipsis, ShowsTheStartOfTheTextOnOneLineAndTheEllipsis)
{
    const QString path = QChar(0x2066) + QStringLiteral("001/004/iris/bulk11.jpg") + QChar(0x2069);
    const EllipsisCase cases[] = {
        { "end, left", kReference, SS_LEFT | SS_ENDELLIPSIS, Qt::ElideRight },
        { "word, centred on its line", kReference, SS_CENTER | SS_CENTERIMAGE | SS_WORDELLIPSIS,
            Qt::ElideRight },
        { "path, right", kReference, SS_RIGHT | SS_PATHELLIPSIS, Qt::ElideMiddle },
        { "Arabic file line", QStringLiteral("الملف 12: ") + path, SS_LEFT | SS_ENDELLIPSIS,
            Qt::ElideRight },
        { "Arabic end text", QStringLiteral("اكتملت الاستعادة."), SS_LEFT | SS_ENDELLIPSIS,
            Qt::ElideRight, false },
        { "long Arabic name, centred",
            QStringLiteral("عبد الرحمن بن خالد العثماني عبد الرحمن بن خالد العثماني"),
            SS_CENTER | SS_ENDELLIPSIS, Qt::ElideRight },
    };
    for (const EllipsisCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        parent.resize(260, 60);
        const DialogUnits units;
        QWidget* shortened = CreateControl(
            { 1, ControlKind::Static, c.text, c.style, { 2, 2, 100, 10 } }, units, &parent);
        auto* label = qobject_cast<CStatic*>(shortened);
        ASSERT_NE(label, nullptr);
        QString joined = c.text;
        joined.replace(QLatin1String("\r\n"), QLatin1String(" "));
        const QString expected
            = label->fontMetrics().elidedText(joined, c.elide, label->contentsRect().width());
        ASSERT_TRUE(expected.startsWith(c.text.left(4))) << expected.toStdString();
        ASSERT_EQ(expected.contains(QChar(0x2026)), c.cut);

        const unsigned plainStyle = (c.style & ~SS_ELLIPSISMASK & ~SS_TYPEMASK)
            | ((c.style & SS_TYPEMASK) == SS_LEFT ? SS_LEFTNOWORDWRAP : (c.style & SS_TYPEMASK));
        QWidget* plain = CreateControl(
            { 2, ControlKind::Static, expected, plainStyle, { 2, 14, 100, 10 } }, units, &parent);
        EXPECT_TRUE(Shot(parent, shortened) == Shot(parent, plain))
            << "not shown as: " << expected.toStdString();
    }
}
