#pragma once
// The zone text editor: the chart language's zone files on the left, and for one iris colour at
// a time the three kinds of mark by the symptom, the result and the recommendation. "Change"
// enciphers the nine texts into the selected zone's file; the name and the second
// recommendations are not edited here.
#include "core/CIni.h"
#include "iris/ZoneFile.h"
#include "platform/ui/CDialog.h"

#include <QStringList>

class CTPListCtrl;
struct SharedState;

class CEditProductsDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CEditProductsDlg(SharedState& state, QWidget* parent = nullptr);

    bool FindZoneFiles();
    void FillZoneList();
    void LoadZoneTexts();
    void SaveZoneTexts();

    QStringList m_zoneFiles; // file names, one per row
    int m_nSelected = -1;
    int m_nColour = 1;
    QString m_strDataFolder;
    int m_nLanguage = 0;
    CIni m_iniLanguage;
    ZoneGrid m_strTexts; // the nine edits

protected:
    bool OnInitDialog() override;

private:
    void UpdateData(bool saveAndValidate);
    void OnZoneClick(const Notification& notification);
    void OnZoneKeyDown(const Notification& notification);
    void OnZoneItemChanged(const Notification& notification);
    void OnColour(int colour);
    void Select(int row);
    QString ZonePath(int row) const;
    QString Say(const QString& key) const;

    SharedState& m_state;
    CTPListCtrl* m_listZones = nullptr;
};
