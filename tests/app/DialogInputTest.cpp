// Keys and typing in the text controls of every dialog, as a user meets them on a shown, active
// window: multi-line edits take Enter and Ctrl+Enter as Windows edits do under the dialogs' key
// filters, editable combo boxes keep what is typed, and the main window's fields show the start
// of their texts and take no more than their limits.
#include "MainWindowFixture.h"
#include "support/RealInput.h"

#include "iris/CAnalysisDlg.h"
#include "iris/CDispResult.h"
#include "iris/CEditProductsDlg.h"
#include "iris/CExtraProductsDlg.h"
#include "iris/CEyeSampleDlg.h"
#include "platform/ui/Window.h"
#include "resources/DialogTemplates.h"
#include "resources/dialogs/AnalysisDialog.h"
#include "resources/dialogs/DispResultDialog.h"
#include "resources/dialogs/EditProductsDialog.h"
#include "resources/dialogs/ExtraProductsDialog.h"
#include "resources/dialogs/EyeSampleDialog.h"
#include "resources/dialogs/HairAnalysisDialog.h"
#include "resources/dialogs/SampleDialog.h"
#include "resources/dialogs/SkinAnalysisDialog.h"
#include "resources/dialogs/SkinCTDialog.h"
#include "resources/dialogs/SkinEditProductDialog.h"
#include "resources/dialogs/SkinEditTreatmentDialog.h"
#include "skinhair/CHairAnalysis.h"
#include "skinhair/CSkinAnalysis.h"
#include "skinhair/CSkinCT.h"
#include "skinhair/CSkinEditProductDlg.h"
#include "skinhair/CSkinEditTreatmentDlg.h"
#include "skinhair/SkinAreas.h"
#include "support/ShownText.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>
#include <set>

using RealInput::Focus;
using RealInput::Key;
using RealInput::Type;

namespace {

// What a key does in a multi-line edit.
enum class Then {
    NewLine, // a line break at the caret; the focus stays
    Next, // the focus moves on as Tab moves it; the text stays
    Back, // the focus moves back as Shift+Tab moves it
    Nothing, // a read-only edit keeps its text and the focus
    Closes, // the dialog's default button runs (a dialog that keeps the framework's keys)
};

// The main window over a program folder, and beside it the state that the other dialogs with
// multi-line edits or editable combo boxes read, made as their openers make them.
class DialogInput : public MainWindowTest
{
protected:
    DialogInput()
    {
        m_state.SetProgramFolder(m_app);
        m_state.m_strLanguageFile = m_app + QStringLiteral("Elanguage.ini");
        m_state.m_iniLanguage.SetFile(m_state.m_strLanguageFile);
        m_state.m_strClientFolder = m_app + QStringLiteral("001/001");
        m_state.m_strLoginName = QStringLiteral("anna");
        m_state.m_strClientName = QStringLiteral("Ines Moreau");
        for (const char* sub : { "iris", "skin", "hair", "report" })
            QDir().mkpath(m_state.m_strClientFolder + QLatin1Char('/') + QLatin1String(sub));
        const QString conditionFile = SkinConditionFile(m_state.m_strDataFolder, 0);
        QDir().mkpath(QFileInfo(conditionFile).path());
        CIni conditions;
        conditions.SetFile(conditionFile);
        for (const char* area : { "Forehead", "Canthus", "Face", "Nose", "Chin", "Body" }) {
            conditions.WriteString(
                QLatin1String(area), QStringLiteral("total"), QStringLiteral("2"));
            conditions.WriteString(QLatin1String(area), QStringLiteral("1"), QStringLiteral("Dry"));
            conditions.WriteString(
                QLatin1String(area), QStringLiteral("2"), QStringLiteral("Oily"));
        }
    }

    // The dialog of the template, shown and active; the main window is the one of Open().
    CDialog* Show(const DialogTemplate& dialog)
    {
        const int id = dialog.id;
        if (id == Qelovan512Dialog::IDD) {
            Open();
            EXPECT_TRUE(RealInput::ShowActive(Window()));
            return &Window();
        }
        if (id == AnalysisDialog::IDD)
            m_dialog = std::make_unique<CAnalysisDlg>(m_state, false);
        else if (id == DispResultDialog::IDD)
            m_dialog = std::make_unique<CDispResult>(m_state);
        else if (id == EditProductsDialog::IDD)
            m_dialog = std::make_unique<CEditProductsDlg>(m_state);
        else if (id == ExtraProductsDialog::IDD)
            m_dialog = std::make_unique<CExtraProductsDlg>(m_state);
        else if (id == EyeSampleDialog::IDD)
            m_dialog = std::make_unique<CEyeSampleDlg>(m_state);
        else if (id == HairAnalysisDialog::IDD)
            m_dialog = std::make_unique<CHairAnalysis>(m_state);
        else if (id == SkinAnalysisDialog::IDD)
            m_dialog = std::make_unique<CSkinAnalysis>(m_state);
        else if (id == SkinCTDialog::IDD)
            m_dialog = std::make_unique<CSkinCT>(m_state);
        else if (id == SkinEditProductDialog::IDD)
            m_dialog = std::make_unique<CSkinEditProductDlg>(m_state);
        else if (id == SkinEditTreatmentDialog::IDD)
            m_dialog = std::make_unique<CSkinEditTreatmentDlg>();
        else
            return nullptr;
        m_dialog->Create(nullptr);
        EXPECT_TRUE(RealInput::ShowActive(*m_dialog)) << id;
        // The analysis takes comments while it records; the manual one starts at once.
        if (id == AnalysisDialog::IDD)
            RealInput::Click(m_dialog->GetDlgItem(AnalysisDialog::IDC_ANALYSIS));
        return m_dialog.get();
    }

    SharedState m_state;
    std::unique_ptr<CDialog> m_dialog;
};

// Gives the control the focus as a user would: by a click on it, or by Tab from where the focus
// is.
bool Reach(QWidget* control, bool byClick)
{
    if (byClick) {
        auto* edit = qobject_cast<QPlainTextEdit*>(control);
        RealInput::Click(edit ? edit->viewport() : control);
        return Focus() == control;
    }
    return RealInput::TabTo(control, 200);
}

const char* Name(Then then)
{
    switch (then) {
    case Then::NewLine:
        return "new line";
    case Then::Next:
        return "next";
    case Then::Back:
        return "back";
    case Then::Nothing:
        return "nothing";
    case Then::Closes:
        return "closes";
    }
    return "";
}

struct MultiLineCase
{
    const DialogTemplate& dialog;
    int id;
    bool byClick;
    Then enter, ctrlEnter, shiftEnter;
};

std::vector<MultiLineCase> MultiLineCases()
{
    using T = Then;
    std::vector<MultiLineCase> cases;
    // Fields that the dialog's own filter lets Enter through, with ES_WANTRETURN: every Enter
    // is a new line.
    const std::pair<const DialogTemplate&, std::vector<int>> takeEnter[] = {
        { AnalysisDialog::Template(),
            { AnalysisDialog::IDC_COMMENT, AnalysisDialog::IDC_COMMENT2,
                AnalysisDialog::IDC_COMMENT3 } },
        { EditProductsDialog::Template(),
            { EditProductsDialog::IDC_HOLE, EditProductsDialog::IDC_HOLE1,
                EditProductsDialog::IDC_HOLE2, EditProductsDialog::IDC_LUMP,
                EditProductsDialog::IDC_LUMP1, EditProductsDialog::IDC_LUMP2,
                EditProductsDialog::IDC_CRACK, EditProductsDialog::IDC_CRACK1,
                EditProductsDialog::IDC_CRACK2 } },
        { ExtraProductsDialog::Template(),
            { ExtraProductsDialog::IDC_USAGE, ExtraProductsDialog::IDC_DESCRIPTION } },
        { HairAnalysisDialog::Template(),
            { HairAnalysisDialog::IDC_ANALYSIS, HairAnalysisDialog::IDC_TREATMENT } },
        { SkinAnalysisDialog::Template(),
            { SkinAnalysisDialog::IDC_TREATMENT, SkinAnalysisDialog::IDC_COMMENT } },
        { SkinEditProductDialog::Template(), { SkinEditProductDialog::IDC_TEXT } },
    };
    for (const auto& [dialog, ids] : takeEnter)
        for (int id : ids)
            cases.push_back({ dialog, id, false, T::NewLine, T::NewLine, T::NewLine });
    // The shared filter: Enter moves on like Tab, Shift+Enter back; Ctrl+Enter is the line
    // break, whether or not the edit wants return.
    const std::pair<const DialogTemplate&, std::vector<int>> shared[] = {
        { DispResultDialog::Template(),
            { DispResultDialog::IDC_SYMPTOM, DispResultDialog::IDC_RESULT,
                DispResultDialog::IDC_RECOMMEND, DispResultDialog::IDC_RECOMMEND1 } },
        { SkinCTDialog::Template(),
            { SkinCTDialog::IDC_MOST_WANTED, SkinCTDialog::IDC_PROCEDURE,
                SkinCTDialog::IDC_PREVENTION, SkinCTDialog::IDC_SPRING, SkinCTDialog::IDC_SUMMER,
                SkinCTDialog::IDC_AUTUMN, SkinCTDialog::IDC_WINTER, SkinCTDialog::IDC_DAY_TREATMENT,
                SkinCTDialog::IDC_NIGHT_TREATMENT, SkinCTDialog::IDC_CYCLE_TREATMENT,
                SkinCTDialog::IDC_INTERNAL_TREATMENT } },
    };
    for (const auto& [dialog, ids] : shared)
        for (int id : ids)
            cases.push_back({ dialog, id, false, T::Next, T::NewLine, T::Back });
    // Read-only fields, reached by a click only: the filter still moves on, Ctrl+Enter is
    // taken by the field and changes nothing.
    for (const auto& [dialog, id] : std::initializer_list<std::pair<const DialogTemplate&, int>> {
             { DispResultDialog::Template(), DispResultDialog::IDC_WARNING },
             { DispResultDialog::Template(), DispResultDialog::IDC_FINDING_HEADER },
             { EyeSampleDialog::Template(), EyeSampleDialog::IDC_SAMPLE_TEXT } })
        cases.push_back({ dialog, id, true, T::Next, T::Nothing, T::Back });
    // The framework's keys and no ES_WANTRETURN: Enter runs the default button, as a Windows
    // edit in a dialog sends it there; Ctrl+Enter is still a new line.
    for (int id : { SkinEditTreatmentDialog::IDC_TEXT2, SkinEditTreatmentDialog::IDC_TEXT3 })
        cases.push_back(
            { SkinEditTreatmentDialog::Template(), id, false, T::Closes, T::NewLine, T::Closes });
    return cases;
}

bool IsMultiLineEdit(const ControlTemplate& control)
{
    return control.kind == ControlKind::Edit && (control.style & ES_MULTILINE);
}

// The controls of a kind in every template of the program (the layer's sample is none).
std::set<std::pair<int, int>> ProgramControls(bool (*kind)(const ControlTemplate&))
{
    std::set<std::pair<int, int>> found;
    for (const DialogTemplate* dialog : AllDialogTemplates()) {
        if (dialog->id == SampleDialog::IDD)
            continue;
        for (const ControlTemplate& control : dialog->controls)
            if (kind(control))
                found.insert({ dialog->id, control.id });
    }
    return found;
}

} // namespace

TEST_F(DialogInput, EveryMultiLineEditTakesEnterAsAWindowsEditDoes)
{
    std::set<std::pair<int, int>> listed;
    for (const MultiLineCase& c : MultiLineCases())
        listed.insert({ c.dialog.id, c.id });
    EXPECT_EQ(listed, ProgramControls(&IsMultiLineEdit)) << "every multi-line edit, once";

    for (const MultiLineCase& c : MultiLineCases()) {
        const struct
        {
            const char* name;
            Qt::KeyboardModifiers modifiers;
            Then then;
        } keys[] = { { "Enter", Qt::NoModifier, c.enter },
            { "Ctrl+Enter", Qt::ControlModifier, c.ctrlEnter },
            { "Shift+Enter", Qt::ShiftModifier, c.shiftEnter } };
        for (const auto& key : keys) {
            SCOPED_TRACE(QStringLiteral("dialog %1, edit %2, %3 should give %4")
                             .arg(c.dialog.id)
                             .arg(c.id)
                             .arg(QLatin1String(key.name), QLatin1String(Name(key.then)))
                             .toStdString());
            CDialog* dialog = Show(c.dialog);
            ASSERT_TRUE(dialog);
            QWidget* edit = dialog->GetDlgItem(c.id);
            ASSERT_TRUE(qobject_cast<QPlainTextEdit*>(edit));
            const bool readOnly = qobject_cast<QPlainTextEdit*>(edit)->isReadOnly();
            // Where Tab and Shift+Tab lead from the edit.
            ASSERT_TRUE(Reach(edit, c.byClick));
            Key(Qt::Key_Tab);
            QWidget* next = Focus();
            ASSERT_TRUE(Reach(edit, c.byClick));
            Key(Qt::Key_Tab, Qt::ShiftModifier);
            QWidget* back = Focus();

            if (!readOnly)
                dialog->SetDlgItemText(c.id, QStringLiteral("ab"));
            const QString before = dialog->GetDlgItemText(c.id);
            ASSERT_TRUE(Reach(edit, c.byClick));
            if (!readOnly)
                qobject_cast<QPlainTextEdit*>(edit)->moveCursor(QTextCursor::End);
            // A dialog that the key would open (the default button's report) is ended at once.
            EXPECT_FALSE(OpensModal([&] { Key(Qt::Key_Return, key.modifiers); }, [](CDialog&) {}));

            EXPECT_EQ(dialog->isVisible(), key.then != Then::Closes);
            if (key.then == Then::Closes)
                continue;
            EXPECT_EQ(dialog->GetDlgItemText(c.id),
                key.then == Then::NewLine ? before + QStringLiteral("\r\n") : before);
            QWidget* want = key.then == Then::Next ? next : key.then == Then::Back ? back : edit;
            EXPECT_EQ(Focus(), want) << GetDlgCtrlID(Focus());
        }
    }
}

namespace {

struct ComboCase
{
    const DialogTemplate& dialog;
    int id;
    // The questionnaire stores the pick under this key; empty for the login list.
    const char* storedKey;
};

std::vector<ComboCase> ComboCases()
{
    using namespace SkinCTDialog;
    return {
        { Qelovan512Dialog::Template(), Qelovan512Dialog::IDC_LOGIN, "" },
        { Template(), IDC_FOREHEAD_SKIN, "ForeHead" },
        { Template(), IDC_FOREHEAD_EPIDERMIS, "ForeHead2" },
        { Template(), IDC_CANTHUS_SKIN, "Canthus" },
        { Template(), IDC_CANTHUS_EPIDERMIS, "Canthus2" },
        { Template(), IDC_FACE_SKIN, "Face" },
        { Template(), IDC_FACE_EPIDERMIS, "Face2" },
        { Template(), IDC_NOSE_SKIN, "Nose" },
        { Template(), IDC_NOSE_EPIDERMIS, "Nose2" },
        { Template(), IDC_CHIN_SKIN, "Chin" },
        { Template(), IDC_CHIN_EPIDERMIS, "Chin2" },
        { Template(), IDC_BODY_SKIN, "Body" },
        { Template(), IDC_BODY_EPIDERMIS, "Body2" },
    };
}

bool IsEditableCombo(const ControlTemplate& control)
{
    return control.kind == ControlKind::ComboBox && (control.style & CBS_TYPEMASK) == CBS_DROPDOWN;
}

// The one value of a key in the client's only questionnaire.
QString StoredPick(const QString& reportFolder, const QString& key)
{
    const QStringList files = QDir(reportFolder).entryList({ QStringLiteral("*.ct") }, QDir::Files);
    if (files.size() != 1)
        return QStringLiteral("<%1 questionnaires>").arg(files.size());
    CIni ini;
    ini.SetFile(reportFolder + QLatin1Char('/') + files.first());
    return ini.GetString(QStringLiteral("CTData"), key);
}

} // namespace

TEST_F(DialogInput, EveryEditableComboKeepsWhatIsTypedInAnotherLetterCase)
{
    std::set<std::pair<int, int>> listed;
    for (const ComboCase& c : ComboCases())
        listed.insert({ c.dialog.id, c.id });
    // The product database editor hides and disables its database list as it opens.
    listed.insert({ ExtraProductsDialog::IDD, ExtraProductsDialog::IDC_DATABASE_LIST });
    EXPECT_EQ(listed, ProgramControls(&IsEditableCombo)) << "every editable combo, once";

    AddUser(QStringLiteral("anna"), QStringLiteral("002"), QStringLiteral("secret"));
    for (const ComboCase& c : ComboCases()) {
        SCOPED_TRACE(
            QStringLiteral("dialog %1, combo %2").arg(c.dialog.id).arg(c.id).toStdString());
        CDialog* dialog = Show(c.dialog);
        ASSERT_TRUE(dialog);
        auto* combo = dialog->GetDlgItem<QComboBox>(c.id);
        ASSERT_TRUE(combo && combo->isEditable());
        const int entry = combo->count() - 1;
        const QString typed = combo->itemText(entry).toLower() == combo->itemText(entry)
            ? combo->itemText(entry).toUpper()
            : combo->itemText(entry).toLower();
        ASSERT_NE(typed, combo->itemText(entry));
        const int before = combo->currentIndex();

        ASSERT_TRUE(RealInput::TabTo(combo, 200));
        Type(typed);
        Key(Qt::Key_Tab);
        EXPECT_NE(Focus(), combo);
        EXPECT_EQ(GetWindowText(combo), typed);
        EXPECT_EQ(combo->currentIndex(), -1) << "was " << before;

        if (*c.storedKey) {
            RealInput::Click(dialog->GetDlgItem(SkinCTDialog::IDC_SAVE));
            EXPECT_EQ(StoredPick(m_state.m_strClientFolder + QStringLiteral("/report"),
                          QLatin1String(c.storedKey)),
                typed);
            for (const QString& file : QDir(m_state.m_strClientFolder + QStringLiteral("/report"))
                                           .entryList({ QStringLiteral("*.ct") }, QDir::Files))
                QFile::remove(m_state.m_strClientFolder + QStringLiteral("/report/") + file);
        }
    }
}

TEST_F(DialogInput, ATypedLoginNameIsNeverAListEntry)
{
    // The administrator's password and anna's are one, so a name taken for an entry would log in.
    AddUser(QStringLiteral("anna"), QStringLiteral("002"), QStringLiteral("secret"));
    SetAdministrator(QStringLiteral("secret"));
    ASSERT_TRUE(Show(Qelovan512Dialog::Template()));
    ASSERT_EQ(LoginCombo()->itemText(0), Say("string_vepru"));
    for (const QString& name : { QStringLiteral("Anna"), Say("string_vepru").toLower() }) {
        SCOPED_TRACE(name.toStdString());
        m_prompts.Clear();
        ASSERT_TRUE(RealInput::TabTo(LoginCombo()));
        Type(name);
        Key(Qt::Key_Tab);
        Type(QStringLiteral("secret"));
        RealInput::Click(Window().GetDlgItem(Qelovan512Dialog::IDC_LOGIN_BUTTON));
        EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_loginerror") });
        EXPECT_TRUE(Enabled(Qelovan512Dialog::IDC_LOGIN_BUTTON));
        EXPECT_FALSE(Window().State().m_bAdministratorLoggedIn);
    }

    // The entry picked from the list is the administrator's; the selection moves the focus on.
    m_prompts.Clear();
    ASSERT_TRUE(RealInput::TabTo(LoginCombo()));
    Type(QStringLiteral("Anna"));
    LoginCombo()->showPopup();
    ASSERT_TRUE(RealInput::WaitFor([this] { return LoginCombo()->view()->isVisible(); }));
    RealInput::ClickRow(LoginCombo()->view(), 0);
    EXPECT_EQ(LoginCombo()->currentIndex(), 0);
    EXPECT_EQ(GetWindowText(LoginCombo()), Say("string_vepru"));
    ASSERT_TRUE(RealInput::WaitFor(
        [this] { return Focus() == Window().GetDlgItem(Qelovan512Dialog::IDC_PASSWORD); }));
    Type(QStringLiteral("secret"));
    RealInput::Click(Window().GetDlgItem(Qelovan512Dialog::IDC_LOGIN_BUTTON));
    EXPECT_TRUE(m_prompts.messages().isEmpty());
    EXPECT_TRUE(Window().State().m_bAdministratorLoggedIn);
}

TEST_F(DialogInput, TheClientsNameAndSexShowTheirStartAfterALogin)
{
    AddUser(QStringLiteral("anna"), QStringLiteral("002"), QStringLiteral("secret"));
    ASSERT_TRUE(Show(Qelovan512Dialog::Template()));
    ASSERT_TRUE(RealInput::TabTo(LoginCombo()));
    Type(QStringLiteral("anna"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("secret"));
    // The fields are made narrower than the texts the login puts in them, as a long client name is.
    const int fields[] = { Qelovan512Dialog::IDC_CLIENT_NAME, Qelovan512Dialog::IDC_CLIENT_SEX };
    for (int id : fields) {
        QWidget* field = Window().GetDlgItem(id);
        field->resize(24, field->height());
    }
    RealInput::Click(Window().GetDlgItem(Qelovan512Dialog::IDC_LOGIN_BUTTON));
    ASSERT_TRUE(m_prompts.messages().isEmpty());

    for (int id : fields) {
        auto* field = Window().GetDlgItem<QLineEdit>(id);
        ASSERT_TRUE(field);
        SCOPED_TRACE(field->text().toStdString());
        const auto firstShown = [field] {
            field->grab(); // scrolled as painted
            return field->cursorPositionAt(
                QPoint(field->contentsRect().left() + 4, field->height() / 2));
        };
        EXPECT_EQ(field->cursorPosition(), 0);
        EXPECT_EQ(firstShown(), 0);
        // The field is too narrow for the whole text: it ends the start in "…", and its end
        // shows once the user has clicked into it and moved the caret there.
        const QString shown = ShownText(field);
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(field->text().startsWith(shown.chopped(1))) << shown.toStdString();
        RealInput::Click(field);
        Key(Qt::Key_End);
        EXPECT_GT(firstShown(), 0);
    }
}

TEST_F(DialogInput, TheMainWindowsFieldsTakeNoMoreThanTheirLimits)
{
    ASSERT_TRUE(Show(Qelovan512Dialog::Template()));
    ASSERT_TRUE(RealInput::TabTo(LoginCombo()));
    Type(QString(300, QLatin1Char('n')));
    EXPECT_EQ(GetWindowText(LoginCombo()).size(), 256);
    // The client fields are read-only: the limit is what they take, no key types into them.
    EXPECT_EQ(GetLimitText(Window().GetDlgItem(Qelovan512Dialog::IDC_CLIENT_NAME)), 256);
    EXPECT_EQ(GetLimitText(Window().GetDlgItem(Qelovan512Dialog::IDC_CLIENT_ID)), 10);
}
