#include "SkinFixture.h"

#include "skinhair/SkinAnalysisLayout.h"
#include "skinhair/SkinReport.h"

#include <QFileInfo>

using SkinReportFile = SkinTest;

TEST_F(SkinReportFile, KeysAreWrittenInTheReadersOrderAndReadBackInAnyCase)
{
    SkinReport report;
    report.type = "Skin Analysis";
    for (int area = 0; area < kSkinAreaCount; ++area)
        report.images[area] = QStringLiteral("/c/skin/%1.jpg").arg(area);
    report.userName = "anna";
    report.clientName = "Mira Holt";
    report.date = "14/03/2025";
    report.conditions[0] = "Oily";
    report.treatments[0] = "Cleanser\r\nToner";
    report.comments[5] = "Dry | rough";
    const QString file = ReportFolder() + "/20250314101500.rpt";
    ASSERT_TRUE(WriteSkinReport(file, report));

    EXPECT_EQ(KeyNames(file, "ReportType"),
        QStringList({ "Type", "TypeInt", "ForeHeadImage", "CanthusImage", "FaceImage", "NoseImage",
            "ChinImage", "BodyImage", "username", "Clientphoto", "Clientname", "date",
            "ForeheadCondition", "CanthusCondition", "FaceCondition", "NoseCondition",
            "ChinCondition", "BodyCondition", "ForeheadTreatment", "CanthusTreatment",
            "FaceTreatment", "NoseTreatment", "ChinTreatment", "BodyTreatment" }));
    EXPECT_EQ(KeyNames(file, "Comment"),
        QStringList({ "ForeheadComment", "CanthusComment", "FaceComment", "NoseComment",
            "ChinComment", "BodyComment" }));
    EXPECT_EQ(ReadValue(file, "ReportType", "TypeInt"), "1");
    EXPECT_EQ(ReadValue(file, "ReportType", "ForeHeadCondition"), "Oily");
    EXPECT_EQ(ReadValue(file, "ReportType", "ForeHeadTreatment"), "Cleanser\r\nToner");
    EXPECT_EQ(ReadValue(file, "ReportType", "BodyImage"), "/c/skin/5.jpg");
    // A "|" typed in a text comes back as a line break, as in every report.
    EXPECT_EQ(ReadValue(file, "Comment", "BodyComment"), "Dry \r\n rough");
}

TEST_F(SkinReportFile, AReportThatCannotBeWrittenLeavesNothing)
{
    const QString file = m_folder.File("gone/20250314101500.rpt");
    EXPECT_FALSE(WriteSkinReport(file, SkinReport()));
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(SkinPictureLayout, PicturesKeepFourToThreeInTheRoomAboveTheButtons)
{
    // Wide dialog: the free height decides, the pictures move in from the sides.
    SkinPictureLayout wide = LayoutSkinPictures(QRect(0, 0, 1400, 600), QRect(10, 400, 120, 30));
    // A = 400 - 30 - 0 - 10 = 360, V = 695, Q = 480: pictures 480 x 360, s = 143.
    EXPECT_EQ(wide.client, QRect(143, 5, 480, 360));
    EXPECT_EQ(wide.reference, QRect(1400 - 143 - 480, 5, 480, 360));
    EXPECT_EQ(wide.clientCaption, QRect(143, 370, 480, 20));
    EXPECT_EQ(wide.referenceCaption.left(), wide.reference.left());

    // Narrow dialog: the width decides, the pictures are centred in the free height.
    SkinPictureLayout narrow = LayoutSkinPictures(QRect(0, 0, 980, 610), QRect(10, 375, 120, 28));
    // A = 337, V = 485, Q = 448: pictures 448 x 337 at s = 24.
    EXPECT_EQ(narrow.client, QRect(24, 5, 448, 337));
    narrow = LayoutSkinPictures(QRect(0, 0, 610, 610), QRect(10, 375, 120, 28));
    // V = 300 < Q: pictures 300 x 225, down by (337 - 225) / 2 = 56.
    EXPECT_EQ(narrow.client, QRect(0, 61, 300, 225));
    EXPECT_EQ(narrow.reference, QRect(310, 61, 300, 225));

    // Captions two thirds of the button high, or as high as a line of any script needs.
    EXPECT_EQ(LayoutSkinPictures(QRect(0, 0, 980, 610), QRect(10, 375, 120, 27), 16)
                  .clientCaption.height(),
        18);
    EXPECT_EQ(LayoutSkinPictures(QRect(0, 0, 980, 610), QRect(10, 375, 120, 27), 19)
                  .referenceCaption.height(),
        19);
}
