#pragma once
// A failure of the system as the user reads it, in the language of the language file: the
// section BackupDlg, where the backup, restore, export and import find their end texts too. The
// system's own texts (strerror) would speak the system's language, not the program's.
#include "platform/zip/Zip.h"

#include <QString>

class CIni;

// The common causes by name ("the disk is full"); any other error by its number.
QString SystemErrorText(const CIni& language, int errorNumber);
// "path: reason"; empty when nothing failed.
QString SystemFailureText(const CIni& language, const Zip::SystemFailure& failure);
