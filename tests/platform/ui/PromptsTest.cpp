#include "platform/ui/Prompts.h"
#include "platform/ui/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {

TEST(Prompts, WindowsFilterBecomesQtFilter)
{
    struct Case { const char* windows; const char* qt; };
    const Case cases[] = {
        {"All Files (*.*)|*.*||", "All Files (*.*)"},
        {"Backup|*.iri||", "Backup (*.iri)"},
        {"JPEG|*.jpg;*.jpeg|PNG|*.png||", "JPEG (*.jpg *.jpeg);;PNG (*.png)"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows);
        EXPECT_EQ(Prompts::QtFilterFromWindows(QString::fromLatin1(c.windows)), QString::fromLatin1(c.qt));
    }
}

TEST(Prompts, ScriptedAnswererRecordsAndAnswersWithoutBlocking)
{
    ScriptedPrompts prompts;
    prompts.AnswerMessage(IDYES);
    EXPECT_EQ(Prompts::MessageBox(nullptr, QStringLiteral("Delete?"), QStringLiteral("Q"), MB_YESNO), IDYES);
    EXPECT_EQ(Prompts::MessageBox(nullptr, QStringLiteral("Again?"), QString(), MB_YESNO), IDCANCEL);
    EXPECT_EQ(Prompts::MessageBox(nullptr, QStringLiteral("Done"), QString(), MB_OK), IDOK);
    EXPECT_EQ(prompts.messages(), (QStringList{QStringLiteral("Delete?"), QStringLiteral("Again?"), QStringLiteral("Done")}));

    QString path = QStringLiteral("unchanged");
    FileDialogRequest request;
    EXPECT_FALSE(Prompts::FileDialog(nullptr, request, path));
    EXPECT_EQ(path, QStringLiteral("unchanged"));
    prompts.AnswerFile(QStringLiteral("/tmp/x.pdf"));
    EXPECT_TRUE(Prompts::FileDialog(nullptr, request, path));
    EXPECT_EQ(path, QStringLiteral("/tmp/x.pdf"));
}

} // namespace
