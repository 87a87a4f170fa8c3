#include "platform/webview/PrintModule.h"

#include "support/TempFolder.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

// Qt's preview records its pages while the module's printer paints them; the module tells that
// apart from the preview's Print button, so that the pages can reach the preview as pictures.
TEST(PrintModule, ThePreviewAsksForItsPages)
{
    PrintModule* module = OpenPrintModule();
    ASSERT_NE(module, nullptr);
    const std::unique_ptr<QPagedPaintDevice> printer = module->NewPrinter();
    std::vector<PreviewPaint> asked;
    QElapsedTimer clock;
    clock.start();
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (preview && (!asked.empty() || clock.elapsed() > 10000))
            preview->reject();
    });
    closer.start(10);
    module->PreviewDialog(*printer, nullptr, [&](QPagedPaintDevice& device, PreviewPaint paint) {
        asked.push_back(paint);
        QPainter painter(&device);
        painter.drawText(QPointF(100, 100), QStringLiteral("page"));
    });
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), PreviewPaint::Pages);

    // A device the module did not make is no printer of its dialogs.
    TempFolder folder;
    QPdfWriter writer(folder.File(QStringLiteral("out.pdf")));
    EXPECT_FALSE(module->PrintDialog(writer, nullptr));
    EXPECT_FALSE(module->PageSetupDialog(writer, nullptr));
}
