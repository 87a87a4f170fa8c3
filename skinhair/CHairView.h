#pragma once
// The hair width view (dialog 220): one hair picture over the screen's work area, on which the
// user drags a line across a hair with the left button; the line's length is shown in
// millimetres with the open camera's factor from parameter.ini (HairMeasure.h), or in picture
// pixels when the camera has none. OK hands the last width back (Width()); any other way out
// hands nothing back.
//
// A calibration command, behind a button that stays hidden, shows the camera's overlay picture
// instead and makes the next line count as half a millimetre.
//
// The picture is scaled to the area once (m_imgBackdrop); a mouse move repaints only what the
// line, the cross-hair and the width text covered and cover now.
#include "core/CIni.h"
#include "platform/image/FreeImageBitmap.h"
#include "platform/resizer/CWndResizer.h"
#include "platform/ui/CDialog.h"
#include "skinhair/HairLines.h"
#include "skinhair/HairMeasure.h"

#include <QImage>

struct SharedState;

class CHairView : public CDialogEx
{
    Q_OBJECT
public:
    explicit CHairView(SharedState& state, QWidget* parent = nullptr);

    // Before DoModal: the picture to measure; an empty path shows nothing.
    void SetPicture(const QString& path);

    // The width of the last line drawn, in millimetres or picture pixels; 0 without one.
    HairWidth Width() const { return { m_dWidth, m_widthUnit }; }

    // --- for checks -------------------------------------------------------------------------
    bool IsCalibrating() const { return m_bCalibrating; }
    const HairScale& Scale() const { return m_scale; }
    const QString& Section() const { return m_strSection; }
    const QString& OverlayPath() const { return m_strOverlay; }
    const QRect& AreaRect() const { return m_rcArea; }
    // Display pixels per pixel of what the area shows; 0 when it shows no picture.
    double Zoom();
    const QImage& Backdrop();

    void OnCalibrate();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnLButtonDown(unsigned flags, const QPoint& point) override;
    void OnMouseMove(unsigned flags, const QPoint& point) override;
    void OnLButtonUp(unsigned flags, const QPoint& point) override;

private:
    void OrderBar(const QString& label);
    void PlaceWindow();
    // Takes the factor and overlay of the camera that is open now, when that is another one.
    void CheckCamera();
    void LoadOverlay();
    QPoint AreaPoint(const QPoint& point) const;
    void UpdateWidth();
    void Redraw();
    void PaintArea(QPainter& painter, const QRect& client);
    void ShowResult(const QString& text);
    QString PictureName() const;

    SharedState& m_state;
    QString m_strPicture;
    QString m_strOverlay;
    CIni m_iniParameter;
    CIni m_iniLanguage;
    bool m_bCalibrating = false;
    FreeImageBitmap m_pPicture;
    FreeImageBitmap m_pOverlay;
    bool m_bPictureLoaded = false;
    bool m_bOverlayLoaded = false;
    int m_nBarHeight = 0;
    QPoint m_ptCurrent;
    QPoint m_ptStart;
    bool m_bDragging = false;
    QRect m_rcArea;
    QString m_strSection;
    HairScale m_scale;
    double m_dWidth = 0.0;
    HairWidthUnit m_widthUnit = HairWidthUnit::Millimetres;
    CWndResizer m_resizer;

    // The area's picture (or overlay) fitted to its size, and the marks drawn over it last.
    QImage m_imgBackdrop;
    double m_dZoom = 0;
    bool m_bBackdropValid = false;
    HairLines m_lines;
    QString m_strLineText; // the width text of the line being dragged
};
