#pragma once
// The skin consultation questionnaire file: one ".ct" file per questionnaire in the client's
// report folder, named by the local time it was begun, with one section "CTData". Two texts are
// enciphered under the questionnaire key; every other value is plain text.
#include <QString>
#include <QStringList>

inline constexpr int kQuestionnaireChecks = 29;
// The last three tick boxes each carry a treatment-type row with a brand and a type.
inline constexpr int kTreatmentTypeRows = 3;

// The fixed key of the procedure and prevention texts.
inline constexpr char kQuestionnaireKey[] = "zult";

struct SkinQuestionnaire
{
    QString date; // "%d/%m/%Y", the day it was begun
    bool checks[kQuestionnaireChecks] = {};
    QString mostWanted;
    QString brand[kTreatmentTypeRows];
    QString type[kTreatmentTypeRows];
    QString picks[6][2]; // per skin area: the Skin and the Epidermis pick
    QString seasons[4]; // spring, summer, autumn, winter
    QString treatments[4]; // day, night, cycle, internal
    QString procedure;
    QString prevention;
};

// The questionnaire at path; everything empty (no tick) for a missing file, which is not made.
// A tick reads as set for "true", "yes" (any case) or a non-zero number.
SkinQuestionnaire ReadQuestionnaire(const QString& path);
// Writes every key of the questionnaire in the file's order; false when a write fails.
bool WriteQuestionnaire(const QString& path, const SkinQuestionnaire& questionnaire);

// The questionnaire files of a report folder ("*.ct", no folders, no hidden files), by name
// in ascending order without regard to case, so the oldest comes first.
QStringList ListQuestionnaireFiles(const QString& reportFolder);

// The entry of a condition list that a stored pick names: equal to it without regard to case.
// -1 for an empty pick or a pick that no entry matches.
int FindConditionPick(const QStringList& entries, const QString& pick);
