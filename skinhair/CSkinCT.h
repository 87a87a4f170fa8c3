#pragma once
// The skin consultation questionnaire of the current client: tick boxes, a wish, treatments in
// use, two condition picks per skin area, seasonal and daily treatments, a procedure and a
// prevention text. Pages through the client's ".ct" files and creates, saves and deletes them.
// The file rules live in SkinQuestionnaire; this class wires the controls.
#include "core/CIni.h"
#include "platform/ui/CDialog.h"
#include "skinhair/SkinAreas.h"

#include <QDateTime>
#include <QStringList>

struct SharedState;
struct SkinQuestionnaire;

class CSkinCT : public CDialog
{
    Q_OBJECT
public:
    explicit CSkinCT(const SharedState& state, QWidget* parent = nullptr);

    void FillForeheadLists() { FillAreaLists(kSkinForehead); }
    void FillCanthusLists() { FillAreaLists(kSkinCanthus); }
    void FillFaceLists() { FillAreaLists(kSkinFace); }
    void FillNoseLists() { FillAreaLists(kSkinNose); }
    void FillChinLists() { FillAreaLists(kSkinChin); }
    void FillBodyLists() { FillAreaLists(kSkinBody); }

    // Reads the client's questionnaires again; true when there is one.
    bool ListQuestionnaires();
    // Shows the questionnaire at the current position.
    void LoadQuestionnaire();

    const QString& CtFile() const { return m_strCtFile; }
    int CtIndex() const { return m_nCtIndex; }
    int CtCount() const { return m_nCtCount; }

protected:
    bool OnInitDialog() override;

private:
    void OnNew();
    void OnSave();
    void OnDelete();
    void OnPrevious();
    void OnNext();
    void OnTreatmentTypeTick(int row);

    void FillAreaLists(int area);
    QString Text(const QString& key) const;
    SkinQuestionnaire FromControls() const;
    void ToControls(const SkinQuestionnaire& questionnaire);
    void ShowPick(int comboId, const QStringList& entries, const QString& pick);
    void EnableTreatmentTypeRow(int row, bool enable);
    // After a save or a deletion: the questionnaire named, or the first, or a new one.
    void ShowListed(const QString& name);

    const SharedState& m_state;
    CIni m_iniCtLanguage;
    CIni m_iniCtConditions;
    QString m_strConditionFile;
    QString m_strReportFolder;
    QString m_strCtFile;
    QString m_strCtDate;
    int m_nCtIndex = 0;
    int m_nCtCount = 0;
    QStringList m_arrCtNames;
    // Set from New until the questionnaire is stored: Save then creates a file.
    bool m_bNewQuestionnaire = false;
    QDateTime m_ctBegun;
    QStringList m_conditions[kSkinAreaCount];
};
