#pragma once
// The layers' own words in the program's language. platform/ reads no language file: the program
// tells the layers what they show themselves (a few texts, the locale of the date pickers, Qt's
// own catalogue for the message-box buttons and the file, print and page-setup dialogs) each time
// it reads its language file. Until then they speak English in the system's locale.
//
// Called on the GUI thread; the texts are read there too (the prompts carry every question over
// to it).
#include <QLocale>
#include <QString>

enum class LayerText {
    CreateFileQuestion, // the file dialog's question for a name that does not exist yet
    NoCameraSettings, // the camera's settings page of a camera without controls
    VideoFormat, // the camera's format page: its caption
    OutputSize, // the camera's format page: the label of the size list
};

namespace LayerLanguage {

// The text as told, empty included (a language file without the key shows nothing, as every
// other text of the program does).
void SetText(LayerText which, const QString& text);
QString Text(LayerText which);

// The locale of the date pickers made from now on, of the sizes and dates in the file dialogs
// and the printed page's bands, and Qt's default locale (QLocale::setDefault), which Qt's own
// dialogs write their own words in. Its digits are Latin ones, as the program's own texts
// write them, in every language: a language that usually writes others (Arabic) is told in its
// form that writes Latin digits and is otherwise alike (for Arabic, that of Libya: Egypt's
// names, formats and week).
void SetLocale(const QLocale& locale);
QLocale Locale();

// Installs Qt's catalogue qtbase_<name>.qm from Qt's translations folder for a locale name such
// as "de", "zh_TW" or "pt_PT", in place of the one installed before: the name itself, else its
// language alone, else the language of another territory ("pt_BR" for "pt_PT"). False, with no
// catalogue installed, when Qt has none of that language (or the name is empty): Qt's dialogs
// then speak English. The application's layout stays left to right whatever the catalogue says,
// so that dialogs keep their templates' layout in every language.
bool LoadQtCatalogue(const QString& localeName);
// The catalogue's file name, such as "qtbase_de.qm"; empty when none is installed.
QString QtCatalogue();

// Back to English in the locale the program had before it told one, with no catalogue (tests).
void Reset();

} // namespace LayerLanguage
