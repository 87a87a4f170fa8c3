#pragma once
// Every dialog template of the program, by resource id. Each dialog keeps its table in its own
// pair under resources/dialogs/; the list in DialogTemplates.cpp names them all.
#include "platform/ui/DialogTemplate.h"

#include <vector>

const DialogTemplate* FindDialogTemplate(int id);
std::vector<const DialogTemplate*> AllDialogTemplates();
