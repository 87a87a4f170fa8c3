#pragma once
// A stand-in for the wkhtmltopdf program, installed as the program that PDF conversions run
// while the object lives. It notes its arguments one to a line in args.txt beside itself and
// then does what Mode() last said: "ok" writes a small PDF to the output, "notpdf" writes text,
// "fail" reports HTTP error 404 and exits with 1, "hang" sleeps for 30 seconds.
#include "support/TempFolder.h"

#include "platform/wkhtmltox/Wkhtmltox.h"

#include <QFile>

class FakeConverter
{
public:
    explicit FakeConverter(const TempFolder& folder)
        : m_folder(folder)
    {
        static const char script[] = R"sh(#!/bin/sh
here=$(dirname "$0")
for a in "$@"; do printf '%s\n' "$a"; done > "$here/args.txt"
for out in "$@"; do :; done
case $(cat "$here/mode") in
ok) printf '%%PDF-1.4 fake\n' > "$out" ;;
notpdf) printf 'hello\n' > "$out" ;;
fail) echo "Error: Failed to load file:///x.jpg, with network status code 203 and http status code 404 - Not found" >&2
      echo "Exit with code 1 due to http error: 404" >&2; exit 1 ;;
hang) exec sleep 30 ;;
esac
)sh";
        m_program = folder.Write(QStringLiteral("fake-converter/wkhtmltopdf"), script);
        QFile::setPermissions(m_program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Mode("ok");
        wkhtmltox::SetProgram(m_program);
        wkhtmltopdf_init(0);
    }
    ~FakeConverter()
    {
        wkhtmltopdf_deinit();
        wkhtmltox::SetProgram(QString());
        wkhtmltox::SetTimeoutMs(120000);
    }

    void Mode(const char* mode) const
    {
        m_folder.Write(QStringLiteral("fake-converter/mode"), mode);
    }

    QStringList Arguments() const
    {
        return QString::fromUtf8(
            TempFolder::Read(m_folder.File(QStringLiteral("fake-converter/args.txt"))))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    const QString& Program() const { return m_program; }

private:
    const TempFolder& m_folder;
    QString m_program;
};
