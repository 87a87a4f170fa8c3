#pragma once
// A push button with a rounded face: white while the pointer is on it (and the program is
// active), red text while pressed, grey text when disabled, a dotted focus frame 3 pixels inside
// its border, and the hand cursor.
#include <QColor>
#include <QPushButton>

class CTButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CTButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_bHover = false;
    // Colour table: 2 face, 3 text, 7 text when disabled, 8 face while hovered, 11 text while
    // pressed; the other entries are kept as the button has always had them.
    QColor m_colors[13];
    int m_nColorIndex = 2;
};
