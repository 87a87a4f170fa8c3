#pragma once
// The dialogs tools/screenshot knows by name. A dialog class that needs set-up of its own (shared
// state, filled lists) adds an entry to the list in Registry.cpp; any template of
// resources/DialogTemplates.h can be rendered by its id without one, with its plain controls.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class CDialog;

struct ScreenshotEntry
{
    QString name;
    QString description;
    // Makes the dialog, ready for Create(): the tool runs OnInitDialog and shows it.
    std::function<std::unique_ptr<CDialog>()> make;
    // A dialog of the program, with its texts from the language file; false for the demos of
    // the dialog layer, whose texts are fixed.
    bool program = true;
};

const std::vector<ScreenshotEntry>& ScreenshotRegistry();
