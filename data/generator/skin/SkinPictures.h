#pragma once
// The skin reference pictures: close-ups of skin drawn from a few numbers each (tone, pores,
// lines, spots, redness ...), so every picture of the catalogues is our own and can be made
// again from its line in the picture table.
#include <QImage>
#include <QMap>
#include <QString>
#include <vector>

struct SkinLook
{
    QString file; // relative to the skin data folder, "Forehead/even.jpg"
    QColor tone; // the skin's base colour
    QMap<QString, double> amount; // feature name -> strength, 0 .. 1
};

// The picture table: one picture a line, "file r,g,b feature=amount ...", "#" starts a comment.
// Empty with a message on stderr when the table cannot be read or a line is not understood.
std::vector<SkinLook> ReadPictureTable(const QString& path, bool& ok);

// The features a line may name.
const QStringList& SkinFeatures();

// Draws one picture; the same look always gives the same picture.
QImage DrawSkinPicture(const SkinLook& look, int width = 480, int height = 360);
