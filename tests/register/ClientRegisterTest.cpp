/*
 * Exercises CClientRegister on an INI file named after the user id (007.ini) in a temporary
 * folder, with the undo copy 007.bak and client folders under 007/. Fixture helpers write a known
 * register, read single values back and build a ClientRecord that holds only a name. The tests pin
 * down how new client ids are chosen and which names and ids are refused with which ClientResult.
 * They also cover when the file and undo copy are written or left untouched, how birth indexes are
 * clamped, and how names map to ids when the file is irregular.
 */
#include "register/ClientRegister.h"

#include "IniFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class ClientRegisterTest : public testing::Test
{
protected:
    // The trailing slash lets the register append 007.ini straight onto the folder, as the paths
    // in the first test show.
    QString App() const { return m_folder.Path() + QLatin1Char('/'); }
    QString Reg() const { return m_folder.File(QStringLiteral("007.ini")); }
    CClientRegister Register() const { return CClientRegister(App(), QStringLiteral("007")); }
    QString Value(const QString& section, const QString& key) const
    {
        return ReadValue(Reg(), section, key);
    }
    // Three clients in list order Anna (001), Ben (002), Cleo (003); lastID as given.
    void WriteThreeClients(const QString& lastId = QStringLiteral("003"))
    {
        // Anna's indexes are in range and Ben has none. Cleo's Year 200 and Month -3 are what
        // later tests expect clamped to 129 and 0.
        WriteIni(m_folder, QStringLiteral("007.ini"),
            QStringLiteral("[CustomerID]\nlastID=%1\n"
                           "[Name]\nAnna=001\nBen=002\nCleo=003\n"
                           "[001]\nName=Anna\nSex=Female\nYear=60\nMonth=11\nSortedID=0001\n"
                           "[002]\nName=Ben\nSex=Male\nSortedID=0002\n"
                           "[003]\nName=Cleo\nYear=200\nMonth=-3\nSortedID=0003\n")
                .arg(lastId));
    }
    static ClientRecord Named(const QString& name)
    {
        ClientRecord r;
        r.name = name;
        return r;
    }

    TempFolder m_folder;
};

// Ids must be plain numbers. A client id with a path part yields an empty folder, and an empty
// client id yields an empty photo path.
TEST_F(ClientRegisterTest, PathsFollowTheUserAndClientIds)
{
    const CClientRegister reg = Register();
    EXPECT_EQ(reg.RegisterFile(), App() + QStringLiteral("007.ini"));
    EXPECT_EQ(reg.UndoFile(), App() + QStringLiteral("007.bak"));
    EXPECT_EQ(reg.UserFolder(), App() + QStringLiteral("007"));
    EXPECT_EQ(reg.ClientFolder(QStringLiteral("003")), App() + QStringLiteral("007/003"));
    EXPECT_EQ(
        reg.ClientPhotoPath(QStringLiteral("003")), App() + QStringLiteral("007/003/007003.jpg"));
    EXPECT_TRUE(reg.ClientFolder(QStringLiteral("../003")).isEmpty());
    EXPECT_TRUE(reg.ClientPhotoPath(QString()).isEmpty());
}

// Each id here is empty, leaves the folder or holds a letter, and every call refuses. An empty
// name still reports NoName, so the name is checked before the user. Nothing at all is created in
// the folder.
TEST_F(ClientRegisterTest, AUserIdThatIsNoIdReadsNothingAndWritesNothing)
{
    for (const char* id : { "", "..", "7/..", "x1" }) {
        SCOPED_TRACE(id);
        CClientRegister reg(App(), QLatin1String(id));
        EXPECT_FALSE(reg.IsValid());
        EXPECT_TRUE(reg.RegisterFile().isEmpty());
        EXPECT_TRUE(reg.ClientNames().isEmpty());
        EXPECT_FALSE(reg.CreateInitialRegister(
            { QStringLiteral("Me"), QStringLiteral("F") }, QDate(2026, 1, 1)));
        EXPECT_EQ(reg.AddClient(Named(QStringLiteral("Zed")), nullptr), ClientResult::NoUser);
        EXPECT_EQ(reg.AddClient(Named(QString()), nullptr), ClientResult::NoName);
        EXPECT_EQ(
            reg.DeleteClient(QStringLiteral("Zed"), QStringLiteral("001")), ClientResult::NoUser);
    }
    EXPECT_TRUE(QDir(m_folder.Path()).isEmpty());
}

// The next id is lastID plus one, padded to three digits: none gives 001 and 009 gives 010, while
// 9999 gives 10000. From 10000 the add is refused with MaxClient, lastID stays and no Name line is
// written.
TEST_F(ClientRegisterTest, ClientIdsFollowLastIdUpToTheLimit)
{
    struct Case
    {
        const char* lastId;
        ClientResult want;
        const char* id;
        const char* lastAfter;
    };
    const Case cases[] = {
        { nullptr, ClientResult::Ok, "001", "001" },
        { "009", ClientResult::Ok, "010", "010" },
        { "099", ClientResult::Ok, "100", "100" },
        { "9999", ClientResult::Ok, "10000", "10000" },
        { "10000", ClientResult::MaxClient, "", "10000" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastId ? c.lastId : "none");
        // An empty text gives a register without lastID.
        WriteIni(m_folder, QStringLiteral("007.ini"),
            c.lastId ? QStringLiteral("[CustomerID]\nlastID=%1\n").arg(QLatin1String(c.lastId))
                     : QString());
        QString id;
        EXPECT_EQ(Register().AddClient(Named(QStringLiteral("Dana")), &id), c.want);
        EXPECT_EQ(id, QLatin1String(c.id));
        EXPECT_EQ(Value(QStringLiteral("CustomerID"), QStringLiteral("lastID")),
            QLatin1String(c.lastAfter));
        EXPECT_EQ(HasKey(Reg(), QStringLiteral("Name"), QStringLiteral("Dana")),
            c.want == ClientResult::Ok);
    }
    EXPECT_EQ(ClientMessageKey(ClientResult::MaxClient), QStringLiteral("string_maxClient"));
}

// The new client takes the id after lastID 003, and its Name line goes last. The record is then
// read back field by field.
TEST_F(ClientRegisterTest, AddWritesTheRecordAndMakesTheFolders)
{
    WriteThreeClients();
    ClientRecord r = Named(QStringLiteral("Dana Ek"));
    r.creationDate = QStringLiteral("15/03/2026");
    r.sex = QStringLiteral("Female");
    r.address1 = QStringLiteral("Main Street 1\r\nFlat 2"); // a line break stays one value
    r.phone = QStringLiteral("0123");
    r.year = 70;
    r.month = 4;
    QString id;
    ASSERT_EQ(Register().AddClient(r, &id), ClientResult::Ok);
    EXPECT_EQ(id, QStringLiteral("004"));
    EXPECT_EQ(Value(QStringLiteral("Name"), QStringLiteral("Dana Ek")), QStringLiteral("004"));
    EXPECT_EQ(KeyNames(Reg(), QStringLiteral("Name")).last(), QStringLiteral("Dana Ek"));
    const ClientRecord back = Register().ReadClient(id);
    EXPECT_EQ(back.creationDate, r.creationDate);
    EXPECT_EQ(back.address1, r.address1);
    EXPECT_EQ(back.phone, r.phone);
    EXPECT_EQ(back.year, 70);
    EXPECT_EQ(back.month, 4);
    EXPECT_FALSE(HasKey(Reg(), id, QStringLiteral("SortedID"))); // the list refresh numbers it
    // Each new client folder gets these four subfolders.
    for (const char* sub : { "iris", "skin", "hair", "report" })
        EXPECT_TRUE(
            QFileInfo(m_folder.File(QStringLiteral("007/004/") + QLatin1String(sub))).isDir())
            << sub;
}

// A name differing from Anna only in letter case counts as taken. Names holding INI syntax
// characters or a line break are refused as NoName. Either way the file stays byte for byte the
// same.
TEST_F(ClientRegisterTest, AddRefusesTakenAndUnstorableNames)
{
    WriteThreeClients();
    const QByteArray before = TempFolder::Read(Reg());
    QString id;
    EXPECT_EQ(Register().AddClient(Named(QStringLiteral("ANNA")), &id), ClientResult::DupClient);
    EXPECT_EQ(id, QStringLiteral("004")); // shown although refused
    for (const char* name : { "", "x=y", "a|b", "[003]", ";c", "two\nlines" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Register().AddClient(Named(QLatin1String(name)), nullptr), ClientResult::NoName);
    }
    EXPECT_EQ(TempFolder::Read(Reg()), before);
}

// A missing, low, negative or non-numeric lastID still yields 004, after Cleo's 003. lastID 004
// yields 006, skipping the folder 005. lastID at the int maximum is refused rather than
// incremented.
TEST_F(ClientRegisterTest, AStaleOrBrokenLastIdNeverReusesAnId)
{
    // Anna, Ben and Cleo use 001..003; a deleted client left the folder 005.
    struct Case
    {
        const char* lastId;
        ClientResult want;
        const char* id;
    };
    const Case cases[] = {
        { nullptr, ClientResult::Ok, "004" }, { "001", ClientResult::Ok, "004" },
        { "-5", ClientResult::Ok, "004" }, { "abc", ClientResult::Ok, "004" },
        { "004", ClientResult::Ok, "006" },
        { "2147483647", ClientResult::MaxClient, "" }, // the next number must not wrap round
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastId ? c.lastId : "none");
        // Each case starts with only the folder 005 under the user folder.
        QDir(m_folder.File(QStringLiteral("007"))).removeRecursively();
        QDir().mkpath(m_folder.File(QStringLiteral("007/005")));
        WriteThreeClients(QLatin1String(c.lastId));
        // WriteThreeClients always writes a CustomerID section, so the case without lastID deletes
        // it afterwards.
        if (!c.lastId) {
            CIni ini;
            ini.SetFile(Reg());
            ASSERT_TRUE(ini.DeleteSection(QStringLiteral("CustomerID")));
        }
        QString id;
        EXPECT_EQ(Register().AddClient(Named(QStringLiteral("Dana")), &id), c.want);
        EXPECT_EQ(id, QLatin1String(c.id));
        // The existing records must stay as they were, whatever lastID said.
        EXPECT_EQ(Value(QStringLiteral("001"), QStringLiteral("Name")), QStringLiteral("Anna"));
        EXPECT_EQ(Value(QStringLiteral("Name"), QStringLiteral("Anna")), QStringLiteral("001"));
    }
}

// A folder named 99999 or the int maximum does not push the id upwards. Only a folder whose number
// would come next (004) is skipped, and lastID follows the id actually given.
TEST_F(ClientRegisterTest, AStrayNumericFolderSkipsOnlyItsOwnNumber)
{
    for (const char* stray : { "99999", "2147483647", "004" }) {
        SCOPED_TRACE(stray);
        QDir(m_folder.File(QStringLiteral("007"))).removeRecursively();
        QDir().mkpath(m_folder.File(QStringLiteral("007/")) + QLatin1String(stray));
        WriteThreeClients();
        QString id;
        EXPECT_EQ(Register().AddClient(Named(QStringLiteral("Dana")), &id), ClientResult::Ok);
        EXPECT_EQ(id, QLatin1String(qstrcmp(stray, "004") == 0 ? "005" : "004"));
        EXPECT_EQ(Value(QStringLiteral("CustomerID"), QStringLiteral("lastID")), id);
    }
}

// Deleting Ben and refreshing renumbers Cleo's SortedID to 0002. Her Year 200 becomes 129 and
// Month -3 becomes 0, both in the list and in the file.
TEST_F(ClientRegisterTest, RefreshRenumbersAfterADeleteAndClampsBirthIndexes)
{
    WriteThreeClients();
    CClientRegister reg = Register();
    ASSERT_EQ(reg.DeleteClient(QStringLiteral("Ben"), QStringLiteral("002")), ClientResult::Ok);
    const QList<ClientEntry> list = reg.RefreshList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].id, QStringLiteral("003"));
    EXPECT_EQ(list[1].record.sortedId, QStringLiteral("0002"));
    EXPECT_EQ(Value(QStringLiteral("003"), QStringLiteral("SortedID")), QStringLiteral("0002"));
    EXPECT_EQ(Value(QStringLiteral("003"), QStringLiteral("Year")), QStringLiteral("129"));
    EXPECT_EQ(Value(QStringLiteral("003"), QStringLiteral("Month")), QStringLiteral("0"));
    EXPECT_EQ(list[1].record.year, 129);

    QString id;
    ASSERT_EQ(reg.AddClient(Named(QStringLiteral("Dana")), &id), ClientResult::Ok);
    EXPECT_EQ(id, QStringLiteral("004")); // numbers are never reused
}

// Refreshing, listing, and storing values equal to the stored ones must leave both the bytes and
// the modification time of the file unchanged.
TEST_F(ClientRegisterTest, ListingAnUnchangedRegisterRewritesNothing)
{
    // Ben has no birth indexes at all: their defaults are not stored either.
    WriteIni(m_folder, QStringLiteral("007.ini"),
        QStringLiteral(
            "[Name]\nAnna=001\nBen=002\n[001]\nName=Anna\nYear=60\nMonth=11\nSortedID=0001\n"
            "[002]\nName=Ben\nSortedID=0002\nAge=40\n"));
    const QByteArray before = TempFolder::Read(Reg());
    const QDateTime modified = QFileInfo(Reg()).lastModified();
    CClientRegister reg = Register();
    EXPECT_EQ(reg.RefreshList().size(), 2);
    // Ben's missing Year comes back as kDefaultYearIndex without being written.
    const QList<ClientEntry> listed = reg.ReadClients(reg.ClientNames());
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[1].name, QStringLiteral("Ben"));
    EXPECT_EQ(listed[1].record.year, kDefaultYearIndex);
    reg.StoreClampedBirthIndexes(QStringLiteral("001"));
    reg.StoreAge(QStringLiteral("002"), 40);
    EXPECT_EQ(TempFolder::Read(Reg()), before);
    EXPECT_EQ(QFileInfo(Reg()).lastModified(), modified);
}

// ReadClients returns one entry per given name, in the given order. An unknown name yields an
// entry with an empty id. A name found under another letter case keeps the given spelling in name,
// while record.name holds the stored spelling.
TEST_F(ClientRegisterTest, TheClientListReadsTheNamesItWasGivenAndStoresClampedIndexes)
{
    WriteThreeClients();
    CClientRegister reg = Register();
    const QList<ClientEntry> listed = reg.ReadClients(
        { QStringLiteral("Cleo"), QStringLiteral("Eve"), QStringLiteral("anna") });
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed[0].id, QStringLiteral("003"));
    EXPECT_EQ(listed[0].record.year, 129);
    EXPECT_EQ(listed[0].record.month, 0);
    EXPECT_TRUE(listed[1].id.isEmpty()); // gone since the names were read
    EXPECT_EQ(listed[2].name, QStringLiteral("anna"));
    EXPECT_EQ(listed[2].record.name, QStringLiteral("Anna"));
    // Reading alone stores Cleo's clamped indexes.
    EXPECT_EQ(Value(QStringLiteral("003"), QStringLiteral("Year")), QStringLiteral("129"));
    EXPECT_EQ(Value(QStringLiteral("003"), QStringLiteral("Month")), QStringLiteral("0"));
    // The client list numbers nothing: that is the editor's refresh.
    EXPECT_EQ(Value(QStringLiteral("003"), QStringLiteral("SortedID")), QStringLiteral("0003"));
}

TEST_F(ClientRegisterTest, AClientIsFoundByItsIdHoweverTheRegisterSpellsIt)
{
    // Blanks around an id or a record's section name, an id longer than most, and a stored id
    // that is no id yet names a section: that record is neither read nor stored clamped.
    const QString longId = QString(70, QLatin1Char('0')) + QLatin1Char('4');
    WriteIni(m_folder, QStringLiteral("007.ini"),
        QStringLiteral("[Name]\nAnna= 001 \nBen=002\nDana=%1\nEve=x5\n"
                       "[001]\nName=Anna\nYear=60\nSortedID=0001\n"
                       "[ 002 ]\nName=Ben\nYear=300\nSortedID=0002\n"
                       "[%1]\nName=Dana\nYear=61\nMonth=2\nSortedID=0003\n"
                       "[x5]\nName=Eve\nYear=500\nMonth=40\nSortedID=0004\n")
            .arg(longId));
    // Ids are trimmed, sections are found despite blanks around their name, and a 71-digit id
    // still counts. Ben's Year 300 is read and stored as 129. Eve's x5 gives an empty entry with
    // default indexes, and its out-of-range values stay in the file.
    CClientRegister reg = Register();
    const QList<ClientEntry> listed = reg.ReadClients(reg.ClientNames());
    struct Want
    {
        QString id;
        QString name;
        int year;
        int month;
    };
    const Want wants[]
        = { { QStringLiteral("001"), QStringLiteral("Anna"), 60, kDefaultMonthIndex },
              { QStringLiteral("002"), QStringLiteral("Ben"), 129, kDefaultMonthIndex },
              { longId, QStringLiteral("Dana"), 61, 2 },
              { QString(), QString(), kDefaultYearIndex, kDefaultMonthIndex } };
    ASSERT_EQ(listed.size(), qsizetype(std::size(wants)));
    for (size_t i = 0; i < std::size(wants); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(listed[qsizetype(i)].id, wants[i].id);
        EXPECT_EQ(listed[qsizetype(i)].record.name, wants[i].name);
        EXPECT_EQ(listed[qsizetype(i)].record.year, wants[i].year);
        EXPECT_EQ(listed[qsizetype(i)].record.month, wants[i].month);
    }
    EXPECT_EQ(Value(QStringLiteral("002"), QStringLiteral("Year")), QStringLiteral("129"));
    EXPECT_EQ(Value(QStringLiteral("x5"), QStringLiteral("Year")), QStringLiteral("500"));
    EXPECT_EQ(Value(QStringLiteral("x5"), QStringLiteral("Month")), QStringLiteral("40"));

    // A search judges them by the same birth indexes.
    QStringList found;
    // This overload is given sortedId as the field to fill. It passes each client's name and
    // indexes to the filter and hands matching entries to the callback; only Dana's 61 and 2 pass.
    reg.ReadClients(
        reg.ClientNames(), { &ClientRecord::sortedId },
        [](const QString&, int year, int month) { return year == 61 && month == 2; },
        [&](ClientEntry&& entry) { found << entry.name << entry.record.sortedId; });
    EXPECT_EQ(found, QStringList({ QStringLiteral("Dana"), QStringLiteral("0003") }));
}

// Editing the name replaces Anna's Name line with one at the end, so the refresh gives her
// SortedID 0003. Her section 001 keeps the id and the data.
TEST_F(ClientRegisterTest, ARenamedClientMovesToTheEndAndKeepsItsId)
{
    WriteThreeClients();
    CClientRegister reg = Register();
    ClientRecord anna = reg.ReadClient(QStringLiteral("001"));
    anna.name = QStringLiteral("Anna Lind");
    ASSERT_EQ(
        reg.EditClient(QStringLiteral("Anna"), QStringLiteral("001"), anna), ClientResult::Ok);
    EXPECT_EQ(KeyNames(Reg(), QStringLiteral("Name")),
        (QStringList {
            QStringLiteral("Ben"), QStringLiteral("Cleo"), QStringLiteral("Anna Lind") }));
    EXPECT_EQ(reg.RefreshList().last().record.sortedId, QStringLiteral("0003"));
    EXPECT_EQ(Value(QStringLiteral("001"), QStringLiteral("Name")), QStringLiteral("Anna Lind"));
    // The undo copy holds the register before the edit.
    EXPECT_EQ(ReadValue(reg.UndoFile(), QStringLiteral("Name"), QStringLiteral("Anna")),
        QStringLiteral("001"));
}

TEST_F(ClientRegisterTest, ARenameNeverRemovesAnotherClientsNameLine)
{
    // The loaded name has come to stand for Cleo: Ben's rename must leave her line alone.
    WriteThreeClients();
    ClientRecord ben = Register().ReadClient(QStringLiteral("002"));
    ben.name = QStringLiteral("Benedict");
    ASSERT_EQ(Register().EditClient(QStringLiteral("Cleo"), QStringLiteral("002"), ben),
        ClientResult::Ok);
    EXPECT_EQ(Register().ClientIdOf(QStringLiteral("Cleo")), QStringLiteral("003"));
    EXPECT_EQ(Register().ClientIdOf(QStringLiteral("Benedict")), QStringLiteral("002"));
}

// Changing only letter case keeps a single Name line, three in total, and updates the Name in the
// section.
TEST_F(ClientRegisterTest, ACaseOnlyRenameKeepsTheNameLine)
{
    WriteThreeClients();
    ClientRecord ben = Register().ReadClient(QStringLiteral("002"));
    ben.name = QStringLiteral("BEN");
    ASSERT_EQ(
        Register().EditClient(QStringLiteral("Ben"), QStringLiteral("002"), ben), ClientResult::Ok);
    EXPECT_EQ(Register().ClientIdOf(QStringLiteral("ben")), QStringLiteral("002"));
    EXPECT_EQ(KeyNames(Reg(), QStringLiteral("Name")).size(), 3);
    EXPECT_EQ(Value(QStringLiteral("002"), QStringLiteral("Name")), QStringLiteral("BEN"));
}

// Each refusal leaves the file unchanged and makes no undo copy. An empty or unstorable name
// reports ProvideName here, not NoName as in AddClient. A name taken by another client in any case
// is DupClient.
TEST_F(ClientRegisterTest, EditRefusals)
{
    WriteThreeClients();
    const QByteArray before = TempFolder::Read(Reg());
    struct Case
    {
        const char* what;
        QString loaded;
        QString id;
        QString name;
        ClientResult want;
    };
    const Case cases[] = {
        { "empty name", QStringLiteral("Ben"), QStringLiteral("002"), QString(),
            ClientResult::ProvideName },
        { "unstorable name", QStringLiteral("Ben"), QStringLiteral("002"), QStringLiteral("B=n"),
            ClientResult::ProvideName },
        { "another client's name", QStringLiteral("Ben"), QStringLiteral("002"),
            QStringLiteral("cleo"), ClientResult::DupClient },
        { "no client loaded", QString(), QString(), QStringLiteral("Eve"),
            ClientResult::NotLoaded },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Register().EditClient(c.loaded, c.id, Named(c.name)), c.want);
        EXPECT_EQ(TempFolder::Read(Reg()), before);
    }
    EXPECT_FALSE(QFileInfo::exists(Register().UndoFile()));
}

TEST_F(ClientRegisterTest, ARecordThatCannotBeStoredIsReported)
{
    // The register would lie inside a regular file, so it can never be written.
    m_folder.Write(QStringLiteral("plain"), "x");
    // Using plain/ as the app folder puts 007.ini under a file. Both adding and editing therefore
    // reach the write and report WriteFailed.
    CClientRegister reg(m_folder.File(QStringLiteral("plain/")), QStringLiteral("007"));
    EXPECT_EQ(reg.AddClient(Named(QStringLiteral("Dana")), nullptr), ClientResult::WriteFailed);
    EXPECT_EQ(reg.EditClient(
                  QStringLiteral("Dana"), QStringLiteral("001"), Named(QStringLiteral("Dana"))),
        ClientResult::WriteFailed);
}

// A missing file gives NoRegister without creating one. With the file present, an empty name gives
// ProvideName, an empty id NotLoaded, and an unknown or mismatched name ClientNotExist. None of
// these writes the file or makes an undo copy.
TEST_F(ClientRegisterTest, DeleteRemovesLineAndSectionButLeavesTheFolder)
{
    EXPECT_EQ(Register().DeleteClient(QStringLiteral("Ben"), QStringLiteral("002")),
        ClientResult::NoRegister);
    EXPECT_FALSE(QFileInfo::exists(Reg()));
    WriteThreeClients();
    QDir().mkpath(m_folder.File(QStringLiteral("007/002/iris")));
    const QByteArray before = TempFolder::Read(Reg());
    EXPECT_EQ(Register().DeleteClient(QString(), QStringLiteral("002")), ClientResult::ProvideName);
    EXPECT_EQ(Register().DeleteClient(QStringLiteral("Ben"), QString()), ClientResult::NotLoaded);
    EXPECT_EQ(Register().DeleteClient(QStringLiteral("Eve"), QStringLiteral("002")),
        ClientResult::ClientNotExist);
    // A name that stands for another client than the loaded one deletes nothing.
    EXPECT_EQ(Register().DeleteClient(QStringLiteral("Ben"), QStringLiteral("003")),
        ClientResult::ClientNotExist);
    EXPECT_EQ(TempFolder::Read(Reg()), before);
    EXPECT_FALSE(QFileInfo::exists(Register().UndoFile()));

    // The name matches regardless of case, and its line and section are removed. lastID stays 003
    // so the id is not handed out again. The client folder stays, and the undo copy holds the
    // previous register until DropUndoCopy removes it.
    ASSERT_EQ(
        Register().DeleteClient(QStringLiteral("ben"), QStringLiteral("002")), ClientResult::Ok);
    EXPECT_FALSE(HasKey(Reg(), QStringLiteral("Name"), QStringLiteral("Ben")));
    EXPECT_TRUE(KeyNames(Reg(), QStringLiteral("002")).isEmpty());
    EXPECT_EQ(Value(QStringLiteral("CustomerID"), QStringLiteral("lastID")), QStringLiteral("003"));
    EXPECT_TRUE(QFileInfo(m_folder.File(QStringLiteral("007/002/iris"))).isDir());
    EXPECT_TRUE(HasKey(Register().UndoFile(), QStringLiteral("Name"), QStringLiteral("Ben")));
    Register().DropUndoCopy();
    EXPECT_FALSE(QFileInfo::exists(Register().UndoFile()));

    // IsDefaultClient compares names without regard to letter case.
    EXPECT_TRUE(
        CClientRegister::IsDefaultClient(QStringLiteral("my client"), QStringLiteral("My Client")));
    EXPECT_FALSE(
        CClientRegister::IsDefaultClient(QStringLiteral("Anna"), QStringLiteral("My Client")));
}

// Undo restores the exact bytes from before the last change and deletes the copy, so a second Undo
// reports NoBackup.
TEST_F(ClientRegisterTest, UndoBringsBackTheRegisterBeforeTheLastChangeOnce)
{
    WriteThreeClients();
    const QByteArray before = TempFolder::Read(Reg());
    CClientRegister reg = Register();
    EXPECT_EQ(reg.Undo(), ClientResult::NoBackup);
    ASSERT_EQ(reg.DeleteClient(QStringLiteral("Ben"), QStringLiteral("002")), ClientResult::Ok);
    ASSERT_NE(TempFolder::Read(Reg()), before);

    ASSERT_EQ(reg.Undo(), ClientResult::Ok);
    EXPECT_EQ(TempFolder::Read(Reg()), before);
    EXPECT_FALSE(QFileInfo::exists(reg.UndoFile()));
    EXPECT_EQ(reg.Undo(), ClientResult::NoBackup);
    EXPECT_EQ(ClientMessageKey(ClientResult::NoBackup), QStringLiteral("string_nobackup"));
    EXPECT_EQ(TempFolder::Read(Reg()), before);

    // Without a user there is nothing to undo, whatever lies in the folder.
    m_folder.Write(QStringLiteral(".bak"), "x");
    // An empty user id gives NoUser even though a file named .bak exists.
    EXPECT_EQ(CClientRegister(App(), QString()).Undo(), ClientResult::NoUser);
}

// A stored id with path parts counts as no id: the name maps to nothing, and the refresh lists
// Mallory with an empty id and writes no section for it. A delete then reports NotLoaded.
TEST_F(ClientRegisterTest, AStoredIdThatIsNoIdCountsAsMissing)
{
    WriteIni(m_folder, QStringLiteral("007.ini"),
        QStringLiteral("[Name]\nAnna=001\nMallory=../../etc\n[001]\nName=Anna\nSortedID=0001\n"));
    CClientRegister reg = Register();
    EXPECT_TRUE(reg.ClientIdOf(QStringLiteral("Mallory")).isEmpty());
    const QList<ClientEntry> list = reg.RefreshList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_TRUE(list[1].id.isEmpty());
    EXPECT_EQ(KeyNames(Reg(), QStringLiteral("../../etc")), QStringList());
    // Nothing is deleted in its name: there is no id to delete.
    EXPECT_EQ(reg.DeleteClient(QStringLiteral("Mallory"), QStringLiteral("../../etc")),
        ClientResult::NotLoaded);
}

// An existing picture is drawn as is. An empty or missing one falls back to maleuser.jpg or
// femaleuser.jpg in the data folder. IsMaleClient matches the sex only against the given male
// word, so another language's word or an empty sex picks the female face.
TEST_F(ClientRegisterTest, ClientsWithoutAPhotoGetTheDefaultFaceOfTheirSex)
{
    const QString photo = m_folder.Write(QStringLiteral("007/001/007001.jpg"), "jpeg");
    const QString data = m_folder.File(QStringLiteral("Data"));
    struct Case
    {
        QString picture;
        QString sex;
        QString want;
    };
    const Case cases[] = {
        { photo, QStringLiteral("Male"), photo },
        { QString(), QStringLiteral("Male"), data + QStringLiteral("/maleuser.jpg") },
        { m_folder.File(QStringLiteral("gone.jpg")), QStringLiteral("Female"),
            data + QStringLiteral("/femaleuser.jpg") },
        { QString(), QStringLiteral("Männlich"),
            data + QStringLiteral("/femaleuser.jpg") }, // another language
        { QString(), QString(), data + QStringLiteral("/femaleuser.jpg") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture.toStdString() + " " + c.sex.toStdString());
        EXPECT_EQ(ClientPictureToDraw(c.picture, IsMaleClient(c.sex, QStringLiteral("Male")), data),
            c.want);
    }
    EXPECT_FALSE(IsMaleClient(QString(), QString()));
}

} // namespace
