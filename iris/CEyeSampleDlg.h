#pragma once
// The eye-sample browser: the samples of the language in use, the chosen entry's text and one of
// its pictures at a time, and under them the right-eye and left-eye pictures chosen on the iris
// page. It writes nothing, and reading never creates a file.
#include "core/CIni.h"
#include "iris/FittedPicture.h"
#include "platform/ui/CDialog.h"

struct SharedState;

class CEyeSampleDlg : public CDialogEx
{
    Q_OBJECT
public:
    explicit CEyeSampleDlg(SharedState& state, QWidget* parent = nullptr);

    void LoadCatalogue();
    void LoadSampleFile(const QString& path);

    // What the panes show (tests and the screenshot tool).
    const FittedPicture& Pane(int id) const;
    const QString& SamplePicture() const { return m_strSamplePicture; }
    int SamplePictureNumber() const { return m_nSamplePicture; }
    int SamplePictureCount() const { return m_nSamplePictures; }

protected:
    bool OnInitDialog() override;

private:
    void OnSelchangeSample();
    void OnSelchangeEntry();
    void OnNext();
    void OnPrevious();
    // Steps 3 and 4 of choosing an entry: its text, picture count and first picture.
    void ShowEntry(int entry);
    void ShowSamplePicture(int number);
    void DrawPicture(const QString& path, int pane);
    FittedPicture& PaneOf(int id);

    SharedState& m_state;
    QString m_strSampleText;
    CIni m_iniSampleCatalogue;
    CIni m_iniSampleLanguage;
    CIni m_iniSampleFile;
    int m_nSampleEntries = 0;
    int m_nSampleEntry = 0;
    int m_nSamplePicture = 0;
    int m_nSamplePictures = 0;
    QString m_strClientRightEye;
    QString m_strClientLeftEye;
    QString m_strSamplePicture;
    QString m_strSampleSection;
    QString m_strSampleFolder;
    // Sample picture, client's right eye, client's left eye.
    FittedPicture m_panes[3];
};
