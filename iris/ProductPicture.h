#pragma once
// Product pictures: JPEG files beside the product list that names them, at most 160 x 200,
// made from a picture the user chose and named after that picture's file.
#include <QSize>
#include <QString>

// The size a picture is stored at: 200 high when it is relatively taller than 160 x 200 (the
// ratio height / width compared in single precision), else 160 wide; the other side cut to an
// integer, never below 1. Smaller pictures are enlarged the same way.
QSize ProductPictureSize(const QSize& picture);

enum class ProductPictureResult {
    Stored, // written, replacing a file of that name
    Unchanged, // the chosen file is the stored one and already fits: left as it is
    NotLoaded, // the chosen file is missing, no picture, too large or damaged: nothing written
    Failed, // the rescale or the save failed: a file of that name is left as it was
};

// Stores the picture file source in folder under its own file name (extension included),
// fitted to ProductPictureSize and saved as JPEG at the highest quality; the new file takes the
// name only once it is written whole. A source in folder itself is fitted in its place. name
// receives the file name the product records (also when nothing was written), empty when source has
// no usable file name.
ProductPictureResult StoreProductPicture(
    const QString& source, const QString& folder, QString& name);
