#pragma once
// A picture named now and opened when it is first asked for. Dialogs name pictures for pages,
// panes and faces that may not be shown for a long time, or at all, and opening them all when
// they are named would slow the program's start for nothing.
//
// Every picture is opened by one of the openers below, and so by one rule:
// - A file is opened by the program's picture rule (platform/image/PictureFile.h), as a picture
//   that is shown: a damaged one gives what could be read of it. FreeImage's bitmaps are the
//   faces, which are JPEG; what Qt paints may be any of the program's formats (JPEG, PNG, BMP).
// - A picture of the program's own resources (a path that starts with ":/") is decoded by Qt,
//   as the picture buttons' resources are (controls/CGdiPlusBitmapResource.cpp). The rule guards
//   against what anyone may put under a picture's name (a pipe, a header that claims any size, a
//   cut file) and reads only plain files, through FreeImage, which cannot see the resources
//   compiled into the program; the resources are ours, fixed when the program is built and
//   tested with it, and need no FreeImage opened for them. A resource never changes, so it is
//   decoded once for the whole program. FreeImage's bitmaps (PictureOnDemand) are files only: a
//   resource opens as nothing.
//
// GUI thread only, as QPixmap is.
#include "platform/image/FreeImageBitmap.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <utility>

template <class Picture, Picture (*Open)(const QString& path)> class OnDemand
{
public:
    OnDemand() = default;
    explicit OnDemand(const QString& path) { SetFile(path); }
    // A picture that is there already.
    explicit OnDemand(Picture picture)
        : m_picture(std::move(picture))
    {
    }

    // Names the picture to open; a picture opened before is freed.
    void SetFile(const QString& path)
    {
        m_path = path;
        m_picture = Picture();
        m_opened = path.isEmpty();
    }
    // Frees the picture and forgets its name.
    void Reset() { SetFile(QString()); }

    // The picture, opened at the first call; null when there is none.
    const Picture& Get() const
    {
        if (!m_opened) {
            m_picture = Open(m_path);
            m_opened = true;
        }
        return m_picture;
    }

private:
    QString m_path;
    mutable Picture m_picture {};
    mutable bool m_opened = true;
};

// The openers, by the rule above; each gives null when there is no picture.
FreeImageBitmap OpenBitmap(const QString& path);
QImage OpenImage(const QString& path);
QPixmap OpenPixmap(const QString& path);

// Drawn by the FreeImage picture helpers (the main window's faces).
using PictureOnDemand = OnDemand<FreeImageBitmap, &OpenBitmap>;
// Painted by Qt: window backgrounds, template pictures, the iris page's charts.
using ImageOnDemand = OnDemand<QImage, &OpenImage>;
using PixmapOnDemand = OnDemand<QPixmap, &OpenPixmap>;
