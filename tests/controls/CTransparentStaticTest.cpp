#include "controls/CTransparentStatic.h"
#include "platform/ui/WinStyles.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

struct StaticTest : ::testing::Test
{
    StaticTest()
    {
        parent.resize(200, 60);
        parent.setAutoFillBackground(true);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, kBackground);
        parent.setPalette(palette);
        label = new CTransparentStatic(&parent);
        label->setGeometry(10, 10, 150, 30);
        parent.show();
    }
    QImage Shot() { return parent.grab(label->geometry()).toImage(); }

    static constexpr QColor kBackground = QColor(10, 90, 160);
    QWidget parent;
    CTransparentStatic* label;
};

} // namespace

TEST_F(StaticTest, TextIsDrawnOverTheParentsBackground)
{
    label->setText(QStringLiteral("Client Name"));
    const QImage shot = Shot();
    EXPECT_EQ(shot.pixelColor(145, 25), kBackground);
    int text = 0;
    for (int x = 0; x < 60; ++x)
        text += shot.pixelColor(x, 6) != kBackground;
    EXPECT_GT(text, 0);
}

TEST_F(StaticTest, RoundedBackgroundFillsTheWholeLabelInItsColour)
{
    label->SetRoundRect(true);
    label->SetRoundRectColor(QColor(200, 255, 180));
    const QImage shot = Shot();
    EXPECT_EQ(shot.pixelColor(140, 20), QColor(200, 255, 180));
    EXPECT_EQ(shot.pixelColor(0, 0), kBackground); // rounded corner

    label->SetRoundRect(false);
    EXPECT_EQ(Shot().pixelColor(140, 20), kBackground);
}

TEST_F(StaticTest, EllipsisKeepsALongTextOnOneLine)
{
    label->setText(QStringLiteral("Wide words ").repeated(20));
    const auto secondLineUsed = [&] {
        const QImage shot = Shot();
        const int y = QFontMetrics(label->font()).lineSpacing() + 4;
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y) != kBackground)
                return true;
        return false;
    };
    EXPECT_TRUE(secondLineUsed());
    SetWindowStyle(label, SS_ENDELLIPSIS);
    label->update();
    EXPECT_FALSE(secondLineUsed());
}

// The skin analysis's reference line: a centred caption with an end ellipsis over a data text
// whose stored "|" came back as CR LF. It shows the text's start, the line break as a blank and
// the ellipsis, just as the caption shows that shortened line when given it.
TEST_F(StaticTest, EllipsisShowsTheStartOfALongTextWithALineBreak)
{
    const QString text = QStringLiteral(
        "Balanced forehead\r\nFine pores, an even tone and a soft, matt surface all over.");
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    SetWindowStyle(label, SS_CENTER | SS_CENTERIMAGE | SS_ENDELLIPSIS);
    label->setText(text);
    const QImage shortened = Shot();

    QString joined = text;
    joined.replace(QLatin1String("\r\n"), QLatin1String(" "));
    const QString expected
        = QFontMetrics(label->font()).elidedText(joined, Qt::ElideRight, label->width());
    ASSERT_TRUE(expected.startsWith(QLatin1String("Balanced forehead Fine")));
    ASSERT_TRUE(expected.endsWith(QChar(0x2026)));
    label->setText(expected);
    EXPECT_TRUE(shortened == Shot()) << "not shown as: " << expected.toStdString();
}

// An Arabic text is laid out right to left, as Qt lays out a label's text, on the side the label
// is aligned to: the skin analysis's reference caption shows its period after its last word, and
// a line cut short its ellipsis there too.
TEST_F(StaticTest, ArabicTextShowsAsALabelLaysItOut)
{
    struct Case
    {
        const char* what;
        QString text;
        unsigned style;
        Qt::Alignment alignment;
    };
    const QString reference = QStringLiteral("جبهة متوازنة، مسام دقيقة.");
    const Case cases[] = {
        { "centred caption", reference, SS_CENTER | SS_CENTERIMAGE | SS_ENDELLIPSIS,
            Qt::AlignHCenter | Qt::AlignVCenter },
        { "left, wrapped", reference, SS_LEFT, Qt::AlignLeft | Qt::AlignTop },
        { "left, cut short", reference.repeated(4), SS_LEFT | SS_ENDELLIPSIS,
            Qt::AlignLeft | Qt::AlignTop },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        label->setAlignment(c.alignment | Qt::AlignAbsolute);
        SetWindowStyle(label, c.style);
        label->setText(c.text);
        const QImage painted = Shot();

        QLabel plain(&parent);
        plain.setGeometry(label->geometry());
        plain.setAlignment(c.alignment | Qt::AlignAbsolute);
        plain.setWordWrap(!(c.style & SS_ELLIPSISMASK) && !(c.style & SS_CENTERIMAGE));
        plain.setText((c.style & SS_ELLIPSISMASK)
                ? QFontMetrics(label->font()).elidedText(c.text, Qt::ElideRight, label->width())
                : c.text);
        label->hide();
        plain.show();
        EXPECT_TRUE(painted == Shot()) << "not shown as: " << plain.text().toStdString();
        label->show();
    }
}
