#pragma once
// The skin product lists' editor: the products of one skin area at a time, stepped through the
// six areas, added, changed, inserted, deleted and reordered. Each change writes the area's list
// back whole at once; OK only closes. The list rules live in SkinProductList.
#include "core/CIni.h"
#include "platform/ui/CDialog.h"

#include <QStringList>

class CTPListCtrl;
struct SharedState;

class CSkinEditProductDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CSkinEditProductDlg(const SharedState& state, QWidget* parent = nullptr);

    void SetArea();
    void FillList();
    void ShowSelected();

    int Area() const { return m_nArea; }
    int Selection() const { return m_nSel; }

protected:
    bool OnInitDialog() override;

private:
    void OnClickList(const Notification& notification);
    void OnKeydownList(const Notification& notification);
    void OnItemchangedList(const Notification& notification);
    void OnChangeText();
    void OnAdd();
    void OnEdit();
    void OnInsert();
    void OnDelete();
    void OnShiftUp();
    void OnShiftDown();
    void OnNext();
    void OnPrevious();

    QString Text(const QString& key) const;
    // Writes the area's changed list and shows what the file then holds; a failed write is
    // reported.
    void Store(const QStringList& stored);
    void EmptyEdit();
    void HighlightSelection();

    const SharedState& m_state;
    CTPListCtrl* m_listProducts = nullptr;

    QString m_strText;
    int m_nSel = -1;
    CIni m_iniLanguage;
    CIni m_iniProducts;
    QString m_strProductFile; // empty when the language has no product list of its own
    QString m_strSection;
    int m_nArea = 0;
    QStringList m_stored; // the area's stored values, as FillList last read them
};
