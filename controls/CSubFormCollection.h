#pragma once
// The page set of the main window: pages are placed over one area when they are added and shown
// one at a time. The collection does not own its pages.
#include <QPointer>
#include <QRect>
#include <QVector>

class QWidget;

class CSubFormCollection
{
public:
    CSubFormCollection() = default;
    virtual ~CSubFormCollection() = default;

    // The area pages are placed over, in screen coordinates, and whether a page smaller than it
    // is centred in it (else it sits at its top-left corner).
    void SetPlacementRect(const QRect& screenRect) { m_rcPlacement = screenRect; }
    void SetCentred(bool centred) { m_bCentre = centred; }

    // Appends the page and moves it (size unchanged) into the placement area; false for none.
    bool AddSubForm(QWidget* form);
    // Hides the active page and shows page index; -1 shows the active page again (page 0 when
    // none is active). False for an index beyond the pages, or when a page is gone.
    bool ShowSubForm(int index = -1);
    // Hides the active page and returns its index; -1 when none is active or it is gone.
    int HideActiveSubForm();

    int GetCount() const { return int(m_forms.size()); }
    int GetActiveIndex() const { return m_nActive; }
    QWidget* GetSubForm(int index) const;

private:
    QVector<QPointer<QWidget>> m_forms;
    int m_nActive = -1;
    QRect m_rcPlacement;
    bool m_bCentre = false;
};
