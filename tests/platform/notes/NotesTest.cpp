/*
 * Checks that Note writes its text to standard error, after a fixed prefix and with a trailing
 * newline, while no sink is set. Once SetNoteSink installs a sink, Note hands that sink the bare
 * text instead. After the sink is cleared with nullptr, notes go to standard error again.
 */
#include "platform/notes/Notes.h"

#include <QStringList>
#include <gtest/gtest.h>

// A note reaches the sink handed in, and stderr when there is none, before and after.
TEST(Notes, ANoteGoesToTheSinkHandedInElseToStandardError)
{
    testing::internal::CaptureStderr();
    Note(QStringLiteral("before the log"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Qelovan-512: before the log\n");

    QStringList noted;
    SetNoteSink([&](const QString& note) { noted << note; });
    testing::internal::CaptureStderr();
    Note(QStringLiteral("to the log"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(noted, QStringList { QStringLiteral("to the log") });

    SetNoteSink(nullptr);
    testing::internal::CaptureStderr();
    Note(QStringLiteral("after the log"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Qelovan-512: after the log\n");
    // The sink still holds only the one note sent while it was set.
    EXPECT_EQ(noted.size(), 1);
}
