#pragma once
// The iris page of the main window: the current client's right-eye pictures in the left half and
// left-eye pictures in the right half, each with a picture frame (a chart placeholder while no
// picture is chosen), a caption with the chosen file's name and a thumbnail list, newest first.
// Its button row opens the analysis, the comparisons, the eye samples and the product editors,
// and deletes the chosen picture; a click on a frame asks the capture view for a picture of that
// eye, which the page's timer 0 saves into the client's iris folder. The main window creates it
// once, shows it through its page set and drives it through the operations below.
#include "core/CIni.h"
#include "core/CPageDialog.h"
#include "iris/FittedPicture.h"
#include "platform/resizer/CWndResizer.h"
#include "platform/ui/CMenu.h"

class CIrisDialog : public CPageDialog
{
    Q_OBJECT
public:
    explicit CIrisDialog(SharedState& state, QWidget* parent = nullptr);

    // Takes the current client from the shared state, forgets the shown one and lists the new
    // client's pictures.
    void LoadClient();
    // Forgets the shown client without taking a new one.
    void ClearPage();
    void ClearRightList();
    void ClearLeftList();
    void RefreshRightList();
    void RefreshLeftList();
    // "Capture Right Eye": asks for a picture of the right eye.
    void OnCaptureRightEye();

    // Turns a waiting picture file into a captured picture of the eye it was asked for, in the
    // client's iris folder, and lists it; the path written, or an empty text when nothing was
    // saved (the user is told).
    QString SaveCapturedPicture(const QString& source);

    // The frames and lists at the page's present size (at start and after every size change).
    void LayoutPictures();

    // What the page shows (tests and the main window).
    const QString& ShownPicture() const { return m_strShownPicture; }
    const QString& RightPicture() const { return m_right.picture; }
    const QString& LeftPicture() const { return m_left.picture; }
    bool RightLoaded() const { return m_right.loaded; }
    bool LeftLoaded() const { return m_left.loaded; }
    int RightSelection() const { return m_right.selection; }
    int LeftSelection() const { return m_left.selection; }
    const QStringList& RightNames() const { return m_right.names; }
    const QStringList& LeftNames() const { return m_left.names; }

    // 1 when the analysis dialog is opened for automatic analysis, 0 for manual analysis.
    bool m_bAutoAnalysis = false;

protected:
    bool OnInitDialog() override;
    void OnSize(int type, int cx, int cy) override;
    void OnTimer(int timerId) override;

private:
    struct Eye
    {
        bool right;
        int frame, placeholder, caption, list;
    };
    static const Eye kRight;
    static const Eye kLeft;

    // An eye's list, and the picture chosen in it as its frame shows it.
    struct EyeColumn : PictureColumn
    {
        QString picture; // the chosen picture's path
        FittedPicture frame;
        bool loaded = false; // the frame shows the picture rather than the placeholder
    };

    EyeColumn& ColumnOf(const Eye& eye) { return eye.right ? m_right : m_left; }
    const Eye& EyeOf(bool right) const { return right ? kRight : kLeft; }
    // The word the eye's picture files begin with.
    QString Word(const Eye& eye) const;

    void LoadRightPicture();
    void LoadLeftPicture();
    void LoadPicture(const Eye& eye);
    // Forgets an eye's chosen picture: path, slot, caption, selection and picture.
    void ForgetPicture(const Eye& eye);
    void Choose(const Eye& eye, int item);
    void OnListClick(const Eye& eye, const Notification& notification);
    void OnListKey(const Eye& eye, const Notification& notification);
    void OnListItemChanged(const Eye& eye, const Notification& notification);
    void RefreshList(const Eye& eye);
    void DrawFrame(const Eye& eye, QPainter& painter, const QRect& client);

    void OnAnalysisMenu();
    void OnAnalysis(const Notification& notification);
    void OnCompareMenu();
    void OnCompare(const Notification& notification);
    void OnCompareReport();
    void OnEditProducts();
    void OnDelete();
    void OnSamples();
    void OnExtraProducts();
    void OnFrameClick(bool right);
    void CaptureEye(bool right);
    void PopUp(CMenu& menu, int buttonId);
    QString Say(const char* key) const;

    CIni m_iniLanguage;
    QString m_strIrisFolder; // the client folder's "iris/", ending in "/"; empty without a client
    QString m_strShownPicture; // the picture Delete deletes
    bool m_bShownRight = true; // the side it was chosen on
    // The eye the capture view was asked for; the picture it delivers belongs to that eye.
    bool m_bCaptureRight = true;
    EyeColumn m_right;
    EyeColumn m_left;
    CWndResizer m_resizer;
    CMenu m_menuAnalysis;
    CMenu m_menuCompare;
    int m_nLanguage = 0;
};
