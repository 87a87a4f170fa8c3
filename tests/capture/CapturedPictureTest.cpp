#include "capture/CapturedPicture.h"

#include "support/TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(CapturedPicture, NamedByWordAndSecondTakingTheNextFreeSecond)
{
    TempFolder folder;
    const QString client = folder.Path() + QStringLiteral("/001");
    ASSERT_TRUE(QDir().mkpath(client + QStringLiteral("/hair")));
    const QDateTime at(QDate(2025, 3, 14), QTime(12, 41, 29));
    const QString first
        = CapturedPicturePath(client, kHairFolder, QStringLiteral("Hair") + HairViewLetter(4), at);
    EXPECT_EQ(first, client + QStringLiteral("/hair/HairR20250314124129.jpg"));
    folder.Write(QStringLiteral("001/hair/HairR20250314124129.jpg"), "taken");
    folder.Write(QStringLiteral("001/hair/HairR20250314124130.jpg"), "taken");
    EXPECT_EQ(CapturedPicturePath(client, kHairFolder, QStringLiteral("HairR"), at),
        client + QStringLiteral("/hair/HairR20250314124131.jpg"));
    // Another word is another name.
    EXPECT_EQ(CapturedPicturePath(client, kHairFolder, QStringLiteral("HairF"), at),
        client + QStringLiteral("/hair/HairF20250314124129.jpg"));
    // A minute's end carries into the next one.
    EXPECT_EQ(CapturedPicturePath(client, kIrisFolder, QStringLiteral("Left"),
                  QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59))),
        client + QStringLiteral("/iris/Left20251231235959.jpg"));
}

TEST(CapturedPicture, WordsAndIdsThatCannotNameAFile)
{
    const QDateTime at(QDate(2025, 3, 14), QTime(12, 0, 0));
    for (const char* word : { "", "../Left", "a/b", "a\\b", ".." })
        EXPECT_TRUE(
            CapturedPicturePath(QStringLiteral("/c"), kIrisFolder, QString::fromLatin1(word), at)
                .isEmpty())
            << word;
    EXPECT_EQ(HairViewLetter(1), QStringLiteral("F"));
    EXPECT_EQ(HairViewLetter(2), QStringLiteral("T"));
    EXPECT_EQ(HairViewLetter(3), QStringLiteral("L"));
    EXPECT_TRUE(HairViewLetter(0).isEmpty());
    EXPECT_TRUE(IsClientId(QStringLiteral("007")));
    for (const char* id : { "", "7a", "../1", " 1", "١" })
        EXPECT_FALSE(IsClientId(QString::fromUtf8(id))) << id;
}

} // namespace
