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
// GUI thread only, as QPixmap is; a picture that is wanted soon, such as the first paint's, can
// be opened ahead on a thread of its own (OpenAhead).
#include "platform/image/FreeImageBitmap.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <future>
#include <system_error>
#include <type_traits>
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
        // An opening ahead of the old name is waited for and dropped.
        m_ahead = {};
        m_path = path;
        m_picture = Picture();
        m_opened = path.isEmpty();
    }
    // Frees the picture and forgets its name.
    void Reset() { SetFile(QString()); }

    // Starts opening the picture on a thread of its own, so that it is ready, or nearly, when
    // first asked for; Get waits for that opening instead of starting another. Without a thread
    // to spare it is opened when asked for, as without this.
    void OpenAhead()
    {
        static_assert(!std::is_same_v<Picture, QPixmap>, "only the GUI thread may make a QPixmap");
        if (m_opened || m_ahead.future.valid())
            return;
        try {
            m_ahead.future = std::async(std::launch::async, Open, m_path);
        } catch (const std::system_error&) {
        }
    }

    // The picture, opened at the first call; null when there is none.
    const Picture& Get() const
    {
        if (!m_opened) {
            m_picture = m_ahead.future.valid() ? m_ahead.future.get() : Open(m_path);
            m_opened = true;
        }
        return m_picture;
    }

private:
    // An opening under way. A copy of the picture opens on its own; dropping one waits for it.
    struct Ahead
    {
        Ahead() = default;
        Ahead(const Ahead&) { }
        Ahead(Ahead&&) = default;
        Ahead& operator=(const Ahead&)
        {
            future = {};
            return *this;
        }
        Ahead& operator=(Ahead&&) = default;
        ~Ahead() = default;

        std::future<Picture> future;
    };

    QString m_path;
    mutable Picture m_picture {};
    mutable bool m_opened = true;
    mutable Ahead m_ahead;
};

// The openers, by the rule above; each gives null when there is no picture. OpenBitmap gives
// the whole picture; OpenScreenBitmap one no larger than what covers a screen of 3840 x 2160
// (a JPEG at the eighth, quarter or half that still does), for places that show it no larger.
FreeImageBitmap OpenBitmap(const QString& path);
FreeImageBitmap OpenScreenBitmap(const QString& path);
QImage OpenImage(const QString& path);
QPixmap OpenPixmap(const QString& path);
// Whether path names a picture resource of the program's own that OpenImage reads, from its
// header only.
bool CanReadResourcePicture(const QString& path);

// Drawn by the FreeImage picture helpers (the main window's faces and client photo, shown in
// an area far smaller than a screen).
using PictureOnDemand = OnDemand<FreeImageBitmap, &OpenScreenBitmap>;
// Painted by Qt: window backgrounds, template pictures, the iris page's charts.
using ImageOnDemand = OnDemand<QImage, &OpenImage>;
using PixmapOnDemand = OnDemand<QPixmap, &OpenPixmap>;
