#include "platform/ui/LayerLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <map>
#include <memory>
#include <optional>

namespace {

std::map<LayerText, QString>& Told()
{
    static std::map<LayerText, QString> texts;
    return texts;
}

QString English(LayerText which)
{
    switch (which) {
    case LayerText::CreateFileQuestion:
        return QStringLiteral("This file does not exist.\r\nCreate it?");
    case LayerText::NoCameraSettings:
        return QStringLiteral("The camera has no settings.");
    case LayerText::VideoFormat:
        return QStringLiteral("Video Format");
    case LayerText::OutputSize:
        return QStringLiteral("Output size");
    }
    return QString();
}

// The program writes its numbers and dates in Latin digits in every language: its records, lists,
// report pages and page numbers. A language whose usual form writes other digits (Arabic writes
// Arabic-Indic ones) is taken in a form of the same language that writes Latin digits and is
// otherwise alike: the same names of months and days, the same formats, the same week.
bool AlikeButDigits(const QLocale& a, const QLocale& b)
{
    for (const auto format : { QLocale::LongFormat, QLocale::ShortFormat, QLocale::NarrowFormat }) {
        if (a.dateFormat(format) != b.dateFormat(format)
            || a.timeFormat(format) != b.timeFormat(format))
            return false;
        for (int month = 1; month <= 12; ++month)
            if (a.monthName(month, format) != b.monthName(month, format)
                || a.standaloneMonthName(month, format) != b.standaloneMonthName(month, format))
                return false;
        for (int day = 1; day <= 7; ++day)
            if (a.dayName(day, format) != b.dayName(day, format))
                return false;
    }
    return a.firstDayOfWeek() == b.firstDayOfWeek() && a.weekdays() == b.weekdays()
        && a.amText() == b.amText() && a.pmText() == b.pmText()
        && a.textDirection() == b.textDirection();
}

QLocale WithLatinDigits(const QLocale& locale)
{
    if (locale.zeroDigit() == QLatin1String("0"))
        return locale;
    const QList<QLocale> forms
        = QLocale::matchingLocales(locale.language(), locale.script(), QLocale::AnyTerritory);
    for (const QLocale& form : forms)
        if (form.zeroDigit() == QLatin1String("0") && AlikeButDigits(form, locale))
            return form;
    return locale;
}

std::optional<QLocale>& ToldLocale()
{
    static std::optional<QLocale> locale;
    return locale;
}

// The locale the program found before it told its own, given back by Reset.
std::optional<QLocale>& DefaultBefore()
{
    static std::optional<QLocale> locale;
    return locale;
}

// Qt 6 moved the words of the file dialogs' Type column ("Folder", "Drive") from the context
// QFileDialog to QAbstractFileIconProvider, and most catalogues still have them under the old one
// only: there the file dialogs said "Folder" in every language but German. A word missing from
// the new context is looked up in the old.
class QtCatalogueTranslator final : public QTranslator
{
public:
    QString translate(
        const char* context, const char* source, const char* disambiguation, int n) const override
    {
        QString text = QTranslator::translate(context, source, disambiguation, n);
        if (text.isEmpty() && qstrcmp(context, "QAbstractFileIconProvider") == 0)
            text = QTranslator::translate("QFileDialog", source, disambiguation, n);
        return text;
    }
};

struct Catalogue
{
    std::unique_ptr<QTranslator> translator;
    QString file;
};

Catalogue& Installed()
{
    static Catalogue catalogue;
    return catalogue;
}

// The nearest catalogue of Qt's translations folder for the name, or empty.
QString FindCatalogue(const QDir& folder, const QString& localeName)
{
    const QString language = localeName.section(QLatin1Char('_'), 0, 0);
    for (const QString& name : { localeName, language }) {
        const QString file = QStringLiteral("qtbase_%1.qm").arg(name);
        if (QFileInfo(folder.filePath(file)).isFile())
            return file;
    }
    const QStringList others = folder.entryList(
        { QStringLiteral("qtbase_%1_*.qm").arg(language) }, QDir::Files, QDir::Name);
    return others.isEmpty() ? QString() : others.constFirst();
}

} // namespace

namespace LayerLanguage {

void SetText(LayerText which, const QString& text)
{
    Told()[which] = text;
}

QString Text(LayerText which)
{
    const auto found = Told().find(which);
    return found == Told().end() ? English(which) : found->second;
}

void SetLocale(const QLocale& locale)
{
    if (!DefaultBefore())
        DefaultBefore() = QLocale();
    ToldLocale() = WithLatinDigits(locale);
    // Qt's own dialogs take the default locale for what they write themselves: the file types
    // of the file dialogs (a MIME type's description), the units of the page setup.
    QLocale::setDefault(*ToldLocale());
}

QLocale Locale()
{
    return ToldLocale().value_or(QLocale());
}

bool LoadQtCatalogue(const QString& localeName)
{
    Catalogue& installed = Installed();
    if (installed.translator) {
        QCoreApplication::removeTranslator(installed.translator.get());
        installed.translator.reset();
        installed.file.clear();
    }
    if (localeName.isEmpty() || !QCoreApplication::instance())
        return false;
    // Qt's Arabic catalogue asks for right-to-left layouts; the program's dialogs keep theirs.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    const QDir folder(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    const QString file = FindCatalogue(folder, localeName);
    if (file.isEmpty())
        return false;
    auto translator = std::make_unique<QtCatalogueTranslator>();
    if (!translator->load(file, folder.path())
        || !QCoreApplication::installTranslator(translator.get()))
        return false;
    installed.translator = std::move(translator);
    installed.file = file;
    return true;
}

QString QtCatalogue()
{
    return Installed().file;
}

void Reset()
{
    Told().clear();
    ToldLocale().reset();
    if (DefaultBefore()) {
        QLocale::setDefault(*DefaultBefore());
        DefaultBefore().reset();
    }
    LoadQtCatalogue(QString());
}

} // namespace LayerLanguage
