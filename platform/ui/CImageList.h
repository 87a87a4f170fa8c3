#pragma once
// A list of equally sized pictures that list controls draw their items with. Slots may hold no
// picture (a slot sized in advance and not yet replaced); such a slot draws as empty space.
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <vector>

// Colour depth flags of Create; every list keeps full-colour pixmaps whatever is asked.
constexpr unsigned ILC_COLOR24 = 0x18;
constexpr unsigned ILC_COLOR32 = 0x20;
constexpr unsigned ILC_MASK = 0x1;

class CImageList : public QObject
{
    Q_OBJECT
public:
    CImageList() = default;

    // Sets the picture size and empties the list; initial slots hold no picture yet.
    bool Create(int cx, int cy, unsigned flags = ILC_COLOR24, int initial = 0, int grow = 1);
    bool IsCreated() const { return m_created; }
    QSize GetImageSize() const { return m_size; }

    int GetImageCount() const { return int(m_images.size()); }
    // Grows with empty slots or drops the last ones.
    bool SetImageCount(int count);
    // A picture of another size than the list's gives its top-left part (a smaller one leaves
    // the rest of the slot empty), as a bitmap does on Windows.
    // Add appends and returns the new index, or -1 before Create.
    int Add(const QPixmap& picture);
    int Add(const QImage& picture);
    bool Replace(int index, const QPixmap& picture);
    bool Replace(int index, const QImage& picture);
    // -1 removes every picture.
    bool Remove(int index);
    // A null pixmap for an empty slot or an index out of range.
    QPixmap GetImage(int index) const;

signals:
    void changed();

private:
    QPixmap Fit(const QPixmap& picture) const;

    QSize m_size;
    bool m_created = false;
    std::vector<QPixmap> m_images;
};
