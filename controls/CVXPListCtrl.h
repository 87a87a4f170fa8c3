#pragma once
// The product list: a report list whose rows show a rich tip laid out by the program's template
// IDR_LISTITEM, with the row's first three texts (fields 1 to 3) and a 160 x 200 picture of the
// product (field 4: the folder in column 4 followed by the file name in column 3).
#include "platform/tooltip/CVXPTooltipManager.h"
#include "platform/ui/CListCtrl.h"

class CVXPListCtrl : public CListCtrl, public CVXPTooltipManager
{
    Q_OBJECT
public:
    explicit CVXPListCtrl(QWidget* parent = nullptr);
    ~CVXPListCtrl() override;

    // Registers the owner dialog and the list with the tip manager.
    void PreSubclassWindow() override;
    // Registers the list's header as a tip window, shown or not.
    void AddHeaderTool(bool active);

    // A line break after every width characters of a line; the text's own CR LF restart the
    // count, and the result always ends with CR LF.
    static QString WrapText(const QString& text, int width);

    // Set by the owner before use: wrap the tip's texts at 20 characters.
    bool m_bWrapText = false;

protected:
    QString OnTooltipTextRequest(QWidget* window, int x, int y) override;
    QString OnFieldTextRequest(int field) override;

private:
    // The texts of columns 0 to 4 of the row last found under the pointer, and the three
    // field texts made of them for the tip being shown.
    QString m_strColumn[5];
    QString m_strField[3];
};
