#pragma once
// A prompt answerer for tests: records every question and answers from a queue, never blocking.
// While it lives it is the installed answerer.
#include "platform/ui/Prompts.h"

#include <QStringList>
#include <deque>
#include <mutex>

class ScriptedPrompts : public PromptAnswerer
{
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;

    struct Asked
    {
        enum Kind { Message, File, Folder, Menu } kind;
        QString text; // message text, file filter, folder picker title, or the menu's
                      // item texts joined by "|" (separators empty)
        QString caption; // message caption or file dialog title
        unsigned flags; // message type or file dialog flags
        bool save; // file dialogs: save or open
    };

    // Queues the next answer of each kind. Without a queued answer a message box answers IDCANCEL
    // (IDOK for a plain OK box), a file or folder dialog is cancelled and a menu is dismissed.
    void AnswerMessage(int result);
    void AnswerFile(const QString& path); // a null path cancels
    void AnswerFolder(const QString& folder);
    // A command that the menu does not offer enabled dismisses the menu, as 0 does.
    void AnswerMenu(int command);

    std::deque<Asked> asked() const;
    // The texts of every message box asked so far, in order.
    QStringList messages() const;
    void Clear();

    int MessageBox(
        QWidget* parent, const QString& text, const QString& caption, unsigned type) override;
    bool FileDialog(QWidget* parent, const FileDialogRequest& request, QString& path) override;
    bool BrowseFolder(QWidget* parent, const QString& title, QString& folder) override;
    int PopupMenu(
        QWidget* owner, const CMenu& menu, const QPoint& screenPoint, unsigned flags) override;

private:
    mutable std::mutex m_mutex;
    std::deque<int> m_messageAnswers;
    std::deque<QString> m_fileAnswers;
    std::deque<QString> m_folderAnswers;
    std::deque<int> m_menuAnswers;
    std::deque<Asked> m_asked;
};
