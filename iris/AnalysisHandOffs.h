#pragma once
// Where the analysis dialog hands over to dialogs of other subsystems: the picture viewer of the
// capture subsystem and the report dialog of the reports subsystem. Each is one call here, so
// the dialog stays as it is when they are wired in.
#include <QString>

class QWidget;
struct SharedState;

// The picture viewer on one picture file.
void OpenPictureViewer(SharedState& state, const QString& picturePath, QWidget* owner);

// The report dialog on a report file, with the language, company, language index, data folder,
// logo and the client's age, sex and picture of the shared state.
void OpenReportDialog(SharedState& state, const QString& reportFile, QWidget* owner);
