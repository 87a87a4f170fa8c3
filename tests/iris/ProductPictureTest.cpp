#include "iris/ProductPicture.h"

#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(ProductPicture, FitsInto160By200AndNeverToNothing)
{
    struct Case
    {
        QSize picture;
        QSize stored;
    };
    const Case cases[] = {
        { { 400, 300 }, { 160, 120 } },
        { { 100, 300 }, { 66, 200 } },
        { { 160, 200 }, { 160, 200 } },
        { { 80, 100 }, { 160, 200 } },
        { { 1000, 1 }, { 160, 1 } },
        { { 1, 1000 }, { 1, 200 } },
        { { 200, 250 }, { 160, 200 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture.width());
        EXPECT_EQ(ProductPictureSize(c.picture), c.stored);
    }
    EXPECT_FALSE(ProductPictureSize({}).isValid());
}

TEST(ProductPicture, StoresUnderItsOwnNameAndKeepsTheOldFileWhenItCannot)
{
    TempFolder dir;
    const QString folder = dir.Path() + QStringLiteral("/Greenfield");
    QDir().mkpath(folder);
    const QString chosen = dir.File(QStringLiteral("chosen/balm.jpg"));
    QDir().mkpath(QFileInfo(chosen).path());
    ASSERT_TRUE(WriteJpeg(chosen, 400, 300, Qt::blue));

    QString name;
    EXPECT_EQ(StoreProductPicture(chosen, folder, name), ProductPictureResult::Stored);
    EXPECT_EQ(name, QStringLiteral("balm.jpg"));
    const QString stored = folder + QStringLiteral("/balm.jpg");
    EXPECT_EQ(ReadPictureSize(stored), (PictureSize { 160, 120 }));

    // The stored file itself is left as it is, not encoded once more.
    const QByteArray before = TempFolder::Read(stored);
    EXPECT_EQ(StoreProductPicture(stored, folder, name), ProductPictureResult::Unchanged);
    EXPECT_EQ(TempFolder::Read(stored), before);

    // A picture put into the folder by hand is fitted in its place like any other.
    const QString byHand = folder + QStringLiteral("/oil.jpg");
    ASSERT_TRUE(WriteJpeg(byHand, 800, 600, Qt::green));
    EXPECT_EQ(StoreProductPicture(byHand, folder, name), ProductPictureResult::Stored);
    EXPECT_EQ(name, QStringLiteral("oil.jpg"));
    EXPECT_EQ(ReadPictureSize(byHand), (PictureSize { 160, 120 }));

    // A chosen file that is no picture writes nothing, but keeps its name for the product.
    const QString notes = dir.Write(QStringLiteral("chosen/notes.jpg"), "not a picture");
    EXPECT_EQ(StoreProductPicture(notes, folder, name), ProductPictureResult::NotLoaded);
    EXPECT_EQ(name, QStringLiteral("notes.jpg"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/notes.jpg")));

    // Nor does a picture cut short, whose lower part would be stored flat grey.
    const QString cut = dir.Write(QStringLiteral("chosen/cut.jpg"), FirstHalf(chosen));
    EXPECT_EQ(StoreProductPicture(cut, folder, name), ProductPictureResult::NotLoaded);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/cut.jpg")));

    // A save that cannot happen leaves the old file and no stray one.
    EXPECT_EQ(StoreProductPicture(chosen, dir.File(QStringLiteral("gone")), name),
        ProductPictureResult::Failed);
    EXPECT_EQ(TempFolder::Read(stored), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
        (QStringList { "balm.jpg", "oil.jpg" }));
}

} // namespace
