#include "FitCheck.h"

#include "platform/ui/CDialog.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"
#include "support/TempFolder.h"

#include <QComboBox>
#include <QListView>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {

// A language file as the build installs it: UTF-16LE, a stored line break as "|".
QString WriteLanguageFile(const TempFolder& folder)
{
    return folder.Write(QStringLiteral("Test.ini"),
        Utf16le(QStringLiteral("[Fit]\r\n"
                               "ok=OK\r\n"
                               "long=A caption far too long for its button\r\n"
                               "twolines=Two lines|needed here\r\n"
                               "wraps=Words that wrap onto a second line\r\n"
                               "next=Next\r\n"
                               "\r\n"
                               "[Area]\r\n"
                               "forehead=Forehead\r\n"
                               "client=The default client of the practice\r\n")));
}

enum : int {
    IDC_FITS = 101,
    IDC_TOO_LONG,
    IDC_TWO_LINES,
    IDC_CLIENT_NAME,
    IDC_BUILT,
    IDC_MNEMONIC,
    IDC_HIDDEN,
    IDC_READ_ONLY,
    IDC_WRAPS,
};

const DialogTemplate& FitTemplate()
{
    using K = ControlKind;
    constexpr unsigned button = BS_PUSHBUTTON | WS_TABSTOP;
    static const DialogTemplate dialog { 990, 220, 110, QStringLiteral("Microsoft Sans Serif"), 8,
        WS_POPUP | WS_CAPTION, QStringLiteral("Fit"),
        {
            { IDC_FITS, K::Button, QString(), button, { 5, 5, 50, 14 } },
            { IDC_TOO_LONG, K::Button, QString(), button, { 5, 25, 50, 14 } },
            { IDC_TWO_LINES, K::Static, QString(), SS_LEFT, { 5, 45, 100, 8 } },
            { IDC_CLIENT_NAME, K::Static, QString(), SS_LEFT | SS_CENTERIMAGE | SS_ENDELLIPSIS,
                { 5, 60, 40, 10 } },
            { IDC_BUILT, K::Button, QString(), button, { 60, 5, 40, 14 } },
            { IDC_MNEMONIC, K::CheckBox, QStringLiteral("&Remember the login name"),
                BS_AUTOCHECKBOX | WS_TABSTOP, { 60, 25, 40, 10 } },
            { IDC_HIDDEN, K::Button, QString(), button | WS_HIDDEN, { 60, 45, 20, 14 } },
            { IDC_READ_ONLY, K::Edit, QString(), ES_READONLY | ES_AUTOHSCROLL, { 60, 65, 40, 12 } },
            { IDC_WRAPS, K::Static, QString(), SS_LEFT, { 110, 5, 80, 30 } },
        } };
    return dialog;
}

} // namespace

TEST(FitCheck, ReportsEachShownProgramTextThatDoesNotFitItsControl)
{
    TempFolder folder;
    const KnownTexts known(WriteLanguageFile(folder), { &FitTemplate() });
    CDialog dialog(FitTemplate());
    dialog.Create(nullptr);
    dialog.SetDlgItemText(IDC_FITS, QStringLiteral("OK"));
    dialog.SetDlgItemText(IDC_TOO_LONG, QStringLiteral("A caption far too long for its button"));
    dialog.SetDlgItemText(IDC_TWO_LINES, QStringLiteral("Two lines\r\nneeded here"));
    dialog.SetDlgItemText(IDC_CLIENT_NAME, QStringLiteral("Ines Moreau-Villanueva de la Fuente"));
    dialog.SetDlgItemText(IDC_BUILT, QStringLiteral("Next Forehead"));
    dialog.SetDlgItemText(IDC_HIDDEN, QStringLiteral("A caption far too long for its button"));
    dialog.SetDlgItemText(IDC_READ_ONLY, QStringLiteral("The default client of the practice"));
    dialog.SetDlgItemText(IDC_WRAPS, QStringLiteral("Words that wrap onto a second line"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    std::set<int> ids;
    for (const FitFinding& finding : FindUnfittingTexts(dialog, known)) {
        ids.insert(finding.id);
        SCOPED_TRACE(finding.id);
        // Wider than the room, or (for the static of two lines) higher.
        EXPECT_TRUE(finding.needed.width() > finding.available.width()
            || finding.needed.height() > finding.available.height());
        if (finding.id == IDC_TOO_LONG) {
            // The room is the button's less the style's frame and padding.
            EXPECT_LT(finding.available.width(), dialog.GetDlgItem(IDC_TOO_LONG)->width());
        }
        if (finding.id == IDC_MNEMONIC) {
            EXPECT_EQ(finding.text, QStringLiteral("Remember the login name"));
        }
    }
    // Not the text that fits, the client's name ended in "…", the hidden button nor the text
    // that wraps.
    EXPECT_EQ(ids,
        (std::set<int> { IDC_TOO_LONG, IDC_TWO_LINES, IDC_BUILT, IDC_MNEMONIC, IDC_READ_ONLY }));
}

TEST(FitCheck, JudgesOnlyTextsMadeOfTheProgramsTexts)
{
    TempFolder folder;
    const KnownTexts known(WriteLanguageFile(folder), { &FitTemplate() });
    const struct
    {
        const char* text;
        bool program;
    } cases[] = {
        { "OK", true },
        { "Two lines\r\nneeded here", true }, // "|" in the file
        { "Next Forehead", true }, // two texts put together
        { "Next: Forehead!", true }, // with punctuation between
        { "&Remember the login name", true }, // a template's text
        { "Remember the login name", true }, // as shown, mnemonic taken out
        { "Forehead20250314101510", false }, // a picture's file name
        { "Ines Moreau", false }, // a client's name
        { "Next patient", false }, // a text with more than the program's words
        { "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(known.IsProgramText(QString::fromUtf8(c.text)), c.program);
    }
}

namespace {

enum : int {
    IDC_RADIO = 301,
    IDC_NAME_ELIDED,
    IDC_NAME_CUT,
    IDC_NAME_WRAPS,
    IDC_PRODUCT,
    IDC_NAME_FIELD,
    IDC_FILLED_LIST,
    IDC_SCROLLED_LIST,
};

// Controls that show data, as the dialogs have them.
const DialogTemplate& DataTemplate()
{
    using K = ControlKind;
    constexpr unsigned report = LVS_REPORT | WS_BORDER;
    static const DialogTemplate dialog { 991, 220, 110, QStringLiteral("Microsoft Sans Serif"), 8,
        WS_POPUP | WS_CAPTION, QStringLiteral("Data"),
        {
            { IDC_RADIO, K::RadioButton, QString(), BS_AUTORADIOBUTTON, { 5, 5, 60, 10 } },
            { IDC_NAME_ELIDED, K::Static, QString(), SS_LEFT | SS_ENDELLIPSIS, { 5, 17, 60, 10 } },
            { IDC_NAME_CUT, K::Static, QString(), SS_LEFT | SS_CENTERIMAGE, { 5, 29, 60, 10 } },
            { IDC_NAME_WRAPS, K::Static, QString(), SS_CENTER, { 5, 41, 60, 10 } },
            { IDC_PRODUCT, K::ComboBox, QString(), CBS_DROPDOWNLIST, { 5, 53, 80, 60 } },
            { IDC_NAME_FIELD, K::Edit, QString(), ES_READONLY | ES_AUTOHSCROLL | WS_BORDER,
                { 5, 70, 60, 12 } },
            { IDC_FILLED_LIST, K::ListCtrl, QString(), report, { 100, 5, 110, 45 } },
            { IDC_SCROLLED_LIST, K::ListCtrl, QString(), report, { 100, 55, 110, 45 } },
        } };
    return dialog;
}

std::set<int> FoundIds(const QWidget& dialog, const KnownTexts& known)
{
    std::set<int> ids;
    for (const FitFinding& finding : FindUnfittingTexts(dialog, known))
        ids.insert(finding.id);
    return ids;
}

} // namespace

// A line is as high as the tallest font that draws its characters: the font that stands in for
// Chinese and Korean has a line a third taller than the dialog font's.
TEST(FitCheck, JudgesTheHeightOfTheLineInTheFontsThatDrawIt)
{
    TempFolder folder;
    const KnownTexts known(WriteLanguageFile(folder), { &DataTemplate() });
    CDialog dialog(DataTemplate());
    dialog.Create(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const struct
    {
        const char* text;
        bool fits;
    } cases[] = { { "Right", true }, { "Правый", true }, { "右", false }, { "오른쪽", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dialog.SetDlgItemText(IDC_RADIO, QString::fromUtf8(c.text));
        const std::vector<FitFinding> findings = FindUnfittingTexts(dialog, known);
        const auto radio = std::find_if(findings.begin(), findings.end(),
            [](const FitFinding& finding) { return finding.id == IDC_RADIO; });
        EXPECT_EQ(radio == findings.end(), c.fits);
        if (radio != findings.end()) {
            // Narrow enough, too high.
            EXPECT_LE(radio->needed.width(), radio->available.width());
            EXPECT_GT(radio->needed.height(), radio->available.height());
        }
    }
}

// Data may be longer than any control: it must show on its lines, and a line too wide for the
// control must end in "…" (or be one the user scrolls along). Names and products are never cut
// through a line, nor shortened without a sign.
TEST(FitCheck, JudgesDataByItsLinesAndItsEllipsis)
{
    TempFolder folder;
    const KnownTexts known(WriteLanguageFile(folder), { &DataTemplate() });
    CDialog dialog(DataTemplate());
    dialog.Create(nullptr);
    const QString name = QStringLiteral("Marie-Éléonore Łukasiewicz-Ødegård de Saint-Exupéry");
    for (int id : { IDC_NAME_ELIDED, IDC_NAME_CUT, IDC_NAME_WRAPS, IDC_NAME_FIELD })
        dialog.SetDlgItemText(id, name);
    auto* products = dialog.GetDlgItem<QComboBox>(IDC_PRODUCT);
    products->addItem(QStringLiteral("Mild cleanser\r\nMorning and evening"));
    products->setCurrentIndex(0);
    // Two columns made to fill a list whose rows need a scroll bar: the bar covers the end of
    // the second column. The other list's columns are wider than it: the user scrolls along.
    auto* filled = dialog.GetDlgItem<CListCtrl>(IDC_FILLED_LIST);
    auto* scrolled = dialog.GetDlgItem<CListCtrl>(IDC_SCROLLED_LIST);
    for (CListCtrl* list : { filled, scrolled }) {
        const int width = list == filled ? list->width() / 2 : list->width() * 2;
        list->InsertColumn(0, QStringLiteral("Product"), LVCFMT_LEFT, width);
        list->InsertColumn(1, QStringLiteral("Usage"), LVCFMT_LEFT, width);
        for (int row = 0; row < 8; ++row)
            list->SetItemText(list->InsertItem(row, QStringLiteral("Balm")), 1,
                QStringLiteral("A thin layer at bedtime, on the lids and around the eyes"));
    }
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    // Not the name ended in "…", nor the edit's, nor the list scrolled along.
    EXPECT_EQ(FoundIds(dialog, known),
        (std::set<int> { IDC_NAME_CUT, IDC_NAME_WRAPS, IDC_PRODUCT, IDC_FILLED_LIST }));
}

namespace {

enum : int { IDC_SCROLLED_BOX = 401, IDC_TYPED_BOX };

// Boxes of several lines with a scroll bar, as the result and analysis dialogs have them: one
// that shows four Latin lines without scrolling, one that shows three, the letters of a fourth
// showing below them.
const DialogTemplate& BoxTemplate()
{
    using K = ControlKind;
    constexpr unsigned box = ES_MULTILINE | WS_VSCROLL | WS_BORDER;
    static const DialogTemplate dialog { 992, 220, 110, QStringLiteral("Microsoft Sans Serif"), 8,
        WS_POPUP | WS_CAPTION, QStringLiteral("Boxes"),
        {
            { IDC_SCROLLED_BOX, K::Edit, QString(), box | ES_READONLY, { 5, 5, 180, 42 } },
            { IDC_TYPED_BOX, K::Edit, QString(), box | ES_WANTRETURN, { 5, 50, 180, 37 } },
        } };
    return dialog;
}

} // namespace

// A box that scrolls is made for the lines of its own font that it shows without scrolling (the
// lines, the document's margins and the pixel Qt keeps): it shows as many lines of any language
// so, the taller Chinese and Korean ones too, and scrolls to the rest. A line whose letters show
// below them is one it must show without scrolling too, or the box cuts it with a scroll bar
// beside it (a German recommendation's fourth line).
TEST(FitCheck, JudgesABoxThatScrollsByTheLinesItIsMadeFor)
{
    TempFolder folder;
    const KnownTexts known(WriteLanguageFile(folder), { &BoxTemplate() });
    CDialog dialog(BoxTemplate());
    dialog.Create(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const struct
    {
        const char* scrolled;
        const char* typed;
        std::set<int> cut;
    } cases[] = {
        { "Stomach\nLight\nHole\nLump", "Ask about meal habits\nReview in three months\nSoon", {} },
        { "1\n2\n3\n4\n5\n6\n7\n8", "", {} }, // the rest is scrolled to
        { "위\n밝은색\n구멍", "胃\n浅色", {} },
        { "위\n밝은색\n구멍\n덩어리", "식욕\n속쓰림\n식습관", { IDC_SCROLLED_BOX, IDC_TYPED_BOX } },
        { "", "1\n2\n3\n4\n5", { IDC_TYPED_BOX } }, // the fourth line's letters show
        { "", "Stomach\nLight\nHole", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scrolled);
        SCOPED_TRACE(c.typed);
        dialog.SetDlgItemText(IDC_SCROLLED_BOX, QString::fromUtf8(c.scrolled));
        dialog.SetDlgItemText(IDC_TYPED_BOX, QString::fromUtf8(c.typed));
        QCoreApplication::processEvents();
        EXPECT_EQ(FoundIds(dialog, known), c.cut);
    }
}

namespace {

enum : int { IDC_STRIP = 501, IDC_LOW_STRIP };

// Two strips of thumbnails, as the pages have them: one high enough for a picture and a caption
// above the scroll bar that a long row brings, one too low for them.
const DialogTemplate& StripTemplate()
{
    using K = ControlKind;
    constexpr unsigned strip = LVS_ICON | LVS_SINGLESEL | WS_BORDER;
    static const DialogTemplate dialog { 993, 260, 152, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_CAPTION, QStringLiteral("Strips"),
        {
            { IDC_STRIP, K::ListCtrl, QString(), strip, { 5, 5, 250, 72 } },
            { IDC_LOW_STRIP, K::ListCtrl, QString(), strip, { 5, 82, 250, 65 } },
        } };
    return dialog;
}

} // namespace

// A caption shows on one line under its picture, inside its strip's height above a scroll bar
// that shows; one too wide for its item ends in "…" (a file name is data). A caption wrapped
// onto a second line is cut by a strip made for one.
TEST(FitCheck, JudgesIconCaptionsByTheirStrip)
{
    TempFolder folder;
    const KnownTexts known(WriteLanguageFile(folder), { &StripTemplate() });
    CDialog dialog(StripTemplate());
    dialog.Create(nullptr);
    CImageList pictures;
    pictures.Create(120, 90, ILC_COLOR24, 0, 1);
    pictures.SetImageCount(4);
    for (int id : { IDC_STRIP, IDC_LOW_STRIP }) {
        auto* list = dialog.GetDlgItem<CListCtrl>(id);
        list->SetImageList(&pictures, LVSIL_NORMAL);
        for (int i = 0; i < 4; ++i) // a row longer than the strip
            list->SetItemPosition(list->InsertItem(i, QString(), i), QPoint(20 + i * 170, 0));
    }
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const struct
    {
        const char* caption;
        bool wraps;
        std::set<int> cut;
    } cases[] = {
        { "R1.jpg", false, { IDC_LOW_STRIP } },
        { "右20251104154230.jpg", false, { IDC_LOW_STRIP } }, // ended in "…"
        { "يمين20251104154230.jpg", false, { IDC_LOW_STRIP } },
        { "R1.jpg", true, { IDC_LOW_STRIP } },
        { "右20251104154230.jpg", true, { IDC_STRIP, IDC_LOW_STRIP } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        for (int id : { IDC_STRIP, IDC_LOW_STRIP }) {
            auto* list = dialog.GetDlgItem<CListCtrl>(id);
            list->IconView()->setWordWrap(c.wraps);
            for (int i = 0; i < list->GetItemCount(); ++i)
                list->SetItemText(i, 0, QString::fromUtf8(c.caption));
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(FoundIds(dialog, known), c.cut);
    }
}

namespace {

enum : int { IDC_AT_LEFT = 601, IDC_IN_FROM_LEFT, IDC_AT_RIGHT, IDC_IN_FROM_RIGHT };

// Lines at the edges of a dialog that paints its own one-pixel border.
const DialogTemplate& EdgeTemplate()
{
    using K = ControlKind;
    constexpr unsigned line = SS_CENTERIMAGE | SS_ENDELLIPSIS;
    static const DialogTemplate dialog { 994, 220, 30, QStringLiteral("Microsoft Sans Serif"), 8,
        WS_POPUP | WS_BORDER, QString(),
        {
            { IDC_AT_LEFT, K::Static, QString(), SS_LEFT | line, { 0, 0, 100, 12 } },
            { IDC_IN_FROM_LEFT, K::Static, QString(), SS_LEFT | line, { 2, 12, 98, 12 } },
            { IDC_AT_RIGHT, K::Static, QString(), SS_RIGHT | line, { 120, 0, 100, 12 } },
            { IDC_IN_FROM_RIGHT, K::Static, QString(), SS_RIGHT | line, { 120, 12, 98, 12 } },
        } };
    return dialog;
}

} // namespace

// A line that runs right to left, or is aligned right, keeps a clear column inside the border
// the dialog paints at either edge: an Arabic line's final full stop, or the ellipsis of a line
// cut short, stands at its left, its first letter at its right. A Latin line aligned left is
// not judged.
TEST(FitCheck, JudgesRightToLeftLinesAtBothEdges)
{
    TempFolder folder;
    const KnownTexts known(WriteLanguageFile(folder), { &EdgeTemplate() });
    CDialog dialog(EdgeTemplate());
    dialog.Create(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const struct
    {
        const char* text;
        std::set<int> cut;
    } cases[] = {
        { "توقف.", { IDC_AT_LEFT, IDC_AT_RIGHT } },
        { "توقف. لم يُحفظ شيء، وبقي أي ملف سابق بهذا الاسم دون تغيير.", // cut short
            { IDC_AT_LEFT, IDC_AT_RIGHT } },
        { "Stopped.", { IDC_AT_RIGHT } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (int id = IDC_AT_LEFT; id <= IDC_IN_FROM_RIGHT; ++id)
            dialog.SetDlgItemText(id, QString::fromUtf8(c.text));
        QCoreApplication::processEvents();
        EXPECT_EQ(FoundIds(dialog, known), c.cut);
    }
}
