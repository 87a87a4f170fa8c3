#pragma once
// The spin button (up-down control) on its own: two arrows that step a position within a range.
// The up arrow moves toward the range's upper end, as on Windows, where a range may run
// downwards. Holding an arrow repeats.
#include <QTimer>
#include <QWidget>

class CSpinButtonCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit CSpinButtonCtrl(QWidget* parent = nullptr);

    void SetRange(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    // Returns the previous position; the position is kept within the range.
    int SetPos(int pos);
    int GetPos() const { return m_pos; }

    QSize sizeHint() const override;

signals:
    // The user moved the position (never sent for SetPos).
    void positionChanged(int pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Ends a held arrow: a disabled or hidden spin never sees the release.
    void Release();
    bool Horizontal() const;
    void Step(int direction); // +1 toward the upper end
    int Clamp(int pos) const;

    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    int m_pressed = 0; // +1 upper arrow, -1 lower arrow, 0 none
    QTimer m_repeat;
};
