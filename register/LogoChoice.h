#pragma once
// The rules behind the logo dialog: which picture it accepts, where the preview goes, what OK
// stores, and how a chosen picture comes into the data folder. The dialog only wires controls.
#include "platform/image/PictureFile.h"

#include <QImage>
#include <QRect>
#include <QString>

// The picture, transparency kept, when the file is a PNG picture by its content (whatever its
// name) and opens whole (OpenPicture's rule); else a null image, and fault, when given, says
// whether the picture was too large or damaged. With a box, a larger picture is read no larger
// than fits into it (a preview).
QImage LoadLogoPicture(const QString& path, PictureFault* fault = nullptr, QSize box = QSize());

// Where the preview of a picture goes in the frame: as high as the frame and centred across it
// when the picture is relatively taller, else as wide and centred down it.
QRect LogoPreviewRect(const QRect& frame, const QSize& picture);

// The dialog's state when OK is pressed.
struct LogoDialogState
{
    bool administrator = false; // only the administrator changes the logo
    bool catalogue = false; // the catalogue exists
    QString logoPath; // the picture shown, empty after "X"
    bool pictureLoaded = false; // logoPath loaded as a PNG picture
    bool enableChecked = false;
    // "X" was pressed. Only then does an empty logoPath clear the stored name: a stored name
    // that cannot be shown (one naming a subfolder) is not the user's choice to drop.
    bool removed = false;
};

// What OK stores in the catalogue.
struct LogoStorePlan
{
    enum class Name { Keep, Clear, Import };
    bool write = false; // false: close without touching anything
    bool enable = false;
    Name name = Name::Keep;
    QString source; // Import: the picture to bring into the data folder
};
LogoStorePlan PlanLogoStore(const LogoDialogState& state);

// Brings a picture into the data folder and returns its file name there, or an empty text when
// it cannot. A picture already in the data folder stays where it is; a name that another
// picture has taken is never replaced: the copy gets a free name ("logo-2.png").
QString ImportLogoFile(const QString& dataFolder, const QString& source);

// Carries out a plan: imports the picture and writes Enable and the current database's logo.
// A picture that cannot be imported leaves the stored name as it was; false when a write or the
// copy of a picture that is there fails.
bool StoreLogo(const QString& dataFolder, const LogoStorePlan& plan);
