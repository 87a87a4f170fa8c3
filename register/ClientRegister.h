#pragma once
// One user's client register: the file <program folder><user id>.ini with [CustomerID] lastID,
// [Name] (client name = client id, in list order) and one section per client id; its undo copy
// <user id>.bak; the user folder and the client folders with their four subfolders.
// The login, the users-file dialog, the client editor, the client list and the CSV export use it.
#include "register/RegisterRules.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class CIni;
struct ClientTextKeys;

struct ClientRecord
{
    QString creationDate;
    QString name;
    QString sex;
    QString age;
    QString address1;
    QString address2;
    QString phone;
    QString mobile;
    QString picture;
    QString reference;
    QString email;
    QString sortedId;
    int year = kDefaultYearIndex; // birth-year index, clamped when read
    int month = kDefaultMonthIndex; // birth-month index, clamped when read
};

struct ClientEntry
{
    QString name; // its [Name] key
    QString id; // empty when the stored id is not plain digits, or was not asked for
    ClientRecord record;
};

// Language texts that a new register's default client is made with.
struct NewRegisterTexts
{
    QString defaultClientName; // [Addnewuser] defaultclient
    QString femaleText; // [EditClientDlg] female
};

enum class ClientResult {
    Ok,
    NoUser, // no user id: nothing happens, no message
    NoName, // string_noClient (Add): empty, or a name the file cannot hold
    ProvideName, // string_provideClient (Edit, Delete): likewise
    MaxClient, // string_maxClient
    DupClient, // string_dupClient
    NoRegister, // string_createClient
    ClientNotExist, // string_Clientnotexist
    NotLoaded, // string_noClientLoaded (Edit, Delete): no client is loaded, as after Clear
    NoBackup, // string_nobackup
    WriteFailed, // string_writeerror
};
// The language key of the message for a result; empty when there is none.
QString ClientMessageKey(ClientResult result);

class CClientRegister
{
public:
    // appFolder ends in "/". A user id that is not plain digits gives a register with no
    // paths, on which every reader finds nothing and every writer does nothing.
    CClientRegister(const QString& appFolder, const QString& userId);

    bool IsValid() const { return !m_userId.isEmpty(); }
    QString RegisterFile() const;
    QString UndoFile() const;
    QString UserFolder() const;
    // Empty when the client id is not plain digits.
    QString ClientFolder(const QString& clientId) const;
    QString ClientPhotoPath(const QString& clientId) const;

    bool Exists() const;
    // Client names in list order.
    QStringList ClientNames() const;
    // The client id of a name, or an empty text when it is missing or not plain digits.
    QString ClientIdOf(const QString& name) const;
    ClientRecord ReadClient(const QString& clientId) const;

    // A new register holding the default client "001" with its folders (users-file dialog, and
    // the login of a user without a register).
    bool CreateInitialRegister(const NewRegisterTexts& texts, const QDate& today);
    // The user folder, the client folder and its four subfolders, each made when missing.
    bool MakeClientFolders(const QString& clientId) const;
    bool MakeUserFolder() const;

    // The client editor's commands. AddClient gives the id it issued also when the name is
    // refused as a duplicate.
    ClientResult AddClient(const ClientRecord& record, QString* clientId);
    ClientResult EditClient(
        const QString& loadedName, const QString& clientId, const ClientRecord& record);
    // Deletes the loaded client: its [Name] line must still hold its id, so a name that has
    // come to mean another client deletes nothing.
    ClientResult DeleteClient(const QString& name, const QString& clientId);
    // The default client cannot be deleted; names are one client without regard to case.
    static bool IsDefaultClient(const QString& name, const QString& defaultClientName);

    // The editor's list refresh: every client in list order, with SortedID stored as its
    // position and birth indexes outside their range stored clamped.
    QList<ClientEntry> RefreshList();
    // The clients of the given [Name] keys (read earlier), in that order, with birth indexes
    // outside their range stored clamped: the client list and its search.
    QList<ClientEntry> ReadClients(const QStringList& names);
    // The same with only the record's texts asked for (the others stay empty, and so does the
    // id) and the birth indexes: for readers of thousands of clients, which need a few columns
    // of each.
    using RecordTexts = std::initializer_list<QString ClientRecord::*>;
    QList<ClientEntry> ReadClients(const QStringList& names, RecordTexts texts);
    // The same for a search: each client is judged by `wanted` on its [Name] key and birth
    // indexes (clamped) before any text of its record is read, and only those it takes are read
    // and handed to `take`, one at a time and in order, so that a search makes strings only of
    // the clients it shows. Every client's birth indexes are stored clamped all the same. Neither
    // may read or write the register.
    using ClientFilter = std::function<bool(const QString& name, int year, int month)>;
    using ClientSink = std::function<void(ClientEntry&& entry)>;
    void ReadClients(const QStringList& names, RecordTexts texts, const ClientFilter& wanted,
        const ClientSink& take);
    // Stores the birth indexes clamped when they are outside their range.
    void StoreClampedBirthIndexes(const QString& clientId);
    void StoreAge(const QString& clientId, int age);
    // All of these write only values that change, so reading an unchanged register leaves the
    // file as it is.

    bool MakeUndoCopy() const;
    void DropUndoCopy() const;
    // Puts the undo copy in the register's place; the copy is gone afterwards.
    ClientResult Undo();

private:
    QList<ClientEntry> ReadEntries(
        const QStringList* names, bool renumber, const ClientTextKeys& asked);
    void ReadEntries(const QStringList* names, bool renumber, const ClientTextKeys& asked,
        const ClientFilter* wanted, const ClientSink& take);
    // The client numbers that a [Name] line or a client folder already uses.
    QSet<int> UsedClientNumbers(const CIni& ini) const;

    QString m_appFolder;
    QString m_userId;
};

// A client is male only when its Sex is the current language's male text.
bool IsMaleClient(const QString& sex, const QString& maleText);
// The picture to draw for a client: its photo when that file exists, else the default face.
QString ClientPictureToDraw(const QString& picture, bool male, const QString& dataFolder);
