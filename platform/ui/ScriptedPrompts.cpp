/*
 * Answers the prompt interface from one FIFO queue per kind of prompt, which a test fills in
 * advance. Each question is added to the record in the order it is asked, before it is answered.
 * Constructing an instance installs it as the answerer. One mutex guards the queues and the
 * record, so answers can be queued and the record read while a question is being asked.
 */
#include "platform/ui/ScriptedPrompts.h"

#include "platform/ui/CMenu.h"

ScriptedPrompts::ScriptedPrompts()
{
    Prompts::SetAnswerer(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    // Restores the Qt dialogs even if another answerer was installed after this one.
    Prompts::SetAnswerer(nullptr);
}

void ScriptedPrompts::AnswerMessage(int result)
{
    std::lock_guard lock(m_mutex);
    m_messageAnswers.push_back(result);
}

void ScriptedPrompts::AnswerFile(const QString& path)
{
    std::lock_guard lock(m_mutex);
    m_fileAnswers.push_back(path);
}

void ScriptedPrompts::AnswerFolder(const QString& folder)
{
    std::lock_guard lock(m_mutex);
    m_folderAnswers.push_back(folder);
}

void ScriptedPrompts::AnswerMenu(int command)
{
    std::lock_guard lock(m_mutex);
    m_menuAnswers.push_back(command);
}

std::deque<ScriptedPrompts::Asked> ScriptedPrompts::asked() const
{
    std::lock_guard lock(m_mutex);
    return m_asked;
}

QStringList ScriptedPrompts::messages() const
{
    std::lock_guard lock(m_mutex);
    QStringList texts;
    for (const Asked& a : m_asked)
        if (a.kind == Asked::Message)
            texts << a.text;
    return texts;
}

void ScriptedPrompts::Clear()
{
    std::lock_guard lock(m_mutex);
    m_asked.clear();
    m_messageAnswers.clear();
    m_fileAnswers.clear();
    m_folderAnswers.clear();
    m_menuAnswers.clear();
}

int ScriptedPrompts::MessageBox(
    QWidget*, const QString& text, const QString& caption, unsigned type)
{
    std::lock_guard lock(m_mutex);
    // The question is recorded before the queue is checked, so unanswered questions also appear in
    // asked() and messages().
    m_asked.push_back({ Asked::Message, text, caption, type, false });
    if (m_messageAnswers.empty())
        return (type & 0xF) == MB_OK ? IDOK : IDCANCEL;
    const int result = m_messageAnswers.front();
    m_messageAnswers.pop_front();
    return result;
}

bool ScriptedPrompts::FileDialog(QWidget*, const FileDialogRequest& request, QString& path)
{
    std::lock_guard lock(m_mutex);
    m_asked.push_back({ Asked::File, request.filter, request.title, request.flags, request.save });
    if (m_fileAnswers.empty())
        return false;
    const QString answer = m_fileAnswers.front();
    m_fileAnswers.pop_front();
    // A queued null path uses up its turn and cancels the dialog. On any cancel, path is left
    // unchanged.
    if (answer.isNull())
        return false;
    path = answer;
    return true;
}

bool ScriptedPrompts::BrowseFolder(QWidget*, const QString& title, QString& folder)
{
    std::lock_guard lock(m_mutex);
    m_asked.push_back({ Asked::Folder, title, QString(), 0, false });
    if (m_folderAnswers.empty())
        return false;
    const QString answer = m_folderAnswers.front();
    m_folderAnswers.pop_front();
    if (answer.isNull())
        return false;
    folder = answer;
    return true;
}

int ScriptedPrompts::PopupMenu(QWidget*, const CMenu& menu, const QPoint&, unsigned flags)
{
    // The item texts are gathered before the lock is taken, so only the record and the queue are
    // touched under it.
    QStringList texts;
    for (const CMenu::Item& item : menu.Items())
        texts << item.text;
    std::lock_guard lock(m_mutex);
    m_asked.push_back({ Asked::Menu, texts.join(QLatin1Char('|')), QString(), flags, false });
    if (m_menuAnswers.empty())
        return 0;
    const int answer = m_menuAnswers.front();
    m_menuAnswers.pop_front();
    // Only an enabled item can be chosen, as with a real menu.
    const unsigned state = menu.GetMenuState(unsigned(answer), MF_BYCOMMAND);
    // GetMenuState gives all ones for a command the menu lacks. Such a command, or a grayed or
    // disabled one, yields 0, but it still uses up its queued answer.
    return state != 0xFFFFFFFF && !(state & (MF_GRAYED | MF_DISABLED)) ? answer : 0;
}
