#pragma once
// Anchored layout of a dialog's controls. Each control or named panel keeps its distances to the
// edges of its parent (the window's client area, or a panel) that it is anchored to; a panel is a
// rectangle, usually the union of the controls that are then put into it, and moves and grows as
// its own anchors say. A split container shares its room between two controls side by side (or
// one above the other) in their first proportion, the gap between them fixed.
//
// Hook the window, then create panels, anchor and place controls while the window still has the
// size it was made with; each resize of the window lays everything out in one pass.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <vector>

class QWidget;

// Anchor bits; left and top when none is given.
enum : unsigned {
    ANCHOR_LEFT = 0x01,
    ANCHOR_TOP = 0x02,
    ANCHOR_RIGHT = 0x04,
    ANCHOR_BOTTOM = 0x08,
    ANCHOR_HORIZONTALLY_CENTERED = 0x10,
    ANCHOR_VERTICALLY_CENTERED = 0x20,
    ANCHOR_ALL = ANCHOR_LEFT | ANCHOR_TOP | ANCHOR_RIGHT | ANCHOR_BOTTOM,
};

class CWndResizer : public QObject
{
public:
    explicit CWndResizer(QObject* parent = nullptr);
    ~CWndResizer() override;

    // Takes the window's present client size as the size that every rectangle was given for.
    bool Hook(QWidget* window);

    // A panel over a rectangle of the window's client area; false for a name in use.
    bool CreatePanel(const QString& name, const QRect& rect);
    // A split container over the union of two controls, which become its two parts.
    bool CreateSplitContainer(const QString& name, QWidget* first, QWidget* second);

    bool SetAnchor(QWidget* control, unsigned anchor);
    bool SetAnchor(const QString& panel, unsigned anchor);
    // Moves a control into a panel: from then on it keeps its place inside the panel.
    bool SetParent(QWidget* control, const QString& panel);

    // One layout pass for the window's present size.
    void InvokeOnResized();

    // A panel's rectangle in client coordinates after the last pass (for checks).
    QRect PanelRect(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Kind { Control, Panel, Split };
    struct Element
    {
        Kind kind = Kind::Control;
        QString name;
        QPointer<QWidget> control;
        int parent = -1; // -1: the window's client area
        QRect original; // client coordinates at the hooked size
        QRect current;
        unsigned anchor = ANCHOR_LEFT | ANCHOR_TOP;
        int splitFirst = -1; // split container: its two controls
        int splitSecond = -1;
    };

    int FindPanel(const QString& name) const;
    int FindOrAddControl(QWidget* control);
    QRect ClientRectOf(const QWidget* control) const;
    void Place(Element& element);
    void PlaceSplit(const Element& split);
    void Apply(const Element& element);

    QPointer<QWidget> m_window;
    QRect m_original;
    std::vector<Element> m_elements;
};
