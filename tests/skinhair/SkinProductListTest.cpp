/*
 * Checks the stored form of a client's skin product lists. Texts are enciphered to an
 * all-upper-case form that deciphers back exactly. Lists are written per area as a total plus
 * numbered keys, and reading is bounded by the keys actually present. The editing commands move
 * enciphered values by 0-based row and return whether anything changed.
 */
#include "SkinFixture.h"

#include "skinhair/SkinAreas.h"
#include "skinhair/SkinProductList.h"
#include "skinhair/SkinReferenceData.h"

using SkinProductList = SkinTest;

TEST(SkinProductCipher, TextsComeBackWithTheirLineBreaks)
{
    // A line break and a non-ASCII letter check that both survive the round trip.
    const QString text = QStringLiteral("Night cream\r\nTwice a week, ü");
    const QString stored = EncipherSkinProduct(text);
    EXPECT_NE(stored, text);
    // The stored form has no lower-case letters, so it equals its own upper-case copy.
    EXPECT_EQ(stored, stored.toUpper());
    EXPECT_EQ(DecipherSkinProduct(stored), text);
    EXPECT_TRUE(EncipherSkinProduct(QString()).isEmpty());
}

TEST_F(SkinProductList, ListsAreWrittenWholeAndReadBack)
{
    const QString file = SkinPath("SkinE.dat");
    CIni products;
    products.SetFile(file);
    QStringList stored;
    // The blank third entry checks that an empty row keeps its place instead of ending the list.
    for (const char* text : { "Cleanser", "Toner", "", "Serum" })
        stored.append(EncipherSkinProduct(QLatin1String(text)));
    ASSERT_TRUE(WriteStoredSkinProducts(products, kSkinChin, stored));
    // The total counts all four entries, the blank one included.
    EXPECT_EQ(ReadValue(file, "Chin", "total"), "4");
    EXPECT_EQ(
        ReadSkinProducts(products, kSkinChin), QStringList({ "Cleanser", "Toner", "", "Serum" }));

    // A shorter list leaves no key above its end.
    stored.removeLast();
    // After two removals only two entries remain, so the rewrite must also drop keys 3 and 4,
    // leaving total, 1 and 2 in that order.
    stored.removeLast();
    ASSERT_TRUE(WriteStoredSkinProducts(products, kSkinChin, stored));
    EXPECT_EQ(KeyNames(file, "Chin"), QStringList({ "total", "1", "2" }));
    EXPECT_EQ(ReadSkinProducts(products, kSkinChin), QStringList({ "Cleanser", "Toner" }));
    // Other areas are left alone.
    EXPECT_TRUE(ReadSkinProducts(products, kSkinNose).isEmpty());
}

TEST_F(SkinProductList, TotalIsCappedByTheKeysPresent)
{
    // The total claims four million, but only key 1 exists.
    const QString file = WriteSkinFile(
        "SkinE.dat", "[Face]\ntotal=4000000\n1=" + EncipherSkinProduct("Mask") + "\n");
    CIni products;
    OpenSkinFileForReading(products, file);
    // The expected two equals the section's two keys, total and 1, so the huge total is not
    // trusted.
    EXPECT_EQ(ReadSkinProducts(products, kSkinFace).size(), 2);
    EXPECT_EQ(ReadSkinProducts(products, kSkinFace).first(), "Mask");
}

TEST(SkinProductEdit, CommandsMoveStoredValuesByRow)
{
    const QStringList four = { "1", "2", "3", "4" };
    const QString x = EncipherSkinProduct("x");
    struct Case
    {
        const char* name;
        // Each command edits the list in place and returns whether it changed it.
        std::function<bool(QStringList&)> command;
        bool changed;
        QStringList after;
    };
    // Rows count from 0. Add and Insert store the enciphered text, as x shows. Edit with empty
    // text stores "" and still reports a change, while Add with empty text adds nothing. Rows -1
    // and 4, and moves past either end, leave the list unchanged and return false.
    const Case cases[] = {
        { "add", [](QStringList& s) { return SkinProductEdit::Add(s, "x"); }, true,
            { "1", "2", "3", "4", x } },
        { "add empty", [](QStringList& s) { return SkinProductEdit::Add(s, ""); }, false, four },
        { "edit empty", [](QStringList& s) { return SkinProductEdit::Edit(s, 2, ""); }, true,
            { "1", "2", "", "4" } },
        { "edit none", [](QStringList& s) { return SkinProductEdit::Edit(s, -1, "x"); }, false,
            four },
        { "insert at row 2", [](QStringList& s) { return SkinProductEdit::Insert(s, 1, "x"); },
            true, { "1", x, "2", "3", "4" } },
        { "delete last", [](QStringList& s) { return SkinProductEdit::Delete(s, 3); }, true,
            { "1", "2", "3" } },
        { "delete beyond", [](QStringList& s) { return SkinProductEdit::Delete(s, 4); }, false,
            four },
        { "up first", [](QStringList& s) { return SkinProductEdit::ShiftUp(s, 0); }, false, four },
        { "up", [](QStringList& s) { return SkinProductEdit::ShiftUp(s, 2); }, true,
            { "1", "3", "2", "4" } },
        { "down last", [](QStringList& s) { return SkinProductEdit::ShiftDown(s, 3); }, false,
            four },
        { "down none", [](QStringList& s) { return SkinProductEdit::ShiftDown(s, -1); }, false,
            four },
        { "down", [](QStringList& s) { return SkinProductEdit::ShiftDown(s, 0); }, true,
            { "2", "1", "3", "4" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one case from affecting the next.
        QStringList stored = four;
        EXPECT_EQ(c.command(stored), c.changed);
        EXPECT_EQ(stored, c.after);
    }
    QStringList one = { "1" };
    // Deleting the only row empties the list rather than being refused.
    EXPECT_TRUE(SkinProductEdit::Delete(one, 0));
    EXPECT_TRUE(one.isEmpty());
}
