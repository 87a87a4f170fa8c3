/*
 * Keeps pictures scaled to one slot size: Create fixes the size, Add and Replace fit each picture
 * through Fit, and every change emits changed so list controls redraw.
 */
#include "platform/ui/CImageList.h"

#include <QPainter>

bool CImageList::Create(int cx, int cy, unsigned /*flags*/, int initial, int /*grow*/)
{
    if (cx <= 0 || cy <= 0 || initial < 0)
        return false;
    m_size = QSize(cx, cy);
    m_created = true;
    // Drops any earlier pictures; the initial slots are null pixmaps until replaced.
    m_images.assign(size_t(initial), QPixmap());
    emit changed();
    return true;
}

bool CImageList::SetImageCount(int count)
{
    if (!m_created || count < 0)
        return false;
    // Grows with null slots or cuts from the end.
    m_images.resize(size_t(count));
    emit changed();
    return true;
}

QPixmap CImageList::Fit(const QPixmap& picture) const
{
    // A null picture stays null, so its slot stays empty.
    if (picture.isNull() || picture.size() == m_size)
        return picture;
    // A bitmap larger than the slot gives its top-left part; a smaller one leaves the rest empty.
    QPixmap slot(m_size);
    // A 10x10 picture in a 16x16 slot fills the top-left 10x10; the rest stays transparent.
    slot.fill(Qt::transparent);
    QPainter painter(&slot);
    painter.drawPixmap(0, 0, picture);
    return slot;
}

int CImageList::Add(const QPixmap& picture)
{
    if (!m_created)
        return -1;
    m_images.push_back(Fit(picture));
    emit changed();
    // With three pictures, the new one gets index 3.
    return int(m_images.size()) - 1;
}

int CImageList::Add(const QImage& picture)
{
    return Add(QPixmap::fromImage(picture));
}

bool CImageList::Replace(int index, const QPixmap& picture)
{
    // Before Create the list is empty, so every index fails.
    if (index < 0 || index >= GetImageCount())
        return false;
    m_images[size_t(index)] = Fit(picture);
    emit changed();
    return true;
}

bool CImageList::Replace(int index, const QImage& picture)
{
    return Replace(index, QPixmap::fromImage(picture));
}

bool CImageList::Remove(int index)
{
    if (index == -1) {
        // Clearing an empty list still emits changed and succeeds.
        m_images.clear();
    } else {
        if (index < 0 || index >= GetImageCount())
            return false;
        m_images.erase(m_images.begin() + index);
    }
    emit changed();
    return true;
}

QPixmap CImageList::GetImage(int index) const
{
    if (index < 0 || index >= GetImageCount())
        return QPixmap();
    return m_images[size_t(index)];
}
