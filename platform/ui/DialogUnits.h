#pragma once
// Dialog units to pixels as Windows converts them: x * baseX / 4 and y * baseY / 8, rounded as
// MulDiv rounds, with the base units measured from the dialog's font at 96 dots per inch.
#include "platform/ui/DialogTemplate.h"

#include <QFont>
#include <QRect>

class DialogUnits
{
public:
    DialogUnits() = default;
    DialogUnits(int baseX, int baseY)
        : m_baseX(baseX)
        , m_baseY(baseY)
    {
    }

    // Base units of a font: the average width of the 52 Latin letters, rounded, and the line
    // height.
    static DialogUnits FromFont(const QFont& font);

    // The font a template names, with Windows families replaced by metric-compatible ones that
    // the installation provides. The size is set in pixels (points at 96 dots per inch), so the
    // layout does not depend on the screen's resolution.
    static QFont TemplateFont(const QString& family, int points);

    int baseX() const { return m_baseX; }
    int baseY() const { return m_baseY; }

    int X(int units) const { return MulDiv(units, m_baseX, 4); }
    int Y(int units) const { return MulDiv(units, m_baseY, 8); }
    QRect Map(const DlgRect& rect) const
    {
        return QRect(X(rect.x), Y(rect.y), X(rect.cx), Y(rect.cy));
    }

    // a * b / c rounded half away from zero.
    static int MulDiv(int a, int b, int c);

private:
    int m_baseX = 6;
    int m_baseY = 13;
};

// The height of one line of the font once it holds words of every script the program shows
// (Latin, Cyrillic, Greek, Arabic, Chinese, Korean): the fonts that stand in for the scripts the
// font lacks have taller lines, a CJK font's a third taller. A control that shows users' data,
// or texts of any language, on one line needs at least this height to show the line whole.
int AnyScriptLineHeight(const QFont& font);
