#pragma once
// Data as users bring it, whatever language the program shows: long names with accents, long
// product texts with line breaks, and texts in Arabic, Chinese and Korean. The samples fill their
// dialogs with it, so that the fit check sees how the controls show long and foreign data.
#include <QString>

namespace SampleData {

// Clients' names.
inline QString LongLatinName()
{
    return QStringLiteral("Marie-Éléonore Łukasiewicz-Ødegård de Saint-Exupéry");
}
inline QString ArabicName()
{
    return QStringLiteral("عبد الرحمن بن خالد العثماني");
}
inline QString ChineseName()
{
    return QStringLiteral("歐陽明月");
}
inline QString KoreanName()
{
    return QStringLiteral("황보은서");
}

struct ProductText
{
    QString name;
    QString usage; // "\r\n" where the user broke the line
    QString description;
};

// Products with long texts in three scripts, their usage on two lines.
inline ProductText LatinProduct()
{
    return { QStringLiteral("Crème réparatrice à l'huile d'argan et au beurre de karité"),
        QStringLiteral(
            "Matin et soir sur une peau propre,\r\nmasser doucement jusqu'à pénétration"),
        QStringLiteral("Pot de 50 ml, sans parfum ni paraben.") };
}
inline ProductText ArabicProduct()
{
    return { QStringLiteral("كريم مرطب بزيت الأرغان وزبدة الشيا"),
        QStringLiteral("يوضع صباحًا ومساءً على بشرة نظيفة\r\nويدلك بلطف حتى يمتص تمامًا"),
        QStringLiteral("عبوة 50 مل، بلا عطر.") };
}
inline ProductText ChineseProduct()
{
    return { QStringLiteral("有機玫瑰果油與乳木果油深層滋養修護霜"),
        QStringLiteral("早晚潔膚後取適量塗抹於全臉，\r\n輕輕按摩至完全吸收。"),
        QStringLiteral("50 毫升，無香料。") };
}

} // namespace SampleData
