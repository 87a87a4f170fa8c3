#pragma once
// The words of a PDF with their boxes, as poppler's pdftotext -bbox finds them, for tests that
// look at where a PDF puts its text. Coordinates are PDF points from the page's top-left.
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

struct PdfWord
{
    QString text;
    QRectF box;
    int page = 1;
};

inline std::vector<PdfWord> PdfWords(const QString& pdf)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    EXPECT_FALSE(program.isEmpty()) << "pdftotext (poppler-utils) is needed";
    QProcess process;
    process.start(program, { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    EXPECT_TRUE(process.waitForFinished(30000));
    const QString xhtml = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page\b|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int page = 0;
    QRegularExpressionMatchIterator it = tag.globalMatch(xhtml);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1).isEmpty()) {
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.push_back({ m.captured(5), QRectF(topLeft, bottomRight), page });
    }
    return words;
}

// The first word that holds the text, or an empty word with an empty box.
inline PdfWord PdfWordWith(const std::vector<PdfWord>& words, const QString& text)
{
    for (const PdfWord& word : words)
        if (word.text.contains(text))
            return word;
    ADD_FAILURE() << "no word with " << text.toStdString();
    return {};
}
