/*
 * Reads and writes the enciphered product list of each area, and edits one area's list in memory.
 * Reading goes through ReadNumberedList and deciphers each value. The editor functions change the
 * stored, still enciphered list, and WriteStoredSkinProducts then writes that list back whole
 * inside one batch.
 */
#include "skinhair/SkinProductList.h"

#include "core/CIni.h"
#include "core/Cipher.h"
#include "skinhair/SkinAreas.h"
#include "skinhair/SkinReferenceData.h"

namespace {

bool IsRow(const QStringList& stored, int row)
{
    return row >= 0 && row < stored.size();
}

} // namespace

QString EncipherSkinProduct(const QString& text)
{
    return EncryptText(text, QLatin1String(kSkinProductKey), true);
}

QString DecipherSkinProduct(const QString& stored)
{
    return DecryptText(stored, QLatin1String(kSkinProductKey), true);
}

QStringList ReadStoredSkinProducts(const CIni& products, int area)
{
    return ReadNumberedList(products, SkinSection(area));
}

QStringList ReadSkinProducts(const CIni& products, int area)
{
    QStringList texts = ReadStoredSkinProducts(products, area);
    for (QString& text : texts)
        text = DecipherSkinProduct(text);
    return texts;
}

bool WriteStoredSkinProducts(CIni& products, int area, const QStringList& stored)
{
    const QString section = SkinSection(area);
    const qsizetype count = stored.size();
    CIni::Batch batch(products); // the list is written at once
    // Once a write fails, ok stays false and the remaining writes and deletes are skipped. The
    // batch is still committed.
    bool ok = products.WriteInt(section, QStringLiteral("total"), int(count));
    for (qsizetype k = 1; ok && k <= count; ++k)
        ok = products.WriteString(section, QString::number(k), stored[k - 1]);
    // Keys left above the new end by an earlier, longer list would come back with a larger total.
    QStringList keys;
    products.GetKeyNames(section, keys);
    for (const QString& key : std::as_const(keys)) {
        bool number = false;
        // Only whole-number keys can be deleted; "total" and other names stay. Example: a list
        // that shrinks from 5 to 3 loses keys 4 and 5.
        const qlonglong k = key.toLongLong(&number);
        if (ok && number && k > count)
            ok = products.DeleteKey(section, key);
    }
    return batch.Commit() && ok;
}

namespace SkinProductEdit {

bool Add(QStringList& stored, const QString& text)
{
    if (text.isEmpty())
        return false;
    // The text is enciphered on entry, so every row of stored has the same form as the file's
    // values.
    stored.append(EncipherSkinProduct(text));
    return true;
}

bool Edit(QStringList& stored, int row, const QString& text)
{
    if (!IsRow(stored, row))
        return false;
    stored[row] = EncipherSkinProduct(text);
    return true;
}

bool Insert(QStringList& stored, int row, const QString& text)
{
    if (!IsRow(stored, row))
        return false;
    // Example: inserting at row 1 of [a, b] gives [a, new, b]. Row -1 or row 2 is refused, so
    // Insert never appends; Add does that.
    stored.insert(row, EncipherSkinProduct(text));
    return true;
}

bool Delete(QStringList& stored, int row)
{
    if (!IsRow(stored, row))
        return false;
    stored.removeAt(row);
    return true;
}

bool ShiftUp(QStringList& stored, int row)
{
    if (!IsRow(stored, row) || row == 0)
        return false;
    stored.swapItemsAt(row - 1, row);
    return true;
}

bool ShiftDown(QStringList& stored, int row)
{
    // Row size-1 is the bottom row. A one-row list refuses both ShiftUp and ShiftDown.
    if (!IsRow(stored, row) || row + 1 >= stored.size())
        return false;
    stored.swapItemsAt(row, row + 1);
    return true;
}

} // namespace SkinProductEdit
