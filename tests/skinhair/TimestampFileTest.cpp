/*
 * Checks that a free name is the time as yyyyMMddhhmmss plus the kind, moving on a second at a
 * time past taken names. With 10:11:59 and 10:12:00 taken, the result is 10:12:01.
 */
#include "support/TempFolder.h"

#include "skinhair/TimestampFile.h"

#include <gtest/gtest.h>

TEST(TimestampFile, ANameTakenInTheSameSecondMovesToTheNextFreeOne)
{
    TempFolder folder;
    const QDateTime time(QDate(2025, 4, 3), QTime(10, 11, 59));
    const QString rpt = QStringLiteral(".rpt");
    EXPECT_EQ(FreeTimestampFile(folder.Path(), time, rpt), folder.File("20250403101159.rpt"));
    folder.Write("20250403101159.rpt", "x");
    folder.Write("20250403101200.rpt", "x");
    EXPECT_EQ(FreeTimestampFile(folder.Path(), time, rpt), folder.File("20250403101201.rpt"));
    // Names of another kind do not count.
    EXPECT_EQ(FreeTimestampFile(folder.Path(), time, QStringLiteral(".ct")),
        folder.File("20250403101159.ct"));
}
