/*
 * Checks how a hair width becomes text: millimetres with three decimals and "mm" attached, pixels
 * with one decimal and " px", using a dot even under a German default locale. HairWidthLine adds
 * the language file's label and isolates the number; in the pixel case " px" stays outside the
 * isolated part.
 */
#include "skinhair/HairWidth.h"

#include "HairFixture.h"
#include "core/DataText.h"

#include <QLocale>

namespace {

using HairWidthTest = HairTest;

} // namespace

TEST_F(HairWidthTest, TextSaysTheUnitAndIsTheSameInEveryLocale)
{
    const CIni& language = m_state.m_iniLanguage;
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case
    {
        HairWidth width;
        const char* want;
    };
    const Case cases[] = {
        { { 1.0 }, "1.000mm" },
        { { 0.1234 }, "0.123mm" },
        { { 0.0 }, "0.000mm" },
        { { 1234.5678 }, "1234.568mm" },
        { { 37.46, HairWidthUnit::Pixels }, "37.5 px" },
        { { 0.0, HairWidthUnit::Pixels }, "0.0 px" },
        { { 1234.5678, HairWidthUnit::Pixels }, "1234.6 px" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(HairWidthText(c.width, language), QLatin1String(c.want));
    }
    // The locale is restored before the line checks so it cannot leak into later tests.
    QLocale::setDefault(before);
    EXPECT_EQ(HairWidthLine({ 0.1234 }, language),
        QStringLiteral("Hair width : ") + IsolatedData(QStringLiteral("0.123mm")));
    EXPECT_EQ(HairWidthLine({ 23, HairWidthUnit::Pixels }, language),
        QStringLiteral("Hair width : ") + IsolatedData(QStringLiteral("23.0"))
            + QStringLiteral(" px"));
}
