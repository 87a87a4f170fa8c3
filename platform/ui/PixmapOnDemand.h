#pragma once
// A picture file (or resource) that is decoded when it is first drawn rather than when it is
// named. Dialogs name pictures for pages and panes that may not be shown for a long time, or at
// all; the program's start decoded them all before. GUI thread only, as QPixmap is.
#include <QPixmap>
#include <QString>

class PixmapOnDemand
{
public:
    PixmapOnDemand() = default;
    explicit PixmapOnDemand(const QString& path)
        : m_path(path)
        , m_decoded(path.isEmpty())
    {
    }
    // A picture that is there already.
    explicit PixmapOnDemand(const QPixmap& pixmap)
        : m_pixmap(pixmap)
    {
    }

    // The picture, decoded at the first call; null when the file cannot be read.
    const QPixmap& Get() const
    {
        if (!m_decoded) {
            m_pixmap = QPixmap(m_path);
            m_decoded = true;
        }
        return m_pixmap;
    }

private:
    QString m_path;
    mutable QPixmap m_pixmap;
    mutable bool m_decoded = true;
};
