#include "platform/ui/Prompts.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/LayerLanguage.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/VisualOrder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// Runs each step on the next modal window that the real Qt prompts open, in order. A window
// that no step is left for, or that a failed step left open, is rejected, so no test hangs.
class ModalSteps
{
public:
    explicit ModalSteps(std::deque<std::function<void(QWidget*)>> steps)
        : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (modal == m_current) {
                if (modal && m_since.hasExpired(2000))
                    modal->reject();
                return;
            }
            m_current = modal;
            m_since.start();
            if (modal && m_steps.empty())
                modal->reject();
            else if (modal)
                TakeStep(modal);
        });
        m_timer.start(5);
    }
    bool Done() const { return m_steps.empty(); }

private:
    void TakeStep(QWidget* modal)
    {
        const auto step = std::move(m_steps.front());
        m_steps.pop_front();
        step(modal);
    }

    std::deque<std::function<void(QWidget*)>> m_steps;
    QDialog* m_current = nullptr;
    QElapsedTimer m_since;
    QTimer m_timer;
};

TEST(Prompts, MessageBoxShowsMarkupAsTypedAndCanStayOnTop)
{
    const QString text = QStringLiteral("<font color=red>Camera</font>");
    struct Case
    {
        unsigned type;
        bool onTop;
    };
    const Case cases[] = { { MB_OK, false }, { MB_OKCANCEL | MB_ICONWARNING | MB_TOPMOST, true } };
    for (const Case c : cases) {
        SCOPED_TRACE(c.type);
        Qt::TextFormat format = Qt::RichText;
        bool onTop = !c.onTop;
        ModalSteps steps({ [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            format = box->textFormat();
            onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            box->buttons().constFirst()->click();
        } });
        Prompts::MessageBox(nullptr, text, QStringLiteral("Exit"), c.type);
        EXPECT_TRUE(steps.Done());
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(onTop, c.onTop);
    }
}

TEST(Prompts, CreatePromptTakesANewNameOnlyWhenTheUserAgrees)
{
    TempFolder folder;
    const QString existing = folder.Write(QStringLiteral("old.pdf"), "x");
    const QString fresh = folder.File(QStringLiteral("new.pdf"));
    const auto choose = [](const QString& path) {
        return [path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // Typed, as the user would: selecting in the view waits for the folder's listing.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(path);
            static_cast<QDialog*>(dialog)->accept(); // as the Save button does
        };
    };
    const auto answer = [](QMessageBox::StandardButton button, QString* asked) {
        return [button, asked](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            *asked = box->text();
            box->button(button)->click();
        };
    };
    FileDialogRequest request;
    request.flags = OFN_CREATEPROMPT;
    // Asked in the program's language, as the program tells the layer.
    const QString told
        = QStringLiteral("Diese Datei existiert nicht.\r\nSoll sie erstellt werden?");
    LayerLanguage::SetText(LayerText::CreateFileQuestion, told);
    struct English
    {
        ~English() { LayerLanguage::Reset(); }
    } english;
    QString firstQuestion, secondQuestion;
    // No goes back to the dialog; a name that exists is taken without a question.
    QString path;
    {
        ModalSteps steps(
            { choose(fresh), answer(QMessageBox::No, &firstQuestion), choose(existing) });
        EXPECT_TRUE(Prompts::FileDialog(nullptr, request, path));
        EXPECT_TRUE(steps.Done());
        EXPECT_EQ(path, existing);
        EXPECT_EQ(firstQuestion, fresh + QLatin1Char('\n') + told);
    }
    // Yes takes the new name.
    ModalSteps steps({ choose(fresh), answer(QMessageBox::Yes, &secondQuestion) });
    EXPECT_TRUE(Prompts::FileDialog(nullptr, request, path));
    EXPECT_EQ(path, fresh);
    EXPECT_FALSE(secondQuestion.isEmpty());
}

TEST(Prompts, WindowsFilterBecomesQtFilter)
{
    struct Case
    {
        const char* windows;
        const char* qt;
    };
    const Case cases[] = {
        { "All Files (*.*)|*.*||", "All Files (*.*)" },
        { "Backup|*.iri||", "Backup (*.iri)" },
        { "JPEG|*.jpg;*.jpeg|PNG|*.png||", "JPEG (*.jpg *.jpeg);;PNG (*.png)" },
        { "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows);
        EXPECT_EQ(Prompts::QtFilterFromWindows(QString::fromLatin1(c.windows)),
            QString::fromLatin1(c.qt));
    }
}

TEST(Prompts, ScriptedAnswererRecordsAndAnswersWithoutBlocking)
{
    ScriptedPrompts prompts;
    prompts.AnswerMessage(IDYES);
    EXPECT_EQ(
        Prompts::MessageBox(nullptr, QStringLiteral("Delete?"), QStringLiteral("Q"), MB_YESNO),
        IDYES);
    EXPECT_EQ(
        Prompts::MessageBox(nullptr, QStringLiteral("Again?"), QString(), MB_YESNO), IDCANCEL);
    EXPECT_EQ(Prompts::MessageBox(nullptr, QStringLiteral("Done"), QString(), MB_OK), IDOK);
    EXPECT_EQ(prompts.messages(),
        (QStringList {
            QStringLiteral("Delete?"), QStringLiteral("Again?"), QStringLiteral("Done") }));

    QString path = QStringLiteral("unchanged");
    FileDialogRequest request;
    EXPECT_FALSE(Prompts::FileDialog(nullptr, request, path));
    EXPECT_EQ(path, QStringLiteral("unchanged"));
    prompts.AnswerFile(QStringLiteral("/tmp/x.pdf"));
    EXPECT_TRUE(Prompts::FileDialog(nullptr, request, path));
    EXPECT_EQ(path, QStringLiteral("/tmp/x.pdf"));
}

// The menu lays its items out left to right, as the program's windows are; an Arabic item still
// shows in its own direction, its dots after its last word (at its left), and so does its
// shortcut after a tab.
TEST(Prompts, PopupMenuShowsAnArabicItemInItsOwnDirection)
{
    const QString label = QStringLiteral("نسخ احتياطي لكل البيانات...");
    const QString shortcut = QStringLiteral("مفتاح ب");
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 33300, label);
    menu.AppendMenu(MF_STRING, 33301, QStringLiteral("Restore...\t") + shortcut);
    QStringList shown;
    Qt::LayoutDirection direction = Qt::RightToLeft;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup || !shown.isEmpty())
            return;
        for (const QAction* action : popup->actions())
            shown << action->text();
        direction = popup->layoutDirection();
        popup->close();
    });
    watch.start(5);
    EXPECT_EQ(Prompts::PopupMenu(nullptr, menu, QPoint(50, 50), 0), 0);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(direction, Qt::LeftToRight);
    const QString visual = VisualOrder(shown[0], label, direction);
    EXPECT_EQ(visual, VisualOrder(label, label, Qt::RightToLeft));
    EXPECT_TRUE(visual.startsWith(QLatin1String("..."))) << visual.toStdString();
    const QString shownShortcut = shown[1].section(QLatin1Char('\t'), 1);
    EXPECT_EQ(VisualOrder(shownShortcut, shortcut, direction),
        VisualOrder(shortcut, shortcut, Qt::RightToLeft));
}

// Qt's own file dialogs speak the program's language: a folder's type is the language's word
// ("Verzeichnis", "Dossier", where Qt's catalogue keeps it under the file dialog of Qt 5), a
// file's is its kind in the language ("document texte brut"), and a date reads as one of the
// language ("16.12.26 03:17"), not "Folder", "plain text document" and "16 Dec 2026 03:17:04".
// The file dialog and the folder picker alike.
TEST(Prompts, FileDialogsShowTypesAndDatesInTheProgramsLanguage)
{
    TempFolder folder;
    QDir(folder.Path()).mkdir(QStringLiteral("Bilder"));
    folder.Write(QStringLiteral("Notiz.txt"), "x");
    const QString englishText
        = QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment();
    struct Case
    {
        const char* name;
        const char* folderType;
        const char* textType; // empty: the system's files give no word of the language
    };
    const Case cases[]
        = { { "de", "Verzeichnis", "" }, { "fr", "Dossier", "document texte brut" } };
    struct English
    {
        ~English() { LayerLanguage::Reset(); }
    } english;
    // The rows of the folder and the file as the dialog lists them (the listing is made in the
    // background), then the dialog is closed.
    const auto read = [&](QStringList& folderRow, QStringList& fileRow) {
        return [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(view, nullptr);
            const auto row = [&](const QString& name, QStringList& cells) {
                const QAbstractItemModel* model = view->model();
                for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
                    if (model->index(r, 0, view->rootIndex()).data().toString() != name)
                        continue;
                    cells.clear();
                    for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
                        cells << model->index(r, column, view->rootIndex()).data().toString();
                    return true;
                }
                return false;
            };
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return row(QStringLiteral("Bilder"), folderRow); }, 2000));
            row(QStringLiteral("Notiz.txt"), fileRow);
            dialog->reject();
        };
    };
    const QString folderPath = folder.Path() + QStringLiteral("/Bilder");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QLocale locale(QLatin1String(c.name));
        ASSERT_TRUE(LayerLanguage::LoadQtCatalogue(QLatin1String(c.name)))
            << "Qt's catalogue of the language is not installed";
        LayerLanguage::SetLocale(locale);
        const QString date
            = locale.toString(QFileInfo(folderPath).lastModified(), QLocale::ShortFormat);
        QStringList folderRow, fileRow, pickedRow, unused;
        {
            ModalSteps steps({ read(folderRow, fileRow) });
            FileDialogRequest request;
            request.initialFolder = folder.Path();
            QString path;
            EXPECT_FALSE(Prompts::FileDialog(nullptr, request, path));
        }
        {
            ModalSteps steps({ read(pickedRow, unused) });
            QString chosen = folder.Path();
            EXPECT_FALSE(Prompts::BrowseFolder(nullptr, QStringLiteral("Bilder"), chosen));
        }
        for (const QStringList& row : { folderRow, pickedRow }) {
            ASSERT_EQ(row.size(), 4) << row.join(u'|').toStdString();
            EXPECT_EQ(row[2], QLatin1String(c.folderType));
            EXPECT_EQ(row[3], date);
        }
        ASSERT_EQ(fileRow.size(), 4) << fileRow.join(u'|').toStdString();
        EXPECT_NE(fileRow[1], QString());
        if (*c.textType) {
            EXPECT_EQ(fileRow[2], QLatin1String(c.textType)) << englishText.toStdString();
        }
    }
}

// The cells of an item view as it draws them: each text, and whether its cell had the room to
// show it whole (a text that does not fit is cut with "…").
class DrawnCells : public QProxyStyle
{
public:
    struct Cell
    {
        QString text;
        bool whole;
    };

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            item && element == CE_ItemViewItem && !item->text.isEmpty()) {
            // As QCommonStyle lays an item's text out.
            const int margin = proxy()->pixelMetric(PM_FocusFrameHMargin, nullptr, widget) + 1;
            const QRect room = proxy()->subElementRect(SE_ItemViewItemText, item, widget);
            cells[item->index.column()].push_back({ item->text,
                item->fontMetrics.horizontalAdvance(item->text) <= room.width() - 2 * margin });
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    mutable std::map<int, std::vector<Cell>> cells;
};

// The file dialogs size their columns for what they show in the program's language: a Korean
// date keeps its day, a German folder's type reads "Verzeichnis", a Chinese picture's "JPEG 图像",
// an Arabic size and date show whole, and so do the headings over them.
TEST(Prompts, FileDialogColumnsShowTheirTextsWhole)
{
    TempFolder folder;
    QDir(folder.Path()).mkdir(QStringLiteral("Bilder"));
    folder.Write(QStringLiteral("Notiz.txt"), "x");
    folder.Write(QStringLiteral("F20261216103813.jpg"), QByteArray(123456, 'x'));
    struct English
    {
        ~English() { LayerLanguage::Reset(); }
    } english;
    for (const char* name : { "ko", "de", "zh_CN", "ar" }) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(LayerLanguage::LoadQtCatalogue(QLatin1String(name)))
            << "Qt's catalogue of the language is not installed";
        LayerLanguage::SetLocale(QLocale(QLatin1String(name)));
        DrawnCells drawn;
        ModalSteps steps({ [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(view, nullptr);
            // The listing is made in the background.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return view->model()->rowCount(view->rootIndex()) == 3; }, 2000));
            QTest::qWait(50);
            view->setStyle(&drawn);
            view->viewport()->repaint();
            view->setStyle(nullptr);
            for (int column = 1; column < 4; ++column)
                EXPECT_GE(
                    view->header()->sectionSize(column), view->header()->sectionSizeHint(column))
                    << view->model()->headerData(column, Qt::Horizontal).toString().toStdString();
            dialog->reject();
        } });
        FileDialogRequest request;
        request.initialFolder = folder.Path();
        QString path;
        EXPECT_FALSE(Prompts::FileDialog(nullptr, request, path));
        EXPECT_TRUE(steps.Done());
        for (int column = 1; column < 4; ++column) {
            SCOPED_TRACE(column);
            // Folders have no size.
            EXPECT_EQ(drawn.cells[column].size(), column == 1 ? 2u : 3u);
            for (const DrawnCells::Cell& cell : drawn.cells[column]) {
                EXPECT_TRUE(cell.whole) << cell.text.toStdString();
                // In the Latin digits of the program's own texts, in Arabic too.
                for (const QChar c : cell.text)
                    EXPECT_FALSE(c.isDigit() && (c < u'0' || c > u'9')) << cell.text.toStdString();
            }
        }
    }
}

} // namespace
