/*
 * Builds a temporary program folder on first use and hands its shared state to each register
 * dialog the tool makes. The folder holds users, a company profile, a product catalogue with a
 * drawn logo and a client register. Its constructor fills the state's paths first, then picks the
 * language, then writes the files the dialogs later read. A second folder without the
 * administrator record serves the first-password view. The client list and editor samples subclass
 * their dialogs to replay a search, a row click or a command after the base OnInitDialog, so the
 * picture shows a dialog in use.
 */
#include "RegisterSamples.h"
#include "SampleData.h"
#include "SampleLanguage.h"

#include "core/SharedState.h"
#include "register/CAddLogo.h"
#include "register/CAddnewuser.h"
#include "register/CClientListDlg.h"
#include "register/CCompanyProfile.h"
#include "register/CEditClientDlg.h"
#include "register/CPasswordDlg.h"
#include "register/PasswordRecord.h"
#include "register/RegisterRules.h"
#include "resources/dialogs/ClientListDialog.h"
#include "resources/dialogs/EditClientDialog.h"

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
    // Transparent ARGB keeps the corners outside the rounded badge clear; the gradient runs from
    // the badge's top edge (y 16) to its bottom edge (16 + 118 = 134), so the colour change spans
    // exactly its height.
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
    // The brush is still empty here, so this circle is only a ring drawn by the 6-pixel pen;
    // setting the brush next fills the small centre dot, which also gets the pen's outline.
    painter.drawEllipse(QPointF(75, 75), 38, 38);
    painter.setBrush(QColor(240, 250, 250));
    painter.drawEllipse(QPointF(75, 75), 12, 12);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(48);
    font.setBold(true);
    painter.setFont(font);
    // The initials sit in the badge's right part, x 125 to 285, clear of the ring, which reaches x
    // 75 + 38 = 113.
    painter.drawText(QRectF(125, 16, 160, 118), Qt::AlignCenter, QStringLiteral("NV"));
    return logo;
}

// A portrait of our own for a client photo: a head and shoulders on a soft background.
QImage SamplePortrait(const QColor& background, const QColor& clothes, const QColor& hair)
{
    // RGB32 has no alpha, so the whole picture takes the background; the shapes are painted back
    // to front without outlines, each covering part of the one before.
    QImage photo(480, 640, QImage::Format_RGB32);
    photo.fill(background);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(clothes);
    // The circle is centred at y 630 and runs to 830, past the 640-pixel bottom, so only its upper
    // cap shows, as shoulders.
    painter.drawEllipse(QRectF(40, 430, 400, 400));
    painter.setBrush(QColor(226, 186, 160));
    painter.drawRect(QRectF(205, 360, 70, 90));
    painter.setBrush(hair);
    // The hair is painted first and the smaller face ellipse over it, so the hair stays only as a
    // rim around the top and sides of the face.
    painter.drawEllipse(QRectF(130, 110, 220, 250));
    painter.setBrush(QColor(236, 198, 172));
    painter.drawEllipse(QRectF(150, 150, 180, 230));
    painter.setBrush(QColor(70, 60, 55));
    painter.drawEllipse(QRectF(195, 240, 22, 14));
    painter.drawEllipse(QRectF(263, 240, 22, 14));
    // Arc angles are in sixteenths of a degree, anticlockwise from three o'clock: starting at 200°
    // and sweeping 140° to 340° passes through 270°, the bottom, so the arc curves down as a
    // smile.
    painter.setPen(QPen(QColor(170, 90, 90), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(210, 290, 60, 40), 200 * 16, 140 * 16);
    return photo;
}

// A sample program folder, removed when the tool ends.
struct SampleFolder
{
    // The later steps read the state's folder members, such as the data folder and the user and
    // company files, so SetProgramFolder runs first. The language must be set before WriteClients,
    // which takes the default user's and client's names and the sex words from it.
    explicit SampleFolder(bool withAdministrator)
    {
        const QString app = dir.path() + QLatin1Char('/');
        state.SetProgramFolder(app);
        state.m_bAdministratorLoggedIn = true;
        QDir().mkpath(state.m_strDataFolder);
        UseSampleLanguage(state);
        WriteUsers(withAdministrator);
        WriteCompany();
        WriteCatalogue();
        WriteClients();
    }

    // The default user's register: the default client and a dozen more, two with a photo, and
    // four with long or foreign names.
    void WriteClients()
    {
        // These byte arrays must live to the end of the function, because the clients table below
        // keeps only raw pointers into their data.
        const QByteArray longName = SampleData::LongLatinName().toUtf8();
        const QByteArray arabicName = SampleData::ArabicName().toUtf8();
        const QByteArray chineseName = SampleData::ChineseName().toUtf8();
        const QByteArray koreanName = SampleData::KoreanName().toUtf8();
        const char* kLongName = longName.constData();
        const char* kArabicName = arabicName.constData();
        const char* kChineseName = chineseName.constData();
        const char* kKoreanName = koreanName.constData();
        // The register belongs to user id 001, the id WriteUsers gives the default login; its
        // folder is the app folder with that id appended, and the register file is that path plus
        // .ini, beside the folder.
        state.m_strLoginName
            = SampleText(QStringLiteral("Qelovan-512"), QStringLiteral("string_defaultuser"));
        state.m_strUserID = QStringLiteral("001");
        state.m_strUserFolder = state.m_strAppFolder + state.m_strUserID;
        // A null name stands for the default client, whose name comes from the language; the other
        // fields are written out as they are.
        struct Client
        {
            const char* name;
            const char* sex;
            int year;
            int month;
            const char* reference;
            const char* address;
            const char* created;
        };
        // Row i becomes client id i + 1, so the 17 rows take ids 1 to 17 and the default client is
        // id 1; rows 1 and 2 are the ones given a photo.
        const Client clients[] = {
            { nullptr, "Female", 80, 0, "", "", "12/01/2024" },
            { "Anna Berg", "Female", 48, 4, "R-1021", "14 Mill Road, Westbridge", "15/01/2024" },
            { "Ben Okafor", "Male", 61, 9, "R-1022", "3 Quay Street, Harbourside", "02/02/2024" },
            { "Cleo Marchetti", "Female", 45, 2, "R-1030", "Via Roma 12, Lakeside", "19/02/2024" },
            { "Dana Ek", "Female", 69, 7, "", "Birch Lane 8, Northvale", "04/03/2024" },
            { "Elif Yılmaz", "Female", 55, 11, "R-1044", "22 Orchard Close, Westbridge",
                "28/03/2024" },
            { "Farid Haddad", "Male", 32, 5, "R-1051", "9 Station Road, Eastmoor", "11/04/2024" },
            { "Grete Holm", "Female", 24, 0, "", "Fjordvei 5, Northvale", "30/05/2024" },
            { "Hiro Tanaka", "Male", 63, 3, "R-1063", "17 Cedar Court, Harbourside", "07/07/2024" },
            { "Inès Laurent", "Female", 49, 8, "R-1070", "2 Rue des Lilas, Lakeside",
                "21/08/2024" },
            { "Jonas Weber", "Male", 40, 6, "R-1075", "Lindenweg 30, Eastmoor", "09/10/2024" },
            { "Katya Morozova", "Female", 58, 1, "", "41 Harbour Lane, Westbridge", "14/12/2024" },
            { "Liam Byrne", "Male", 35, 10, "R-1102", "6 Abbey Row, Northvale", "03/02/2025" },
            // Names as long and as foreign as the register holds them.
            { kLongName, "Female", 52, 6, "R-1110", "12 Rue de la Légion d'Honneur, Lakeside",
                "17/03/2025" },
            { kArabicName, "Male", 44, 2, "R-1111", "شارع الملك فيصل 17، الرياض", "02/04/2025" },
            { kChineseName, "Female", 67, 8, "R-1112", "台北市大安區和平東路二段 96 號",
                "20/05/2025" },
            { kKoreanName, "Female", 71, 11, "R-1113", "서울특별시 종로구 세종대로 175",
                "11/06/2025" },
        };
        // The default client and the sexes as the program writes them: in the language's words.
        const auto nameOf = [](const Client& c) {
            return c.name
                ? QString::fromUtf8(c.name)
                : SampleText(QStringLiteral("Addnewuser"), QStringLiteral("defaultclient"));
        };
        // The table's sex word is lowered, Female becoming female, and looked up under
        // EditClientDlg in the language.
        const auto sexOf = [](const Client& c) {
            return SampleText(
                QStringLiteral("EditClientDlg"), QString::fromLatin1(c.sex).toLower());
        };
        // lastID is the row count, 17, which is also the highest id in use; the [Name] section
        // then maps each name to its id, one line per client.
        QString text = QStringLiteral("[CustomerID]\nlastID=%1\n[Name]\n")
                           .arg(IdText(int(std::size(clients))));
        for (size_t i = 0; i < std::size(clients); ++i)
            text += nameOf(clients[i]) + QLatin1Char('=') + IdText(int(i) + 1) + QLatin1Char('\n');
        // Each client gets a folder named by its id under the user folder and an ini section
        // headed by the same id.
        for (size_t i = 0; i < std::size(clients); ++i) {
            const Client& c = clients[i];
            const QString id = IdText(int(i) + 1);
            const QString folder = state.m_strUserFolder + QLatin1Char('/') + id;
            QDir().mkpath(folder);
            QString picture;
            if (i == 1 || i == 2) {
                // The photo name is the user id followed by the client id, plus .jpg; clients
                // without a photo keep an empty Picture value.
                picture
                    = folder + QLatin1Char('/') + state.m_strUserID + id + QStringLiteral(".jpg");
                const QImage portrait = i == 1
                    ? SamplePortrait(
                        QColor(214, 228, 236), QColor(60, 110, 140), QColor(150, 100, 60))
                    : SamplePortrait(QColor(232, 226, 210), QColor(90, 90, 70), QColor(40, 30, 25));
                portrait.save(picture, "JPG");
            }
            // arg with eight strings fills %1 to %8 in order, leaving %9 for the year in the next
            // call. The phone ends in the id, so each phone differs. Month and SortedID come from
            // a second string appended after the first is complete.
            text
                += QStringLiteral("[%1]\nCreation Date=%2\nName=%3\nSex=%4\nAge=\nAddress1=%5\n"
                                  "Address2=\nPhone=0201 55 %6\nMobile=\nPicture=%7\nReference=%8\n"
                                  "email=\nYear=%9\n")
                       .arg(id, QLatin1String(c.created), nameOf(c), sexOf(c),
                           QString::fromUtf8(c.address), id, picture, QLatin1String(c.reference))
                       .arg(c.year)
                + QStringLiteral("Month=%1\nSortedID=%2\n")
                      .arg(c.month)
                      .arg(SortedIdText(int(i) + 1));
        }
        // Line breaks become CRLF only after the whole text is built, so every line, section
        // headers included, ends the same way.
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        QFile file(state.m_strUserFolder + QStringLiteral(".ini"));
        // If the file can't be opened, nothing is written and the user has no register.
        if (file.open(QIODevice::WriteOnly)) {
            // The UTF-16 byte-order mark, then the text's UTF-16 code units; each unit takes two
            // bytes, hence size() * 2.
            file.write("\xFF\xFE", 2);
            file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        }
        // The default faces, for clients without a photo.
        SamplePortrait(QColor(240, 240, 240), QColor(170, 120, 150), QColor(120, 80, 50))
            .save(state.m_strDataFolder + QStringLiteral("/femaleuser.jpg"), "JPG");
        SamplePortrait(QColor(240, 240, 240), QColor(90, 120, 160), QColor(60, 50, 40))
            .save(state.m_strDataFolder + QStringLiteral("/maleuser.jpg"), "JPG");
    }

    // Each login gets one key in each of the Login, Date, Name and UserID sections; LastID is 003,
    // the highest of the three ids.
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
        // The System record is written only when asked for, so the folder made with false has
        // users but no administrator.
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

    // The logo goes into the data folder, and Data1, the only database section, names it by file
    // name alone; Total and Current are both 1.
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

    // dir is declared before state, so the directory exists before the constructor uses its path;
    // destruction runs in reverse, state first, then the directory and its files.
    QTemporaryDir dir;
    SharedState state;
};

// A function-local static, built on the first call and then shared by every register sample until
// the program exits.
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
    // A separate static folder, made only when this sample is first asked for, so the shared
    // folder keeps its administrator record.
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

namespace {

// The client list as it looks after a search for "an" and a click on the client with the long
// name.
class ClientListSample : public CClientListDlg
{
public:
    using CClientListDlg::CClientListDlg;

protected:
    // The simulated steps follow the base initialization, in the order a user would take them:
    // type the text, start the search, then click row 13 of the result.
    bool OnInitDialog() override
    {
        CClientListDlg::OnInitDialog();
        SetDlgItemText(ClientListDialog::IDC_SEARCH_TEXT, QStringLiteral("an"));
        StartSearch();
        Notification click;
        click.id = ClientListDialog::IDC_CLIENT_LIST;
        click.code = NM_CLICK;
        click.item = 13;
        SendNotification(click);
        return true;
    }
};

} // namespace

std::unique_ptr<CDialog> MakeClientListSample()
{
    return std::make_unique<ClientListSample>(Folder().state);
}

namespace {

// The client editor with the second client loaded and unlocked.
class EditClientSample : public CEditClientDlg
{
public:
    using CEditClientDlg::CEditClientDlg;

protected:
    // Rows count from zero, so row 1 is the second client; the lock command follows the click, so
    // it acts on the client just loaded.
    bool OnInitDialog() override
    {
        CEditClientDlg::OnInitDialog();
        Notification click;
        click.id = EditClientDialog::IDC_CLIENT_LIST;
        click.code = NM_CLICK;
        click.item = 1;
        SendNotification(click);
        SendCommand(EditClientDialog::IDC_LOCK);
        return true;
    }
};

} // namespace

std::unique_ptr<CDialog> MakeEditClientSample()
{
    return std::make_unique<EditClientSample>(Folder().state);
}
