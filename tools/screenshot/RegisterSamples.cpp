#include "RegisterSamples.h"

#include "register/CAddLogo.h"
#include "register/CAddnewuser.h"
#include "register/CCompanyProfile.h"
#include "register/CPasswordDlg.h"
#include "register/PasswordRecord.h"
#include "shell/SharedState.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

namespace {

// A quick record: the list never shows it, so the sample need not pay for a real one.
QString SampleRecord(const QString& password)
{
    return PasswordRecordFor(password, QByteArray(16, '\x3C'), 1);
}

// A wide logo of our own: a rounded teal badge with an iris ring and the practice's initials.
QImage SampleLogo()
{
    QImage logo(300, 150, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath badge;
    badge.addRoundedRect(QRectF(6, 16, 288, 118), 24, 24);
    QLinearGradient fill(0, 16, 0, 134);
    fill.setColorAt(0, QColor(32, 140, 150));
    fill.setColorAt(1, QColor(16, 86, 104));
    painter.fillPath(badge, fill);
    painter.setPen(QPen(QColor(240, 250, 250), 6));
    painter.drawEllipse(QPointF(75, 75), 38, 38);
    painter.setBrush(QColor(240, 250, 250));
    painter.drawEllipse(QPointF(75, 75), 12, 12);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(48);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(125, 16, 160, 118), Qt::AlignCenter, QStringLiteral("NV"));
    return logo;
}

// A sample program folder, removed when the tool ends.
struct SampleFolder
{
    explicit SampleFolder(bool withAdministrator)
    {
        const QString app = dir.path() + QLatin1Char('/');
        state.SetProgramFolder(app);
        state.m_strLanguageFile = app + QStringLiteral("Elanguage.ini");
        state.m_bAdministratorLoggedIn = true;
        QDir().mkpath(state.m_strDataFolder);
        // The English texts as the build installed them.
        QFile::copy(QStringLiteral(QELOVAN_PROGRAM_DIR "/Elanguage.ini"), state.m_strLanguageFile);
        state.m_iniLanguage.SetFile(state.m_strLanguageFile);
        WriteUsers(withAdministrator);
        WriteCompany();
        WriteCatalogue();
    }

    void WriteUsers(bool withAdministrator)
    {
        CIni users;
        users.SetFile(state.m_strUserFile);
        const char* rows[][4] = { { "default", "001", "12/01/2024", "Front Desk" },
            { "anna", "002", "03/02/2024", "Anna Berg" },
            { "tomas", "003", "21/08/2025", "Tomas Vidal" } };
        for (const auto& row : rows) {
            const QString login = QString::fromLatin1(row[0]);
            users.WriteString(QStringLiteral("Login"), login, SampleRecord(login));
            users.WriteString(QStringLiteral("Date"), login, QString::fromLatin1(row[2]));
            users.WriteString(QStringLiteral("Name"), login, QString::fromLatin1(row[3]));
            users.WriteString(QStringLiteral("UserID"), login, QString::fromLatin1(row[1]));
        }
        users.WriteString(
            QStringLiteral("LastID"), QStringLiteral("lastID"), QStringLiteral("003"));
        if (withAdministrator)
            users.WriteString(QStringLiteral("System"), QStringLiteral("system"),
                SampleRecord(QStringLiteral("admin")));
    }

    void WriteCompany()
    {
        CIni company;
        company.SetFile(state.m_strCompanyFile);
        const char* values[][2] = { { "Name", "Northvale Iris Practice" },
            { "Address1", "14 Harbour Lane" }, { "Address2", "Westbridge 4021" },
            { "Phone1", "+44 20 7946 0321" }, { "Phone2", "+44 20 7946 0322" },
            { "Fax", "+44 20 7946 0329" }, { "Email", "desk@northvale.example" } };
        for (const auto& [key, value] : values)
            company.WriteString(
                QStringLiteral("Company"), QLatin1String(key), QString::fromLatin1(value));
    }

    void WriteCatalogue()
    {
        SampleLogo().save(state.m_strDataFolder + QStringLiteral("/northvale.png"), "PNG");
        CIni catalogue;
        catalogue.SetFile(state.m_strDataFolder + QStringLiteral("/ExtraProd.ini"));
        catalogue.WriteString(
            QStringLiteral("Extra"), QStringLiteral("Total"), QStringLiteral("1"));
        catalogue.WriteString(
            QStringLiteral("Extra"), QStringLiteral("Current"), QStringLiteral("1"));
        catalogue.WriteString(
            QStringLiteral("Extra"), QStringLiteral("Enable"), QStringLiteral("1"));
        catalogue.WriteString(
            QStringLiteral("Data1"), QStringLiteral("DataBaseName"), QStringLiteral("Northvale"));
        catalogue.WriteString(
            QStringLiteral("Data1"), QStringLiteral("Directory"), QStringLiteral("Northvale"));
        catalogue.WriteString(
            QStringLiteral("Data1"), QStringLiteral("Logo"), QStringLiteral("northvale.png"));
    }

    QTemporaryDir dir;
    SharedState state;
};

SampleFolder& Folder()
{
    static SampleFolder folder(true);
    return folder;
}

} // namespace

std::unique_ptr<CDialog> MakeAddnewuserSample()
{
    return std::make_unique<CAddnewuser>(Folder().state);
}

std::unique_ptr<CDialog> MakePasswordSample()
{
    return std::make_unique<CPasswordDlg>(Folder().state);
}

std::unique_ptr<CDialog> MakeFirstPasswordSample()
{
    // Without [System] system the dialog opens for the first password.
    static SampleFolder firstStart(false);
    return std::make_unique<CPasswordDlg>(firstStart.state);
}

std::unique_ptr<CDialog> MakeCompanyProfileSample()
{
    return std::make_unique<CCompanyProfile>(Folder().state);
}

std::unique_ptr<CDialog> MakeAddLogoSample()
{
    return std::make_unique<CAddLogo>(Folder().state);
}
