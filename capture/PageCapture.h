#pragma once
// What the iris, skin and hair pages take from the capture engine and the picture store when a
// picture is taken: the page base in core/ cannot see them, so each page hands it this.
#include "core/CPageDialog.h"

struct SharedState;

// The engine and still sizes of state, and the shutter of its data folder.
CPageDialog::Capture PageCapture(SharedState& state);
