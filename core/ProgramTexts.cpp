/*
 * Builds the window title, About item and About line by deciphering hex strings with the Cipher
 * helpers, and wraps text in the HTML layout the tips use.
 */
#include "core/ProgramTexts.h"

#include "core/Cipher.h"

namespace {

// Under the carried-text key: "Qelovan-512", " Iris, Skin and Hair Analysis",
// "&About Qelovan-512..." and " Version 1.0".
const char kProgramName[] = "8DA9A67E4A324444960CF0";
// Deciphered with UnscrambleHexFixed, unlike the other three strings.
const char kTitleRest[] = "FC85B8784F7F0A3AC854AC4608493F1EA130B465CF58AF585EE498E3B0";
const char kAboutItem[] = "FA8DA87E49270A38C651AD100849760BD863F339C1";
const char kVersion[] = "FC9AAF634F3A4507830CEC56";

} // namespace

QString ProgramTitle()
{
    return UnscrambleHex(QLatin1String(kProgramName))
        + UnscrambleHexFixed(QLatin1String(kTitleRest)) + QStringLiteral(" A");
}

QString AboutItemText()
{
    return UnscrambleHex(QLatin1String(kAboutItem));
}

QString AboutText()
{
    // Reuses the program-name string of the title, followed by the version string.
    return UnscrambleHex(QLatin1String(kProgramName)) + UnscrambleHex(QLatin1String(kVersion));
}

QString TooltipHtml(const QString& text)
{
    return QStringLiteral("<body bgcolor=lightyellow gfc=pink grad=vert><table><tr valign=middle "
                          "align=center><td valign=middle align=center><b><font size=14>")
        + text + QStringLiteral("</font></b></td></tr></table></body>");
}
