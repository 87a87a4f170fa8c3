#pragma once
// The hair analysis sheet (dialog 227): the four hair pictures that the hair page chose, side by
// side with their names; a double-click on one opens the width view (CHairView) and shows the
// measured width under it. The user writes the hair condition, a treatment and products; Save
// writes a hair report file, says where it went and opens the report dialog on it, then the
// sheet closes. A save that fails is reported and the sheet stays open with what was typed.
#include "core/CIni.h"
#include "platform/image/FreeImageBitmap.h"
#include "platform/resizer/CWndResizer.h"
#include "platform/ui/CDialog.h"
#include "skinhair/HairWidth.h"

#include <QDateTime>
#include <array>
#include <functional>

struct SharedState;

class CHairAnalysis : public CDialog
{
    Q_OBJECT
public:
    static constexpr int kPictureCount = 4;

    explicit CHairAnalysis(SharedState& state, QWidget* parent = nullptr);

    // The width that the width view handed back last, in millimetres or picture pixels as
    // m_lastWidthUnit says; 0 for none.
    double m_dLastWidth = 0.0;
    HairWidthUnit m_lastWidthUnit = HairWidthUnit::Millimetres;

    // --- for checks -------------------------------------------------------------------------
    // The report file that Save wrote, empty before.
    const QString& ReportPath() const { return m_strReportPath; }
    bool IsEnlarged() const { return m_bEnlarged; }
    bool IsPictureLoaded(int k) const { return m_bHairLoaded[size_t(k)]; }
    // The time a save names its report by; the clock when unset.
    std::function<QDateTime()> m_now;

    void OnSave();
    void OnEnlarge();
    void Measure(int k);

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnSize(int type, int cx, int cy) override;

private:
    void LayoutPictures();
    void PaintPicture(int k, QPainter& painter, const QRect& client);
    void ReleasePictures();
    QString Say(const char* section, const char* key) const;

    SharedState& m_state;
    CIni m_iniLanguage;
    std::array<FreeImageBitmap, kPictureCount> m_pHair;
    std::array<bool, kPictureCount> m_bHairLoaded {};
    QString m_strReportFolder;
    QString m_strReportPath;
    bool m_bEnlarged = false;
    QRect m_rcNormal;
    QRect m_rcWorkArea;
    CWndResizer m_resizer;
};
