/*
 * Tests how a captured picture is named and stored. CapturedPicturePath and FreeTimestampName
 * build a name from a word plus the capture time to the second, and step on one second at a time
 * while that name is taken. StoreCapturedPicture loads the capture file, may rescale it, writes it
 * as JPEG under such a name, and deletes the capture file only when the store succeeds. The
 * fixture gives each test a temporary folder with a client/iris/ subfolder and a 320 x 240 JPEG to
 * store. On failure, the store must return an empty path, keep the source and, when asked, report
 * a PictureFault.
 */
#include "capture/CapturedPicture.h"

#include "core/FileHelpers.h"
#include "platform/image/FreeImageBitmap.h"
#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <FreeImage.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(CapturedPicture, NamedByWordAndSecondTakingTheNextFreeSecond)
{
    TempFolder folder;
    const QString client = folder.Path() + QStringLiteral("/001");
    ASSERT_TRUE(QDir().mkpath(client + QStringLiteral("/hair")));
    // The name is the word followed by the time, from the year down to the second, so a time of
    // 12:41:29 ends the name in 124129 before ".jpg".
    const QDateTime at(QDate(2025, 3, 14), QTime(12, 41, 29));
    const QString first
        = CapturedPicturePath(client, kHairFolder, QStringLiteral("Hair") + HairViewLetter(4), at);
    EXPECT_EQ(first, client + QStringLiteral("/hair/HairR20250314124129.jpg"));
    // With the names for seconds 29 and 30 both present, the search goes 29, 30, 31 and takes the
    // first free one.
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
    // Every one of these words is refused with an empty path: the empty word, words holding either
    // slash, dot-only words and words that start with a dot.
    for (const char* word : { "", "../Left", "a/b", "a\\b", "..", ".", ".Left" })
        EXPECT_TRUE(
            CapturedPicturePath(QStringLiteral("/c"), kIrisFolder, QString::fromLatin1(word), at)
                .isEmpty())
            << word;
    // View numbers 1 to 3 map to letters; 0 has none.
    EXPECT_EQ(HairViewLetter(1), QStringLiteral("F"));
    EXPECT_EQ(HairViewLetter(2), QStringLiteral("T"));
    EXPECT_EQ(HairViewLetter(3), QStringLiteral("L"));
    EXPECT_TRUE(HairViewLetter(0).isEmpty());
    EXPECT_TRUE(IsPlainId(QStringLiteral("007")));
    // By these cases IsPlainId rejects the empty id, letters, a path step, a leading space and a
    // non-ASCII digit.
    for (const char* id : { "", "7a", "../1", " 1", "١" })
        EXPECT_FALSE(IsPlainId(QString::fromUtf8(id))) << id;
}

class CapturedPictureTest : public ::testing::Test
{
protected:
    CapturedPictureTest()
    {
        m_iris = m_dir.Path() + QStringLiteral("/client/iris/");
        QDir().mkpath(m_iris);
        m_capture = m_dir.File(QStringLiteral("temp.jpg"));
        EXPECT_TRUE(WriteJpeg(m_capture, 320, 240, Qt::darkCyan));
    }

    QStringList Pictures() const
    {
        // Hidden files are listed too, so a dot-named file left behind by a store would also make
        // a test fail.
        return QDir(m_iris).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // A fixed time keeps the names predictable: 09:26:53 ends a name in 092653.
    const QDateTime m_time { QDate(2025, 3, 14), QTime(9, 26, 53) };
    TempFolder m_dir;
    QString m_iris;
    QString m_capture;
};

TEST_F(CapturedPictureTest, SavesUnderTheWordAndTimeThenRemovesTheCaptureFile)
{
    const QString saved
        = StoreCapturedPicture(m_capture, m_iris, QStringLiteral("Right"), {}, m_time);
    EXPECT_EQ(saved, m_iris + QStringLiteral("Right20250314092653.jpg"));
    EXPECT_EQ(ReadPictureSize(saved), (PictureSize { 320, 240 }));
    EXPECT_FALSE(QFileInfo::exists(m_capture));
    EXPECT_EQ(Pictures(), QStringList { QStringLiteral("Right20250314092653.jpg") });
}

TEST_F(CapturedPictureTest, NameTakenInTheSameSecondMovesToTheNextFreeSecond)
{
    // Taken whatever the letter case, since the pages list names without regard to it.
    m_dir.Write(QStringLiteral("client/iris/RIGHT20250314092653.jpg"), "first");
    // A directory holding the next second's name still counts as taken, so the search moves on to
    // second 55.
    QDir().mkpath(m_iris + QStringLiteral("Right20250314092654.jpg"));
    const QString saved
        = StoreCapturedPicture(m_capture, m_iris, QStringLiteral("Right"), {}, m_time);
    EXPECT_EQ(saved, m_iris + QStringLiteral("Right20250314092655.jpg"));
    EXPECT_EQ(TempFolder::Read(m_iris + QStringLiteral("RIGHT20250314092653.jpg")), "first");
    // For another word the same second is free, because only names with that word count as taken.
    EXPECT_EQ(FreeTimestampName(m_iris, QStringLiteral("Left"), m_time),
        m_iris + QStringLiteral("Left20250314092653.jpg"));
}

TEST_F(CapturedPictureTest, UpscaledStillHasTheCamerasLastSizeTimesTheFactor)
{
    // The factor multiplies both sides: 1280 and 960 times 3.15 give 4032 x 3024, and a zero
    // factor gives an invalid size.
    EXPECT_EQ(UpscaledStillSize(QSize(1280, 960), 3.0f), QSize(3840, 2880));
    EXPECT_EQ(UpscaledStillSize(QSize(1280, 960), 3.15f), QSize(4032, 3024));
    EXPECT_FALSE(UpscaledStillSize(QSize(1280, 960), 0.0f).isValid());

    // A valid size rescales the stored picture, here 320 x 240 times 2 into 640 x 480.
    const QString saved = StoreCapturedPicture(m_capture, m_iris, QStringLiteral("Left"),
        UpscaledStillSize(QSize(320, 240), 2.0f), m_time);
    EXPECT_EQ(ReadPictureSize(saved), (PictureSize { 640, 480 }));
}

TEST_F(CapturedPictureTest, GrabOfThirtyTwoBitsIsSavedAsJpegUnlessCut)
{
    const QString bmp = m_dir.File(QStringLiteral("temp.bmp"));
    // A 64 x 48 grab of 32 bits per pixel, saved as BMP, which the store must write out as JPEG.
    FreeImageBitmap grab(FreeImage_Allocate(64, 48, 32));
    ASSERT_TRUE(FreeImage_Save(FIF_BMP, grab.get(), QFile::encodeName(bmp).constData(), 0));
    // FreeImage reads a cut BMP without a word: stored, it would keep the rows it lost as
    // whatever was in memory.
    const QString cut = m_dir.Write(QStringLiteral("cut.bmp"), FirstHalf(bmp));
    // The fault starts at None, so Damaged can only come from the store.
    PictureFault fault = PictureFault::None;
    EXPECT_EQ(
        StoreCapturedPicture(cut, m_iris, QStringLiteral("Right"), {}, m_time, &fault), QString());
    EXPECT_EQ(fault, PictureFault::Damaged);
    EXPECT_TRUE(Pictures().isEmpty()) << Pictures().join(u' ').toStdString();
    // A refused capture is left where it was.
    EXPECT_TRUE(QFileInfo::exists(cut));

    const QString saved = StoreCapturedPicture(bmp, m_iris, QStringLiteral("Right"), {}, m_time);
    EXPECT_EQ(ReadPictureSize(saved), (PictureSize { 64, 48 }));
    EXPECT_FALSE(QFileInfo::exists(bmp));
}

TEST_F(CapturedPictureTest, NothingSavedLeavesTheCaptureFileAndNoStrayFile)
{
    // A file far too short to be a whole JPEG, so it cannot load.
    const QString damaged = m_dir.Write(QStringLiteral("damaged.jpg"), "\xFF\xD8 cut short");
    struct Case
    {
        const char* what;
        QString source;
        QString folder;
        QString word;
        QSize rescale;
    };
    // Each case fails for one reason.
    const Case cases[] = {
        { "no client folder", m_capture, QString(), QStringLiteral("Right"), {} },
        { "folder missing", m_capture, m_dir.Path() + QStringLiteral("/gone/"),
            QStringLiteral("Right"), {} },
        { "word leaves the folder", m_capture, m_iris, QStringLiteral("../Right"), {} },
        // Named by the time alone, the picture would stand in every list of the folder.
        { "no word", m_capture, m_iris, QString(), {} },
        { "capture does not load", damaged, m_iris, QStringLiteral("Right"), {} },
        { "capture missing", m_dir.File(QStringLiteral("none.bmp")), m_iris,
            QStringLiteral("Right"), {} },
        { "rescale to nothing", m_capture, m_iris, QStringLiteral("Right"), QSize(0, 5) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StoreCapturedPicture(c.source, c.folder, c.word, c.rescale, m_time), QString());
        // The folder is checked after every case, so a stray file points to the case that left it.
        EXPECT_TRUE(Pictures().isEmpty()) << Pictures().join(u' ').toStdString();
    }
    // Neither source file was removed by any of the failures above.
    EXPECT_TRUE(QFileInfo::exists(m_capture));
    EXPECT_TRUE(QFileInfo::exists(damaged));
}

TEST_F(CapturedPictureTest, PictureThatDoesNotOpenWholeIsNotStoredAndSaysWhy)
{
    const QString whole = m_dir.File(QStringLiteral("whole.jpg"));
    ASSERT_TRUE(WriteJpeg(whole, 1280, 960, Qt::darkCyan));
    // WritePictureCases gives files made from whole.jpg, each with the fault its store should
    // report; None marks the ones that should be stored.
    for (const PictureCase& c : WritePictureCases(m_dir, whole)) {
        SCOPED_TRACE(c.what);
        // The fault is preset to the opposite of what is expected, so the check proves the store
        // wrote it either way.
        PictureFault fault
            = c.fault == PictureFault::None ? PictureFault::Damaged : PictureFault::None;
        const QString stored
            = StoreCapturedPicture(c.path, m_iris, QStringLiteral("Right"), {}, m_time, &fault);
        EXPECT_EQ(fault, c.fault);
        if (c.fault == PictureFault::None) {
            EXPECT_EQ(ReadPictureSize(stored), (PictureSize { 1280, 960 }));
            EXPECT_FALSE(QFileInfo::exists(c.path));
            // Removing the stored picture keeps the next case's empty-folder check and its name
            // free.
            QFile::remove(stored);
        } else {
            EXPECT_EQ(stored, QString());
            EXPECT_TRUE(QFileInfo::exists(c.path));
        }
        EXPECT_TRUE(Pictures().isEmpty()) << Pictures().join(u' ').toStdString();
    }
    // The picture is sound: the failure is the folder's.
    PictureFault fault = PictureFault::Damaged;
    // A sound capture into a missing folder gives an empty path, yet the fault is set to None,
    // which tells a folder failure apart from a damaged picture.
    EXPECT_EQ(StoreCapturedPicture(m_capture, m_dir.Path() + QStringLiteral("/gone/"),
                  QStringLiteral("Right"), {}, m_time, &fault),
        QString());
    EXPECT_EQ(fault, PictureFault::None);
    EXPECT_TRUE(QFileInfo::exists(m_capture));
}

} // namespace

// Without a word the name is the timestamp alone plus the given extension, and only files with
// that extension count as taken.
TEST(FreeTimestampName, ReportNamesWithoutAWordMoveOnPerExtension)
{
    TempFolder folder;
    const QString base = folder.Path() + QLatin1Char('/');
    const QDateTime time(QDate(2025, 4, 3), QTime(10, 11, 59));
    const QString rpt = QStringLiteral(".rpt");
    EXPECT_EQ(FreeTimestampName(base, QString(), time, rpt), folder.File("20250403101159.rpt"));
    // Seconds 59 and 00 of the next minute are taken, so the name moves to 101201, carrying into
    // the next minute.
    folder.Write("20250403101159.rpt", "x");
    folder.Write("20250403101200.rpt", "x");
    EXPECT_EQ(FreeTimestampName(base, QString(), time, rpt), folder.File("20250403101201.rpt"));
    // Names of another kind do not count.
    EXPECT_EQ(FreeTimestampName(base, QString(), time, QStringLiteral(".ct")),
        folder.File("20250403101159.ct"));
}
