/*
 * Checks how the program picks and applies a language. The index stored under "Qelo"/"language" in
 * the settings file chooses a language file and a log line, and ApplyProgramLanguage hands the
 * platform layer its texts, locale and Qt catalogue. Language files come from the source tree. A
 * fixture resets LayerLanguage after each test so that one language does not carry into the next,
 * and cases needing a Qt catalogue are skipped when it is not installed.
 */
#include "core/Language.h"

#include "core/CIni.h"
#include "platform/ui/LayerLanguage.h"
#include "platform/ui/Prompts.h"
#include "support/BuildPaths.h"
#include "support/TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(Language, TheIndexOfTheSettingsFileChoosesTheLanguageFile)
{
    struct Case
    {
        const char* stored;
        const char* file;
        const char* log;
    };
    // Indexes 0 to 13 each choose their own file; 14, a negative value, text that is not a number
    // and a missing key all fall back to English.
    const Case cases[] = {
        { "0", "Elanguage.ini", "set Eng language!" },
        { "1", "Tlanguage.ini", "set Trad language!" },
        { "6", "German.ini", "set German language!" },
        { "13", "Bulgarian.ini", "set Bulgarian language!" },
        { "14", "Elanguage.ini", "set Eng language!" },
        { "-1", "Elanguage.ini", "set Eng language!" },
        { "abc", "Elanguage.ini", "set Eng language!" },
        { nullptr, "Elanguage.ini", "set Eng language!" }, // no key at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        TempFolder folder;
        CIni settings;
        settings.SetFile(folder.File(QStringLiteral("Analysis.ini")));
        if (c.stored)
            settings.WriteString(
                QStringLiteral("Qelo"), QStringLiteral("language"), QLatin1String(c.stored));
        const LanguageChoice choice = LanguageFor(ReadLanguageIndex(settings));
        EXPECT_EQ(choice.fileName, QLatin1String(c.file));
        EXPECT_EQ(choice.logLine, QLatin1String(c.log));
    }
}

// The language files of the source tree (UTF-8; CIni reads them as they are).
CIni LanguageFile(int index)
{
    CIni language;
    // Builds the path from the source data folder and the file name that LanguageFor gives for the
    // index.
    language.SetFile(DataSourceFolder() + QLatin1Char('/') + LanguageFor(index).fileName);
    return language;
}

// Looks in Qt's installed translations folder, so a test can skip any language whose catalogue is
// absent.
bool HasQtCatalogue(const QString& file)
{
    return QFileInfo::exists(
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QLatin1Char('/') + file);
}

class ProgramLanguageTest : public testing::Test
{
protected:
    // Runs after each test, including after a skip, so that a German or Arabic layer does not leak
    // into later tests.
    ~ProgramLanguageTest() override { LayerLanguage::Reset(); }
};

TEST_F(ProgramLanguageTest, GermanMessageBoxShowsQtsGermanButtons)
{
    if (!HasQtCatalogue(QStringLiteral("qtbase_de.qm")))
        GTEST_SKIP() << "Qt's German catalogue is not installed (qt6-translations-l10n)";
    ASSERT_TRUE(ApplyProgramLanguage(6, LanguageFile(6)));
    QStringList buttons;
    // The modal box blocks inside MessageBox, so the button click is queued beforehand and runs
    // from the box's own event loop. If no modal box is found, nothing is recorded and the checks
    // below fail.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (const QAbstractButton* button : box->buttons())
            buttons << button->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(Prompts::MessageBox(nullptr, QStringLiteral("Klient löschen?"), QString(),
                  MB_YESNOCANCEL | MB_ICONQUESTION),
        IDNO);
    // Sorted so that the check does not depend on the order in which the box lays out its buttons.
    buttons.sort();
    EXPECT_EQ(buttons,
        (QStringList {
            QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen") }));
}

TEST_F(ProgramLanguageTest, EachLanguageTellsTheLayerItsTextsLocaleAndQtCatalogue)
{
    // Qt has no Malay catalogue, and Portuguese only as Brazil writes it.
    struct Case
    {
        int index;
        const char* catalogue;
        QLocale::Language language;
    };
    const Case cases[] = {
        { 0, "", QLocale::English },
        { 1, "qtbase_zh_TW.qm", QLocale::Chinese },
        { 2, "qtbase_zh_CN.qm", QLocale::Chinese },
        { 3, "qtbase_es.qm", QLocale::Spanish },
        { 4, "", QLocale::Malay },
        { 5, "qtbase_ko.qm", QLocale::Korean },
        { 6, "qtbase_de.qm", QLocale::German },
        { 7, "qtbase_fr.qm", QLocale::French },
        { 8, "qtbase_ar.qm", QLocale::Arabic },
        { 9, "qtbase_pt_BR.qm", QLocale::Portuguese },
        { 10, "qtbase_ru.qm", QLocale::Russian },
        { 11, "qtbase_cs.qm", QLocale::Czech },
        { 12, "qtbase_pl.qm", QLocale::Polish },
        { 13, "qtbase_bg.qm", QLocale::Bulgarian },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const QString catalogue = QLatin1String(c.catalogue);
        // Entries with an empty catalogue (English and Malay) always run; the others run only when
        // their catalogue is installed.
        if (!catalogue.isEmpty() && !HasQtCatalogue(catalogue))
            continue;
        const CIni language = LanguageFile(c.index);
        // Index 4 is the only one that returns false, yet its locale and texts are still checked
        // below.
        EXPECT_EQ(ApplyProgramLanguage(c.index, language), c.index != 4);
        EXPECT_EQ(LayerLanguage::QtCatalogue(), catalogue);
        EXPECT_EQ(LayerLanguage::Locale().language(), c.language);
        const auto program = [&](const char* key) {
            return language.GetString(QStringLiteral("Program"), QLatin1String(key));
        };
        // A non-empty check keeps the comparisons from passing when both sides are empty.
        EXPECT_FALSE(program("string_createfile").isEmpty());
        EXPECT_EQ(LayerLanguage::Text(LayerText::CreateFileQuestion), program("string_createfile"));
        EXPECT_EQ(
            LayerLanguage::Text(LayerText::NoCameraSettings), program("string_nocamerasettings"));
        EXPECT_EQ(LayerLanguage::Text(LayerText::VideoFormat), program("videoformat"));
        EXPECT_EQ(LayerLanguage::Text(LayerText::OutputSize), program("outputsize"));
        // Qt's Arabic catalogue would turn every dialog around.
        EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
    }
}

} // namespace
