/*
 * Keeps guarded, non-owning pointers to pages, so a deleted page reads as null. AddSubForm places
 * each page once, and ShowSubForm and HideActiveSubForm switch the single visible page, tracked in
 * m_nActive (-1 for none).
 */
#include "controls/CSubFormCollection.h"

#include <QWidget>

bool CSubFormCollection::AddSubForm(QWidget* form)
{
    if (!form)
        return false;
    m_forms.append(form);

    // Centring example: an 800 x 600 area at (100, 50) and a 400 x 300 page give (300, 200); a
    // page larger than the area gets a negative offset and starts above and left of it.
    QPoint target = m_rcPlacement.topLeft();
    if (m_bCentre)
        target += QPoint((m_rcPlacement.width() - form->width()) / 2,
            (m_rcPlacement.height() - form->height()) / 2);
    // A page inside a window is moved in its parent's coordinates.
    if (!form->isWindow() && form->parentWidget())
        target = form->parentWidget()->mapFromGlobal(target);
    form->move(target);
    return true;
}

bool CSubFormCollection::ShowSubForm(int index)
{
    // The old page is checked before m_nActive changes, so a false return leaves the active index
    // as it was.
    if (index > GetCount() - 1 || index < -1)
        return false;
    if (index != -1) {
        if (m_nActive != -1) {
            if (!m_forms[m_nActive])
                return false;
            m_forms[m_nActive]->hide();
        }
        m_nActive = index;
    } else if (m_nActive == -1) {
        if (m_forms.isEmpty())
            return false;
        m_nActive = 0;
    }
    QWidget* form = m_forms[m_nActive];
    if (!form)
        return false;
    form->show();
    form->update();
    return true;
}

int CSubFormCollection::HideActiveSubForm()
{
    if (m_nActive == -1 || !m_forms[m_nActive])
        return -1;
    m_forms[m_nActive]->hide();
    const int index = m_nActive;
    m_nActive = -1;
    return index;
}

QWidget* CSubFormCollection::GetSubForm(int index) const
{
    return index >= 0 && index < GetCount() ? m_forms[index].data() : nullptr;
}
