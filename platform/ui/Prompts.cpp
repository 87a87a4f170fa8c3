#include "platform/ui/Prompts.h"

#include "platform/text/OwnDirection.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/LayerLanguage.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QThread>
#include <QTreeView>
#include <atomic>

namespace {

// Qt's file system model writes a file's size and date in the system's locale whatever the
// program's language ("16 Dec 2026 03:17:04" in a German dialog); the file dialogs show them in
// the program's, as the rest of the dialog speaks it.
class InProgramLocale final : public QIdentityProxyModel
{
public:
    explicit InProgramLocale(QObject* parent)
        : QIdentityProxyModel(parent)
        , m_locale(LayerLanguage::Locale())
    {
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant given = QIdentityProxyModel::data(index, role);
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || given.toString().isEmpty())
            return given;
        const QModelIndex file = mapToSource(index);
        switch (index.column()) {
        case kSize:
            return m_locale.formattedDataSize(files->size(file));
        case kDate:
            return m_locale.toString(files->lastModified(file), QLocale::ShortFormat);
        default:
            return given;
        }
    }

private:
    // QFileSystemModel's columns.
    static constexpr int kSize = 1;
    static constexpr int kDate = 3;
    QLocale m_locale;
};

void ShowInProgramLocale(QFileDialog& dialog)
{
    dialog.setProxyModel(new InProgramLocale(&dialog));
    // Qt sizes the columns for English texts ("128.88 GB", "mp3Folder", "10/29/81 02:02PM"),
    // which cut a Korean date short of its day and a German type to "Ver…nis": the size, type
    // and date columns take what their heading and texts need, and the name what is left.
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = view->header();
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

// A window manager cuts a title that does not fit its title bar, down to "Löschen d… estätigen"
// or "." over a box of a few words: Qt leaves only 50 pixels beside the title for the frame's icon
// and buttons. The box is made as wide as its title needs in a bold title font, with room beside
// it for an icon, three buttons and the bar's padding, each about as wide as the bar is tall;
// within the screen.
void WidenForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int bar = metrics.height() * 3 / 2;
    int width = metrics.horizontalAdvance(box.windowTitle()) + 5 * bar;
    if (const QScreen* screen = box.screen())
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(width - margins.left() - margins.right(), 0, QSizePolicy::Fixed,
                      QSizePolicy::Minimum),
        grid->rowCount(), 0, 1, grid->columnCount());
}

// The program's own answerer: real Qt dialogs. Workers may ask too (backup, restore), so every
// question is carried out on the GUI thread while the asking thread waits.
class QtPrompts : public PromptAnswerer
{
public:
    int MessageBox(
        QWidget* parent, const QString& text, const QString& caption, unsigned type) override
    {
        int result = IDCANCEL;
        OnGuiThread([&] { result = ShowMessageBox(parent, text, caption, type); });
        return result;
    }

    bool FileDialog(QWidget* parent, const FileDialogRequest& request, QString& path) override
    {
        bool ok = false;
        OnGuiThread([&] { ok = ShowFileDialog(parent, request, path); });
        return ok;
    }

    bool BrowseFolder(QWidget* parent, const QString& title, QString& folder) override
    {
        bool ok = false;
        OnGuiThread([&] {
            // QFileDialog::getExistingDirectory's dialog, with the program's dates.
            QFileDialog dialog(parent, title, folder);
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly);
            ShowInProgramLocale(dialog);
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
                folder = dialog.selectedFiles().constFirst();
                ok = true;
            }
        });
        return ok;
    }

    int PopupMenu(
        QWidget* owner, const CMenu& menu, const QPoint& screenPoint, unsigned flags) override
    {
        int chosen = 0;
        OnGuiThread([&] { chosen = ShowPopupMenu(owner, menu, screenPoint, flags); });
        return chosen;
    }

private:
    template <typename F> static void OnGuiThread(F&& f)
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() == app->thread())
            f();
        else
            QMetaObject::invokeMethod(app, std::forward<F>(f), Qt::BlockingQueuedConnection);
    }

    static int ShowMessageBox(
        QWidget* parent, const QString& text, const QString& caption, unsigned type)
    {
        QMessageBox box(parent);
        // A login or camera name such as "<b>x</b>" must read as typed.
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        if (type & MB_TOPMOST)
            box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.setWindowTitle(caption.isEmpty() ? QApplication::applicationDisplayName() : caption);
        switch (type & 0xF0) {
        case MB_ICONERROR:
            box.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONQUESTION:
            box.setIcon(QMessageBox::Question);
            break;
        case MB_ICONWARNING:
            box.setIcon(QMessageBox::Warning);
            break;
        case MB_ICONINFORMATION:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        struct Button
        {
            QMessageBox::StandardButton button;
            int result;
        };
        std::vector<Button> buttons;
        switch (type & 0xF) {
        case MB_OKCANCEL:
            buttons = { { QMessageBox::Ok, IDOK }, { QMessageBox::Cancel, IDCANCEL } };
            break;
        case MB_ABORTRETRYIGNORE:
            buttons = { { QMessageBox::Abort, IDABORT }, { QMessageBox::Retry, IDRETRY },
                { QMessageBox::Ignore, IDIGNORE } };
            break;
        case MB_YESNOCANCEL:
            buttons = { { QMessageBox::Yes, IDYES }, { QMessageBox::No, IDNO },
                { QMessageBox::Cancel, IDCANCEL } };
            break;
        case MB_YESNO:
            buttons = { { QMessageBox::Yes, IDYES }, { QMessageBox::No, IDNO } };
            break;
        case MB_RETRYCANCEL:
            buttons = { { QMessageBox::Retry, IDRETRY }, { QMessageBox::Cancel, IDCANCEL } };
            break;
        default:
            buttons = { { QMessageBox::Ok, IDOK } };
            break;
        }
        QMessageBox::StandardButtons set;
        for (const auto& b : buttons)
            set |= b.button;
        box.setStandardButtons(set);
        const size_t defaultIndex = (type & MB_DEFBUTTON2) ? 1 : 0;
        if (defaultIndex < buttons.size())
            box.setDefaultButton(buttons[defaultIndex].button);
        WidenForTitle(box);
        const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
        for (const auto& b : buttons)
            if (b.button == pressed)
                return b.result;
        // Closing the box counts as its cancel (or only) button.
        return buttons.size() == 1 ? buttons.front().result : IDCANCEL;
    }

    // The menu lays its items out left to right, as the program's windows are: each of an item's
    // texts, its label and a shortcut after a tab, in its own direction.
    static QString MenuItemText(const QString& text)
    {
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            return InOwnDirection(text);
        return InOwnDirection(text.left(tab)) + QLatin1Char('\t')
            + InOwnDirection(text.mid(tab + 1));
    }

    static int ShowPopupMenu(QWidget* owner, const CMenu& menu, QPoint at, unsigned flags)
    {
        QMenu popup(owner);
        for (const CMenu::Item& item : menu.Items()) {
            if (item.flags & MF_SEPARATOR) {
                popup.addSeparator();
                continue;
            }
            QAction* action = popup.addAction(MenuItemText(item.text));
            action->setData(item.id);
            action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            if (item.flags & MF_CHECKED) {
                action->setCheckable(true);
                action->setChecked(true);
            }
        }
        const QSize size = popup.sizeHint();
        if (flags & TPM_RIGHTALIGN)
            at.rx() -= size.width();
        else if (flags & TPM_CENTERALIGN)
            at.rx() -= size.width() / 2;
        if (flags & TPM_BOTTOMALIGN)
            at.ry() -= size.height();
        else if (flags & TPM_VCENTERALIGN)
            at.ry() -= size.height() / 2;
        const QAction* chosen = popup.exec(at);
        return chosen ? chosen->data().toInt() : 0;
    }

    static bool ShowFileDialog(QWidget* parent, const FileDialogRequest& request, QString& path)
    {
        QFileDialog dialog(parent, request.title, request.initialFolder,
            Prompts::QtFilterFromWindows(request.filter));
        ShowInProgramLocale(dialog);
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!request.defaultExtension.isEmpty())
            dialog.setDefaultSuffix(request.defaultExtension);
        if (!request.initialName.isEmpty())
            dialog.selectFile(request.initialName);
        if (request.save && !(request.flags & OFN_OVERWRITEPROMPT))
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        for (;;) {
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return false;
            const QString chosen = dialog.selectedFiles().constFirst();
            // Asked as the Windows dialog asks; No goes back to the dialog.
            const QString question
                = chosen + QLatin1Char('\n') + LayerLanguage::Text(LayerText::CreateFileQuestion);
            if ((request.flags & OFN_CREATEPROMPT) && !QFileInfo::exists(chosen)
                && ShowMessageBox(
                       parent, question, dialog.windowTitle(), MB_YESNO | MB_ICONQUESTION)
                    != IDYES)
                continue;
            path = chosen;
            return true;
        }
    }
};

QtPrompts g_qtPrompts;
std::atomic<PromptAnswerer*> g_answerer { &g_qtPrompts };

} // namespace

namespace Prompts {

int MessageBox(QWidget* parent, const QString& text, const QString& caption, unsigned type)
{
    return g_answerer.load()->MessageBox(parent, text, caption, type);
}

bool FileDialog(QWidget* parent, const FileDialogRequest& request, QString& path)
{
    return g_answerer.load()->FileDialog(parent, request, path);
}

bool BrowseFolder(QWidget* parent, const QString& title, QString& folder)
{
    return g_answerer.load()->BrowseFolder(parent, title, folder);
}

int PopupMenu(QWidget* owner, const CMenu& menu, const QPoint& screenPoint, unsigned flags)
{
    return g_answerer.load()->PopupMenu(owner, menu, screenPoint, flags);
}

void SetAnswerer(PromptAnswerer* answerer)
{
    g_answerer.store(answerer ? answerer : &g_qtPrompts);
}

QString QtFilterFromWindows(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& name = parts[i];
        const QString& patterns = parts[i + 1];
        if (name.isEmpty() && patterns.isEmpty())
            break;
        QString qtPatterns = patterns;
        qtPatterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the parentheses after the name, so a name that shows its
        // patterns itself ("All Files (*.*)") gives them up for the real ones.
        QString shownName = name;
        const qsizetype paren = shownName.indexOf(QLatin1Char('('));
        if (paren >= 0)
            shownName.truncate(paren);
        entries << shownName.trimmed() + QLatin1String(" (") + qtPatterns + QLatin1Char(')');
    }
    return entries.join(QLatin1String(";;"));
}

} // namespace Prompts
