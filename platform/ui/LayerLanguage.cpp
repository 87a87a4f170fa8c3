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

std::optional<QLocale>& ToldLocale()
{
    static std::optional<QLocale> locale;
    return locale;
}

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
    ToldLocale() = locale;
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
    auto translator = std::make_unique<QTranslator>();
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
    LoadQtCatalogue(QString());
}

} // namespace LayerLanguage
