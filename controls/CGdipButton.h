#pragma once
// A push button that shows a picture of the program's resources in place of its caption,
// stretched to the button, with a face per state: normal, hot (pointer on it: brighter),
// pressed (the picture one pixel up and left) and grey (disabled). Transparent parts of the
// picture show the parent's background.
#include <QImage>
#include <QPushButton>
#include <memory>

class CGdiPlusBitmapResource;
class TipControl;

class CGdipButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CGdipButton(QWidget* parent = nullptr);
    ~CGdipButton() override;

    // Loads the button's picture (type such as "PNG"), replacing and freeing any earlier one.
    // Without a picture the button shows only its parent's background.
    bool LoadImageResource(int id, const QString& type);
    // A tip shown after the pointer has rested on the button for two seconds; nothing for an
    // empty text.
    void SetHoverTip(const QString& text, bool activate = true);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum Face { Normal, Pressed, Hot, Grey, FaceCount };

    void BuildFaces();

    std::unique_ptr<CGdiPlusBitmapResource> m_pStdImage;
    std::unique_ptr<TipControl> m_toolTip;
    QImage m_faces[FaceCount];
    bool m_bHaveBitmap = false; // faces built
    bool m_bHover = false;
};
