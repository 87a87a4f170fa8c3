#pragma once
// Message boxes, file open/save dialogs, the folder picker and popup menus behind one interface:
// the program shows real Qt dialogs, tests install a scripted answerer so no test ever blocks on
// a dialog.
#include <QPoint>
#include <QString>

class CMenu;
class QWidget;

// Results of message boxes and modal dialogs, with the values Windows gives them.
enum DialogResult : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

// Message box type flags (buttons in the low four bits, icon in the next four).
enum MessageBoxFlags : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
    MB_TOPMOST = 0x40000, // the box stays above every other window
};

// File dialog option flags that the program uses.
enum FileDialogFlags : unsigned {
    OFN_READONLY = 0x1,
    OFN_OVERWRITEPROMPT = 0x2,
    OFN_HIDEREADONLY = 0x4,
    OFN_PATHMUSTEXIST = 0x800,
    OFN_FILEMUSTEXIST = 0x1000,
    OFN_CREATEPROMPT = 0x2000, // a name that does not exist yet is taken only when the user agrees
    OFN_EXPLORER = 0x80000,
};

struct FileDialogRequest
{
    bool save = true;
    // Windows form: "Name|pattern|Name|pattern||"; empty means all files.
    QString filter;
    // Without the dot; appended when the typed name has no extension.
    QString defaultExtension;
    QString initialName;
    QString initialFolder;
    QString title;
    unsigned flags = 0;
};

class PromptAnswerer
{
public:
    virtual ~PromptAnswerer() = default;
    // The text is shown as it stands, never read as markup (a name may look like a tag).
    virtual int MessageBox(
        QWidget* parent, const QString& text, const QString& caption, unsigned type)
        = 0;
    // True with the chosen path when the user confirms.
    virtual bool FileDialog(QWidget* parent, const FileDialogRequest& request, QString& path) = 0;
    // True with the chosen folder when the user confirms.
    virtual bool BrowseFolder(QWidget* parent, const QString& title, QString& folder) = 0;
    // The chosen command of a popup menu shown at a screen point (TPM_* alignment flags), or 0.
    virtual int PopupMenu(
        QWidget* owner, const CMenu& menu, const QPoint& screenPoint, unsigned flags)
        = 0;
};

namespace Prompts {

int MessageBox(QWidget* parent, const QString& text, const QString& caption = QString(),
    unsigned type = MB_OK);
bool FileDialog(QWidget* parent, const FileDialogRequest& request, QString& path);
bool BrowseFolder(QWidget* parent, const QString& title, QString& folder);
int PopupMenu(QWidget* owner, const CMenu& menu, const QPoint& screenPoint, unsigned flags);

// Installs another answerer (tests); null restores the Qt dialogs. The caller keeps ownership.
void SetAnswerer(PromptAnswerer* answerer);

// Turns "Name|pattern;pattern|...||" into Qt's "Name (pattern pattern);;..." form.
QString QtFilterFromWindows(const QString& filter);

} // namespace Prompts
