/*
 * Reads and writes a questionnaire's values in the single section CTData, lists the questionnaire
 * files of a folder, and finds a stored condition pick in a list. The tick boxes are stored as
 * check1..check29 and the treatment-type rows as brand/type 1..3. The area picks are keyed by each
 * area's file stem, and only the procedure and prevention texts pass through the cipher. Reading
 * and writing share the same key helpers, so a key renamed in one is renamed in both.
 */
#include "skinhair/SkinQuestionnaire.h"

#include "core/CIni.h"
#include "core/Cipher.h"
#include "platform/files/FileSearch.h"
#include "skinhair/SkinAreas.h"
#include "skinhair/SkinReferenceData.h"

namespace {

const QString kSection = QStringLiteral("CTData");
const char* const kSeasonKeys[4] = { "Spring", "Summer", "Autumn", "Winter" };
const char* const kTreatmentKeys[4]
    = { "daytreatment", "nighttreatment", "cycletreatment", "internaltreatment" };

QString CheckKey(int n)
{
    return QStringLiteral("check%1").arg(n);
}

QString PickKey(int area, int which)
{
    const QString stem = QLatin1String(SkinAreaAt(area).stem);
    // Example: the forehead's picks are "ForeHead" (which 0) and "ForeHead2" (which 1).
    return which == 0 ? stem : stem + QLatin1Char('2');
}

QString Encipher(const QString& text)
{
    return EncryptText(text, QLatin1String(kQuestionnaireKey), true);
}

QString Decipher(const QString& stored)
{
    return DecryptText(stored, QLatin1String(kQuestionnaireKey), true);
}

} // namespace

SkinQuestionnaire ReadQuestionnaire(const QString& path)
{
    SkinQuestionnaire q;
    CIni ini;
    OpenSkinFileForReading(ini, path);
    // OpenSkinFileForReading leaves the path empty when the file is missing. An absent
    // questionnaire therefore gives the default one, with every tick false.
    if (ini.GetFile().isEmpty())
        return q;
    q.date = ini.GetString(kSection, QStringLiteral("date"));
    for (int n = 1; n <= kQuestionnaireChecks; ++n)
        q.checks[n - 1] = ini.GetBool(kSection, CheckKey(n), false);
    q.mostWanted = ini.GetString(kSection, QStringLiteral("mostwanted"));
    for (int row = 0; row < kTreatmentTypeRows; ++row) {
        q.brand[row] = ini.GetString(kSection, QStringLiteral("brand%1").arg(row + 1));
        q.type[row] = ini.GetString(kSection, QStringLiteral("type%1").arg(row + 1));
    }
    for (int area = 0; area < kSkinAreaCount; ++area)
        for (int which = 0; which < 2; ++which)
            q.picks[area][which] = ini.GetString(kSection, PickKey(area, which));
    for (int i = 0; i < 4; ++i) {
        q.seasons[i] = ini.GetString(kSection, QLatin1String(kSeasonKeys[i]));
        q.treatments[i] = ini.GetString(kSection, QLatin1String(kTreatmentKeys[i]));
    }
    // These two values are stored enciphered and are deciphered here. Every other value is read as
    // it stands.
    q.procedure = Decipher(ini.GetString(kSection, QStringLiteral("treatmentprocedure")));
    q.prevention = Decipher(ini.GetString(kSection, QStringLiteral("prevention")));
    return q;
}

bool WriteQuestionnaire(const QString& path, const SkinQuestionnaire& q)
{
    // The values are gathered first, in the file's key order, so the whole questionnaire is
    // written inside the one batch below.
    QList<std::pair<QString, QString>> values;
    auto add = [&values](const QString& key, const QString& value) {
        values.append({ key, value });
    };
    auto tick = [&add, &q](int n) {
        add(CheckKey(n), q.checks[n - 1] ? QStringLiteral("1") : QStringLiteral("0"));
    };
    add(QStringLiteral("date"), q.date);
    // Ticks 1..26 stand alone. Ticks 27..29 belong to the three treatment-type rows and are
    // written with them, so 26 + kTreatmentTypeRows covers all kQuestionnaireChecks.
    for (int n = 1; n <= 26; ++n)
        tick(n);
    add(QStringLiteral("mostwanted"), q.mostWanted);
    for (int row = 0; row < kTreatmentTypeRows; ++row) {
        tick(27 + row);
        add(QStringLiteral("brand%1").arg(row + 1), q.brand[row]);
        add(QStringLiteral("type%1").arg(row + 1), q.type[row]);
    }
    for (int area = 0; area < kSkinAreaCount; ++area)
        for (int which = 0; which < 2; ++which)
            add(PickKey(area, which), q.picks[area][which]);
    for (int i = 0; i < 4; ++i)
        add(QLatin1String(kSeasonKeys[i]), q.seasons[i]);
    for (int i = 0; i < 4; ++i)
        add(QLatin1String(kTreatmentKeys[i]), q.treatments[i]);
    add(QStringLiteral("treatmentprocedure"), Encipher(q.procedure));
    add(QStringLiteral("prevention"), Encipher(q.prevention));

    CIni ini;
    ini.SetFile(path);
    CIni::Batch batch(ini); // the questionnaire is written at once
    bool ok = true;
    // After the first failed write ok stays false, and no later key is written. Commit still runs
    // on whatever was written.
    for (const auto& [key, value] : std::as_const(values))
        ok = ok && ini.WriteString(kSection, key, value);
    return batch.Commit() && ok;
}

QStringList ListQuestionnaireFiles(const QString& reportFolder)
{
    QStringList names;
    // Only entries matching "*.ct" are kept, without folders or hidden entries. They stay in the
    // order FindFiles returns.
    for (const FileEntry& entry : FindFiles(reportFolder + QLatin1String("/*.ct")))
        if (!entry.folder && !entry.hidden)
            names.append(entry.name);
    return names;
}

int FindConditionPick(const QStringList& entries, const QString& pick)
{
    if (pick.isEmpty())
        return -1;
    // When entries differ only in case, the first match wins.
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].compare(pick, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
